// vaxel-server: the local stand-in for the game's servers. It listens on loopback, prints one line
//     ready login=URL update=URL translate=URL game=HOST:PORT
// and serves until it is interrupted. Lines on standard input act on the player's connection: "kick",
// "shutdown", "error CODE", "drop", "fire SECONDS" sets the player's wall on fire, "vip POINTS" gives
// the player VIP points, "warn" sends the enemy's attack and scouting run and "relic" begins a relic fight.
#include <Protocol/MsgDefine.pb.h>
#include <sys/resource.h>
#include <CLI/CLI.hpp>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <thread>

#include "server/Commanders.h"
#include "server/Features.h"
#include "server/SampleGuilds.h"
#include "server/SampleServer.h"

namespace {

std::filesystem::path programFolder() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : self.parent_path();
}

// Every open connection holds a file descriptor: the soft limit, often 1,024, goes up to what the system allows,
// so that many idle connections cannot take the last one that a login needs.
void allowManyConnections() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

void obey(sample::SampleServer& server, const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    bool done = true;
    if (command == "kick") {
        done = sample::ErrorNotice::kick(server);
    } else if (command == "shutdown") {
        done = sample::ErrorNotice::shutdown(server);
    } else if (command == "error") {
        std::uint32_t code = 0;
        done = static_cast<bool>(words >> code) && sample::ErrorNotice::send(server, code);
    } else if (command == "fire") {
        std::uint32_t seconds = 0;
        done = static_cast<bool>(words >> seconds) && sample::WallFire::start(server, seconds);
    } else if (command == "vip") {
        std::uint32_t points = 0;
        done = static_cast<bool>(words >> points) && sample::VipPoints::add(server, points);
    } else if (command == "warn") {
        done = sample::Warnings::start(server);
    } else if (command == "relic") {
        done = sample::RelicFights::start(server);
    } else if (command == "drop") {
        server.drop();
    } else if (!command.empty()) {
        std::cerr << "vaxel-server: unknown command \"" << command
                  << "\" (kick, shutdown, error CODE, fire SECONDS, vip POINTS, warn, relic, drop)\n";
        return;
    }
    if (!done) std::cerr << "vaxel-server: \"" << line << "\" not sent (no player connected, or no such code)\n";
}

void waitForPlayer(const sample::SampleServer& server) {
    using namespace std::chrono_literals;
    while (!server.isConnected()) std::this_thread::sleep_for(100ms);
}

// The enemy's warnings come that many seconds after the player is in.
void warnAfterLogin(sample::SampleServer& server, std::uint32_t seconds) {
    waitForPlayer(server);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    sample::Warnings::start(server);
}

// A relic fight a minute after the player is in, and another every ten minutes; a fight that finds nobody
// connected waits for the next turn.
void relicFightsAfterLogin(sample::SampleServer& server) {
    using namespace std::chrono_literals;
    waitForPlayer(server);
    std::this_thread::sleep_for(1min);
    for (;;) {
        sample::RelicFights::start(server);
        std::this_thread::sleep_for(10min);
    }
}

// The galaxy's news for a player playing alone: once the player is in, a notice scrolls across the top and a
// commander speaks in the world chat.
void tellNewsAfterLogin(sample::SampleServer& server) {
    using namespace std::chrono_literals;
    waitForPlayer(server);
    std::this_thread::sleep_for(10s);
    MsgProto::MsgS2CAckSysNotify notice;
    notice.mutable_m_node()->set_m_notify_id(1);
    notice.mutable_m_node()->set_m_type(1);
    notice.mutable_m_node()->set_m_info("A world boss has appeared near the galactic core.");
    server.send(notice);
    std::this_thread::sleep_for(5s);
    sample::Chat::say(server, MsgProto::tt_server_talk, sample::Commanders::kHeraldRoleId,
                      "Welcome, commander! Rally at the north gate.");
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"The local stand-in for the game's login, update, translation and game servers"};
    sample::ServerOptions options;
    options.tableFolder = (programFolder() / "res" / "data").string();
    app.add_option("--login-port", options.loginPort, "Port of the login endpoint (0: a free one)");
    app.add_option("--update-port", options.updatePort, "Port of the hot-update endpoint (0: a free one)");
    app.add_option("--translate-port", options.translatePort, "Port of the translation endpoint (0: a free one)");
    app.add_option("--game-port", options.gamePort, "Port of the game protocol (0: a free one)");
    app.add_option("--tables", options.tableFolder, "Folder of the encoded sample tables")->capture_default_str();
    app.add_option("--start-time", options.startUnixTime, "Unix time the server's clock starts at (0: now)");
    bool news = false;
    app.add_flag("--news", news, "A notice and a chat line come some seconds after the player is in");
    std::uint32_t wallFire = 0;
    app.add_option("--wall-fire", wallFire, "Seconds the player's wall burns from the start (0: it does not burn)");
    std::uint32_t warnings = 0;
    app.add_option("--warnings", warnings,
                   "Seconds after the player is in when an attack and a scouting run are announced (0: never)");
    bool noGuild = false;
    app.add_flag("--no-guild", noGuild,
                 "The player starts outside any guild, never in one yet; the world's own guild can be joined");
    bool relicFights = false;
    app.add_flag("--relic-fights", relicFights,
                 "A relic fight a minute after the player is in, then every ten minutes");
    CLI11_PARSE(app, argc, argv);

    // Only the main thread takes these signals; it waits for them below.
    sigset_t stopping;
    sigemptyset(&stopping);
    sigaddset(&stopping, SIGINT);
    sigaddset(&stopping, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopping, nullptr);

    allowManyConnections();
    sample::SampleServer server(options);
    std::string error;
    if (!server.start(error)) {
        std::cerr << "vaxel-server: " << error << '\n';
        return 1;
    }
    // Nobody is connected yet: the fire and the guild go into the player's record, which the login hands over.
    if (noGuild) sample::SampleGuilds::startWithoutGuild(server);
    if (wallFire > 0) sample::WallFire::start(server, wallFire);
    std::cout << server.readyLine() << std::endl;

    if (news) std::thread([&server] { tellNewsAfterLogin(server); }).detach();
    if (warnings > 0) std::thread([&server, warnings] { warnAfterLogin(server, warnings); }).detach();
    if (relicFights) std::thread([&server] { relicFightsAfterLogin(server); }).detach();
    std::thread([&server] {
        for (std::string line; std::getline(std::cin, line);) obey(server, line);
    }).detach();

    int signal = 0;
    sigwait(&stopping, &signal);
    server.stop();
    // The reader of standard input may still be waiting for a line: leave without tearing the server down under it.
    std::cout.flush();
    std::quick_exit(0);
}
