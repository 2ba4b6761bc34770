/*
 * Checks text on two levels: how it is measured and broken into lines, which needs no GL, and what
 * it looks like once drawn. The drawing tests render nodes into an offscreen target, read the
 * pixels back and count those near a colour. The text filter, the font caches and the glyph atlas
 * are shared by the whole process, so a test that sets a filter takes it away again. Files written
 * for a test go into the temporary directory and are removed at its end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/OffscreenGl.h"
#include "engine/base/Log.h"
#include "engine/render/BitmapFontLabel.h"
#include "engine/render/Font.h"
#include "engine/render/Label.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/TextBMFont.h"

using namespace engine;

namespace {

// Size of the render target in pixels. What is drawn has to fit into it, since pixels outside
// cannot be counted.
constexpr int kWide = 128;
constexpr int kHigh = 48;

// Labels measure without any GL context.
TEST(LabelMetrics, SizeIsRightStraightAfterSettingTheText) {
    Ref<Label> label = Label::create("Hello", {}, 20);
    ASSERT_TRUE(label->getFont());
    const Size one = label->getContentSize();
    EXPECT_GT(one.width, 20);
    EXPECT_EQ(one.height, label->getLineHeight());

    label->setString("Hello Hello");
    // More than twice the width, because the blank between the words takes room too.
    EXPECT_GT(label->getContentSize().width, one.width * 2);
    label->setString("Hello\nHello");
    EXPECT_EQ(label->getLineCount(), 2u);
    EXPECT_FLOAT_EQ(label->getContentSize().width, one.width);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 2 * label->getLineHeight());
    // An empty text has no size at all, not even the height of one line.
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
}

TEST(LabelMetrics, WrapsBetweenWordsOrChineseCharactersWithinTheWidth) {
    struct Case {
        std::string text;
        float width;
        // 0 means that the number is worked out from the width the text has on a single line.
        std::size_t lines;
    };
    const std::vector<Case> cases = {
        {"one two three four five six", 80, 0},
        {"一二三四五六七八九十一二三四五六七八九十", 80, 0},
        {"short", 200, 1},
    };
    for (const Case& test : cases) {
        Ref<Label> label = Label::create(test.text, {}, 16);
        // Has to be read before setDimensions, which replaces the content width with that of the
        // box.
        const float natural = label->getContentSize().width;
        label->setDimensions(test.width, 0);
        EXPECT_EQ(label->getContentSize().width, test.width) << test.text;
        // A natural width of 190 in a box of 80 gives 2.375, so at least 3 lines. One more is
        // accepted, because a line that breaks between words may leave room unused.
        const std::size_t expected =
            test.lines ? test.lines : static_cast<std::size_t>(std::ceil(natural / test.width));
        EXPECT_GE(label->getLineCount(), expected) << test.text;
        EXPECT_LE(label->getLineCount(), expected + 1) << test.text;
        EXPECT_FLOAT_EQ(label->getContentSize().height, label->getLineHeight() * label->getLineCount());
        for (const TextLayout::Line& line : label->getLayout().lines) {
            EXPECT_LE(line.width, test.width) << test.text;
            EXPECT_FALSE(line.glyphs.empty()) << test.text;
        }
    }
    // Words stay whole; the break drops the blank.
    Ref<Label> words = Label::create("alpha beta", {}, 16);
    // One point less than the text needs is enough to force a break. The height given, 100,
    // becomes the content height although two lines need less.
    words->setDimensions(words->getContentSize().width - 1, 100);
    ASSERT_EQ(words->getLineCount(), 2u);
    EXPECT_EQ(words->getLayout().lines[1].glyphs.front().character, U'b');
    EXPECT_EQ(words->getContentSize().height, 100);
}

// Gathers the characters that were given a place on the line. Blanks dropped at a break and word
// joiners have none, so they are missing from the result.
std::u32string lineText(const TextLayout::Line& line) {
    std::u32string text;
    for (const TextLayout::Placed& placed : line.glyphs) text += placed.character;
    return text;
}

TEST(LabelMetrics, ChineseLinesKeepPunctuationWithItsCharacterLeaveNoCharacterAloneAndSplitNoJoinedWord) {
    Ref<Font> font = Font::get({}, 16);
    // Widths in the cases are counted in characters of this advance, which makes them independent
    // of the face in use.
    const float character = font->glyph(U'中').advance;
    struct Case {
        std::u32string text;
        int perLine;  // characters that the width holds
        std::vector<std::u32string> lines;
    };
    const std::vector<Case> cases = {
        // The full stop would start the second line: the character before it goes along.
        {U"一二三四。五六", 4, {U"一二三", U"四。五六"}},
        {U"一二三，四五六七", 3, {U"一二", U"三，四", U"五六七"}},
        // The opening bracket would end the first line: it goes down with what it opens.
        {U"一二三「四」五六", 4, {U"一二三", U"「四」", U"五六"}},
        // One character alone under a full line takes one more from the line above.
        {U"一二三四五", 4, {U"一二三", U"四五"}},
        {U"已完成", 2, {U"已", U"完成"}},
        // Two left over, or a line of its own, stay as they are.
        {U"一二三四五六", 4, {U"一二三四", U"五六"}},
        {U"一二\n三", 4, {U"一二", U"三"}},
        // A word joiner keeps a word whole: the line breaks before it, and the joiner is not drawn.
        {U"一二三四\u2060五六", 4, {U"一二三", U"四五六"}},
        {U"赢取下\u2060方奖励", 3, {U"赢取", U"下方", U"奖励"}},
    };
    for (const Case& test : cases) {
        // The half point keeps rounding in the summed advances from pushing the last character off
        // a line that it just fills.
        const TextLayout layout = TextLayout::make(*font, test.text, character * test.perLine + 0.5f);
        std::vector<std::u32string> lines;
        for (const TextLayout::Line& line : layout.lines) lines.push_back(lineText(line));
        EXPECT_EQ(lines, test.lines) << "case with " << test.text.size() << " characters, " << test.perLine
                                     << " a line";
    }
}

TEST(LabelMetrics, AWordWiderThanItsBoxShrinksTheTextOrEndsInAnEllipsisButIsNeverCut) {
    Ref<Label> label = Label::create("Crystallography 00:06:58", {}, 20);
    const float word = Label::create("Crystallography", {}, 20)->getContentSize().width;
    // The box is a fifth narrower than the long word at size 20, so the word cannot stand whole on
    // a line unless the font shrinks.
    label->setDimensions(word * 0.8f, 0);
    ASSERT_EQ(label->getLineCount(), 2u);
    EXPECT_EQ(lineText(label->getLayout().lines[0]), U"Crystallography");
    EXPECT_LE(label->getLayout().lines[0].width, word * 0.8f);
    // getFont gives the font in use after shrinking, getFontSize the size that was requested.
    EXPECT_LT(label->getFont()->getSize(), 20);
    EXPECT_EQ(label->getFontSize(), 20) << "the size asked for stays";

    // Too long to shrink into the box at a readable size: the word ends in an ellipsis on one line.
    label->setString("Supercalifragilisticexpialidocious");
    label->setDimensions(60, 0);
    ASSERT_EQ(label->getLineCount(), 1u);
    const std::u32string shown = lineText(label->getLayout().lines[0]);
    EXPECT_EQ(shown.back(), U'…');
    EXPECT_EQ(shown.substr(0, 3), U"Sup");
    EXPECT_LE(label->getLayout().lines[0].width, 60);
    EXPECT_GE(label->getFont()->getSize(), 14) << "no smaller than the smallest phones still show at ten pixels";

    // A text whose words fit keeps its size.
    label->setString("one two");
    // Fitting starts from the requested size at each new text; the smaller font of the long word
    // before does not stick.
    EXPECT_EQ(label->getFont()->getSize(), 20);

    // Wrapped lines taller than a box of one line: the text gets smaller until it stands on one line.
    Ref<Label> name = Label::create("(RAX)Vega Maren", {}, 20);
    const Size natural = name->getContentSize();
    // At full size the text would wrap into two lines, about twice the natural height, while the
    // box holds 1.2 times. On one line it has to shrink to about 85 percent of its width.
    name->setDimensions(natural.width * 0.85f, natural.height * 1.2f);
    EXPECT_EQ(name->getLineCount(), 1u);
    EXPECT_LE(name->getLayout().width(), natural.width * 0.85f);
    // Typed text keeps its size and wraps, as its field grows for it.
    name->setShrinkToFit(false);
    // Switching shrinking off lays the text out again at once, without the string or the box being
    // set anew.
    EXPECT_EQ(name->getLineCount(), 2u);
    EXPECT_EQ(name->getFont()->getSize(), 20);
    name->setShrinkToFit(true);
    // A box that takes several lines keeps them at the size asked for.
    name->setDimensions(natural.width * 0.85f, natural.height * 3);
    EXPECT_EQ(name->getLineCount(), 2u);
    EXPECT_EQ(name->getFont()->getSize(), 20);
}

TEST(LabelMetrics, ChineseGlyphsComeFromTheFallbackFace) {
    Ref<Font> font = Font::get({}, 16);
    ASSERT_TRUE(font);
    // Face 0 is the font's own face; a higher number means that the glyph was found in a fallback.
    EXPECT_EQ(font->glyph(U'A').face, 0);
    EXPECT_GT(font->glyph(U'中').face, 0);
    EXPECT_GT(font->glyph(U'中').advance, 10);
}

TEST(LabelMetrics, TheTextFilterTurnsKeysIntoTexts) {
    // The filter is static and acts at the moment a text is set. The label keeps the result, so
    // getString returns the filtered text and not the key.
    Label::setTextFilter(
        [](std::string_view text) { return text == "confirm.common" ? std::string("Confirm") : std::string(text); });
    Ref<Label> label = Label::create("confirm.common");
    EXPECT_EQ(label->getString(), "Confirm");
    label->setString("plain words");
    EXPECT_EQ(label->getString(), "plain words");
    Label::setTextFilter(nullptr);
    // Set again, because taking the filter away does not by itself change labels that already have
    // their text.
    label->setString("confirm.common");
    EXPECT_EQ(label->getString(), "confirm.common");
}

TEST(LabelMetrics, SettingTheSameTextOrAreaAgainShowsWhatSettingItAfreshWould) {
    Ref<Label> label = Label::create("Hello", {}, 20);
    ASSERT_TRUE(label->getFont());
    const Size laidOut = label->getContentSize();
    // A size given by hand gives way to the text's as soon as the text is set, even the same text.
    label->setContentSize({5, 5});
    // Guards against a shortcut that returns early for an unchanged string and would leave the
    // size at 5 by 5. The same goes for the unchanged dimensions below.
    label->setString("Hello");
    EXPECT_EQ(label->getContentSize(), laidOut);
    label->setContentSize({5, 5});
    label->setDimensions(0, 0);
    EXPECT_EQ(label->getContentSize(), laidOut);

    // The same words through another filter are another text.
    Label::setTextFilter([](std::string_view text) { return text == "key" ? std::string("A") : std::string(text); });
    label->setString("key");
    const float one = label->getContentSize().width;
    Label::setTextFilter([](std::string_view text) { return text == "key" ? std::string("AAAA") : std::string(text); });
    // The key equals the one set before while its text does not, so comparing the incoming string
    // with the last one is not enough to skip the layout.
    label->setString("key");
    // Taken away before the checks; the label still answers "AAAA", as it holds the filtered text.
    Label::setTextFilter(nullptr);
    EXPECT_EQ(label->getString(), "AAAA");
    EXPECT_GT(label->getContentSize().width, one * 3);
}

TEST(LabelMetrics, AMissingOrDamagedFontGivesTheDefaultAndOneWarning) {
    // The process id in the name keeps test runs that go on at the same time out of each other's
    // files.
    const std::filesystem::path junk =
        std::filesystem::temp_directory_path() / ("render-test-junk-" + std::to_string(::getpid()) + ".ttf");
    std::ofstream(junk) << "no font here";
    // One path leads to no file, the other to a file that opens but holds no font; both must end
    // in the same way.
    for (const std::string& file : {std::string("/nowhere/missing.ttf"), junk.string()}) {
        // Opened anew for each file and before the label is created, so the count below covers
        // that one file.
        const test::WarningLog log;
        Ref<Label> label = Label::create("Text", file, 18);
        ASSERT_TRUE(label->getFont()) << file;
        // The same object as the default font of that size, not merely an equal one.
        EXPECT_EQ(label->getFont(), Font::get({}, 18).get());
        EXPECT_GT(label->getContentSize().width, 0);
        ASSERT_EQ(log.lines.size(), 1u) << file;
        EXPECT_NE(log.lines[0].find(file), std::string::npos) << log.lines[0];
    }
    std::filesystem::remove(junk);
}

class TextDrawing : public test::OffscreenGl {
protected:
    // Draws the node alone on black and returns the picture. The target is opened inside the frame
    // and closed before the frame ends, and the pixels are read after both.
    Image render(Node& node) {
        Ref<RenderTarget> target = RenderTarget::create(kWide, kHigh);
        renderer->beginFrame({kWide, kHigh}, {kWide, kHigh});
        renderer->beginTarget(*target, colors::kBlack);
        node.visit(*renderer, {});
        renderer->endTarget();
        renderer->endFrame();
        return target->readPixels();
    }
};

// Counts the pixels whose red, green and blue each lie within 39 of the wanted colour; alpha is
// ignored. For a wanted 255, 216 counts and 215 does not, so most of the soft edges of glyphs drop
// out.
int count(const Image& image, Color wanted) {
    int found = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Color color = image.at(x, y);
            found += std::abs(color.r - wanted.r) < 40 && std::abs(color.g - wanted.g) < 40 &&
                     std::abs(color.b - wanted.b) < 40;
        }
    }
    return found;
}

TEST_F(TextDrawing, EnglishTextDrawsInItsColourWithOutlineAndUnderline) {
    Ref<Label> label = Label::create("Vaxel", {}, 28);
    label->setTextColor(colors::kYellow);
    label->setPosition({4, 4});
    const Image plain = render(*label);
    const int yellow = count(plain, colors::kYellow);
    EXPECT_GT(yellow, 100);
    EXPECT_EQ(count(plain, colors::kBlue), 0);

    label->enableOutline(colors::kBlue, 2);
    label->enableUnderline();
    const Image styled = render(*label);
    EXPECT_GT(count(styled, colors::kBlue), 100) << "an outline round the letters";
    // The underline: one row below the baseline lit along the whole text.
    bool fullRow = false;
    for (int y = 0; y < kHigh && !fullRow; ++y) {
        int run = 0;
        // Starts at 4, where the label stands. For a width of 70 it looks at 69 pixels and asks
        // for 68, which leaves one dim pixel at an end. Red and green must both be bright, so the
        // blue outline does not count.
        for (int x = 4; x < 4 + static_cast<int>(label->getContentSize().width) - 1; ++x) {
            run += styled.at(x, y).r > 128 && styled.at(x, y).g > 128;
        }
        fullRow = run >= static_cast<int>(label->getContentSize().width) - 2;
    }
    EXPECT_TRUE(fullRow);
}

TEST_F(TextDrawing, AnOutlineInTheTextsOwnColourKeepsTheGapsBetweenStrokesOpen) {
    Ref<Label> label = Label::create("舰部", {}, 22);
    label->setPosition({4, 4});
    const Image plain = render(*label);
    label->enableOutline(colors::kWhite, 1);
    const Image outlined = render(*label);
    int thickened = 0;
    int filled = 0;
    for (int y = 0; y < kHigh; ++y) {
        for (int x = 0; x < kWide; ++x) {
            // Both pictures were drawn at the same position, so a pixel can be compared with
            // itself before and after the outline.
            if (plain.at(x, y).r > 20) continue;  // only what was background between and around the strokes
            thickened += outlined.at(x, y).r > 20;
            // A pixel above 160 is also counted as thickened; here none may be so bright, or
            // narrow gaps would close up.
            filled += outlined.at(x, y).r > 160;
        }
    }
    EXPECT_GT(thickened, 40) << "the outline draws round the strokes";
    EXPECT_EQ(filled, 0) << "but never as bright as the strokes themselves";
}

TEST_F(TextDrawing, ChineseTextDrawsRealGlyphs) {
    // Two different characters: real glyphs differ where missing-glyph boxes would be alike.
    std::vector<Image> pictures;
    for (const char* text : {"中", "文"}) {
        Ref<Label> label = Label::create(text, {}, 32);
        label->setPosition({4, 4});
        pictures.push_back(render(*label));
        EXPECT_GT(count(pictures.back(), colors::kWhite), 40) << text;
    }
    int different = 0;
    // Pixels take four bytes, so a step of 4 compares the first channel alone, which is enough for
    // white on black.
    for (std::size_t i = 0; i < pictures[0].pixels.size(); i += 4) {
        different += std::abs(pictures[0].pixels[i] - pictures[1].pixels[i]) > 128;
    }
    EXPECT_GT(different, 40);
}

TEST_F(TextDrawing, LabelsOfSeveralSizesAndScriptsDrawInOneBatch) {
    Ref<Node> row = Node::create();
    float x = 2;
    for (const auto& [text, size] : {std::pair{"Lv", 12}, std::pair{"26", 18}, std::pair{"中", 26}}) {
        Ref<Label> label = Label::create(text, {}, size);
        label->setPosition({x, 4});
        // The width is known without drawing, so the next label can be placed 4 points after this
        // one.
        x += label->getContentSize().width + 4;
        row->addChild(label);
    }
    // Stops the test if the default font is too wide for the row, as the pixel loop below would
    // then run past the edge of the picture.
    ASSERT_LT(x, kWide);
    Ref<RenderTarget> target = RenderTarget::create(kWide, kHigh);
    renderer->beginFrame({kWide, kHigh}, {kWide, kHigh});
    renderer->beginTarget(*target, colors::kBlack);
    row->visit(*renderer, {});
    // Sends what is still queued, so that the draw call is in the count before the target is
    // closed. This is why the test does not go through the render helper.
    renderer->flush();
    EXPECT_EQ(renderer->getDrawCalls(), 1);
    renderer->endTarget();
    renderer->endFrame();
    // Each label drew its own glyphs where it stands.
    const Image image = target->readPixels();
    for (const Ref<Node>& label : row->getChildren()) {
        int lit = 0;
        const int from = static_cast<int>(label->getPosition().x);
        for (int y = 0; y < kHigh; ++y) {
            for (int column = from; column < from + static_cast<int>(label->getContentSize().width); ++column) {
                lit += image.at(column, y).r > 128;
            }
        }
        EXPECT_GT(lit, 20) << "the label at " << from;
    }
}

// A label keeps its font after the cache forgot it; when the atlas that all fonts share is dropped, that font
// draws its glyphs again rather than from the dropped pages.
TEST_F(TextDrawing, AFontTheCacheForgotDrawsAgainAfterTheAtlasIsDropped) {
    Ref<Label> label = Label::create("Vaxel", {}, 28);
    label->setPosition({4, 4});
    EXPECT_GT(count(render(*label), colors::kWhite), 100);
    // The cache forgets the font first, so that the label alone leads to it when the atlases are
    // dropped.
    Font::removeAll();
    Font::releaseAtlases();
    EXPECT_GT(count(render(*label), colors::kWhite), 100);
}

TEST_F(TextDrawing, BitmapFontLabelsReadTheTextFormatAndItsPage) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("render-test-fnt-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Page: 16 x 8, two 8 x 8 glyphs, '1' white and '2' clear.
    Image page{16, 8, {}};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The same value for all four channels: opaque white on the left half, fully
            // transparent on the right.
            const std::uint8_t value = x < 8 ? 255 : 0;
            page.pixels.insert(page.pixels.end(), {value, value, value, value});
        }
    }
    ASSERT_TRUE(page.savePng((folder / "digits.png").string()));
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before it is read. The text mixes good entries with a negative character, a page of 1e30 and
    // a kerning pair out of range; these must not make the whole font fail.
    std::ofstream((folder / "digits.fnt").string())
        << "info face=\"digits\" size=8\r\ncommon lineHeight=10 base=8 scaleW=16 scaleH=8 pages=1\r\n"
           "page id=0 file=\"digits.png\"\r\nchars count=2\r\n"
           "char id=49 x=0 y=0 width=8 height=8 xoffset=0 yoffset=1 xadvance=9 page=0\r\n"
           "char id=50 x=8 y=0 width=8 height=8 xoffset=0 yoffset=1 xadvance=9 page=0\r\n"
           "char id=-5 x=0 y=0 width=8 height=8 xoffset=0 yoffset=1 xadvance=9 page=0\r\n"
           "char id=51 x=0 y=0 width=8 height=8 xoffset=0 yoffset=1 xadvance=9 page=1e30\r\n"
           "kernings count=2\r\nkerning first=49 second=50 amount=-1\r\nkerning first=-1 second=1e30 amount=4\r\n";
    std::ofstream((folder / "broken.fnt").string()) << "info face=\"x\"\n";
    // Page ids that would index outside the pages, or ask for a great many of them.
    const auto pages = [](const std::string& lines) {
        // One page is declared and one good character follows, so the page lines put between them
        // are what differs from file to file.
        return "common lineHeight=10 base=8 scaleW=16 scaleH=8 pages=1\n" + lines +
               "char id=49 x=0 y=0 width=8 height=8 xoffset=0 yoffset=1 xadvance=9 page=0\n";
    };
    std::ofstream((folder / "before.fnt").string()) << pages("page id=-1 file=\"digits.png\"\n");
    std::ofstream((folder / "far.fnt").string()) << pages("page id=100000 file=\"digits.png\"\n");
    // Ids 0 and 2 leave page 1 without a picture.
    std::ofstream((folder / "gap.fnt").string())
        << pages("page id=0 file=\"digits.png\"\npage id=2 file=\"digits.png\"\n");
    std::string seventeen;
    // The ids 0 to 16 follow each other without a gap, and the font is still expected to be
    // refused.
    for (int id = 0; id < 17; ++id) seventeen += engine::concat("page id=", id, " file=\"digits.png\"\n");
    std::ofstream((folder / "many.fnt").string()) << pages(seventeen);

    Ref<BitmapFontLabel> label = BitmapFontLabel::create("1121", (folder / "digits.fnt").string());
    ASSERT_TRUE(label);
    // Four advances of 9 make 36, and the kerning of -1 between '1' and '2' leaves 35. The height
    // is the lineHeight of 10, not the 8 of the glyphs.
    EXPECT_EQ(label->getContentSize(), Size(9 * 4 - 1, 10));
    label->setPosition({0, 0});
    const Image image = render(*label);
    // Three '1' of 8 by 8 white pixels; the '2' is drawn from the clear half and adds none. At
    // position 0, 0 the glyphs fall on whole pixels, so the count is exact.
    EXPECT_EQ(count(image, colors::kWhite), 3 * 64);

    // Character 51 is '3', the one whose page is 1e30.
    EXPECT_EQ(BitmapFontLabel::create("3", (folder / "digits.fnt").string())->getContentSize().width, 0)
        << "a character on a page far outside is left out";

    for (const char* name : {"missing.fnt", "broken.fnt", "before.fnt", "far.fnt", "gap.fnt", "many.fnt"}) {
        SCOPED_TRACE(name);
        const test::WarningLog log;
        EXPECT_FALSE(BitmapFontLabel::create("1", (folder / name).string()));
        // Counted before the widget below asks for the same font, which could add a warning of its
        // own.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(name), std::string::npos) << log.lines[0];
        // The widget shows nothing, as for any font it cannot have.
        EXPECT_EQ(TextBMFont::create("1", (folder / name).string())->getContentSize(), Size());
    }
    // Forgets the fonts read here, so that later tests cannot get them from the cache once their
    // files are gone.
    BitmapFont::removeAll();
    std::filesystem::remove_all(folder);
}

}  // namespace
