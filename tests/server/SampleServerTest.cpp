// The local server over real sockets on free loopback ports: its login, update and translation endpoints, the
// role request, the heartbeat and the time, its notices, and what journeys can do to it.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgIndex.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/build.pb.h>
#include <arpa/inet.h>
#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <rapidjson/document.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "GameClient.h"
#include "ServerLogin.h"
#include "server/Features.h"
#include "server/GameLink.h"
#include "server/HttpListener.h"
#include "server/SampleGuild.h"
#include "server/SamplePlayer.h"
#include "server/SampleServer.h"
#include "server/SampleTables.h"

namespace {

constexpr std::int64_t kStart = 1717200000;

// These tests bound what an answer holds, never how soon it comes: a client waits for it as long as the busiest
// machine takes (httplib's own limit, 5 s, is not that long under the sanitizers).
void patient(httplib::Client& client) {
    client.set_connection_timeout(GameClient::kPatience);
    client.set_read_timeout(GameClient::kPatience);
    client.set_write_timeout(GameClient::kPatience);
}

std::filesystem::path tables() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "res" / "data";
}

class SampleServerTest : public ::testing::Test {
protected:
    // A fixture's own options on top of the common ones.
    virtual void adjust(sample::ServerOptions&) {}

    void SetUp() override {
        sample::ServerOptions options;
        options.tableFolder = tables().string();
        options.clock = [this] { return m_seconds.load(); };
        options.startUnixTime = kStart;
        adjust(options);
        m_server = std::make_unique<sample::SampleServer>(options);
        std::string error;
        ASSERT_TRUE(m_server->start(error)) << error;
        for (const auto endpoint : {sample::Endpoint::login, sample::Endpoint::update, sample::Endpoint::translate}) {
            ASSERT_NE(m_server->port(endpoint), 0);
        }
        ASSERT_NE(m_server->gamePort(), 0);
    }

    // A form posted to an endpoint, its answer parsed.
    rapidjson::Document post(sample::Endpoint endpoint, const std::string& path, const httplib::Params& form,
                             int expectedStatus = 200) {
        httplib::Client client(m_server->host(), m_server->port(endpoint));
        patient(client);
        const auto answer = client.Post(path, form);
        rapidjson::Document json;
        EXPECT_TRUE(answer) << "no answer from " << path;
        if (!answer) return json;
        EXPECT_EQ(answer->status, expectedStatus);
        json.Parse(answer->body.c_str());
        return json;
    }

    // The client's form, its values percent-encoded, in the client's order.
    rapidjson::Document login() {
        httplib::Client client(m_server->host(), m_server->port(sample::Endpoint::login));
        patient(client);
        const auto answer = client.Post(sample::SampleServer::kLoginPath,
                                        "token=channel%20token%26%3D%3F&oid=player-7&channel_id=4001&"
                                        "device_id=device+one&cli_version=1.0.0&game_channel=google",
                                        "application/x-www-form-urlencoded");
        rapidjson::Document json;
        EXPECT_TRUE(answer && answer->status == 200);
        if (answer) json.Parse(answer->body.c_str());
        return json;
    }

    // The answer asked for, whatever the server pushes before it.
    template <typename Answer>
    Answer expectFrame(GameClient& client) {
        Answer answer;
        const auto frame = client.receiveOf(sample::SampleServer::idOf(*Answer::descriptor()));
        EXPECT_TRUE(frame) << "no " << Answer::descriptor()->name();
        if (!frame) return answer;
        EXPECT_EQ(frame->id, sample::SampleServer::idOf(*Answer::descriptor()));
        EXPECT_TRUE(answer.ParseFromString(frame->body));
        return answer;
    }

    MsgProto::MsgC2SReqRoleInfo roleRequest(const std::string& token) {
        MsgProto::MsgC2SReqRoleInfo request;
        request.mutable_m_head()->set_m_token(token);
        request.set_m_channel_id(4001);
        return request;
    }

    std::atomic<double> m_seconds{500};
    std::unique_ptr<sample::SampleServer> m_server;
};

TEST_F(SampleServerTest, LoginAnswersWithEveryKeyAndKeepsTheDecodedForm) {
    const auto answer = login();
    ASSERT_TRUE(answer.IsObject());
    EXPECT_EQ(answer["rep_code"].GetInt(), 0);
    EXPECT_STREQ(answer["oid"].GetString(), "player-7");
    EXPECT_GT(answer["key"].GetStringLength(), 0u);
    EXPECT_STREQ(answer["ip"].GetString(), "127.0.0.1");
    EXPECT_EQ(answer["port"].GetInt(), m_server->gamePort());
    EXPECT_TRUE(answer["serverid"].IsInt());
    EXPECT_EQ(answer["durl"].GetString(), m_server->url(sample::Endpoint::update));
    EXPECT_EQ(answer["translate_url"].GetString(), m_server->url(sample::Endpoint::translate));
    EXPECT_EQ(answer["active_server"].GetInt(), 1);
    EXPECT_FALSE(answer.HasMember("leftsecond"));
    EXPECT_FALSE(answer.HasMember("fboid"));

    const auto forms = m_server->httpReceived(sample::SampleServer::kLoginPath);
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms[0].field("token"), "channel token&=?");
    EXPECT_EQ(forms[0].field("device_id"), "device one");
    EXPECT_EQ(forms[0].form.front().first, "token");

    // Each login hands out a new token.
    EXPECT_STRNE(login()["key"].GetString(), answer["key"].GetString());
}

TEST_F(SampleServerTest, LoginTellsOfMaintenanceBoundAccountsAndRefusals) {
    {
        const auto held = m_server->lock();
        auto& settings = m_server->state().login;
        settings.active = false;
        settings.leftSecond = 125;
        settings.facebookId = "fb-1";
    }
    auto answer = login();
    EXPECT_EQ(answer["active_server"].GetInt(), 0);
    EXPECT_EQ(answer["leftsecond"].GetInt(), 125);
    EXPECT_STREQ(answer["fboid"].GetString(), "fb-1");
    EXPECT_FALSE(answer.HasMember("gpoid"));

    m_server->lock(), m_server->state().login.repCode = 7;
    answer = login();
    EXPECT_EQ(answer["rep_code"].GetInt(), 7);
    EXPECT_FALSE(answer.HasMember("key"));

    // A journey can stand any answer in for the endpoint's.
    m_server->onPost(sample::Endpoint::login, sample::SampleServer::kLoginPath,
                     [](const sample::HttpRequest&) { return sample::HttpReply{500, "down"}; });
    post(sample::Endpoint::login, sample::SampleServer::kLoginPath, {{"oid", "x"}}, 500);
}

TEST_F(SampleServerTest, UpdateCheckOffersNothingUnlessAnUpdateIsSet) {
    const httplib::Params check{{"version", "1.0.3"}, {"platform", "2"}, {"somd5", "abc"}};
    auto answer = post(sample::Endpoint::update, sample::SampleServer::kUpdatePath, check);
    EXPECT_EQ(answer["rep_code"].GetInt(), 0);
    EXPECT_STREQ(answer["version"].GetString(), "1.0.3");
    EXPECT_FALSE(answer.HasMember("res"));

    const std::string archive = "0123456789abcdef";
    m_server->serveFile("res.zip", archive);
    {
        const auto held = m_server->lock();
        auto& offer = m_server->state().update;
        offer.version = "1.0.4";
        offer.res = {m_server->fileUrl("res.zip"), "d41d8cd98f00b204e9800998ecf8427e"};
        offer.sub = {m_server->fileUrl("sub.zip"), "00000000000000000000000000000000"};
    }
    answer = post(sample::Endpoint::update, sample::SampleServer::kUpdatePath, check);
    EXPECT_STREQ(answer["version"].GetString(), "1.0.4");
    EXPECT_EQ(answer["package"].GetInt(), 0);
    EXPECT_EQ(answer["res"]["url"].GetString(), m_server->fileUrl("res.zip"));
    EXPECT_STREQ(answer["res"]["md5"].GetString(), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_TRUE(answer["sub"].IsObject());
    EXPECT_FALSE(answer.HasMember("so"));

    // The archive is served, in ranges as the downloader resumes; what is not served is not found.
    httplib::Client files(m_server->host(), m_server->port(sample::Endpoint::update));
    patient(files);
    const auto whole = files.Get("/files/res.zip");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->body, archive);
    // The archive is 16 bytes: "0123456789abcdef".
    struct Ranged {
        const char* range;
        int status;
        const char* body;
        const char* contentRange;
    };
    const Ranged ranges[] = {
        {"bytes=10-", 206, "abcdef", "bytes 10-15/16"}, {"bytes=2-4", 206, "234", "bytes 2-4/16"},
        {"bytes=14-99", 206, "ef", "bytes 14-15/16"},   {"bytes=-3", 206, "def", "bytes 13-15/16"},
        {"bytes=16-", 416, "", "bytes */16"},           {"bytes=0-1,4-5", 200, "0123456789abcdef", ""},
        {"bytes=5-2", 200, "0123456789abcdef", ""},     {"lines=1-2", 200, "0123456789abcdef", ""},
    };
    for (const Ranged& one : ranges) {
        SCOPED_TRACE(one.range);
        const auto part = files.Get("/files/res.zip", {{"Range", one.range}});
        ASSERT_TRUE(part);
        EXPECT_EQ(part->status, one.status);
        if (one.status != 416) EXPECT_EQ(part->body, one.body);
        EXPECT_EQ(part->get_header_value("Content-Range"), one.contentRange);
    }
    // The downloader's size probe asks for the headers alone.
    const auto probe = files.Head("/files/res.zip");
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->status, 200);
    EXPECT_EQ(probe->get_header_value("Content-Length"), "16");
    EXPECT_EQ(files.Get("/files/other.zip")->status, 404);

    m_server->lock(), m_server->state().update.package = 1, m_server->state().update.urlPackage = "market://x";
    answer = post(sample::Endpoint::update, sample::SampleServer::kUpdatePath, check);
    EXPECT_EQ(answer["package"].GetInt(), 1);
    EXPECT_STREQ(answer["urlpackage"].GetString(), "market://x");
    EXPECT_FALSE(answer.HasMember("res"));
}

TEST_F(SampleServerTest, TranslationMarksEveryTextWithItsLanguageButTheSamplesLinesInChineseAndEnglish) {
    auto answer = post(sample::Endpoint::translate, sample::SampleServer::kTranslatePath,
                       {{"to", "fr"}, {"role", "77"}, {"text", R"({"text":[{"5":"hello"},{"9":"a & b"}]})"}});
    EXPECT_EQ(answer["rep_code"].GetInt(), 0);
    EXPECT_STREQ(answer["rep_translate_result"]["5"].GetString(), "[fr] hello");
    EXPECT_STREQ(answer["rep_translate_result"]["9"].GetString(), "[fr] a & b");
    EXPECT_STREQ(answer["role_id"].GetString(), "77");

    // In Chinese the sample's own lines read as a translation would; a text it does not know keeps the mark.
    answer =
        post(sample::Endpoint::translate, sample::SampleServer::kTranslatePath,
             {{"to", "zh"}, {"text", R"({"text":[{"1":"Commander, can you help me with my wall?"},{"2":"hello"}]})"}});
    EXPECT_STREQ(answer["rep_translate_result"]["1"].GetString(), "指挥官，能帮我修一下城墙吗？");
    EXPECT_STREQ(answer["rep_translate_result"]["2"].GetString(), "[zh] hello");

    // The sample's commanders speak English: a text asked for in English comes back as it was said.
    answer = post(
        sample::Endpoint::translate, sample::SampleServer::kTranslatePath,
        {{"to", "en"}, {"role", "7"}, {"text", R"({"text":[{"1":"Commander, can you help me?"},{"2":"[x] y"}]})"}});
    EXPECT_STREQ(answer["rep_translate_result"]["1"].GetString(), "Commander, can you help me?");
    EXPECT_STREQ(answer["rep_translate_result"]["2"].GetString(), "[x] y");

    answer = post(sample::Endpoint::translate, sample::SampleServer::kTranslatePath,
                  {{"to", "de"}, {"role", "0"}, {"text", "not json"}});
    EXPECT_NE(answer["rep_code"].GetInt(), 0);
}

// A language the client does not ask for is refused, and however many texts a request carries, its answer stays
// within what the client reads of one: the texts that fit are translated, in their order.
TEST_F(SampleServerTest, TranslationAsksAKnownLanguageAndItsAnswerIsBounded) {
    constexpr std::size_t kAnswerLimit = std::size_t{1} << 20;
    for (const std::string& language : {std::string(100'000, 'x'), std::string("xx"), std::string("fr ")}) {
        const auto answer = post(sample::Endpoint::translate, sample::SampleServer::kTranslatePath,
                                 {{"to", language}, {"text", R"({"text":[{"1":"hi"}]})"}});
        EXPECT_NE(answer["rep_code"].GetInt(), 0) << language.substr(0, 8);
    }
    // Empty texts in a form left unencoded, which the server reads as written: 110,000 of them take 990 KB to ask
    // for and would take 1.3 MB to answer.
    constexpr int kTexts = 110'000;
    std::string texts = R"({"text":[)";
    for (int id = 0; id < kTexts; ++id) texts += (id ? ",{\"" : "{\"") + std::to_string(id % 10) + R"(":""})";
    texts += "]}";
    httplib::Client client(m_server->host(), m_server->port(sample::Endpoint::translate));
    patient(client);
    const auto answer = client.Post(sample::SampleServer::kTranslatePath, "to=fr&role=7&text=" + texts,
                                    "application/x-www-form-urlencoded");
    ASSERT_TRUE(answer);
    EXPECT_LE(answer->body.size(), kAnswerLimit);
    rapidjson::Document json;
    json.Parse(answer->body.c_str());
    ASSERT_TRUE(json.IsObject());
    EXPECT_EQ(json["rep_code"].GetInt(), 0);
    EXPECT_STREQ(json["role_id"].GetString(), "7");
    const auto& result = json["rep_translate_result"];
    EXPECT_GT(result.MemberCount(), kTexts / 2u);
    EXPECT_LT(result.MemberCount(), static_cast<unsigned>(kTexts));
    EXPECT_STREQ(result["0"].GetString(), "[fr] ");
}

TEST_F(SampleServerTest, TranslationOfATextNestedAMillionDeepIsRefusedAndTheServerLives) {
    // Brackets need no escaping in a form: the whole text stays under the body limit and reaches the parser.
    httplib::Client client(m_server->host(), m_server->port(sample::Endpoint::translate));
    patient(client);
    const auto nested = client.Post(sample::SampleServer::kTranslatePath, "text=" + std::string(1'000'000, '['),
                                    "application/x-www-form-urlencoded");
    ASSERT_TRUE(nested) << "the server died";
    EXPECT_EQ(nested->status, 200);
    rapidjson::Document answer;
    answer.Parse(nested->body.c_str());
    ASSERT_TRUE(answer.IsObject());
    EXPECT_NE(answer["rep_code"].GetInt(), 0);
    EXPECT_EQ(m_server->httpReceived(sample::SampleServer::kTranslatePath).back().field("text").size(), 1'000'000u);
    answer = post(sample::Endpoint::translate, sample::SampleServer::kTranslatePath,
                  {{"to", "fr"}, {"text", R"({"text":[{"1":"still here"}]})"}});
    EXPECT_STREQ(answer["rep_translate_result"]["1"].GetString(), "[fr] still here");
}

// A body of exactly `size` bytes in the shape of a content type, its bulk in one text field.
std::string bodyOf(const std::string& contentType, std::size_t size) {
    std::string head = "text=";
    std::string tail;
    if (contentType == "application/json") {
        head = R"({"text":")";
        tail = R"("})";
    } else if (contentType.rfind("multipart/", 0) == 0) {
        head = "--edge\r\nContent-Disposition: form-data; name=\"text\"\r\n\r\n";
        tail = "\r\n--edge--\r\n";
    }
    return head + std::string(size - head.size() - tail.size(), 'a') + tail;
}

TEST_F(SampleServerTest, BodiesOverTheLimitAreRefusedOnEveryEndpointWhateverTheirType) {
    constexpr std::size_t kLimit = sample::HttpListener::kMaxBodySize;
    constexpr std::size_t kChunkedExcess = 200;
    const std::map<sample::Endpoint, const char*> paths{
        {sample::Endpoint::login, sample::SampleServer::kLoginPath},
        {sample::Endpoint::update, sample::SampleServer::kUpdatePath},
        {sample::Endpoint::translate, sample::SampleServer::kTranslatePath}};
    // An empty type sends no Content-Type at all.
    const std::vector<std::string> types{"application/x-www-form-urlencoded", "application/json",
                                         "multipart/form-data; boundary=edge", "text/plain", ""};
    for (const auto& [endpoint, path] : paths) {
        httplib::Client client(m_server->host(), m_server->port(endpoint));
        patient(client);
        for (const auto& type : types) {
            SCOPED_TRACE(std::string(path) + " as '" + type + "'");
            const auto over = client.Post(path, bodyOf(type, kLimit + 1), type.c_str());
            ASSERT_TRUE(over) << "no answer";
            EXPECT_EQ(over->status, 413);
            // One sent without a length, in chunks, adds up past the limit just the same.
            const auto chunked = client.Post(
                path,
                [&type](std::size_t, httplib::DataSink& sink) {
                    // Past the limit by its text alone, so that a multipart body is over by what its part holds.
                    const std::string body = bodyOf(type, kLimit + kChunkedExcess);
                    const std::size_t half = body.size() / 2;
                    sink.write(body.data(), half);
                    sink.write(body.data() + half, body.size() - half);
                    sink.done();
                    return true;
                },
                type.c_str());
            ASSERT_TRUE(chunked) << "no answer in chunks";
            EXPECT_EQ(chunked->status, 413);
        }
        EXPECT_TRUE(m_server->httpReceived(path).empty()) << path << ": a refused body reached the handler";
        // A body of the limit itself is served, and taken whole: its text is the body less the field's name.
        const auto at = client.Post(path, bodyOf(types[0], kLimit), types[0].c_str());
        ASSERT_TRUE(at);
        EXPECT_EQ(at->status, 200) << path;
        const auto taken = m_server->httpReceived(path);
        ASSERT_EQ(taken.size(), 1u) << path;
        EXPECT_EQ(taken[0].field("text").size(), (std::size_t{1} << 20) - std::string_view("text=").size()) << path;
    }
}

// The server with a short deadline for an HTTP request to arrive, so that overdue ones are seen closing.
class SlowPeersTest : public SampleServerTest {
protected:
    // Long enough that the login below is answered well inside it however busy the machine; what the test shows is
    // that the login's answer comes while the slow connections are all still held, not how soon.
    static constexpr auto kDeadline = std::chrono::seconds(4);

    void adjust(sample::ServerOptions& options) override { options.httpDeadline = kDeadline; }

    // A loopback connection to a port, not yet sending anything; -1 when it cannot be made.
    static int connectTo(std::uint16_t port) {
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (socket >= 0 && ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) {
            return socket;
        }
        if (socket >= 0) ::close(socket);
        return -1;
    }

    // Whether the server has closed the connection: a read finds its end (or a reset) without waiting.
    static bool closedByServer(int socket) {
        char byte = 0;
        const ssize_t read = ::recv(socket, &byte, 1, MSG_DONTWAIT);
        return read == 0 || (read < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    }
};

// Connections that trickle a header a byte at a time, and many that send nothing, neither hold up a login nor
// stay past the deadline, however steadily the slow ones keep sending.
TEST_F(SlowPeersTest, SlowAndIdleConnectionsNeitherStopALoginNorOutliveTheDeadline) {
    using namespace std::chrono_literals;
    constexpr int kSlow = 20;
    constexpr int kIdle = 300;
    const std::uint16_t port = m_server->port(sample::Endpoint::login);
    std::vector<int> slow;
    std::vector<int> idle;
    for (int at = 0; at < kSlow; ++at) slow.push_back(connectTo(port));
    for (int at = 0; at < kIdle; ++at) idle.push_back(connectTo(port));
    ASSERT_EQ(std::count(slow.begin(), slow.end(), -1) + std::count(idle.begin(), idle.end(), -1), 0);
    const std::string header = "POST /Login.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 5\r\n";
    std::atomic<bool> trickling{true};
    std::thread trickle([&slow, &header, &trickling] {
        for (std::size_t at = 0; trickling && at < header.size(); ++at) {
            for (const int socket : slow) ::send(socket, header.data() + at, 1, MSG_NOSIGNAL);
            std::this_thread::sleep_for(50ms);
        }
    });

    std::this_thread::sleep_for(200ms);
    const auto answer = login();
    EXPECT_EQ(answer["rep_code"].GetInt(), 0);
    // Answered before the deadline let go of a single slow one: they did not hold it up.
    int slowHeld = 0;
    for (const int socket : slow) slowHeld += closedByServer(socket) ? 0 : 1;
    EXPECT_EQ(slowHeld, kSlow) << "the login waited for the slow connections to be closed";

    // Past the deadline every one of them is closed, however long the server takes to look, and the trickle of the
    // slow ones never finishes a header.
    std::this_thread::sleep_for(kDeadline);
    std::vector<int> open = slow;
    open.insert(open.end(), idle.begin(), idle.end());
    const auto end = std::chrono::steady_clock::now() + GameClient::kPatience;
    while (!open.empty() && std::chrono::steady_clock::now() < end) {
        std::erase_if(open, closedByServer);
        std::this_thread::sleep_for(20ms);
    }
    const auto stillOpen = [&open](const std::vector<int>& sockets) {
        return std::count_if(sockets.begin(), sockets.end(),
                             [&open](int socket) { return std::find(open.begin(), open.end(), socket) != open.end(); });
    };
    const auto slowOpen = stillOpen(slow);
    const auto idleOpen = stillOpen(idle);
    trickling = false;
    trickle.join();
    EXPECT_EQ(slowOpen, 0);
    EXPECT_EQ(idleOpen, 0);
    for (const int socket : slow) ::close(socket);
    for (const int socket : idle) ::close(socket);
    // A connection that sends its request in time is answered as ever.
    EXPECT_EQ(login()["rep_code"].GetInt(), 0);
}

// A request that announces a body past 1 MiB is refused with 413 before any of it comes when it waits to be told
// to send it, or announces more than 16 MiB; up to that, the body is read first, so that a peer that sends at
// once is not reset before it reads the refusal, and one that never sends it is closed at the deadline. A chunk
// that declares more than it sends can only be counted as it comes, and is closed at the deadline with no answer.
TEST_F(SlowPeersTest, ABodyAnnouncedPastTheLimitIsRefusedBeforeItComes) {
    const struct {
        const char* headers;
        const char* answer;
    } cases[] = {
        {"Content-Length: 1048577\r\nExpect: 100-continue\r\n\r\n", "HTTP/1.1 413"},
        {"Content-Length: 1048576\r\nExpect: 100-Continue\r\n\r\n", "HTTP/1.1 100"},
        {"Content-Length: 16777217\r\n\r\n", "HTTP/1.1 413"},
        {"Content-Length: 2147483648\r\n\r\n", "HTTP/1.1 413"},
        {"Content-Length: 16777216\r\n\r\n", ""},
        {"Transfer-Encoding: chunked\r\n\r\n7fffffffffffffff\r\n", ""},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.headers);
        const int socket = connectTo(m_server->port(sample::Endpoint::translate));
        ASSERT_GE(socket, 0);
        timeval limit{60, 0};
        ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        const std::string request = std::string("POST ") + sample::SampleServer::kTranslatePath +
                                    " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + one.headers;
        ASSERT_EQ(::send(socket, request.data(), request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(request.size()));
        // Whatever comes until the server has answered or closed the connection.
        std::string answer;
        char buffer[4096];
        while (answer.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            answer.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(socket);
        EXPECT_EQ(answer.substr(0, std::string_view(one.answer).size()), one.answer);
        if (*one.answer == '\0') EXPECT_EQ(answer, "");
    }
    EXPECT_TRUE(m_server->httpReceived(sample::SampleServer::kTranslatePath).empty());
}

// The deadline runs while a connection waits for its next request: a kept-alive connection that asks again in
// time is served however long it has been open, its deadline starting again after each answer.
TEST_F(SlowPeersTest, AKeptAliveConnectionIsGivenTheDeadlineAnewAfterEachAnswer) {
    const auto opened = std::chrono::steady_clock::now();
    const int socket = connectTo(m_server->port(sample::Endpoint::login));
    ASSERT_GE(socket, 0);
    const std::string request =
        "POST /Login.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
        "Content-Length: 10\r\n\r\noid=keeper";
    // Sends the request and reads up to the end of its answer's JSON; false when the connection has ended.
    const auto ask = [socket, &request] {
        if (::send(socket, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) {
            return false;
        }
        std::string answer;
        char chunk[4096];
        while (answer.find("HTTP/1.1 200") == std::string::npos || answer.back() != '}') {
            const ssize_t got = ::recv(socket, chunk, sizeof chunk, 0);
            if (got <= 0) return false;
            answer.append(chunk, static_cast<std::size_t>(got));
        }
        return true;
    };
    ASSERT_TRUE(ask());
    std::this_thread::sleep_until(opened + kDeadline * 3 / 4);
    ASSERT_TRUE(ask());
    // Past the deadline as counted from the connection's start, well within it as counted from the last answer.
    std::this_thread::sleep_until(opened + kDeadline * 5 / 4);
    EXPECT_TRUE(ask()) << "the connection was closed by a deadline that did not start again";
    ::close(socket);
    EXPECT_EQ(m_server->httpReceived(sample::SampleServer::kLoginPath).size(), 3u);
}

TEST_F(SampleServerTest, RoleRequestWithTheIssuedTokenGetsAMidGamePlayerFromTheTables) {
    const std::string token = login()["key"].GetString();
    // Someone else's token is refused with the token notice, and no snapshot: the connection is closed.
    GameClient stranger;
    ASSERT_TRUE(stranger.connect(m_server->gamePort()));
    ASSERT_TRUE(stranger.send(MsgProto::MSG_MsgC2SReqRoleInfo, roleRequest("stale")));
    EXPECT_EQ(expectFrame<MsgProto::MsgS2CNotifyError>(stranger).m_etype(), sample::ErrorNotice::kTokenTimeout);
    EXPECT_TRUE(stranger.waitForClose());
    EXPECT_FALSE(m_server->isConnected());

    GameClient client;
    ASSERT_TRUE(client.connect(m_server->gamePort()));
    ASSERT_TRUE(client.send(MsgProto::MSG_MsgC2SReqRoleInfo, roleRequest(token)));
    const auto snapshot = expectFrame<MsgProto::MsgS2CAckRoleInfo>(client);
    EXPECT_EQ(snapshot.m_role().m_uid(), sample::SamplePlayer::kRoleId);
    EXPECT_FALSE(snapshot.m_role().m_strname().empty());
    const auto& city = snapshot.m_city();
    EXPECT_EQ(city.m_food(), sample::SamplePlayer::kFood);
    EXPECT_GT(city.m_soldier_size(), 0);
    EXPECT_GT(city.m_bag().m_items_size(), 0);

    // Every building names a row of the table, one per type: built ones at their level, the others as locked slots
    // of their first level. The main base is below the top, so that there is an upgrade to try.
    std::map<std::uint32_t, const TableProto::build*> rows;
    std::map<std::uint32_t, std::uint32_t> top;
    for (const auto& row : m_server->tables().builds().m_datas()) {
        rows[row.m_buildid()] = &row;
        top[row.m_buildtype()] = std::max(top[row.m_buildtype()], row.m_buildlevel());
    }
    std::map<std::uint32_t, std::uint32_t> levels;
    int locked = 0;
    for (const auto& building : city.m_build()) {
        ASSERT_TRUE(rows.count(building.m_buildid())) << building.m_buildid();
        const auto& row = *rows[building.m_buildid()];
        EXPECT_TRUE(levels.emplace(row.m_buildtype(), row.m_buildlevel()).second) << "type twice";
        if (building.m_state() == MsgProto::RoleBuild::ebs_lock) {
            ++locked;
            EXPECT_EQ(row.m_buildlevel(), 1u);
        }
    }
    EXPECT_EQ(levels.size(), top.size());
    EXPECT_GT(locked, 0);
    EXPECT_LT(levels[sample::SamplePlayer::kMainBaseType], top[sample::SamplePlayer::kMainBaseType]);
    EXPECT_EQ(city.m_utableid(), levels[sample::SamplePlayer::kMainBaseType]);
    // The first farm's slot waits for the home base's guide; the further farms produce.
    EXPECT_EQ(levels[117], 1u);
    EXPECT_FALSE(city.has_m_fun_food());
    ASSERT_GT(city.m_resourceex_data().m_fun_food_ex_size(), 0);
    EXPECT_GT(city.m_resourceex_data().m_fun_food_ex(0).m_bph(), 0u);

    // Only the login that was taken is kept, not the stranger's.
    const auto roles = m_server->received<MsgProto::MsgC2SReqRoleInfo>();
    ASSERT_EQ(roles.size(), 1u);
    EXPECT_EQ(roles[0].m_head().m_token(), token);
}

// A connection is served only once it has logged in with the issued token: before, only its heartbeat is
// answered; a refused login closes it; and the player's connection gives way only to one that has logged in.
TEST_F(SampleServerTest, AConnectionIsServedOnlyOnceItHasLoggedIn) {
    const std::string token = login()["key"].GetString();
    GameClient player;
    ASSERT_TRUE(player.connect(m_server->gamePort()));
    ASSERT_TRUE(logIn(player, token));

    GameClient stranger;
    ASSERT_TRUE(stranger.connect(m_server->gamePort()));
    ASSERT_TRUE(stranger.send(MsgProto::MSG_MsgC2SHeartBeat, MsgProto::MsgC2SHeartBeat()));
    expectFrame<MsgProto::MsgS2CHeartBeat>(stranger);
    // Requests that would change the player's record, and one that only asks: none is served.
    ASSERT_TRUE(stranger.send(MsgProto::MSG_MsgC2SReqGuildDel, MsgProto::MsgC2SReqGuildDel()));
    MsgProto::MsgC2SReqWithdraw withdraw;
    withdraw.set_m_depositid(sample::Bank::depositId(1, 1));
    ASSERT_TRUE(stranger.send(MsgProto::MSG_MsgC2SReqWithdraw, withdraw));
    ASSERT_TRUE(stranger.send(MsgProto::MSG_MsgC2SReqTime, MsgProto::MsgC2SReqTime()));
    EXPECT_FALSE(stranger.receive(std::chrono::milliseconds(300)));
    EXPECT_FALSE(player.receive(std::chrono::milliseconds(50))) << "the player hears nothing of it";
    // Nor is any of it kept: only the player's login is.
    std::vector<std::uint16_t> kept;
    for (const auto& frame : m_server->receivedFrames()) kept.push_back(frame.id);
    EXPECT_EQ(kept, (std::vector<std::uint16_t>{MsgProto::MSG_MsgC2SReqRoleInfo, MsgProto::MSG_MsgC2SHeartBeat}));
    {
        const auto held = m_server->lock();
        EXPECT_TRUE(m_server->state().guild->exists);
        EXPECT_EQ(m_server->state().player->m_city().m_bankdeposit().m_deposit_size(), 2);
    }

    // A refused login closes the stranger's connection; the player's lives on and is served.
    ASSERT_TRUE(stranger.send(MsgProto::MSG_MsgC2SReqRoleInfo, roleRequest("stale")));
    EXPECT_EQ(expectFrame<MsgProto::MsgS2CNotifyError>(stranger).m_etype(), sample::ErrorNotice::kTokenTimeout);
    EXPECT_TRUE(stranger.waitForClose());
    ASSERT_TRUE(player.send(MsgProto::MSG_MsgC2SReqTime, MsgProto::MsgC2SReqTime()));
    expectFrame<MsgProto::MsgS2CAckTime>(player);

    // Waiting candidates are few: a newer one closes the oldest.
    std::vector<std::unique_ptr<GameClient>> waiting;
    for (std::size_t at = 0; at <= sample::GameLink::kWaitingLimit; ++at) {
        waiting.push_back(std::make_unique<GameClient>());
        ASSERT_TRUE(waiting.back()->connect(m_server->gamePort()));
    }
    EXPECT_TRUE(waiting.front()->waitForClose());
    EXPECT_TRUE(m_server->isConnected());

    // The player's new connection takes over once it has logged in.
    GameClient again;
    ASSERT_TRUE(again.connect(m_server->gamePort()));
    ASSERT_TRUE(logIn(again, token));
    EXPECT_TRUE(player.waitForClose());
    ASSERT_TRUE(again.send(MsgProto::MSG_MsgC2SReqTime, MsgProto::MsgC2SReqTime()));
    expectFrame<MsgProto::MsgS2CAckTime>(again);
}

TEST_F(SampleServerTest, HeartbeatAndTimeAreAnsweredOnTheSharedClock) {
    GameClient client;
    ASSERT_TRUE(client.connect(m_server->gamePort()));
    ASSERT_TRUE(client.send(MsgProto::MSG_MsgC2SHeartBeat, MsgProto::MsgC2SHeartBeat()));
    expectFrame<MsgProto::MsgS2CHeartBeat>(client);
    ASSERT_TRUE(logIn(client));

    m_seconds = m_seconds + 90.5;
    MsgProto::MsgC2SReqTime request;
    request.set_m_local(4242);
    ASSERT_TRUE(client.send(MsgProto::MSG_MsgC2SReqTime, request));
    const auto time = expectFrame<MsgProto::MsgS2CAckTime>(client);
    EXPECT_EQ(time.m_local(), 4242u);
    EXPECT_EQ(time.m_server(), static_cast<std::uint64_t>(kStart + 90));
}

TEST_F(SampleServerTest, NoticesPushesReplacedAnswersAndDrops) {
    GameClient client;
    ASSERT_TRUE(client.connect(m_server->gamePort()));
    ASSERT_TRUE(logIn(client));
    const auto login = m_server->traffic();
    ASSERT_TRUE(client.send(MsgProto::MSG_MsgC2SHeartBeat, MsgProto::MsgC2SHeartBeat()));
    expectFrame<MsgProto::MsgS2CHeartBeat>(client);
    ASSERT_TRUE(m_server->isConnected());

    EXPECT_TRUE(sample::ErrorNotice::kick(*m_server));
    EXPECT_EQ(expectFrame<MsgProto::MsgS2CNotifyError>(client).m_etype(), sample::ErrorNotice::kKick);
    EXPECT_TRUE(sample::ErrorNotice::shutdown(*m_server));
    EXPECT_EQ(expectFrame<MsgProto::MsgS2CNotifyError>(client).m_etype(), sample::ErrorNotice::kServerShutdown);
    EXPECT_FALSE(sample::ErrorNotice::send(*m_server, 99999)) << "not a code of the protocol";

    // A heartbeat left unanswered, as a journey of the time-out would have it.
    m_server->onRequest<MsgProto::MsgC2SHeartBeat>([](const MsgProto::MsgC2SHeartBeat&) {});
    ASSERT_TRUE(client.send(MsgProto::MSG_MsgC2SHeartBeat, MsgProto::MsgC2SHeartBeat()));
    EXPECT_FALSE(client.receive(std::chrono::milliseconds(200)));
    // The frames of the connection, handled and written, by which journeys know that all was answered.
    const auto traffic = m_server->traffic();
    EXPECT_TRUE(traffic.connected);
    EXPECT_EQ(traffic.handled, kLoginFrames + 2);
    EXPECT_EQ(traffic.written, login.queued + 3);

    m_server->drop();
    EXPECT_TRUE(client.waitForClose());
    EXPECT_FALSE(m_server->isConnected());
    EXPECT_FALSE(m_server->traffic().connected);
    EXPECT_FALSE(m_server->send(MsgProto::MsgS2CHeartBeat()));

    // The client comes back on a new connection, its heartbeats answered again.
    sample::installClock(*m_server);
    GameClient again;
    ASSERT_TRUE(again.connect(m_server->gamePort()));
    ASSERT_TRUE(logIn(again));
    ASSERT_TRUE(again.send(MsgProto::MSG_MsgC2SReqTime, MsgProto::MsgC2SReqTime()));
    expectFrame<MsgProto::MsgS2CAckTime>(again);
    EXPECT_EQ(m_server->connectionCount(), 2);
}

TEST_F(SampleServerTest, AFrameShorterThanItsIdEndsTheConnection) {
    GameClient client;
    ASSERT_TRUE(client.connect(m_server->gamePort()));
    ASSERT_TRUE(client.sendRaw(std::string("\x01\x00\x6b\x00", 4)));
    EXPECT_TRUE(client.waitForClose());
}

TEST_F(SampleServerTest, TheReceivedLogKeepsTheNewestFrames) {
    constexpr int kFrames = 20000;
    constexpr std::size_t kKept = 10000;
    GameClient client;
    ASSERT_TRUE(client.connect(m_server->gamePort()));
    ASSERT_TRUE(logIn(client));
    const std::uint64_t handled = kLoginFrames + kFrames;
    std::string frames;
    for (int at = 0; at < kFrames; ++at) {
        MsgProto::MsgC2SReqTime request;
        request.set_m_local(static_cast<std::uint64_t>(at));
        const std::string body = request.SerializeAsString();
        const std::size_t length = body.size() + 2;
        frames += {static_cast<char>(length & 0xFF), static_cast<char>(length >> 8),
                   static_cast<char>(MsgProto::MSG_MsgC2SReqTime & 0xFF),
                   static_cast<char>(MsgProto::MSG_MsgC2SReqTime >> 8)};
        frames += body;
    }
    ASSERT_TRUE(client.sendRaw(frames));
    const auto end = std::chrono::steady_clock::now() + GameClient::kPatience;
    while (m_server->traffic().handled < handled && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(m_server->traffic().handled, handled);
    const auto kept = m_server->received<MsgProto::MsgC2SReqTime>();
    ASSERT_EQ(kept.size(), kKept);
    EXPECT_EQ(kept.front().m_local(), kFrames - kKept);
    EXPECT_EQ(kept.back().m_local(), static_cast<std::uint64_t>(kFrames - 1));
}

TEST_F(SampleServerTest, AJourneyMayKeepMoreOrFewerRequests) {
    sample::ServerOptions options;
    options.tableFolder = tables().string();
    options.receivedLimit = 3;
    sample::SampleServer server(options);
    std::string error;
    ASSERT_TRUE(server.start(error)) << error;
    httplib::Client client(server.host(), server.port(sample::Endpoint::translate));
    patient(client);
    for (int at = 0; at < 5; ++at) {
        ASSERT_TRUE(client.Post(sample::SampleServer::kTranslatePath, "to=" + std::to_string(at),
                                "application/x-www-form-urlencoded"));
    }
    const auto kept = server.httpReceived(sample::SampleServer::kTranslatePath);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept.front().field("to"), "2");
    EXPECT_EQ(kept.back().field("to"), "4");
}

// Frames and HTTP requests that would together pass the bytes the received logs may hold push out the oldest;
// the newest is kept, however large.
TEST_F(SampleServerTest, TheReceivedLogsHoldAtMostTheirBytes) {
    constexpr std::size_t kLimit = 100000;
    constexpr std::size_t kPadding = 30000;
    constexpr int kSent = 10;
    sample::ServerOptions options;
    options.tableFolder = tables().string();
    options.receivedBytesLimit = kLimit;
    sample::SampleServer server(options);
    std::string error;
    ASSERT_TRUE(server.start(error)) << error;

    GameClient game;
    ASSERT_TRUE(game.connect(server.gamePort()));
    ASSERT_TRUE(logIn(game));
    for (int at = 0; at < kSent; ++at) {
        MsgProto::MsgC2SReqTime request;
        request.set_m_local(static_cast<std::uint64_t>(at));
        // A field the message does not know, which parses and is kept with the body.
        request.GetReflection()->MutableUnknownFields(&request)->AddLengthDelimited(15, std::string(kPadding, 'x'));
        ASSERT_TRUE(game.send(MsgProto::MSG_MsgC2SReqTime, request));
        ASSERT_TRUE(game.receive());
    }
    const auto frames = server.received<MsgProto::MsgC2SReqTime>();
    ASSERT_EQ(frames.size(), kLimit / kPadding);
    EXPECT_EQ(frames.front().m_local(), static_cast<std::uint64_t>(kSent - kLimit / kPadding));
    EXPECT_EQ(frames.back().m_local(), static_cast<std::uint64_t>(kSent - 1));
    std::size_t bytes = 0;
    for (const auto& frame : server.receivedFrames()) bytes += frame.body.size();
    EXPECT_LE(bytes, kLimit);

    httplib::Client http(server.host(), server.port(sample::Endpoint::translate));

    patient(http);
    for (int at = 0; at < kSent; ++at) {
        ASSERT_TRUE(http.Post(sample::SampleServer::kTranslatePath,
                              "to=" + std::to_string(at) + "&text=" + std::string(kPadding, 'x'),
                              "application/x-www-form-urlencoded"));
    }
    auto posts = server.httpReceived(sample::SampleServer::kTranslatePath);
    ASSERT_EQ(posts.size(), kLimit / kPadding);
    EXPECT_EQ(posts.front().field("to"), std::to_string(kSent - kLimit / kPadding));
    EXPECT_EQ(posts.back().field("to"), std::to_string(kSent - 1));
    ASSERT_TRUE(http.Post(sample::SampleServer::kTranslatePath, "to=big&text=" + std::string(kLimit, 'x'),
                          "application/x-www-form-urlencoded"));
    posts = server.httpReceived(sample::SampleServer::kTranslatePath);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].field("to"), "big");
}

// A form of empty fields costs what its pairs take to keep, not the nothing of their names and values; pairs
// with neither name nor value are not kept at all.
TEST_F(SampleServerTest, TheReceivedLogCountsTheFormPairsItKeeps) {
    constexpr std::size_t kLimit = 1'000'000;
    constexpr int kPairs = 10'000;
    sample::ServerOptions options;
    options.tableFolder = tables().string();
    options.receivedBytesLimit = kLimit;
    sample::SampleServer server(options);
    std::string error;
    ASSERT_TRUE(server.start(error)) << error;
    httplib::Client http(server.host(), server.port(sample::Endpoint::translate));
    patient(http);
    std::string empties;
    std::string nothings;
    for (int pair = 0; pair < kPairs; ++pair) empties += "a=&", nothings += "=&&";
    for (int at = 0; at < 10; ++at) {
        ASSERT_TRUE(http.Post(sample::SampleServer::kTranslatePath, "to=" + std::to_string(at) + "&" + empties,
                              "application/x-www-form-urlencoded"));
    }
    auto posts = server.httpReceived(sample::SampleServer::kTranslatePath);
    ASSERT_FALSE(posts.empty());
    std::size_t kept = 0;
    for (const auto& post : posts) kept += post.form.size() * sizeof(post.form[0]);
    EXPECT_LE(kept, kLimit);
    EXPECT_EQ(posts.back().field("to"), "9");
    EXPECT_EQ(posts.back().form.size(), kPairs + 1u);

    ASSERT_TRUE(http.Post(sample::SampleServer::kTranslatePath, nothings + "to=last&" + nothings,
                          "application/x-www-form-urlencoded"));
    posts = server.httpReceived(sample::SampleServer::kTranslatePath);
    ASSERT_EQ(posts.back().form.size(), 1u);
    EXPECT_EQ(posts.back().field("to"), "last");
}

// The server with small limits on what a client that does not read may cost, and heartbeats answered with frames
// big enough to fill the socket's buffers in a few hundred.
class StalledClientTest : public SampleServerTest {
protected:
    // Long enough that the answers below come well inside it however busy the machine: the test shows that they come
    // while the stalled client is still held, not how soon.
    static constexpr auto kStall = std::chrono::seconds(4);
    static constexpr int kRequests = 200;
    static constexpr int kSmallReceiveBuffer = 4096;

    void adjust(sample::ServerOptions& options) override {
        options.link.maxQueuedBytes = std::size_t{64} << 20;
        options.link.stallLimit = kStall;
    }

    void SetUp() override {
        SampleServerTest::SetUp();
        m_server->onRequest<MsgProto::MsgC2SHeartBeat>([this](const MsgProto::MsgC2SHeartBeat&) {
            m_server->sendBody(MsgProto::MSG_MsgS2CHeartBeat, std::string(60000, '\0'));
        });
    }
};

TEST_F(StalledClientTest, OthersAreAnsweredPromptlyAndTheStalledClientIsDropped) {
    using namespace std::chrono_literals;
    GameClient stalled;
    ASSERT_TRUE(stalled.connect(m_server->gamePort(), kSmallReceiveBuffer));
    ASSERT_TRUE(logIn(stalled));
    const std::uint64_t handled = kLoginFrames + kRequests;
    for (int at = 0; at < kRequests; ++at) {
        ASSERT_TRUE(stalled.send(MsgProto::MSG_MsgC2SHeartBeat, MsgProto::MsgC2SHeartBeat()));
    }
    // Every request handled, though its answers cannot all be written: no handler waits on the client.
    const auto end = std::chrono::steady_clock::now() + GameClient::kPatience;
    while (m_server->traffic().handled < handled && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(5ms);
    }
    const auto traffic = m_server->traffic();
    ASSERT_EQ(traffic.handled, handled);
    ASSERT_LT(traffic.written, traffic.queued) << "the client took every answer: nothing was stalled";

    // The HTTP endpoints answer while the stalled client is still held: they do not wait on its writer.
    const auto translated = post(sample::Endpoint::translate, sample::SampleServer::kTranslatePath,
                                 {{"to", "fr"}, {"text", R"({"text":[{"1":"hi"}]})"}});
    EXPECT_STREQ(translated["rep_translate_result"]["1"].GetString(), "[fr] hi");
    EXPECT_TRUE(m_server->isConnected()) << "answered only once the stalled client was dropped";

    // A second client is accepted and its heartbeat answered, while the first one's writer is stuck.
    GameClient second;
    ASSERT_TRUE(second.connect(m_server->gamePort()));
    ASSERT_TRUE(second.send(MsgProto::MSG_MsgC2SHeartBeat, MsgProto::MsgC2SHeartBeat()));
    const auto answer = second.receive();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->id, MsgProto::MSG_MsgS2CHeartBeat);
    EXPECT_TRUE(m_server->isConnected()) << "answered only once the stalled client was dropped";
    EXPECT_EQ(m_server->connectionCount(), 2);

    // The first one, which took nothing, is cut once its stall passes the limit; the second lives on and logs in.
    EXPECT_TRUE(stalled.waitForHangUp());
    EXPECT_FALSE(m_server->isConnected());
    ASSERT_TRUE(logIn(second));
    EXPECT_TRUE(m_server->isConnected());
}

TEST_F(SampleServerTest, MissingTablesStopTheStart) {
    sample::ServerOptions options;
    options.tableFolder = "/nonexistent";
    sample::SampleServer server(options);
    std::string error;
    EXPECT_FALSE(server.start(error));
    EXPECT_NE(error.find("build"), std::string::npos) << error;
}

}  // namespace
