// The switch between the home base and the world map (and into the intro battle), run under the curtain: it closes
// over the old scene, an empty scene stands in while the sprite sheets are swapped and the new scene is asked for,
// and it opens again. Also the buttons of the world face.
#include "base/ResourceNames.h"
#include "config/Localization.h"
#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "core/UIManager.h"
#include "core/message/BigMapAction.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/message/SceneTransfer.h"
#include "core/message/ShowBuild.h"
#include "core/util/Popups.h"
#include "engine/scene/Actions.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Panel.h"
#include "home/screens/HomeGuide.h"
#include "home/screens/HudServices.h"
#include "home/screens/TopAndBottomLayer.h"
#include "player/state/RoleProxy.h"

namespace {

// The "close", "idle" and "open" clips all run on this one track, so starting one replaces the one
// before it.
constexpr int kCurtainTrack = 0;
// The curtain stays shut this long after the new scene is asked for, so that it is drawn once before it opens.
constexpr float kOpenDelay = 0.06f;
constexpr float kShowBuildSeconds = 0.3f;
// Guide steps that a finished change moves on.
constexpr int kWorldStepType = 1000;
constexpr int kWorldStepKey = 1001;
constexpr int kHomeStepType = 100;
constexpr int kHomeStepKey = 104;
// Belongs to kWorldStepType too, but opening the world search moves it on, not a finished change.
constexpr int kSearchStepKey = 1004;
// Equals TopBannerLayer::BT_manage, the type that shows the manage check box.
constexpr int kBookmarkBannerType = 2;

const DataStruct::RoleInfo& role() {
    return RoleProxy::getInstance()->m_roleInfo;
}

void dispatchUi(BaseMessage& message) {
    EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, message);
}

void openPopup(std::string_view key, const std::string& titleKey, bool closeOnOutsideTouch, bool banner,
               int bannerType = LayerPush::kDefaultBannerType) {
    const std::string title = titleKey.empty() ? std::string() : Localization::getInstance()->getLocalization(titleKey);
    Utils::createPopup(std::string(key), title, nullptr, closeOnOutsideTouch, banner, false, bannerType,
                       LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

}  // namespace

// Only picks the destination; the swap waits until completeAnimation finds the curtain shut.
// sceneTarget still names the face on show here, and from any face but the castle the way leads
// back to the castle.
void TopAndBottomLayer::switchScene() {
    startTransfer();
    if (sceneTarget == DataStruct::SL_castle) {
        // The map is handed the player's own castle as its focus.
        transferFocus = role().m_castle.m_rect.origin;
        transferTarget = DataStruct::SL_big_map;
    } else {
        transferTarget = DataStruct::SL_castle;
    }
}

void TopAndBottomLayer::startTransfer() {
    SoundManager::getInstance()->playEffect("UI_10");
    if (transferAnimation) transferAnimation->setAnimation(kCurtainTrack, "close", false);
    UIManager::getInstance()->addTransferAnimation(transferAnimation);
    // completeAnimation picks its branch by this state, so it has to match the clip just started.
    m_transferState = TS_closing;
}

void TopAndBottomLayer::endTransfer() {
    SoundManager::getInstance()->playEffect("UI_11");
    if (transferAnimation) transferAnimation->setAnimation(kCurtainTrack, "open", false);
    UIManager::getInstance()->addTransferAnimation(transferAnimation);
    m_transferState = TS_opening;
}

// Steps the change forward each time a curtain clip ends: the end of "close" puts in the empty
// scene, the end of "idle" swaps sheets and scene, the end of "open" takes the curtain away. In
// TS_idle no branch matches and nothing happens.
void TopAndBottomLayer::completeAnimation(int /*track*/, int /*loopCount*/) {
    // The curtain's entry may end inside this call (a new animation replaces it): keep the HUD while it runs.
    const engine::Ref<TopAndBottomLayer> keepAlive(this);
    auto services = HudServices::getInstance();
    if (m_transferState == TS_closing) {
        SceneTransfer placeholder{std::string(Res::path_TransferLayer)};
        dispatchUi(placeholder);
        // Played once rather than looped: its end calls this method again, and that call does the
        // swap.
        if (transferAnimation) transferAnimation->setAnimation(kCurtainTrack, "idle", false);
        UIManager::getInstance()->addTransferAnimation(transferAnimation);
        m_transferState = TS_covered;
        // The state is TS_covered by now, so without this return the swap would run in the same
        // call, before the idle clip has played.
        return;
    }
    if (m_transferState == TS_covered) {
        switch (transferTarget) {
            case DataStruct::SL_castle:
                // The flag chooses the set: true for the home base, false for the world. The old
                // face's set is let go before the new one is loaded.
                services->unloadSheets(false);
                services->loadSheets(true);
                sceneTarget = DataStruct::SL_castle;
                transferToCastle();
                break;
            case DataStruct::SL_big_map:
                services->unloadSheets(true);
                services->loadSheets(false);
                sceneTarget = DataStruct::SL_big_map;
                transferToBigMap(transferFocus, transferOrigin);
                break;
            case DataStruct::SL_fight_guide: {
                // The battle loads the same set as the world map and unloads nothing; the HUD's
                // panels, its buttons and inHomeBase are not touched in this case.
                services->loadSheets(false);
                sceneTarget = DataStruct::SL_fight_guide;
                SceneTransfer battle{std::string(Res::path_FightAniGuideLayer)};
                battle.showHud = false;
                dispatchUi(battle);
                break;
            }
            default: break;
        }
        // At most one step moves on in each change: because of the else, a step that startNextStep
        // has just begun is not tested again in the same pass.
        if (HomeGuide::isStep(kWorldStepType, kWorldStepKey)) {
            HomeGuide::startNextStep(kWorldStepKey);
        } else if (HomeGuide::isStep(kHomeStepType, kHomeStepKey)) {
            HomeGuide::startNextStep(kHomeStepKey);
        }
        Utils::broadcastLayerMessage(LayerMessage::MT_hud_anim_done);
        // Stays covered until the curtain opens.
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(kOpenDelay), engine::CallFunc::create([this] { endTransfer(); })}));
        return;
    }
    if (m_transferState == TS_opening) {
        UIManager::getInstance()->removeTransferAnimation();
        // Cleared only now because transferToBigMap and transferToCastle read them under the
        // curtain; left set, they would send the next plain change to the same target again.
        pendingJumpTarget = 0;
        pendingGuideType = 0;
        transferOrigin = DataStruct::FT_none;
        // The state rests here until the next change.
        startDisplayAnimation();
    }
}

void TopAndBottomLayer::transferToBigMap(engine::Vec2 focus, DataStruct::fromTypes origin) {
    inHomeBase = false;
    // The old panel is hidden before the pointer moves on, or it would stay visible together with
    // the new one.
    currentTopPanel->setVisible(false);
    currentTopPanel = &widget<engine::Panel>("panel_top_world");
    currentTopPanel->setVisible(true);

    SceneTransfer transfer{std::string(Res::path_BigMapLayer)};
    transfer.param = Param::createParam(origin, focus);
    dispatchUi(transfer);

    widget<engine::Widget>("btn_city").setVisible(true);
    widget<engine::Widget>("btn_world").setVisible(false);
    // 0 means that no jump is waiting. The message is addressed to the map by name, so it goes out
    // after the map scene has been asked for.
    if (pendingJumpTarget != 0) {
        Utils::sendLayerMessage("BigMapLayer", LayerMessage::MT_world_transfer_done,
                                Param::createParam(pendingJumpTarget, pendingGuideType));
    }
    updateRoleInfo(role());
    if (auto* particles = findWidget<engine::Widget>("panel_particle")) particles->setVisible(false);
}

void TopAndBottomLayer::transferToCastle() {
    SceneTransfer transfer{std::string(Res::path_CastleLayer)};
    transfer.param = Param::createParam(pendingJumpTarget);
    dispatchUi(transfer);

    widget<engine::Widget>("btn_city").setVisible(false);
    widget<engine::Widget>("btn_world").setVisible(true);
    // The target goes out twice: in the scene's param above, and here as an event that scrolls to
    // the building and asks for its menu.
    if (pendingJumpTarget != 0) {
        ShowBuild show;
        show.action = ShowBuild::A_scroll_to;
        show.duration = kShowBuildSeconds;
        show.buildType = pendingJumpTarget;
        show.guideTarget = pendingGuideType;
        show.openMenu = true;
        EventManager::getInstance()->dipatcherEvent("CastleBuild", show);
    }
    currentTopPanel->setVisible(false);
    currentTopPanel = &widget<engine::Panel>("panel_top_layer");
    currentTopPanel->setVisible(true);
    inHomeBase = true;
    updateRoleInfo(role());
    if (auto* particles = findWidget<engine::Widget>("panel_particle")) particles->setVisible(true);
}

// Puts the HUD back on its home face at once, with no curtain clip and no scene message.
void TopAndBottomLayer::reset() {
    widget<engine::Widget>("btn_city").setVisible(false);
    widget<engine::Widget>("btn_world").setVisible(true);
    if (currentTopPanel) currentTopPanel->setVisible(false);
    widget<engine::Widget>("panel_top_world").setVisible(false);
    currentTopPanel = &widget<engine::Panel>("panel_top_layer");
    currentTopPanel->setVisible(true);
    inHomeBase = true;
    transferOrigin = DataStruct::FT_none;
    sceneTarget = DataStruct::SL_castle;
    // Matches no case in completeAnimation, so an old destination is not carried out later.
    transferTarget = kNoTransfer;
    m_transferState = TS_idle;
    widget<engine::Widget>("panel_display_layer").removeAllChildren();
    m_suggestedPack.reset();
    if (transferAnimation) {
        // A fresh curtain replaces the old one, so no half-played clip is left over.
        UIManager::getInstance()->removeTransferAnimation();
        transferAnimation = createCurtain();
    }
}

// ---- The world face ----

void TopAndBottomLayer::moveToCastle() {
    SoundManager::getInstance()->playEffect("UI_01");
    // At distance 0 there is nothing to move to; the click sound has played all the same.
    if (cityDistance == 0) return;
    BigMapAction action;
    action.action = BigMapAction::A_centre;
    action.rect = role().m_castle.m_rect;
    EventManager::getInstance()->dipatcherEvent("BigMapLayer", action);
}

void TopAndBottomLayer::smallMapClickHandler() {
    SoundManager::getInstance()->playEffect("UI_01");
    // Not closed by a touch outside: every tap on the mini map would close it before its jump.
    openPopup(Res::path_SmallMapLayer, "smallMap.layerTitle", false, true);
}

void TopAndBottomLayer::searchCoordinate() {
    openPopup(Res::path_MapSearchPopup, "", true, false);
}

void TopAndBottomLayer::openBookmarks() {
    openPopup(Res::path_BookmarkLayer, "bookmark.layerTitle", false, true, kBookmarkBannerType);
}

void TopAndBottomLayer::openWorldSearch() {
    // The guide moves on before the popup opens, and only if it stands at this very step.
    if (HomeGuide::isStep(kWorldStepType, kSearchStepKey)) HomeGuide::startNextStep(kSearchStepKey);
    openPopup(Res::path_Velmara_Layer, "", true, false);
}
