// The string helpers, the version comparison and the MD5 digests of known texts and files.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/util/Md5.h"
#include "core/util/StringUtils.h"

namespace {

// A piece ends at each separator, and the rest after the last separator counts only when it is not
// empty. So ".a" gives an empty first piece, "a.b." gives no empty last one, and an empty text
// gives no pieces.
TEST(StringUtils, SplitKeepsInnerEmptyPiecesAndAppends) {
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    };
    for (const Case& c : {Case{"a.b", {"a", "b"}}, Case{"a..b", {"a", "", "b"}}, Case{"a.b.", {"a", "b"}},
                          Case{".a", {"", "a"}}, Case{"", {}}, Case{"abc", {"abc"}}}) {
        std::vector<std::string> out;
        Utils::splitString(c.text, '.', out);
        EXPECT_EQ(out, c.pieces) << c.text;
    }
    // splitString adds to the vector and does not clear it, so a caller that reuses one must empty
    // it first. That is also why the loop above makes a new vector for each case.
    std::vector<std::string> out{"kept"};
    Utils::splitString("x", '.', out);
    EXPECT_EQ(out, (std::vector<std::string>{"kept", "x"}));
}

TEST(StringUtils, ReplacingAgainOrOnlyOnce) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* again;  // replace_all: searched from the start after each replacement
        const char* once;   // replace_all_distinct: text put in is not searched again
    };
    // The "aaa" case shows the difference. Searched from the start again, "aaa" becomes "aa" and
    // then "a". In a single pass the first two letters become "a", and the leftover third letter
    // is not joined with it, which gives "aa". An empty search text matches nothing and leaves the
    // string as it was.
    for (const Case& c : {Case{"a%db%d", "%d", "7", "a7b7", "a7b7"}, Case{"aaa", "aa", "a", "a", "aa"},
                          Case{"xyz", "q", "r", "xyz", "xyz"}, Case{"abab", "ab", "", "", ""},
                          // These would never end if searched again: each occurrence is replaced once.
                          Case{"aa", "a", "aa", "aaaa", "aaaa"}, Case{"abc", "", "x", "abc", "abc"}}) {
        std::string again = c.text;
        Utils::replace_all(again, c.from, c.to);
        EXPECT_EQ(again, c.again) << c.text << " " << c.from;
        // Both helpers change the string in place, so the second one needs its own copy of the
        // text.
        std::string once = c.text;
        Utils::replace_all_distinct(once, c.from, c.to);
        EXPECT_EQ(once, c.once) << c.text << " " << c.from;
    }
}

TEST(StringUtils, RemovingAndClassifyingBytes) {
    std::string text = "a-b--c-";
    Utils::removeAllMatchedStr(text, '-');
    EXPECT_EQ(text, "abc");

    // An empty string passes as all digits, so a caller that goes on to convert the text has to
    // check for emptiness itself. A minus sign is not a digit, so negative numbers fail.
    EXPECT_TRUE(Utils::isAllDigit(""));
    EXPECT_TRUE(Utils::isAllDigit("0123"));
    EXPECT_FALSE(Utils::isAllDigit("12a"));
    EXPECT_FALSE(Utils::isAllDigit("-1"));

    struct Case {
        const char* text;
        // Each flag allows one class of characters, and a text is accepted when every byte belongs
        // to an allowed class. "abc" is refused with digits alone and accepted with lower case
        // alone.
        bool digits, lower, upper;
        bool accepted;
    };
    // Spaces, underscores and bytes above 0x7f belong to no class and are refused even with all
    // three flags on. The empty text has no byte to refuse, so it passes even with all flags off.
    for (const Case& c : {Case{"0123", true, false, false, true}, Case{"-1", true, false, false, false},
                          Case{"abc", true, false, false, false}, Case{"abc", false, true, false, true},
                          Case{"aBc", false, true, false, false}, Case{"aB3", true, true, true, true},
                          Case{"a b", true, true, true, false}, Case{"a_b", true, true, true, false},
                          Case{"\xe4\xb8\xad", true, true, true, false}, Case{"", false, false, false, true}}) {
        EXPECT_EQ(Utils::checkStr(c.text, c.digits, c.lower, c.upper), c.accepted) << c.text;
    }
}

// The result is 1 only when the first version is newer. Older and equal both give 0, so telling
// them apart takes a second call with the arguments swapped.
TEST(StringUtils, CompareVersion) {
    struct Case {
        const char* a;
        const char* b;
        int newer;
    };
    // Pieces compare as numbers, so "1.10" is newer than "1.9". Only the pieces that both versions
    // have are compared: "1.2" and "1.2.5" give 0 in either order. An empty first version counts
    // as newer than "1.0", but not as newer than another empty one. The last case has more digits
    // than a 64-bit integer can hold and must still come out newer than 1.
    for (const Case& c : {Case{"2.0", "1.9.9", 1}, Case{"1.10", "1.9", 1}, Case{"1.9", "1.10", 0},
                          Case{"1.2", "1.2", 0}, Case{"1.2", "1.2.0", 0}, Case{"1.2", "1.2.5", 0},
                          Case{"1.2.5", "1.2", 0}, Case{"", "1.0", 1}, Case{"1.0", "", 0}, Case{"", "", 0},
                          Case{"1.x", "1.0", 0}, Case{"1.3beta", "1.2", 1}, Case{"99999999999999999999999", "1", 1}}) {
        EXPECT_EQ(Utils::compareVersion(c.a, c.b), c.newer) << c.a << " against " << c.b;
    }
}

TEST(StringUtils, MemoryAddressAsPrinted) {
    int object = 0;
    char expected[32];
    // The text that %p gives differs between platforms, so the expected value is printed at run
    // time instead of written down.
    std::snprintf(expected, sizeof expected, "%p", static_cast<void*>(&object));
    EXPECT_EQ(Utils::getMemoryAddress(&object), expected);
}

TEST(Md5, DigestsOfKnownTexts) {
    struct Case {
        std::string text;
        const char* hex;
        const char* shortForm;
    };
    // The short forms: the first six digest bytes mod 62 into 0-9a-zA-Z.
    for (const Case& c :
         {Case{"", "d41d8cd98f00b204e9800998ecf8427e", "qtgvj0"},
          Case{"abc", "900150983cd24fb0d6963f7d28e17f72", "k1isYo"},
          Case{"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6", "yg1xTH"},
          Case{std::string(1000, 'a'), "cabe45dcc9ae5b66ba86600cca6b8ba8", "g47yfO"}}) {
        EXPECT_EQ(md5(c.text), c.hex);
        EXPECT_EQ(md5(c.text.data(), static_cast<unsigned>(c.text.size())), c.hex);
        // For "abc" the first digest byte is 0x90, which is 144. 144 mod 62 is 20, and position 20
        // in 0-9a-zA-Z is 'k', the first letter of the short form.
        EXPECT_EQ(md5sum6(c.text), c.shortForm) << c.hex;
        unsigned char raw[kMd5Length];
        md5bin(c.text.data(), static_cast<unsigned>(c.text.size()), raw);
        // The binary form is checked by its first byte only: the first two hex digits, read in
        // base 16, must give the same value.
        EXPECT_EQ(raw[0], std::stoi(std::string(c.hex, 2), nullptr, 16));
    }
}

class Md5File : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        // Tests within one process use the same name one after another, which works because
        // TearDown removes the folder each time.
        folder = std::filesystem::temp_directory_path() / ("md5-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string write(const std::string& name, const std::string& bytes) const {
        const auto path = folder / name;
        // The stream is a temporary that is destroyed at the end of this statement, so the bytes
        // are flushed and the file is closed before a test opens it again. Binary mode keeps line
        // ends from being translated.
        std::ofstream(path, std::ios::binary).write(bytes.data(), std::ssize(bytes));
        return path.string();
    }

    std::filesystem::path folder;
};

TEST_F(Md5File, DigestOfAFileOverManyChunksAndWithNulBytes) {
    std::string bytes;
    // The values start at 0 and return to it every 251 bytes, so code that stopped at a NUL byte
    // would hash nothing at all. A period of 251 also keeps the pattern out of step with chunks of
    // a power-of-two size.
    for (int i = 0; i < 5000; ++i) bytes += static_cast<char>(i % 251);
    const std::string path = write("data.bin", bytes);
    EXPECT_EQ(md5file(path.c_str()), md5(bytes));
    EXPECT_EQ(Utils::getFileMd5(path), md5(bytes));
    // An empty file has a real digest, that of the empty text. This keeps it apart from a failure,
    // which gives an empty string.
    EXPECT_EQ(Utils::getFileMd5(write("empty", "")), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST_F(Md5File, AStreamIsHashedFromWhereItStands) {
    const std::string path = write("text", "xxabc");
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    // Skipping the two leading letters leaves "abc", so the digest expected below is the one of
    // "abc". The stream stays the caller's to close.
    std::fseek(stream, 2, SEEK_SET);
    EXPECT_EQ(md5file(stream), "900150983cd24fb0d6963f7d28e17f72");
    std::fclose(stream);
}

TEST_F(Md5File, MissingOrUnreadableFilesGiveNoDigest) {
    EXPECT_EQ(Utils::getFileMd5((folder / "missing").string()), "");
    // The casts choose the overload, since a bare nullptr would fit the path and the stream
    // version equally well.
    EXPECT_EQ(md5file(static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(md5file(static_cast<std::FILE*>(nullptr)), "");
    // A folder opens but cannot be read: no digest of the empty input.
    EXPECT_EQ(Utils::getFileMd5(folder.string()), "");
}

}  // namespace
