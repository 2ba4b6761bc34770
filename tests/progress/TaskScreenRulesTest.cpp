// The task screens' rules: the bar and count of a card or slot, the task that a card's button still stands for
// after the lists were refilled, each score box reading its own state, and the three looks of a daily slot.
#include <Protocol/tables/task.pb.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "config/ItemManager.h"
#include "config/rows/TaskItem.h"
#include "progress/StateFixture.h"
#include "progress/screens/TaskScreenRules.h"

namespace {

using progress_test::ProgressStateTest;
namespace Rules = TaskScreenRules;

TEST(TaskScreenRules, TheBarAndTheCountNeverPassTheTarget) {
    struct Case {
        int curNum, sum;
        bool complete;
        int shown;
        float percent;
        const char* text;
    };
    const Case cases[] = {
        {0, 10, false, 0, 0, "0/10"},
        {4, 10, false, 4, 40, "4/10"},
        {10, 10, true, 10, 100, "10/10"},
        {12, 10, true, 10, 100, "10/10"},
        {7, 5, false, 5, 100, "5/5"},
        {-3, 5, false, 0, 0, "0/5"},
        // A task without a target is full once it is complete, and empty before.
        {0, 0, true, 0, 100, "0/0"},
        {0, 0, false, 0, 0, "0/0"},
    };
    for (const auto& c : cases) {
        const auto shown = Rules::progress(c.curNum, c.sum, c.complete);
        EXPECT_EQ(shown.shown, c.shown) << c.curNum << "/" << c.sum;
        EXPECT_FLOAT_EQ(shown.percent, c.percent) << c.curNum << "/" << c.sum;
        EXPECT_EQ(Rules::countText(std::max(0, c.curNum), c.sum), c.text) << c.curNum << "/" << c.sum;
    }
}

class TaskButtons : public ProgressStateTest {};

TEST_F(TaskButtons, AButtonActsOnlyForATaskStillInTheListAndWithItsRow) {
    TableProto::task record;
    record.set_m_id(1001);
    record.set_m_type(1);
    ItemManager::getInstance()->insertItem(Item::IT_task, std::make_unique<TaskItem>(record), false);
    std::vector<DataStruct::Task> list(2);
    list[0].taskId = 1001;
    list[1].taskId = 4242;  // the server's, without a row here

    ASSERT_NE(Rules::buttonTask(&list, 0), nullptr);
    EXPECT_EQ(Rules::buttonTask(&list, 0)->taskId, 1001);
    EXPECT_EQ(Rules::buttonTask(&list, 1), nullptr);
    // A card drawn for a longer list than the one a login answer left behind.
    EXPECT_EQ(Rules::buttonTask(&list, 2), nullptr);
    EXPECT_EQ(Rules::buttonTask(&list, -1), nullptr);
    EXPECT_EQ(Rules::buttonTask(nullptr, 0), nullptr);
    list.clear();
    EXPECT_EQ(Rules::buttonTask(&list, 0), nullptr);
}

TEST(TaskScreenRules, EachBoxReadsTheStateListedUnderItsOwnId) {
    DataStruct::DailyTaskScoreInfo score;
    // Listed out of score order: box 3 first.
    for (const auto& [id, state] : std::vector<std::pair<int, int>>{{3, 0}, {1, 2}, {2, 1}}) {
        DataStruct::ScoreStateInfo entry;
        entry.id = id;
        entry.state = state;
        score.states.push_back(entry);
    }
    EXPECT_EQ(Rules::boxState(score, 1), std::optional<int>(2));
    EXPECT_EQ(Rules::boxState(score, 2), std::optional<int>(1));
    EXPECT_EQ(Rules::boxState(score, 3), std::optional<int>(0));
    EXPECT_EQ(Rules::boxState(score, 4), std::nullopt);
}

TEST(TaskScreenRules, ADailySlotIsGreyBelowItsLevelElseYellowWhenDone) {
    using Look = Rules::SlotLook;
    struct Case {
        int level, unlock;
        bool complete;
        Look look;
    };
    const Case cases[] = {{8, 12, false, Look::locked},
                          {8, 12, true, Look::locked},
                          {12, 12, false, Look::open},
                          {16, 1, true, Look::complete},
                          {0, 0, false, Look::open}};
    for (const auto& c : cases) EXPECT_EQ(Rules::slotLook(c.level, c.unlock, c.complete), c.look) << c.level;
    const engine::Color grey = Rules::slotColor(Look::locked);
    const engine::Color yellow = Rules::slotColor(Look::complete);
    const engine::Color pale = Rules::slotColor(Look::open);
    EXPECT_EQ((std::vector<int>{grey.r, grey.g, grey.b, grey.a}), (std::vector<int>{185, 185, 185, 255}));
    EXPECT_EQ((std::vector<int>{yellow.r, yellow.g, yellow.b}), (std::vector<int>{250, 227, 56}));
    EXPECT_EQ((std::vector<int>{pale.r, pale.g, pale.b}), (std::vector<int>{210, 244, 248}));
}

}  // namespace
