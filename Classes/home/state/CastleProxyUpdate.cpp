// The home base's share of the login answer and of the player update: buildings, builders, soldiers, goods,
// research, the wall, production, hospital, grave and trainings, each followed by its timers and notifications.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <algorithm>
#include <charconv>
#include <string>

#include "config/ItemManager.h"
#include "config/rows/TechnologyItem.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/data/SItemAndResData.h"
#include "core/message/LayerMessage.h"
#include "core/message/TypedUpdate.h"
#include "core/util/ResFly.h"
#include "engine/base/Log.h"
#include "home/state/CastleProxy.h"
#include "home/state/CityBuffProxy.h"
#include "home/state/HomeConverters.h"
#include "player/state/CastleInfo.h"
#include "player/state/RoleProxy.h"

namespace {

using DataStruct::BuildInfo;
using Kind = MsgProto::MsgS2CUpdateRoleInfo;

constexpr const char* kHomeChannel = "CastleBuild";
constexpr const char* kScienceChannel = "CScientificLayer";
constexpr const char* kSciencePopupChannel = "CScientificPopupLayer";

// Guide steps that wait for a building: its construction to start, and its construction or upgrade to end.
constexpr int kGuideBuildStartType = 5200;
constexpr int kGuideBuildStartKey = 5201;
constexpr int kGuideBuildDoneType = 1100;
constexpr int kGuideBuildDoneKey = 1102;

// The builders' places in the player record.
constexpr std::size_t kFreeWorker = 0;
constexpr std::size_t kHiredWorker = 1;

// Returns a reference into the live player record, so callers that bind it with auto& write
// straight into the player's city. Binding it to a plain auto would edit a copy.
DataStruct::CastleInfo& castle() {
    return RoleProxy::getInstance()->m_roleInfo.m_castle;
}

void play(std::string_view sound) {
    SoundManager::getInstance()->playEffect(sound);
}

const TechnologyItem* techRow(std::uint32_t id) {
    return ItemManager::getInstance()->getItem<TechnologyItem>(Item::IT_magic, static_cast<int>(id));
}

// The building type a guide step names at the start of its text; 0 when it names none.
int guideBuildType(const std::string& data) {
    // Parsing stops at the first character that cannot belong to the number, so a text such as
    // "12,3" gives 12. from_chars skips no leading space and leaves its target alone on failure,
    // so the zero set here is what an empty or non-numeric text returns.
    int type = 0;
    std::from_chars(data.data(), data.data() + data.size(), type);
    return type;
}

void mainBaseChanged(DataStruct::CastleInfo& city, const BuildInfo& info) {
    // The city's picture follows the main base's level, on an upgrade as on a first construction.
    city.m_level = static_cast<std::uint32_t>(info.m_level);
    // The level doubles as the table id: a main base at level 5 puts 5 in both fields.
    city.m_tableId = static_cast<std::uint32_t>(info.m_level);
    Utils::broadcastLayerMessage(LayerMessage::MT_build_changed);
    // Must come after the level is written, because this call reads m_level from the player's city
    // to decide whether the newcomer shield ends. Called earlier, it would judge by the old level.
    CityBuffProxy::getInstance()->removeNewPlayerCityCoverBuff();
}

}  // namespace

// ---- login

void CastleProxy::initializeCity(DataStruct::CastleInfo& city, const MsgProto::RoleCity& src) {
    // Buildings go first because the producer loop further down finds its targets in the map
    // filled here. Each building gets its upgrade timer and is stored; if its type has a function
    // record in the message, that record is then filled and the function timer set.
    for (const auto& build : src.m_build()) {
        BuildInfo info;
        if (!Utils::initializeBuildInfo(&info, build)) {
            engine::logInfo("login: building row ", build.m_buildid(), " is not in the build table; left out");
            continue;
        }
        updateBuildLv(info, false);
        // Copied out because the next statement may move info into the map, after which its
        // contents must not be relied on.
        const int level = info.m_level;
        // A repeated type keeps the building stored first; its function records are filled there.
        BuildInfo& stored = city.m_builds.try_emplace(info.m_type, std::move(info)).first->second;
        switch (stored.m_type) {
            // Inside this switch, continue moves on to the next building, so the main base and the
            // types under default never reach the updateBuildFun call below. That call is for
            // buildings whose function record has just been filled; break leads to it.
            case BuildInfo::kMainBase:
                city.m_level = static_cast<std::uint32_t>(level);
                city.m_tableId = static_cast<std::uint32_t>(level);
                continue;
            case BuildInfo::kFood: Utils::setBuildFunRes(stored.m_funRes, src.m_fun_food()); break;
            case BuildInfo::kIron: Utils::setBuildFunRes(stored.m_funRes, src.m_fun_iron()); break;
            case BuildInfo::kCrystal: Utils::setBuildFunRes(stored.m_funRes, src.m_fun_cry()); break;
            case BuildInfo::kHospital: Utils::setBuildSolidierRelive(stored.m_relive, src.m_fun_hospital()); break;
            case BuildInfo::kGrave: Utils::setBuildSolidierRelive(stored.m_relive, src.m_fun_grave()); break;
            case BuildInfo::kWall: Utils::setBuildWallDef(stored.m_wallDef, src.m_def()); break;
            default: continue;
        }
        updateBuildFun(stored, false);
    }

    // The loop runs over pointers, so the three message lists are visited without being copied. An
    // entry names its building by type, and one whose building the player lacks is passed over;
    // looking it up with operator[] would create an empty building instead.
    const auto& further = src.m_resourceex_data();
    for (const auto* list : {&further.m_fun_food_ex(), &further.m_fun_iron_ex(), &further.m_fun_cry_ex()}) {
        for (const auto& funRes : *list) {
            const auto found = city.m_builds.find(static_cast<int>(funRes.m_build_type()));
            if (found == city.m_builds.end()) continue;
            Utils::setBuildFunRes(found->second.m_funRes, funRes);
            updateBuildFun(found->second, false);
        }
    }

    // Trainings are appended without a search for an equal id, unlike in applyTrainAdd, so a
    // second run over the same city would store each of them twice. The entry is filled in place
    // before its timer starts, since the timer is set from the stored record.
    for (const auto& train : src.m_train().m_trains()) {
        DataStruct::TrainSoldierInfo& stored = city.m_trainings.emplace_back();
        Utils::initializeTrainSoldier(&stored, train);
        startTrainTimer(stored);
    }
}

// ---- the player update

bool CastleProxy::handleRoleUpdate(int kind, const TypedValue& value) {
    // The result tells whose kind it is, not whether anything changed: a handler returns early on
    // a value it cannot decode, and the case still reports true. The three production kinds need
    // no kind argument because their message carries the building type, while applyRelive picks
    // its building from the kind.
    switch (kind) {
        case Kind::E_Soldiers: applySoldier(value); return true;
        case Kind::E_Item: applyGoods(value); return true;
        case Kind::E_Tech_Add: applyTechAdd(value); return true;
        case Kind::E_Tech_Lvup:
        case Kind::E_Tech_Update: applyTechLvup(kind, value); return true;
        case Kind::E_Build: applyBuild(value); return true;
        case Kind::E_Worker: applyWorker(value); return true;
        case Kind::E_CityDef: applyCityDef(value); return true;
        case Kind::E_fun_food:
        case Kind::E_fun_iron:
        case Kind::E_fun_cry: applyFunRes(value); return true;
        case Kind::E_fun_hospital:
        case Kind::E_fun_grave: applyRelive(kind, value); return true;
        case Kind::E_fun_train_add: applyTrainAdd(value); return true;
        case Kind::E_fun_train_del: applyTrainDel(value); return true;
        default: return false;
    }
}

void CastleProxy::applySoldier(const TypedValue& value) {
    const auto soldier = value.structure<MsgProto::RoleSoldier>();
    if (!soldier) return;
    auto& soldiers = castle().m_soldiers;
    const int id = static_cast<int>(soldier->m_usoldierid());
    // A known id has just its count replaced and keeps its other fields; an unknown one gets a new
    // entry filled from the message. A count of zero is stored like any other and the entry stays,
    // so code that walks this map must expect zeros.
    if (const auto found = soldiers.find(id); found != soldiers.end()) {
        found->second.m_count = soldier->m_usoldiernum();
    } else {
        Utils::initializeSoldier(&soldiers[id], *soldier);
    }
    notify(DataStruct::CB_soldiers_changed, nullptr);
}

void CastleProxy::applyGoods(const TypedValue& value) {
    const auto pair = value.structure<MsgProto::SKeyValuePair>();
    if (!pair) return;
    auto& goods = RoleProxy::getInstance()->m_roleInfo.m_bag.m_goods;
    const int id = static_cast<int>(pair->m_ukey());
    const int count = static_cast<int>(pair->m_uvalue());
    // Stays zero when an entry is erased, so using up the last of a good starts no fly effect.
    std::int64_t gain = 0;
    const auto found = std::find_if(goods.begin(), goods.end(),
                                    [id](const DataStruct::PairData& entry) { return entry.m_first == id; });
    if (found == goods.end()) {
        goods.emplace_back(id, count);
        gain = count;
    } else if (count == 0) {
        goods.erase(found);
    } else {
        // Unsigned subtraction wraps where a signed one could overflow, and the cast back yields
        // the signed difference. Going from 5 to 8 gives 3 and the fly effect runs; going from 8
        // to 5 gives -3 and the check at the end holds it back. The old count is needed here, so
        // it is overwritten only afterwards.
        gain =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(count) - static_cast<std::uint32_t>(found->m_second));
        found->m_second = count;
    }
    Utils::broadcastLayerMessage(LayerMessage::MT_goods_changed);
    notify(DataStruct::CB_goods_changed, nullptr);
    if (gain > 0) {
        DataStruct::SItemAndResData grant;
        grant.kind = DataStruct::SItemAndResData::K_goods;
        grant.id = id;
        grant.count = static_cast<std::uint64_t>(gain);
        Utils::AddResFlyEffect(grant);
    }
}

void CastleProxy::applyTechAdd(const TypedValue& value) {
    const auto id = value.u32();
    if (!id) return;
    auto& researched = castle().m_technology.m_techIds;
    const TechnologyItem* row = techRow(*id);
    if (row) {
        // One researched row per technology kind: the new level takes the place of the old.
        const int old = RoleProxy::getInstance()->getTechnologyId(row->m_MagicType);
        // The old id is looked up and erased before the new one is appended; the other way round,
        // the lookup could hit the new id. Without a table row the technology kind is unknown, so
        // nothing is replaced and the id is simply added.
        if (old != 0) std::erase(researched, old);
    }
    researched.push_back(static_cast<int>(*id));
    if (row) {
        Utils::sendLayerMessage(kScienceChannel, LayerMessage::MT_tech_research_changed,
                                Param::createParam(row->m_MagicOwner));
    }
    Utils::broadcastLayerMessage(LayerMessage::MT_tech_changed);
}

void CastleProxy::applyTechLvup(int kind, const TypedValue& value) {
    const auto lvup = value.structure<MsgProto::TechLvup>();
    if (!lvup) return;
    auto& technology = castle().m_technology;
    // Saved before the fields are overwritten, because it chooses the branch below: nonzero means
    // a research was already on record and its timer is adjusted, zero means that one may be
    // starting.
    const std::uint32_t previous = technology.m_techId;
    technology.m_state = lvup->m_state();
    technology.m_techId = lvup->m_tid();
    technology.m_leftSecond = lvup->m_timer().m_leftsecond();
    technology.m_sumSecond = lvup->m_timer().m_sumsecond();
    const std::uint32_t left = technology.m_leftSecond;
    auto timers = TimerManager::getInstance();

    if (previous != 0) {
        // The timer keeps the name of the research that was running, whatever the update names now.
        if (const TechnologyItem* row = techRow(previous)) {
            if (DataStruct::TimerItem* timer = timers->getTimerItem(TimerKeys::of(TK_tech, row->m_MagicOwner))) {
                // Sets the existing timer to the server's remaining time. With 90 seconds left,
                // m_time and m_curSecond become 90 and m_lastSecond 91. The completion sound needs
                // both a remainder of 0 and a timer found under the previous research's owner.
                timer->m_time = left;
                timer->m_curSecond = static_cast<int>(left);
                timer->m_lastSecond = static_cast<int>(left) + 1;
                if (left == 0) play("updateTechLvComplete");
            }
        }
        if (kind == Kind::E_Tech_Lvup) {
            Utils::sendLayerMessage(kSciencePopupChannel, LayerMessage::MT_tech_research_changed);
            Utils::broadcastLayerMessage(LayerMessage::MT_tech_changed);
        }
    } else if (kind == Kind::E_Tech_Lvup && left != 0) {
        // Reached only when no research was on record and E_Tech_Lvup brings one with time left.
        // An E_Tech_Update in the same situation stores the fields and notifies, but adds no
        // timer.
        play("updateTechLvStart");
        if (const TechnologyItem* row = techRow(technology.m_techId)) {
            DataStruct::TimerItem item;
            item.m_time = left;
            item.m_lastSecond = static_cast<int>(left) + 1;
            item.m_total = technology.m_sumSecond;
            timers->addTimer(TimerKeys::of(TK_tech, row->m_MagicOwner), item);
            Utils::sendLayerMessage(kScienceChannel, LayerMessage::MT_tech_research_changed,
                                    Param::createParam(row->m_MagicOwner));
        }
        Utils::broadcastLayerMessage(LayerMessage::MT_tech_changed);
    }
    notify(DataStruct::CB_function_changed, RoleProxy::getInstance()->getBuildInfo(BuildInfo::kScience));
}

void CastleProxy::applyBuild(const TypedValue& value) {
    const auto build = value.structure<MsgProto::RoleBuild>();
    if (!build) return;
    if (build->m_finishtime().m_leftsecond() == 0 && build->m_state() == MsgProto::RoleBuild::ebs_operate) {
        play("UI_21");
    }
    auto& city = castle();
    // A trial fill: it yields the type to search by and shows whether the row is known before
    // anything in the player's city is touched. An unknown row therefore leaves the stored
    // building as it was.
    BuildInfo fresh;
    if (!Utils::initializeBuildInfo(&fresh, *build)) {
        engine::logInfo("building update: row ", build->m_buildid(), " is not in the build table; skipped");
        return;
    }
    const auto found = city.m_builds.find(fresh.m_type);
    if (found == city.m_builds.end()) {
        // After the move fresh must not be read again, so the rest of the branch works on the
        // reference to the stored entry.
        BuildInfo& stored = city.m_builds.emplace(fresh.m_type, std::move(fresh)).first->second;
        if (stored.m_type == BuildInfo::kMainBase) mainBaseChanged(city, stored);
        updateBuildLv(stored, true);
        return;
    }
    BuildInfo& stored = found->second;
    // Fills the existing object instead of assigning fresh over it, so members that
    // initializeBuildInfo does not write keep their values. The result needs no check, as the same
    // message has just passed the trial fill.
    Utils::initializeBuildInfo(&stored, *build);
    // Comes before updateBuildLv so that listeners notified there already find the new city level.
    if (stored.m_type == BuildInfo::kMainBase) mainBaseChanged(city, stored);
    updateBuildLv(stored, true);

    if (!m_guide) return;
    const int type = stored.m_type;
    const int state = stored.m_state;
    const int stepType = m_guide->getCurGuideStepType();
    const int stepKey = m_guide->getCurGuideStepKey();
    // The two steps wait for different moments: one for the state S_new, the other for a state
    // past S_update. Step type, step key and the building type named in the step's text must all
    // match, so an update of another building does not advance the guide.
    if (stepType == kGuideBuildStartType) {
        if (stepKey == kGuideBuildStartKey && guideBuildType(m_guide->getCurGuideData()) == type &&
            state == BuildInfo::S_new) {
            m_guide->startNextStep(kGuideBuildStartKey);
        }
    } else if (stepType == kGuideBuildDoneType && stepKey == kGuideBuildDoneKey &&
               guideBuildType(m_guide->getCurGuideData()) == type && state > BuildInfo::S_update) {
        m_guide->startNextStep(kGuideBuildDoneKey);
    }
}

void CastleProxy::applyWorker(const TypedValue& value) {
    const auto worker = value.structure<MsgProto::RoleWorker>();
    if (!worker) return;
    const bool isFree = worker->m_isfree();
    auto& workers = castle().m_workers;
    const std::size_t place = isFree ? kFreeWorker : kHiredWorker;
    // The message's flag picks the place, 0 for the free builder and 1 for the hired one, and the
    // size check keeps a short list from being indexed past its end. In that case the values are
    // logged as having no place and dropped, yet both messages below still go out.
    if (place < workers.size()) {
        DataStruct::BuildProcess& builder = workers[place];
        builder.m_state = worker->m_state();
        builder.m_buildId = worker->m_bid();
        // The message says locked and the record says unlocked, so the flag is inverted: m_islock
        // true is stored as m_isUnlock false.
        builder.m_isUnlock = !worker->m_islock();
        builder.m_isFree = isFree;
        builder.m_leftSecond = worker->m_timer().m_leftsecond();
        builder.m_sumSecond = worker->m_timer().m_sumsecond();
    } else {
        engine::logInfo("builder update: the player record holds no builder at place ", place);
    }
    Utils::sendLayerMessage(kHomeChannel, LayerMessage::MT_builder_changed, Param::createParam(isFree));
    Utils::broadcastLayerMessage(LayerMessage::MT_build_lv_changed);
}

void CastleProxy::applyCityDef(const TypedValue& value) {
    const auto def = value.structure<MsgProto::CityDef>();
    if (!def) return;
    // The defence values live inside the wall's building record, so an update that arrives while
    // the player has no wall is dropped.
    BuildInfo* wall = RoleProxy::getInstance()->getBuildInfo(BuildInfo::kWall);
    if (!wall) return;
    Utils::setBuildWallDef(wall->m_wallDef, *def);
    updateBuildFun(*wall, true);
}

void CastleProxy::applyFunRes(const TypedValue& value) {
    const auto funRes = value.structure<MsgProto::FunRes>();
    if (!funRes) return;
    BuildInfo* info = RoleProxy::getInstance()->getBuildInfo(static_cast<int>(funRes->m_build_type()));
    // An update for a type the player has not built, or for a building without a production
    // record, is ignored.
    if (!info || !info->m_funRes) return;
    // The stock reached under the old rate, for the collect animation.
    if (info->m_state > BuildInfo::S_new) {
        // Must stay ahead of setBuildFunRes: once the record holds the new figures, the stock
        // under the old ones can no longer be worked out.
        info->m_funRes->stockBeforeUpdate = caculateCurCrop(static_cast<int>(info->m_buildId));
    }
    Utils::setBuildFunRes(info->m_funRes, *funRes);
    updateBuildFun(*info, true);
}

void CastleProxy::applyRelive(int kind, const TypedValue& value) {
    const auto relive = value.structure<MsgProto::FunSoldierRelive>();
    if (!relive) return;
    if (relive->m_buildtime().m_leftsecond() == 0) play("UI_13");
    // Every kind other than E_fun_hospital selects the grave, which holds because handleRoleUpdate
    // passes only the hospital and grave kinds here.
    BuildInfo* info =
        RoleProxy::getInstance()->getBuildInfo(kind == Kind::E_fun_hospital ? BuildInfo::kHospital : BuildInfo::kGrave);
    if (!info) return;
    Utils::setBuildSolidierRelive(info->m_relive, *relive);
    updateBuildFun(*info, true);
}

void CastleProxy::applyTrainAdd(const TypedValue& value) {
    const auto train = value.structure<MsgProto::SoldierTrain>();
    if (!train) return;
    auto& trainings = castle().m_trainings;
    // Insert or update by training id: a repeated message refreshes the entry already there
    // instead of adding a second one.
    auto found = std::find_if(trainings.begin(), trainings.end(),
                              [id = train->m_tid()](const auto& entry) { return entry.m_trainId == id; });
    // Inserting can invalidate iterators, so found is taken anew from the return value.
    if (found == trainings.end()) found = trainings.insert(trainings.end(), DataStruct::TrainSoldierInfo());
    Utils::initializeTrainSoldier(&*found, *train);
    // Id and type are read from the entry after it is filled; a newly inserted one holds only
    // defaults until then.
    updateTrainFun(static_cast<int>(found->m_trainId), static_cast<int>(found->m_buildType), true, true);
}

void CastleProxy::applyTrainDel(const TypedValue& value) {
    const auto id = value.u32();
    if (!id) return;
    auto& trainings = castle().m_trainings;
    const auto found =
        std::find_if(trainings.begin(), trainings.end(), [id](const auto& entry) { return entry.m_trainId == *id; });
    // An id that is not in the list ends here without sound, timer change or notification, so a
    // repeated delete has no effect.
    if (found == trainings.end()) return;
    play("UI_13");
    // Copied first because erase invalidates found. The entry is gone before updateTrainFun
    // notifies, so listeners see the list without it.
    const auto type = static_cast<int>(found->m_buildType);
    trainings.erase(found);
    updateTrainFun(static_cast<int>(*id), type, false, true);
}
