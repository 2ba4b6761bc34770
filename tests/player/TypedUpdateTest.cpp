// The shared reader of typed updates pairs kinds and values by their place on the wire, whatever the schema knows.
#include "core/message/TypedUpdate.h"

#include <Protocol/MsgDefine.pb.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "player/UpdateBytes.h"

namespace {

using namespace player_test;

// What one callback of the walk delivered. The number is empty when the pair had no value or one
// shorter than the four bytes u32 needs.
struct Applied {
    int kind;
    std::optional<std::uint32_t> number;
};

// The callback reads each value while body is still alive and stores plain numbers, so the result
// stays usable after body is gone. The pairs keep the order of the callbacks.
std::pair<bool, std::vector<Applied>> walk(const std::string& body) {
    std::vector<Applied> applied;
    const bool read = walkTypedUpdate<MsgProto::MsgS2CUpdateRoleInfo>(
        bytes(body), body.size(), [&](int kind, const TypedValue& value) { applied.push_back({kind, value.u32()}); });
    return {read, applied};
}

TEST(TypedUpdate, PairsByWirePositionAndSkipsUnknownKinds) {
    const auto warnings = engine::observeLog([](engine::LogLevel, const std::string&) {});
    for (const bool packed : {false, true}) {
        // Gold, a kind from a newer server, then power: power must still get its own value.
        const auto [read, applied] = walk(updateBody({13, 200, 6}, {le32(500), le32(7), le32(900)}, packed));
        ASSERT_TRUE(read);
        // Kind 200 gets no callback but still uses up its value 7. Matching only the known kinds
        // with the values would give power 7 instead of 900.
        ASSERT_EQ(applied.size(), 2u) << "packed " << packed;
        EXPECT_EQ(applied[0].kind, 13);
        EXPECT_EQ(applied[0].number, 500u);
        EXPECT_EQ(applied[1].kind, 6);
        EXPECT_EQ(applied[1].number, 900u);
    }
    // A negative kind travels as ten bytes and is unknown too.
    const auto [read, applied] = walk(updateBody({-1, 13}, {le32(1), le32(2)}));
    // The unknown kind takes the first value with it, so 13 is left with 2, not 1.
    ASSERT_TRUE(read);
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].number, 2u);
}

TEST(TypedUpdate, MissingShortAndExtraValues) {
    std::vector<std::string> lines;
    const auto observing = engine::observeLog([&](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::warning) lines.push_back(line);
    });
    // A short value, a good one, a kind without any value; the extra fourth value belongs to no kind.
    const auto [read, applied] = walk(updateBody({13, 6, 39}, {std::string("\x01\x02", 2), le32(77)}));
    ASSERT_TRUE(read);
    ASSERT_EQ(applied.size(), 3u);
    EXPECT_FALSE(applied[0].number) << "2 bytes are too short for a 32-bit value";
    EXPECT_EQ(applied[1].number, 77u);
    EXPECT_FALSE(applied[2].number) << "no value on the wire";
    // Two warnings for the whole body, as many as there are pairs that came without a number.
    EXPECT_EQ(lines.size(), 2u);

    const auto [extraRead, extra] = walk(updateBody({13}, {le32(1), le32(2)}));
    ASSERT_TRUE(extraRead);
    ASSERT_EQ(extra.size(), 1u);
    EXPECT_EQ(extra[0].number, 1u);
}

TEST(TypedUpdate, ABodyThatDoesNotParseAppliesNothing) {
    const auto warnings = engine::observeLog([](engine::LogLevel, const std::string&) {});
    std::string body = updateBody({13, 6}, {le32(500), le32(900)});
    // The last value still declares four bytes but only three follow, so the body breaks only
    // after its complete first pair. That shows whether pairs are held back until the whole body
    // has parsed.
    body.pop_back();
    const auto [read, applied] = walk(body);
    EXPECT_FALSE(read);
    EXPECT_TRUE(applied.empty()) << "not even the pair that came whole";

    const auto [emptyRead, none] = walk("");
    EXPECT_TRUE(emptyRead) << "an empty body is a valid update without pairs";
    EXPECT_TRUE(none.empty());
}

TEST(TypedUpdate, ValueForms) {
    // The eighth byte, 0x80, sets the top bit and the first gives the 1 at the bottom; the ninth,
    // 0xFF, must not count.
    const TypedValue wide(2, std::string_view("\x01\x00\x00\x00\x00\x00\x00\x80\xFF", 9));
    EXPECT_EQ(wide.u64(), 0x8000000000000001ull) << "the first 8 bytes, little-endian";
    EXPECT_EQ(wide.u32(), 1u);
    // The length is given because construction from a plain literal would stop at the zero byte
    // and keep only "ab".
    const std::string withZero("ab\0cd", 5);
    const TypedValue text(46, std::string_view(withZero));
    EXPECT_EQ(text.text(), withZero) << "every byte, a zero one included";
    const auto warnings = engine::observeLog([](engine::LogLevel, const std::string&) {});
    EXPECT_FALSE(TypedValue(2, std::string_view("1234567", 7)).u64());
    EXPECT_FALSE(TypedValue(46, std::nullopt).text());
    // 0xFF announces a further varint byte that does not come, so the message cannot parse and
    // there is no structure.
    EXPECT_FALSE(TypedValue(56, std::string_view("\xFF", 1)).structure<MsgProto::MsgS2CAckTime>());
}

}  // namespace
