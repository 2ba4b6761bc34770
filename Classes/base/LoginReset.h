// The reset before the next login: every manager and proxy that holds one player's state joins it when it is made,
// by holding a LoginResetEntry, and LoginReset::run() clears them all, step by step, so that a holder cannot be
// left out by a list kept elsewhere. Safe from any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// The reset's steps, in the order they run. A new holder of per-login state takes a step of its own here, placed
// after what its clear still reads and before what reads it.
enum class LoginResetStep {
    connection,    // NetworkManager: closed before anything it fed is cleared
    configRows,    // ItemManager: every configuration row, refilled by the next login's data thread
    marchLines,    // CampaignManager
    timers,        // TimerManager
    effects,       // EffectManager
    player,        // RoleProxy
    speedUps,      // SpeedUpProxy: each login reports its own pools
    layers,        // UIManager: the layer stacks and the top layer
    guild,         // GuildProxy
    guildStorage,  // GuildBagProxy, its goods included
    dungeons,      // PVEProxy
    guildHelp,     // HelpProxy
    mail,          // EmailProxy
    intelligence,  // IntelligenceProxy: the attack warnings
    buffs,         // BuffProxy
    guide,         // NewGuideProxy
    chat,          // ChatProxy
    worldMap,      // BigMapProxy
    giftPacks,     // GiftPackProxy
    hotUpdate,     // DownloadManager
    skeletons,     // SkeletonManager: the skeletal-animation cache
    gifts,         // GiftProxy
    bookmarks,     // BookMarkProxy
    miniMap,       // SmallMapProxy: the guild's members and buildings as the last player's guild held them
    relic,         // RelicProxy: the player's inspires and team fight
    motherShips,   // MotherShipProxy: the ships the player owns
    count          // not a step: the number of them
};

// A holder's place in the reset, for as long as it lives: a member of the holder, declared last so that it joins
// when the rest is built and leaves before the rest goes.
class LoginResetEntry {
public:
    LoginResetEntry(LoginResetStep step, std::function<void()> clear);
    ~LoginResetEntry();
    LoginResetEntry(const LoginResetEntry&) = delete;
    LoginResetEntry& operator=(const LoginResetEntry&) = delete;

private:
    std::uint64_t m_id;
};

namespace LoginReset {

// Runs the clear of every holder made so far, by step, and within a step in the order the holders were made.
// A holder made or gone while it runs is cleared only if it was there when the run began and is still there.
void run();
// The steps of the holders made so far, in the order run() clears them, one for each holder.
std::vector<LoginResetStep> registeredSteps();

}  // namespace LoginReset
