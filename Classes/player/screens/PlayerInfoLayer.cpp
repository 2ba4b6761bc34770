/*
 * Draws the player's profile card from the shared player record and keeps it in step with that
 * record. init looks up the widgets, binds the five round buttons and fills each field through the
 * same update methods that handleEvent later calls, so a message needs no values of its own: it
 * only says which field to read again. The entrance motion starts last, because it hides and moves
 * widgets that must already be filled, and because it looks for the experience ring that
 * updatePlayerExp creates. Clicks lead to popups opened through one helper, and the bag star
 * follows two flags held by the bag and equipment stores.
 */
#include "player/screens/PlayerInfoLayer.h"

#include <algorithm>

#include "account/state/LoginProxy.h"
#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/ExpItem.h"
#include "config/rows/PictureItem.h"
#include "config/rows/PlayerImageItem.h"
#include "core/SoundManager.h"
#include "core/UIManager.h"
#include "core/hooks/TopBanner.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/util/FigureText.h"
#include "core/util/ImageLookup.h"
#include "core/util/Popups.h"
#include "engine/render/ProgressSprite.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "guild/state/GuildProxy.h"
#include "net/connection/ErrorManager.h"
#include "player/screens/ProfileStage.h"
#include "player/state/BagProxy.h"
#include "player/state/EquipProxy.h"
#include "player/state/RoleProxy.h"
#include "progress/state/NewGuideProxy.h"

namespace {

// The talent step of the newbie guide points at the talent button.
constexpr int kGuideStepType = 5900;
constexpr int kGuideStepKey = 5901;
constexpr const char* kExpRing = "expbartimer";
constexpr const char* kExpRingFrame = "items3/item_player_exp_bar.png";
constexpr const char* kOpeningSound = "UI_36";
constexpr float kFullPercent = 100;
constexpr float kPhotoScale = 0.7f;
constexpr float kPanelSlide = 250;
constexpr float kButtonSlide = 150;

struct RoundButton {
    const char* button;
    const char* frame;
};
// The position in this table is the button's tag, so the order must stay that of the Button enum:
// index 2 is btn_talent and also B_talent. The frame is the image that slides in for that button
// when the card opens.
constexpr RoundButton kButtons[] = {{"btn_player_detail", "img_detail"},
                                    {"btn_ranking", "img_ranking"},
                                    {"btn_talent", "img_talent"},
                                    {"btn_package", "img_package"},
                                    {"btn_system", "img_system"}};

// Hands out a reference to the store's own record, not a copy, so each update method sees the
// values as they are at the moment of the call.
DataStruct::RoleInfo& role() {
    return RoleProxy::getInstance()->m_roleInfo;
}

engine::Ref<engine::ActionInterval> after(float delay, engine::Ref<engine::ActionInterval> action) {
    return engine::Sequence::create({engine::DelayTime::create(delay), std::move(action)});
}

// The param may be null for screens that take none. It is held by value here, so the object stays
// alive until createPopup returns, even when the caller passes a temporary.
void openWithBanner(std::string_view key, const char* titleKey, engine::Ref<Param> param) {
    Utils::createPopup(std::string(key), Localization::getInstance()->getLocalization(titleKey), param.get(), false,
                       true, false, LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false,
                       false);
}

}  // namespace

const std::string& PlayerInfoLayer::getKey() {
    static const std::string key(Res::path_PlayerInfoLayer);
    return key;
}

PlayerInfoLayer::PlayerInfoLayer() : BaseLayer(getKey()) {}

bool PlayerInfoLayer::init() {
    if (!BaseLayer::init()) return false;
    listenToBroadcastsOnly();
    // The tag set here is what onClick(Widget*) later switches on. Two overloads meet in this
    // loop: the one from the base binds the handler, the one of this class is the handler. The
    // widget's address is captured by value, since the loop's reference ends with each turn.
    for (int tag = B_detail; tag <= B_system; ++tag) {
        engine::Widget& button = widget(kButtons[tag].button);
        button.setTag(tag);
        onClick(button, [this, target = &button] { onClick(target); });
    }
    checkGuide();
    // The star must be looked up before updateBagStar, which does nothing while the pointer is
    // null.
    m_bagStar = &widget(&widget("btn_package"), "img_star");
    updateBagStar();
    m_timeText = &widget<engine::Text>("word_time");
    m_timeText->setString("00:00:00");
    const auto texts = Localization::getInstance();
    widget<engine::Text>("server_info")
        .setString(
            texts->getLocalization("serverid.PlayerDetailInfoLayer", "%d", LoginProxy::getInstance()->m_serverId));
    widget<engine::Text>("word_playerid")
        .setString(texts->getLocalization("roleid.PlayerInfoLayer", "%u", role().m_roleId));
    onClick("btn_modify", [this] { onModifyBtnClick(); });
    updatePlayerLv();
    // Must run before showEffect: this creates the ring that showEffect finds by name and lets
    // grow together with its circle.
    updatePlayerExp();
    updatePlayerAvatar();
    updatePlayerName();
    updatePlayerPower();
    updatePlayerKill();
    showEffect();
    return true;
}

// Reads the two flags again whenever the card enters the scene, as they live in the stores and can
// change without this layer.
void PlayerInfoLayer::onEnter() {
    BaseLayer::onEnter();
    updateBagStar();
}

// Hands the talent button to the guide only while both the type and the key of the current step
// match; in any other step it does nothing. It runs once from init and again after each
// MT_guide_step_clicked, so the button is also found when the guide reaches this step with the
// card already open.
void PlayerInfoLayer::checkGuide() {
    auto guide = NewGuideProxy::getInstance();
    if (guide->getCurGuideStepType() != kGuideStepType || guide->getCurGuideStepKey() != kGuideStepKey) return;
    guide->checkGuide(kGuideStepKey, &widget("btn_talent"));
}

void PlayerInfoLayer::updateBagStar() {
    if (m_bagStar)
        m_bagStar->setVisible(BagProxy::getInstance()->m_hasNewGoods || EquipProxy::getInstance()->m_hasNewEquip);
}

// Messages that are not a LayerMessage, and types not listed, are ignored. Most cases redraw one
// field from the record, which must therefore be updated before the message is sent.
void PlayerInfoLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage) return;
    switch (layerMessage->type) {
        case LayerMessage::MT_role_lv_changed: return updatePlayerLv();
        case LayerMessage::MT_power_changed: return updatePlayerPower();
        case LayerMessage::MT_role_exp_changed: return updatePlayerExp();
        case LayerMessage::MT_role_name_changed: return updatePlayerName();
        case LayerMessage::MT_role_avatar_changed: return updatePlayerAvatar();
        case LayerMessage::MT_guide_step_clicked: return checkGuide();
        // The unread counts are turned into the stores' own flags first, because updateBagStar
        // reads those flags and not the counts. With 0 unread goods and 2 unread pieces of
        // equipment, only m_hasNewEquip is set and the star still shows.
        case LayerMessage::MT_red_point_changed: {
            const auto roles = RoleProxy::getInstance();
            BagProxy::getInstance()->m_hasNewGoods = roles->getUnreadCnt(DataStruct::RPT_items) > 0;
            EquipProxy::getInstance()->m_hasNewEquip = roles->getUnreadCnt(DataStruct::RPT_equipment) > 0;
            return updateBagStar();
        }
        case LayerMessage::MT_equip_decomposed:
            return ErrorManager::getInstance()->showErrorPopup("decomposeSuccess.equip");
        case LayerMessage::MT_bag_remind_changed: return updateBagStar();
        case LayerMessage::MT_player_kill_changed: return updatePlayerKill();
        default: return;
    }
}

void PlayerInfoLayer::updatePlayerLv() {
    widget<engine::Text>("role_lv").setString(std::to_string(role().m_level));
}

void PlayerInfoLayer::updatePlayerPower() {
    widget<engine::Text>("power_num").setString(std::to_string(role().m_power));
}

void PlayerInfoLayer::updatePlayerKill() {
    widget<engine::Text>("kill_num").setString(formatText("%llu", role().m_killCount));
}

// The name goes to two places in two forms: the banner gets the bare name, the card gets it with
// the guild's short name. The banner is looked up by tag each time and skipped when there is none.
// Without a guild an empty short name is passed, so that one left in the guild record is not
// shown.
void PlayerInfoLayer::updatePlayerName() {
    const auto& info = role();
    if (auto* banner = dynamic_cast<TopBanner*>(getChildByTag(UIManager::kBannerTag)))
        banner->setTitleText(info.m_name);
    const auto guilds = GuildProxy::getInstance();
    const std::string& shortName = guilds->m_guildInfo.m_baseInfo.m_shortName;
    widget<engine::Text>("role_name")
        .setString(Utils::guildTaggedName(guilds->hasGuild() ? shortName : std::string(), info.m_name));
}

// Two table lookups lead to the image: the avatar id gives the avatar row, whose picture id gives
// the picture row with the image name. If either row is missing, the photo keeps what it showed
// before.
void PlayerInfoLayer::updatePlayerAvatar() {
    const auto items = ItemManager::getInstance();
    const auto* avatar = items->getItem<PlayerImageItem>(Item::IT_playerimage, static_cast<int>(role().m_avatar));
    if (!avatar) return;
    const auto* picture = items->getItem<PictureItem>(Item::IT_picture, avatar->m_picture);
    if (!picture) return;
    widget<engine::ImageView>("panel_player_photo")
        .loadTexture(Utils::getImagePath(picture->m_Image), engine::ImageSource::frame);
}

// Shows the experience against the amount that the table row of the current level asks for, as
// text and as a radial ring. Without a row for that level neither is touched, and no ring is
// created.
void PlayerInfoLayer::updatePlayerExp() {
    const auto* row = ItemManager::getInstance()->getItem<ExpItem>(Item::IT_exp, static_cast<int>(role().m_level));
    if (!row) return;
    engine::Widget& expBar = widget("panel_player_expbar");
    // A negative table value is raised to 0 before the cast, as it would otherwise wrap to a huge
    // unsigned number.
    const auto needed = static_cast<std::uint32_t>(std::max(row->m_exp, 0));
    // The text never shows more than is needed: 250 of 200 reads "200/200".
    const std::uint32_t shown = std::min(role().m_exp, needed);
    widget<engine::Text>(&expBar, "exp_number").setString(std::to_string(shown) + "/" + std::to_string(needed));
    engine::Widget& barRoot = widget(&expBar, "bar_root");
    auto* ring = dynamic_cast<engine::ProgressSprite*>(barRoot.getChildByName(kExpRing));
    // The ring is created on the first call and found by its name on later ones, so updates change
    // one ring and do not stack new ones.
    if (!ring) {
        engine::Ref<engine::Sprite> face = engine::Sprite::createWithSpriteFrameName(kExpRingFrame);
        if (!face) return;
        engine::Ref<engine::ProgressSprite> created = engine::ProgressSprite::create(face.get());
        created->setType(engine::ProgressSprite::Type::radial);
        created->setAnchorPoint({0.5f, 0.5f});
        const engine::Size size = barRoot.getContentSize();
        created->setPosition({size.width / 2, size.height / 2});
        created->setName(kExpRing);
        barRoot.addChild(created);
        ring = created.get();
    }
    // A need of 0 counts as full, which also avoids the division by zero. 50 of 200 gives 25; 250
    // of 200 gives 125, which the next line cuts to 100.
    const float percent = needed == 0 ? kFullPercent : static_cast<float>(role().m_exp) / needed * kFullPercent;
    ring->setPercentage(std::min(percent, kFullPercent));
}

// Sets each widget to its hidden or displaced start at once and gives it an action that brings it
// back after a delay. The start values must be set here and not in the action, or the widgets
// would stand in their final place until their delay is over.
void PlayerInfoLayer::showEffect() {
    SoundManager::getInstance()->playEffect(kOpeningSound);

    engine::Widget& modify = widget("btn_modify");
    // The final place is read before the button is moved off the left side, because MoveTo needs
    // it as its target.
    const engine::Vec2 modifyHome = modify.getPosition();
    modify.setPositionX(-modify.getContentSize().width);
    modify.runAction(engine::Ease::create(engine::EaseCurve::BackOut, engine::MoveTo::create(0.3f, modifyHome)));

    // The buttons come from the right one after another, at 0.5, 0.6, 0.7, 0.8 and 0.9 s. The four
    // panels further down come from the left at 0.5, 0.7, 0.9 and 1.1 s.
    float delay = 0.5f;
    for (const RoundButton& button : kButtons) {
        ProfileStage::slideIn(&widget(button.frame), {kButtonSlide, 0}, delay, 0.2f);
        delay += 0.1f;
    }
    engine::Widget& battlePoint = widget("word_battlepoint");
    battlePoint.setOpacity(0);
    battlePoint.runAction(after(0.7f, engine::FadeIn::create(0.2f)));
    delay = 0.5f;
    for (const char* name : {"panel_metal", "panel_particle", "panel_crystal", "panel_x"}) {
        ProfileStage::slideIn(&widget(name), {-kPanelSlide, 0}, delay, 0.2f);
        delay += 0.2f;
    }

    engine::Widget& photo = widget("panel_player_photo");
    photo.setOpacity(0);
    // Only the width starts at 0, so the photo unfolds sideways; the action ends with both axes at
    // kPhotoScale.
    photo.setScaleX(0);
    photo.runAction(
        after(0.8f, engine::Spawn::create({engine::FadeIn::create(0.2f), engine::ScaleTo::create(0.2f, kPhotoScale)})));

    engine::Widget& frameRoot = widget("bar_circle_frame_root");
    frameRoot.setCascadeOpacityEnabled(true);
    frameRoot.setOpacity(0);
    frameRoot.setScale(1.3f);
    frameRoot.runAction(
        after(0.6f, engine::Spawn::create({engine::FadeIn::create(0.4f), engine::ScaleTo::create(0.4f, 1.0f)})));

    engine::Widget& expRoot = widget("expbar_circle_root");
    std::vector<engine::Node*> growing{&expRoot};
    // The ring is missing when updatePlayerExp found no table row or no image; then the circle
    // grows alone.
    if (engine::Node* ring = widget(&expRoot, "bar_root").getChildByName(kExpRing)) growing.push_back(ring);
    for (engine::Node* node : growing) {
        node->setCascadeOpacityEnabled(true);
        node->setOpacity(0);
        node->setScale(0.7f);
        node->runAction(
            after(0.9f, engine::Spawn::create(
                            {engine::FadeIn::create(0.4f),
                             engine::Ease::create(engine::EaseCurve::BackOut, engine::ScaleTo::create(0.4f, 1.0f))})));
    }

    // One delay for each entry of ProfileStage::kDropInNames, matched by position: both have 13,
    // and a name added there needs a delay here, or the loop reads past the end. "server_info" at
    // index 3 starts at 0.8 s.
    constexpr float kDelays[] = {0.2f, 0.4f, 0.6f, 0.8f, 0.8f, 1.2f, 1.3f, 1.4f, 1.5f, 1.7f, 1.7f, 1.9f, 1.9f};
    for (std::size_t i = 0; i < std::size(ProfileStage::kDropInNames); ++i) {
        // The name "Text" is looked up under the experience circle and not in the whole layout.
        // The string_view makes this a comparison of characters; two plain pointers would compare
        // addresses.
        engine::Node* node = ProfileStage::kDropInNames[i] == std::string_view("Text")
                                 ? static_cast<engine::Node*>(&widget(&expRoot, "Text"))
                                 : &widget(ProfileStage::kDropInNames[i]);
        ProfileStage::raise(node);
        ProfileStage::dropIn(node, kDelays[i]);
    }
    ProfileStage::turnRings(&widget("bar_circle_frame1"), &widget("bar_circle_frame2"));
    // The stage appears at 0.6 s, before the photo starts to fade in at 0.8 s. It is placed by the
    // photo's position and content size, which the photo's own motion does not change.
    runAction(after(0.6f, engine::CallFunc::create([this] { createAni(); })));
}

void PlayerInfoLayer::createAni() {
    ProfileStage::createAnimations(&widget("panel_player_photo"));
}

// Picks the screen by the tag that init put on the button.
void PlayerInfoLayer::onClick(engine::Widget* button) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    if (!button) return;
    switch (button->getTag()) {
        case B_detail:
            return openWithBanner(Res::path_PlayerInfoLayer2, "layerTitle.PlayerDetailInfoLayer",
                                  Param::createParam(static_cast<int>(role().m_roleId)));
        case B_ranking: return openWithBanner("csd/RankingListLayer.csb", "rank.layerTitle", nullptr);
        case B_talent:
            // A click on the talent button completes the guide step, but only if that step is the
            // current one; otherwise the guide is left as it is.
            if (NewGuideProxy::getInstance()->getCurGuideStepKey() == kGuideStepKey)
                NewGuideProxy::getInstance()->startNextStep(kGuideStepKey);
            return openWithBanner("csd/TalentLayer.csb", "TalentLayer.layerTitle", nullptr);
        case B_package: return openWithBanner("csd/PackageLayer.csb", "bag.layerTitle", Param::createParam(0));
        case B_system: return openWithBanner("csd/SystemLayer.csb", "system.layerTitle", nullptr);
        default: return;
    }
}

void PlayerInfoLayer::onModifyBtnClick() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    openWithBanner(Res::path_PlayerImageLayer, "layerTitle.PlayerImageLayer", nullptr);
}
