/*
 * Drives the guide singleton through a fake catalogue and a fake overlay, and checks which step is
 * current, which notices and requests go out and how long the overlay lives. The fixture puts step
 * lists into the catalogue and matching rows into the item store. A test then plugs the catalogue
 * in and adds task ids, which start a guide when the task can run here. The guide shows each step
 * through the catalogue, which records the key and may report the step done from inside that same
 * call. Tests play a tap by calling the callback the guide left on the overlay.
 */
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/tables/guidestep.pb.h>
#include <Protocol/tables/task.pb.h>

#include <functional>
#include <map>

#include "config/rows/GuideStepItem.h"
#include "config/rows/TaskItem.h"
#include "core/UIManager.h"
#include "core/data/FromTypes.h"
#include "core/data/SceneLocation.h"
#include "home/state/CastleProxy.h"
#include "progress/StateFixture.h"
#include "progress/state/GuideCatalogue.h"
#include "progress/state/GuideStepOverlay.h"
#include "progress/state/NewGuideProxy.h"
#include "world/state/WorldGuide.h"

namespace {

using progress_test::ProgressStateTest;

// Without a scene the UI manager stands in "another" location.
constexpr int kHere = DataStruct::SL_other;
constexpr int kGuideTask = DataStruct::Task::TT_newer_guide;

// Writes every call it logs into a list it does not own, its own destruction included, so the list
// must outlive the overlay.
class FakeOverlay : public GuideStepOverlay {
public:
    explicit FakeOverlay(std::vector<std::string>& calls) : calls(calls) {}
    ~FakeOverlay() override { calls.push_back("gone"); }
    void unregisterGuide() override { calls.push_back("unregister"); }
    void registerGuide(bool reset) override { calls.push_back(reset ? "register reset" : "register"); }
    void resetGuide() override { calls.push_back("reset"); }
    // Starts false, so a dialog step stays where it is on a tap until the test sets the marker.
    bool canJumpToNext() const override { return marker; }
    void setClickedCallBack(ClickedCallBack callBack) override { tap = std::move(callBack); }

    std::vector<std::string>& calls;
    bool marker = false;
    ClickedCallBack tap;
};

// The steps of each task; showing a step may act at once, as a step that needs no target does.
class FakeCatalogue : public GuideCatalogue {
public:
    // A task without an entry yields an empty list, and the lookup adds nothing to the map.
    std::vector<GuideStep> stepsOfTask(int taskId) const override {
        const auto held = steps.find(taskId);
        return held == steps.end() ? std::vector<GuideStep>{} : held->second;
    }
    // The fake keeps only a weak pointer, so it does not prolong the overlay's life:
    // overlay.expired() then tells whether the guide has let go of it.
    std::shared_ptr<GuideStepOverlay> createOverlay() override {
        auto made = std::make_shared<FakeOverlay>(overlayCalls);
        overlay = made;
        return made;
    }
    // The key is recorded before the action runs, because the action may move the guide on and
    // show another step from within this call. The other way round, shown would list the steps in
    // the wrong order.
    void showGuide(GuideStepCtl&, const GuideStep& step, engine::Node*) override {
        shown.push_back(step.key);
        const auto act = actions.find(step.key);
        if (act != actions.end()) act->second();
    }

    std::map<int, std::vector<GuideStep>> steps;
    std::map<int, std::function<void()>> actions;
    std::vector<int> shown;
    std::vector<std::string> overlayCalls;
    std::weak_ptr<FakeOverlay> overlay;
};

void addTaskRow(int id, int location, int type = kGuideTask) {
    TableProto::task record;
    record.set_m_id(static_cast<unsigned>(id));
    record.set_m_type(static_cast<unsigned>(type));
    record.set_m_location(static_cast<unsigned>(location));
    ItemManager::getInstance()->insertItem(Item::IT_task, std::make_unique<TaskItem>(record), false);
}

// The step counts from 1, so step 1 is the row of the first entry in the task's list. With operate
// 1 a tap on that step ends the guide; with 0 a tap can lead on to the next step.
void addStepRow(int id, int taskId, int step, int operate = 0) {
    TableProto::guidestep record;
    record.set_m_guideid(static_cast<unsigned>(id));
    record.set_m_taskid(static_cast<unsigned>(taskId));
    record.set_m_step(static_cast<unsigned>(step));
    record.set_m_operate(static_cast<unsigned>(operate));
    ItemManager::getInstance()->insertItem(Item::IT_guidestep, std::make_unique<GuideStepItem>(record), false);
}

class NewGuide : public ProgressStateTest {
protected:
    void SetUp() override {
        ProgressStateTest::SetUp();
        catalogue = std::make_shared<FakeCatalogue>();
        // Task 10105: a dialog, then a step that presents itself and is done at once; it ends the guide.
        catalogue->steps[10105] = {GuideStep(2, false, ""), GuideStep(105, true, "")};
        // Reports the step from inside showGuide, so the guide has to bear being advanced, and
        // here ended, while it is still showing a step.
        catalogue->actions[105] = [] { NewGuideProxy::getInstance()->startNextStep(105); };
        // Task 10200: two screen steps of one run, the second the key step, then a last one.
        catalogue->steps[10200] = {GuideStep(5001, false, "a"), GuideStep(5002, true, "b"),
                                   GuideStep(6001, false, "c")};
        addTaskRow(10105, kHere);
        addStepRow(1, 10105, 1);
        addStepRow(2, 10105, 2);
        addTaskRow(10200, kHere);
        addStepRow(3, 10200, 1, 1);
    }

    NewGuideProxy& guide() const { return *NewGuideProxy::getInstance(); }
    // Usable only while a guide holds its overlay: afterwards lock() gives null. The temporary
    // pointer is gone when this returns, so the reference lives only as long as the guide's own
    // hold.
    FakeOverlay& overlay() const { return *catalogue->overlay.lock(); }

    std::shared_ptr<FakeCatalogue> catalogue;
};

TEST_F(NewGuide, WithoutTheGuideScreensPendingTasksWaitAndQueriesSayNoGuide) {
    guide().addGuideTaskId(10105, true);
    // The second add of the same id must leave one entry, not two.
    guide().addGuideTaskId(10105, true);
    EXPECT_EQ(guide().getGuideTaskIds(), std::vector<int>{10105});
    EXPECT_EQ(guide().getStepCtl(), nullptr);
    EXPECT_TRUE(notes.empty());
    EXPECT_FALSE(guide().isNewGuideActive());
    EXPECT_EQ(guide().getCurGuideStepKey(), GuideStep::kNoKey);
    EXPECT_EQ(guide().getCurGuideStepType(), GuideStep::kNoType);
    EXPECT_EQ(guide().getCurGuideData(), "");
    EXPECT_EQ(guide().getCurGuideTaskId(), 0);
    EXPECT_FALSE(guide().hasFinishKeyStepByTaskId(10105));

    guide().setCatalogue(catalogue);
    // Looks at the pending ids again. Task 10105 starts and leaves the pending list, which is why
    // that list is empty below.
    guide().checkNewTaskGuide();
    EXPECT_TRUE(guide().isNewGuideActive()) << "the waiting task starts once the screens are there";
    EXPECT_EQ(guide().getCurGuideTaskId(), 10105);
    EXPECT_EQ(guide().getCurGuideStepKey(), 2);
    EXPECT_TRUE(guide().getGuideTaskIds().empty());
    EXPECT_EQ(sent(), std::vector<LayerMessage::MessageType>{LayerMessage::MT_guide_state_changed});
    EXPECT_EQ(catalogue->shown, std::vector<int>{2});
    EXPECT_EQ(UIManager::getInstance()->getGuideLayer(), catalogue->overlay.lock().get());
}

TEST_F(NewGuide, ATapThatEndsTheGuideLeavesControllerAndOverlayAliveUntilItReturns) {
    guide().setCatalogue(catalogue);
    guide().addGuideTaskId(10105, true);
    ASSERT_TRUE(guide().isNewGuideActive());
    // A copy, because by the time the second tap has returned the overlay is destroyed, and the
    // stored original with it.
    auto tap = overlay().tap;
    ASSERT_TRUE(tap);

    tap();
    EXPECT_EQ(guide().getCurGuideStepKey(), 2) << "a dialog does not advance before its continue marker";

    overlay().marker = true;
    // One tap runs the rest of the guide: 2 is done, 105 is shown, its action reports it at once,
    // and as the last step it ends the guide.
    tap();
    EXPECT_FALSE(guide().isNewGuideActive());
    EXPECT_EQ(guide().getLastFinishTaskId(), 10105);
    EXPECT_EQ(catalogue->shown, (std::vector<int>{2, 105}));
    EXPECT_EQ(guide().getStepCtl(), nullptr) << "nothing pending: the idle controller went";
    EXPECT_TRUE(catalogue->overlay.expired());
    EXPECT_EQ(catalogue->overlayCalls.back(), "gone");
    EXPECT_EQ(UIManager::getInstance()->getGuideLayer(), nullptr);
    // One notice came with the start. The tap adds a single one, although it both moved to step
    // 105 and ended the guide.
    EXPECT_EQ(sent(), (std::vector<LayerMessage::MessageType>{LayerMessage::MT_guide_state_changed,
                                                              LayerMessage::MT_guide_state_changed}));
}

TEST_F(NewGuide, StepsOfOneRunMayComeInAnyOrderAndAnOutsideKeyDropsTheGuideSilently) {
    guide().setCatalogue(catalogue);
    guide().addGuideTaskId(10200, true);
    // Jumps over 5001, which is allowed because both keys belong to the same run.
    guide().checkGuide(5002, nullptr);
    EXPECT_EQ(guide().getCurGuideStepKey(), 5002);
    EXPECT_EQ(guide().getCurGuideData(), "b");
    guide().checkGuide(5001, nullptr);
    EXPECT_EQ(guide().getCurGuideStepKey(), 5001) << "back within the run of type 5000";

    guide().startNextStep(5002);
    EXPECT_EQ(guide().getCurGuideStepKey(), 5001) << "a step reported out of order does not advance";
    guide().startNextStep(5001);
    // Finishing 5002, the key step, marks the task's key step as finished while the guide itself
    // goes on with 6001, the step of type 6000.
    guide().startNextStep(5002);
    EXPECT_TRUE(guide().hasFinishKeyStepByTaskId(10200));
    EXPECT_EQ(guide().getCurGuideStepType(), 6000);

    // Forgets the notices sent so far, so that the check below sees only what the foreign key
    // causes. 7001 is no step of this task.
    notes.clear();
    guide().checkGuide(7001, nullptr);
    EXPECT_FALSE(guide().isNewGuideActive());
    EXPECT_TRUE(notes.empty()) << "dropped without notice";
    EXPECT_EQ(guide().getCurGuideStepKey(), GuideStep::kNoKey);
    // Unlike the guide that a tap finished, where getStepCtl() is null afterwards.
    EXPECT_NE(guide().getStepCtl(), nullptr) << "the stopped controller stays for reuse";
}

TEST_F(NewGuide, TheServerCompletingTheTaskEndsTheGuideOnlyBeforeItsKeyStep) {
    guide().setCatalogue(catalogue);
    guide().addGuideTaskId(10200, true);
    // With false the id is only queued; it starts when the running guide is removed.
    guide().addGuideTaskId(10105, false);
    EXPECT_TRUE(guide().removeGuideTaskId(10200)) << "the running guide ends";
    EXPECT_EQ(guide().getCurGuideTaskId(), 10105) << "and the next pending one starts";

    // Drops the guide of 10105 that has just started, so that 10200 can start afresh from its
    // first step.
    guide().clear();
    guide().addGuideTaskId(10200, true);
    // Moves to 5002. Being at the key step is enough to keep the guide; that step need not be
    // finished.
    guide().startNextStep(5001);
    EXPECT_FALSE(guide().removeGuideTaskId(10200)) << "at the key step: not pending, and the guide goes on";
    EXPECT_TRUE(guide().isNewGuideActive());
    EXPECT_EQ(guide().getCurGuideStepKey(), 5002);
}

TEST_F(NewGuide, PendingIdsWithoutARowAreDroppedAndOtherScenesAreAskedFor) {
    guide().setCatalogue(catalogue);
    addTaskRow(10300, DataStruct::SL_big_map);
    addTaskRow(10400, DataStruct::SL_big_map, DataStruct::Task::TT_main);
    guide().addGuideTaskId(99999, false);
    // This add looks through the pending ids: 99999 has no row and is dropped, while 10300 belongs
    // to the big map, so it stays pending and one scene change is asked for.
    guide().addGuideTaskId(10300, true);
    EXPECT_EQ(guide().getGuideTaskIds(), std::vector<int>{10300}) << "the id without a row blocks nothing";
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].type, LayerMessage::MT_switch_scene);
    // Both start with values other than the expected ones, so the checks below prove that the read
    // filled them in.
    DataStruct::SceneLocation location = DataStruct::SL_castle;
    DataStruct::fromTypes from = DataStruct::FT_bag;
    ASSERT_TRUE(Param::read(notes[0].param.get(), location, from));
    EXPECT_EQ(location, DataStruct::SL_big_map);
    EXPECT_EQ(from, DataStruct::FT_none);

    guide().clear();
    notes.clear();
    guide().addGuideTaskId(10400, true);
    EXPECT_TRUE(notes.empty()) << "a task of another type does not ask for its scene";
    EXPECT_EQ(guide().getGuideTaskIds(), std::vector<int>{10400});
}

TEST_F(NewGuide, AStepWithATapOutsideEndsTheGuideAndTheHelpStepSendsItsRequest) {
    guide().setCatalogue(catalogue);
    guide().addGuideTaskId(10200, true);
    overlay().tap();
    EXPECT_FALSE(guide().isNewGuideActive()) << "the row of step 0 ends the guide on a tap";

    catalogue->steps[10500] = {GuideStep(1003, false, ""), GuideStep(5001, false, "")};
    addTaskRow(10500, kHere);
    addStepRow(9, 10500, 1);
    guide().addGuideTaskId(10500, true);
    // The marker was not set in this test, so step 1003 does not wait for it as the dialog with
    // key 2 does. The tap sends the request and moves on to 5001.
    overlay().tap();
    EXPECT_EQ(sentRequests<MsgProto::MsgC2SReqHelpShit>().size(), 1u);
    EXPECT_EQ(guide().getCurGuideStepKey(), 5001);
}

TEST_F(NewGuide, OnceItsScreensArePluggedInTheHomeBaseAndTheWorldMapFollowTheGuide) {
    guide().setCatalogue(catalogue);
    // The defence lesson: the wall burns until its key step is done.
    catalogue->steps[51005] = {GuideStep(1201, true, "")};
    addTaskRow(51005, kHere);
    addStepRow(4, 51005, 1);
    guide().addGuideTaskId(51005, true);
    ASSERT_EQ(guide().getCurGuideTaskId(), 51005);
    auto castle = CastleProxy::getInstance();
    EXPECT_TRUE(castle->isWallOnFire());
    EXPECT_TRUE(WorldGuide::isStep(1200, 1201));
    // 1201 is the only step of the task, so reporting it done ends the whole guide, and the wall
    // stops burning with it.
    WorldGuide::startNextStep(1201);
    EXPECT_FALSE(guide().isNewGuideActive()) << "the world map's report reached the guide";
    EXPECT_FALSE(castle->isWallOnFire());
    EXPECT_FALSE(WorldGuide::isKey(1201));

    guide().addGuideTaskId(10200, true);
    WorldGuide::checkGuide(5002);
    EXPECT_EQ(guide().getCurGuideStepKey(), 5002) << "the world map's offer reached the guide";
}

}  // namespace
