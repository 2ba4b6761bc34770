#include "support/LocalServer.h"

#include <algorithm>
#include <filesystem>
#include <thread>

#include "engine/base/Clock.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/Director.h"
#include "net/connection/GameSocket.h"
#include "server/Features.h"
#include "server/SampleGuilds.h"

namespace {

// Frames stepped while waiting let the socket worker's news in while no game time passes.
constexpr float kWaitingFrame = 0.0f;
constexpr std::chrono::milliseconds kWaitingPause{1};
constexpr int kDoneFrames = 3;

std::filesystem::path tableFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "res" / "data";
}

}  // namespace

LocalServer::LocalServer() {
    sample::ServerOptions options;
    options.tableFolder = tableFolder().string();
    options.clock = [] { return engine::clock::now(); };
    options.startUnixTime = kStartUnixTime;
    m_server = std::make_unique<sample::SampleServer>(std::move(options));
}

LocalServer::~LocalServer() = default;

bool LocalServer::start() {
    return m_server->start(m_error);
}

void LocalServer::keepOnlySoldiers(std::uint32_t kind, std::uint32_t count) {
    const auto held = m_server->lock();
    auto* soldiers = m_server->state().player->mutable_m_city()->mutable_m_soldier();
    soldiers->Clear();
    auto& some = *soldiers->Add();
    some.set_m_usoldierid(kind);
    some.set_m_usoldiernum(count);
}

void LocalServer::startWithoutGuild() {
    sample::SampleGuilds::startWithoutGuild(*m_server);
}

bool LocalServer::kick() {
    return sample::ErrorNotice::kick(*m_server);
}

bool LocalServer::shutdownNotice() {
    return sample::ErrorNotice::shutdown(*m_server);
}

std::vector<sample::HttpRequest> LocalServer::loginForms() const {
    return m_server->httpReceived(sample::SampleServer::kLoginPath);
}

std::vector<sample::HttpRequest> LocalServer::updateChecks() const {
    return m_server->httpReceived(sample::SampleServer::kUpdatePath);
}

void LocalServer::replyToLogin(int status, std::string body) {
    m_server->onPost(
        sample::Endpoint::login, sample::SampleServer::kLoginPath,
        [status, body = std::move(body)](const sample::HttpRequest&) { return sample::HttpReply{status, body}; });
}

void LocalServer::replyToLoginNormally() {
    sample::installLogin(*m_server);
}

void LocalServer::setMaintenance(int secondsLeft) {
    const auto held = m_server->lock();
    auto& login = m_server->state().login;
    login.active = secondsLeft <= 0;
    login.leftSecond = secondsLeft;
}

void LocalServer::withholdRoleAnswer(bool withhold) {
    const auto held = m_server->lock();
    m_server->state().login.withholdRoleAnswer = withhold;
}

void LocalServer::offerUpdate(sample::UpdateOffer offer) {
    const auto held = m_server->lock();
    m_server->state().update = std::move(offer);
}

bool LocalServer::waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        engine::Director::get().stepFrame(kWaitingFrame, false);
        std::this_thread::sleep_for(kWaitingPause);
    }
    return true;
}

LocalServer::Progress LocalServer::progress() const {
    if (engine::HttpClient::shared().unanswered() != 0) return Progress::busy;
    const auto socket = GameSocket::getInstance();
    const int state = socket->getSocketState();
    const sample::GameLink::Traffic served = m_server->traffic();
    if (state == SS_connected && served.connected) {
        // Every frame of the connection handled at both ends.
        const SocketTraffic client = socket->traffic();
        const bool handled = client.queued == client.written && client.written == served.handled &&
                             served.queued == served.written && served.written == client.read &&
                             client.read == client.taken;
        return handled ? Progress::done : Progress::busy;
    }
    // Neither end holds a connection, and none is being made: what was queued is dropped.
    if ((state == SS_idle || state == SS_failed) && !served.connected) return Progress::done;
    // One end has not seen yet what the other did to the connection.
    return Progress::unknown;
}

bool LocalServer::settle(std::chrono::milliseconds quiet, std::chrono::milliseconds limit) {
    // What fell due on the clock just stepped goes out now rather than at the ticker's next turn.
    m_server->tickNow();
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + limit;
    auto& director = engine::Director::get();
    // Done over a few frames in a row, so that what a screen sends on the frame after an answer counts too. Those
    // frames need no pause: whatever they send shows in the counts at once.
    for (int doneFrames = 0;;) {
        const Progress now = progress();
        if (now == Progress::done) {
            if (++doneFrames >= kDoneFrames) return true;
            director.stepFrame(kWaitingFrame, false);
            continue;
        }
        doneFrames = 0;
        // While the two ends disagree about the connection, nothing sent or received for a while must do (quiet
        // from the start of the wait too: a request queued just now may not have left the client yet).
        const auto time = std::chrono::steady_clock::now();
        if (now == Progress::unknown && time - std::max(start, m_server->lastActivity()) >= quiet) return true;
        if (time > end) return false;
        director.stepFrame(kWaitingFrame, false);
        std::this_thread::sleep_for(kWaitingPause);
    }
}
