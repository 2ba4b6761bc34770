// The HUD's buttons: one click handler for every tagged button and panel, and the press feedback of the four
// bottom-bar buttons.
#include <optional>
#include <string>

#include "Protocol/MsgDefine.pb.h"
#include "account/state/HelpshiftUtil.h"
#include "account/state/LoginProxy.h"
#include "base/ResourceNames.h"
#include "commerce/state/GiftProxy.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/GoodsItem.h"
#include "config/rows/PackageHolidayItem.h"
#include "config/rows/RechargeItem.h"
#include "config/rows/RechargeShopItem.h"
#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "core/message/BigMapAction.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/message/Request.h"
#include "core/util/MonthlyCard.h"
#include "core/util/Popups.h"
#include "engine/base/Log.h"
#include "engine/platform/Settings.h"
#include "guild/state/GuildProxy.h"
#include "home/screens/HomeGuide.h"
#include "home/screens/ProcessMgrLayer.h"
#include "home/screens/TopAndBottomLayer.h"
#include "player/state/BatchUsePopupData.h"
#include "player/state/RoleProxy.h"

namespace {

// Played by the reports, guild, quest and mail cases; the other cases that play a sound here use
// SoundManager::kClickSound.
constexpr std::string_view kTabSound = "UI_09";
constexpr const char* kBigMapChannel = "BigMapLayer";
// Holds 0 or 1. The language button toggles it, and an unset value reads as 0.
constexpr const char* kLanguageSetting = "localization";
// The guild screen takes the task's guide type when a task sent the player to this target.
constexpr int kGuildJumpTarget = 20004;
// The mail screen passes this banner type too.
constexpr int kBannerReports = 2;
constexpr int kBannerShop = 3;
// The guide steps that a HUD button advances.
constexpr int kGuideHudStepType = 1000;
constexpr int kStepPlayerInfo = 1002;
constexpr int kStepHelpDesk = 1003;
constexpr int kStepQuest = 1005;
// The monthly cards' recharge-shop rows and the goods their item popups show.
constexpr int kCardA = 1000002;
constexpr int kCardB = 1000001;
constexpr int kCardC = 1000003;
constexpr int kGoodsOfA = 103066;
constexpr int kGoodsOfB = 103062;
constexpr int kGoodsOfAAndC = 103067;
constexpr float kPressedScale = 0.95f;

std::string text(const char* key) {
    return Localization::getInstance()->getLocalization(key);
}

// A scene with the top banner.
void scene(const std::string& key, const std::string& title, engine::Ref<Param> param = nullptr,
           int bannerType = LayerPush::kDefaultBannerType) {
    // Differs from popup() only in the push mode, M_new_scene against M_popup, so a change to the
    // banner flags belongs in both.
    Utils::createPopup(key, title, param, false, true, false, bannerType, LayerPush::M_new_scene,
                       LayerPush::kDefaultZOrder, false, false);
}
// A popup with the top banner.
void popup(const std::string& key, const std::string& title, engine::Ref<Param> param = nullptr,
           int bannerType = LayerPush::kDefaultBannerType) {
    Utils::createPopup(key, title, param, false, true, false, bannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder,
                       false, false);
}
// A popup without banner that closes on a touch outside it.
void barePopup(const std::string& key, engine::Ref<Param> param = nullptr) {
    // The first two flags are the reverse of popup()'s: closing on an outside touch is on and the
    // banner is off, which is why the title stays empty.
    Utils::createPopup(key, std::string(), param, true, false, false, LayerPush::kDefaultBannerType, LayerPush::M_popup,
                       LayerPush::kDefaultZOrder, false, false);
}

// A press moves the guide on only while the guide stands at exactly this step; at other times the
// button just opens its screen.
void advanceGuide(int key) {
    if (HomeGuide::isStep(kGuideHudStepType, key)) HomeGuide::startNextStep(key);
}

// Only posts the request on the map's event channel. The boss button and the refresh button share
// it, each with its own rectangle.
void centreMap(const engine::Rect& rect) {
    BigMapAction action;
    action.action = BigMapAction::A_centre;
    action.rect = rect;
    EventManager::getInstance()->dipatcherEvent(kBigMapChannel, action);
}

// A card counts as held when its recharge row exists and the role has recharge information for
// that row's product id. The row is tested first because a shop id without a row gives null here,
// which then reads as not held.
bool holdsCard(int shopId) {
    const RechargeItem* row = Utils::getMonthlyCardItemById(shopId);
    return row && RoleProxy::getInstance()->getRechargeInfoByProductId(row->m_product_id);
}

// Gathers the three holdings and the active flag, lets chooseMonthlyCard decide, and acts on the
// answer. The decision itself reads no game state, so the rules can be changed there without
// touching the popups here.
void openMonthlyCard() {
    const auto choice =
        TopAndBottomLayer::chooseMonthlyCard(holdsCard(kCardA), holdsCard(kCardB), holdsCard(kCardC),
                                             RoleProxy::getInstance()->m_roleInfo.m_monthlyCard.m_isActive);
    if (choice.screen == TopAndBottomLayer::MonthlyCardChoice::info) {
        TopAndBottomLayer::openMonthlyCardInfo();
        return;
    }
    if (choice.screen == TopAndBottomLayer::MonthlyCardChoice::offers) {
        popup("csd/MonthlyCardLayer.csb", text("layerTitle.MonthlyCardLayer"), nullptr, kBannerShop);
        return;
    }
    // Only the item outcome gets this far, so goods is one of the three kGoodsOf ids. If the item
    // table has no row for it, nothing opens.
    const int goods = choice.goods;
    // The card's item, whose use leads on to the card's information.
    if (const auto* row = ItemManager::getInstance()->getItem<GoodsItem>(Item::IT_item, goods)) {
        DataStruct::BatchUsePopupData data;
        data.m_goodsId = goods;
        data.m_quality = row->m_Level;
        data.m_iconId = row->m_Icon;
        // Captures nothing, so the callback does not depend on this HUD when the popup runs it
        // later.
        data.m_onDone = [] { TopAndBottomLayer::openMonthlyCardInfo(); };
        barePopup("csd/ItemPopup.csb", Param::createParam(data));
    }
}

// Follows the gift to its offer in two lookups: activeId finds the holiday row, and that row's
// m_packageid finds the recharge-shop row. The click sound comes after both, so a press that opens
// nothing is also silent.
void openHolidayPack(const std::optional<DataStruct::GiftInfo>& gift) {
    if (!gift) return;
    auto store = ItemManager::getInstance();
    const auto* holiday = store->getItem<PackageHolidayItem>(Item::IT_packageholiday, gift->activeId);
    if (!holiday) return;
    const auto* shop = store->getItem<RechargeShopItem>(Item::IT_rechargeshop, holiday->m_packageid);
    // A holiday row whose offer is missing opens nothing rather than a screen without its pack.
    if (!shop) return;
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    // The shop row supplies only the title; the screen itself receives the package id.
    popup("csd/PackHoliday.csb", Localization::getInstance()->getLocalization(shop->m_name),
          Param::createParam(holiday->m_packageid));
}

}  // namespace

// Pure choice by holdings. The first test amounts to "a or b held, without c", the second to "a
// and c held", where b makes no difference. In both, an active card leads straight to the
// information, otherwise to an item popup. Example: b alone and not active gives item 103062; a
// with c and not active gives item 103067.
TopAndBottomLayer::MonthlyCardChoice TopAndBottomLayer::chooseMonthlyCard(bool a, bool b, bool c, bool active) {
    if ((a && !c) || (!a && b && !c)) {
        if (active) return {MonthlyCardChoice::info};
        // At least one of a and b is true here, and a wins when both are: a and b together give
        // 103066.
        return {MonthlyCardChoice::item, a ? kGoodsOfA : kGoodsOfB};
    }
    if (a && c) {
        if (active) return {MonthlyCardChoice::info};
        return {MonthlyCardChoice::item, kGoodsOfAAndC};
    }
    // Reached with no card held, and also with c held without a, whatever b and active say.
    return {MonthlyCardChoice::offers};
}

// Dispatches on the widget's tag, so a new button needs a tag and a case here; an unknown tag does
// nothing more. The chat message goes out before the null check and therefore accompanies each
// call, even one without a sender.
void TopAndBottomLayer::onClick(engine::Widget* sender) {
    Utils::broadcastLayerMessage(LayerMessage::MT_open_chat);
    engine::logInfo("onClick");
    if (!sender) return;
    auto sound = SoundManager::getInstance();
    const auto click = [&sound] { sound->playEffect(SoundManager::kClickSound); };
    auto& role = RoleProxy::getInstance()->m_roleInfo;
    switch (sender->getTag()) {
        case T_switch: switchScene(); break;
        case T_player_info:
            click();
            advanceGuide(kStepPlayerInfo);
            scene("csd/PlayerInfoLayer.csb", role.m_name);
            break;
        case T_gold:
            click();
            popup("csd/ShopLayer.csb", text("layerTitle.ShopLayer"), nullptr, kBannerShop);
            break;
        case T_reports:
            sound->playEffect(kTabSound);
            scene(std::string(Res::path_ReportsLayer), text("intelligence.main"), nullptr, kBannerReports);
            break;
        case T_guild:
            sound->playEffect(kTabSound);
            // Both messages go out before the guild check, so they are sent whether the search
            // screen or the guild screen follows.
            Utils::broadcastLayerMessage(LayerMessage::MT_tile_hud_close);
            Utils::broadcastLayerMessage(LayerMessage::MT_transfer_frame_remove);
            if (!GuildProxy::getInstance()->hasGuild()) {
                scene("csd/GuildSearchLayer.csb", text("GuildSearch.layerTitle"));
            } else if (pendingJumpTarget == kGuildJumpTarget) {
                // The guide type is copied before the pending pair is cleared, because the screen
                // needs it afterwards. Clearing makes the jump count once: the next press opens
                // the guild screen without a parameter. A player without a guild never gets here,
                // so the pair stays pending.
                const int guide = pendingGuideType;
                pendingJumpTarget = 0;
                pendingGuideType = 0;
                scene("csd/GuildLayer_2.csb", text("Guild.layerTitle"), Param::createParam(guide));
            } else {
                scene("csd/GuildLayer_2.csb", text("Guild.layerTitle"));
            }
            break;
        case T_quest:
            sound->playEffect(kTabSound);
            advanceGuide(kStepQuest);
            scene("csd/QuestLayer.csb", text("task.layerTitle"));
            break;
        case T_mail:
            sound->playEffect(kTabSound);
            scene("csd/MailMainLayer.csb", text("Email.layerTitle"), nullptr, kBannerReports);
            break;
        case T_vip:
            click();
            popup("csd/VipLayer.csb", text("VipLayer.layerTitle"));
            break;
        case T_food:
        case T_iron:
        case T_crystal:
            click();
            popup("csd/UseItemLayer.csb", text("res.layerTitle"));
            break;
        case T_platform: {
            HelpshiftUtil::showConversation(HelpshiftUtil::playerOptions());
            // Tested inline instead of through advanceGuide because the request to the server must
            // go out only for a press made at this guide step.
            if (HomeGuide::isStep(kGuideHudStepType, kStepHelpDesk)) {
                HomeGuide::startNextStep(kStepHelpDesk);
                sendRequest(MsgProto::MsgC2SReqHelpShit());
            }
            break;
        }
        case T_process:
            click();
            barePopup(ProcessMgrLayer::getKey());
            break;
        case T_speedup: scene("csd/SpeedUpListLayer.csb", text("SpeedUpListLayer.speedUp")); break;
        case T_battle_warning:
            click();
            barePopup("csd/BattleWarningPopup.csb");
            break;
        case T_skill:
            click();
            // Called directly because neither helper fits: this popup has no banner and does not
            // close on an outside touch.
            Utils::createPopup("csd/SkillPopup.csb", std::string(), nullptr, false, false, false,
                               LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false,
                               false);
            break;
        case T_monthly_card:
            click();
            openMonthlyCard();
            break;
        // No click here: openHolidayPack plays the sound itself once it has found the pack.
        case T_event_packs: openHolidayPack(m_holidayGift); break;
        case T_bind_gift:
            click();
            barePopup("csd/FBBindGiftLayer.csb",
                      Param::createParam(GiftProxy::GT_bind_account, std::string("Bind_Account_Package_ID")));
            break;
        case T_like_gift:
            click();
            barePopup("csd/FBBindGiftLayer.csb",
                      Param::createParam(GiftProxy::GT_page_like, std::string("Facebook_Likes_Package_ID")));
            break;
        case T_packs:
            click();
            // Without a suggested pack the button opens nothing, and the optional must not be
            // read.
            if (m_suggestedPack) {
                click();
                barePopup("csd/PackLayer.csb", Param::createParam(m_suggestedPack->giftId));
            }
            break;
        case T_first_pay_gift:
            click();
            barePopup("csd/FirstPayGift.csb");
            break;
        case T_add_troops: break;
        case T_refresh_res:
            click();
            centreMap(role.m_castle.m_rect);
            break;
        case T_boss: {
            click();
            const auto& bosses = RoleProxy::getInstance()->m_bossRects;
            // Goes to the first entry in the container's own order, however many bosses there are.
            // The empty test is required because begin() of an empty container must not be
            // dereferenced.
            if (!bosses.empty()) centreMap(bosses.begin()->second);
            break;
        }
        case T_switch_language: {
            click();
            auto& settings = engine::Settings::shared();
            // A stored 1 becomes 0; anything else, including a missing setting, becomes 1.
            settings.setInt(kLanguageSetting, settings.getInt(kLanguageSetting, 0) == 1 ? 0 : 1);
            // Flushed before quitting, so the new language is written out by the time the game
            // returns to its first screen.
            settings.flush();
            // Quitting takes the game back to its first screen and releases this HUD: nothing of it is touched
            // after this call.
            LoginProxy::getInstance()->quitGame();
            // Returns instead of breaking, so code added after the switch cannot run on the
            // released HUD.
            return;
        }
        case T_gm:
            click();
            barePopup("csd/GmLayer.csb");
            break;
        default: break;
    }
}

// The world map's button that goes to a world boss is shown only while the player holds a notice of one: without
// one it would do nothing.
void TopAndBottomLayer::refreshBossButton() {
    // Reads the same container as the button's click case. The visibility is set only at this
    // moment, so this has to run again whenever the notices change.
    widget<engine::Widget>("btn_boss").setVisible(!RoleProxy::getInstance()->m_bossRects.empty());
}

// Scales the panel around the button rather than the sender. The panel is looked up by name, and
// one that is absent from the layout is skipped.
void TopAndBottomLayer::onTouched(engine::Widget* sender, engine::TouchEventType type) {
    if (!sender) return;
    const char* panel = nullptr;
    switch (sender->getTag()) {
        case T_reports: panel = "panel_mainlist_battleinfo"; break;
        case T_guild: panel = "panel_mainlist_guild"; break;
        case T_quest: panel = "panel_mainlist_quest"; break;
        // This is the mail button's panel despite the "quest" in its name; the quest button's
        // differs only in "mainlist".
        case T_mail: panel = "panel_maillist_quest"; break;
        // Leaving here for other tags guarantees that panel is not null at the lookup below.
        default: return;
    }
    auto* target = findWidget<engine::Widget>(panel);
    if (!target) return;
    // Both scales are absolute values, so two began events in a row still leave 0.95 and do not
    // shrink the panel further.
    if (type == engine::TouchEventType::began) target->setScale(kPressedScale);
    if (type == engine::TouchEventType::ended) target->setScale(1.0f);
}
