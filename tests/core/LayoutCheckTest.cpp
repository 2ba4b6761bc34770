// The gallery's layout check, on small scenes that each break one of its rules on purpose, and on their sound
// twins that break none.
#include "support/LayoutCheck.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "base/ResourceNames.h"
#include "core/BaseLayer.h"
#include "engine/PlatformTestSupport.h"
#include "engine/SceneFixture.h"
#include "engine/render/BitmapFontLabel.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/scene/DrawProbe.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/ZoomScrollView.h"

namespace {

using engine::Ref;

// The area counts only when its width is above 0, so the default {} leaves the text without a box.
// A width with a height of 0, as in {90, 0}, still sets one. The made text is returned so that a
// scene can go on to change its font size, its shrinking or its name.
Ref<engine::Text> text(engine::Node& parent, const std::string& string, engine::Vec2 at, engine::Size area = {}) {
    Ref<engine::Text> made = engine::Text::create(string, {}, 24);
    if (area.width > 0) made->setTextAreaSize(area);
    made->setPosition(at);
    parent.addChild(made);
    return made;
}

// The position is the plate's lower left corner: at {0, 0} with a size of {640, 960} it covers the
// window. The colour is opaque, so what was added before it is hidden beneath; scenes that need a
// translucent plate set the colour again on the returned panel. Scenes give a name only where the
// plate plays the chat strip, the notice's bar or the title bar.
Ref<engine::Panel> plate(engine::Node& parent, engine::Vec2 at, engine::Size size, const std::string& name = {}) {
    Ref<engine::Panel> made = engine::Panel::create();
    made->setBackgroundColor({30, 40, 60, 255});
    made->setContentSize(size);
    made->setPosition(at);
    made->setName(name);
    parent.addChild(made);
    return made;
}

// A count in a bitmap font of figures whose ascent is 20 points (made for the test), drawn at that scale. The font
// lies in a folder of this process's own, since the cases run side by side.
void figures(engine::Node& parent, const std::string& string, float scale) {
    // Static, so one folder serves the calls of this process and lives until the process ends; a
    // later call writes the same two files over again.
    static const test::TemporaryFolder fonts;
    const std::filesystem::path folder = fonts.path();
    engine::Image page{8, 8, {}};
    // Four bytes for a pixel, all at 255: the page is solid, so a figure cut from it has ink over
    // its whole 8 by 8 square.
    page.pixels.assign(8 * 8 * 4, 255);
    // A fatal assertion needs a function that returns nothing, and it leaves this function alone:
    // the calling scene goes on without the label, with the failure recorded.
    ASSERT_TRUE(page.savePng((folder / "figures.png").string()));
    // The stream is a temporary, closed at the end of this statement, so the font's file is
    // complete on disk before the label below reads it. The font has the characters 49 and 50
    // only, the figures 1 and 2, so a count must be written with those.
    std::ofstream((folder / "figures.fnt").string())
        << "common lineHeight=24 base=20 scaleW=8 scaleH=8 pages=1\npage id=0 file=\"figures.png\"\n"
           "char id=49 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=8 page=0\n"
           "char id=50 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=8 page=0\n";
    auto made = engine::BitmapFontLabel::create(string, (folder / "figures.fnt").string());
    ASSERT_TRUE(made);
    // The scale sets the drawn size of the figures: 20 points at 0.6 are 12 points, which a phone
    // of 480 pixels over 640 points draws 9 pixels tall. At 0.7 they are 14 points and 10.5
    // pixels, on the other side of the limit of ten.
    made->setScale(scale);
    made->setPosition({300, 500});
    parent.addChild(made);
}

// Places a widget made for the test at its size and point.
template <typename Widget>
Ref<Widget> place(engine::Node& parent, Ref<Widget> made, engine::Size size, engine::Vec2 at) {
    made->setContentSize(size);
    made->setPosition(at);
    parent.addChild(made);
    return made;
}

// Unlike a plate, a button is placed by its middle: at y 156 with a height of 60 it reaches from
// 126 to 186. The scenes round the chat strip count on this.
Ref<engine::Button> button(engine::Node& parent, engine::Vec2 at, engine::Size size) {
    return place(parent, Ref<engine::Button>(engine::Button::create()), size, at);
}

// A picture of a frame of that name, made for the test (a blank square) when no sheet has it.
Ref<engine::ImageView> picture(engine::Node& parent, const std::string& frame, engine::Size size, engine::Vec2 at) {
    // The frame is registered before the view is created, so that the view finds the name. The
    // cache is shared by the whole process, which is why the fixture's TearDown empties it; a name
    // left there would reach the next scene.
    auto& frames = engine::SpriteFrameCache::shared();
    if (!frames.getSpriteFrameByName(frame))
        frames.addSpriteFrame(engine::SpriteFrame::create(engine::Texture::createEmpty(8, 8).get()), frame);
    return place(parent, Ref<engine::ImageView>(engine::ImageView::create(frame, engine::ImageSource::frame)), size,
                 at);
}

// A screen that hides the window: a title on top, a list under it of that height, and a button at the foot.
// A full screen under its title whose list, of that height, holds rows down to its foot; with `drawnPanel`, a panel
// of the list's size stands behind it, as a frame drawn round a list does.
void fullScreen(engine::Node& scene, float listHeight, int rows, bool drawnPanel = false) {
    // The plate fills the 640 by 960 window, so nothing behind this screen shows.
    auto back = plate(scene, {0, 0}, {640, 960});
    text(*back, "Rankings", {320, 920});
    if (drawnPanel) {
        // A panel is placed by its lower left corner and the list below by its top left, so 880 -
        // listHeight puts both on the same rectangle. It goes in before the list and so lies
        // behind the rows.
        auto frame = plate(*back, {20, 880 - listHeight}, {600, listHeight});
        frame->setBackgroundColor({60, 70, 90, 255});
    }
    auto list = engine::ScrollView::create();
    list->setContentSize({600, listHeight});
    // Hung by its top left corner at y 880, the list keeps its top under the title and moves only
    // its foot with the height. A height of 420 ends at 460 and leaves 360 points down to the
    // button's top at 100; a height of 740 ends at 140 and leaves 40.
    list->setAnchorPoint({0, 1});
    list->setPosition({20, 880});
    back->addChild(list);
    constexpr float kRowHeight = 100;
    // Rows go down from 30 points under the list's top, 100 apart. With a height of 420, four rows
    // stand at 390, 290, 190 and 90; with 740, eight rows reach from 710 down to 10, while a
    // single row leaves the list bare below 710.
    for (int row = 0; row < rows; ++row)
        text(*list, "Row " + std::to_string(row + 1), {300, listHeight - 30 - row * kRowHeight});
    button(*back, {320, 70}, {200, 60});
}

// A screen of the UI manager's, known by its key.
class Screen : public BaseLayer {
public:
    explicit Screen(std::string key) : BaseLayer(std::move(key)) {}
};

// Screens are stacked by the order of these calls: one added later to the same parent is drawn
// over those before it. A helper that swaps two calls would change which screen hides the other.
Ref<Screen> screen(engine::Node& parent, std::string_view key) {
    Ref<Screen> made = engine::make<Screen>(std::string(key));
    parent.addChild(made);
    return made;
}

// The strip of the server's notices with a notice crossing, its bar 106 to 146 points under the top.
void noticeCrossing(engine::Node& scene) {
    auto notice = screen(scene, Res::path_ScrollingNoticeLayer);
    // From y 814 to 854 in a window 960 high. The bar is visible and translucent, which is what
    // sets a crossing notice apart from the idle strip, whose bar is hidden.
    plate(*notice, {40, 814}, {560, 40}, "noticeBg")->setBackgroundColor({20, 30, 50, 150});
}

// A popup whose title stands at that height, and the strip of the server's notices over it with a notice crossing.
void popupUnderANotice(engine::Node& scene, float titleY) {
    // The popup must be added before the notice, so that the bar lies over it. A title at 830
    // stands within the bar's 814 to 854; one at 770 has its middle 44 points below the bar.
    auto popup = screen(scene, "csd/Popup.csb");
    text(*popup, "Join a guild", {320, titleY});
    noticeCrossing(scene);
}

// The main HUD in front, with a button of its own at that height, and a notice crossing; with `inBanner`, a popup
// is in front instead, and the button is a part of the title bar it puts up.
void hudUnderANotice(engine::Node& scene, float buttonY, bool inBanner = false) {
    // The banner is there in both forms and stays empty unless `inBanner` is set. The button is 48
    // points high about its middle: at 830 it covers 806 to 854, under the bar, and at 770 it
    // covers 746 to 794, 20 points clear of it.
    auto front = screen(scene, inBanner ? std::string_view("csd/Popup.csb") : Res::path_TopAndBottomLayer);
    auto banner = screen(*front, Res::path_TopBannerLayer);
    // Place and size are the same either way, so the scenes at 830 differ in the front screen's
    // key and the button's parent: the HUD's own button is a finding, the banner's is none.
    button(inBanner ? static_cast<engine::Node&>(*banner) : *front, {300, buttonY}, {48, 48});
    noticeCrossing(scene);
}

// A dialog under the title bar of its banner, the bar's title that text; with `hiddenBehind`, a screen that hides
// the whole window stands in front of both.
void underABanner(engine::Node& scene, const std::string& title, bool hiddenBehind = false) {
    auto dialog = screen(scene, "csd/Popup.csb");
    plate(*dialog, {40, 300}, {560, 400});
    auto banner = screen(*dialog, Res::path_TopBannerLayer);
    // The bar reaches from 876 to 960, the top of the window, and the title stands on its middle
    // at {320, 42}.
    auto bar = plate(*banner, {0, 876}, {640, 84}, "panel_top");
    // The title's node is made and named even when its text is empty, so the untitled scenes have
    // a title without words, not a missing node.
    text(*bar, title, {320, 42})->setName("word_title");
    // Added to the scene last, so that its opaque plate covers both the dialog and the banner
    // inside it. With the bar out of sight, its empty title is no finding.
    if (hiddenBehind) plate(*screen(scene, "csd/Loading.csb"), {0, 0}, {640, 960});
}

// What lies on the level of a scrolling map: a picture of the map itself, a bar of its screen that stands over the
// map, or that bar with a caption of its own over the level.
enum class OnTheLevel { mapPicture, bar, captionedBar };

// The level stands at {300, 900} in the scrolled city. The picture belongs to the city and covers
// x 250 to 350 and y 870 to 930; the bar belongs to the map's screen and covers y 860 to 960. Both
// hide the level, but only the picture moves with it when the map scrolls, and only the picture is
// a finding.
void mapWithALevelUnder(engine::Node& scene, OnTheLevel over) {
    auto map = screen(scene, "csd/Castle.csb");
    auto city = engine::Node::create();
    city->setContentSize({640, 960});
    map->addChild(engine::ZoomScrollView::create({640, 960}, city.get()));
    text(*city, "Lv. 12", {300, 900});
    if (over == OnTheLevel::mapPicture) {
        plate(*city, {250, 870}, {100, 60});
        return;
    }
    auto bar = plate(*map, {0, 860}, {640, 100});
    // At y 40 on a bar that starts at 860, the caption comes to {300, 900}, right on the level.
    // The opaque bar lies between the two texts, so they are not counted as overlapping.
    if (over == OnTheLevel::captionedBar) text(*bar, "Speed-Up", {300, 40});
}

// One scene and what the check must say of it. The name is printed on failure and, stripped to
// letters and digits, names the test, so two cases must still differ after the stripping.
// `chinese` picks the language the texts are judged in.
struct Case {
    const char* name;
    bool chinese;
    std::function<void(engine::Node&)> build;
    // The rule the scene breaks; none for a sound scene.
    std::optional<LayoutRule> broken;
    // The phone's frame, in pixels.
    engine::Size frame = {640, 960};
};

// The scenes are laid out 640 points wide, so this phone draws a point as 0.75 of a pixel: 13
// points come to 9.75 pixels and 14 to 10.5.
constexpr engine::Size kSmallPhone = {480, 800};

// A row here is a test of its own. A scene must break its one rule exactly once, since the
// findings are compared with a list of one: a second finding fails the test even if it is of the
// same rule.
const Case kCases[] = {
    {"lines taller than their box", false,
     [](engine::Node& scene) {
         // Three lines at 24 points cannot stand in a box 30 high. Shrinking is turned off because
         // it could draw the text small enough to fit, and the fault would be gone.
         auto caption = text(scene, "Three lines\nof text in\na low box", {300, 500}, {200, 30});
         caption->setShrinkToFit(false);
     },
     LayoutRule::leavesItsBox},
    {"a line wider than its box on the right alone", false,
     [](engine::Node& scene) {
         // One letter cannot be broken, so the line starts at the box's left side and runs on past its right.
         auto caption = text(scene, "W", {300, 500}, {10, 0});
         caption->setShrinkToFit(false);
     },
     LayoutRule::leavesItsBox},
    {"lines that fit their box", false,
     [](engine::Node& scene) { text(scene, "Two lines\nof text", {300, 500}, {200, 80}); }, std::nullopt},
    {"a caption running off its plate", false,
     [](engine::Node& scene) {
         auto panel = plate(scene, {100, 400}, {120, 60});
         text(*panel, "A caption far too long for its plate", {60, 30});
     },
     LayoutRule::leavesItsPanel},
    {"a caption on its plate", false,
     [](engine::Node& scene) {
         auto panel = plate(scene, {100, 400}, {300, 60});
         text(*panel, "A caption", {150, 30});
     },
     std::nullopt},
    {"a button's title wider than the button", false,
     [](engine::Node& scene) {
         // Built by hand because the title must be set. The title has no box of its own here; the
         // button takes the part of the panel that it runs off.
         auto button = engine::Button::create();
         button->setContentSize({80, 40});
         button->setPosition({320, 480});
         button->setTitleText("Bulk Break Down");
         scene.addChild(button);
     },
     LayoutRule::leavesItsPanel},
    {"a caption hung under its slot", false,
     [](engine::Node& scene) {
         // The caption's middle is 9 points below the slot's foot, so it is off the slot on
         // purpose. The slot's foot is at y 56 on the plate, which puts the caption at 47, well
         // inside the plate's 200 points: a text may leave a button when the plate behind still
         // carries it.
         auto panel = plate(scene, {100, 400}, {300, 200});
         auto slot = engine::Button::create();
         slot->setContentSize({88, 88});
         slot->setPosition({150, 100});
         panel->addChild(slot);
         text(*slot, "Worn", {44, -9});
     },
     std::nullopt},
    {"a long word broken to fit", false,
     [](engine::Node& scene) {
         // The box is 90 wide and has one word to hold, so without shrinking the only way to fit
         // is a break inside the word. The twin further down gives the same word 150 points and
         // leaves shrinking on, and is sound.
         auto caption = text(scene, "Crystallography", {300, 500}, {90, 0});
         caption->setShrinkToFit(false);
     },
     LayoutRule::wordBrokenInside},
    {"words wrapped between them", false,
     [](engine::Node& scene) { text(scene, "Iron and crystal", {300, 500}, {110, 0}); }, std::nullopt},
    {"a Chinese line that starts with a full stop", true,
     [](engine::Node& scene) { text(scene, "资源已满\n。请升级仓库", {300, 500}); }, LayoutRule::misplacedPunctuation},
    {"a Chinese line that ends with an opening bracket", true,
     [](engine::Node& scene) { text(scene, "获得《\n星际指南》", {300, 500}); }, LayoutRule::misplacedPunctuation},
    {"Chinese lines that break where they may", true,
     [](engine::Node& scene) { text(scene, "资源已满。请升级仓库以存放更多铁矿和粮食。", {300, 500}, {150, 0}); },
     std::nullopt},
    {"two texts on one spot", false,
     [](engine::Node& scene) {
         // The two middles are 10 points apart across and 5 up, with nothing between the texts, so
         // their letters cross.
         text(scene, "Attack", {300, 500});
         text(scene, "Defence", {310, 505});
     },
     LayoutRule::textsOverlap},
    {"a text hidden under the plate of another", false,
     [](engine::Node& scene) {
         text(scene, "Attack", {300, 500});
         // The order matters: the plate comes after the first text and covers x 200 to 420 and y
         // 450 to 550. Its own text lands at {310, 500}, almost on the hidden one, yet only one of
         // them can be seen.
         auto panel = plate(scene, {200, 450}, {220, 100});
         text(*panel, "Defence", {110, 50});
     },
     std::nullopt},
    {"a text scrolled out of its clipped list, over another", false,
     [](engine::Node& scene) {
         text(scene, "Attack", {300, 500});
         auto list = engine::Panel::create();
         list->setClippingEnabled(true);
         list->setContentSize({300, 100});
         list->setPosition({200, 300});
         scene.addChild(list);
         // In the window this is {310, 500}, on the other text, but 100 points above the list's
         // top at 400. The clipping keeps it from being drawn, so a check by position alone would
         // report an overlap that nobody sees.
         text(*list, "Defence", {110, 200});
     },
     std::nullopt},
    {"a caption under a picture", false,
     [](engine::Node& scene) {
         text(scene, "Upgrade the Command Center", {300, 500});
         // The plate covers x 120 to 220 and y 470 to 530, the start of a long caption centred on
         // 300, and has no text of its own.
         plate(scene, {120, 470}, {100, 60});
     },
     LayoutRule::textUnderAPicture},
    {"a screen's caption under its own picture, with the strip of notices idle over it", false,
     [](engine::Node& scene) {
         // The same fault as in the scene above, now inside a screen that is not the front one:
         // the idle strip is added after it and must not keep the check from looking at the
         // castle.
         auto castle = screen(scene, "csd/Castle.csb");
         text(*castle, "Upgrade the Command Center", {300, 500});
         plate(*castle, {120, 470}, {100, 60});
         // Waiting for a notice, the strip draws nothing: its bar is hidden.
         auto notice = screen(scene, Res::path_ScrollingNoticeLayer);
         plate(*notice, {40, 814}, {560, 40}, "noticeBg")->setVisible(false);
     },
     LayoutRule::textUnderAPicture},
    {"a dialog's line over where the screen under it has a text that the dialog hides", false,
     [](engine::Node& scene) {
         // Heavy blocks under the dialog, thin strokes on it: the blocks' ink fills most of each stroke's room.
         auto under = screen(scene, "csd/GuildLayer.csb");
         text(*under, "■■■■", {300, 500})->setFontSize(96);
         auto dialog = screen(scene, "csd/Popup.csb");
         // The opaque plate goes in between the two texts. Added after the strokes, it would hide
         // them as well.
         plate(*dialog, {100, 400}, {440, 200});
         text(*dialog, "||||||||", {300, 500})->setFontSize(48);
     },
     std::nullopt},
    {"a level of a scrolling map under a picture of the map", false,
     [](engine::Node& scene) { mapWithALevelUnder(scene, OnTheLevel::mapPicture); }, LayoutRule::textUnderAPicture},
    {"a level of a scrolling map under a bar that stands over the map", false,
     [](engine::Node& scene) { mapWithALevelUnder(scene, OnTheLevel::bar); }, std::nullopt},
    {"a caption of a bar over the level of a scrolling map that the bar hides", false,
     [](engine::Node& scene) { mapWithALevelUnder(scene, OnTheLevel::captionedBar); }, std::nullopt},
    {"a caption under a dim veil", false,
     [](engine::Node& scene) {
         text(scene, "Upgrade the Command Center", {300, 500});
         auto veil = plate(scene, {0, 0}, {640, 960});
         // An alpha of 150 out of 255 lets the caption show through, so the veil is not a picture
         // that covers it, though it spans the window.
         veil->setBackgroundColor({0, 0, 0, 150});
     },
     std::nullopt},
    {"a button under the chat strip", false,
     [](engine::Node& scene) {
         // The button covers y 70 to 130 and the strip 80 to 126. The strip is added after it here
         // and before it in the next scene, and that order alone decides whether the button is
         // under the strip.
         auto button = engine::Button::create();
         button->setContentSize({200, 60});
         button->setPosition({320, 100});
         scene.addChild(button);
         plate(scene, {0, 80}, {640, 46}, "panel_chat_layer");
     },
     LayoutRule::underTheChatStrip},
    {"a button over the chat strip", false,
     [](engine::Node& scene) {
         plate(scene, {0, 80}, {640, 46}, "panel_chat_layer");
         auto button = engine::Button::create();
         button->setContentSize({200, 60});
         button->setPosition({320, 100});
         scene.addChild(button);
     },
     std::nullopt},
    {"a caption that a small phone draws under ten pixels", false,
     [](engine::Node& scene) { text(scene, "Lv.4", {300, 500})->setFontSize(13); }, LayoutRule::tooSmallToRead,
     kSmallPhone},
    {"a caption that a small phone draws at ten pixels and more", false,
     [](engine::Node& scene) { text(scene, "Lv.4", {300, 500})->setFontSize(14); }, std::nullopt, kSmallPhone},
    {"a caption of a fair size in a ring drawn at half its size", false,
     [](engine::Node& scene) {
         // 18 points at half the size are 9 pixels on a frame of 640, under the limit of ten. The
         // font size alone would pass, so the scale of the parents has to be counted.
         auto ring = engine::Node::create();
         ring->setScale(0.5f);
         scene.addChild(ring);
         text(*ring, "Upgrade", {300, 500})->setFontSize(18);
     },
     LayoutRule::tooSmallToRead},
    {"an item's count in figures that a small phone draws under ten pixels", false,
     [](engine::Node& scene) { figures(scene, "12", 0.6f); }, LayoutRule::tooSmallToRead, kSmallPhone},
    {"an item's count in figures that a small phone draws at ten pixels and more", false,
     [](engine::Node& scene) { figures(scene, "12", 0.7f); }, std::nullopt, kSmallPhone},
    {"a long word that shrinks to fit its box", false,
     [](engine::Node& scene) { text(scene, "Crystallography", {300, 500}, {150, 0}); }, std::nullopt, kSmallPhone},
    {"a button that sits on the chat strip", false,
     [](engine::Node& scene) {
         // The button's foot is at 156 - 30 = 126, exactly the strip's top at 80 + 46, so touching
         // the strip counts as a finding.
         button(scene, {320, 156}, {200, 60});
         plate(scene, {0, 80}, {640, 46}, "panel_chat_layer");
     },
     LayoutRule::underTheChatStrip},
    {"a popup's title under the bar of a notice crossing", false,
     [](engine::Node& scene) { popupUnderANotice(scene, 830); }, LayoutRule::underTheNotice},
    {"a popup's title below the bar of a notice crossing", false,
     [](engine::Node& scene) { popupUnderANotice(scene, 770); }, std::nullopt},
    {"a map tool of the main HUD under the bar of a notice crossing", false,
     [](engine::Node& scene) { hudUnderANotice(scene, 830); }, LayoutRule::underTheNotice},
    {"a map tool of the main HUD below the bar of a notice crossing", false,
     [](engine::Node& scene) { hudUnderANotice(scene, 770); }, std::nullopt},
    {"a button of a banner under the bar of a notice crossing", false,
     [](engine::Node& scene) { hudUnderANotice(scene, 830, true); }, std::nullopt},
    {"a title bar whose title is empty", false, [](engine::Node& scene) { underABanner(scene, ""); },
     LayoutRule::untitledTitleBar},
    {"a title bar whose title is a blank", false, [](engine::Node& scene) { underABanner(scene, " "); },
     LayoutRule::untitledTitleBar},
    {"a title bar with its title", false, [](engine::Node& scene) { underABanner(scene, "Research Lab"); },
     std::nullopt},
    {"a title bar without its title behind a screen that hides the window", false,
     [](engine::Node& scene) { underABanner(scene, "", true); }, std::nullopt},
    {"a button a little above the chat strip", false,
     [](engine::Node& scene) {
         // Six points higher than the button that sits on the strip: its foot is at 132 and the
         // strip's top at 126.
         button(scene, {320, 162}, {200, 60});
         plate(scene, {0, 80}, {640, 46}, "panel_chat_layer");
     },
     std::nullopt},
    {"a list's button cut where the list stops on the chat strip", false,
     [](engine::Node& scene) {
         auto list = engine::Panel::create();
         list->setClippingEnabled(true);
         list->setContentSize({640, 300});
         list->setPosition({0, 126});
         scene.addChild(list);
         // The whole button would reach down to 126 + 10 - 30 = 106, under the strip, but the list
         // clips it at 126. A button cut by its list on the strip's top is sound, while one whose
         // own foot rests there is not.
         button(*list, {320, 10}, {200, 60});
         plate(scene, {0, 80}, {640, 46}, "panel_chat_layer");
     },
     std::nullopt},
    {"the stand-in of a missing picture", false,
     [](engine::Node& scene) {
         auto image = engine::ImageView::create(Res::img_common);
         image->setContentSize({64, 64});
         image->setPosition({320, 480});
         scene.addChild(image);
     },
     LayoutRule::standInPicture},
    {"a plain disc left where a picture belongs", false,
     [](engine::Node& scene) {
         // The disc ends at x 368 and the second picture starts at 400. It is the disc's neighbour
         // and not its child, so the disc stays plain.
         picture(scene, "icon_circle_grey.png", {96, 96}, {320, 480});
         // A picture beside the disc is none of its own.
         picture(scene, "btn_close.png", {40, 40}, {420, 480});
     },
     LayoutRule::plainDisc},
    {"a disc that carries its picture", false,
     [](engine::Node& scene) {
         auto disc = picture(scene, "icon_circle.png", {96, 96}, {320, 480});
         // A child of the disc, on its middle at {48, 48}: this is what makes the disc a sound
         // one.
         picture(*disc, "btn_close.png", {56, 56}, {48, 48});
     },
     std::nullopt},
    {"an English word in the Chinese set", true, [](engine::Node& scene) { text(scene, "铁矿 Iron", {300, 500}); },
     LayoutRule::notFromTheChineseTexts},
    {"a Latin word that the Chinese texts hold", true, [](engine::Node& scene) { text(scene, "VIP 5", {300, 500}); },
     std::nullopt},
    {"a full screen whose list keeps a short phone's height", false,
     [](engine::Node& scene) { fullScreen(scene, 420, 4); }, LayoutRule::emptyBand},
    {"a full screen whose list keeps a short phone's height, with a notice crossing over its empty room", false,
     [](engine::Node& scene) {
         fullScreen(scene, 420, 4);
         auto notice = screen(scene, Res::path_ScrollingNoticeLayer);
         // The bar lies from 110 to 150, inside the bare room between the button's top at 100 and
         // the list's foot at 460. It must not count as something that fills the screen.
         plate(*notice, {40, 110}, {560, 40}, "noticeBg")->setBackgroundColor({20, 30, 50, 150});
     },
     LayoutRule::emptyBand},
    {"a full screen whose framed list holds one row over its height", false,
     [](engine::Node& scene) { fullScreen(scene, 740, 1, true); }, LayoutRule::emptyBand},
    {"a full screen whose list holds rows down to its buttons", false,
     [](engine::Node& scene) { fullScreen(scene, 740, 8, true); }, std::nullopt},
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of Case. Without it
// a failing test would print the parameter as raw bytes.
void PrintTo(const Case& planted, std::ostream* out) {
    *out << planted.name;
}

class LayoutCheckRules : public SceneFixture, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The window is opened here since its frame comes from the case. A failure in SetUp skips
        // the test's body, so no scene is built without a window.
        ASSERT_TRUE(director().openWindow({.title = "test", .frameSize = GetParam().frame, .headless = true}));
    }
    void TearDown() override {
        while (director().getSceneDepth() > 0) director().popScene();
        // The blank frames that picture() registers would otherwise stay in the shared cache for
        // later tests of this process. They go after the scenes that draw them and before the
        // window closes.
        engine::SpriteFrameCache::shared().forgetAll();
        director().closeWindow();
        SceneFixture::TearDown();
    }
};

// Builds the scene, draws one frame with the check listening, then compares the rules found with
// the planted one. The scene is built after it has started to run and before the frame is read.
TEST_P(LayoutCheckRules, FindTheFaultPlantedInTheSceneAndNoOther) {
    const Case& planted = GetParam();
    engine::Scene* scene = runScene();
    planted.build(*scene);
    LayoutCheck check;
    // Needed by the scenes that end in emptyBand.
    check.setBandsChecked(true);
    {
        // The check listens to drawing only while this scope lives, so both the frame and
        // drawAndCompare() stay inside the braces. The findings are read after it has ended.
        const engine::DrawProbe::Scope watching(check);
        ASSERT_TRUE(director().readFrame());
        check.drawAndCompare();
    }
    LayoutCheck::Language language;
    language.chinese = planted.chinese;
    // The one Latin word that passes in a Chinese scene: "VIP 5" is sound because of it, and "铁矿
    // Iron" is a finding.
    language.latinWords = {"VIP"};
    std::vector<LayoutRule> found;
    // Repeats are kept, so that a rule reported twice does not pass as one finding.
    for (const LayoutFinding& finding : check.findings(language)) found.push_back(finding.rule);
    if (planted.broken) {
        EXPECT_EQ(found, std::vector{*planted.broken});
    } else {
        // The message is built only when the expectation fails, that is when there is a finding,
        // so front() is not called on an empty list.
        EXPECT_TRUE(found.empty()) << ruleName(found.front());
    }
}

// Test names may hold only letters, digits and underscores, so the rest of a case's name is
// dropped: "a caption on its plate" becomes "acaptiononitsplate". Two cases that end up with the
// same name would be refused.
INSTANTIATE_TEST_SUITE_P(Scenes, LayoutCheckRules, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.name)) {
                                 // The cast is needed because isalnum is undefined for a negative
                                 // char.
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             }
                             return name;
                         });

}  // namespace
