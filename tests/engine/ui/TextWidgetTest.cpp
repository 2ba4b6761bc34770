// Text fields, edit boxes and rich text: limits in characters, masking, keyboard editing, the delegate, growing
// rows, and the sizes that rich text lays out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Keyboard.h"
#include "engine/input/TouchDispatcher.h"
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

}  // namespace
