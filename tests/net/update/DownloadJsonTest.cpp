// "download.json": its exact compact layout, and how a file that others may have touched is read.
#include <gtest/gtest.h>

#include "net/update/DownloadJson.h"

namespace {

TEST(DownloadJson, IsWrittenCompactInItsMemberOrder) {
    DownloadJson list{
        .names = {"libgame.so", "res.zip"}, .hasLibrary = true, .complete = false, .libraryName = "libgame.so"};
    EXPECT_EQ(list.toText(),
              R"({"path":[{"zip":"libgame.so"},{"zip":"res.zip"}],"so":true,"complete":false,"soname":"libgame.so"})");
    list.libraryName.clear();
    list.hasLibrary = false;
    list.complete = true;
    EXPECT_EQ(list.toText(), R"({"path":[{"zip":"libgame.so"},{"zip":"res.zip"}],"so":false,"complete":true})");
}

TEST(DownloadJson, ReadsOnlyWhatHasItsType) {
    EXPECT_FALSE(DownloadJson::parse(""));
    EXPECT_FALSE(DownloadJson::parse(R"({"path":[)"));
    EXPECT_FALSE(DownloadJson::parse(R"([{"zip":"a"}])"));
    EXPECT_FALSE(DownloadJson::parse(std::string(300'000, '[')));
    EXPECT_FALSE(DownloadJson::parse(std::string(300'000, '[') + std::string(300'000, ']')));

    const auto list = DownloadJson::parse(
        R"({"path":[{"zip":"a.zip"},{"zip":7},"b.zip",{"zip":"c.zip"}],"so":1,"complete":"true","soname":5})");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->names, (std::vector<std::string>{"a.zip", "c.zip"}));
    EXPECT_FALSE(list->hasLibrary);
    EXPECT_FALSE(list->complete);
    EXPECT_EQ(list->libraryName, "");

    const auto library = DownloadJson::parse(R"({"so":true,"complete":true,"soname":"l.so"})");
    ASSERT_TRUE(library);
    EXPECT_TRUE(library->names.empty());
    EXPECT_TRUE(library->hasLibrary);
    EXPECT_TRUE(library->complete);
    EXPECT_EQ(library->libraryName, "l.so");
}

}  // namespace
