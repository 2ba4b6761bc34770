// Stand-ins for the HUD's buttons, gift entrances and effects until their own files land (they replace this file):
// the switch button works, every other button and entrance does nothing, and the effects leave the widgets where
// the layout puts them.
#include "core/message/LayerMessage.h"
#include "home/screens/TopAndBottomLayer.h"

void TopAndBottomLayer::onClick(engine::Widget* sender) {
    if (sender && sender->getTag() == T_switch) switchScene();
}
void TopAndBottomLayer::onTouched(engine::Widget* /*sender*/, engine::TouchEventType /*type*/) {}
void TopAndBottomLayer::setSuggestGiftPack() {}
void TopAndBottomLayer::setFirPayGiftInfo() {}
void TopAndBottomLayer::setFBGiftInfo() {}
void TopAndBottomLayer::setFBLikeGiftInfo() {}
void TopAndBottomLayer::setHolidayGiftInfo() {}
void TopAndBottomLayer::SetCanShowEntranceBtn(bool show) {
    m_entrancesAllowed = show;
}
void TopAndBottomLayer::SetEntrancePosition() {}
void TopAndBottomLayer::giftEffectComplete(engine::Node* /*node*/) {}
void TopAndBottomLayer::resetUIEffect() {}
void TopAndBottomLayer::showOpenEffect() {}
void TopAndBottomLayer::startDisplayAnimation() {
    Utils::broadcastLayerMessage(LayerMessage::MT_hud_anim_start);
}
void TopAndBottomLayer::showFireEffect(bool /*on*/) {}
void TopAndBottomLayer::fireEffectComplete(int /*track*/, int /*loopCount*/) {}
void TopAndBottomLayer::createParticle(const std::string& /*file*/) {}
void TopAndBottomLayer::startParticle(DataStruct::TimerItem& /*timer*/) {}
void TopAndBottomLayer::stopParticle(DataStruct::TimerItem& /*timer*/) {}
void TopAndBottomLayer::removeParticle() {}
