/*
 * Joins three HTTP listeners, the game link and a ticker thread to handler tables guarded by one
 * recursive mutex. A game frame goes from onFrame to handleFrame, which turns its id into a
 * protobuf class, parses the body and calls the handler registered for that id; the handler
 * answers through send. A posted form goes through onHttp, whose handler returns the reply. Both
 * paths fill bounded logs that callers read back as copies. start loads the tables and builds the
 * player before it listens, and stop ends the ticker ahead of the listeners and the link.
 */
#include "server/SampleServer.h"

#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgIndex.pb.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <sstream>

#include "server/ChatModel.h"
#include "server/Features.h"
#include "server/GameLink.h"
#include "server/HttpListener.h"
#include "server/Mails.h"
#include "server/Reports.h"
#include "server/SampleGuild.h"
#include "server/SamplePlayer.h"
#include "server/SampleTables.h"
#include "server/WorldModel.h"

namespace sample {

namespace {

// handleFrame cuts this prefix off by its length of four, so the two change together.
constexpr const char* kIdPrefix = "MSG_";
constexpr const char* kPackage = "MsgProto.";
// How often the tick handlers run: finer than the client notices, coarse enough to cost nothing.
constexpr std::chrono::milliseconds kTickPeriod{20};
// Set while a request's handler answers twice, on the thread that runs it.
thread_local bool answeringTwice = false;

// Gives 0 to 15, or -1 for anything that is no hex digit, which decodeFormValue takes as "not an
// escape".
int hexValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return -1;
}

// Undoes form encoding. A '%' without two hex digits after it is kept as it stands, so "100%"
// stays "100%" while "a+b%21" becomes "a b!".
std::string decodeFormValue(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '+') {
            decoded += ' ';
        } else if (c == '%' && at + 2 < text.size() && hexValue(text[at + 1]) >= 0 && hexValue(text[at + 2]) >= 0) {
            // "%2F" gives 2 * 16 + 15 = 47, the '/'. The index then skips the two digits, and the
            // loop's own step passes the '%'.
            decoded += static_cast<char>(hexValue(text[at + 1]) * 16 + hexValue(text[at + 2]));
            at += 2;
        } else {
            decoded += c;
        }
    }
    return decoded;
}

// Splits at '&' first and decodes afterwards, so that an escaped '&' or '=' stays part of its
// text. "a=1&b&c=2=3" gives a with "1", b with an empty value and c with "2=3", since only the
// first '=' divides.
std::vector<std::pair<std::string, std::string>> parseForm(std::string_view body) {
    std::vector<std::pair<std::string, std::string>> form;
    while (!body.empty()) {
        const std::size_t end = body.find('&');
        const std::string_view pair = body.substr(0, end);
        // A pair with neither name nor value ("=", or nothing between two "&") says nothing and is not kept.
        if (!pair.empty() && pair != "=") {
            const std::size_t equals = pair.find('=');
            form.emplace_back(decodeFormValue(pair.substr(0, equals)), equals == std::string_view::npos
                                                                           ? std::string()
                                                                           : decodeFormValue(pair.substr(equals + 1)));
        }
        if (end == std::string_view::npos) break;
        body.remove_prefix(end + 1);
    }
    // bytesOf counts the pairs in use, not the vector's spare capacity, so the spare is given back
    // before the request goes into a log.
    form.shrink_to_fit();
    return form;
}

// The bytes that an entry of a received log holds.
std::size_t bytesOf(const ReceivedFrame& frame) {
    return frame.body.size();
}
// A form field costs its texts and the pair that holds them, so that a form of empty fields counts too.
std::size_t bytesOf(const HttpRequest& request) {
    std::size_t bytes = request.path.size();
    // sizeof does not evaluate form[0], so an empty form is fine here.
    for (const auto& [key, value] : request.form) bytes += sizeof(request.form[0]) + key.size() + value.size();
    return bytes;
}

// Appends to a received log, forgetting the oldest entries beyond the count or the bytes (the newest stays).
template <typename Entry>
void keepLatest(std::deque<Entry>& log, std::size_t& bytes, Entry entry, std::size_t limit, std::size_t byteLimit) {
    // Counted before the move below, which may leave the entry empty. With a byte limit of 100 and
    // 90 held, an entry of 30 makes 120, and the oldest entries go until the sum is 100 or less.
    bytes += bytesOf(entry);
    log.push_back(std::move(entry));
    while (log.size() > 1 && (log.size() > limit || bytes > byteLimit)) {
        bytes -= bytesOf(log.front());
        log.pop_front();
    }
}

std::int64_t steadyTicks() {
    return std::chrono::steady_clock::now().time_since_epoch().count();
}

}  // namespace

// The first field of that name wins; a missing field and an empty one both give an empty string.
std::string HttpRequest::field(const std::string& name) const {
    for (const auto& [key, value] : form) {
        if (key == name) return value;
    }
    return {};
}

ServerState::ServerState()
    : player(std::make_unique<MsgProto::MsgS2CAckRoleInfo>()),
      world(std::make_unique<World>()),
      guild(std::make_unique<GuildModel>()),
      chat(std::make_unique<ChatModel>()),
      mail(std::make_unique<MailBox>()) {}
ServerState::~ServerState() = default;

// The members after m_options read it rather than the moved-from parameter, which works because it
// is declared first.
SampleServer::SampleServer(ServerOptions options)
    : m_options(std::move(options)),
      m_clock(m_options.clock, m_options.startUnixTime),
      m_tables(std::make_unique<SampleTables>()),
      m_link(std::make_unique<GameLink>([this](std::uint16_t id, const std::string& body) { onFrame(id, body); },
                                        m_options.link)) {
    for (const Endpoint endpoint : {Endpoint::login, Endpoint::update, Endpoint::translate}) {
        m_listeners.emplace(endpoint, std::make_unique<HttpListener>(*this, endpoint, m_options.httpDeadline));
    }
    // Runs in the body, once the mutex and the handler maps, declared after m_link, exist to
    // register with.
    installFeatures(*this);
}

SampleServer::~SampleServer() {
    stop();
}

bool SampleServer::start(std::string& error) {
    if (!m_tables->load(m_options.tableFolder, error)) return false;
    // Comes after the tables, which it reads, and before anything listens, so that the first
    // request already finds a player.
    resetPlayer();
    if (!m_link->start(m_options.host, m_options.gamePort, error)) return false;
    const std::map<Endpoint, std::uint16_t> ports{{Endpoint::login, m_options.loginPort},
                                                  {Endpoint::update, m_options.updatePort},
                                                  {Endpoint::translate, m_options.translatePort}};
    for (const auto& [endpoint, listener] : m_listeners) {
        if (!listener->start(m_options.host, ports.at(endpoint), error)) {
            stop();
            return false;
        }
    }
    // Makes lastActivity count from the start instead of from the clock's zero.
    touch();
    // Set before the thread exists; otherwise its loop could see false and end at once.
    m_ticking = true;
    m_ticker = std::thread([this] {
        while (m_ticking) {
            // Sleeps without the lock, so that requests get their turn between ticks.
            std::this_thread::sleep_for(kTickPeriod);
            const auto held = lock();
            for (const auto& handler : m_tickHandlers) handler();
        }
    });
    return true;
}

// Not to be called from within a tick handler: the recursive lock would let it through, but
// growing the vector can invalidate the loop that is running over it.
void SampleServer::onTick(std::function<void()> handler) {
    const auto held = lock();
    m_tickHandlers.push_back(std::move(handler));
}

void SampleServer::tickNow() {
    const auto held = lock();
    for (const auto& handler : m_tickHandlers) handler();
}

// Call it without holding the lock: the ticker takes the lock for its last round, and join would
// wait for it forever. The ticker ends first, as its handlers may still send through the link. The
// joinable check lets it run before a start or a second time.
void SampleServer::stop() {
    m_ticking = false;
    if (m_ticker.joinable()) m_ticker.join();
    for (const auto& [endpoint, listener] : m_listeners) listener->stop();
    m_link->stop();
}

// Holds the lock throughout, so that no handler sees a half-made state. The order matters: the
// world is built round the new player's city, and the guild's parts read the player and the world.
// References into the old world, guild or chat are dead afterwards.
void SampleServer::resetPlayer() {
    const auto held = lock();
    SamplePlayer::build(*m_tables, m_clock.unixNow(), *m_state.player);
    Card::seed(*m_tables, m_clock.unixNow(), *m_state.player);
    Bank::seed(*m_tables, m_clock.unixNow(), *m_state.player);
    m_state.world = std::make_unique<World>();
    SampleWorld::build(*m_tables, m_state.player->m_city(), m_clock.unixNow(), *m_state.world);
    Reports::countHeld(m_state.world->reports, *m_state.player->mutable_m_city());
    m_state.guild = std::make_unique<GuildModel>();
    GuildBag::seed(m_state.guild->storage, m_clock.unixNow(), m_state.player->m_role().m_strname());
    GuildTech::build(*m_tables, *m_state.player, m_state.guild->tech);
    GuildBuildings::seed(*m_state.world, m_state.guild->buildings);
    GuildHelp::seed(m_state.guild->help, m_clock.unixNow());
    GuildRally::seed(m_state.guild->rallies, *m_state.world, m_clock.unixNow());
    m_state.chat = std::make_unique<ChatModel>();
    Chat::seed(*m_state.chat, m_clock.unixNow(), SamplePlayer::kRoleId);
    m_state.gifts = GiftSettings{};
}

std::uint16_t SampleServer::port(Endpoint endpoint) const {
    return m_listeners.at(endpoint)->port();
}

std::uint16_t SampleServer::gamePort() const {
    return m_link->port();
}

// Takes the port from the listener, not from the options, where 0 stands for one the system
// chooses.
std::string SampleServer::url(Endpoint endpoint) const {
    const char* path = endpoint == Endpoint::login    ? kLoginPath
                       : endpoint == Endpoint::update ? kUpdatePath
                                                      : kTranslatePath;
    return "http://" + m_options.host + ":" + std::to_string(port(endpoint)) + path;
}

std::string SampleServer::readyLine() const {
    std::ostringstream line;
    line << "ready login=" << url(Endpoint::login) << " update=" << url(Endpoint::update)
         << " translate=" << url(Endpoint::translate) << " game=" << m_options.host << ":" << gamePort();
    return line.str();
}

// ---- The game protocol ----

std::uint16_t SampleServer::idOf(const google::protobuf::Descriptor& type) {
    MsgProto::MsgIndex id = MsgProto::MSG_INDEX_INIT;
    // The type MsgC2SHeartBeat is looked up as "MSG_MsgC2SHeartBeat"; a type without such an index
    // value gives 0, which send refuses.
    if (!MsgProto::MsgIndex_Parse(kIdPrefix + type.name(), &id)) return 0;
    return static_cast<std::uint16_t>(id);
}

void SampleServer::onRequest(std::uint16_t id, GameHandler handler) {
    const auto held = lock();
    m_gameHandlers[id] = std::move(handler);
}

void SampleServer::onFrame(std::uint16_t id, const std::string& body) {
    touch();
    const auto held = lock();
    if (m_link->isReadingAdmitted()) {
        // Recorded before it is handled, so a handler that reads the log finds its own request
        // there.
        record(ReceivedFrame{id, body});
        handleFrame(id, body);
        return;
    }
    // Before its login a connection is answered only what the login needs, and kept from the role request that
    // logs it in: what a connection that never logs in sends costs nothing to keep.
    if (id != MsgProto::MSG_MsgC2SReqRoleInfo && id != MsgProto::MSG_MsgC2SHeartBeat) return;
    handleFrame(id, body);
    // Asked again because the handler just run may have called admit(). A heartbeat before the
    // login is answered but leaves no entry.
    if (m_link->isReadingAdmitted()) record(ReceivedFrame{id, body});
}

void SampleServer::record(ReceivedFrame frame) {
    keepLatest(m_received, m_receivedBytes, std::move(frame), m_options.receivedLimit, m_options.receivedBytesLimit);
}

void SampleServer::handleFrame(std::uint16_t id, const std::string& body) {
    const auto found = m_gameHandlers.find(id);
    // An empty function set by onRequest silences an id; calling it would throw.
    if (found == m_gameHandlers.end() || !found->second) return;
    // The request's class, by the name that its id stands for.
    const std::string& name = MsgProto::MsgIndex_Name(static_cast<MsgProto::MsgIndex>(id));
    // An id outside the enum has an empty name and ends here.
    if (name.rfind(kIdPrefix, 0) != 0) return;
    // "MSG_MsgC2SHeartBeat" becomes "MsgProto.MsgC2SHeartBeat", which the pool finds only if its
    // generated class is linked in.
    const auto* type =
        google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(kPackage + name.substr(4));
    if (!type) return;
    const auto* prototype = google::protobuf::MessageFactory::generated_factory()->GetPrototype(type);
    std::unique_ptr<google::protobuf::Message> request(prototype->New());
    // A body that does not parse gets no answer, as a real server would drop it.
    if (!request->ParseFromString(body)) return;
    // A copy, since the handler may call onRequest for its own id, which would destroy the
    // function while it runs.
    const GameHandler handler = found->second;
    // Read once, because setAnswering takes no lock and may change the mode from another thread
    // meanwhile.
    const Answering answering = m_answering;
    if (answering == Answering::never) return;
    answeringTwice = answering == Answering::twice;
    handler(*request);
    answeringTwice = false;
}

bool SampleServer::send(const google::protobuf::Message& message) {
    const std::uint16_t id = idOf(*message.GetDescriptor());
    if (id == 0) return false;
    touch();
    const std::string body = message.SerializeAsString();
    // Only what a request's handler sends on this thread goes twice, not what another thread pushes meanwhile.
    if (answeringTwice && !m_link->send(id, body)) return false;
    return m_link->send(id, body);
}

// Goes out once even while answers are doubled, as it does not look at answeringTwice.
bool SampleServer::sendBody(std::uint16_t id, const std::string& body) {
    touch();
    return m_link->send(id, body);
}

void SampleServer::drop() {
    m_link->drop();
}

bool SampleServer::admit() {
    return m_link->admitReading();
}

void SampleServer::refuse() {
    m_link->closeReading();
}

bool SampleServer::isConnected() const {
    return m_link->isConnected();
}

int SampleServer::connectionCount() const {
    return m_link->connectionCount();
}

// Copies under the lock, so that the caller can go through the frames while new ones arrive.
std::vector<ReceivedFrame> SampleServer::receivedFrames() const {
    const auto held = lock();
    return {m_received.begin(), m_received.end()};
}

void SampleServer::clearReceived() {
    const auto held = lock();
    m_received.clear();
    m_httpReceived.clear();
    // The byte counts must fall with the logs, or keepLatest would go on dropping entries for
    // bytes no longer held.
    m_receivedBytes = 0;
    m_httpReceivedBytes = 0;
}

// ---- HTTP ----

void SampleServer::onPost(Endpoint endpoint, const std::string& path, HttpHandler handler) {
    const auto held = lock();
    m_httpHandlers[{endpoint, path}] = std::move(handler);
}

HttpReply SampleServer::onHttp(Endpoint endpoint, const std::string& method, const std::string& path,
                               const std::string& body) {
    touch();
    const auto held = lock();
    if (method == "GET") {
        const std::string prefix = kFilesPath;
        // "/files/a.zip" looks up "a.zip"; a path that does not begin with the prefix counts as
        // not found.
        const auto file = path.rfind(prefix, 0) == 0 ? m_files.find(path.substr(prefix.size())) : m_files.end();
        if (endpoint != Endpoint::update || file == m_files.end()) return {404, "", "text/plain"};
        return {200, file->second, "application/octet-stream"};
    }
    // Whatever is not a GET is read as a posted form. It is logged before the handler is looked
    // up, so a request answered with 404 can still be checked; a GET is not logged.
    HttpRequest request{path, parseForm(body)};
    keepLatest(m_httpReceived, m_httpReceivedBytes, request, m_options.receivedLimit, m_options.receivedBytesLimit);
    const auto found = m_httpHandlers.find({endpoint, path});
    if (found == m_httpHandlers.end() || !found->second) return {404, "", "text/plain"};
    // Copied for the same reason as in handleFrame: the handler may replace itself through onPost.
    const HttpHandler handler = found->second;
    return handler(request);
}

std::vector<HttpRequest> SampleServer::httpReceived(const std::string& path) const {
    const auto held = lock();
    std::vector<HttpRequest> found;
    for (const auto& request : m_httpReceived) {
        if (request.path == path) found.push_back(request);
    }
    return found;
}

void SampleServer::serveFile(const std::string& name, std::string bytes) {
    const auto held = lock();
    m_files[name] = std::move(bytes);
}

// The name goes in unescaped and must match the key given to serveFile.
std::string SampleServer::fileUrl(const std::string& name) const {
    return "http://" + m_options.host + ":" + std::to_string(port(Endpoint::update)) + kFilesPath + name;
}

// ---- Activity ----

void SampleServer::touch() {
    // An atomic store without the lock, so activity shows even while a long handler holds it.
    m_lastActivity = steadyTicks();
}

std::chrono::steady_clock::time_point SampleServer::lastActivity() const {
    return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(m_lastActivity.load()));
}

}  // namespace sample
