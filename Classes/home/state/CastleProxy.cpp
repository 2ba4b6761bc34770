// The castle's timers and the values derived from the player's buildings, builders and soldiers.
#include "home/state/CastleProxy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

#include "base/VipFunType.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/BuildItem.h"
#include "config/rows/InitialItem.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/util/SafeCast.h"
#include "home/state/BuffProxy.h"
#include "player/state/RoleProxy.h"

namespace {

using DataStruct::BuildInfo;

constexpr float kSecondsPerHour = 3600.0F;
// Resources are priced in gold per thousand units missing.
constexpr float kResourceUnitsPerPrice = 1000.0F;
constexpr int kWorkerWorking = 1;
constexpr int kWorkerIdle = 2;
// The guide's defence lesson shows the wall burning until its key step is done.
constexpr int kWallFireGuideTask = 51005;
// The further producers of a resource: 201-207 food, 301-307 iron, 401-407 crystal.
constexpr int kFurtherProducers = 7;
constexpr int kFirstFurtherFood = 201;
constexpr int kFurtherStep = 100;

// A reference to the live record, not a copy: what is changed through it changes the player's
// data.
DataStruct::RoleInfo& role() {
    return RoleProxy::getInstance()->m_roleInfo;
}

const BuildItem* buildRow(std::uint32_t rowId) {
    return ItemManager::getInstance()->getItem<BuildItem>(Item::IT_build, static_cast<int>(rowId));
}

int initialValue(const char* key) {
    const auto* row = ItemManager::getInstance()->getItem<InitialItem>(Item::IT_initial, key);
    // A missing row counts as 0, so a resource whose price row is absent is priced at 0 gold.
    return row ? row->m_Value : 0;
}

// Sets a running timer to a new value so that its callbacks run on the next tick.
void refresh(DataStruct::TimerItem& timer, double value) {
    // m_total and m_isCountUp stay as they were; a caller whose total may have changed must set it
    // itself, as the wall's cooldown does.
    timer.m_time = value;
    timer.m_curSecond = Utils::wholeSeconds(value);
    timer.m_lastSecond = Utils::wholeSeconds(value) + 1;
}

// For a countdown the value is the seconds left, for a count-up timer the seconds already run. As
// in refresh, m_lastSecond starts one ahead of the value.
void addTimer(const std::string& key, double value, double total, bool countUp) {
    DataStruct::TimerItem item;
    item.m_time = value;
    item.m_total = total;
    item.m_isCountUp = countUp;
    item.m_lastSecond = Utils::wholeSeconds(value) + 1;
    TimerManager::getInstance()->addTimer(key, item);
}

// Seconds already run of a job of `total` seconds with `left` to go; never below 0.
double elapsedOf(std::uint64_t total, std::uint64_t left) {
    // Compared before subtracting because both are unsigned: 60 in total with 75 left would wrap
    // to a huge number instead of giving 0.
    return left >= total ? 0.0 : static_cast<double>(total - left);
}

// A count over (soldier id, count) pairs: all counts for id 0, else those of the id up to its first pair.
// The sums are worked out in 64 bits: the server's counts may add up past an int.
int countPairs(const std::vector<DataStruct::PairData>& pairs, int soldierId) {
    std::int64_t count = 0;
    for (const auto& pair : pairs) {
        // With the pairs (7, 10), (8, 5), (7, 3), id 0 counts 18, while id 7 counts 10 because the
        // loop stops at its first pair.
        if (soldierId != 0 && pair.m_first != soldierId) continue;
        count += pair.m_second;
        if (soldierId != 0) break;
    }
    return Utils::clampToInt(count);
}

int countSoldierMap(const std::unordered_map<int, DataStruct::SoldierInfo>& soldiers, int soldierId) {
    if (soldierId != 0) {
        const auto found = soldiers.find(soldierId);
        return found == soldiers.end() ? 0 : Utils::clampToInt(found->second.m_count);
    }
    std::int64_t count = 0;
    for (const auto& [id, soldier] : soldiers) count += soldier.m_count;
    return Utils::clampToInt(count);
}

int countRelive(BuildInfo::BuildType type, int soldierId) {
    const BuildInfo* info = RoleProxy::getInstance()->getBuildInfo(type);
    if (!info || !info->m_relive) return 0;
    // Soldiers waiting to be collected and soldiers still being treated both count.
    return countPairs(info->m_relive->soldierCollect, soldierId) + countPairs(info->m_relive->soldierBuild, soldierId);
}

}  // namespace

void CastleProxy::notify(DataStruct::CastleCallBackType type, const BuildInfo* info) {
    // Listeners read the record only; the pointer is untyped because the list carries any data.
    doCallBack(type, const_cast<BuildInfo*>(info));
}

// ---- timers

void CastleProxy::updateBuildLv(const BuildInfo& info, bool notifyListeners) {
    const std::string key = TimerKeys::of(TK_build, info.m_type);
    auto timers = TimerManager::getInstance();
    // Zero seconds left means that no construction runs, so a timer that is still there is removed
    // rather than left to run out.
    if (info.m_leftSecond != 0) {
        if (DataStruct::TimerItem* timer = timers->getTimerItem(key)) {
            refresh(*timer, info.m_leftSecond);
        } else {
            addTimer(key, info.m_leftSecond, info.m_sumSecond, false);
        }
    } else {
        timers->removeTimer(key);
    }
    // The timer is brought up to date before anyone is told, so a listener that looks it up sees
    // the new countdown or finds it gone.
    if (!notifyListeners) return;
    notify(DataStruct::CB_level_changed, &info);
    if (info.m_type >= BuildInfo::kFirstTraining && info.m_type <= BuildInfo::kLastTraining) {
        Utils::broadcastLayerMessage(LayerMessage::MT_build_lv_changed);
    }
}

void CastleProxy::updateBuildFun(const BuildInfo& info, bool notifyListeners) {
    const std::string key = TimerKeys::work(info.m_type);
    auto timers = TimerManager::getInstance();
    DataStruct::TimerItem* timer = timers->getTimerItem(key);
    if (info.m_type == BuildInfo::kWall) {
        // A wall that is locked or new, or that has no defence record, leaves any existing timer
        // alone.
        if (info.m_state > BuildInfo::S_new && info.m_wallDef) {
            const auto left = static_cast<double>(info.m_wallDef->repairTimerLeftsecond);
            const auto total = static_cast<double>(info.m_wallDef->repairTimerSumsecond);
            if (timer && left != 0) {
                refresh(*timer, left);
                // refresh does not touch the total, and a new repair may have a different cooldown
                // length.
                timer->m_total = total;
            } else if (timer) {
                timers->removeTimer(key);
            } else if (left != 0) {
                addTimer(key, left, total, false);
            }
        }
    } else if (info.m_type == BuildInfo::kHospital || info.m_type == BuildInfo::kGrave) {
        if (info.m_relive && info.m_relive->state == DataStruct::BuildFunSoldierRelive::S_work) {
            // This timer counts up, so it starts at the time already spent: 600 seconds in total
            // with 450 left starts it at 150.
            const double elapsed = elapsedOf(info.m_relive->buildtimeSumsecond, info.m_relive->buildtimeLeftsecond);
            if (timer) {
                refresh(*timer, elapsed);
            } else {
                addTimer(key, elapsed, info.m_relive->buildtimeSumsecond, true);
            }
        } else {
            timers->removeTimer(key);
        }
    } else if (BuildInfo::isProducer(info.m_type)) {
        if (info.m_funRes && info.m_funRes->state != DataStruct::BuildFunRes::S_idle) {
            // The timer counts the seconds since the stock was synchronised and ends when the storage is full.
            const BuildItem* row = buildRow(info.m_buildId);
            // Capacity and rate include the buffs of this moment, so the length of the timer
            // reflects them as they are now.
            const int capacity = getMaxCapacity(row);
            const float rate = getProductRate(row);
            const auto stock = static_cast<std::int64_t>(info.m_funRes->hp);
            int toFull = 0;
            // Guards the division against a zero rate and leaves toFull at 0 for a full store.
            // With a capacity of 1000, a stock of 400 and 0.5 per second, toFull becomes 1200.
            if (stock < capacity && rate > 0) {
                const double seconds = static_cast<double>(capacity - stock) / static_cast<double>(rate);
                // Limited while still a double, because converting a value beyond the int range is
                // undefined.
                toFull = static_cast<int>(std::min(seconds, static_cast<double>(std::numeric_limits<int>::max())));
            }
            if (!timer) {
                // A full store gets no timer, and caculateCurCrop relies on this: it takes a
                // missing timer to mean that the capacity has been reached.
                if (toFull >= 1) addTimer(key, 0, toFull, true);
            } else if (toFull > 0) {
                timer->m_isCountUp = true;
                // hp already contains what was produced up to this synchronisation. Keeping the
                // old time would make caculateCurCrop count that production twice.
                timer->m_time = 0;
                timer->m_curSecond = 0;
                timer->m_lastSecond = 1;
                timer->m_total = toFull;
            } else {
                timers->removeTimer(key);
            }
        } else {
            timers->removeTimer(key);
        }
    }
    if (notifyListeners) notify(DataStruct::CB_function_changed, &info);
}

void CastleProxy::updateTrainFun(const int& trainId, const BuildType& type, bool add, bool notifyListeners) {
    const std::string key = TimerKeys::train(trainId);
    if (add) {
        // The training must already be in m_trainings when this runs with add set; otherwise no
        // timer is started, though the listeners are still told.
        const auto& trainings = role().m_castle.m_trainings;
        const auto found = std::find_if(trainings.begin(), trainings.end(), [trainId](const auto& train) {
            return train.m_trainId == static_cast<std::uint32_t>(trainId);
        });
        if (found != trainings.end()) startTrainTimer(*found);
    } else {
        TimerManager::getInstance()->removeTimer(key);
    }
    if (!notifyListeners) return;
    // A removed training is reported under its own kind, with the building rather than the
    // training as the data. The building is passed on as looked up, without a null test.
    notify(add ? DataStruct::CB_function_changed : DataStruct::CB_train_removed,
           RoleProxy::getInstance()->getBuildInfo(type));
    Utils::broadcastLayerMessage(LayerMessage::MT_train_changed);
}

void CastleProxy::startTrainTimer(const DataStruct::TrainSoldierInfo& train) {
    const std::string key = TimerKeys::train(static_cast<int>(train.m_trainId));
    // Trainings count up, so the seconds still to go are m_total minus m_time, not m_time itself.
    const double elapsed = elapsedOf(train.m_sumSecond, train.m_leftSecond);
    if (DataStruct::TimerItem* timer = TimerManager::getInstance()->getTimerItem(key)) {
        refresh(*timer, elapsed);
    } else {
        addTimer(key, elapsed, train.m_sumSecond, true);
    }
}

// ---- prices and producers

int CastleProxy::getFreeTime() const {
    const auto& castle = role().m_castle;
    // Below VIP level 1 the general setting applies; from level 1 on the VIP table alone decides.
    if (castle.m_vipLevel < 1) return initialValue("Freetime");
    const auto value = RoleProxy::getInstance()->getVipFunValue(DataStruct::VFT_build_free_time);
    // The VIP value is a variant. A float is cut to whole units, and a value of any other kind
    // counts as 0.
    if (const int* number = std::get_if<int>(&value)) return *number;
    if (const float* number = std::get_if<float>(&value)) return static_cast<int>(*number);
    return 0;
}

std::uint64_t CastleProxy::estimateResGoldCost(std::int64_t need, BuildType type) const {
    const auto& castle = role().m_castle;
    std::uint64_t held = 0;
    const char* priceKey = nullptr;
    switch (type) {
        case BuildInfo::kFood: held = castle.m_food, priceKey = "Food_Value"; break;
        case BuildInfo::kIron: held = castle.m_iron, priceKey = "Iron_Value"; break;
        case BuildInfo::kCrystal: held = castle.m_crystal, priceKey = "Crystal_Value"; break;
        default: return 0;
    }
    // The test for a need of zero or less has to come first: a negative need converted to unsigned
    // would look enormous. Past this line held is smaller than need, so the subtraction below
    // cannot wrap.
    if (need <= 0 || held >= static_cast<std::uint64_t>(need)) return 0;
    const auto shortfall = static_cast<float>(static_cast<std::uint64_t>(need) - held);
    // Each started thousand is charged in full. Needing 2500 and holding 1000 leaves 1500 short,
    // which rounds up to 2 units; at a price of 3 that makes 6 gold.
    const double price = static_cast<double>(std::ceil(shortfall / kResourceUnitsPerPrice)) * initialValue(priceKey);
    return price <= 0 ? 0 : static_cast<std::uint64_t>(price);
}

std::uint64_t CastleProxy::estimateResGoldCost(std::int64_t food, std::int64_t iron, std::int64_t crystal) const {
    // Each resource is rounded up on its own, so being one unit short of all three costs three
    // full unit prices.
    std::uint64_t price = 0;
    if (food != 0) price += estimateResGoldCost(food, BuildInfo::kFood);
    if (iron != 0) price += estimateResGoldCost(iron, BuildInfo::kIron);
    if (crystal != 0) price += estimateResGoldCost(crystal, BuildInfo::kCrystal);
    return price;
}

const BuildItem* CastleProxy::getBuildItemByBuildType(BuildType type) const {
    const BuildInfo* info = RoleProxy::getInstance()->getBuildInfo(type);
    return info ? buildRow(info->m_buildId) : nullptr;
}

const BuildItem* CastleProxy::getNextLvBuildItem(const BuildItem* row) const {
    if (!row) return nullptr;
    // The search goes by level, so the order of the rows does not matter. The row of the highest
    // level has no successor and gives null.
    for (const BuildItem* next : ItemManager::getInstance()->getBuildItems(row->m_BuildType)) {
        if (next->m_BuildLevel == row->m_BuildLevel + 1) return next;
    }
    return nullptr;
}

int CastleProxy::getMaxCapacity(const BuildItem* row) const {
    if (!row) return 0;
    // The second value and type of the row describe the storage, the first pair the production.
    // Evaluation is percent-only, so fixed amounts of attributes 104 to 109 and of 169 are left
    // out.
    return Utils::toIntSaturated(BuffProxy::getInstance()->getBuffFixedAttribute(
        static_cast<float>(row->m_FunctionValue2), row->m_FunctionType2, true, true));
}

float CastleProxy::getProductRate(const BuildItem* row) const {
    if (!row) return 0;
    // The table holds hourly amounts and callers get amounts per second: 7200 with a buff of 1000
    // becomes 7920 an hour, or 2.2 a second.
    return BuffProxy::getInstance()->getBuffFixedAttribute(static_cast<float>(row->m_FunctionValue1),
                                                           row->m_FunctionType1, true, true) /
           kSecondsPerHour;
}

void CastleProxy::getMaxCpacityAndRate(int rowId, int& capacity, float& rate) const {
    const BuildItem* row = buildRow(static_cast<std::uint32_t>(rowId));
    // An unknown row id sets both results to 0, so the caller's variables are written in any case.
    capacity = getMaxCapacity(row);
    rate = getProductRate(row);
}

int CastleProxy::caculateCurCrop(int rowId) const {
    const BuildItem* row = buildRow(static_cast<std::uint32_t>(rowId));
    if (!row) return 0;
    const int capacity = getMaxCapacity(row);
    const DataStruct::TimerItem* timer = TimerManager::getInstance()->getTimerItem(TimerKeys::work(row->m_BuildType));
    // updateBuildFun keeps no timer for a full store, so the stock is the capacity.
    if (!timer) return capacity;
    const BuildInfo* info = RoleProxy::getInstance()->getBuildInfo(row->m_BuildType);
    if (!info || !info->m_funRes) return 0;
    // Only whole units count: a stock of 400 at 0.5 per second for 101 seconds gives 400 + 50 =
    // 450. The capacity caps the sum.
    const double stock =
        static_cast<double>(info->m_funRes->hp) + std::floor(static_cast<double>(getProductRate(row)) * timer->m_time);
    return Utils::toIntSaturated(std::min(static_cast<double>(capacity), stock));
}

bool CastleProxy::checkBuildCond(int conditionId, std::string& message) const {
    // Cleared first so that no text of an earlier check remains. It also stays empty when the
    // condition names no row, so a false result does not guarantee a message.
    message.clear();
    if (conditionId == 0) return true;
    const BuildItem* row = buildRow(static_cast<std::uint32_t>(conditionId));
    if (!row) return false;  // a condition that names no row cannot be met
    auto proxy = RoleProxy::getInstance();
    if (const BuildInfo* info = proxy->getBuildInfo(row->m_BuildType)) {
        const auto id = static_cast<int>(info->m_buildId);
        // Comparing row ids assumes that the ids of one building type rise with its level. The
        // exact row counts only once its state is past S_new.
        if (id > conditionId || (id == conditionId && info->m_state > BuildInfo::S_new)) return true;
    }
    if (row->m_BuildType >= BuildInfo::kFood && row->m_BuildType <= BuildInfo::kCrystal) {
        // A condition on a basic producer can also be met by a further one of the same resource:
        // for iron, 118, the loop runs from 301 to 307. Levels are compared here, since these
        // buildings have a different type and their row ids are not comparable.
        const int first = kFirstFurtherFood + (row->m_BuildType - BuildInfo::kFood) * kFurtherStep;
        for (int type = first; type < first + kFurtherProducers; ++type) {
            const BuildInfo* info = proxy->getBuildInfo(type);
            if (!info) continue;
            if (info->m_level > row->m_BuildLevel ||
                (info->m_level == row->m_BuildLevel && info->m_state > BuildInfo::S_new)) {
                return true;
            }
        }
    }
    const auto texts = Localization::getInstance();
    message = texts->getLocalization("NotSatifyLock.BuildUpgrade", "1", row->m_BuildLevel,
                                     texts->getLocalization(row->m_BuildName));
    return false;
}

bool CastleProxy::checkBuildCond(int conditionId) const {
    // For callers that need the verdict alone; the text is discarded.
    std::string message;
    return checkBuildCond(conditionId, message);
}

// ---- builders

bool CastleProxy::doExistWorkerIdle() const {
    const auto& workers = role().m_castle.m_workers;
    return std::any_of(workers.begin(), workers.end(), [](const auto& worker) {
        // Being idle is not enough: the builder must also be free or unlocked.
        return worker.m_state == kWorkerIdle && (worker.m_isFree || worker.m_isUnlock);
    });
}

DataStruct::BuildProcess* CastleProxy::getIdleWorker() {
    auto& workers = role().m_castle.m_workers;
    DataStruct::BuildProcess* lastIdle = nullptr;
    for (auto& worker : workers) {
        if (worker.m_state != kWorkerIdle) continue;
        // The first free idle builder wins at once; without one, the last idle builder is
        // returned. The pointer leads into the live m_workers, so changes through it take effect
        // there.
        if (worker.m_isFree) return &worker;
        lastIdle = &worker;
    }
    return lastIdle;
}

DataStruct::BuildProcess* CastleProxy::getBussyWorkProcess() {
    DataStruct::BuildProcess* first = nullptr;
    unsigned shortest = 0;
    auto timers = TimerManager::getInstance();
    for (auto& worker : role().m_castle.m_workers) {
        if (worker.m_state != kWorkerWorking) continue;
        // A builder without a build row or a running timer is passed over, since its remaining
        // time cannot be told. Null therefore does not prove that nobody is working.
        const BuildItem* row = buildRow(worker.m_buildId);
        if (!row) continue;
        const DataStruct::TimerItem* timer = timers->getTimerItem(TimerKeys::of(TK_build, row->m_BuildType));
        if (!timer) continue;
        // Gives the seconds to go for either direction: a count-up timer at 150 of 600 has 450
        // left.
        const double left = timer->m_isCountUp ? timer->m_total - timer->m_time : timer->m_time;
        // A negative double must not be converted to unsigned, so an overrun timer counts as 0.
        const auto remaining = left <= 0 ? 0U : static_cast<unsigned>(left);
        // The strict comparison keeps the earlier builder on a tie.
        if (!first || remaining < shortest) {
            first = &worker;
            shortest = remaining;
        }
    }
    return first;
}

// ---- soldiers

int CastleProxy::getIdleSoldierCount(int soldierId) const {
    // These are the soldiers in the castle itself; those in armies, the hospital, the grave and
    // training are held elsewhere.
    return countSoldierMap(role().m_castle.m_soldiers, soldierId);
}

int CastleProxy::getSoldierCntInHospital(int soldierId) const {
    return countRelive(BuildInfo::kHospital, soldierId);
}

int CastleProxy::getSoldierCntInGrave(int soldierId) const {
    return countRelive(BuildInfo::kGrave, soldierId);
}

unsigned CastleProxy::getSoldierTotalCount(int soldierId) const {
    const auto& castle = role().m_castle;
    // Added up in 64 bits, because the parts together may exceed an int even though each is
    // clamped to one.
    std::int64_t total = std::int64_t{getIdleSoldierCount(soldierId)} + getSoldierCntInHospital(soldierId) +
                         getSoldierCntInGrave(soldierId);
    for (const auto& [id, army] : castle.m_armies) total += countSoldierMap(army.m_soldiers, soldierId);
    for (const auto& train : castle.m_trainings) {
        // Soldiers still in training already count, so they take up room in
        // countLeftSoliderCntToAdd before they are finished.
        if (soldierId == 0 || train.m_soldier.m_first == soldierId) total += train.m_soldier.m_second;
    }
    return static_cast<unsigned>(std::clamp<std::int64_t>(total, 0, std::numeric_limits<unsigned>::max()));
}

unsigned CastleProxy::countMaxSoldierNumToHold() const {
    const BuildItem* row = getBuildItemByBuildType(BuildInfo::kSoldierCapacity);
    // The row's value is used without buffs. Without the building there is no room at all.
    return row ? static_cast<unsigned>(row->m_FunctionValue1) : 0;
}

int CastleProxy::countLeftSoliderCntToAdd() const {
    const unsigned capacity = countMaxSoldierNumToHold();
    const unsigned total = getSoldierTotalCount(0);
    // Tested before subtracting because both are unsigned: a capacity of 500 with 620 soldiers
    // gives 0 instead of wrapping.
    return total > capacity ? 0 : static_cast<int>(capacity - total);
}

int CastleProxy::countMaxTrainCnt() const {
    // The base is 0, so the whole number comes from buffs: a fixed 50 with 2000 gives 60, and a
    // percentage without a fixed amount gives 0.
    return Utils::toIntSaturated(BuffProxy::getInstance()->getBuffFixedAttribute(0, kAttrTrainNum, true, false));
}

// Replaces the caller's value. The percentage applies to the time itself, so a negative buff
// shortens it: 600 seconds with -2000 become 480.
void CastleProxy::speedUpTrainSecond(unsigned& seconds) const {
    const float buffed =
        BuffProxy::getInstance()->getBuffFixedAttribute(static_cast<float>(seconds), kAttrTrainSpeed, false, false);
    seconds = Utils::toUnsignedSaturated<unsigned>(buffed);
}

bool CastleProxy::isWallOnFire() const {
    const BuildInfo* wall = RoleProxy::getInstance()->getBuildInfo(BuildInfo::kWall);
    if (wall && wall->m_wallDef && wall->m_wallDef->fireLeft > 0) return true;
    // Reached when no real fire burns. m_guide is tested first because it may be unset, in which
    // case there is no lesson fire.
    return m_guide && m_guide->isNewGuideActive() && m_guide->getCurGuideTaskId() == kWallFireGuideTask &&
           !m_guide->hasFinishKeyStepByTaskId(kWallFireGuideTask);
}

std::vector<const SoldierItem*> CastleProxy::getAllLevelSoldierBy(SoldierItem::SoldierSubclass subclass) const {
    std::vector<const SoldierItem*> rows;
    for (const Item* row : ItemManager::getInstance()->getSortedTableWithId(Item::IT_soldier)) {
        // The cast is unchecked and depends on the soldier table holding nothing but SoldierItem
        // rows. The result keeps the table's order and points to its rows without owning them.
        const auto* soldier = static_cast<const SoldierItem*>(row);
        if (soldier->m_SoldierType == subclass) rows.push_back(soldier);
    }
    return rows;
}

// Keyed by soldier type, then level: 30 soldiers in the castle and 20 in an army of the same type
// and level give one entry of 50. Hospital, grave and training are not included.
std::map<int, std::map<int, int>> CastleProxy::getSoldierStaticalData() const {
    std::map<int, std::map<int, int>> statistics;
    const auto store = ItemManager::getInstance();
    const auto add = [&](const std::unordered_map<int, DataStruct::SoldierInfo>& soldiers) {
        for (const auto& [id, soldier] : soldiers) {
            // Skipped before the maps are indexed, because indexing would create an entry with a
            // count of 0.
            if (soldier.m_count == 0) continue;
            const auto* row = store->getItem<SoldierItem>(Item::IT_soldier, id);
            if (!row) continue;
            statistics[row->m_SoldierType][row->m_Level] += static_cast<int>(soldier.m_count);
        }
    };
    const auto& castle = role().m_castle;
    add(castle.m_soldiers);
    for (const auto& [id, army] : castle.m_armies) add(army.m_soldiers);
    return statistics;
}
