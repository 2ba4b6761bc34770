#include "support/LocalServer.h"

#include <algorithm>
#include <filesystem>
#include <thread>

#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "server/Features.h"

namespace {

// Frames stepped while waiting let the socket worker's news in while no game time passes.
constexpr float kWaitingFrame = 0.0f;
constexpr std::chrono::milliseconds kWaitingPause{1};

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

bool LocalServer::settle(std::chrono::milliseconds quiet, std::chrono::milliseconds limit) {
    // Quiet from the start of the wait too: a request queued just now may not have left the client yet.
    const auto start = std::chrono::steady_clock::now();
    return waitUntil(
        [&] { return std::chrono::steady_clock::now() - std::max(start, m_server->lastActivity()) >= quiet; }, limit);
}
