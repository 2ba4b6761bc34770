/*
 * Fills the popup for one building and turns its two action buttons into server requests. init
 * picks a current and a target config row, adds one cell for each requirement of the target and
 * subscribes to CastleProxy. Later level, resource and goods changes rerun updateConditionList,
 * which refreshes the cells, the button states, the build time and the gold price. Clicks go
 * through upgradeClickHandler, which checks the conditions again before it sends anything. The
 * message kept in m_showBuild leaves on the CastleBuild channel when the popup is destroyed.
 */
#include "home/screens/BuildUpgradeLayer.h"

#include <algorithm>
#include <cstdio>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/BuildItem.h"
#include "config/rows/PropertyItem.h"
#include "config/rows/SoldierItem.h"
#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/UIManager.h"
#include "core/message/LayerPush.h"
#include "core/popup/AlertData.h"
#include "core/util/Alerts.h"
#include "core/util/FigureText.h"
#include "core/util/GoldEstimate.h"
#include "core/util/Popups.h"
#include "core/util/SafeCast.h"
#include "core/util/TimeFormat.h"
#include "engine/base/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "home/screens/BuildingFocus.h"
#include "home/screens/HomeGuide.h"
#include "home/state/BuffProxy.h"
#include "home/state/CastleProxy.h"
#include "home/state/CityBuffProxy.h"
#include "player/state/RoleProxy.h"

namespace {

using Build = DataStruct::BuildInfo;

constexpr int kAttrBuildSpeedUp = 124;
constexpr int kAttrSoldierUnlock = 140;
constexpr int kShieldLevel = 4;
constexpr int kGuideStepType = 5200;
constexpr int kGuideStepKey = 5201;
constexpr float kRestoreSeconds = 0.3f;
constexpr float kShowMessageSeconds = 1.0f;
constexpr std::string_view kUnlockSound = "UI_08";
constexpr int kFunctionSlots = BuildItem::kFunctionSlots;

std::string text(std::string_view key) {
    return Localization::getInstance()->getLocalization(key);
}

void showMessage(std::string_view key) {
    UIManager::getInstance()->showAutoPopMsg(text(key), kShowMessageSeconds);
}

using Slot = BuildItem::FunctionSlot;

// A nonzero valueType means the value counts hundredths of a percent: 1250 becomes "12.5%", and
// 1234 becomes "12.3%" because one decimal is kept. With type 0 the number is printed as it is.
std::string functionValue(int valueType, long long value) {
    if (valueType != 0) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.1f%%", static_cast<double>(value) * 0.01);
        return buffer;
    }
    return std::to_string(value);
}

}  // namespace

const std::string& BuildUpgradeLayer::getKey() {
    static const std::string key = "csd/BuildingUpgrade.csb";
    return key;
}

// The destructor sends m_showBuild in any case, so it gets a plain scroll action here for the time
// before focusOnBuilding replaces it at the end of init.
BuildUpgradeLayer::BuildUpgradeLayer() : BaseLayer(getKey()) {
    m_showBuild.action = ShowBuild::A_scroll_to;
    m_showBuild.duration = kRestoreSeconds;
    m_showBuild.zoom = 1.0f;
}

// The callback registered in init captures this, so it has to be removed before the object is
// gone.
BuildUpgradeLayer::~BuildUpgradeLayer() {
    m_cells.clear();
    CastleProxy::getInstance()->removeCallBack(this);
    // The home-base screen wrote its undo into the message; after a jump it names the prerequisite to show.
    EventManager::getInstance()->dipatcherEvent("CastleBuild", m_showBuild);
}

// Without a parameter the popup works on type 0 in upgrade mode. The steps depend on each other:
// rows first, then cells, then the first refresh, then the subscription and the focus.
bool BuildUpgradeLayer::init() {
    if (!BaseLayer::init()) return false;
    int type = 0;
    bool upgrade = true;
    if (const Param* chain = getParam()) chain->getParam(type, upgrade);
    m_upgrade = upgrade;
    auto castle = CastleProxy::getInstance();
    m_current = castle->getBuildItemByBuildType(type);
    // An unlock buys the current row itself, an upgrade the row after it. A null target means
    // there is nothing left to buy: no cells are added, price and time stay blank, and clicks are
    // ignored.
    m_target = m_upgrade ? castle->getNextLvBuildItem(m_current) : m_current;

    auto& train = widget<engine::Button>("btn_train");
    // Both buttons share upgradeClickHandler, which tells the four actions apart by the tag alone.
    train.setTag(m_upgrade ? BT_upgrade : BT_unlock);
    train.addClickEventListener([this](engine::Widget* sender) { upgradeClickHandler(sender); });
    widget<engine::Text>(&train, "txt_train")
        .setString(text(m_upgrade ? "upgrade.BuildUpgrade" : "unlock.BuildUpgrade"));
    if (HomeGuide::isStep(kGuideStepType, kGuideStepKey)) HomeGuide::checkGuide(kGuideStepKey, &train);

    auto& gold = widget<engine::Button>("btn_train_gold");
    gold.setTag(m_upgrade ? BT_upgrade_gold : BT_unlock_gold);
    gold.addClickEventListener([this](engine::Widget* sender) { upgradeClickHandler(sender); });
    widget<engine::Text>(&gold, "txt_train")
        .setString(text(m_upgrade ? "upgradeImmediately.BuildUpgrade" : "unlockImmediately.BuildUpgrade"));

    m_list = &widget<engine::ListView>("panel_request");
    m_list->setScrollBarEnabled(false);
    // The row from the layout becomes the template before the list is emptied; after
    // removeAllItems there would be no item 0 to take.
    if (engine::Widget* model = m_list->getItem(0)) m_list->setItemModel(model);
    m_list->removeAllItems();

    // A cell works on an existing row, so the row is pushed first and taken out again if no cell
    // could be made. This keeps row n of the list and m_cells[n] together, which
    // updateConditionList relies on when it removes index 0 from both.
    auto addCell = [this](UpgradeListCell::UpgradeCond kind) {
        if (!m_list->getItemModel()) return;
        m_list->pushBackDefaultItem();
        engine::Widget* row = m_list->getItem(m_list->getItemCount() - 1);
        engine::Ref<UpgradeListCell> cell = UpgradeListCell::create(kind, row, m_current, m_upgrade);
        if (!cell) {
            m_list->removeLastItem();
            return;
        }
        if (kind == UpgradeListCell::UC_prerequisite1 || kind == UpgradeListCell::UC_prerequisite2) {
            cell->setJumpCallback([this](int buildType) { jumpBuild(buildType); });
        }
        m_cells.push_back(std::move(cell));
    };
    if (m_target) {
        // The builder cell exists only if no worker was idle at opening, and it must come first
        // because updateConditionList looks for it only at the front. A cost or condition of 0 in
        // the row means no such requirement.
        if (!castle->doExistWorkerIdle()) addCell(UpgradeListCell::UC_builder);
        if (m_target->m_ConditionId1 != 0) addCell(UpgradeListCell::UC_prerequisite1);
        if (m_target->m_ConditionId2 != 0) addCell(UpgradeListCell::UC_prerequisite2);
        if (m_target->m_Item != 0) addCell(UpgradeListCell::UC_item);
        if (m_target->m_Food != 0) addCell(UpgradeListCell::UC_food);
        if (m_target->m_Iron != 0) addCell(UpgradeListCell::UC_iron);
        if (m_target->m_Crystal != 0) addCell(UpgradeListCell::UC_crystal);
    }
    updateConditionList();
    updateBuildInfo();
    castle->addCallBack(
        [this](const DataStruct::CastleCallBackType& kind, void* record) { updateBuildInfoCallBack(kind, record); },
        this);

    // The focus handler rewrites the message while it is being dispatched, so the value kept here
    // is already the one that restores the view.
    m_showBuild = focusOnBuilding(type, findWidget<engine::Node>("note_building"));
    return true;
}

// Kinds are tested as bits, so one mask can cover several rows. Cells outside the mask pass
// without being asked for their state.
bool BuildUpgradeLayer::checkUpgradeConditionalBy(const UpgradeListCell::UpgradeCondBit& mask) const {
    return std::all_of(m_cells.begin(), m_cells.end(), [mask](const engine::Ref<UpgradeListCell>& cell) {
        return (cell->getKind() & mask) == 0 || cell->isMeetCondition();
    });
}

// The price is the gold for the whole buffed build time plus what each cell reports: a time worth
// 50 with cells reporting 20 and 0 gives 70. Both results are reset first, so a null target leaves
// them at 0. The hired-worker check in upgradeClickHandler also reads m_buildTime from here.
void BuildUpgradeLayer::estimateTotalGoldCost() {
    m_buildTime = 0;
    m_totalGold = 0;
    if (!m_target) return;
    const float buffed = BuffProxy::getInstance()->getBuffFixedAttribute(static_cast<float>(m_target->m_BuildTime),
                                                                         kAttrBuildSpeedUp, false, false);
    // A bare cast of a negative or too large float to an unsigned integer is undefined in C++, so
    // the value goes through the saturating helper.
    m_buildTime = Utils::toUnsignedSaturated<std::uint64_t>(buffed);
    m_totalGold = Utils::estimateGoldByTime(static_cast<unsigned>(m_buildTime));
    for (const auto& cell : m_cells) m_totalGold += cell->estimateGoldCostToUpgrade();
}

void BuildUpgradeLayer::updateConditionList() {
    // Once the builder condition is met, its cell goes away for the rest of the popup's life. The
    // list row and the cell are removed together to keep the indexes equal.
    if (!m_cells.empty() && m_cells.front()->getKind() == UpgradeListCell::UC_builder &&
        m_cells.front()->isMeetCondition()) {
        m_list->removeItem(0);
        m_cells.erase(m_cells.begin());
    }
    for (const auto& cell : m_cells) cell->updateCondState();
    const bool prerequisites = checkUpgradeConditionalBy(UpgradeListCell::kPrerequisiteMask);
    const bool supplies = checkUpgradeConditionalBy(UpgradeListCell::kSupplyMask);
    // The normal button needs prerequisites and supplies, the gold button only prerequisites,
    // since the cells' gold estimates are part of its price. A missing builder disables neither;
    // the normal click answers it with a message.
    widget<engine::Button>("btn_train").setEnabled(prerequisites && supplies);
    widget<engine::Button>("btn_train_gold").setEnabled(prerequisites);
    estimateTotalGoldCost();
    auto& gold = widget<engine::Text>("word_cost_gold");
    auto& time = widget<engine::Text>(&widget("btn_train"), "word_time");
    if (m_target) {
        gold.setString(std::to_string(m_totalGold));
        // A price above the player's gold only turns red. The button stays usable, and the click
        // reports the lack of gold.
        const bool tooDear = m_totalGold > RoleProxy::getInstance()->m_roleInfo.m_gold;
        gold.setTextColor(tooDear ? engine::colors::kRed : engine::colors::kWhite);
        // The formatter takes an int, so the 64-bit time is capped first; otherwise a very long
        // time could turn negative.
        time.setString(Utils::getTimeFormt(static_cast<int>(std::min<std::uint64_t>(m_buildTime, INT32_MAX))));
    } else {
        gold.setString({});
        time.setString({});
    }
}

// init calls this once. It adds cloned rows to the scroll view and removes none, and the
// CastleProxy callback does not run it, so the name and figures stay those of the moment of
// opening.
void BuildUpgradeLayer::updateBuildInfo() {
    const BuildItem* shown = m_upgrade ? m_target : m_current;
    engine::Widget& info = widget("panel_building_info");
    widget<engine::Text>(&info, "word_buildName").setString(m_current ? text(m_current->m_BuildName) : std::string());
    widget<engine::Text>(&info, "word_level_next")
        .setString(shown ? Utils::levelText(shown->m_BuildLevel) : std::string("Lv.Max"));

    auto& view = widget<engine::ScrollView>("panel_function");
    engine::Widget& model = widget(&view, "panel_combination");
    if (!shown) {
        view.setVisible(false);
        return;
    }
    int added = 0;
    const engine::Size cell = model.getContentSize();
    // Slots run from last to first because each new row is placed one cell higher. With three
    // filled slots and a cell height of 40, slot 3 lands at 40, slot 2 at 80 and slot 1 at 120, so
    // slot 1 is on top.
    for (int k = kFunctionSlots; k >= 1; --k) {
        const Slot next = shown->functionSlot(k);
        const Slot now = m_current ? m_current->functionSlot(k) : Slot{};
        if (next.m_FunctionType == 0) continue;
        // An upgrade lists only what changes. An unlock compares a row with itself, so this test
        // must not apply there or the panel would be empty.
        if (m_upgrade && next.m_FunctionType == now.m_FunctionType && next.m_FunctionValue == now.m_FunctionValue)
            continue;
        engine::Ref<engine::Widget> row = model.clone();
        const auto* property =
            ItemManager::getInstance()->getItem<PropertyItem>(Item::IT_property, next.m_FunctionType);
        auto* name = dynamic_cast<engine::Text*>(row->findDescendant("word_stats_name"));
        auto* current = dynamic_cast<engine::Text*>(row->findDescendant("word_stats_current"));
        auto* increase = dynamic_cast<engine::Text*>(row->findDescendant("word_stats_current_2"));
        if (name && property) name->setString(text(property->m_Name));
        // For this attribute the slot value is the id of a soldier row and not an amount, so no
        // difference is worked out.
        if (next.m_FunctionType == kAttrSoldierUnlock) {
            const auto* soldier =
                ItemManager::getInstance()->getItem<SoldierItem>(Item::IT_soldier, next.m_FunctionValue);
            if (soldier && current) {
                current->setString(Localization::getInstance()->getLocalization(
                    "UnlockNewSoldierId.BuildUpgrade", "ds", soldier->m_Level, text(soldier->m_SoldierName)));
            }
            if (increase) increase->setVisible(false);
        } else {
            // A slot whose type changed counts as starting from 0. With value type 0, going from
            // 100 to 150 gives "100 >> 150", and a new attribute of 150 gives "0 >> 150". In an
            // unlock the rise is 0 and only the value itself is shown.
            const long long before = next.m_FunctionType == now.m_FunctionType ? now.m_FunctionValue : 0;
            const long long rise = static_cast<long long>(next.m_FunctionValue) - before;
            std::string line = functionValue(next.m_ValueType, before);
            if (rise != 0) line += " >> " + functionValue(next.m_ValueType, before + rise);
            if (current) current->setString(line);
            if (increase) {
                increase->setVisible(m_upgrade);
                if (m_upgrade && current) {
                    const std::string amount = functionValue(next.m_ValueType, rise);
                    // Only a rise needs a sign added; a drop from 150 to 100 already prints as
                    // "-50".
                    increase->setString(rise >= 0 ? " (+" + amount + ")" : " (" + amount + ")");
                    // The width is read after the new text was set, so the difference sits right
                    // behind the text now shown.
                    increase->setPosition(
                        {current->getPosition().x + current->getContentSize().width, current->getPosition().y});
                }
            }
        }
        ++added;
        row->setPosition({cell.width * 0.5f, static_cast<float>(added) * cell.height});
        row->setVisible(true);
        view.addChild(row);
    }
    model.setVisible(false);
    view.setVisible(true);
    view.setScrollBarEnabled(false);
    // With a view 200 high and rows of 40, two rows shrink the view to 80 and switch its input
    // off, while six rows keep it at 200 over an inner area of 240. The inner area is never made
    // smaller than the view.
    const float height = static_cast<float>(added) * cell.height;
    if (height < view.getContentSize().height) {
        view.setContentSize({cell.width, height});
        view.setEnabled(false);
    }
    view.setInnerContainerSize({cell.width, std::max(height, view.getContentSize().height)});
}

bool BuildUpgradeLayer::needsShieldConfirmation() const {
    return m_current && m_current->m_BuildType == Build::kMainBase && m_current->m_BuildLevel == kShieldLevel &&
           CityBuffProxy::getInstance()->hasNewPlayerCityCoverBuff();
}

// The player may answer after this popup is gone, so the callback holds a weak reference and its
// own copy of the building id. A gold upgrade goes through the live popup when there is one, which
// also closes it; otherwise the request is sent from the copied id and no popup is closed.
void BuildUpgradeLayer::confirmGold(int tag) {
    engine::WeakRef<BuildUpgradeLayer> weak(this);
    const int bid = m_current ? static_cast<int>(m_current->m_id) : 0;
    Utils::createAlertDialog(
        std::string(), text("ConfirmUseGold.Common"), DataStruct::AlertData::AT_confirm,
        [weak, tag, bid] {
            if (tag == BT_upgrade_gold) {
                if (BuildUpgradeLayer* self = weak.get()) {
                    self->upgradeImmediate();
                    return;
                }
                MsgProto::MsgC2SReqBuildLvupOnekey request;
                request.set_m_bid(static_cast<unsigned>(bid));
                sendRequest(std::move(request));
                return;
            }
            // The unlock request needs only the copied id, so it does not ask whether the popup
            // still exists.
            MsgProto::MsgC2SReqBuildUnlockOnekey request;
            request.set_m_bid(static_cast<unsigned>(bid));
            sendRequest(std::move(request));
            Utils::removePopup(false);
        },
        nullptr, false, true, nullptr, true, false, false);
}

// The gold branch needs only prerequisites and enough gold. The normal branch checks builder,
// hired time, prerequisites and supplies in that order, and the first failure decides which
// message the player sees.
void BuildUpgradeLayer::upgradeClickHandler(engine::Widget* sender) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    if (!m_target || !sender) return;
    const int tag = sender->getTag();
    if (tag == BT_upgrade_gold || tag == BT_unlock_gold) {
        if (!checkUpgradeConditionalBy(UpgradeListCell::kPrerequisiteMask))
            return showMessage("NotSatisfyCond.BuildUpgrade");
        // The comparison is done in signed 64-bit numbers. Gold passes through a signed 32-bit
        // value first, so a number with bit 31 set counts as negative and is refused even at a
        // price of 0.
        const auto gold =
            static_cast<std::int64_t>(static_cast<std::int32_t>(RoleProxy::getInstance()->m_roleInfo.m_gold));
        if (gold < static_cast<std::int64_t>(m_totalGold)) return showMessage("NotEnoughGold.Common");
        if (needsShieldConfirmation()) {
            engine::WeakRef<BuildUpgradeLayer> weak(this);
            Utils::createAlertDialog(
                text("removeCityCoverConfirm.upgrade"), text("removeCityCoverConfirmTips.upgrade"),
                DataStruct::AlertData::AT_cancel_confirm,
                [weak, tag] {
                    if (BuildUpgradeLayer* self = weak.get()) {
                        // The shield alert closes itself; the gold question follows in its place.
                        Utils::removePopup(false);
                        self->confirmGold(tag);
                    }
                },
                [] { Utils::removePopup(false); }, false, true, [] { Utils::removePopup(false); }, false, false, false);
            return;
        }
        confirmGold(tag);
        return;
    }
    if (!checkUpgradeConditionalBy(UpgradeListCell::kBuilderMask)) return showMessage("WorkDesInfo.BuildUpgrade");
    auto castle = CastleProxy::getInstance();
    DataStruct::BuildProcess* worker = castle->getIdleWorker();
    // Reached when the last idle worker was taken after the popup opened: no builder cell exists
    // then, so the mask check above passes.
    if (!worker) return;
    const auto& workers = RoleProxy::getInstance()->m_roleInfo.m_castle.m_workers;
    // The worker is recognised by its address, so this depends on getIdleWorker returning a
    // pointer into this same vector and not to a copy.
    const bool hiredOnTime = workers.size() > 1 && worker == &workers[1] && !worker->m_isFree;
    if (hiredOnTime) {
        if (const DataStruct::TimerItem* timer =
                TimerManager::getInstance()->getTimerItem(TimerKeys::of(TK_hired_worker, 0))) {
            const double left = std::max(0.0, timer->m_time);
            // The hired worker must stay long enough for the whole build. With 600 left, a build
            // of 900 opens the payment popup with 900 as its parameter, while one of 600 or less
            // goes on. Without a timer record the check is skipped.
            if (m_buildTime != 0 && static_cast<double>(m_buildTime) > left) {
                Utils::createPopup("csd/PaymentPopup.csb", std::string(),
                                   Param::createParam(static_cast<unsigned long long>(m_buildTime)), true, false, false,
                                   LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false,
                                   false);
                return;
            }
        }
    }
    if (!checkUpgradeConditionalBy(UpgradeListCell::kPrerequisiteMask))
        return showMessage("NotSatisfyCond.BuildUpgrade");
    if (!checkUpgradeConditionalBy(UpgradeListCell::kSupplyMask)) return showMessage("LackOfRes.BuildUpgrade");
    if (tag == BT_upgrade) {
        if (needsShieldConfirmation()) {
            engine::WeakRef<BuildUpgradeLayer> weak(this);
            Utils::createAlertDialog(
                text("removeCityCoverConfirm.upgrade"), text("removeCityCoverConfirmTips.upgrade"),
                DataStruct::AlertData::AT_cancel_confirm,
                [weak] {
                    // Unlike the gold question, this answer does nothing once the popup is gone.
                    if (BuildUpgradeLayer* self = weak.get()) self->upgrade();
                },
                nullptr, false, true, nullptr, true, false, false);
            return;
        }
        upgrade();
        return;
    }
    // In unlock mode m_target is m_current, so the null check at the top of the handler also
    // covers the access below.
    MsgProto::MsgC2SReqBuildUnlock request;
    request.set_m_buildid(static_cast<unsigned>(m_current->m_id));
    sendRequest(std::move(request));
    SoundManager::getInstance()->playEffect(kUnlockSound);
    Utils::removePopup(false);
}

// The request carries the id of the present level's row, not of the target. Closing the popup can
// destroy this object, so it has to stay the last step.
void BuildUpgradeLayer::upgrade() {
    if (!m_current) return;
    MsgProto::MsgC2SReqBuildUpdate request;
    request.set_m_buildid(static_cast<unsigned>(m_current->m_id));
    sendRequest(std::move(request));
    Utils::removePopup(false);
}

void BuildUpgradeLayer::upgradeImmediate() {
    if (!m_current) return;
    MsgProto::MsgC2SReqBuildLvupOnekey request;
    request.set_m_bid(static_cast<unsigned>(m_current->m_id));
    sendRequest(std::move(request));
    Utils::removePopup(false);
}

// Only these three kinds of change can affect a requirement shown here. The record is not used,
// because the cells are asked for their state again.
void BuildUpgradeLayer::updateBuildInfoCallBack(DataStruct::CastleCallBackType type, void* /*building*/) {
    if (type == DataStruct::CB_level_changed || type == DataStruct::CB_resources_changed ||
        type == DataStruct::CB_goods_changed) {
        updateConditionList();
    }
}

// Nothing is sent here. The kept undo message gets a building type, which makes the home base
// centre on that building instead of the old position, and the destructor sends it. Both fields
// must therefore be set before the popup closes.
void BuildUpgradeLayer::jumpBuild(const DataStruct::BuildInfo::BuildType& type) {
    m_showBuild.buildType = type;
    m_showBuild.openMenu = true;
    Utils::removePopup(false);
}
