/*
 * Opens and changes alerts purely by sending events. Both public functions pack their arguments
 * into one AlertData and wrap it in a Param; opening sends it inside a LayerPush on the UI
 * channel, updating sends it as a layer message under the alert's event name. The caller gets no
 * handle back.
 */
#include "core/util/Alerts.h"

#include "core/EventManager.h"
#include "core/Param.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/popup/AlertLayer.h"

namespace {

// Alerts stand above the popups of the scene (4) and the self-closing ones (5).
constexpr int kAlertZOrder = 11;

// The order differs from the public functions: here showClose comes right after the two callbacks.
// Neighbouring flags are plain bools, so a swapped pair would still compile.
DataStruct::AlertData makeAlertData(const std::string& title, const std::string& content,
                                    DataStruct::AlertData::AlertType type, const std::function<void()>& first,
                                    const std::function<void()>& second, bool showClose,
                                    const std::function<void()>& close, bool closeOnClick, bool isRichText) {
    DataStruct::AlertData data;
    data.m_type = type;
    data.m_showClose = showClose;
    data.m_closeOnClick = closeOnClick;
    data.m_isRichText = isRichText;
    data.m_content = content;
    data.m_title = title;
    data.m_firstCallBack = first;
    data.m_secondCallBack = second;
    data.m_closeCallBack = close;
    return data;
}

}  // namespace

namespace Utils {

void createAlertDialog(const std::string& title, const std::string& content, DataStruct::AlertData::AlertType type,
                       const std::function<void()>& firstCallBack, const std::function<void()>& secondCallBack,
                       bool closeOnOutsideTouch, bool showClose, const std::function<void()>& closeCallBack,
                       bool closeOnClick, bool onTopLayer, bool isRichText) {
    LayerPush push(AlertLayer::getKey());
    push.mode = LayerPush::M_popup;
    push.param = Param::createParam(makeAlertData(title, content, type, firstCallBack, secondCallBack, showClose,
                                                  closeCallBack, closeOnClick, isRichText));
    // These settings belong to the push and not to AlertData, so they are fixed on opening;
    // updateAlertDialog sends none of them.
    push.closeOnOutsideTouch = closeOnOutsideTouch;
    push.onTopLayer = onTopLayer;
    push.showBanner = false;
    push.zOrder = kAlertZOrder;
    EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, push);
}

void updateAlertDialog(const std::string& title, const std::string& content, DataStruct::AlertData::AlertType type,
                       const std::function<void()>& firstCallBack, const std::function<void()>& secondCallBack,
                       bool /*unused*/, bool showClose, const std::function<void()>& closeCallBack, bool closeOnClick,
                       bool isRichText) {
    // The message carries a complete AlertData with no mark for "unchanged", so a caller must pass
    // again the texts, functions and flags it wants to keep.
    Utils::sendLayerMessage(AlertLayer::kEventName, LayerMessage::MT_alert_update,
                            Param::createParam(makeAlertData(title, content, type, firstCallBack, secondCallBack,
                                                             showClose, closeCallBack, closeOnClick, isRichText)));
}

}  // namespace Utils
