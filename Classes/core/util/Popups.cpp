/*
 * Sends requests to open and close layers to the UI manager. Opening, closing by flag and leaving
 * a scene each fill a LayerPush or LayerPop and dispatch it on kUiChannel, while closing by count
 * or by node calls UIManager directly. Nothing is kept here between calls.
 */
#include "core/util/Popups.h"

#include <utility>

#include "core/EventManager.h"
#include "core/Param.h"
#include "core/UIManager.h"
#include "core/message/LayerPop.h"
#include "core/message/LayerPush.h"

namespace Utils {

void createPopup(const std::string& key, std::string title, Param* param, bool closeOnOutsideTouch, bool showBanner,
                 bool onTopLayer, int bannerType, int mode, int zOrder, bool keep, bool hideBannerChat) {
    LayerPush push(key);
    push.title = std::move(title);
    push.param = param;
    push.closeOnOutsideTouch = closeOnOutsideTouch;
    push.showBanner = showBanner;
    push.onTopLayer = onTopLayer;
    push.bannerType = bannerType;
    push.mode = mode;
    push.zOrder = zOrder;
    push.keep = keep;
    push.hideBannerChat = hideBannerChat;
    EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, push);
}

// This is the one function here that sets autoCloseDelay: a self-closing popup opened through
// createPopup gets whatever delay LayerPush starts with. The title, `keep` and `hideBannerChat`
// stay at LayerPush's own initial values.
void createPopupAuto(const std::string& key, float seconds, Param* param, int /*unused*/) {
    LayerPush push(key);
    push.param = param;
    push.closeOnOutsideTouch = false;
    push.showBanner = true;
    push.onTopLayer = false;
    push.bannerType = LayerPush::kDefaultBannerType;
    push.mode = LayerPush::M_auto_close_popup;
    push.zOrder = LayerPush::kDefaultZOrder;
    push.autoCloseDelay = seconds;
    EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, push);
}

void removePopup(bool all) {
    LayerPop pop;
    pop.all = all;
    pop.mode = LayerPop::M_close_popups;
    EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, pop);
}

void removeNormalLayer() {
    LayerPop pop;
    pop.all = false;
    pop.mode = LayerPop::M_leave_scene;
    EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, pop);
}

// The argument's type picks the overload: removePopup(1) closes one popup, removePopup(true)
// closes all of them.
void removePopup(int count) {
    UIManager::getInstance()->removePopup(count);
}

void removePopupSelf(engine::Node* node) {
    UIManager::getInstance()->removePopupSelf(node);
}

}  // namespace Utils
