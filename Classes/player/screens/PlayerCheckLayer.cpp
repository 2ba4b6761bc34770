/*
 * Shows a small card about another player, or the player himself, and plays an opening animation
 * when the data arrives. Init registers a listener, asks for the player's brief record and moves
 * the widgets to hidden start positions. The answer reaches refresh, which fills the card and, the
 * first time, starts the effect that brings the widgets back. The start states and the effect are
 * a pair: offsets, scales and names in one must match the other. The buttons lead on to the
 * detailed profile and to a private chat.
 */
#include "player/screens/PlayerCheckLayer.h"

#include <Protocol/MsgDefine.pb.h>

#include <utility>

#include "account/state/LoginProxy.h"
#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/PictureItem.h"
#include "config/rows/PlayerImageItem.h"
#include "core/SoundManager.h"
#include "core/message/LayerPush.h"
#include "core/message/Request.h"
#include "core/util/FigureText.h"
#include "core/util/ImageLookup.h"
#include "core/util/Popups.h"
#include "engine/scene/Actions.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "home/state/BuffProxy.h"
#include "player/screens/ProfileStage.h"
#include "player/state/RoleProxy.h"

namespace {

constexpr const char* kOpeningSound = "UI_36";
constexpr const char* kChatKey = "csd/ChatMenuLayer.csb";
constexpr const char* kExpRing = "expbartimer";
constexpr float kButtonSlide = 150;
constexpr float kPhotoScale = 0.7f;

// Wraps an action so that it begins after the delay, in seconds; this lets the opening be written
// as a set of start times on separate nodes.
engine::Ref<engine::ActionInterval> after(float delay, engine::Ref<engine::ActionInterval> action) {
    return engine::Sequence::create({engine::DelayTime::create(delay), std::move(action)});
}

}  // namespace

const std::string& PlayerCheckLayer::getKey() {
    static const std::string key(Res::path_PlayerCheckLayer);
    return key;
}

PlayerCheckLayer::PlayerCheckLayer() : BaseLayer(getKey()) {}

PlayerCheckLayer::~PlayerCheckLayer() {
    // A late answer finds no listener and is dropped.
    BuffProxy::getInstance()->setProfileListener(nullptr);
}

bool PlayerCheckLayer::init() {
    if (!BaseLayer::init()) return false;
    onClick("btn_player_detail", [this] { onClick(); });
    onClick("btn_chat", [this] { openChat(); });
    widget("img_chat").setVisible(false);
    int roleId = 0;
    // Without a player the card asks for nobody and stays empty.
    Param::read(getParam(), roleId);
    // Stays 0 when the screen was opened without an id, and 0 stands for no player in the checks
    // below.
    m_roleId = static_cast<std::uint32_t>(roleId);
    // Registered before the request goes out, so that the answer finds it. The callback captures
    // this, which is why the destructor must clear it.
    BuffProxy::getInstance()->setProfileListener(
        [this](const DataStruct::BriefAttributeInfo& brief) { refresh(brief); });
    if (m_roleId != 0) requestPlayerInfo();
    setStartStates();
    ProfileStage::turnRings(&widget("bar_circle_frame1"), &widget("bar_circle_frame2"));
    return true;
}

void PlayerCheckLayer::requestPlayerInfo() {
    MsgProto::MsgC2SReqRoleMiniInfo request;
    request.set_m_rid(m_roleId);
    sendRequest(std::move(request));
}

void PlayerCheckLayer::setStartStates() {
    for (const char* name : {"img_detail", "img_chat"}) {
        engine::Widget& frame = widget(name);
        frame.setCascadeOpacityEnabled(true);
        frame.setOpacity(0);
        // The buttons wait 150 to the right, and the effect moves them by -150. A button laid out
        // at x 400 starts at 550 and ends at 400, so changing the offset in one place alone would
        // misplace it.
        frame.setPositionX(frame.getPosition().x + kButtonSlide);
    }
    engine::Widget& photo = widget("panel_player_photo");
    photo.setOpacity(0);
    // Just the width is collapsed, so the photo opens sideways as well as fading in.
    photo.setScaleX(0);
    engine::Widget& frameRoot = widget("bar_circle_frame_root");
    frameRoot.setCascadeOpacityEnabled(true);
    frameRoot.setOpacity(0);
    frameRoot.setScale(1.3f);
    engine::Widget& expRoot = widget("expbar_circle_root");
    // The ring is looked up by name as a plain child and may be missing, so the loop skips a null.
    // It gets the same start values as its root, and showEffect animates both in the same way.
    for (engine::Node* node :
         {static_cast<engine::Node*>(&expRoot), widget(&expRoot, "bar_root").getChildByName(kExpRing)}) {
        if (!node) continue;
        node->setCascadeOpacityEnabled(true);
        node->setOpacity(0);
        node->setScale(0.7f);
    }
    for (const char* name : ProfileStage::kDropInNames) {
        // "Text" is searched for under the experience bar's root, the other names from the layer
        // itself. The string_view makes this a comparison of characters; two const char pointers
        // would compare addresses.
        engine::Node* node = name == std::string_view("Text") ? &widget(&expRoot, "Text") : &widget(name);
        ProfileStage::raise(node);
    }
}

void PlayerCheckLayer::refresh(const DataStruct::BriefAttributeInfo& brief) {
    // The id, avatar and name of the answer are kept because openChat passes them on later, when
    // the record itself is no longer at hand.
    m_shownRoleId = brief.m_roleId;
    m_shownAvatarId = brief.m_avatarId;
    m_shownName = brief.m_name;
    const auto items = ItemManager::getInstance();
    // The avatar id leads to an avatar row, and that row to a picture row with the image name. If
    // either row is missing, the photo keeps its present image.
    const auto* avatar = items->getItem<PlayerImageItem>(Item::IT_playerimage, static_cast<int>(brief.m_avatarId));
    if (const auto* picture = avatar ? items->getItem<PictureItem>(Item::IT_picture, avatar->m_picture) : nullptr)
        widget<engine::ImageView>("panel_player_photo")
            .loadTexture(Utils::getImagePath(picture->m_Image), engine::ImageSource::frame);
    widget<engine::Text>("role_lv").setString(std::to_string(brief.m_level));
    widget<engine::Text>("power_num").setString(std::to_string(brief.m_power));
    widget<engine::Text>("kill_num").setString(formatText("%llu", brief.m_killCount));
    const auto texts = Localization::getInstance();
    widget<engine::Text>("server_info")
        .setString(
            texts->getLocalization("serverid.PlayerDetailInfoLayer", "%d", LoginProxy::getInstance()->m_serverId));
    widget<engine::Text>("word_playerid")
        .setString(texts->getLocalization("roleid.PlayerInfoLayer", "%u", m_shownRoleId));
    widget<engine::Text>("role_name").setString(Utils::guildTaggedName(brief.m_guildShortName, brief.m_name));
    // The chat button stays hidden on the player's own card. Visibility is separate from opacity,
    // so the fade in showEffect does not reveal it.
    widget("img_chat").setVisible(m_shownRoleId != RoleProxy::getInstance()->m_roleInfo.m_roleId);
    // The first answer sets the flag and plays the opening; later ones just update the figures.
    // Playing it again would push the buttons another 150 to the left, since their move is
    // relative.
    if (std::exchange(m_openingPlayed, true)) return;
    showEffect();
}

void PlayerCheckLayer::showEffect() {
    SoundManager::getInstance()->playEffect(kOpeningSound);
    // The detail button starts at 0.1 seconds and the chat button at 0.2, as the delay grows with
    // each turn of the loop.
    float delay = 0.1f;
    for (const char* name : {"img_detail", "img_chat"}) {
        widget(name).runAction(
            after(delay, engine::Spawn::create({engine::Ease::create(engine::EaseCurve::CircleOut,
                                                                     engine::MoveBy::create(0.2f, {-kButtonSlide, 0})),
                                                engine::FadeIn::create(0.2f)})));
        delay += 0.1f;
    }
    widget("panel_player_photo")
        .runAction(after(
            0.3f, engine::Spawn::create({engine::FadeIn::create(0.2f), engine::ScaleTo::create(0.2f, kPhotoScale)})));
    // The frame shrinks from the 1.3 set in setStartStates to its normal size, between 0.5 and 0.9
    // seconds.
    widget("bar_circle_frame_root")
        .runAction(
            after(0.5f, engine::Spawn::create({engine::FadeIn::create(0.4f), engine::ScaleTo::create(0.4f, 1.0f)})));
    engine::Widget& expRoot = widget("expbar_circle_root");
    for (engine::Node* node :
         {static_cast<engine::Node*>(&expRoot), widget(&expRoot, "bar_root").getChildByName(kExpRing)}) {
        if (!node) continue;
        // Both nodes grow from 0.7 between 0.8 and 1.2 seconds; BackOut carries them slightly past
        // full size before they settle at 1.
        node->runAction(
            after(0.8f, engine::Spawn::create(
                            {engine::FadeIn::create(0.4f),
                             engine::Ease::create(engine::EaseCurve::BackOut, engine::ScaleTo::create(0.4f, 1.0f))})));
    }
    // Delays match ProfileStage::kDropInNames by index. The loop below runs over the names, so
    // this table needs at least as many entries; a name added there without a delay here would
    // read past the end.
    constexpr float kDelays[] = {0.1f, 0.3f, 0.5f, 0.7f, 0.7f, 1.1f, 1.2f, 1.3f, 1.4f, 1.6f, 1.6f, 1.8f, 1.8f};
    for (std::size_t i = 0; i < std::size(ProfileStage::kDropInNames); ++i) {
        const char* name = ProfileStage::kDropInNames[i];
        engine::Node* node = name == std::string_view("Text") ? &widget(&expRoot, "Text") : &widget(name);
        ProfileStage::dropIn(node, kDelays[i]);
    }
    // Created at 0.3 seconds, the moment the photo itself begins to appear.
    runAction(after(0.3f, engine::CallFunc::create([this] { createAni(); })));
}

void PlayerCheckLayer::createAni() {
    ProfileStage::createAnimations(&widget("panel_player_photo"));
}

void PlayerCheckLayer::onClick() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    // The sound is played for a card without a player too, but no profile opens.
    if (m_roleId == 0) return;
    Utils::createPopup(std::string(Res::path_PlayerInfoLayer2),
                       Localization::getInstance()->getLocalization("layerTitle.PlayerDetailInfoLayer"),
                       Param::createParam(static_cast<int>(m_roleId)).get(), false, true, false,
                       LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

// Uses the values from the last answer rather than the id the card was opened with. The button
// stays hidden until refresh has stored them, so a tap on it finds them filled.
void PlayerCheckLayer::openChat() {
    Utils::createPopup(kChatKey, Localization::getInstance()->getLocalization("layerTitle.PrivateChatLayer"),
                       Param::createParam(m_shownRoleId, m_shownAvatarId, m_shownName).get(), false, true, false,
                       LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, true);
}
