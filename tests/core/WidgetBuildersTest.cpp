// Finding pictures through the groups and the picture table, and converting layout widgets into richer ones.
#include <gtest/gtest.h>

#include <memory>

#include "../config/ConfigTestFiles.h"
#include "Protocol/tables/picture.pb.h"
#include "config/ItemManager.h"
#include "config/rows/PictureItem.h"
#include "core/util/ImageLookup.h"
#include "core/util/WidgetConvert.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace {

// Gives each test its own picture files and an empty picture table. The item store is a shared
// instance, so it is emptied both before and after a test; rows left behind would change what a
// lookup falls back to.
class ImageLookup : public testing::Test {
protected:
    void SetUp() override {
        files.searchHere();
        store->removeAllItem();
    }
    void TearDown() override { store->removeAllItem(); }

    // Adds one row to the table. Only the id and the image name differ between rows, so a test
    // tells by m_Image which row it was given.
    void addPicture(int id, const char* image) const {
        TableProto::picture record;
        record.set_m_picid(static_cast<unsigned>(id));
        record.set_m_class("class");
        record.set_m_subclass("subclass");
        record.set_m_icon("icon");
        record.set_m_image(image);
        store->insertItem(Item::IT_picture, std::make_unique<PictureItem>(record), false);
    }

    TestFiles files;
    std::shared_ptr<ItemManager> store = ItemManager::getInstance();
};

TEST_F(ImageLookup, TheFirstGroupThatHoldsTheNameWins) {
    // Potion lies in two groups, and items is searched before normal, so the path from items is
    // the one returned.
    files.write("items/potion.png", "x");
    files.write("normal/potion.png", "x");  // a later group
    files.write("normal/shield.png", "x");
    files.write("world/map.png.bak", "x");
    EXPECT_EQ(Utils::getImagePath("potion"), "items/potion.png");
    EXPECT_EQ(Utils::getImagePath("shield"), "normal/shield.png");
    EXPECT_EQ(Utils::getImagePath("shield.png"), "normal/shield.png");
    // A name holding "png" anywhere gets no second suffix.
    EXPECT_EQ(Utils::getImagePath("map.png.bak"), "world/map.png.bak");
    // A name found in no group, and an empty one, give the path of the common picture and not an
    // empty string.
    EXPECT_EQ(Utils::getImagePath("nothing"), "normal/img_common.png");
    EXPECT_EQ(Utils::getImagePath(""), "normal/img_common.png");
    // A picture that was missing is found once the file cache is dropped (as after an update).
    EXPECT_EQ(Utils::getImagePath("late"), "normal/img_common.png");
    files.write("normal/late.png", "x");
    // The miss above is remembered. Without dropping the cache, the file written since would not
    // be seen.
    engine::FileUtils::shared().purgeCachedEntries();
    EXPECT_EQ(Utils::getImagePath("late"), "normal/late.png");
}

TEST_F(ImageLookup, PictureRowsFallBackToTheCommonRow) {
    // The table is still empty, so there is no common row to fall back to either, and both lookups
    // give null.
    EXPECT_EQ(Utils::getPicItem(5), nullptr);
    EXPECT_EQ(Utils::createImageViewByPicId(5, Utils::PIT_Icon), nullptr);
    // This id is the common row: once it is there, the missing row 5 gives "fallback", while row 7
    // still gives its own image.
    addPicture(111111, "fallback");
    addPicture(7, "seven");
    ASSERT_NE(Utils::getPicItem(7), nullptr);
    EXPECT_EQ(Utils::getPicItem(7)->m_Image, "seven");
    ASSERT_NE(Utils::getPicItem(5), nullptr);
    EXPECT_EQ(Utils::getPicItem(5)->m_Image, "fallback");
    // Row 7 exists, so null here comes from the type alone: 4 and -1 lie outside the known picture
    // kinds.
    EXPECT_EQ(Utils::createImageViewByPicId(7, static_cast<Utils::PictureItemType>(4)), nullptr);
    EXPECT_EQ(Utils::createImageViewByPicId(7, static_cast<Utils::PictureItemType>(-1)), nullptr);
}

TEST(WidgetConvert, NullGivesNull) {
    auto field = engine::TextField::create();
    EXPECT_EQ(Utils::convertToEditBox(nullptr, nullptr), nullptr);
    // The background is needed as well; a field alone makes no box.
    EXPECT_EQ(Utils::convertToEditBox(field, nullptr), nullptr);
    EXPECT_EQ(Utils::convertToLabel(nullptr), nullptr);
    EXPECT_EQ(Utils::convertToProgressTimer(nullptr, engine::ProgressSprite::Type::bar), nullptr);
}

// Sets values that differ from each other, such as scale 2 by 3 and position 30, 40, so a copy
// that forgets one or swaps x and y is noticed.
template <typename T>
void placeLikeALayout(T& widget) {
    widget.setName("word_input");
    widget.setAnchorPoint({0, 1});
    widget.setPosition({30, 40});
    widget.setLocalZOrder(5);
    widget.setScale(2, 3);
}

// The other half of placeLikeALayout: the numbers in the two have to be changed together.
template <typename T>
void expectSamePlace(const T& copy) {
    EXPECT_EQ(copy.getName(), "word_input");
    EXPECT_EQ(copy.getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_EQ(copy.getPosition(), engine::Vec2(30, 40));
    EXPECT_EQ(copy.getLocalZOrder(), 5);
    EXPECT_EQ(copy.getScaleX(), 2);
    EXPECT_EQ(copy.getScaleY(), 3);
}

TEST(WidgetConvert, EditBoxTakesTheFieldsLookAndLimit) {
    auto field = engine::TextField::create("name.placeholder", "", 22);
    field->setContentSize({200, 40});
    field->setTextColor({10, 20, 30});
    field->setMaxLengthEnabled(true);
    // The limit moves over to the box, which cuts what is set later: "abcdef" becomes "abcd".
    field->setMaxLength(4);
    placeLikeALayout(*field);
    auto background = engine::ImageView::create();
    const auto box = Utils::convertToEditBox(field, background);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContentSize(), engine::Size(200, 40));
    expectSamePlace(*box);
    EXPECT_EQ(box->getTextField()->getPlaceHolder(), "name.placeholder");
    EXPECT_EQ(box->getTextField()->getFontSize(), 22);
    EXPECT_EQ(box->getTextField()->getTextColor(), engine::Color(10, 20, 30));
    box->setText("abcdef");
    EXPECT_EQ(box->getText(), "abcd");
    EXPECT_EQ(field->getString(), "a");

    // A field without a limit leaves the box's unset.
    auto open = engine::TextField::create();
    // The length limit was never switched on for this field, so the whole text of the box has to
    // survive.
    const auto unlimited = Utils::convertToEditBox(open, background);
    unlimited->setText("a long name of many letters");
    EXPECT_EQ(unlimited->getText(), "a long name of many letters");
}

TEST(WidgetConvert, LabelAndProgressTimerCopies) {
    auto text = engine::Text::create("Hello", "", 26);
    text->setTextColor({1, 2, 3});
    text->setTextHorizontalAlignment(engine::Text::HAlign::right);
    text->setTextVerticalAlignment(engine::Text::VAlign::center);
    placeLikeALayout(*text);
    const auto label = Utils::convertToLabel(text);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Hello");
    EXPECT_EQ(label->getFontSize(), 26);
    EXPECT_EQ(label->getTextColor(), engine::Color(1, 2, 3));
    // The text widget and the label have alignment enums of their own, so each value has to be
    // translated and not just copied.
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::right);
    EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::center);
    EXPECT_EQ(label->getContentSize(), text->getContentSize());
    expectSamePlace(*label);

    auto sprite = engine::Sprite::create();
    placeLikeALayout(*sprite);
    const auto bar = Utils::convertToProgressTimer(sprite, engine::ProgressSprite::Type::bar);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getType(), engine::ProgressSprite::Type::bar);
    // A new bar starts empty. Its midpoint 0, 0 and change rate 1, 0 make it fill from the left,
    // along x only.
    EXPECT_EQ(bar->getPercentage(), 0);
    EXPECT_EQ(bar->getMidpoint(), engine::Vec2(0, 0));
    EXPECT_EQ(bar->getBarChangeRate(), engine::Vec2(1, 0));
    expectSamePlace(*bar);
    // The same sprite is converted a second time, so the first conversion must leave it usable. A
    // ring turns about its centre, hence the midpoint 0.5, 0.5.
    const auto ring = Utils::convertToProgressTimer(sprite, engine::ProgressSprite::Type::radial);
    EXPECT_EQ(ring->getType(), engine::ProgressSprite::Type::radial);
    EXPECT_EQ(ring->getMidpoint(), engine::Vec2(0.5f, 0.5f));
}

}  // namespace
