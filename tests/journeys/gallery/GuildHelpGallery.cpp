// The reinforcement screens and the team-fight room as their callers open them: the send popup over a target
// holding one of five, the stationed armies as the server's answer brings them, the history after its answer,
// and the room over a sample rally that the player leads.
#include <string>

#include "config/Localization.h"
#include "core/Param.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "guild/screens/GuildGroupFightLayer.h"
#include "guild/screens/HelpHistoryLayer.h"
#include "guild/screens/HelpInfoLayer.h"
#include "guild/screens/HelpLayer.h"
#include "guild/state/GuildProxy.h"
#include "guild/state/HelpProxy.h"
#include "journeys/GallerySamples.h"
#include "player/state/RoleProxy.h"
#include "support/Journey.h"

namespace {

// Puts reinforcements, their history or a rally into HelpProxy and GuildProxy, and opens the
// matching screen over them. The state is always written before the popup is created. The history
// and the rally room then get a broadcast as well, standing for the server's answer, which must
// come after the popup so that the screen is there to hear it. helper() and rallyArmy() build the
// armies from short lists of soldier id and count.
constexpr std::uint32_t kPlayer = 10001;
// Used both as the fight's own id and as the room's parameter, which have to agree.
constexpr std::uint32_t kRallyId = 7101;

// Builds one stationed army. The army id is the city id plus 60000, so city 20003 gets army 80003,
// and different cities cannot share an army id.
DataStruct::GuildHelperInfo helper(std::uint32_t cityId, const char* name, std::uint32_t avatar,
                                   std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> troops) {
    DataStruct::GuildHelperInfo info;
    info.m_cid = cityId;
    info.m_aid = cityId + 60000;
    info.m_name = name;
    info.m_avatar = avatar;
    for (const auto& [id, count] : troops) {
        auto& soldier = info.m_soldiers.emplace_back();
        soldier.m_soldierId = id;
        soldier.m_count = count;
    }
    return info;
}

void seedHelpers() {
    auto help = HelpProxy::getInstance();
    // Assigning the whole list drops helpers left by an earlier sample. The soldiers add up to 370
    // for the first army and 290 for the second, the same numbers the history sample gives for
    // these two names.
    help->m_helpers = {helper(20003, "Lyra Stone", 3,
                              {{1001, 120}, {1002, 80}, {2001, 60}, {3001, 40}, {4001, 30}, {5001, 25}, {6001, 15}}),
                       helper(20005, "Tarin Vosk", 4, {{1001, 200}, {2002, 90}})};
    // Counts armies, not soldiers, and is kept by hand: it must follow the number of helpers
    // listed above.
    help->m_curNum = 2;
    help->m_sumNum = 5;
}

void openUnderBanner(const std::string& key, const char* title, engine::Ref<Param> param) {
    Utils::createPopup(key, Localization::getInstance()->getLocalization(title), param.get(), false, true, false,
                       LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

const GallerySample::Add kSendSample{
    HelpLayer::getKey(), {[](Journey&) {
        auto help = HelpProxy::getInstance();
        // One of five places is taken, so there is still room to send an army. Just the two
        // counters are set; the list of helpers is left as it was.
        help->m_curNum = 1;
        help->m_sumNum = 5;
        // The temporary Ref lives until the end of this statement, so the raw pointer is valid
        // throughout the call.
        Utils::createPopup(HelpLayer::getKey(), "", Param::createParam(20003).get(), true, false, false,
                           LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
    }}};

const GallerySample::Add kStationedSample{HelpInfoLayer::getKey(), {[](Journey&) {
                                              // No message follows the opening here, so the
                                              // helpers must be in the proxy beforehand.
                                              seedHelpers();
                                              openUnderBanner(HelpInfoLayer::getKey(), "helpInfo.layerTitle",
                                                              Param::createParam(true, 20001));
                                          }}};

const GallerySample::Add kHistorySample{
    HelpHistoryLayer::getKey(), {[](Journey&) {
        auto help = HelpProxy::getInstance();
        const auto now = static_cast<std::uint32_t>(TimerManager::getInstance()->getSeverTime());
        help->m_history.clear();
        const struct {
            const char* name;
            std::uint32_t avatar;
            std::uint32_t count;
            // Age in seconds, newest row first: 300 is 5 minutes, 720 is 12 minutes, 5700 is 1
            // hour 35 minutes and 93600 is 26 hours, so the rows cover minutes, hours and more
            // than a day.
            std::uint32_t ago;
        } past[] = {{"Lyra Stone", 3, 370, 300},
                    {"Tarin Vosk", 4, 290, 720},
                    {"Mira Solen", 2, 150, 5700},
                    {"Lyra Stone", 3, 150, 93600}};
        for (const auto& one : past) {
            auto& entry = help->m_history.emplace_back();
            entry.m_name = one.name;
            entry.m_avatar = one.avatar;
            entry.m_num = one.count;
            // Counted back from the current server time, so the ages stay the same whenever the
            // sample runs.
            entry.m_time = now - one.ago;
        }
        openUnderBanner(HelpHistoryLayer::getKey(), "helpHistory.layerTitle", nullptr);
        Utils::broadcastLayerMessage(LayerMessage::MT_help_history);
    }}};

// Builds one army of the rally and sums its soldiers into m_sumNum while copying them; 500, 300
// and 200 give 1000. The caller needs that sum for the total of the fight.
DataStruct::TeamFightMemberInfo rallyArmy(std::uint32_t armyId, std::uint32_t roleId, const char* name,
                                          std::uint32_t avatar, bool arrived,
                                          std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> troops) {
    DataStruct::TeamFightMemberInfo member;
    member.m_armyid = armyId;
    member.m_rid = roleId;
    member.m_rname = name;
    member.m_avatar = avatar;
    member.m_isArrive = arrived;
    for (const auto& [id, count] : troops) {
        auto& soldier = member.m_soldiers.emplace_back();
        soldier.m_soldierId = id;
        soldier.m_count = count;
        member.m_sumNum += count;
    }
    return member;
}

const GallerySample::Add kRoomSample{
    GuildGroupFightLayer::getKey(), {[](Journey&) {
        auto& role = RoleProxy::getInstance()->m_roleInfo;
        // The same id goes into the fight's m_rid and the first army, which is what makes the
        // player the leader of this rally.
        role.m_roleId = kPlayer;
        role.m_name = "Commander Vega";
        auto guild = GuildProxy::getInstance();
        guild->m_guildInfo.m_baseInfo.m_gid = 3001;
        guild->m_guildInfo.m_baseInfo.m_shortName = "NVA";
        auto fight = std::make_unique<DataStruct::TeamFightInfo>();
        fight->m_fid = kRallyId;
        fight->m_rid = kPlayer;
        fight->m_maxNum = 60000;
        const auto now = static_cast<std::uint32_t>(TimerManager::getInstance()->getSeverTime());
        // The three values describe one countdown and must agree: the end minus the start is the
        // 600 seconds given as the whole length.
        fight->m_time.srctime = now;
        fight->m_time.dsttime = now + 600;
        fight->m_time.sumsecond = 600;
        fight->m_posFrom = {600, 600};
        fight->m_posTo = {607, 597};
        fight->m_dstRoleName = "Vega Maren";
        fight->m_dstGuildShortName = "RAX";
        fight->m_members = {
            rallyArmy(1, kPlayer, "Commander Vega", 1, true, {{1001, 500}, {2001, 300}, {3001, 200}}),
            rallyArmy(95001, 10003, "Lyra Stone", 3, true,
                      {{1001, 300}, {1002, 150}, {2001, 120}, {3001, 90}, {4001, 60}, {5001, 40}, {6001, 20}}),
            rallyArmy(95002, 10005, "Tarin Vosk", 4, false, {{1001, 180}, {2002, 120}})};
        // Counts soldiers, unlike m_curNum in HelpProxy: 1000 + 780 + 300 = 2080 of the 60000
        // allowed. The army still on its way is included.
        for (const auto& member : fight->m_members) fight->m_curNum += member.m_sumNum;
        // Ownership passes to GuildProxy and the local pointer is empty afterwards, so everything
        // that reads or fills the fight has to stand above this line.
        guild->m_teamFight = std::move(fight);
        openUnderBanner(GuildGroupFightLayer::getKey(), "groupfight.layerTitle",
                        Param::createParam(static_cast<int>(kRallyId)));
        // The fight's first update, as the subscription's answer brings it.
        Utils::broadcastLayerMessage(LayerMessage::MT_team_fight_init);
    }}};

}  // namespace
