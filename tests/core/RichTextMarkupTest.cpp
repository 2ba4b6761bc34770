// The rich-text markup: segments into styled runs and line-break markers, attribute tags and what they ignore,
// the widgets built from the runs (one per line, stacked from the bottom margin), and the chat name markup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/RichTextMarkup.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RichText.h"

namespace {

using DataStruct::TextElementData;

std::vector<TextElementData> runsOf(const std::string& markup) {
    std::vector<TextElementData> runs;
    Utils::createRichTextElementsDatas(markup, runs);
    return runs;
}

struct ExpectedRun {
    std::string text;
    int fontSize = 20;
    engine::Color color = engine::colors::kWhite;
    int opacity = 255;
    bool lineBreak = false;
};

void expectRuns(const std::string& markup, const std::vector<ExpectedRun>& expected) {
    SCOPED_TRACE(markup);
    const auto runs = runsOf(markup);
    ASSERT_EQ(runs.size(), expected.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(runs[i].text, expected[i].text);
        EXPECT_EQ(runs[i].fontSize, expected[i].fontSize);
        EXPECT_EQ(runs[i].color, expected[i].color);
        EXPECT_EQ(runs[i].opacity, expected[i].opacity);
        EXPECT_EQ(runs[i].lineBreak, expected[i].lineBreak);
        EXPECT_EQ(runs[i].tag, -1);
    }
}

const engine::Color kRed{255, 0, 0};
const engine::Color kGold{0xF9, 0xD8, 0x8B};

TEST(RichTextMarkup, SegmentsAndTheirRuns) {
    expectRuns("<value:>Hello<value/>", {{"Hello"}});
    expectRuns("<value:Hello<value/>", {{""}});  // no '>' closes the header
    expectRuns("<value:<font-color:FF0000>>A\nB<value/>",
               {{"A", 20, kRed}, {"", 20, engine::colors::kWhite, 255, true}, {"B", 20, kRed}});
    expectRuns("before<value:>one<value/>between<value:<font-size:30>>two<value/>after", {{"one"}, {"two", 30}});
    expectRuns("no segment at all", {});
    expectRuns("<value/><value:>late<value/>", {});  // a closing mark before the first opening ends the reading
    expectRuns("<value:>unclosed", {});
}

TEST(RichTextMarkup, LineBreaksMakeMarkersOfTheRunsSize) {
    const ExpectedRun marker30{"", 30, engine::colors::kWhite, 255, true};
    expectRuns("<value:<font-size:30>>a\nb\nc<value/>", {{"a", 30}, marker30, {"b", 30}, marker30, {"c", 30}});
    // A leading break has no run before it; an empty line is two markers in a row.
    expectRuns("<value:<font-size:30>>\nb<value/>", {marker30, {"b", 30}});
    expectRuns("<value:<font-size:30>>a\n\nb<value/>", {{"a", 30}, marker30, marker30, {"b", 30}});
}

TEST(RichTextMarkup, AttributeTags) {
    expectRuns("<value:<font-size:2x>>a<value/>", {{"a"}});
    expectRuns("<value:<font-size:>>a<value/>", {{"a"}});
    expectRuns("<value:<font-size:-5>>a<value/>", {{"a"}});
    expectRuns("<value:<font-size:99999999999>>a<value/>", {{"a"}});
    expectRuns("<value:< font-size : 2 4 >>a<value/>", {{"a", 24}});  // spaces inside a tag are removed
    expectRuns("<value:<font-color:FF000>>a<value/>", {{"a"}});       // five digits
    expectRuns("<value:<font-color:GG0000>>a<value/>", {{"a"}});      // not hexadecimal
    expectRuns("<value:<font-color:F9D88B80>>a<value/>", {{"a", 20, kGold, 0x80}});
    expectRuns("<value:<font-size:%d>>x<value/>", {{"x"}});  // an unfilled format is no size
    expectRuns(
        "<value:<font-size:26><font-color:F9D88BFF>>12<value/><value:<font-size:26><font-color:F8A030FF>>(+3)"
        "<value/>",
        {{"12", 26, kGold}, {"(+3)", 26, {0xF8, 0xA0, 0x30}}});
    expectRuns("<value:<unknown:1><font-size:22>>a<value/>", {{"a", 22}});
    // Text in front of a tag inside a body is dropped.
    expectRuns("<value:>ab<font-size:30>cd<value/>", {{"cd", 30}});

    const auto styled = runsOf(
        "<value:<font-weight:bold><hyperlink:guild/7>>a<value/><value:<font-weight:light>>b"
        "<value/>");
    ASSERT_EQ(styled.size(), 2u);
    EXPECT_TRUE(styled[0].bold);
    EXPECT_EQ(styled[0].hyperlink, "guild/7");
    EXPECT_FALSE(styled[1].bold);
    EXPECT_EQ(styled[1].hyperlink, "");
}

TEST(RichTextMarkup, OneSegmentsInnerText) {
    TextElementData current;
    std::vector<TextElementData> out;
    Utils::initiallizeRichTextElement("<font-size:18>>x\ny", current, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].text, "x");
    EXPECT_TRUE(out[1].lineBreak);
    EXPECT_EQ(out[1].fontSize, 18);
    EXPECT_EQ(current.text, "y");  // the last run is the caller's to append
    EXPECT_EQ(current.fontSize, 18);
}

TEST(RichTextMarkup, ARichTextWidgetHoldsEveryRunOnOneLine) {
    const auto widget = Utils::createRichText({300, 50}, "<value:<font-color:FF0000>>A\nB<value/><value:>C<value/>");
    const auto& elements = widget->getElements();
    ASSERT_EQ(elements.size(), 4u);
    EXPECT_EQ(elements[0].text, "A");
    EXPECT_EQ(elements[0].color, kRed);
    EXPECT_EQ(elements[1].kind, engine::RichText::Element::Kind::text);  // the marker makes no line break
    EXPECT_EQ(elements[1].text, "");
    EXPECT_EQ(elements[3].text, "C");
    EXPECT_EQ(widget->getLineCount(), 1u);
    EXPECT_EQ(widget->getContentSize().width, 300);
    EXPECT_FALSE(widget->isSizeFollowingContent());
}

// The line widgets of a layout, from the lowest up.
std::vector<engine::RichText*> linesOf(const engine::Panel& layout) {
    std::vector<engine::RichText*> lines;
    for (const auto& child : layout.getChildren()) lines.push_back(dynamic_cast<engine::RichText*>(child.get()));
    return lines;
}

TEST(RichTextMarkup, LayoutStacksLinesUpFromTheBottomMargin) {
    const auto one = Utils::createRichTextLayout(400, "<value:>Hello<value/>");
    ASSERT_EQ(one->getChildrenCount(), 1u);
    const float h = linesOf(*one)[0]->getContentSize().height;
    ASSERT_GT(h, 0);
    EXPECT_EQ(one->getContentSize(), engine::Size(400, 14 + h));
    EXPECT_EQ(one->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));

    const auto two = Utils::createRichTextLayout(400, {0, 1}, "<value:>first\nsecond<value/>");
    EXPECT_EQ(two->getAnchorPoint(), engine::Vec2(0, 1));
    const auto lines = linesOf(*two);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(two->getContentSize().height, 14 + 2 * h);
    // The last line sits on the margin, the first one on top of it, each centred and reaching the top exactly.
    EXPECT_EQ(lines[0]->getElements().back().text, "second");
    EXPECT_EQ(lines[0]->getPosition(), engine::Vec2(200, 14));
    EXPECT_EQ(lines[1]->getElements().back().text, "first");
    EXPECT_EQ(lines[1]->getPosition(), engine::Vec2(200, 14 + h));
    EXPECT_EQ(lines[1]->getAnchorPoint(), engine::Vec2(0.5f, 0));
    EXPECT_EQ(lines[1]->getBoundingBox().maxY(), two->getContentSize().height);
}

TEST(RichTextMarkup, LayoutKeepsRunsOfALineTogetherAndRoomForEmptyLines) {
    const auto layout =
        Utils::createRichTextLayout(400, "<value:<font-size:20>>a\n\nb<value/><value:<font-color:FF0000>>c<value/>");
    const auto lines = linesOf(*layout);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0]->getElements().size(), 2u);  // "b" and the red "c" on the last line
    EXPECT_EQ(lines[0]->getElements()[0].text, "b");
    EXPECT_EQ(lines[0]->getElements()[1].color, kRed);
    const float h = lines[0]->getContentSize().height;
    // The empty line between them is 1.2 times its size high.
    EXPECT_FLOAT_EQ(lines[1]->getPosition().y, 14 + h + 24);
    EXPECT_FLOAT_EQ(layout->getContentSize().height, 14 + h + 24 + lines[1]->getContentSize().height);

    const auto empty = Utils::createRichTextLayout(100, "");
    EXPECT_EQ(empty->getContentSize(), engine::Size(100, 14));
}

TEST(RichTextMarkup, NameAndPositionMarkup) {
    EXPECT_EQ(Utils::createLabelString("N", "Bob"), "<N Bob >");
    EXPECT_EQ(Utils::createLabelString("P", "12,34"), "<P 12,34 >");
    EXPECT_EQ(Utils::createLabelString("X", "Bob"), "Bob");
    EXPECT_EQ(Utils::createLabelString("", "Bob"), "Bob");
    // A name of two words is still one tag, its blank kept as a no-break space.
    EXPECT_EQ(Utils::createLabelString("N", "Lyra Stone"), "<N Lyra\xC2\xA0Stone >");
    EXPECT_EQ(Utils::createLabelString("X", "Lyra Stone"), "Lyra Stone");
}

}  // namespace
