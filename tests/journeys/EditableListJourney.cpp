// An editable list selects and deletes the right rows: by its check boxes, after rows above the selection have
// gone, by a row's own edit menu, and up to the selection limit.
#include <string>
#include <vector>

#include "core/Param.h"
#include "core/UIFactory.h"
#include "core/popup/AlertLayer.h"
#include "core/widget/EditableListViewLayer.h"
#include "engine/ui/Text.h"
#include "support/Journey.h"

using namespace std::chrono_literals;

namespace {

// A mailbox-like list as a feature builds it on the editable list: a row per message, edit mode behind a button,
// select-all and delete below the list, and a row's edit menu that marks it read or deletes it.
class Mailbox : public EditableListViewLayer {
public:
    static const std::string& getKey() {
        static const std::string key = "csd/JourneyMailbox.csb";
        return key;
    }
    static constexpr int kFirstId = 100;

    Mailbox() : EditableListViewLayer(getKey()) {}

    bool init() override {
        if (!EditableListViewLayer::init()) return false;
        initEvent({500, 600}, {});
        int rows = 0;
        Param::read(getParam(), rows);
        for (int id = kFirstId; id < kFirstId + rows; ++id) addRow(id);
        onClick("btn_edit", [this] { setAllListCellCheckBoxShow(!isCheckBoxShown()); });
        onClick("btn_all", [this] { selectAllListCell(true); });
        onClick("btn_delete", [this] { delAllSelectedListCell(); });
        m_editBtn1CallBack = [this](int, int id) { markReadListCellByVec({id}); };
        m_editBtn2CallBack = [this](int, int id) { delListCellByVec({id}); };
        return true;
    }

    using EditableListViewLayer::onClick;
    void onClick(engine::Widget* row) override { opened.push_back(row->getTag()); }

    std::vector<int> rowIds() const {
        std::vector<int> ids;
        for (const auto& row : getListView()->getItems()) ids.push_back(row->getTag());
        return ids;
    }

    std::vector<int> opened;

private:
    void addRow(int id) {
        getListView()->pushBackDefaultItem();
        engine::Widget* row = getListView()->getItems().back();
        row->setTag(id);
        row->setName("row_" + std::to_string(id));
        widget<engine::Text>(row, "word_name").setString("Message " + std::to_string(id));
        row->addTouchEventListener(
            [this](engine::Widget* sender, engine::TouchEventType type) { onTouch(sender, type); });
    }
};

constexpr std::string_view kMailboxLayout = R"(<?xml version="1.0" encoding="UTF-8"?>
<layout size="640,960" sheets="art/ui.plist,art/mailrank.plist">
  <panel name="panel_root" size="100%,100%" background="#0B1426">
    <text name="word_title" style="title" text="Messages" pos="50%,900" size="400,44" align="center" valign="center"/>
    <!-- As wide as the screen: the list takes the row's width and centres itself by what it lost. -->
    <listview name="list_item" size="640,600" anchor="0,0" pos="0,220" direction="vertical" spacing="8"/>
    <panel name="item" size="500,90" anchor="0,0" pos="0,-400">
      <panel name="item_box" size="60,90" anchor="0,0" pos="0,0">
        <checkbox name="box_choice" image="mail/check_box.png" cross="mail/check_tick.png" size="40,40"
                  pos="30,45"/>
      </panel>
      <panel name="item_panel" style="raised" size="660,90" anchor="0.5,0" pos="330,0">
        <text name="word_name" style="body" pos="24,45" anchor="0,0.5" size="320,40" valign="center"/>
        <image name="img_star" image="mail/img_star.png" size="20,20" pos="470,45"/>
        <panel name="item_edit_btn" size="160,90" anchor="0,0" pos="500,0">
          <button name="anime_btn_1" style="secondary" size="72,70" pos="40,45" caption="Read"/>
          <button name="anime_btn_2" style="primary" size="72,70" pos="120,45" caption="Del"/>
        </panel>
      </panel>
    </panel>
    <button name="btn_edit" style="secondary" size="160,64" pos="20%,120" caption="Edit"/>
    <button name="btn_all" style="secondary" size="160,64" pos="50%,120" caption="All"/>
    <button name="btn_delete" style="primary" size="160,64" pos="80%,120" caption="Delete"/>
  </panel>
</layout>
)";

class EditableList : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        addLayout(Mailbox::getKey(), kMailboxLayout);
        // Registered as the feature's screen would be in the application's table.
        UIFactory::getInstance()->registerLayer<Mailbox>();
    }

    Mailbox& openMailbox(int rows) {
        transfer(Mailbox::getKey(), Param::createParam(rows));
        frames(1);
        auto* mailbox = dynamic_cast<Mailbox*>(find(Mailbox::getKey()));
        if (!mailbox) {
            ADD_FAILURE() << "the mailbox did not open";
            static engine::Ref<Mailbox> none = engine::make<Mailbox>();
            return *none;
        }
        return *mailbox;
    }

    static std::string row(int id) { return "row_" + std::to_string(id); }
    void check(int id) { tap(row(id) + ">box_choice"); }
};

using Ids = std::vector<int>;
using Selection = std::map<int, int>;

TEST_F(EditableList, ChecksSelectRowsAndDeleteRemovesExactlyThoseEvenAfterRowsAboveWent) {
    Mailbox& mailbox = openMailbox(6);
    ASSERT_EQ(mailbox.rowIds(), (Ids{100, 101, 102, 103, 104, 105}));
    EXPECT_EQ(textOf(row(102) + ">word_name"), "Message 102");

    tap("btn_edit");
    ASSERT_TRUE(mailbox.isCheckBoxShown());
    check(101);
    check(103);
    EXPECT_EQ(mailbox.getSelectedCellMap(), (Selection{{1, 101}, {3, 103}}));
    savePicture("journey-editable-list-selecting.png");
    tap("btn_delete");
    EXPECT_EQ(mailbox.rowIds(), (Ids{100, 102, 104, 105}));
    EXPECT_TRUE(mailbox.getSelectedCellMap().empty());

    // Two rows at the end selected, then a row above them goes (as when the server deletes a message): the
    // selection follows its rows up, and deleting it removes those two and nothing else.
    check(104);
    check(105);
    mailbox.delListCellByVec({100});
    EXPECT_EQ(mailbox.getSelectedCellMap(), (Selection{{1, 104}, {2, 105}}));
    tap("btn_delete");
    EXPECT_EQ(mailbox.rowIds(), (Ids{102}));

    // Leaving edit mode, a tap on a row opens it.
    tap("btn_edit");
    EXPECT_FALSE(mailbox.isCheckBoxShown());
    tap(row(102) + ">word_name");
    EXPECT_EQ(mailbox.opened, (Ids{102}));
}

TEST_F(EditableList, ASwipeOpensARowsMenuWhoseButtonsActOnThatRow) {
    Mailbox& mailbox = openMailbox(4);
    drag(row(101) + ">word_name", {-140, 0});
    advance(0.5s);
    savePicture("journey-editable-list-swiped.png");
    ASSERT_TRUE(isShown(row(101) + ">anime_btn_2"));

    // The menu's first button marks the row read; the menu folds.
    tap(row(101) + ">anime_btn_1");
    advance(0.5s);
    EXPECT_FALSE(find(row(101) + ">img_star"));
    EXPECT_TRUE(find(row(102) + ">img_star"));
    EXPECT_TRUE(mailbox.opened.empty());

    // Swiped open again, its second button deletes that row and no other.
    drag(row(102) + ">word_name", {-140, 0});
    advance(0.5s);
    tap(row(102) + ">anime_btn_2");
    advance(0.5s);
    EXPECT_EQ(mailbox.rowIds(), (Ids{100, 101, 103}));
    EXPECT_TRUE(mailbox.opened.empty());
}

TEST_F(EditableList, SelectAllStopsAtTheLimitWithOneAlert) {
    Mailbox& mailbox = openMailbox(35);
    tap("btn_edit");
    tap("btn_all");
    advance(0.5s);
    EXPECT_EQ(mailbox.getSelectedCellMap().size(), EditableListViewLayer::kSelectionLimit);
    EXPECT_EQ(mailbox.getSelectedCellMap().rbegin()->second, Mailbox::kFirstId + 29);
    EXPECT_EQ(countShown(AlertLayer::getKey()), 1);
    EXPECT_EQ(textOf("word_title"), "Selection Full");
    savePicture("journey-editable-list-limit.png");
    tap("btn_confirm");
    advance(0.5s);
    EXPECT_FALSE(isShown(AlertLayer::getKey()));

    tap("btn_delete");
    EXPECT_EQ(mailbox.rowIds().size(), 5u);
    EXPECT_EQ(mailbox.rowIds().front(), Mailbox::kFirstId + 30);
}

}  // namespace
