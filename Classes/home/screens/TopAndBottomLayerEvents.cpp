// The broadcasts the main HUD reacts to: the player state's changes, the requests of other features to switch the
// scene or press one of its buttons, and the refreshes of its displays.
#include <cmath>
#include <cstdint>

#include "Protocol/MsgStruct.pb.h"
#include "base/ResourceNames.h"
#include "commerce/state/GiftProxy.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/TaskItem.h"
#include "core/EventManager.h"
#include "core/UIManager.h"
#include "core/effect/EffectManager.h"
#include "core/hooks/UiHooks.h"
#include "core/message/LayerMessage.h"
#include "core/message/SceneTransfer.h"
#include "core/message/ShowBuild.h"
#include "core/util/NumberFormat.h"
#include "core/util/SafeCast.h"
#include "core/util/SkeletonAnimation.h"
#include "engine/scene/Actions.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "home/screens/HudFloatLabel.h"
#include "home/screens/TopAndBottomLayer.h"
#include "player/state/BagProxy.h"
#include "player/state/EquipProxy.h"
#include "player/state/RoleProxy.h"
#include "social/state/ChatProxy.h"

namespace {

constexpr float kShowBuildSeconds = 0.3f;
constexpr float kLevelUpSeconds = 1.0f;
// The direction arrow's picture points this way at rotation 0.
constexpr float kArrowBaseRotation = 630;

// Returns a reference to the proxy's own record, so handlers read the current values rather than a
// copy.
const DataStruct::RoleInfo& role() {
    return RoleProxy::getInstance()->m_roleInfo;
}

// The result is null when no row has this id, and callers must check it.
const TaskItem* taskRow(int taskId) {
    return ItemManager::getInstance()->getItem<TaskItem>(Item::IT_task, taskId);
}

int unread(std::initializer_list<MsgProto::ERedPointType> tags) {
    auto proxy = RoleProxy::getInstance();
    // Each count may be as large as an int, so they are added in 64 bits.
    std::int64_t sum = 0;
    // Two counts of 2,000,000,000 add up to 4,000,000,000, which fits the 64-bit sum but not an
    // int; the clamp comes after the whole sum for that reason.
    for (const auto tag : tags) sum += proxy->getUnreadCnt(tag);
    return Utils::clampToInt(sum);
}

bool isCastleScene() {
    return UIManager::getInstance()->getCurSceneLocal() == DataStruct::SL_castle;
}

}  // namespace

// Messages of another kind are dropped. Both handlers then see each type, and since no type has a
// case in both, at most one of them acts. A new type should get its case in just one of them.
void TopAndBottomLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage) return;
    const int type = layerMessage->type;
    const Param* param = layerMessage->param;
    handleResourceMessage(type, param);
    handleSceneMessage(type, param);
}

// Runs the same onClick path as a tap, so a request from another feature behaves like the player
// pressing the button. A name that is not in the layout is ignored.
void TopAndBottomLayer::press(std::string_view name) {
    if (auto* button = findWidget<engine::Widget>(name)) onClick(button);
}

void TopAndBottomLayer::refreshBattleWarning() {
    // The warning list decides, not whether the message said on or off: if one of two warnings
    // ends, the list still holds the other and the panel stays up.
    widget<engine::Widget>("panel_battlewarn").setVisible(!RoleProxy::getInstance()->m_battleWarnings.empty());
}

// Recomputes each mark from the unread counts, so it can be called at any time and needs nothing
// from the message.
void TopAndBottomLayer::refreshRedPoints() {
    using MsgProto::ERedPointType;
    // Unlike findWidget, whose pointer is checked for null elsewhere, widget hands back a
    // reference, so this code relies on the layout containing these names.
    auto& bottom = widget<engine::Widget>("panel_bottom_layer");
    struct Star {
        const char* panel;
        int count;
    };
    const std::array<Star, 3> stars{{
        {"panel_maillist_quest",
         unread({MsgProto::ERPT_Mail_System, MsgProto::ERPT_Mail_Guild, MsgProto::ERPT_Mail_Activity})},
        {"panel_mainlist_battleinfo",
         unread({MsgProto::ERPT_Fight, MsgProto::ERPT_Invest, MsgProto::ERPT_Res, MsgProto::ERPT_Pve})},
        {"panel_mainlist_guild", unread({MsgProto::ERPT_GuildReport, MsgProto::ERPT_Guild_Approve})},
    }};
    for (const Star& star : stars) {
        // The star is looked up inside its own panel because the three panels use the same name
        // for it.
        widget<engine::Widget>(&widget<engine::Widget>(&bottom, star.panel), "img_star").setVisible(star.count > 0);
    }
    // The bag and equipment counts set no star here; they are handed to their proxies as flags.
    BagProxy::getInstance()->m_hasNewGoods = unread({MsgProto::ERPT_Item}) > 0;
    EquipProxy::getInstance()->m_hasNewEquip = unread({MsgProto::ERPT_Equip}) > 0;
}

// Totals come from the role record, which must already be updated when the message arrives. The
// message itself supplies only extras such as the size of a change.
void TopAndBottomLayer::handleResourceMessage(int type, const Param* param) {
    const auto& info = role();
    auto proxy = RoleProxy::getInstance();
    struct Resource {
        int index;
        const char* panel;
        const char* text;
        std::uint64_t amount;
    };
    const auto refreshResource = [&](const Resource& resource) {
        // Food is exempt from the enabled check. Any other resource that is not enabled is left
        // before its panel is looked up.
        if (resource.index != RoleProxy::RT_food && !proxy->isResourceEnabled(resource.index)) return;
        engine::Node* parent = currentTopPanel;
        // A resource with a named panel has its text looked up inside that panel; otherwise the
        // search starts at currentTopPanel itself.
        if (resource.panel[0] != '\0') parent = &widget<engine::Widget>(currentTopPanel, resource.panel);
        auto& text = widget<engine::Text>(parent, resource.text);
        text.setString(Utils::convertNum(resource.amount));
        bool up = true;
        // Zero stands for no known change: the total is still refreshed, but no floating label
        // appears. A gain of 500 shows the new total and a label for 500, with the direction taken
        // from the flag.
        std::uint64_t change = 0;
        Param::read(param, up, change);
        if (change != 0) showFloatLabel(up, change, &text);
    };

    switch (type) {
        case LayerMessage::MT_gold_changed:
            widget<engine::Text>(currentTopPanel, "word_gold").setString(formatText("%d", info.m_gold));
            break;
        case LayerMessage::MT_food_changed:
            refreshResource({RoleProxy::RT_food, "", "word_res_food", info.m_castle.m_food});
            break;
        case LayerMessage::MT_iron_changed:
            refreshResource({RoleProxy::RT_iron, "panel_res_iron", "word_res_iron", info.m_castle.m_iron});
            break;
        case LayerMessage::MT_crystal_changed:
            refreshResource({RoleProxy::RT_crystal, "panel_res_crystal", "word_res_crystal", info.m_castle.m_crystal});
            break;
        case LayerMessage::MT_role_lv_changed: {
            widget<engine::Text>("word_player_level").setString(formatText("Lv%d", info.m_level));
            engine::Ref<engine::SkeletonAnimation> effect = Utils::createSkeletonAnimation("Levelup_fx", {}, 1);
            // The level text is already set by now, so a missing effect costs only the animation.
            if (!effect) break;
            effect->setAnimation(0, "idle", false);
            effect->setPosition(getContentSize().center());
            addChild(effect);
            // The animation plays once and does not remove itself, so the effect manager is given
            // the node to remove after kLevelUpSeconds. Without this the finished effect would
            // remain a child of the layer.
            DataStruct::EffectItem removal;
            removal.delay = kLevelUpSeconds;
            removal.removeNode = true;
            removal.node = effect;
            EffectManager::getInstance()->addEffect(std::move(removal));
            break;
        }
        case LayerMessage::MT_power_changed:
            widget<engine::Text>("word_battlepoint").setString(formatText("%d", info.m_power));
            break;
        case LayerMessage::MT_role_exp_changed: setPlayerExpBar(); break;
        case LayerMessage::MT_build_changed: refreshResourcePanels(info); break;
        case LayerMessage::MT_role_avatar_changed: setPlayerHeadIcon(); break;
        case LayerMessage::MT_role_info_init: updateRoleInfo(info); break;
        case LayerMessage::MT_red_point_changed: refreshRedPoints(); break;
        case LayerMessage::MT_vip_lv_changed:
            widget<engine::Text>(&widget<engine::Widget>(currentTopPanel, "panel_vip"), "word_vip")
                .setString(formatText("V%d", info.m_castle.m_vipLevel));
            setVipExpBar();
            break;
        case LayerMessage::MT_vip_exp_changed: setVipExpBar(); break;
        case LayerMessage::MT_task_updated: {
            bool waiting = false;
            // The star changes only if the message carries the flag and the star exists; otherwise
            // its last state stands.
            if (Param::read(param, waiting) && m_questStar) m_questStar->setVisible(waiting);
            break;
        }
        case LayerMessage::MT_warning_list_on:
        case LayerMessage::MT_warning_list_off: refreshBattleWarning(); break;
        case LayerMessage::MT_army_changed:
        case LayerMessage::MT_train_changed:
        case LayerMessage::MT_build_lv_changed:
        case LayerMessage::MT_tech_changed: setProcessMark(); break;
        case LayerMessage::MT_monthly_card_mission: setMonthCardAni(); break;
        default: break;
    }
}

// Handles navigation and display requests. A task's destination is left in pendingJumpTarget and
// pendingGuideType, and a scene change is described by transferTarget, transferFocus and
// transferOrigin, because press and startTransfer take no destination of their own.
void TopAndBottomLayer::handleSceneMessage(int type, const Param* param) {
    switch (type) {
        case LayerMessage::MT_chat_remind_refresh: {
            // The reminder defaults to on, so a message without a value turns it on.
            bool value = true;
            Param::read(param, value);
            SetChildRemind(false, value);
            break;
        }
        case LayerMessage::MT_chat_preview_refresh: refreshChatPreview(); break;
        case LayerMessage::MT_private_unread_changed:
            widget<engine::Widget>(&widget<engine::Widget>("panel_chat_layer"), "chat_redpoint_pan")
                .setVisible(ChatProxy::getInstance()->haveNewPrivateMessage());
            break;
        case LayerMessage::MT_world_map_scrolled: {
            engine::Vec2 tile;
            float angle = 0;
            int distance = 0;
            // The map can report scrolling while the HUD is in the home base; the coordinates and
            // arrow are then left alone.
            if (!Param::read(param, tile, angle, distance) || inHomeBase) break;
            // The cast drops the fraction, so a tile x of 12.9 shows as 12.
            widget<engine::Text>("word_x").setString(formatText("%d", static_cast<int>(tile.x)));
            widget<engine::Text>("word_y").setString(formatText("%d", static_cast<int>(tile.y)));
            cityDistance = distance;
            auto& arrow = widget<engine::Widget>(currentTopPanel, "img_direction");
            // At distance 0 there is no direction to point in, so the arrow is hidden and its
            // rotation is not touched.
            arrow.setVisible(distance != 0);
            // An angle of 90 gives 630 - 90 = 540, which is half a turn, the same as 180.
            if (distance != 0) arrow.setRotation(kArrowBaseRotation - angle);
            widget<engine::Text>(currentTopPanel, "word_distance")
                .setString(Localization::getInstance()->getLocalization("distance.map", "%d", distance));
            break;
        }
        case LayerMessage::MT_hud_touch_point: {
            engine::Vec2 point;
            Param::read(param, point);
            pressTouchedDebugButton(point);
            break;
        }
        // The value is negated: an active guide hides the gift entrances, and its end brings them
        // back and lays them out.
        case LayerMessage::MT_guide_state_changed: SetCanShowEntranceBtn(!UiHooks::getInstance()->guideActive()); break;
        case LayerMessage::MT_task_goto_world: {
            int taskId = 0;
            if (Param::read(param, taskId)) {
                // Cleared before the lookup so that a task without a row cannot inherit the
                // destination of an earlier task.
                pendingJumpTarget = 0;
                pendingGuideType = 0;
                if (const TaskItem* row = taskRow(taskId)) {
                    pendingJumpTarget = row->m_target_jump;
                    pendingGuideType = row->m_target_guide;
                }
            }
            // The same button leads from the castle to the world and back, as the return-home case
            // shows, so it may be pressed only when the castle is the current scene. Pressing it
            // from the world would take the player the wrong way.
            if (isCastleScene()) press("btn_world");
            break;
        }
        case LayerMessage::MT_task_goto_building: {
            int taskId = 0;
            if (!Param::read(param, taskId)) break;
            const TaskItem* row = taskRow(taskId);
            // With no row there is no building to show, so this stops before touching the pending
            // values, whereas the world request clears them and carries on.
            if (!row) break;
            pendingJumpTarget = row->m_target_jump;
            pendingGuideType = row->m_target_guide;
            // The building can be shown only in the castle. From elsewhere the scene is switched
            // first, and the pending values stay set so that the destination outlives this
            // message.
            if (!isCastleScene()) {
                press("btn_world");
                break;
            }
            // Already in the castle, the request is sent directly. The pending values are copied
            // into it before being reset, and the reset keeps a finished request from being taken
            // for one still waiting.
            ShowBuild show;
            show.action = ShowBuild::A_scroll_to;
            show.duration = kShowBuildSeconds;
            show.buildType = pendingJumpTarget;
            show.guideTarget = pendingGuideType;
            show.openMenu = true;
            EventManager::getInstance()->dipatcherEvent("CastleBuild", show);
            pendingJumpTarget = 0;
            pendingGuideType = 0;
            break;
        }
        case LayerMessage::MT_task_goto_reports: press("btn_battleinfo"); break;
        case LayerMessage::MT_task_goto_guild: {
            int taskId = 0;
            if (!Param::read(param, taskId)) break;
            // The destination is settled before the button is pressed, since press runs onClick
            // immediately. The guild button is pressed even when the task has no row, with both
            // values at zero.
            pendingJumpTarget = 0;
            pendingGuideType = 0;
            if (const TaskItem* row = taskRow(taskId)) {
                pendingJumpTarget = row->m_target_jump;
                pendingGuideType = row->m_target_guide;
            }
            press("btn_guild");
            break;
        }
        case LayerMessage::MT_switch_scene: {
            DataStruct::SceneLocation target = DataStruct::SL_castle;
            DataStruct::fromTypes origin = DataStruct::FT_none;
            if (Param::read(param, target, origin)) switchSceneOnRequest(target, origin);
            break;
        }
        case LayerMessage::MT_goto_world_pos: {
            int x = 0;
            int y = 0;
            int origin = 0;
            // An incomplete position is ignored before any transfer state changes. For a message
            // with x 120 and y 340, the transfer targets the big map with its focus at (120, 340).
            if (!Param::read(param, x, y, origin)) break;
            transferOrigin = static_cast<DataStruct::fromTypes>(origin);
            startTransfer();
            transferTarget = DataStruct::SL_big_map;
            transferFocus = {static_cast<float>(x), static_cast<float>(y)};
            break;
        }
        case LayerMessage::MT_world_from_bag:
        case LayerMessage::MT_world_from_skill:
            startTransfer();
            transferTarget = DataStruct::SL_big_map;
            // These requests name no tile, so the focus is the origin of the player's own castle
            // rectangle. The message type only decides which origin is recorded.
            transferFocus = role().m_castle.m_rect.origin;
            transferOrigin = type == LayerMessage::MT_world_from_bag ? DataStruct::FT_bag : DataStruct::FT_talent_skill;
            break;
        case LayerMessage::MT_gift_pack_list:
            setSuggestGiftPack();
            // The gift setters change visibility but not position, so the layout follows them here
            // and in the cases below.
            SetEntrancePosition();
            break;
        case LayerMessage::MT_gift_notice:
            setFirPayGiftInfo();
            setFBGiftInfo();
            setFBLikeGiftInfo();
            SetEntrancePosition();
            break;
        case LayerMessage::MT_gift_info_list: {
            // The gift proxy's chain: the gift's type and id.
            GiftProxy::GiftType giftType = GiftProxy::GT_first_pay;
            int unusedGiftId = 0;
            // The id is read along with the type although only the type is used. An unreadable
            // message leaves the entrances as they are.
            if (!Param::read(param, giftType, unusedGiftId)) break;
            if (giftType == 0) {
                setFirPayGiftInfo();
            } else if (giftType == 1) {
                // A change to the binding gift can release or hold back the like gift, so both are
                // refreshed. For type 2 the like gift alone is enough, as its setter fetches the
                // binding record itself.
                setFBGiftInfo();
                setFBLikeGiftInfo();
            } else if (giftType == 2) {
                setFBLikeGiftInfo();
            } else {
                // An unknown type has changed no panel, so the layout is skipped too.
                break;
            }
            SetEntrancePosition();
            break;
        }
        case LayerMessage::MT_active_gift_notice:
        case LayerMessage::MT_gift_tick:
            // The tick shares this path so that the holiday countdown is written again, and a gift
            // that has closed disappears and gives up its place.
            setHolidayGiftInfo();
            SetEntrancePosition();
            break;
        case LayerMessage::MT_return_home:
            // In the castle there is nothing to do, and pressing the button would leave it.
            if (!isCastleScene()) press("btn_world");
            break;
        case LayerMessage::MT_hud_anim_start: showOpenEffect(); break;
        case LayerMessage::MT_hud_anim_done: resetUIEffect(); break;
        case LayerMessage::MT_wall_on_fire: {
            bool on = false;
            if (Param::read(param, on)) showFireEffect(on);
            break;
        }
        case LayerMessage::MT_world_map_ready: showFireEffect(false); break;
        default: break;
    }
}

// Compares the touch with the buttons' rectangles in world space. With a corner at (100, 50) and a
// size of 80 by 40, the point (150, 70) is inside. The first button that matches is pressed and
// the search ends, so one touch cannot press both.
void TopAndBottomLayer::pressTouchedDebugButton(engine::Vec2 point) {
    if (!getParent()) return;
    for (const char* name : {"btn_gm", "btn_switchlan"}) {
        auto* button = findWidget<engine::Widget>(name);
        // The test works on rectangles alone, so hidden and disabled buttons have to be skipped
        // explicitly.
        if (!button || !button->isVisible() || !button->isEnabled()) continue;
        const engine::Vec2 corner = button->convertToWorldSpace({0, 0});
        const engine::Rect area{corner, button->getContentSize()};
        if (!area.containsPoint(point)) continue;
        onClick(button);
        return;
    }
}

// Chooses between ignoring the request, loading the target directly and starting the animated
// transfer, depending on the current scene. The origin is recorded first, even when the request is
// then ignored.
void TopAndBottomLayer::switchSceneOnRequest(int target, DataStruct::fromTypes origin) {
    transferOrigin = origin;
    const DataStruct::SceneLocation current = UIManager::getInstance()->getCurSceneLocal();
    // Scene values above SL_fight_guide cannot be requested, and a request for the current scene
    // needs no work.
    if (target > DataStruct::SL_fight_guide || target == current) return;
    if (current == DataStruct::SL_opening_show || current == DataStruct::SL_login ||
        current == DataStruct::SL_loading || current == DataStruct::SL_other) {
        // No scene runs to animate away from.
        sceneTarget = target;
        if (target == DataStruct::SL_castle) {
            transferToCastle();
        } else if (target == DataStruct::SL_big_map) {
            // A direct move to the map also focuses on the player's own castle, as the animated
            // path below does.
            transferToBigMap(role().m_castle.m_rect.origin, DataStruct::FT_none);
        } else {
            // After the range check and the two cases above, what remains goes to the fight guide
            // layer, which is shown without the HUD.
            SceneTransfer transfer{std::string(Res::path_FightAniGuideLayer)};
            transfer.showHud = false;
            EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, transfer);
        }
        return;
    }
    if (target == DataStruct::SL_big_map) transferFocus = role().m_castle.m_rect.origin;
    // A repeated request during a transfer to the same target must not start it again. One for a
    // different target passes: it calls startTransfer again and replaces the target.
    if (current == DataStruct::SL_transfer && transferTarget == target) return;
    startTransfer();
    transferTarget = target;
}
