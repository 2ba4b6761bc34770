/*
 * Shows the ammunition count in one text widget: init writes the count the proxy already holds,
 * and from onEnter a listener writes each later one it is given.
 */
#include "commerce/screens/ActivityLayer.h"

#include "commerce/state/ActivityProxy.h"
#include "config/TextFormat.h"
#include "engine/ui/Text.h"

const std::string& ActivityLayer::getKey() {
    static const std::string key("csd/ActivityLayer.csb");
    return key;
}

ActivityLayer::ActivityLayer() : BaseLayer(getKey()) {}

ActivityLayer::~ActivityLayer() {
    ActivityProxy::getInstance()->clear();
}

bool ActivityLayer::init() {
    if (!BaseLayer::init()) return false;
    updateBullet(ActivityProxy::getInstance()->getAmmunition());
    return true;
}

void ActivityLayer::onEnter() {
    BaseLayer::onEnter();
    // The listener captures this directly, so it must not be called after the screen is destroyed.
    ActivityProxy::getInstance()->setListener([this](int count) { updateBullet(count); });
}

void ActivityLayer::updateBullet(int count) {
    widget<engine::Text>("word_ammo_amount").setString(formatText("%d", count));
}
