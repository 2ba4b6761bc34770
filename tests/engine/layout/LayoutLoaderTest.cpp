/*
 * Loads small XML layouts from a temporary folder and checks the node trees that the shared loader
 * builds from them. The fixture writes a styles file, a cell and a dialog that includes the cell,
 * and tests add or overwrite files before they load. Layouts are asked for by their .csb names
 * while the files on disk end in .xml. Besides the tree itself, the tests cover laying out again
 * after a resize, the loader's cache, refusal of damaged input with one warning, and timelines
 * advanced by stepping the director.
 */
#include <gtest/gtest.h>

#include "engine/SceneFixture.h"
#include "engine/layout/LayoutFiles.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/LayoutRoot.h"
#include "engine/layout/LayoutTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace engine {
namespace {

using testing::LayoutFiles;

// Two chains of inheritance: card takes background and anchor from dialog but has its own size,
// and figure takes its text colour from body but has its own font size.
constexpr auto kStyles = R"(<styles>
  <style name="dim" background="#000000" opacity="160" size="100%,100%"/>
  <style name="dialog" background="#14213D" size="400,300" anchor="0.5,0.5"/>
  <style name="card" extends="dialog" size="200,100" tag="7"/>
  <style name="body" fontsize="22" textcolor="#E8EEF8"/>
  <style name="figure" extends="body" fontsize="28"/>
  <style name="primary" caption="ok.common" textcolor="#0B1426" size="200,64"/>
</styles>)";

// The percentages here refer to the cell's own 120 x 40, so node_mark belongs at (120, 20)
// wherever the cell is included.
constexpr auto kCell = R"(<layout size="120,40">
  <image name="img_icon" pos="10,20" size="30,30"/>
  <node name="node_mark" pos="100%,50%"/>
</layout>)";

// Mixes percentages, points and sums of both, so that the expected values show which parent size
// each one was resolved against. The two children of panel_middle are written in the opposite
// order to their z values.
constexpr auto kDialog = R"(<layout size="640,960">
  <panel name="panel_root" style="dim">
    <panel name="panel_middle" style="dialog" pos="50%,50%" opacity="230">
      <image name="img_line" pos="50%,70" size="100%,4" z="2"/>
      <node name="node_back" z="-1" visible="false" color="#FF8000"/>
    </panel>
    <panel name="panel_card" style="card" pos="20,50%" size="50%,10%"/>
    <panel name="panel_band" anchor="0,1" pos="20,100%-84" size="100%-40,100%-124"/>
    <include name="cell" file="csd/Cell.csb" pos="100,200" tag="3"/>
  </panel>
</layout>)";

class LayoutLoaderTest : public SceneFixture {
protected:
    LayoutFiles files;
    // One loader serves the whole program. The files member above it empties the loader's cache
    // when it is made and again when it goes, so no test sees another's layouts.
    LayoutLoader& loader = LayoutLoader::shared();

    void SetUp() override {
        SceneFixture::SetUp();
        files.write("csd/styles.xml", kStyles);
        files.write("csd/Cell.xml", kCell);
        files.write("csd/Dialog.xml", kDialog);
    }
};

TEST_F(LayoutLoaderTest, BuildsTheTreeWithStylesIncludesAndPercentages) {
    const Ref<LayoutRoot> root = loader.load("csd/Dialog.csb");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getContentSize(), Size(640, 960));
    // The key is the name that was asked for, not that of the .xml file that was read.
    EXPECT_EQ(root->getLayoutKey(), "csd/Dialog.csb");

    auto* panelRoot = dynamic_cast<Panel*>(root->getChildByName("panel_root"));
    ASSERT_NE(panelRoot, nullptr);
    // The size of 100%,100% comes from the dim style and resolves against the layout's 640 x 960.
    EXPECT_EQ(panelRoot->getContentSize(), Size(640, 960));
    EXPECT_EQ(panelRoot->getBackgroundColor(), Color::fromRgb(0x000000));
    EXPECT_EQ(panelRoot->getOpacity(), 160);

    // The element's own attributes win over its style's.
    auto* middle = dynamic_cast<Panel*>(panelRoot->getChildByName("panel_middle"));
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->getContentSize(), Size(400, 300));
    EXPECT_EQ(middle->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // Half of 640 x 960. The anchor of 0.5,0.5 from the style makes this the panel's middle.
    EXPECT_EQ(middle->getPosition(), Vec2(320, 480));
    EXPECT_EQ(middle->getOpacity(), 230);
    EXPECT_EQ(middle->getBackgroundColor(), Color::fromRgb(0x14213D));

    // Percent on one axis and points on the other; children in z order.
    ASSERT_EQ(middle->getChildrenCount(), 2u);
    // node_back comes second in the file but has z -1, so it sorts before img_line with z 2.
    EXPECT_EQ(middle->getChildren()[0]->getName(), "node_back");
    EXPECT_FALSE(middle->getChildren()[0]->isVisible());
    EXPECT_EQ(middle->getChildren()[0]->getColor(), Color::fromRgb(0xFF8000));
    Node* line = middle->getChildByName("img_line");
    ASSERT_NE(dynamic_cast<ImageView*>(line), nullptr);
    // Half of the dialog's 400 gives x 200, while the 70 is taken as points. The width of 100% is
    // likewise the dialog's 400, not the root's 640.
    EXPECT_EQ(line->getPosition(), Vec2(200, 70));
    EXPECT_EQ(line->getContentSize(), Size(400, 4));
    EXPECT_EQ(line->getLocalZOrder(), 2);

    // A style that extends another: its own size and tag, the base's colour and anchor.
    auto* card = dynamic_cast<Panel*>(panelRoot->getChildByName("panel_card"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getTag(), 7);
    EXPECT_EQ(card->getBackgroundColor(), Color::fromRgb(0x14213D));
    EXPECT_EQ(card->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The element's 50%,10% replaces the style's 200,100: half of 640 is 320 and a tenth of 960 is
    // 96.
    EXPECT_EQ(card->getContentSize(), Size(320, 96));
    EXPECT_EQ(card->getPosition(), Vec2(20, 480));

    // A percentage with points taken off keeps its margins to the parent's edges.
    Node* band = panelRoot->getChildByName("panel_band");
    ASSERT_NE(band, nullptr);
    // 640 - 40 = 600 and 960 - 124 = 836. The anchor is the top left corner at y 960 - 84 = 876,
    // so the band reaches down to y 40 and keeps 20 points on either side.
    EXPECT_EQ(band->getContentSize(), Size(600, 836));
    EXPECT_EQ(band->getPosition(), Vec2(20, 876));

    // The include is a subtree of the included layout's size, placed by the include element.
    Node* cell = panelRoot->getChildByName("cell");
    ASSERT_NE(cell, nullptr);
    // Tag and position come from the include element, and the size from the included layout.
    EXPECT_EQ(cell->getTag(), 3);
    EXPECT_EQ(cell->getContentSize(), Size(120, 40));
    EXPECT_EQ(cell->getPosition(), Vec2(100, 200));
    EXPECT_EQ(cell->getChildByName("img_icon")->getPosition(), Vec2(10, 20));
    EXPECT_EQ(cell->getChildByName("node_mark")->getPosition(), Vec2(120, 20));
    // The search by name goes down into included layouts, so their nodes can be reached from the
    // outer root.
    EXPECT_EQ(root->findDescendant("img_icon"), cell->getChildByName("img_icon"));
    // The message after the check is only evaluated when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(files.warnings.empty()) << files.warnings.front();
}

TEST_F(LayoutLoaderTest, ScrollingViewsTakeTheirChildrenIntoTheirContent) {
    // The scroll view leaves clip out to show that clipping is on by default, and the list turns
    // it off. The inner size is taller than the view, which gives the content room to scroll.
    files.write("csd/Lists.xml", R"(<layout size="640,960">
  <scrollview name="scroll_info" size="300,200" inner="300,600" direction="vertical" bounce="false">
    <text name="word_rule" pos="10,580"/>
  </scrollview>
  <listview name="list_rank" size="300,400" direction="horizontal" spacing="6" clip="false"/>
</layout>)");
    const Ref<LayoutRoot> root = loader.load("csd/Lists.csb");
    ASSERT_TRUE(root);
    auto* scroll = dynamic_cast<ScrollView*>(root->getChildByName("scroll_info"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getDirection(), ScrollView::Direction::vertical);
    EXPECT_EQ(scroll->getInnerContainerSize(), Size(300, 600));
    EXPECT_TRUE(scroll->isClippingEnabled());
    EXPECT_FALSE(scroll->isBounceEnabled());
    Node* rule = root->findDescendant("word_rule");
    ASSERT_NE(rule, nullptr);
    EXPECT_NE(rule->getParent(), scroll);  // in the inner container, which scrolls

    auto* list = dynamic_cast<ListView*>(root->getChildByName("list_rank"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getDirection(), ScrollView::Direction::horizontal);
    EXPECT_FALSE(list->isClippingEnabled());
    EXPECT_FLOAT_EQ(list->getItemsMargin(), 6);
    EXPECT_TRUE(files.warnings.empty()) << files.warnings.front();
}

TEST_F(LayoutLoaderTest, TextsAndButtonsTakeTheTypeScaleAndCaptions) {
    // This layout states no size, so its percentages resolve against the default of 640 x 960: the
    // price lands at (320, 576).
    files.write("csd/Price.xml", R"(<layout>
      <text name="word_price" style="figure" pos="50%,60%" text="120"/>
      <button name="btn_confirm" style="primary" pos="50%,70" caption="confirm.common"/>
      <textfield name="field_level" style="body" size="130,44" align="center" valign="center"/>
    </layout>)");
    const Ref<LayoutRoot> root = loader.load("csd/Price.csb");
    ASSERT_TRUE(root);
    auto* price = root->findDescendantAs<Text>("word_price");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->getString(), "120");
    // The size of 28 is set by figure itself, and the colour checked next is inherited from body.
    EXPECT_EQ(price->getFontSize(), 28);
    EXPECT_EQ(price->getTextColor(), Color::fromRgb(0xE8EEF8));
    EXPECT_EQ(price->getPosition(), Vec2(320, 576));
    auto* confirm = root->findDescendantAs<Button>("btn_confirm");
    ASSERT_NE(confirm, nullptr);
    // The element's own caption wins over the "ok.common" of its style, while the size of 200 x 64
    // still comes from the style.
    EXPECT_EQ(confirm->getTitleText(), "confirm.common");
    EXPECT_EQ(confirm->getContentSize(), Size(200, 64));
    EXPECT_EQ(confirm->getPosition(), Vec2(320, 70));
    // A text field lays its string inside its box as a text does.
    auto* field = root->findDescendantAs<TextField>("field_level");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getTextHorizontalAlignment(), Text::HAlign::center);
    EXPECT_EQ(field->getTextVerticalAlignment(), Text::VAlign::center);
    EXPECT_TRUE(files.warnings.empty()) << files.warnings.front();
}

TEST_F(LayoutLoaderTest, ResizingTheRootLaysOutAgain) {
    const Ref<LayoutRoot> root = loader.load("csd/Dialog.csb");
    ASSERT_TRUE(root);
    Node* panelRoot = root->getChildByName("panel_root");
    Node* middle = panelRoot->getChildByName("panel_middle");
    Node* card = panelRoot->getChildByName("panel_card");
    Node* line = middle->getChildByName("img_line");
    Node* cell = panelRoot->getChildByName("cell");
    Node* band = panelRoot->getChildByName("panel_band");
    // Done before the first resize, so that the resize has a hand-set position to overwrite if it
    // ignored it.
    cell->setPosition({5, 6});  // by hand: stays

    root->setContentSize({480, 800});
    // The margins stay the same at the new size: 480 - 40 = 440 wide, 800 - 124 = 676 high, with
    // the top at 800 - 84 = 716.
    EXPECT_EQ(band->getContentSize(), Size(440, 676));
    EXPECT_EQ(band->getPosition(), Vec2(20, 716));

    EXPECT_EQ(panelRoot->getContentSize(), Size(480, 800));
    EXPECT_EQ(middle->getPosition(), Vec2(240, 400));
    // Half of 480 and a tenth of 800; its x of 20 is in points and does not change.
    EXPECT_EQ(card->getContentSize(), Size(240, 80));
    EXPECT_EQ(card->getPosition(), Vec2(20, 400));
    EXPECT_EQ(line->getPosition(), Vec2(200, 70));  // its parent kept its size
    EXPECT_EQ(cell->getPosition(), Vec2(5, 6));

    // A panel resized by code: its mixed-axis children follow by the next draw at the latest.
    middle->setContentSize({300, 200});
    // No frame is drawn in this test, so the layout is asked for directly. The line then takes
    // half of the new width, 150, and all of it, 300.
    root->doLayout();
    EXPECT_EQ(line->getPosition(), Vec2(150, 70));
    EXPECT_EQ(line->getContentSize(), Size(300, 4));

    // Moved by hand, a node no longer follows.
    card->setPosition({1, 2});
    root->setContentSize({640, 960});
    EXPECT_EQ(card->getPosition(), Vec2(1, 2));
    // Position and size are followed separately. Moving the card by hand released only its
    // position, so its size still goes back to 320 x 96 with the root.
    EXPECT_EQ(card->getContentSize(), Size(320, 96));
}

TEST_F(LayoutLoaderTest, ParsesEachFileOnceAndBuildsFreshNodes) {
    const Ref<LayoutRoot> first = loader.load("csd/Dialog.csb");
    // Both files change on disk after the first load. The second load must come from what was
    // already parsed, and the damaged cell shows that this holds for included layouts too.
    files.write("csd/Dialog.xml", "<layout><node name=\"other\"/></layout>");
    files.write("csd/Cell.xml", "damaged");
    const Ref<LayoutRoot> second = loader.load("csd/Dialog.csb");
    ASSERT_TRUE(first && second);
    // Both roots are still held here, so differing pointers really mean separate nodes and not a
    // reused address.
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(first->findDescendant("panel_middle"), second->findDescendant("panel_middle"));
    EXPECT_NE(second->findDescendant("img_icon"), nullptr);

    // Only after the purge is the disk read again. The new dialog includes nothing, so the damaged
    // cell does not get in the way.
    loader.purge();
    const Ref<LayoutRoot> third = loader.load("csd/Dialog.csb");
    ASSERT_TRUE(third);
    EXPECT_NE(third->getChildByName("other"), nullptr);
}

TEST_F(LayoutLoaderTest, AMissingOrDamagedLayoutGivesNullAndOneWarning) {
    struct Case {
        const char* what;
        const char* text;  // null: no file
    };
    // The missing case has to stay first, because the later ones leave a file behind under the
    // same name. Each other entry holds one mistake, from broken XML and values out of range to an
    // include that leads back to itself and key times that decrease.
    const Case cases[] = {
        {"missing", nullptr},
        {"not XML", "<layout><panel></layout>"},
        {"wrong root", "<screen/>"},
        {"unknown element", "<layout><window/></layout>"},
        {"unknown attribute", "<layout><panel colour=\"#FFFFFF\"/></layout>"},
        {"bad position", "<layout><panel pos=\"50%\"/></layout>"},
        {"bad points after a percentage", "<layout><panel size=\"100%-,50%*2\"/></layout>"},
        {"bad colour", "<layout><panel background=\"navy\"/></layout>"},
        {"opacity out of range", "<layout><panel opacity=\"300\"/></layout>"},
        {"unknown style", "<layout><panel style=\"nothing\"/></layout>"},
        {"missing include", "<layout><include file=\"csd/None.csb\"/></layout>"},
        {"include of itself", "<layout><panel><include file=\"csd/Broken.csb\"/></panel></layout>"},
        {"damaged include", "<layout><include file=\"csd/Bad.csb\"/></layout>"},
        {"key going back",
         "<layout><node name=\"a\"/><timeline name=\"t\"><track node=\"a\" property=\"opacity\">"
         "<key time=\"1\" value=\"0\"/><key time=\"0.5\" value=\"9\"/></track></timeline></layout>"},
        {"unknown property",
         "<layout><node name=\"a\"/><timeline name=\"t\"><track node=\"a\" property=\"skew\">"
         "<key time=\"0\" value=\"0\"/></track></timeline></layout>"},
    };
    // The target of the damaged include case: flipx takes a boolean, and "maybe" is not one.
    files.write("csd/Bad.xml", "<layout><image image=\"x\" flipx=\"maybe\"/></layout>");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        std::filesystem::path file = "csd/Broken.xml";
        if (test.text) files.write(file.string(), test.text);
        // Each case reuses the same file name, so without the purge an earlier result could answer
        // for the new text.
        loader.purge();
        files.warnings.clear();
        EXPECT_FALSE(loader.load("csd/Broken.csb"));
        // Exactly one warning, even when the fault lies in an include. An assertion is used
        // because the next check reads the first entry.
        ASSERT_EQ(files.warnings.size(), 1u);
        // The warning must name the layout that was asked for, also when a nested file caused the
        // failure.
        EXPECT_NE(files.warnings[0].find("csd/Broken.xml"), std::string::npos) << files.warnings[0];
        if (test.text) files.write(file.string(), "");
    }
}

TEST_F(LayoutLoaderTest, ADamagedStylesFileFailsOnlyTheLayoutsThatUseStyles) {
    // The two styles extend each other, so resolving them has to end in a failure and not go round
    // for ever. The file is replaced before anything has been loaded, so the good styles were
    // never read.
    files.write("csd/styles.xml",
                R"(<styles><style name="a" extends="b"/><style name="b" extends="a" opacity="3"/></styles>)");
    files.warnings.clear();
    EXPECT_FALSE(loader.load("csd/Dialog.csb"));
    ASSERT_EQ(files.warnings.size(), 1u);
    EXPECT_NE(files.warnings[0].find("styles.xml"), std::string::npos) << files.warnings[0];
    // The cell names no style, so it still loads while the styles file is unusable.
    EXPECT_TRUE(loader.load("csd/Cell.csb"));
}

// The first timeline gives its length, 2 s, so its opacity track ends early and must hold from 1 s
// on. The second gives none and ends with its last key at 0.5 s; one of its tracks names a node
// that is not in the tree.
constexpr auto kAnimated = R"(<layout>
  <panel name="panel_root" size="100%,100%">
    <image name="img_glow" pos="0,0"/>
    <node name="node_flag" visible="false"/>
  </panel>
  <timeline name="animation_ui" duration="2">
    <track node="img_glow" property="opacity">
      <key time="0" value="0"/> <key time="1" value="200"/>
    </track>
    <track node="img_glow" property="position">
      <key time="0" value="0,0"/> <key time="2" value="100,-40"/>
    </track>
    <track node="node_flag" property="visible">
      <key time="0" value="false"/> <key time="1.5" value="true"/>
    </track>
  </timeline>
  <timeline name="spin">
    <track node="panel_root" property="rotation"> <key time="0" value="0"/> <key time="0.5" value="90"/> </track>
    <track node="node_gone" property="scale"> <key time="0" value="1"/> </track>
  </timeline>
</layout>)";

TEST_F(LayoutLoaderTest, ATimelinePlaysByNameAndLoops) {
    files.write("csd/Animated.xml", kAnimated);
    const Ref<LayoutRoot> root = loader.load("csd/Animated.csb");
    ASSERT_TRUE(root);
    Node* glow = root->findDescendant("img_glow");
    Node* flag = root->findDescendant("node_flag");
    LayoutTimeline* timeline = root->getTimeline();
    EXPECT_TRUE(timeline->hasTimeline("spin"));

    ASSERT_TRUE(timeline->play("animation_ui", true));
    EXPECT_EQ(glow->getOpacity(), 0);  // the first frame at once
    director().stepFrame(0.5f, false);
    // Halfway between the keys at 0 s and 1 s, so half of 200. The position runs over 2 s and is a
    // quarter of the way along: (25, -10).
    EXPECT_EQ(glow->getOpacity(), 100);
    EXPECT_EQ(glow->getPosition(), Vec2(25, -10));
    EXPECT_FALSE(flag->isVisible());
    director().stepFrame(1.0f, false);   // 1.5 s
    EXPECT_EQ(glow->getOpacity(), 200);  // held after its last key
    // Visibility does not blend: it stays false until the key at 1.5 s is reached, then switches.
    EXPECT_TRUE(flag->isVisible());
    director().stepFrame(1.0f, false);  // 2.5 s: round again to 0.5 s
    EXPECT_TRUE(timeline->isPlaying());
    // 2.5 s less one round of 2 s leaves 0.5 s, so the opacity and the flag are back to what they
    // were on the first pass.
    EXPECT_NEAR(timeline->getTime(), 0.5f, 1e-4f);
    EXPECT_EQ(glow->getOpacity(), 100);
    EXPECT_FALSE(flag->isVisible());

    // Not looping: stops at its end and holds the last frame. A track whose node is missing is left out.
    files.warnings.clear();
    // A missing node costs only its own track: play still succeeds, with one warning that names
    // the node.
    ASSERT_TRUE(timeline->play("spin", false));
    ASSERT_EQ(files.warnings.size(), 1u);
    EXPECT_NE(files.warnings[0].find("node_gone"), std::string::npos);
    Node* panel = root->getChildByName("panel_root");
    director().stepFrame(0.25f, false);
    // 0.25 s is half of the 0.5 s that the rotation takes, so half of 90.
    EXPECT_FLOAT_EQ(panel->getRotation(), 45);
    // Goes well past the end, to 1.25 s; the value must stop at the last key and not run on.
    director().stepFrame(1, false);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_FLOAT_EQ(panel->getRotation(), 90);

    // After the root's actions were stopped, playing runs it again.
    root->stopAllActions();
    ASSERT_TRUE(timeline->play("spin", true));
    director().stepFrame(0.25f, false);
    EXPECT_FLOAT_EQ(panel->getRotation(), 45);

    files.warnings.clear();
    // An unknown name is refused with a warning and does not count as playing.
    EXPECT_FALSE(timeline->play("nothing", true));
    EXPECT_EQ(files.warnings.size(), 1u);
}

}  // namespace
}  // namespace engine
