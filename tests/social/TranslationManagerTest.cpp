// The chat translator against a real translation endpoint on loopback: the form it sends (each value encoded, so
// another player's text cannot add fields), the answers it files, and caches that are still there after a restart.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include "Protocol/ProtoStore.pb.h"
#include "engine/PlatformTestSupport.h"
#include "engine/base/Log.h"
#include "engine/base/UiThread.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Settings.h"
#include "social/StateTestSupport.h"
#include "social/state/TranslationEndpoint.h"
#include "social/state/TranslationManager.h"

namespace {

namespace fs = std::filesystem;

// The first three values come back decoded by httplib, while body keeps the bytes as sent, so a
// test can check both what the endpoint understood and how the form was written.
struct Received {
    std::string to;
    std::string role;
    std::string text;
    std::string body;
};

// Each test gets its own server, client and cache folder, while the translator is a singleton that
// outlives them all. SetUp() therefore points it at these members and empties its caches, and
// TearDown() must point it away again before the members are destroyed.
class Translation : public state_test::StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        // The process id keeps test processes that run side by side out of each other's folder;
        // what an earlier run with the same id left is removed first.
        m_folder = fs::temp_directory_path() / ("translation-test-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        // The slash at the end matters, since file() appends a bare name to this path.
        engine::FileUtils::shared().setWritablePath(m_folder.string() + "/");

        m_server.Post("/translate", [this](const httplib::Request& request, httplib::Response& response) {
            {
                // The request is recorded before the answer goes out, so a test that has seen the
                // translation's note can count on finding it here.
                std::lock_guard lock(m_mutex);
                m_received.push_back({request.get_param_value("to"), request.get_param_value("role"),
                                      request.get_param_value("text"), request.body});
            }
            std::string answer;
            {
                // Copied under the lock, because answerWith() may replace the answer from the
                // test's thread.
                std::lock_guard lock(m_mutex);
                answer = m_answer;
            }
            response.set_content(answer, "application/json");
        });
        // One request per connection: a connection kept open for more could delay the stop and
        // join in TearDown().
        m_server.set_keep_alive_max_count(1);
        // Binding before the thread starts makes the port known here, for the URL below.
        const int port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // stop() is meant for a server that is already running; a test that ended before the
        // listening loop began could leave join() waiting.
        ASSERT_TRUE(test::waitUntil([this] { return m_server.is_running(); }));

        // The reader is called long after SetUp() has returned, so it holds the port by value.
        TranslationEndpoint::setUrlReader([port] { return "http://127.0.0.1:" + std::to_string(port) + "/translate"; });
        translator().setHttpClient(&m_client);
        // Entries of an earlier test would still count as held, and a held id keeps its first
        // translation.
        translator().channelTranslations.clear();
        translator().privateTranslations.clear();
    }

    void TearDown() override {
        // The singleton must let go of m_client before the fixture, which owns that client, is
        // destroyed.
        translator().setHttpClient(&engine::HttpClient::shared());
        TranslationEndpoint::setUrlReader(nullptr);
        // Stopping makes listen_after_bind() return, which is what join() waits for. A thread
        // still joinable when it is destroyed would terminate the process.
        m_server.stop();
        m_thread.join();
        fs::remove_all(m_folder);
        StateTest::TearDown();
    }

    static TranslationManager& translator() { return *TranslationManager::getInstance(); }

    void answerWith(std::string json) {
        std::lock_guard lock(m_mutex);
        m_answer = std::move(json);
    }

    // Runs the UI thread's tasks until a screen hears of the translation, or two minutes have passed.
    bool awaitNote(LayerMessage::MessageType type) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (std::chrono::steady_clock::now() < until) {
            // The answer is handled as a task of the UI thread, which here is the test's own;
            // merely sleeping would never bring the note.
            engine::runUiThreadTasks();
            // last() searches all notes so far, so a test that waits for a second note of the same
            // type has to clear notes first.
            if (last(type)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    // Needs at least one request to have arrived, since back() on an empty vector is undefined;
    // the callers wait for a note first. The result is a copy, usable after the lock is gone.
    Received lastReceived() {
        std::lock_guard lock(m_mutex);
        return m_received.back();
    }

    static std::string file(const char* name) { return engine::FileUtils::shared().getWritablePath() + name; }

    fs::path m_folder;
    engine::HttpClient m_client;
    httplib::Server m_server;
    std::thread m_thread;
    // Guards m_received and m_answer, which the server's threads and the test's thread share.
    std::mutex m_mutex;
    std::vector<Received> m_received;
    // Until a test sets something else, the endpoint reports success with no translations.
    std::string m_answer = R"({"rep_code":0,"rep_translate_result":{}})";
};

}  // namespace

namespace {

TEST_F(Translation, ChannelTextsAreFetchedOverHttpAndStillCachedAfterARestart) {
    engine::Settings::shared().setInt(TranslationManager::kLanguageKey, 9);
    answerWith(R"({"rep_code":0,"rep_translate_result":{"9":"neun","5":"fünf"}})");
    // Characters that would cut the form or add fields to it if they went in as they stand.
    translator().translateText({{9, "a&role=1+b%20c"}, {5, "x=y"}});
    ASSERT_TRUE(awaitNote(LayerMessage::MT_chat_translated));

    const auto received = lastReceived();
    EXPECT_EQ(received.to, "ja");
    // Role 0 marks a channel request; a private one carries the partner's id here.
    EXPECT_EQ(received.role, "0");
    // Asked for as 9 then 5, the texts are sent in ascending order of id. The & and the %20 arrive
    // unchanged, which they would not if the text had gone into the form unencoded.
    EXPECT_EQ(received.text, R"({"text":[{"5":"x=y"},{"9":"a&role=1+b%20c"}]})");
    EXPECT_TRUE(received.body.starts_with("to=ja&role=0&text=")) << received.body;

    std::vector<unsigned> ids;
    ASSERT_TRUE(last(LayerMessage::MT_chat_translated)->param->getParam(ids));
    EXPECT_EQ(ids, (std::vector<unsigned>{9, 5}));  // in the answer's order
    ASSERT_NE(translator().getTranslationInfo(5), nullptr);
    EXPECT_EQ(translator().getTranslationInfo(5)->translatedText, "fünf");

    // A later answer for a held id does not replace the first translation.
    answerWith(R"({"rep_code":0,"rep_translate_result":{"5":"cinq","6":"six"}})");
    // The first note would otherwise end the wait below at once.
    notes.clear();
    translator().translateText({{5, "x=y"}, {6, "z"}});
    ASSERT_TRUE(awaitNote(LayerMessage::MT_chat_translated));
    EXPECT_EQ(translator().getTranslationInfo(5)->translatedText, "fünf");

    // The next start reads what the last answer wrote.
    translator().channelTranslations.clear();
    // Emptying only the memory and loading again plays the part of a restart: whatever is found
    // now came from the file.
    translator().loadTranslation();
    // Id 9 came with the first answer and 6 with the second, so the last write must have held the
    // whole cache and not just the newest texts.
    EXPECT_TRUE(translator().isTranslated(9));
    EXPECT_TRUE(translator().isTranslated(6));
    ASSERT_NE(translator().getTranslationInfo(5), nullptr);
    EXPECT_EQ(translator().getTranslationInfo(5)->translatedText, "fünf");
    EXPECT_EQ(translator().getTranslationInfo(5)->sourceText, "");
}

TEST_F(Translation, PrivateTextsAreFiledUnderThePartner) {
    answerWith(R"({"rep_code":0,"role_id":"77","rep_translate_result":{"12":"hello"}})");
    translator().translateText(77, {{12, "hallo"}});
    ASSERT_TRUE(awaitNote(LayerMessage::MT_private_translated));
    EXPECT_EQ(lastReceived().role, "77");
    unsigned partner = 0;
    std::vector<unsigned> ids;
    // The private note carries two values, the partner and then the ids, and they are read in that
    // order.
    ASSERT_TRUE(last(LayerMessage::MT_private_translated)->param->getParam(partner, ids));
    EXPECT_EQ(partner, 77u);
    EXPECT_EQ(ids, std::vector<unsigned>{12});
    // The lookup with one argument searches the channel cache alone, so a private text must not
    // show up there.
    EXPECT_FALSE(translator().isTranslated(12));

    translator().privateTranslations.clear();
    translator().loadTranslation();
    ASSERT_NE(translator().getTranslationInfo(77, 12), nullptr);
    EXPECT_EQ(translator().getTranslationInfo(77, 12)->translatedText, "hello");
    // A private text is found by partner and chat id together; the same id under 78 is unknown.
    EXPECT_FALSE(translator().isTranslated(78, 12));
}

// Makes an answer without a server, so a test can hand the completion handlers combinations such
// as status 200 with a good body and a failed transfer.
engine::HttpAnswer answerOf(long status, std::string body, bool failed = false) {
    engine::HttpAnswer result;
    result.failed = failed;
    result.status = status;
    result.body = std::move(body);
    return result;
}

TEST_F(Translation, FailedOrEmptyAnswersChangeNothing) {
    // The ids 1, 2 and 3 named in the bodies below are all asked for, so a dropped answer is
    // dropped for its failure and not for an unknown id.
    const TranslationManager::Asked asked{0, 1, 2, 3};
    // Each row holds the status, the body and a mark; a mark that is not empty sets the failed
    // flag.
    const std::string answers[][3] = {
        {"200", R"({"rep_code":1,"rep_translate_result":{"1":"x"}})", ""},
        {"500", R"({"rep_code":0,"rep_translate_result":{"2":"x"}})", ""},
        {"200", R"({"rep_code":0,"rep_translate_result":{"3":"x"}})", "failed"},
        {"200", R"({"rep_code":0,"rep_translate_res)", ""},
        {"200", R"({"rep_code":0,"rep_translate_result":{}})", ""},
        // Deeper than any stack: it must not parse, nor take the client down.
        {"200", std::string(300'000, '['), ""},
    };
    for (const auto& [status, body, failed] : answers) {
        translator().onHttpRequestCompleted(answerOf(std::stol(status), body, !failed.empty()), asked);
        translator().onHttpRequestCompletedPrivate(answerOf(std::stol(status), body, !failed.empty()), 7, asked);
    }
    EXPECT_TRUE(translator().channelTranslations.empty());
    EXPECT_TRUE(translator().privateTranslations.empty());
    EXPECT_TRUE(notes.empty());
    // SetUp() made the folder afresh, so a file here could only come from one of these answers.
    EXPECT_FALSE(fs::exists(file(TranslationManager::kChannelFile)));
    EXPECT_FALSE(fs::exists(file(TranslationManager::kPrivateFile)));

    // A member whose name is no number is filed under 0, when 0 was asked for.
    translator().onHttpRequestCompleted(answerOf(200, R"({"rep_code":0,"rep_translate_result":{"abc":"y"}})"), asked);
    EXPECT_TRUE(translator().isTranslated(0));
}

// An answer may name ids nobody asked for, near the top of the range, that would push the real translations out of
// the cache; and a private answer may name another partner than its request did.
TEST_F(Translation, AnAnswerFilesOnlyTheTextsItsRequestAskedFor) {
    std::string planted = R"({"rep_code":0,"rep_translate_result":{"10":"ten")";
    // Counts down from 4294967295 to 4294966096, which makes 1200 ids. That is more than the 1000
    // entries loading keeps, and as the lowest ids are dropped first, id 10 would be lost if these
    // were filed.
    for (std::uint32_t id = 4'294'967'295u; id > 4'294'967'295u - 1200; --id)
        planted += engine::concat(",\"", id, "\":\"x\"");
    answerWith(planted + "}}");
    translator().translateText({{10, "zehn"}, {11, "elf"}});
    ASSERT_TRUE(awaitNote(LayerMessage::MT_chat_translated));
    std::vector<unsigned> ids;
    ASSERT_TRUE(last(LayerMessage::MT_chat_translated)->param->getParam(ids));
    // Id 11 was asked for but not answered, so the note leaves it out.
    EXPECT_EQ(ids, std::vector<unsigned>{10});
    EXPECT_EQ(translator().channelTranslations.size(), 1u);
    translator().loadTranslation();
    ASSERT_NE(translator().getTranslationInfo(10), nullptr);
    EXPECT_EQ(translator().getTranslationInfo(10)->translatedText, "ten");
    // The load has read the file back, so a size of 1 shows that the extra ids were not written to
    // it either.
    EXPECT_EQ(translator().channelTranslations.size(), 1u);

    // Filed under the partner asked about: an answer naming another one is dropped, one naming none is his.
    const TranslationManager::Asked asked{12};
    // Only the private answers below should count in the check for an empty list.
    notes.clear();
    translator().onHttpRequestCompletedPrivate(
        answerOf(200, R"({"rep_code":0,"role_id":"78","rep_translate_result":{"12":"other"}})"), 77, asked);
    EXPECT_TRUE(translator().privateTranslations.empty());
    EXPECT_TRUE(notes.empty());
    translator().onHttpRequestCompletedPrivate(answerOf(200, R"({"rep_code":0,"rep_translate_result":{"12":"his"}})"),
                                               77, asked);
    ASSERT_NE(translator().getTranslationInfo(77, 12), nullptr);
    EXPECT_EQ(translator().getTranslationInfo(77, 12)->translatedText, "his");
    EXPECT_EQ(translator().privateTranslations.size(), 1u);
}

// The limits that reading the files keeps hold while the game runs: a new translation takes the place of the oldest.
TEST_F(Translation, TheCachesStayWithinTheirLimitsWhileRunning) {
    TranslationManager::Asked channelIds;
    TranslationManager::Asked partnerIds;
    std::string channel = R"({"rep_code":0,"rep_translate_result":{)";
    // Runs one past the channel limit, so that exactly one entry, id 1, has to give way.
    for (std::uint32_t id = 1; id <= TranslationManager::kChannelLimit + 1; ++id) {
        channel += engine::concat(id == 1 ? "" : ",", "\"", id, "\":\"t\"");
        channelIds.insert(id);
        if (id <= TranslationManager::kPartnerLimit + 1) partnerIds.insert(id);
    }
    translator().onHttpRequestCompleted(answerOf(200, channel + "}}"), channelIds);
    // The same long body goes to partner 5, but only kPartnerLimit + 1 ids were asked for. The
    // rest are dropped as unasked, which leaves the limit to remove id 1 alone.
    translator().onHttpRequestCompletedPrivate(answerOf(200, channel + "}}"), 5, partnerIds);
    EXPECT_EQ(translator().channelTranslations.size(), TranslationManager::kChannelLimit);
    EXPECT_FALSE(translator().isTranslated(1));
    EXPECT_TRUE(translator().isTranslated(TranslationManager::kChannelLimit + 1));
    EXPECT_EQ(translator().privateTranslations.at(5).size(), TranslationManager::kPartnerLimit);
    EXPECT_FALSE(translator().isTranslated(5, 1));
    EXPECT_TRUE(translator().isTranslated(5, TranslationManager::kPartnerLimit + 1));

    MsgProto::TranslationList written;
    // The limit must hold in the file as well as in memory, so the file is parsed on its own.
    ASSERT_TRUE(written.ParseFromString(
        engine::FileUtils::shared().getStringFromFile(file(TranslationManager::kChannelFile)).value_or("")));
    EXPECT_EQ(static_cast<std::size_t>(written.m_itemlist_size()), TranslationManager::kChannelLimit);
}

TEST_F(Translation, LoadingKeepsTheNewestTranslationsAndRewritesTrimmedFiles) {
    MsgProto::TranslationList channel;
    // Of the ids 1 to 1200 the newest 1000 stay, which are 201 to 1200; hence the checks of 200
    // and 201 below.
    for (unsigned id = 1; id <= 1200; ++id) {
        auto* item = channel.add_m_itemlist();
        item->set_m_chatid(id);
        item->set_m_traslatetext("t" + std::to_string(id));
    }
    MsgProto::PrivateTranslationList privates;
    auto* partner = privates.add_m_privatelist();
    partner->set_m_roleid(5);
    // One more than the 30 kept for a partner, so id 1 goes and 2 to 31 stay.
    for (unsigned id = 1; id <= 31; ++id) partner->add_m_itemlist()->set_m_chatid(id);
    // A second partner with a single text shows that the limit counts each partner separately: his
    // id 1 stays while that of partner 5 goes.
    auto* small = privates.add_m_privatelist();
    small->set_m_roleid(6);
    small->add_m_itemlist()->set_m_chatid(1);
    auto& files = engine::FileUtils::shared();
    ASSERT_TRUE(files.writeStringToFile(channel.SerializeAsString(), file(TranslationManager::kChannelFile)));
    ASSERT_TRUE(files.writeStringToFile(privates.SerializeAsString(), file(TranslationManager::kPrivateFile)));

    translator().loadTranslation();
    EXPECT_EQ(translator().channelTranslations.size(), 1000u);
    EXPECT_FALSE(translator().isTranslated(200));
    EXPECT_TRUE(translator().isTranslated(201));
    EXPECT_EQ(translator().privateTranslations.at(5).size(), 30u);
    EXPECT_FALSE(translator().isTranslated(5, 1));
    EXPECT_TRUE(translator().isTranslated(6, 1));

    MsgProto::TranslationList rewritten;
    ASSERT_TRUE(rewritten.ParseFromString(*files.getStringFromFile(file(TranslationManager::kChannelFile))));
    EXPECT_EQ(rewritten.m_itemlist_size(), 1000);
    // The items above were stored without this field, so its presence shows that the manager wrote
    // the file anew.
    EXPECT_TRUE(rewritten.m_itemlist(0).has_m_origintext());
    MsgProto::PrivateTranslationList rewrittenPrivate;
    ASSERT_TRUE(rewrittenPrivate.ParseFromString(*files.getStringFromFile(file(TranslationManager::kPrivateFile))));
    // A size of 30 also tells that this entry is partner 5, as partner 6 has one text.
    EXPECT_EQ(rewrittenPrivate.m_privatelist(0).m_itemlist_size(), 30);

    // An empty channel file is removed, and the private one is still read.
    ASSERT_TRUE(files.writeStringToFile("", file(TranslationManager::kChannelFile)));
    translator().loadTranslation();
    EXPECT_FALSE(fs::exists(file(TranslationManager::kChannelFile)));
    EXPECT_TRUE(translator().channelTranslations.empty());
    EXPECT_TRUE(translator().isTranslated(6, 1));
}

TEST_F(Translation, TheSettingNamesTheTargetLanguage) {
    // Settings 10, 12 and 99 give en just as 0 does, while 13 and 14 have codes of their own, so
    // the numbers cannot be treated as one plain range.
    const std::vector<std::pair<int, std::string>> cases{{0, "en"},  {1, "zh"},  {10, "en"}, {12, "en"},
                                                         {13, "nb"}, {14, "pl"}, {99, "en"}};
    for (const auto& [setting, code] : cases) {
        engine::Settings::shared().setInt(TranslationManager::kLanguageKey, setting);
        EXPECT_EQ(translator().getTranslateLanguage(), code) << setting;
    }
}

}  // namespace
