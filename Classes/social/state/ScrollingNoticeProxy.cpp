#include "social/state/ScrollingNoticeProxy.h"

#include <array>
#include <string>

#include "Protocol/MsgDefine.pb.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/NoticeItem.h"
#include "core/Param.h"
#include "core/message/LayerMessage.h"
#include "core/message/ParseMessage.h"
#include "social/state/NoticeInfo.h"

namespace {

enum NoticeId : unsigned {
    NI_plain = 1,
    NI_one_text = 2,
    NI_key_and_text = 3,
    NI_one_key = 4,
    NI_one_key_too = 6,
};

// The template of the row filled with the notice's parameters; a parameter named "key" is itself a text key.
std::string fillTemplate(unsigned id, const std::string& templateKey, const std::array<std::string, 10>& params) {
    const auto texts = Localization::getInstance();
    switch (id) {
        case NI_plain: return texts->getLocalization(templateKey);
        case NI_one_text: return texts->getLocalization(templateKey, "%s", params[0]);
        case NI_key_and_text:
            return texts->getLocalization(templateKey, "%s", texts->getLocalization(params[0]), params[1]);
        case NI_one_key:
        case NI_one_key_too: return texts->getLocalization(templateKey, "%s", texts->getLocalization(params[0]));
        default:
            return texts->getLocalization(templateKey, "%s", params[0], params[1], texts->getLocalization(params[2]));
    }
}

}  // namespace

void ScrollingNoticeProxy::handleMsgS2CAckSysNotify(const unsigned char* body, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckSysNotify>(body, length);
    if (!answer) return;
    const auto& node = answer->m_node();
    const unsigned id = node.m_notify_id();

    std::array<std::string, kMaxParameters> params;
    for (int i = 0; i < node.m_parms_size() && i < kMaxParameters; ++i) {
        params[static_cast<std::size_t>(i)] = node.m_parms(i);
    }

    DataStruct::NoticeInfo notice;
    const auto* row = ItemManager::getInstance()->getItem<NoticeItem>(Item::IT_notice, static_cast<int>(id));
    if (id >= kFirstTemplate && id <= kLastTemplate && row) {
        notice.kind = row->m_type;
        notice.text = fillTemplate(id, row->m_message, params);
    } else {
        // A template notice whose row this client lacks falls back on the server's own text, like any other.
        if (id >= kFirstTemplate && id <= kLastTemplate && node.m_info().empty()) return;
        notice.kind = static_cast<int>(node.m_type());
        notice.text = node.m_info();
        // A ready text is held to the length of a filled template: the strip's time follows the line's width.
        cutOnCharacter(notice.text, Localization::maxFormattedSize);
    }
    Utils::broadcastLayerMessage(LayerMessage::MT_sys_notice, Param::createParam(notice));
}
