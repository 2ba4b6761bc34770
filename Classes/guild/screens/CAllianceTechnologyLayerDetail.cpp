// The guild technology screen's lower half: the selected technology's detail, the contribution costs and
// cooldown with its paid reset, and the six buttons.
#include <algorithm>
#include <climits>

#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/CAllianceContributionItem.h"
#include "config/rows/CAllianceTechItem.h"
#include "config/rows/InitialItem.h"
#include "config/rows/ResPathItem.h"
#include "core/BaseLayer.h"
#include "core/SoundManager.h"
#include "core/TimerManager.h"
#include "core/UIManager.h"
#include "core/popup/AlertData.h"
#include "core/util/Alerts.h"
#include "core/util/ImageLookup.h"
#include "core/util/TimeFormat.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "guild/screens/CAllianceTechnologyLayer.h"
#include "guild/screens/GuildTechRules.h"
#include "guild/state/CAllianceTechProxy.h"
#include "guild/state/GuildProxy.h"
#include "player/state/RoleProxy.h"

namespace {

constexpr const char* kResetPriceKey = "AllianceMagic_Contribution_Rset_Diamond";
constexpr const char* kIconMask = "items/item_skill_mask.png";
constexpr const char* kLightFrame = "items2/img_tech_progress_light.png";
constexpr float kCentreIconScale = 1.1f;
constexpr float kLightMaskScale = 1.65f;
constexpr engine::Vec2 kLightPosition{13, 10};
// This one row holds the prices of all four contribution buttons.
constexpr int kContributionRow = 1;
constexpr engine::Color kRed{255, 0, 0, 255};
constexpr engine::Color kWhite{255, 255, 255, 255};
constexpr engine::Color kCostColour{169, 228, 231, 255};

std::string text(const std::string& key) {
    return Localization::getInstance()->getLocalization(key);
}

// May be null: the cost labels then keep their text, and a contribution click sends nothing.
const CAllianceContributionItem* contributionRow() {
    return ItemManager::getInstance()->getItem<CAllianceContributionItem>(Item::IT_allianccontribution,
                                                                          kContributionRow);
}

// Needs a guild id of at least 1 and a rank number no greater than GR_manager; smaller numbers are
// the higher ranks.
bool mayLead() {
    const auto& base = GuildProxy::getInstance()->m_guildInfo.m_baseInfo;
    return base.m_gid >= 1 && base.m_myPower <= DataStruct::GR_manager;
}

}  // namespace

// The end time minus the server's time: an end of 1000 at time 940 leaves 60. The end is cast to a
// signed type so that a cooldown already over gives zero or a negative number instead of wrapping
// to a huge one. Callers treat anything below 1 as over.
std::int64_t CAllianceTechnologyLayer::cooldownRemaining() const {
    const auto record = CAllianceTechProxy::getInstance()->GetRoleAllianceTechInfo();
    return static_cast<std::int64_t>(record.m_contribCd.dsttime) - TimerManager::getInstance()->getSeverTime();
}

// Runs after a tap and also while the table is building the selected cell, so it must not reload
// the table itself. Without a row or a picture the panel keeps showing what it had.
void CAllianceTechnologyLayer::UpdateCenterPanel(std::ptrdiff_t index) {
    const CAllianceTechItem* tech = row(index);
    if (!tech) return;
    const auto* picture = ItemManager::getInstance()->getItem<ResPathItem>(Item::IT_respath, tech->m_IconID);
    if (!picture) return;

    auto& upgradePanel = widget(m_showPanel, "Panel_upgrade");
    auto& iconPanel = widget(&upgradePanel, "Panel_icon_img");
    setTechIcon(iconPanel, picture->m_Icon, kCentreIconScale);

    // The progress light rises inside the skill's mask.
    auto& expPanel = widget(m_showPanel, "Panel_cur_exp");
    // Built on the first call only; later calls find the clip by its tag and just move the light.
    // If either frame is missing, nothing is added and the next call tries again.
    if (!expPanel.getChildByTag(kBarTag)) {
        engine::Ref<engine::Sprite> light = engine::Sprite::createWithSpriteFrameName(kLightFrame);
        engine::Ref<engine::Sprite> mask = engine::Sprite::createWithSpriteFrameName(kIconMask);
        if (light && mask) {
            engine::Ref<engine::ClippingNode> clip = engine::ClippingNode::create();
            clip->setInverted(false);
            // With a threshold of 0, only pixels of the mask that are not fully transparent let
            // the light through, so the light follows the mask's shape and not its rectangle.
            clip->setAlphaThreshold(0);
            const engine::Size size = light->getContentSize();
            light->setAnchorPoint({0.5f, 0.5f});
            light->setPosition({size.width / 2, size.height / 2});
            light->setTag(kLightTag);
            clip->addChild(light);
            clip->setContentSize(size);
            clip->setPosition(kLightPosition);
            clip->setTag(kBarTag);
            engine::Ref<engine::Node> stencil = engine::Node::create();
            mask->setAnchorPoint({0.5f, 0.5f});
            mask->setScale(kLightMaskScale);
            // The mask shares the centre of the light's own size, which is also the clip's size.
            // The mask then stays put while the light moves behind it.
            mask->setPosition({size.width / 2, size.height / 2});
            stencil->addChild(mask);
            clip->setStencil(stencil);
            expPanel.addChild(clip);
        }
    }

    const TechShown now = techShown(*tech);
    const auto& shown = now.progress;
    const int maxLevel = now.maxLevel;
    // The next row counts only from level 1 to one below the maximum. With a maximum of 10, level
    // 9 passes it on, while levels 0 and 10 pass null. Checking now.next alone would not do, as
    // the following id may belong to another technology.
    const CAllianceTechItem* nextShown = shown.level > 0 && shown.level < maxLevel ? now.next : nullptr;

    if (auto* clip = expPanel.getChildByTag(kBarTag)) {
        if (auto* light = clip->getChildByTag(kLightTag)) {
            const float ratio = GuildTechRules::lightRatio(shown.progress, shown.needed);
            // Only the height follows the progress; x stays at half the light's width.
            light->setPosition({light->getContentSize().width / 2, GuildTechRules::lightY(ratio)});
        }
    }

    auto& upgrade = widget<engine::Button>(m_centerPanel, "Button_upgrade");
    // 80 of 100 hides the button and 100 of 100 shows it. Rank plays no part here;
    // OnRecommendBtnClick checks it when the button is clicked.
    if (shown.progress < shown.needed) {
        upgrade.setEnabled(false);
        upgrade.setVisible(false);
        m_fullPanel->setVisible(false);
    } else {
        upgrade.setEnabled(true);
        upgrade.setVisible(true);
        // Before the entrance has finished, only the button appears and the full panel keeps its
        // state.
        if (m_enterAnimDone) m_fullPanel->setVisible(true);
    }

    widget<engine::Text>(m_centerPanel, "Text_46").setString(std::to_string(shown.level));
    widget<engine::Text>(m_centerPanel, "Text_skill_name").setString(text(tech->m_Name));
    widget<engine::Text>(m_showPanel, "Text_exp_val")
        .setString(shown.level < maxLevel ? std::to_string(shown.progress) + "/" + std::to_string(shown.needed)
                                          : "MAX");
    const std::string lines = GuildTechRules::valueLines(
        shown.level, maxLevel, *tech, nextShown, text("Currentlevel.GuildTechlayer"), text("Nextlevel.GuildTechlayer"));
    widget<engine::Text>(m_showPanel, "Text_desc").setString(text(tech->m_MagicInfo) + "\n" + lines);
}

// Called on timer ticks as well as on messages, so it only rewrites texts and colours. A block
// turns all four costs red; otherwise each is red only when the player has too little, so 499
// against a price of 500 is lacking and 500 is enough.
void CAllianceTechnologyLayer::SetCostResNum() {
    const auto* price = contributionRow();
    if (!price) return;
    const auto record = CAllianceTechProxy::getInstance()->GetRoleAllianceTechInfo();
    const bool blocked = GuildTechRules::contributionBlocked(cooldownRemaining(), record.m_isContribLock);
    const auto& castle = RoleProxy::getInstance()->m_roleInfo.m_castle;
    struct Cost {
        const char* label;
        int amount;
        bool lacking;
    };
    // The three resource stocks are compared as unsigned numbers, so a negative price is raised to
    // 0 first. Cast directly, -1 would become the largest 64-bit value and the cost would always
    // look unaffordable.
    const Cost costs[] = {
        {"Text_num_1", price->m_Food, castle.m_food < static_cast<std::uint64_t>(std::max(price->m_Food, 0))},
        {"Text_num_2", price->m_Crystal, castle.m_crystal < static_cast<std::uint64_t>(std::max(price->m_Crystal, 0))},
        {"Text_num_3", price->m_Iron, castle.m_iron < static_cast<std::uint64_t>(std::max(price->m_Iron, 0))},
        {"Text_num_4", price->m_Diamond,
         static_cast<int>(RoleProxy::getInstance()->m_roleInfo.m_gold) < price->m_Diamond},
    };
    for (const Cost& cost : costs) {
        auto& label = widget<engine::Text>(m_bottomPanel, cost.label);
        label.setString(std::to_string(cost.amount));
        label.setTextColor(blocked || cost.lacking ? kRed : kCostColour);
    }
}

void CAllianceTechnologyLayer::SetResetCd() {
    // The time panel therefore stays hidden, as InitPanel left it, until the entrance is over.
    if (!m_enterAnimDone) return;
    const std::int64_t remaining = cooldownRemaining();
    if (remaining < 1) {
        m_timePanel->setVisible(false);
    } else {
        m_timePanel->setVisible(true);
        auto& line = widget<engine::Text>(m_timePanel, "Text_cd");
        line.setString(Utils::getTimeFormt(static_cast<int>(remaining)));
        // Red means the running cooldown also locks contributions; white means it is running but
        // they are still accepted.
        line.setTextColor(CAllianceTechProxy::getInstance()->GetRoleAllianceTechInfo().m_isContribLock ? kRed : kWhite);
    }
    // An open reset alert follows the countdown: its price is renewed, and it is closed once the
    // time has run out.
    if (m_resetDialogOpen) ClearCDBtnHandleHelper(true);
}

// Opens the reset alert when update is false and rewrites the open one when it is true. Either
// way, a cooldown that is already over leads to closing instead, since there is nothing left to
// buy. m_resetDialogOpen is what keeps SetResetCd calling back here.
void CAllianceTechnologyLayer::ClearCDBtnHandleHelper(bool update) {
    const std::int64_t remaining = cooldownRemaining();
    if (remaining < 1) {
        for (BaseLayer* popup : UIManager::getInstance()->getPopups()) {
            if (popup->getLayerKey() == Res::path_CommonPopup) {
                UIManager::getInstance()->removePopupSelf(popup);
                // Leaving the loop right after the removal matters, because removing a popup may
                // change the list being walked.
                break;
            }
        }
        m_resetDialogOpen = false;
        return;
    }
    const auto* price = ItemManager::getInstance()->getItem<InitialItem>(Item::IT_initial, kResetPriceKey);
    // The price depends on the time left, so it is worked out anew on each call. A missing price
    // row counts as 0.
    const std::int64_t cost = GuildTechRules::resetPrice(remaining, price ? price->m_Value : 0);
    m_resetDialogOpen = true;
    // The placeholder takes an int, so a cost above 2147483647 is shown as that limit.
    const std::string message = Localization::getInstance()->getLocalization(
        "resetCost.GuildTechlayer", "%d", static_cast<int>(std::min<std::int64_t>(cost, INT_MAX)));
    const std::string title = text("resetCostTitle.GuildTechlayer");
    // The alert may outlive the screen (a tap behind it, the back key): then its confirmation still buys the reset.
    const auto confirm = [self = engine::WeakRef<CAllianceTechnologyLayer>(this)] {
        if (CAllianceTechnologyLayer* layer = self.get()) {
            layer->OnDialogConfirmHandle();
        } else {
            CAllianceTechProxy::getInstance()->SendMsgC2SReqGuildTechBuyCD();
        }
    };
    // Once the screen is gone there is no flag left to clear, so cancelling does nothing.
    const auto cancel = [self = engine::WeakRef<CAllianceTechnologyLayer>(this)] {
        if (CAllianceTechnologyLayer* layer = self.get()) layer->OnDialogCancelHandle();
    };
    if (update) {
        Utils::updateAlertDialog(title, message, DataStruct::AlertData::AT_cancel_confirm, confirm, cancel, false, true,
                                 cancel, true, false);
    } else {
        Utils::createAlertDialog(title, message, DataStruct::AlertData::AT_cancel_confirm, confirm, cancel, false, true,
                                 cancel, true, false, false);
    }
}

void CAllianceTechnologyLayer::OnDialogConfirmHandle() {
    CAllianceTechProxy::getInstance()->SendMsgC2SReqGuildTechBuyCD();
    // Cleared at once, without waiting for the server, so that the next tick does not refresh an
    // alert the player has already answered.
    m_resetDialogOpen = false;
}

void CAllianceTechnologyLayer::OnDialogCancelHandle() {
    m_resetDialogOpen = false;
}

// Serves the leader buttons and the contribution buttons, told apart by tag. It changes no
// technology data itself: it sends a request, and the screen follows when the proxies' broadcasts
// arrive.
void CAllianceTechnologyLayer::OnRecommendBtnClick(int tag) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    auto tech = CAllianceTechProxy::getInstance();
    const CAllianceTechItem* selected = row(m_selectedIndex);
    switch (tag) {
        case BT_recommend:
        case BT_levelUp:
            // Rank is checked before the selection, so a member without the right gets the message
            // even on an empty page.
            if (!mayLead()) {
                UIManager::getInstance()->showAutoPopMsg(text("cannotLevelup.GuildTechlayer"), 1.0f);
                return;
            }
            if (!selected) return;
            if (tag == BT_levelUp) {
                tech->SendMsgC2SReqGuildTechLvup(static_cast<unsigned int>(selected->m_id));
            } else if (selected->m_Type != GuildProxy::getInstance()->m_guildInfo.m_recommendTableid) {
                // Reached only when another type is recommended at present, so repeating the click
                // sends no second request.
                tech->SendMsgC2SReqGuildTechRecommend(static_cast<unsigned int>(selected->m_id));
            }
            return;
        case BT_food:
        case BT_crystal:
        case BT_iron:
        case BT_gold: {
            if (!selected) return;
            // Gold contributions skip this check. For the others both conditions must hold: with
            // 60 left and no lock the contribution goes out, while with the lock set the reset
            // alert opens instead.
            if (tag != BT_gold && cooldownRemaining() > 0 && tech->GetRoleAllianceTechInfo().m_isContribLock) {
                ClearCDBtnHandleHelper(false);
                return;
            }
            const auto* price = contributionRow();
            if (!price) return;
            // Starts with the gold values, which the branches below replace for the other three,
            // so BT_gold needs no branch of its own.
            int type = CAllianceTechProxy::RT_gold;
            int amount = price->m_Diamond;
            if (tag == BT_food) {
                type = CAllianceTechProxy::RT_food;
                amount = price->m_Food;
            } else if (tag == BT_crystal) {
                type = CAllianceTechProxy::RT_crystal;
                amount = price->m_Crystal;
            } else if (tag == BT_iron) {
                type = CAllianceTechProxy::RT_iron;
                amount = price->m_Iron;
            }
            // A negative price is sent as 0, since the amount is unsigned and would otherwise wrap
            // to a huge number.
            tech->SendMsgC2SReqGuildTechContribi(type, static_cast<std::uint64_t>(std::max(amount, 0)),
                                                 static_cast<unsigned int>(selected->m_id));
            return;
        }
        default: return;
    }
}

// Runs from the callback registered in InitPanel and adds the passed time up until the board
// effect is due.
void CAllianceTechnologyLayer::UpdateTimer(float value) {
    m_boardTimer += value;
    if (m_boardTimer >= kBoardDelay && !m_boardPlayed) {
        PlayCircurtBoardSpineAnime();
        m_boardTimer = 0;
    }
    // A cooldown runs out without any message, so the countdown and the cost colours are worked
    // out again on each tick.
    SetResetCd();
    SetCostResNum();
}
