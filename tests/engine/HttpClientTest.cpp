/*
 * Posts forms with the client to a real server on loopback and checks what comes back, on which
 * thread, and how failures are told. A request is sent in the background, but its callback runs
 * only when the test calls runUiThreadTasks, which awaitAnswer does in a loop. The fixture starts
 * the server on a free port before each test and stops it afterwards. Failure cases also search
 * errors and log lines for the form's secret value.
 */
#include "engine/platform/HttpClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

#include "PlatformTestSupport.h"
#include "engine/base/UiThread.h"

using namespace engine;
using testing::HasSubstr;
using testing::Not;

namespace {

// A distinctive form value, easy to search for in errors and log lines where it must not appear.
constexpr const char* kSecret = "s3cr3t-token";

// A port that nothing listens on, so a connection to it is refused.
int freePort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the system pick a free port, and getsockname then tells which. The socket is
    // closed without ever listening.
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), size);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(probe);
    return ntohs(address.sin_port);
}

// A real server on loopback: "/echo" answers 201 with the body it was sent, "/moved" redirects there, "/slow"
// answers only when the test lets it (each does as it ends), and "/long" answers with as many bytes as the form's
// "length", announced in its header or, with "chunked", sent in pieces of unknown sum.
class Http : public testing::Test {
protected:
    // The routes are registered before the server thread starts, and the port is bound before it
    // too, so m_port is settled when url() is first used.
    void SetUp() override {
        // The content type goes in front of the body, so one string shows both what was sent and
        // how it was labelled.
        m_server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.status = 201;
            response.set_content(request.get_header_value("Content-Type") + "|" + request.body, "text/plain");
        });
        m_server.Post("/moved",
                      [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/echo"); });
        m_server.Post("/slow", [this](const httplib::Request&, httplib::Response& response) {
            // Holds a server thread until the flag is set, which TearDown does.
            test::waitUntil([this] { return m_releaseSlow.load(); });
            response.set_content("late", "text/plain");
        });
        m_server.Post("/long", [](const httplib::Request& request, httplib::Response& response) {
            const std::size_t length = std::stoul(request.get_param_value("length"));
            if (request.get_param_value("chunked") != "1") {
                response.set_content(std::string(length, '['), "application/json");
                return;
            }
            // The server calls this again and again with the count of bytes sent so far, until
            // done() is called. Each piece is at most 64 KiB and the last one is whatever remains.
            // A write to a client that has hung up returns false and ends the answer.
            response.set_chunked_content_provider("application/json",
                                                  [length](std::size_t sent, httplib::DataSink& sink) {
                                                      constexpr std::size_t kPiece = 64 * 1024;
                                                      if (sent >= length) {
                                                          sink.done();
                                                          return true;
                                                      }
                                                      const std::string piece(std::min(kPiece, length - sent), '[');
                                                      return sink.write(piece.data(), piece.size());
                                                  });
        });
        // Kept-alive connections would each hold one of the server's threads for seconds.
        m_server.set_keep_alive_max_count(1);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        ASSERT_TRUE(test::waitUntil([this] { return m_server.is_running(); }));
    }

    // The slow handler is released first: the server thread cannot be joined while a handler still
    // waits for the flag.
    void TearDown() override {
        m_releaseSlow = true;
        m_server.stop();
        m_thread.join();
    }

    std::string url(std::string_view path) const { return concat("http://127.0.0.1:", m_port, path); }

    // Runs the UI thread's tasks until the answer is there.
    static HttpAnswer awaitAnswer(const std::optional<HttpAnswer>& answer) {
        EXPECT_TRUE(test::waitUntil([&answer] {
            runUiThreadTasks();
            return answer.has_value();
        }));
        return answer.value_or(HttpAnswer{.failed = true, .error = "never answered"});
    }

    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_releaseSlow = false;
};

// The fields cover plain text, JSON, an empty value and a character outside ASCII. In the expected
// body the space becomes %20, "+" becomes %2B and "%" becomes %25, while 中 becomes its three UTF-8
// bytes, %E4%B8%AD. The characters "~._-" stay as they are, and the empty field is still sent as
// "empty=".
TEST_F(Http, PostsTheFormWithEachValueEncodedAndAnswersOnTheUiThread) {
    HttpClient client;
    std::optional<HttpAnswer> answer;
    std::thread::id answeredOn;
    const std::vector<FormField> form{
        {"to", "zh"}, {"role", "0"}, {"text", R"({"text":[{"5":"a b&c=d+e%"}]})"}, {"empty", ""}, {"token", "中~._-"},
    };
    client.postForm(url("/echo"), form, [&](const HttpAnswer& received) {
        answer = received;
        answeredOn = std::this_thread::get_id();
    });
    // Nothing is answered outside the UI thread's turn.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The server has had 100 ms to reply, so a callback made from a background thread would have
    // shown by now. The request counts as unanswered until its callback has run.
    EXPECT_FALSE(answer);
    EXPECT_EQ(client.unanswered(), 1);

    const HttpAnswer received = awaitAnswer(answer);
    EXPECT_EQ(client.unanswered(), 0);
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
    EXPECT_FALSE(received.failed) << received.error;
    EXPECT_EQ(received.status, 201);
    EXPECT_EQ(received.body,
              "application/x-www-form-urlencoded|to=zh&role=0&text=%7B%22text%22%3A%5B%7B%225%22%3A%22a%20b%26c%3Dd%"
              "2Be%25%22%7D%5D%7D&empty=&token=%E4%B8%AD~._-");
}

// The caller gets the 302 itself, as an answer and not as a failure. Had the form been posted on
// to /echo, the body would hold "a=1".
TEST_F(Http, DoesNotFollowRedirects) {
    HttpClient client;
    std::optional<HttpAnswer> answer;
    client.postForm(url("/moved"), {{"a", "1"}}, [&](const HttpAnswer& received) { answer = received; });
    const HttpAnswer received = awaitAnswer(answer);
    EXPECT_FALSE(received.failed) << received.error;
    EXPECT_EQ(received.status, 302);
    EXPECT_THAT(received.body, Not(HasSubstr("a=1")));
}

// The cases run from addresses that cannot be used at all to a refused connection, a time limit of
// 300 ms against a handler that is held until TearDown, and TLS spoken to a plain server. All must
// fail in the same way: one callback, a reason, an empty body and no trace of the secret.
TEST_F(Http, FailuresAreAnsweredOnceOnTheUiThreadAndNeverShowTheForm) {
    const int closedPort = freePort();

    const struct {
        const char* what;
        std::string url;
        HttpTimeouts timeouts;
    } cases[] = {
        {"another scheme", concat("ftp://127.0.0.1:", m_port, "/echo"), {}},
        {"a local file", "file:///etc/passwd", {}},
        {"no scheme", concat("127.0.0.1:", m_port, "/echo"), {}},
        {"nothing", "", {}},
        {"refused", concat("http://127.0.0.1:", closedPort, "/echo"), {}},
        {"too slow", url("/slow"), {.total = std::chrono::milliseconds(300)}},
        {"not speaking tls", concat("https://127.0.0.1:", m_port, "/echo"), {}},
    };
    HttpClient client;
    for (const auto& [what, target, timeouts] : cases) {
        // Log lines may come from the client's own thread, so the list has a lock. Both are
        // declared before the observer and therefore outlive it, as locals are destroyed in
        // reverse order.
        std::mutex linesMutex;
        std::vector<std::string> lines;
        const Subscription observer = observeLog([&](LogLevel, const std::string& line) {
            const std::scoped_lock lock(linesMutex);
            lines.push_back(line);
        });
        int answers = 0;
        std::optional<HttpAnswer> answer;
        client.postForm(
            target, {{"token", kSecret}},
            [&](const HttpAnswer& received) {
                ++answers;
                answer = received;
            },
            timeouts);
        // Even an address that can be refused at once must not call back from inside postForm.
        EXPECT_FALSE(answer) << what;
        const HttpAnswer received = awaitAnswer(answer);
        EXPECT_TRUE(received.failed) << what;
        EXPECT_FALSE(received.error.empty()) << what;
        EXPECT_THAT(received.error, Not(HasSubstr(kSecret))) << what;
        EXPECT_EQ(received.body, "") << what;
        // Leaves time and one more UI turn for a second answer to arrive, so that the count of
        // exactly 1 means something.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        runUiThreadTasks();
        EXPECT_EQ(answers, 1) << what;
        EXPECT_EQ(client.unanswered(), 0) << what;
        // The observer is still subscribed here, so reading the lines needs the lock as well.
        const std::scoped_lock lock(linesMutex);
        for (const std::string& line : lines) EXPECT_THAT(line, Not(HasSubstr(kSecret))) << what;
    }
}

// The limit is inclusive: exactly kAnswerLimit bytes pass and one more fails. A chunked answer has
// no length in its header, so the client can only find out by counting what arrives; the last case
// would run to 64 times the limit.
TEST_F(Http, AnAnswerLongerThanTheLimitFailsWhetherOrNotItsLengthIsAnnounced) {
    const struct {
        std::size_t length;
        bool chunked;
        bool fails;
    } cases[] = {
        {HttpClient::kAnswerLimit, false, false},    {HttpClient::kAnswerLimit, true, false},
        {HttpClient::kAnswerLimit + 1, false, true}, {HttpClient::kAnswerLimit + 1, true, true},
        {64 * HttpClient::kAnswerLimit, true, true},
    };
    HttpClient client;
    for (const auto& [length, chunked, fails] : cases) {
        const std::string what = concat(length, chunked ? " bytes in pieces" : " bytes");
        std::optional<HttpAnswer> answer;
        client.postForm(url("/long"), {{"length", std::to_string(length)}, {"chunked", chunked ? "1" : "0"}},
                        [&](const HttpAnswer& received) { answer = received; });
        const HttpAnswer received = awaitAnswer(answer);
        EXPECT_EQ(received.failed, fails) << what << ": " << received.error;
        // A failed answer carries no part of the body, not even the bytes that came before the
        // limit.
        EXPECT_EQ(received.body.size(), fails ? 0 : length) << what;
        if (fails) EXPECT_THAT(received.error, HasSubstr("longer than 1048576 bytes")) << what;
    }
}

// A key and a certificate that it signs itself for 127.0.0.1: good in every respect but that nobody vouches for it.
struct SelfSigned {
    // Valid from now for an hour. Naming its own subject as the issuer is what makes it
    // self-signed. Signing comes last because the signature covers the fields set above; a later
    // change to them would invalidate it.
    SelfSigned() {
        X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        X509_set_issuer_name(certificate, name);
        X509_sign(certificate, key, EVP_sha256());
    }
    ~SelfSigned() {
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
    // These initialisers run before the constructor's body, which fills in both objects; the
    // destructor frees them.
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
};

// Host name and dates are in order, so the missing chain to a known authority is what the client
// has to object to. The credentials are declared before the server and so outlive it.
TEST_F(Http, RefusesAServerWhoseCertificateNobodyVouchesFor) {
    const SelfSigned credentials;
    httplib::SSLServer secure(credentials.certificate, credentials.key);
    secure.Post("/echo", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("trusted", "text/plain");
    });
    secure.set_keep_alive_max_count(1);
    const int port = secure.bind_to_any_port("127.0.0.1");
    std::thread serving([&secure] { secure.listen_after_bind(); });
    ASSERT_TRUE(test::waitUntil([&secure] { return secure.is_running(); }));

    HttpClient client;
    std::optional<HttpAnswer> answer;
    client.postForm(concat("https://127.0.0.1:", port, "/echo"), {{"token", kSecret}},
                    [&](const HttpAnswer& received) { answer = received; });
    const HttpAnswer received = awaitAnswer(answer);
    // The server's thread is joined before the checks, as a std::thread destroyed while still
    // joinable ends the program.
    secure.stop();
    serving.join();
    EXPECT_TRUE(received.failed);
    EXPECT_THAT(received.error, HasSubstr("certificate"));
    EXPECT_EQ(received.body, "");
}

TEST_F(Http, AnswersRequestsInFlightAsCancelledWhenTheClientEnds) {
    // Declared outside the block because the callback writes to it after the client has gone.
    std::optional<HttpAnswer> answer;
    {
        HttpClient client;
        client.postForm(url("/slow"), {}, [&](const HttpAnswer& received) { answer = received; });
        // Gives the request time to reach the slow handler, so the client ends with it under way.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const HttpAnswer received = awaitAnswer(answer);
    EXPECT_TRUE(received.failed);
    EXPECT_EQ(received.error, "cancelled");
}

// Four threads post five forms each through one client. Only the posting is concurrent: every
// callback runs inside runUiThreadTasks on the test's thread, which is why bodies needs no lock.
TEST_F(Http, TakesRequestsFromFourThreadsAtOnce) {
    HttpClient client;
    constexpr int kThreads = 4;
    constexpr int kEach = 5;
    std::vector<std::string> bodies;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.emplace_back([&, thread] {
            for (int request = 0; request < kEach; ++request) {
                client.postForm(url("/echo"), {{"n", concat(thread, "-", request)}},
                                [&bodies](const HttpAnswer& answer) { bodies.push_back(answer.body); });
            }
        });
    }
    // The threads use the client and their callbacks' target by reference, and all requests are
    // posted once they are joined, so the wait below is for exactly 20 answers.
    for (std::thread& thread : threads) thread.join();
    ASSERT_TRUE(test::waitUntil([&] {
        runUiThreadTasks();
        return bodies.size() == kThreads * kEach;
    }));
    // Answers may come in any order, so both lists are sorted before they are compared. A lost,
    // doubled or mixed-up answer would still show.
    std::ranges::sort(bodies);
    std::vector<std::string> expected;
    for (int thread = 0; thread < kThreads; ++thread) {
        for (int request = 0; request < kEach; ++request) {
            expected.push_back(concat("application/x-www-form-urlencoded|n=", thread, "-", request));
        }
    }
    std::ranges::sort(expected);
    EXPECT_EQ(bodies, expected);
}

}  // namespace
