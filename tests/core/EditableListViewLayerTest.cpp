// The editable list: selecting with the limit, select-all both ways, deleting by data id and deleting the
// selection (the rows that move up keep their place in the selection), marking read, and swiping a row open.
#include "core/widget/EditableListViewLayer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "PopupFixture.h"
#include "core/EventManager.h"
#include "core/message/LayerMessage.h"

namespace {

constexpr const char* kLayout = R"(<?xml version="1.0" encoding="UTF-8"?>
<layout size="640,960">
  <panel name="panel_root" size="640,960">
    <listview name="list_item" size="500,600" pos="70,100" direction="vertical"/>
    <panel name="item" size="400,80" pos="0,-200">
      <panel name="item_panel" size="560,80" pos="0,0">
        <panel name="item_edit_btn" size="160,80" pos="400,0">
          <panel name="anime_btn_1" size="80,80" pos="0,0"/>
          <panel name="anime_btn_2" size="80,80" pos="80,0"/>
        </panel>
      </panel>
      <panel name="item_box" size="60,80" pos="0,0">
        <checkbox name="box_choice" size="40,40" pos="10,20"/>
      </panel>
      <panel name="img_star" size="10,10" pos="380,60"/>
    </panel>
    <button name="btn_edit" size="120,60" pos="500,880"/>
  </panel>
</layout>
)";

class TestList : public EditableListViewLayer {
public:
    TestList() : EditableListViewLayer("csd/EditableListTest.csb") {}
    bool init() override {
        if (!EditableListViewLayer::init()) return false;
        initEvent({400, 600}, {});
        // Bound by name as in any screen, beside the row handler below.
        onClick("btn_edit", [this] { ++editTaps; });
        return true;
    }
    // The row handler and, through the base, the screen's own binding by name.
    using EditableListViewLayer::onClick;
    void onClick(engine::Widget* row) override { clicked.push_back(row->getTag()); }
    std::vector<int> clicked;
    int editTaps = 0;
};

class EditableList : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        std::filesystem::create_directories(m_folder / "csd");
        std::ofstream(m_folder / "csd/EditableListTest.xml") << kLayout;
        auto& files = engine::FileUtils::shared();
        files.addSearchPath(m_folder.string(), true);
        // The check boxes click through the sound manager, whose switches live in the settings store.
        if (files.getWritablePath().empty()) files.setWritablePath(m_folder.string());
        m_probe = EventManager::getInstance()->setEventName("EditableListProbe");
        m_listening = EventManager::getInstance()->listen("EditableListProbe", [this](BaseMessage& message) {
            if (const auto* layer = message.as<LayerMessage>()) heard.push_back(layer->type);
        });
        list = engine::make<TestList>();
        ASSERT_TRUE(list->initLayer());
        scene()->addChild(list);
    }
    void TearDown() override {
        list->removeFromParent();
        list = nullptr;
        std::filesystem::remove_all(m_folder);
        PopupFixture::TearDown();
    }
    void fill(int rows) {
        for (int i = 0; i < rows; ++i) {
            list->getListView()->pushBackDefaultItem();
            engine::Widget* row = list->getListView()->getItems().back();
            row->setTag(100 + i);
            row->addTouchEventListener(
                [this](engine::Widget* sender, engine::TouchEventType type) { list->onTouch(sender, type); });
        }
    }
    engine::CheckBox& boxOf(int row) {
        return find<engine::CheckBox>(*list->getListView()->getItem(row), "box_choice");
    }
    void check(int row) {
        boxOf(row).setSelected(true);
        list->onSelect(&boxOf(row), engine::CheckBox::Event::selected);
    }
    std::vector<int> rowIds() const {
        std::vector<int> ids;
        for (const auto& row : list->getListView()->getItems()) ids.push_back(row->getTag());
        return ids;
    }

    engine::Ref<TestList> list;
    std::vector<int> heard;

private:
    std::filesystem::path m_folder =
        std::filesystem::temp_directory_path() / ("editable-" + std::to_string(::getpid()));
    engine::Subscription m_probe;
    engine::Subscription m_listening;
};

using Selection = std::map<int, int>;

// The list takes the row's width and its x becomes half of what it lost (the layout has it 500 wide at x 70, the row
// is 400 wide); the cover lies over it. A derived screen's buttons bind by name.
TEST_F(EditableList, TheListTakesTheRowsWidthAndButtonsBindByName) {
    engine::ListView& view = *list->getListView();
    EXPECT_EQ(view.getContentSize(), engine::Size(400, 600));
    EXPECT_FLOAT_EQ(view.getPosition().x, 50);
    const auto* cover = dynamic_cast<engine::Panel*>(view.getParent()->getChildren().back().get());
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->getPosition(), view.getPosition());
    EXPECT_EQ(cover->getContentSize(), view.getContentSize());

    tap(find(*list, "btn_edit"));
    EXPECT_EQ(list->editTaps, 1);
}

TEST_F(EditableList, ChecksSelectRowsAndTellWhetherAnyIsSelected) {
    fill(3);
    list->setAllListCellCheckBoxShow(true);
    EXPECT_EQ(heard.back(), LayerMessage::MT_list_selection_empty);
    check(0);
    check(2);
    EXPECT_EQ(list->getSelectedCellMap(), (Selection{{0, 100}, {2, 102}}));
    EXPECT_EQ(heard.back(), LayerMessage::MT_list_selection_made);
    boxOf(0).setSelected(false);
    list->onSelect(&boxOf(0), engine::CheckBox::Event::unselected);
    boxOf(2).setSelected(false);
    list->onSelect(&boxOf(2), engine::CheckBox::Event::unselected);
    EXPECT_TRUE(list->getSelectedCellMap().empty());
    EXPECT_EQ(heard.back(), LayerMessage::MT_list_selection_empty);
}

TEST_F(EditableList, SelectAllStopsAtTheLimitAndDeselectingAllLeavesNothingSelected) {
    fill(45);
    list->setAllListCellCheckBoxShow(true);
    list->selectAllListCell(true);
    EXPECT_EQ(list->getSelectedCellMap().size(), 30u);
    EXPECT_EQ(list->getSelectedCellMap().rbegin()->first, 29);
    EXPECT_TRUE(boxOf(29).isSelected());
    EXPECT_FALSE(boxOf(30).isSelected());
    EXPECT_EQ(heard.back(), LayerMessage::MT_list_selection_made);
    EXPECT_EQ(popupsOf<AlertLayer>().size(), 1u);

    heard.clear();
    list->selectAllListCell(false);
    EXPECT_TRUE(list->getSelectedCellMap().empty());
    EXPECT_FALSE(boxOf(0).isSelected());
    EXPECT_EQ(heard, std::vector<int>{LayerMessage::MT_list_selection_empty});
}

TEST_F(EditableList, DeletingByIdKeepsTheSelectionOnTheRowsThatMoveUp) {
    fill(5);
    list->setAllListCellCheckBoxShow(true);
    check(1);
    check(3);
    check(4);
    list->delListCellByVec({101, 100});
    EXPECT_EQ(rowIds(), (std::vector<int>{102, 103, 104}));
    EXPECT_EQ(list->getSelectedCellMap(), (Selection{{1, 103}, {2, 104}}));
    EXPECT_EQ(boxOf(2).getTag(), 2);

    // Deleting the selection now removes exactly the selected rows.
    list->delAllSelectedListCell();
    EXPECT_EQ(rowIds(), std::vector<int>{102});
    EXPECT_TRUE(list->getSelectedCellMap().empty());

    // A box checked after the deletions names its row by its new place.
    check(0);
    EXPECT_EQ(list->getSelectedCellMap(), (Selection{{0, 102}}));
    list->delAllListCell();
    EXPECT_TRUE(rowIds().empty());
    EXPECT_TRUE(list->getSelectedCellMap().empty());
}

TEST_F(EditableList, MarkingReadHidesTheUnreadMark) {
    fill(3);
    list->markReadListCellByVec({101, 999});
    const auto starShown = [this](int row) {
        return find<engine::Widget>(*list->getListView()->getItem(row), "img_star").isVisible();
    };
    EXPECT_TRUE(starShown(0));
    EXPECT_FALSE(starShown(1));
    list->markReadAllListCell();
    EXPECT_FALSE(starShown(0) || starShown(2));
}

TEST_F(EditableList, ASwipeOpensTheMenuAndATapOnTheRowClosesItAgain) {
    fill(2);
    advance(0.1f);
    engine::Widget* row = list->getListView()->getItem(0);
    engine::Widget& panel = find<engine::Widget>(*row, "item_panel");
    const float rest = panel.getPosition().x;
    const engine::Vec2 start = centreOf(*row);
    auto& touches = director().getTouchDispatcher();

    // Seven points do nothing.
    touches.touchBegan(1, start);
    touches.touchMoved(1, start - engine::Vec2(7, 0));
    EXPECT_FLOAT_EQ(panel.getPosition().x, rest);
    // Past half the menu's width it opens to exactly one menu width.
    for (float dx = 20; dx <= 120; dx += 20) touches.touchMoved(1, start - engine::Vec2(dx, 0));
    // The panel follows the finger from the move that made the touch a swipe on: 113 of the 120 points.
    EXPECT_FLOAT_EQ(panel.getPosition().x, rest - 113);
    touches.touchEnded(1, start - engine::Vec2(120, 0));
    advance(0.3f);
    EXPECT_FLOAT_EQ(panel.getPosition().x, rest - 160);
    EXPECT_TRUE(list->clicked.empty());

    // The next touch on the list folds the menu instead of opening the row.
    touches.touchBegan(2, start + engine::Vec2(-150, 0));
    touches.touchEnded(2, start + engine::Vec2(-150, 0));
    advance(0.3f);
    EXPECT_FLOAT_EQ(panel.getPosition().x, rest);
    EXPECT_TRUE(list->clicked.empty());

    touches.touchBegan(3, start);
    touches.touchEnded(3, start);
    EXPECT_EQ(list->clicked, std::vector<int>{100});
}

}  // namespace
