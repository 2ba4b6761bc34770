// The version notice: pages follow each other from the text table until one has no title; a short page fits its
// view, a long one scrolls; backslash-n in a text breaks the line.
#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "core/util/Popups.h"
#include "engine/ui/ScrollView.h"

namespace {

std::string markup(const std::string& text) {
    return "<value:<font-size:22>>" + text + "<value/>";
}

// The version-notice keys "notice<page>.title" and "notice<page>.content".
bool isNoticePageKey(const std::string& key) {
    return key.starts_with("notice") && (key.ends_with(".title") || key.ends_with(".content"));
}

class VersionNoticeTest : public PopupFixture {
protected:
    // The shipped texts without their notice: each test writes its own pages.
    void SetUp() override {
        PopupFixture::SetUp();
        Localization::Texts texts;
        LocalizationManager::readLanguageFile("localization/en.pb", texts);
        std::erase_if(texts, [](const auto& entry) { return isNoticePageKey(entry.first); });
        Localization::getInstance()->replaceLocalizations(std::move(texts));
    }
    static void addPage(int page, const std::string& title, const std::string& content) {
        const auto texts = Localization::getInstance();
        texts->addLocalization("notice" + std::to_string(page) + ".title", markup(title));
        texts->addLocalization("notice" + std::to_string(page) + ".content", markup(content));
    }
    static VersionNoticeLayer* page() {
        const auto pages = popupsOf<VersionNoticeLayer>();
        return pages.size() == 1 ? pages.front() : nullptr;
    }
};

TEST_F(VersionNoticeTest, ClosingAPageOpensTheNextUntilOneHasNoTitle) {
    EXPECT_FALSE(VersionNoticeLayer::hasVerNotice(1));
    addPage(1, "New in this version", "Guild storage.");
    addPage(2, "And also", "Faster marches.");
    addPage(4, "Never shown", "Page 3 is missing.");
    EXPECT_TRUE(VersionNoticeLayer::hasVerNotice(1));
    EXPECT_FALSE(VersionNoticeLayer::hasVerNotice(3));

    VersionNoticeLayer::openPage(1);
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(page()->getNoticeIndex(), 1);
    tap(find(*page(), "btn_confirm"));
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(page()->getNoticeIndex(), 2);
    // A touch outside the dialog closes the page as well.
    director().getTouchDispatcher().touchBegan(1, {20, 20});
    director().getTouchDispatcher().touchEnded(1, {20, 20});
    EXPECT_TRUE(popups().empty());
}

TEST_F(VersionNoticeTest, WithoutAChainThePageIsTheFirst) {
    addPage(1, "New", "Text.");
    Utils::createPopup(VersionNoticeLayer::getKey(), "", nullptr, false, false, false, 1, 1, 0, false, false);
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(page()->getNoticeIndex(), 1);
}

TEST_F(VersionNoticeTest, AShortPageFitsItsViewALongOneScrolls) {
    addPage(1, "New", "One line.");
    addPage(2, "New", "One line.\\nAnd a second one.");
    std::string longText;
    for (int line = 0; line < 40; ++line) longText += "A line of what changed.\\n";
    addPage(3, "New", longText);

    const auto view = [](int number) -> engine::ScrollView& {
        VersionNoticeLayer::openPage(number);
        return find<engine::ScrollView>(*page(), "panel_info");
    };
    engine::ScrollView& one = view(1);
    const float oneLine = one.getContentSize().height;
    EXPECT_LT(oneLine, 520);
    EXPECT_FALSE(one.isTouchEnabled());
    EXPECT_EQ(one.getInnerContainerSize().height, oneLine);
    Utils::removePopup(true);

    // The backslash-n broke the line: one line's height more.
    engine::ScrollView& two = view(2);
    EXPECT_GT(two.getContentSize().height, oneLine + 15);
    Utils::removePopup(true);

    engine::ScrollView& many = view(3);
    EXPECT_EQ(many.getContentSize().height, 520);
    EXPECT_TRUE(many.isTouchEnabled());
    EXPECT_GT(many.getInnerContainerSize().height, 520);
}

// The shipped texts greet the player with a notice of several pages, in both languages, each with a title over
// lines of text.
TEST_F(VersionNoticeTest, TheShippedTextsHoldANoticeOfSeveralPages) {
    for (const char* language : {"localization/zh_cn.pb", "localization/en.pb"}) {
        SCOPED_TRACE(language);
        Localization::Texts texts;
        LocalizationManager::readLanguageFile(language, texts);
        Localization::getInstance()->replaceLocalizations(std::move(texts));
        ASSERT_TRUE(VersionNoticeLayer::hasVerNotice(1));
        EXPECT_TRUE(VersionNoticeLayer::hasVerNotice(2));
        for (int number = 1; VersionNoticeLayer::hasVerNotice(number); ++number) {
            VersionNoticeLayer::openPage(number);
            ASSERT_NE(page(), nullptr);
            const auto& view = find<engine::ScrollView>(*page(), "panel_info");
            // The title and at least two lines of text.
            EXPECT_GT(view.getInnerContainerSize().height, 3 * 22) << "page " << number;
            Utils::removePopup(true);
        }
    }
}

}  // namespace
