/*
 * Sorts error notices by code: a kick or a shutdown becomes a layer message on the login channel,
 * while an unlisted code becomes a text key that is localized and given to the plugged-in prompt.
 * Until a prompt is plugged in, that text is dropped with a log warning.
 */
#include "net/connection/ErrorManager.h"

#include "Protocol/MsgDefine.pb.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/ErrorItem.h"
#include "core/EventManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/ParseMessage.h"
#include "engine/base/Log.h"

void ErrorManager::handleMsgS2CNotifyError(const unsigned char* body, unsigned short length) {
    const auto notice = parseMessage<MsgProto::MsgS2CNotifyError>(body, length);
    if (!notice) return;
    const int code = notice->m_etype();
    switch (code) {
        case MsgProto::MsgS2CNotifyError::E_None: return;
        case MsgProto::MsgS2CNotifyError::E_Kick: handleError(ET_kicked); return;
        case MsgProto::MsgS2CNotifyError::E_ServerShutdown: handleError(ET_server_shutdown); return;
        default: showErrorPopup(getErrorContent(code));
    }
}

void ErrorManager::handleError(int kind) {
    // The cast below relies on the kinds being contiguous: 0 and 4 stop here, 1 to 3 pass.
    if (kind < ET_connect_failed || kind > ET_server_shutdown) return;
    Utils::sendLayerMessage(EventManager::kLoginChannel, LayerMessage::MT_network_error,
                            Param::createParam(static_cast<ErrorType>(kind)));
}

void ErrorManager::showErrorPopup(const std::string& textKey) {
    const std::string text = Localization::getInstance()->getLocalization(textKey);
    if (!m_promptPopup) {
        engine::logWarning("no prompt popup to show an error notice in");
        return;
    }
    m_promptPopup(kPromptLayer, kPromptSeconds, Param::createParam(text));
}

std::string ErrorManager::getErrorContent(int code) const {
    if (const auto* row = ItemManager::getInstance()->getItem<ErrorItem>(Item::IT_error, code)) return row->m_content;
    // showErrorPopup looks this up as a key too, so code 57 without a row shows "error type:57".
    return "error type:" + std::to_string(code);
}
