// Text fields, edit boxes and rich text: limits in characters, masking, keyboard editing, the delegate, growing
// rows, and the sizes that rich text lays out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Keyboard.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

class TextWidgets : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        Director::get().runWithScene(scene);
    }
    void TearDown() override {
        keyboard().clearFocus();
        Director::get().getTouchDispatcher().removeAllListeners();
        Director::get().replaceScene(Scene::create());
    }
    static Keyboard& keyboard() { return Director::get().getKeyboard(); }
    static void tap(Vec2 at) {
        Director::get().getTouchDispatcher().touchBegan(1, at);
        Director::get().getTouchDispatcher().touchEnded(1, at);
    }

    Ref<Scene> scene;
};

TEST_F(TextWidgets, AFieldCountsItsMaximumInCharactersAndEditsAtTheCursor) {
    const Ref<TextField> field = TextField::create("name", "", 20);
    Log events;
    field->addEventListener(
        [&](TextField*, TextField::Event event) { events.push_back(std::to_string(static_cast<int>(event))); });
    field->setMaxLengthEnabled(true);
    field->setMaxLength(4);

    field->insertText("h\xC3\xA9llo");  // "héllo": five characters, six bytes
    EXPECT_EQ(field->getString(), "h\xC3\xA9ll");
    EXPECT_EQ(field->getStringLength(), 4u);
    field->insertText("\xE4\xB8\xAD");  // full: nothing goes in, and nothing is told
    EXPECT_EQ(field->getString(), "h\xC3\xA9ll");

    field->editKey(EditKey::home);
    field->editKey(EditKey::right);
    field->editKey(EditKey::deleteForward);  // the "é" goes whole
    EXPECT_EQ(field->getString(), "hll");
    field->insertText("\xE4\xB8\xAD\xE6\x96\x87");  // two Chinese characters; room for one
    EXPECT_EQ(field->getString(), "h\xE4\xB8\xADll");
    field->editKey(EditKey::end);
    field->editKey(EditKey::backspace);
    EXPECT_EQ(field->getString(), "h\xE4\xB8\xADl");
    EXPECT_EQ(events, (Log{"2", "3", "2", "3"}));

    // From code: cut to the limit, and silent.
    field->setString("abcdefgh");
    EXPECT_EQ(field->getString(), "abcd");
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(TextWidgets, AFieldMasksItsTextAndShowsThePlaceholderWhenEmpty) {
    const Ref<TextField> field = TextField::create("password", "", 20);
    field->setPlaceHolderColor(colors::kGrey);
    field->setTextColor(colors::kWhite);
    EXPECT_EQ(field->getDisplay()->getString(), "password");
    EXPECT_EQ(field->getDisplay()->getTextColor(), colors::kGrey);

    field->setPasswordEnabled(true);
    field->setString("s\xC3\xA9same");
    EXPECT_EQ(field->getString(), "s\xC3\xA9same");
    EXPECT_EQ(field->getDisplay()->getString(), "******");
    EXPECT_EQ(field->getDisplay()->getTextColor(), colors::kWhite);
    field->setPasswordStyleText("\xE2\x97\x8F");  // a black circle, three bytes
    std::string circles;
    for (int count = 0; count < 6; ++count) circles += "\xE2\x97\x8F";
    EXPECT_EQ(field->getDisplay()->getString(), circles);
    // The field's size follows what it shows.
    EXPECT_EQ(field->getContentSize(), field->getDisplay()->getContentSize());
}

TEST_F(TextWidgets, ATapGivesAFieldTheKeyboardAndEnterLetsItGo) {
    const Ref<TextField> field = TextField::create("type here", "", 20);
    field->setPosition({200, 200});
    scene->addChild(field);
    Log events;
    field->addEventListener(
        [&](TextField*, TextField::Event event) { events.push_back(std::to_string(static_cast<int>(event))); });
    tap({200, 200});
    EXPECT_TRUE(field->isAttached());
    EXPECT_EQ(keyboard().getFocusOwner(), field.get());
    keyboard().insertText("ok");
    keyboard().editKey(EditKey::enter);
    EXPECT_EQ(field->getString(), "ok");
    EXPECT_FALSE(field->isAttached());
    EXPECT_EQ(keyboard().getFocusOwner(), nullptr);
    EXPECT_EQ(events, (Log{"0", "2", "4", "1"}));
}

struct RecordingDelegate : EditBoxDelegate {
    void editBoxEditingDidBegin(EditBox*) override { log.push_back("began"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { log.push_back("changed " + text); }
    void editBoxReturn(EditBox* box) override { log.push_back("return " + box->getText()); }
    void editBoxEditingDidEnd(EditBox* box) override { log.push_back("ended " + box->getText()); }
    void editBoxEditingChangeSize(EditBox*, float dy) override { grown += dy; }
    Log log;
    float grown = 0;
};

TEST_F(TextWidgets, AnEditBoxTakesDigitsOnlyTellsItsDelegateAndClearsOnReturn) {
    RecordingDelegate delegate;
    const Ref<EditBox> box = EditBox::create({200, 40});
    box->setDelegate(&delegate);
    box->setInputMode(EditBox::InputMode::digits);
    box->setClearsTextOnReturn(true);
    box->setPosition({320, 480});
    scene->addChild(box);

    tap({320, 480});
    keyboard().insertText("1a2");
    keyboard().insertText("x");  // no digit: no change to tell
    keyboard().editKey(EditKey::enter);
    EXPECT_EQ(delegate.log, (Log{"began", "changed 12", "return 12", "ended "}));
    EXPECT_EQ(box->getText(), "");

    // Kept once: the next return leaves the text, the one after clears again.
    delegate.log.clear();
    box->openKeyboard();
    keyboard().insertText("7");
    box->keepTextOnce();
    keyboard().editKey(EditKey::enter);
    EXPECT_EQ(box->getText(), "7");
    box->openKeyboard();
    keyboard().editKey(EditKey::enter);
    EXPECT_EQ(box->getText(), "");
    box->setText("12ab34");
    EXPECT_EQ(box->getText(), "1234");
}

TEST_F(TextWidgets, AnEditBoxGrowsByRowsUpToItsMaximumKeepingItsLowerEdge) {
    RecordingDelegate delegate;
    const Ref<EditBox> box = EditBox::create({200, 40});
    box->setFontSize(20);
    box->setMaxRows(3);
    box->setDelegate(&delegate);
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition({320, 100});
    const float line = box->getTextField()->getDisplay()->getLineHeight();
    ASSERT_GT(line, 0);
    const auto lowerEdge = [&] { return box->getPosition().y - box->getContentSize().height / 2; };
    const float edge = lowerEdge();

    box->openKeyboard();
    keyboard().insertText("one two three four five six");  // wider than one row
    EXPECT_GE(box->getRows(), 2);
    keyboard().insertText(" seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen");
    EXPECT_EQ(box->getRows(), 3);
    EXPECT_FLOAT_EQ(box->getContentSize().height, 40 + 2 * line);
    EXPECT_FLOAT_EQ(delegate.grown, 2 * line);
    EXPECT_FLOAT_EQ(lowerEdge(), edge);

    box->setText("short");
    EXPECT_EQ(box->getRows(), 1);
    EXPECT_FLOAT_EQ(box->getContentSize().height, 40);
    EXPECT_FLOAT_EQ(delegate.grown, 0);
}

TEST_F(TextWidgets, AOneLineEditBoxKeepsItsHeightAndSlidesItsLineToKeepTheCursorInView) {
    RecordingDelegate delegate;
    const Ref<EditBox> box = EditBox::create({200, 40});
    box->setFontSize(20);
    box->setMaxRows(3);
    box->setOneLine(true);
    box->setDelegate(&delegate);
    const TextField& field = *box->getTextField();
    const Text& shown = *field.getDisplay();
    const float inner = field.getContentSize().width;
    // Where the line stands in the field: its left end, and its right end.
    const auto left = [&] { return shown.getPosition().x; };
    const auto right = [&] { return shown.getPosition().x + shown.getContentSize().width; };

    box->openKeyboard();
    keyboard().insertText("short");
    EXPECT_FLOAT_EQ(left(), 0);
    keyboard().insertText(" and then a good deal longer than the box is wide");
    EXPECT_EQ(box->getRows(), 1);
    EXPECT_FLOAT_EQ(box->getContentSize().height, 40);
    EXPECT_FLOAT_EQ(delegate.grown, 0);
    EXPECT_FLOAT_EQ(shown.getTextSize().height, shown.getLineHeight()) << "one line, not rows cut by the box";
    EXPECT_GT(shown.getContentSize().width, inner);
    EXPECT_FLOAT_EQ(right(), inner) << "the end, where typing goes, is in view";
    EXPECT_FLOAT_EQ(field.getTextScroll(), -left());

    // Back to the start, the line slides back; one step right from there moves it no further.
    keyboard().editKey(EditKey::home);
    EXPECT_FLOAT_EQ(left(), 0);
    keyboard().editKey(EditKey::right);
    EXPECT_FLOAT_EQ(left(), 0);
    keyboard().editKey(EditKey::end);
    EXPECT_FLOAT_EQ(right(), inner);
    // Its vertical place is that of a short text: centred in the box.
    const float centre = shown.getPosition().y + shown.getContentSize().height / 2;
    EXPECT_NEAR(centre, field.getContentSize().height / 2, 0.5f);
    box->setText("short again");
    EXPECT_FLOAT_EQ(left(), 0);

    // A tall box of one row that does not keep to one line wraps its text within its size, as a guild's
    // manifesto does.
    const Ref<EditBox> tall = EditBox::create({200, 160});
    tall->setFontSize(20);
    tall->setText("one two three four five six seven eight nine ten eleven twelve");
    const Text& wrapped = *tall->getTextField()->getDisplay();
    EXPECT_GT(wrapped.getTextSize().height, 2 * wrapped.getLineHeight());
    EXPECT_LE(wrapped.getTextSize().width, tall->getTextField()->getContentSize().width);
    EXPECT_FLOAT_EQ(wrapped.getPosition().x, 0);
}

TEST_F(TextWidgets, AnEditBoxTellsItsDelegateEachTimeTypingMeetsItsMaximumLength) {
    struct Cuts : RecordingDelegate {
        void editBoxTextCutToMaxLength(EditBox* box) override { log.push_back("cut " + box->getText()); }
    } delegate;
    const Ref<EditBox> box = EditBox::create({200, 40});
    box->setMaxLength(5);
    box->setDelegate(&delegate);
    box->openKeyboard();
    delegate.log.clear();
    keyboard().insertText("abc");
    keyboard().insertText("de");  // fills it exactly: nothing left out
    keyboard().insertText("f");   // full: nothing goes in
    keyboard().editKey(EditKey::backspace);
    keyboard().insertText("\xC3\xA9\xC3\xA9");  // two characters, room for one
    EXPECT_EQ(delegate.log, (Log{"changed abc", "changed abcde", "cut abcde", "changed abcd", "changed abcd\xC3\xA9",
                                 "cut abcd\xC3\xA9"}));
    // From code the text is cut silently, as before.
    delegate.log.clear();
    box->setText("0123456789");
    EXPECT_EQ(box->getText(), "01234");
    EXPECT_TRUE(delegate.log.empty());
}

TEST_F(TextWidgets, ATextsSizeIsRightAtOnceAndItsAreaWraps) {
    const Ref<Text> text = Text::create("Hello", "", 20);
    const Size one = text->getContentSize();
    EXPECT_GT(one.width, 0);
    text->setString("Hello Hello");
    EXPECT_GT(text->getContentSize().width, one.width * 2);
    text->setTextAreaSize({one.width * 1.5f, 0});
    EXPECT_FLOAT_EQ(text->getContentSize().width, one.width * 1.5f);
    EXPECT_FLOAT_EQ(text->getContentSize().height, 2 * text->getLineHeight());
    // The text's own size is that of its lines, not of the area.
    EXPECT_LT(text->getTextSize().width, one.width * 1.5f);
    EXPECT_FLOAT_EQ(text->getTextSize().height, 2 * text->getLineHeight());
    text->setString("Hello");
    text->setTextAreaSize({200, 40});
    EXPECT_FLOAT_EQ(text->getTextSize().width, one.width);
}

TEST_F(TextWidgets, RichTextLaysOutRunsInLinesOnDemand) {
    const Size hello = Text::create("Hello", "", 20)->getContentSize();
    const Size world = Text::create(" world", "", 30)->getContentSize();
    const Ref<Node> badge = Node::create();
    badge->setContentSize({16, 50});

    const Ref<RichText> rich = RichText::create();
    rich->pushBackElement(RichText::Element::makeText(1, colors::kWhite, 255, "Hello", "", 20));
    rich->pushBackElement(RichText::Element::makeText(2, colors::kYellow, 255, " world", "", 30));
    EXPECT_TRUE(rich->isFormatDirty());
    rich->formatText();
    EXPECT_FLOAT_EQ(rich->getContentSize().width, hello.width + world.width);
    EXPECT_FLOAT_EQ(rich->getContentSize().height, std::max(hello.height, world.height));

    // A node, a line break, and an empty run that adds no height.
    rich->pushBackElement(RichText::Element::makeNode(3, colors::kWhite, 255, badge));
    rich->pushBackElement(RichText::Element::makeNewLine(4));
    rich->pushBackElement(RichText::Element::makeText(5, colors::kWhite, 255, "", "", 20));
    rich->formatText();
    EXPECT_EQ(rich->getLineCount(), 2u);
    EXPECT_FLOAT_EQ(rich->getContentSize().width, hello.width + world.width + 16);
    EXPECT_FLOAT_EQ(rich->getContentSize().height, 50);

    // A fixed width wraps: the second word no longer fits beside the first and moves whole.
    const Size big = Text::create("world", "", 30)->getContentSize();
    rich->removeAllElements();
    rich->pushBackElement(RichText::Element::makeText(1, colors::kWhite, 255, "Hello", "", 20));
    rich->pushBackElement(RichText::Element::makeText(2, colors::kYellow, 255, "world", "", 30));
    const float width = std::max(hello.width, big.width) + 1;
    ASSERT_GT(hello.width + big.width, width);
    rich->setContentSize({width, 5});
    rich->requestFormat();
    rich->formatText();
    EXPECT_EQ(rich->getLineCount(), 2u);
    EXPECT_FLOAT_EQ(rich->getContentSize().width, width);
    EXPECT_FLOAT_EQ(rich->getContentSize().height, hello.height + big.height);
}

TEST_F(TextWidgets, RichTextPutsEachLineAtItsAlignmentInAFixedWidth) {
    const struct {
        TextHAlignment alignment;
        float firstX;   // of a 16-wide node alone on the first line
        float secondX;  // of a 40-wide node alone on the second
    } cases[] = {{TextHAlignment::left, 0, 0}, {TextHAlignment::center, 42, 30}, {TextHAlignment::right, 84, 60}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(static_cast<int>(entry.alignment));
        const Ref<Node> small = Node::create();
        small->setContentSize({16, 10});
        const Ref<Node> wide = Node::create();
        wide->setContentSize({40, 10});
        const Ref<RichText> rich = RichText::create();
        rich->setSizeFollowsContent(false);
        rich->setContentSize({100, 5});
        rich->pushBackElement(RichText::Element::makeNode(1, colors::kWhite, 255, small));
        rich->pushBackElement(RichText::Element::makeNewLine(2));
        rich->pushBackElement(RichText::Element::makeNode(3, colors::kWhite, 255, wide));
        rich->setHorizontalAlignment(entry.alignment);
        rich->formatText();
        EXPECT_FLOAT_EQ(small->getPosition().x, entry.firstX);
        EXPECT_FLOAT_EQ(wide->getPosition().x, entry.secondX);
        EXPECT_FLOAT_EQ(rich->getContentSize().width, 100);
    }
    // Following its content, a rich text is as wide as its longest line, which stays at the left.
    const Ref<Node> badge = Node::create();
    badge->setContentSize({16, 10});
    const Ref<RichText> rich = RichText::create();
    rich->pushBackElement(RichText::Element::makeNode(1, colors::kWhite, 255, badge));
    rich->setHorizontalAlignment(TextHAlignment::center);
    rich->formatText();
    EXPECT_FLOAT_EQ(badge->getPosition().x, 0);
    EXPECT_FLOAT_EQ(rich->getContentSize().width, 16);
}

TEST_F(TextWidgets, RichTextBreaksALongRunBetweenWords) {
    const std::string words = "alpha beta gamma delta epsilon zeta eta theta";
    const Ref<RichText> rich = RichText::create();
    rich->pushBackElement(RichText::Element::makeText(1, colors::kWhite, 255, words, "", 20));
    const float lineHeight = Text::create("alpha", "", 20)->getContentSize().height;
    rich->setContentSize({Text::create("alpha beta gamma", "", 20)->getContentSize().width + 2, 0});
    rich->formatText();
    EXPECT_EQ(rich->getLineCount(), 3u);
    EXPECT_FLOAT_EQ(rich->getContentSize().height, 3 * lineHeight);
}

// What a rich text of text runs lays out at a fixed width, found the slow way: every candidate piece measured
// whole as a text of its own, words placed on a line while they fit, a word wider than a line cut where the line
// is full. A line may break after a blank, and before or after a CJK character, but not before closing nor after
// opening punctuation; a paragraph's last line does not hold one CJK character alone.
struct TextRun {
    std::string text;
    float size;
};
struct Lines {
    std::vector<std::size_t> characters;  // on each line
    std::vector<float> heights;
};

Lines slowLayout(const std::vector<TextRun>& runs, float width) {
    Lines lines{{0}, {0}};
    float lineWidth = 0;
    bool lineEmpty = true;
    const auto newLine = [&] {
        lines.characters.push_back(0);
        lines.heights.push_back(0);
        lineWidth = 0;
        lineEmpty = true;
    };
    for (const TextRun& run : runs) {
        std::string_view rest = run.text;
        for (bool first = true;; first = false) {
            if (!first) newLine();
            const std::size_t end = rest.find('\n');
            const std::string_view part = rest.substr(0, end);
            std::vector<std::size_t> starts;  // the byte where each character starts
            for (std::size_t at = 0; at < part.size(); ++at) {
                if ((static_cast<unsigned char>(part[at]) & 0xC0) != 0x80) starts.push_back(at);
            }
            const std::size_t count = starts.size();
            const auto byteOf = [&](std::size_t character) {
                return character < count ? starts[character] : part.size();
            };
            const auto text = [&](std::size_t from, std::size_t to) {
                return std::string(part.substr(byteOf(from), byteOf(to) - byteOf(from)));
            };
            const auto measure = [&](std::size_t from, std::size_t to) {
                return Text::create(text(from, to), "", run.size)->getContentSize().width;
            };
            const auto drawn = [&](std::size_t from, std::size_t to) { return decodeUtf8(text(from, to)); };
            const auto mayBreak = [&](std::size_t at) {
                if (at == count) return true;
                const std::u32string before = drawn(at - 1, at);
                const std::u32string after = drawn(at, at + 1);
                return !before.empty() && !after.empty() && TextLayout::mayBreakBetween(before.back(), after.front());
            };
            // The paragraph ends with this part when a new line follows it or no run does.
            const bool endsParagraph = end != std::string_view::npos || &run == &runs.back();
            std::size_t at = 0;
            while (at < count) {
                const float room = width - lineWidth;
                std::size_t to = 0;
                for (std::size_t stop = at + 1; stop <= count; ++stop) {
                    if (!mayBreak(stop)) continue;
                    if (measure(at, stop) > room) break;
                    to = stop;
                }
                if (to == 0) {
                    if (!lineEmpty) {
                        newLine();
                        continue;
                    }
                    to = at + 1;
                    while (to < count && measure(at, to + 1) <= room) ++to;
                } else if (endsParagraph && to < count && TextLayout::isOneCharacter(drawn(to, count))) {
                    // One CJK character would go down alone: the one before it goes along.
                    std::size_t earlier = to - 1;
                    while (earlier > at && !mayBreak(earlier)) --earlier;
                    if (earlier > at && TextLayout::isOneCharacter(drawn(earlier, to))) to = earlier;
                }
                // The next piece starts after this one's trailing blanks, which its width leaves out.
                const std::string piece = text(at, to);
                std::size_t blanks = 0;
                while (blanks < piece.size() && piece[piece.size() - 1 - blanks] == ' ') ++blanks;
                const float blank = Font::get({}, static_cast<int>(std::lround(run.size)))->glyph(U' ').advance;
                lineWidth += measure(at, to) + static_cast<float>(blanks) * blank;
                lineEmpty = false;
                lines.characters.back() += to - at;
                lines.heights.back() =
                    std::max(lines.heights.back(), Text::create(piece, "", run.size)->getContentSize().height);
                at = to;
                if (at < count) newLine();
            }
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end + 1);
        }
    }
    return lines;
}

Ref<RichText> wrapped(const std::vector<TextRun>& runs, float width) {
    const Ref<RichText> rich = RichText::create();
    rich->setSizeFollowsContent(false);
    rich->setContentSize({width, 5});
    int tag = 0;
    for (const TextRun& run : runs) {
        const Color colour = ++tag % 2 ? colors::kWhite : colors::kYellow;
        rich->pushBackElement(RichText::Element::makeText(tag, colour, 255, run.text, "", run.size));
    }
    rich->formatText();
    return rich;
}

// The lines of a laid-out rich text of text runs, as their pieces read from the top.
std::vector<std::string> linesOf(const RichText& rich) {
    std::vector<std::pair<float, std::string>> lines;
    for (const Ref<Node>& piece : rich.getPieces()) {
        const auto* text = dynamic_cast<const Text*>(piece.get());
        if (!text) continue;
        const float y = piece->getPosition().y;
        if (lines.empty() || lines.back().first != y) lines.emplace_back(y, std::string());
        lines.back().second += text->getString();
    }
    std::vector<std::string> texts;
    for (auto& [y, line] : lines) texts.push_back(std::move(line));
    return texts;
}

TEST_F(TextWidgets, RichTextKeepsChinesePunctuationAJoinedWordAndALoneCharacterWithTheLineAbove) {
    const float character = Text::create("中", "", 20)->getContentSize().width;
    const struct {
        std::vector<std::string> runs;
        int perLine;
        std::vector<std::string> lines;
    } cases[] = {
        // The full stop would start the second line alone: two characters go down with it.
        {{"一二三四。"}, 4, {"一二", "三四。"}},
        // The comma stays with what it follows; the opening bracket goes down with what it opens.
        {{"一二三，四五六七"}, 3, {"一二", "三，四", "五六七"}},
        {{"一二三「四」五六"}, 4, {"一二三", "「四」", "五六"}},
        // One character alone at a paragraph's end takes one more; not where another run goes on after it.
        {{"一二三四五\n六七"}, 4, {"一二三", "四五", "六七"}},
        {{"一二三四五", "六七"}, 4, {"一二三四", "五六七"}},
        // A word joiner keeps the characters round it on one line.
        {{"一二三四\u2060五六"}, 4, {"一二三", "四\u2060五六"}},
        // Latin words break only between words, whatever their letters.
        {{"caf\u00E9 cr\u00E8me br\u00FBl\u00E9e"}, 0, {"caf\u00E9 cr\u00E8me ", "br\u00FBl\u00E9e"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.runs.front());
        std::vector<TextRun> runs;
        for (const std::string& run : test.runs) runs.push_back({run, 20});
        const float width = test.perLine > 0 ? character * static_cast<float>(test.perLine) + 0.5f
                                             : Text::create("caf\u00E9 cr\u00E8me br", "", 20)->getContentSize().width;
        EXPECT_EQ(linesOf(*wrapped(runs, width)), test.lines);
    }
}

TEST_F(TextWidgets, RichTextWrapsOrdinaryTextAsMeasuringEachPieceWholeWould) {
    const std::vector<std::vector<TextRun>> texts = {
        {{"alpha beta gamma delta epsilon zeta eta theta iota kappa lambda", 20}},
        {{"Supercalifragilisticexpialidocious goes first, then short words", 20}},
        {{"一二三四五六七八九十，中文和English混在一起的句子。再来一句", 20}},
        {{"AV Wa To Ty LT  two  blanks   and trailing   ", 20}},
        {{"line one\nline two\n\nafter an empty line", 16}},
        // Runs of other sizes and colours share lines, as markup makes them.
        {{"Hello ", 20}, {"world, ", 30}, {"small print that goes on and on", 16}, {"末尾的字", 20}, {" end", 20}},
    };
    for (const auto& runs : texts) {
        for (float width = 24; width <= 420; width += 13) {
            SCOPED_TRACE(runs.front().text + " at " + std::to_string(width));
            const Lines expected = slowLayout(runs, width);
            const Ref<RichText> rich = wrapped(runs, width);
            ASSERT_EQ(rich->getLineCount(), expected.characters.size());
            float height = 0;
            for (const float line : expected.heights) height += line;
            EXPECT_FLOAT_EQ(rich->getContentSize().height, height);
        }
    }
}

// A chat line from another player may hold anything the wire carries; laying one out costs what its length does.
TEST_F(TextWidgets, RichTextLaysOutLongHostileLinesInLinesOfWhatFits) {
    constexpr std::size_t kBytes = 65000;
    constexpr float kWidth = 300;
    const std::vector<std::string_view> units = {"\xFF", "W ", "<", "%s%n", {"\0", 1}, "\x80"};
    for (const std::string_view unit : units) {
        std::string text;
        while (text.size() + unit.size() <= kBytes) text += unit;
        SCOPED_TRACE(std::string(unit));
        const Ref<RichText> rich = wrapped({{text, 20}}, kWidth);
        // Every line starts where the unit starts again at some place in it: the lines of a sample started at each
        // such place tell how many characters each line takes.
        std::size_t lines = 1;
        if (Text::create(text, "", 20)->getContentSize().width > kWidth && unit != "\x80") {
            std::vector<std::size_t> taken(unit.size());
            for (std::size_t phase = 0; phase < unit.size(); ++phase) {
                std::string sample(unit.substr(phase));
                while (sample.size() < 400) sample += unit;
                taken[phase] = slowLayout({{sample, 20}}, kWidth).characters.front();
            }
            lines = 0;
            for (std::size_t at = 0; at < text.size(); at += taken[at % unit.size()]) ++lines;
        }
        EXPECT_EQ(rich->getLineCount(), lines);
        EXPECT_FLOAT_EQ(rich->getContentSize().height,
                        static_cast<float>(lines) * Text::create("W", "", 20)->getContentSize().height);
    }
}

}  // namespace
