// The answers of the local server, one file per feature; each screen's feature adds its own file and its line to
// installFeatures. A feature registers its request handlers and HTTP paths on the server; notices that the
// server sends on its own (a kick) are functions that a journey or the console calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace TableProto {
class aircraft;
class taskvector;
}  // namespace TableProto
namespace MsgProto {
class GuildHistoryReport;
class MsgS2CAckHistoryReport;
class MsgS2CUpdateGuild;
class MsgS2CAckRoleInfo;
class SayHi;
enum EPower : int;
class MsgS2CAckActivityInfo;
class MsgS2CAckWeeklyHistory;
class RoleCity;
}  // namespace MsgProto

namespace sample {

class SampleServer;
class PlayerUpdate;
class SampleTables;
struct World;
struct GuildBuildingsState;
struct GuildModel;

// Every feature below.
void installFeatures(SampleServer& server);

// Login endpoint and role request 101, answered with the snapshot 102 (LoginFeature.cpp).
void installLogin(SampleServer& server);
// Heartbeat 107 -> 108 and server time 105 -> 106 (ClockFeature.cpp).
void installClock(SampleServer& server);
// Hot-update endpoint (UpdateFeature.cpp): no update unless one is offered in the state.
void installUpdate(SampleServer& server);
// Translation endpoint (TranslateFeature.cpp).
void installTranslation(SampleServer& server);
// Building jobs of the home base, finished on the server's clock, the second builder, collecting production, and
// the wall's fire and repair (HomeFeature.cpp).
void installHome(SampleServer& server);
// Soldier training, queued or at once, finished on the server's clock (TrainingFeature.cpp).
void installTraining(SampleServer& server);
// A running training finished for gold, for the gold finish of HomeFeature.cpp.
void finishTrainingForGold(SampleServer& server, std::uint32_t trainId);
// A running training shortened from a speed-up pool (603 without gold): the common pool or the training one, as
// far as it holds and no further than the training's end.
void spendPoolOnTraining(SampleServer& server, std::uint32_t trainId, std::uint32_t poolType);
// The attribute sheets and short profiles of the player and a few sample commanders, and renaming
// (PlayerFeature.cpp).
void installPlayer(SampleServer& server);
// What a player's or a guild's name may be (NameRules.cpp).
namespace Names {
// The initial-value row that holds the longest name, in characters, and the length taken without it.
constexpr const char* kMaxCharactersKey = "Name_max";
constexpr std::uint32_t kDefaultMaxCharacters = 16;
// A character of UTF-8 takes at most four bytes: a name of `maxCharacters` characters takes at most maxBytes.
constexpr std::size_t kMaxBytesPerCharacter = 4;
std::size_t maxBytes(std::size_t maxCharacters);
// The error that refuses a player's or a guild's name, or 0. E_Name_Len_Err: empty, more than `maxCharacters`
// characters or more than maxBytes. E_Name_Ilegal: not well-formed UTF-8; holding a C0 or C1 control, a direction
// control or another format character, or a line or paragraph separator; a space of any kind at either end; or
// only characters that draw nothing (spaces, fillers, joiners, variation selectors).
std::uint32_t refusal(const std::string& name, std::size_t maxCharacters);
}  // namespace Names
// Using goods and buying them for gold (ItemFeature.cpp).
void installItems(SampleServer& server);
// The goods given into the player's bag, each entry reported in `updates` (ItemFeature.cpp).
namespace Bag {
void give(SampleServer& server, std::uint32_t id, std::uint64_t count, PlayerUpdate& updates);
}  // namespace Bag
// The timed gifts and the gift packs (GiftFeature.cpp): the gift list 2601, claims 2604 and the page like 1709.
void installGifts(SampleServer& server);
namespace Gifts {
// The typed gifts (2603) and the holiday gift (2608), told after the snapshot.
void tellAtLogin(SampleServer& server);
// The snapshot's online gift, waiting from the login on; the server's clock makes it ready from then on.
void prepareSnapshot(SampleServer& server);
}  // namespace Gifts
// The monthly card's chest claims 2801 (CardFeature.cpp).
void installCard(SampleServer& server);
namespace Card {
// The goods id of the senior card and the store product the snapshot's purchase record names.
constexpr std::uint32_t kSeniorCard = 103062;
inline constexpr const char* kSeniorCardProduct = "vaxel.card.senior";
// The snapshot's card, its purchase record and its missions.
void seed(const SampleTables& tables, std::uint64_t now, MsgProto::MsgS2CAckRoleInfo& player);
}  // namespace Card
// The intergalactic bank's deposits 3601, withdrawals 3603, renewals 3605 and guild totals 3607, and deposits
// maturing on the server's clock (BankFeature.cpp).
void installBank(SampleServer& server);
namespace Bank {
// A deposit's id: its kind times 1000 plus its term in days.
constexpr std::uint32_t depositId(std::uint32_t kind, std::uint32_t days) {
    return kind * 1000 + days;
}
// The largest deposit of the kind at the bank's level; 0 without a row.
std::uint32_t limit(const SampleTables& tables, std::uint32_t kind, std::uint32_t level);
// The guild's bonus in whole percent for the guild's total of the kind: the reached tier's rate, 100 at the last.
std::uint32_t guildBonusPercent(const SampleTables& tables, std::uint32_t kind, std::uint64_t total);
// The interest of a matured deposit: sum x rate (1/10000) x (100 + bonus) / 100, rounded up.
std::uint64_t interest(std::uint64_t sum, std::uint32_t rate, std::uint32_t bonusPercent);
// The sample guild's depositors and summed deposits of the kind.
std::pair<std::uint32_t, std::uint64_t> guildTotals(std::uint32_t kind);
// The snapshot's deposits: a matured 1-day gold deposit and a 3-day time deposit with two days to run.
void seed(const SampleTables& tables, std::uint64_t now, MsgProto::MsgS2CAckRoleInfo& player);
}  // namespace Bank
// Healing in the hospital and reviving in the grave, finished on the server's clock (HospitalFeature.cpp).
void installHospital(SampleServer& server);
// The running healing (or revival) finished for gold or shortened from the common pool or its own (603 for a
// healing or a revival), refused with an error notice as a research is.
void speedUpHealing(SampleServer& server, bool heal, bool useGold, std::uint32_t poolType);

// Wearing, taking off and breaking down equipment (EquipFeature.cpp).
void installEquipment(SampleServer& server);

// The world map round the player's city: window answers and the city transfer (WorldFeature.cpp), and the marches
// that travel out, arrive, stay and come home, scouting and recalls (WorldMarches.cpp).
void installWorld(SampleServer& server);
void installMarches(SampleServer& server);

// The player's guild, told at login (Guild::tellAtLogin), and the mini map's marks of its members and buildings
// (GuildFeature.cpp).
void installGuild(SampleServer& server);
// The guild's storage: its goods, its two logs and handing goods to a member (GuildBagFeature.cpp).
void installGuildBag(SampleServer& server);
// The guild technology: contributions (1033 -> 1037), the cooldown bought off (1034), the recommendation (1035)
// and the level-up (1036), told back in guild and player updates (GuildTechFeature.cpp).
void installGuildTech(SampleServer& server);
// The guild hall: the member list, ranks, kicks, join approvals, quitting and disbanding (GuildHallFeature.cpp).
void installGuildHall(SampleServer& server);
// The guild's battles in progress (1019) and its finished battles, by pages (1017) (GuildMilitaryFeature.cpp).
void installGuildMilitary(SampleServer& server);
// Reinforcements: the armies at the player's city, a target's limit and the history (GuildHelpFeature.cpp).
void installGuildHelp(SampleServer& server);
// Team fights: the player's rally, joining the member's, sending armies home, cancelling, and the updates of the
// fight the client follows (GuildRallyFeature.cpp).
void installGuildRallies(SampleServer& server);
// Finding and joining a guild: the guild list, the search, a guild's detail, the recommended guilds and joining
// (GuildSearchFeature.cpp; the other guilds are in SampleGuilds.h).
void installGuildSearch(SampleServer& server);
// Founding a guild (1002) and its settings from the leader or a manager: approval (1022) and short name (1023)
// (GuildFoundFeature.cpp).
void installGuildFounding(SampleServer& server);
// The daily greeting: 3701 -> player update 73 (GuildGreetingFeature.cpp).
void installGuildGreeting(SampleServer& server);
// The world-map bookmarks, kept with the world (BookmarkFeature.cpp).
void installBookmarks(SampleServer& server);
// The gathering detail, the guild's super mine and the world search (MineFeature.cpp).
void installMines(SampleServer& server);
// The relic fight's state and inspirations (RelicFeature.cpp).
void installRelic(SampleServer& server);
// The attack warnings' detail and their withdrawal on arrival (WarningFeature.cpp).
void installWarnings(SampleServer& server);
// The dungeon's monsters, first holders, challenges and sweeps (PveFeature.cpp).
void installPve(SampleServer& server);
// The world bosses by level (BossFeature.cpp).
void installBosses(SampleServer& server);
// The player's reports: pages, full reports, deletions, read marks and red points (ReportFeature.cpp).
void installReports(SampleServer& server);
// The chat channels' logs, history pages, private messages and their partners' replies (ChatFeature.cpp).
void installChat(SampleServer& server);
namespace Chat {
// A commander's line in the world (0) or the guild channel (1), logged and pushed to the client; false when
// nobody is connected or there is no such commander.
bool say(SampleServer& server, int channel, std::uint32_t roleId, const std::string& text);
// The partners of the private conversations, with their unread marks (3304); false when there are none.
bool tellAtLogin(SampleServer& server);
}  // namespace Chat
// The player's mailbox: pages, attachments, deletions, the one-key operations and sharing (MailFeature.cpp);
// the read marks of its tags come through the reports' read-mark handler.
void installMail(SampleServer& server);
// The rank lists of every rank type, one handler over a table of list builders (RankFeature.cpp).
void installRanks(SampleServer& server);

// The events and weekly activities, their ranks and past rankings (EventFeature.cpp).
void installEvents(SampleServer& server);
// The event list at `now` of a schedule laid out at `start`: the login event running (1) and the builders' week
// announced (2); weekly activity 1 in its first stage until start + kFirstStageSeconds, then in its second, and
// weekly activity 2 announced. What is over is left out.
inline constexpr std::uint32_t kLoginEventId = 1;
inline constexpr std::uint32_t kBuildEventId = 2;
inline constexpr std::uint32_t kRunningWeeklyId = 1;
inline constexpr std::uint32_t kAnnouncedWeeklyId = 2;
inline constexpr std::uint32_t kFirstStage = 101;
inline constexpr std::uint32_t kSecondStage = 102;
inline constexpr std::uint64_t kFirstStageSeconds = 300;
// The player's stage rank and points in the running activity.
inline constexpr std::uint32_t kStageRank = 4;
inline constexpr std::int32_t kStagePoints = 150;
MsgProto::MsgS2CAckActivityInfo eventList(std::uint64_t start, std::uint64_t now);
// Two past rankings, a week apart before `start`, of five sample commanders each.
MsgProto::MsgS2CAckWeeklyHistory weeklyHistory(std::uint64_t start);
// Technology research: a level on the server's clock (701) or at once for gold (702), told back in player updates
// (ResearchFeature.cpp).
void installResearch(SampleServer& server);
// The running research finished for gold or shortened from the common or the research pool (603 for a technology),
// refused with an error notice when none runs, the pool is of another kind or empty, or the gold is short.
void speedUpResearch(SampleServer& server, bool useGold, std::uint32_t poolType);
// Learning talents (901), using talent skills (902) and resetting the talents (903) (TalentFeature.cpp).
void installTalents(SampleServer& server);

namespace Guild {
// The guild update with what each guild screen needs at login; false when nobody is connected or the player has
// no guild any more.
bool tellAtLogin(SampleServer& server);
// The guild update with the guild's technology, buildings and buffs (kinds 29, 24, 26 and 31), for a guild the
// player has just founded or joined: the client holds none of them once it has left its last guild, or those of
// the guild it left.
bool tellHoldings(SampleServer& server);
}  // namespace Guild

// The guild's buildings (GuildBuildingFeature.cpp): building, upgrading, repairing, moving and removing them, paid
// from the guild's treasury, their timers finished on the server's clock, and the world map kept alike.
void installGuildBuildings(SampleServer& server);
namespace GuildBuildings {
// The guild's entries from the guild buildings standing in the world, with the types it has not placed yet, and
// its super mine.
void seed(const World& world, GuildBuildingsState& state);
// A new guild's: an entry of each base type and of the banner, none placed, no super mine.
void startAnew(GuildBuildingsState& state);
// The login's kinds of the buildings: every entry (24) and the super mines (26).
void addLoginKinds(const GuildBuildingsState& state, MsgProto::MsgS2CUpdateGuild& update);
// The price of the next banner: the base grows by `amplification` percent for each one placed, never past
// `maximum`.
std::uint32_t bannerPrice(std::uint32_t base, std::uint32_t amplification, std::uint32_t maximum, std::uint32_t placed);
}  // namespace GuildBuildings
namespace GuildHall {
// The login update's kinds of the hall: the guild's record (0), the join requests (5) and the buffs (31).
void addLoginKinds(SampleServer& server, MsgProto::MsgS2CUpdateGuild& update);
// The guild's buffs (kind 31): its member cap buff and the banner buff.
void addBuffs(const GuildModel& guild, MsgProto::MsgS2CUpdateGuild& update);
// Sets a member's rank and tells the client (kind 4; kind 27 besides when it is the player's own rank); false when
// the role id is no member.
bool changeRank(SampleServer& server, std::uint32_t roleId, int rank);
}  // namespace GuildHall

namespace GuildMilitary {
// The battles in progress, by their report ids, and how long each runs from the first list.
constexpr std::uint32_t kAttackId = 501;
constexpr std::uint32_t kMemberDefenceId = 502;
constexpr std::uint32_t kTurretDefenceId = 503;
constexpr std::uint32_t kBuildingDefenceId = 504;
constexpr std::uint32_t kRallyReportId = 505;
constexpr std::uint32_t kSiegeReportId = 506;
constexpr std::uint32_t kAttackSeconds = 300;
constexpr std::uint32_t kDefenceSeconds = 240;
constexpr std::uint32_t kTurretSeconds = 420;
constexpr std::uint32_t kBuildingSeconds = 600;
constexpr std::uint32_t kRallySeconds = 900;
constexpr std::uint32_t kSiegeSeconds = 180;
constexpr std::uint32_t kRallyFighters = 7;
// The finished battles: ids 1 (the oldest) to kHistorySize, an hour apart, the newest an hour ago.
constexpr std::uint32_t kHistorySize = 25;
constexpr std::uint32_t kHistoryPage = 10;
constexpr std::uint32_t kOldestHistoryId = 1;
constexpr std::uint64_t kHistoryStep = 60 * 60;
MsgProto::GuildHistoryReport finishedBattle(std::uint32_t id, std::uint64_t now);
// Up to ten battles older than `begin` (the newest when it is 0), newest first; the cursor names the oldest id.
MsgProto::MsgS2CAckHistoryReport historyPage(std::uint32_t begin, std::uint64_t now);
}  // namespace GuildMilitary

namespace GuildFounding {
// The guild the player founds, and the level it starts at.
constexpr std::uint32_t kFoundedId = 3901;
constexpr std::uint32_t kFoundedLevel = 1;
constexpr std::size_t kShortNameBytes = 3;
bool isOfficer(MsgProto::EPower rank);
// Exactly three bytes, each an ASCII letter or digit.
bool isShortNameWellFormed(const std::string& shortName);
// What founding asks of the name and of the player: the tables' "Name_max" and "Guild_NewLv".
struct Limits {
    std::uint32_t nameCharacters;
    std::uint32_t mainBaseLevel;
};
// The error code that refuses founding a guild of that name and short name, or 0: the player is in a guild, the
// player's main base is below the level, the name is refused as a player's name would be (Names::refusal), the short
// name is malformed, or another guild holds the name or the short name (case ignored).
std::uint32_t refusal(const GuildModel& guild, const std::string& name, const std::string& shortName,
                      std::uint32_t mainBaseLevel, const Limits& limits);
// The error code that refuses the guild's new short name from a player of that rank (null: outside the guild), or 0.
std::uint32_t shortNameRefusal(const GuildModel& guild, const MsgProto::EPower* rank, const std::string& shortName);
}  // namespace GuildFounding
namespace GuildGreeting {
constexpr std::uint32_t kFullStreak = 7;
// The streak the sample player has at the start, not greeted today.
constexpr std::uint32_t kStartStreak = 3;
// Records today's greeting: greeted, one day more in the streak (never past a full one); false, with nothing
// changed, when today's is already recorded.
bool greet(MsgProto::SayHi& state);
}  // namespace GuildGreeting
// A relic fight begins now, with a wave for each row of the relic table, and the client is told; false when
// nobody is connected (RelicFeature.cpp).
namespace RelicFights {
bool start(SampleServer& server);
}  // namespace RelicFights

// The enemy's attack and scouting run set out for the player's city, and the client is warned; false when nobody
// is connected (WarningFeature.cpp).
namespace Warnings {
bool start(SampleServer& server);
}  // namespace Warnings

// Goods that are the pieces of a mother ship (MotherShipFeature.cpp).
namespace MotherShips {
// The ship whose pieces the goods are, or null.
const TableProto::aircraft* shipOfPiece(const SampleTables& tables, std::uint32_t itemId);
// Builds the ship when `count` is the number of pieces its row asks and the player has not built it yet, and
// reports the player's mother ships in `updates`; false, with nothing changed, otherwise.
bool compose(SampleServer& server, const TableProto::aircraft& ship, std::uint32_t count, PlayerUpdate& updates);
}  // namespace MotherShips

// The player gains VIP points, and VIP levels as far as they reach, and the client is told; false when nobody is
// connected (EquipFeature.cpp).
namespace VipPoints {
bool add(SampleServer& server, std::uint32_t points);
}  // namespace VipPoints

// The player's wall catches fire for that many seconds, as after a lost defence, and the client is told; false
// when nobody is connected (HomeFeature.cpp).
namespace WallFire {
bool start(SampleServer& server, std::uint32_t seconds);
}  // namespace WallFire

// Task rewards 1701 and daily score boxes 1707, each paying what its row gives, and the guide tasks of the home base
// and the intro battle (TaskFeature.cpp).
void installTasks(SampleServer& server);
// The login's task list and daily score, from the task rows.
void addSampleTasks(const TableProto::taskvector& tasks, MsgProto::RoleCity& city);
// A building job has started (an upgrade, or a new building) with that row id: the tasks that wait for one move
// on, told in the job's own update.
void noteBuildingJob(SampleServer& server, std::uint32_t buildId, PlayerUpdate& updates);
// A gathering has brought in some of that resource kind (food 1, iron 2, crystal 3, gold 4): the gathering tasks
// open for it move on, and the client is told.
void noteGathering(SampleServer& server, std::uint32_t kind);
// A training of that soldier row has started (or was done at once), or a talent row was learned: the tasks that
// wait for one move on, told in the same update.
void noteTraining(SampleServer& server, std::uint32_t soldierId, PlayerUpdate& updates);
void noteTalent(SampleServer& server, std::uint32_t talentId, PlayerUpdate& updates);
// The player has come to the world map (its first window since the login or since it left the map): the tasks that
// count visits move on, and the client is told.
void noteWorldVisit(SampleServer& server);
// The Shield Wall was repaired or its fire put out: the tasks of the wall move on, told in the same update (a
// building job of the wall or of its defences moves them on through noteBuildingJob).
void noteWallDeed(SampleServer& server, PlayerUpdate& updates);

// Error notices 104 (ErrorFeature.cpp).
namespace ErrorNotice {
constexpr std::uint32_t kKick = 3;
constexpr std::uint32_t kTokenTimeout = 94;
constexpr std::uint32_t kServerShutdown = 129;
bool send(SampleServer& server, std::uint32_t code);
inline bool kick(SampleServer& server) {
    return send(server, kKick);
}
inline bool shutdown(SampleServer& server) {
    return send(server, kServerShutdown);
}
}  // namespace ErrorNotice

}  // namespace sample
