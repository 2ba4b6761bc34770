/*
 * Plays the login server over HTTP on loopback and runs the account journeys against it.
 * LoginEndpoint answers on threads of its own, so its scripted answer, status and kept bodies sit
 * behind one mutex. AccountJourney plugs the network and the hooks into the base journey, and
 * runUntil() moves frames until an answer has taken effect. Its teardown closes the connection,
 * lets frames pass and only then resets the login singleton.
 */
#include "support/AccountJourney.h"

#include "account/state/LoginProxy.h"
#include "app/AppHooks.h"
#include "core/BaseLayer.h"
#include "core/UIFactory.h"
#include "engine/scene/Director.h"
#include "net/channel/ChannelManager.h"
#include "net/connection/NetworkManager.h"

namespace account_test {

namespace {

class StandInScreen : public BaseLayer {
public:
    explicit StandInScreen(std::string key) : BaseLayer(std::move(key)) {}
};

constexpr std::string_view kEventPrefix = "event ";

}  // namespace

LoginEndpoint::LoginEndpoint() {
    // The pattern matches any path, so a test learns of a request by its body and not by where it
    // went.
    m_server.Post(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
        const std::scoped_lock lock(m_mutex);
        m_bodies.push_back(request.body);
        response.status = m_status;
        response.set_content(m_answer, "application/json");
    });
    m_server.set_keep_alive_max_count(1);
    m_port = m_server.bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    test::waitUntil([this] { return m_server.is_running(); });
}

LoginEndpoint::~LoginEndpoint() {
    // join() returns only once the stop has ended the listening loop.
    m_server.stop();
    m_thread.join();
}

std::string LoginEndpoint::url() const {
    return engine::concat("http://127.0.0.1:", m_port, "/Login.php");
}

void LoginEndpoint::answer(std::string json, int status) {
    const std::scoped_lock lock(m_mutex);
    m_answer = std::move(json);
    m_status = status;
}

void LoginEndpoint::answerOpen(std::uint16_t port) {
    answer(engine::concat(R"({"rep_code":0,"oid":"oid-9","key":"key-9","ip":"127.0.0.1","port":)", port,
                          R"(,"active_server":1})"));
}

std::vector<std::string> LoginEndpoint::bodies() const {
    const std::scoped_lock lock(m_mutex);
    // A copy made under the lock, so the caller can read it while more requests arrive.
    return m_bodies;
}

void AccountJourney::SetUp() {
    Journey::SetUp();
    // The login flow sends through the network manager whether or not a local server is asked for.
    plugNetwork();
    plugHooks();
}

void AccountJourney::TearDown() {
    ChannelManager::setChannelIdOverride(std::nullopt);
    // The login state outlives the journey: it must not see the closed connection as a failed login.
    NetworkManager::getInstance()->close();
    // The socket's news of the close arrives on a later frame.
    frames(3);
    auto login = LoginProxy::getInstance();
    // Reset only after the frames above; done earlier, the news of the close could change these
    // fields again.
    login->m_loginState = LoginProxy::LS_idle;
    login->m_isInGame = false;
    login->m_loginSent = false;
    login->m_reconnectCount = 0;
    login->m_reconnectAlertShown = false;
    login->m_boundAccounts.clear();
    Journey::TearDown();
}

bool AccountJourney::runUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the first frame, so one that already holds moves no game
    // time.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::vector<std::string> AccountJourney::events() const {
    std::vector<std::string> names;
    for (const std::string& call : host->calls) {
        // A call "event open" is listed as "open"; calls without the prefix are left out.
        if (call.starts_with(kEventPrefix)) names.push_back(call.substr(kEventPrefix.size()));
    }
    return names;
}

void AccountJourney::standIn(const std::string& key) {
    addLayout(key, R"(<layout size="640,960"><panel name="panel_root" size="100%,100%"/></layout>)");
    // The maker keeps its own copy of key, as the factory may call it after this function has
    // returned.
    UIFactory::getInstance()->replaceLayer(key,
                                           [key] { return engine::Ref<BaseLayer>(engine::make<StandInScreen>(key)); });
}

}  // namespace account_test
