// The guild storage screens as the hall and the storage open them: six goods with the description of one open, the
// allotment of a goods among four members with one chosen, and the log's received tab with an entry open.
#include <string>
#include <utility>
#include <vector>

#include "config/Localization.h"
#include "core/BaseLayer.h"
#include "core/Param.h"
#include "core/UIManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "guild/screens/GuildBagDistributeLayer.h"
#include "guild/screens/GuildBagHistoryLayer.h"
#include "guild/screens/GuildBagLayer.h"
#include "guild/state/GuildBagProxy.h"
#include "guild/state/GuildProxy.h"
#include "journeys/GallerySamples.h"
#include "support/Journey.h"

namespace {

// Seeds GuildProxy and GuildBagProxy directly, then opens a guild storage screen and drives it to
// the state to be pictured. Each sample runs in the same order: seed the proxies, create the popup
// through openThen(), then act on the live screen in a callback. Two of the callbacks first
// broadcast the message that announces the server's answer, and then make the tap. The seeds
// replace the lists they fill, so running one sample after another does not pile up members, goods
// or log entries.
constexpr int kCrate = 101001;
constexpr int kSpeedUp = 102002;

void seedGuild() {
    auto& guild = GuildProxy::getInstance()->m_guildInfo;
    guild.m_baseInfo.m_gid = 3001;
    guild.m_baseInfo.m_name = "Nova Vanguard";
    guild.m_baseInfo.m_myPower = DataStruct::GR_leader;
    guild.m_members.clear();
    // Name and strength of the members; ids are given in this order from 10001, so the first row
    // becomes the leader.
    const std::pair<const char*, std::uint32_t> members[] = {
        {"Commander", 52100}, {"Tarin Vosk", 27100}, {"Lyra Stone", 38900}, {"Mira Solen", 19800}};
    std::uint32_t id = 10001;
    for (const auto& [name, power] : members) {
        DataStruct::GuildMember member;
        member.m_rid = id++;
        member.m_name = name;
        // The id has already been advanced here, so the avatar comes from the next id: the member
        // 10001 gets 1 + 10002 % 4 = 3, and the following three get 4, 1 and 2, which gives four
        // different pictures.
        member.m_avatar = 1 + id % 4;
        member.m_attackVal = power;
        // m_power holds the rank, while the fighting strength goes into m_attackVal above. The
        // leader is 10001, in line with the player's own rank set in m_baseInfo.
        member.m_power = member.m_rid == 10001 ? DataStruct::GR_leader : DataStruct::GR_member;
        guild.m_members.push_back(member);
    }
    auto bag = GuildBagProxy::getInstance();
    // Pairs of goods id and count. kSpeedUp has to stay in this list, as the allotment sample
    // opens on it.
    bag->m_goods = {{kCrate, 3}, {kSpeedUp, 2}, {103028, 1}, {104001, 4}, {105002, 1}, {106001, 5}};
}

DataStruct::NameData named(int id, const std::string& name) {
    DataStruct::NameData data;
    data.m_id = id;
    data.m_name = name;
    return data;
}

void seedLogs() {
    auto bag = GuildBagProxy::getInstance();
    bag->m_inLogs.clear();
    bag->m_outLogs.clear();
    const char* helpers[] = {"Tarin Vosk", "Mira Solen", "Commander"};
    for (std::uint32_t i = 0; i < 3; ++i) {
        DataStruct::GuildLogData entry;
        entry.m_type = DataStruct::GuildLogData::K_kill_monster;
        // Ids fall 3, 2, 1 while the times step back by two hours, so the entries are pushed
        // newest first and a higher id still means a later kill.
        entry.m_id = 3 - i;
        entry.m_time = 1767000000 - i * 7200;
        // The monster is a boss row, named as the boss table names it in the player's language.
        const int boss = 1 + static_cast<int>(i % 2);
        entry.m_from =
            named(boss, Localization::getInstance()->getLocalization("name_" + std::to_string(boss) + ".boss"));
        entry.m_killer = named(10003, "Lyra Stone");
        // Entry i gets i + 1 helpers, so the three entries show one, two and three names. The
        // array must hold as many names as there are entries.
        for (std::uint32_t h = 0; h <= i; ++h) entry.m_assists.push_back(named(10004 + h, helpers[h]));
        entry.m_drops = {{kCrate, 2}, {104001, 1}, {106001, 5}};
        bag->m_inLogs.push_back(entry);
    }
    DataStruct::GuildLogData handed;
    handed.m_type = DataStruct::GuildLogData::K_allot;
    handed.m_id = 4;
    // One hour after the newest kill above, with the next free id.
    handed.m_time = 1767003600;
    handed.m_itemId = kSpeedUp;
    handed.m_num = 1;
    handed.m_allotFrom = named(10001, "Commander");
    handed.m_alloterTo = named(10003, "Lyra Stone");
    bag->m_outLogs.push_back(handed);
}

// Opens the screen as the storage does, under the banner, and hands it to `then` once it is up.
template <typename Screen>
void openThen(engine::Ref<Param> param, const char* title, void (*then)(Screen&)) {
    Utils::createPopup(Screen::getKey(), Localization::getInstance()->getLocalization(title), param.get(), false, true,
                       false, LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false,
                       false);
    for (BaseLayer* popup : UIManager::getInstance()->getPopups()) {
        // The screen is found by its type among the open popups; if none matches, the callback is
        // silently not run. Callers must name Screen explicitly, because it cannot be deduced from
        // a lambda, and the lambda must capture nothing to convert to a function pointer.
        if (auto* screen = dynamic_cast<Screen*>(popup)) then(*screen);
    }
}

const GallerySample::Add kStorageSample{
    GuildBagLayer::getKey(), {[](Journey&) {
        seedGuild();
        openThen<GuildBagLayer>(nullptr, "guildBag.layerTitle", [](GuildBagLayer& bag) {
            // The answer is announced before the tap, the order in which a player would meet them.
            Utils::broadcastLayerMessage(LayerMessage::MT_guild_storage_answered);
            bag.itemClickHandler(1, 0);
        });
    }}};

const GallerySample::Add kDistributeSample{GuildBagDistributeLayer::getKey(), {[](Journey&) {
                                               seedGuild();
                                               // The popup's parameter is the goods to allot, of
                                               // which seedGuild() stores two; the members to
                                               // choose from come from the same seed.
                                               openThen<GuildBagDistributeLayer>(
                                                   Param::createParam(kSpeedUp), "distribute.layerTitle",
                                                   [](GuildBagDistributeLayer& popup) { popup.itemClickHandler(2); });
                                           }}};

const GallerySample::Add kHistorySample{GuildBagHistoryLayer::getKey(), {[](Journey&) {
                                            seedLogs();
                                            openThen<GuildBagHistoryLayer>(
                                                nullptr, "guildBagHistory.layerTitle", [](GuildBagHistoryLayer& log) {
                                                    // Both logs are already filled when this message
                                                    // goes out, and the row is unfolded only after it.
                                                    Utils::broadcastLayerMessage(LayerMessage::MT_guild_bag_history);
                                                    log.toggleRow(1);
                                                });
                                        }}};

}  // namespace
