// The names of the timers. Most are a TimerKind and a number ("%d_%d"); a building's work, training, gathering and
// bank deposits have keys of their own, and three chores have fixed names.
#pragma once

#include <string>

enum TimerKind : int {
    TK_march = 1,           // army id
    TK_world_node = 2,      // world-map node id
    TK_build = 3,           // building type: an upgrade
    TK_hired_worker = 4,    // 0: the hired second builder
    TK_tech = 5,            // technology kind: a research
    TK_rank_refresh = 8,    // 0: the rank list's refresh countdown
    TK_city_buff = 9,       // buff function type
    TK_talent_skill = 10,   // skill id: a cooldown
    TK_online_reward = 11,  // gift id
    TK_world_boss = 12,     // boss id
};

namespace TimerKeys {

// Heartbeat, the time allowed in the background, and the server-time resynchronisation.
inline constexpr const char* kNetwork = "NetworkManager";
inline constexpr const char* kLogin = "LoginProxy";
inline constexpr const char* kServerTime = "severTimeTick";

// "3_100" for kind 3 and building 100.
std::string of(TimerKind kind, long long id);
// "9_12_14": a kind and a composite name (another city's buff: its city id and the function type).
std::string of(TimerKind kind, const std::string& name);
// "3_100_work": a building's production or function.
std::string work(int buildType);
// "train_7": a training, by its id.
std::string train(int trainId);
std::string mine(long long mineId);
std::string bank(long long depositId);

}  // namespace TimerKeys
