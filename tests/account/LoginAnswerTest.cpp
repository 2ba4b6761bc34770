// The login answer's keys: every required one present with its type, "leftsecond" only under maintenance, and an
// optional key of another type read as absent.
#include <gtest/gtest.h>

#include <string>

#include "account/state/LoginAnswer.h"

namespace {

// A complete answer of an open server, with one member replaced ("key":value) or removed ("key":).
std::string answerWith(const std::string& change = {}) {
    // Values are kept as raw JSON text, strings with their own quotes, so that a change can put a
    // value of any type in a member's place.
    std::string members[][2] = {{"rep_code", "0"},      {"oid", "\"u-7\""},        {"key", "\"k-1\""},
                                {"ip", "\"10.0.0.2\""}, {"port", "7001"},          {"active_server", "1"},
                                {"serverid", "12"},     {"durl", "\"http://d/\""}, {"fboid", "\"fb-1\""}};
    std::string json = "{";
    bool first = true;
    auto add = [&](const std::string& name, const std::string& value) {
        json += (first ? "\"" : ",\"") + name + "\":" + value;
        first = false;
    };
    // Only the first colon divides key and value, so a value may hold colons of its own. With no
    // change there is no colon, the key comes out empty and no member matches it.
    const auto colon = change.find(':');
    const std::string changed = change.substr(0, colon);
    bool replaced = false;
    for (const auto& member : members) {
        if (member[0] != changed) {
            // In "port:" the colon is the last character, so this fails and the member is left
            // out; "port:70000" has text after it and is replaced.
            add(member[0], member[1]);
        } else if (colon + 1 < change.size()) {
            add(member[0], change.substr(colon + 1));
            replaced = true;
        } else {
            // A removed member counts as dealt with too, or the line after the loop would add it
            // again without a value.
            replaced = true;
        }
    }
    // A key that is not among the members, such as gpoid, is added at the end.
    if (!changed.empty() && !replaced) add(changed, change.substr(colon + 1));
    return json + "}";
}

TEST(LoginAnswer, ACompleteAnswerIsReadWhole) {
    const auto answer = LoginAnswer::parse(answerWith("gpoid:\"gp-2\""));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->oid, "u-7");
    EXPECT_EQ(answer->key, "k-1");
    EXPECT_EQ(answer->ip, "10.0.0.2");
    EXPECT_EQ(answer->port, 7001);
    EXPECT_EQ(answer->activeServer, 1);
    EXPECT_EQ(answer->serverId, 12);
    EXPECT_EQ(answer->durl, "http://d/");
    EXPECT_EQ(answer->translateUrl, std::nullopt);
    EXPECT_EQ(answer->fboid, "fb-1");
    EXPECT_EQ(answer->gpoid, "gp-2");
}

TEST(LoginAnswer, ARefusedAnswerOrOneMissingARequiredKeyOrItsTypeIsNoAnswer) {
    // Three kinds are refused: text that is not one JSON object, a required member that is missing
    // or of the wrong type, and maintenance without a number of seconds. The 300,000 open brackets
    // also check that deep nesting ends in a refusal and not in an exhausted stack.
    const std::string refused[] = {
        "",
        "not json",
        "[1,2]",
        std::string(300'000, '['),
        answerWith() + "x",
        answerWith("rep_code:1"),
        answerWith("rep_code:"),
        answerWith("rep_code:\"0\""),
        answerWith("oid:"),
        answerWith("oid:7"),
        answerWith("key:"),
        answerWith("key:null"),
        answerWith("ip:"),
        answerWith("ip:[\"10.0.0.2\"]"),
        answerWith("port:"),
        answerWith("port:\"7001\""),
        answerWith("port:7001.5"),
        answerWith("active_server:"),
        answerWith("active_server:true"),
        answerWith("active_server:0"),  // maintenance without its seconds
        answerWith("active_server:0").replace(1, 0, "\"leftsecond\":\"125\","),
    };
    for (const std::string& body : refused) EXPECT_FALSE(LoginAnswer::parse(body)) << body;
}

TEST(LoginAnswer, MaintenanceCarriesItsSecondsAndAnOpenServerNeedsNone) {
    // Replacing no characters at position 1 inserts the text right after the opening brace, which
    // is why it ends with a comma. The helper changes one member only, so the second change goes
    // in this way.
    const auto maintenance = LoginAnswer::parse(answerWith("active_server:0").replace(1, 0, "\"leftsecond\":125,"));
    ASSERT_TRUE(maintenance);
    EXPECT_EQ(maintenance->activeServer, 0);
    EXPECT_EQ(maintenance->leftSecond, 125);
    EXPECT_TRUE(LoginAnswer::parse(answerWith("leftsecond:\"soon\""))) << "not read while the server is open";
}

TEST(LoginAnswer, AnOptionalKeyOfAnotherTypeIsAbsent) {
    // 3000000000 is a number but lies above 2147483647, the largest signed 32-bit value, and reads
    // as absent instead of being cut.
    const std::string changes[] = {"serverid:\"12\"", "serverid:3000000000", "durl:5", "fboid:{}",
                                   "translate_url:false"};
    for (const std::string& change : changes) {
        const auto answer = LoginAnswer::parse(answerWith(change));
        // The required members are untouched, so a bad optional one must not cost the whole
        // answer.
        ASSERT_TRUE(answer) << change;
        const std::string key = change.substr(0, change.find(':'));
        if (key == "serverid") EXPECT_EQ(answer->serverId, std::nullopt) << change;
        if (key == "durl") EXPECT_EQ(answer->durl, std::nullopt);
        if (key == "fboid") EXPECT_EQ(answer->fboid, std::nullopt);
        if (key == "translate_url") EXPECT_EQ(answer->translateUrl, std::nullopt);
    }
    // 70000 is more than a 16-bit port can hold, whose largest value is 65535, yet it is read
    // unchanged.
    EXPECT_EQ(LoginAnswer::parse(answerWith("port:70000"))->port, 70000) << "the port is cut by its user, not here";
}

}  // namespace
