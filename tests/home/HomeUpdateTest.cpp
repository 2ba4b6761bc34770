// The home base's kinds of the player update and the city part of the login answer, as real message bytes through
// the player state's handlers.
#include <string>

#include "base/ResourceNames.h"
#include "core/UIManager.h"
#include "core/data/SItemAndResData.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "home/HomeFixture.h"

namespace {

using DataStruct::BuildInfo;
using Kind = MsgProto::MsgS2CUpdateRoleInfo;

// Adds the login path to the fixture. Both paths hand serialised bytes to the player state, so the
// tests below also cover the parsing of a message, and afterwards they read the city, the timers,
// the sent layer messages and the heard castle notices.
class HomeUpdate : public HomeFixture {
protected:
    // ASSERT_TRUE in a void helper returns from the helper alone, so after a refused login the
    // calling test still runs on to its own checks.
    void login(const MsgProto::RoleCity& city) const {
        MsgProto::MsgS2CAckRoleInfo answer;
        *answer.mutable_m_city() = city;
        // The serialised string needs a name: the handler gets a bare pointer into it, which must
        // stay valid for the whole call.
        const std::string bytes = answer.SerializeAsString();
        // The length travels as an unsigned short, so a city put together here has to serialise to
        // less than 65536 bytes.
        ASSERT_TRUE(role->initializeRoleInfo(reinterpret_cast<const unsigned char*>(bytes.data()),
                                             static_cast<unsigned short>(bytes.size())));
    }
};

// The first login carries one record of each sort and the second nearly nothing. What is left
// after the second shows that a login replaces the city instead of merging into it.
TEST_F(HomeUpdate, LoginFillsTheCityAndASecondLoginLeavesOnlyItsOwn) {
    // The rows have to exist before the login, because a building's type and level come from its
    // row; the message carries just the row id. Row 10003 is type 100 at level 3, which later
    // gives the city its level 3.
    addBuild(10003, 100, 3);
    addBuild(11701, 117, 1, 104, 3600, 107, 1000);
    addBuild(20101, 201, 1, 104, 3600, 107, 1000);
    addBuild(11101, 111, 1);
    addBuild(10102, 101, 2);
    addBuild(11801, 118, 1);
    MsgProto::RoleCity first;
    *first.add_m_build() = roleBuild(10003, MsgProto::RoleBuild::ebs_operate);
    *first.add_m_build() = roleBuild(11701, MsgProto::RoleBuild::ebs_update, 40, 90);
    *first.add_m_build() = roleBuild(20101, MsgProto::RoleBuild::ebs_operate);
    *first.add_m_build() = roleBuild(11101, MsgProto::RoleBuild::ebs_operate);
    *first.add_m_build() = roleBuild(10102, MsgProto::RoleBuild::ebs_operate);
    *first.add_m_build() = roleBuild(55555, MsgProto::RoleBuild::ebs_operate);  // no such row
    // The production record finds its building by m_build_type, here 117. The further records
    // below work the same way, with 201 in the extra food list.
    first.mutable_m_fun_food()->set_m_state(MsgProto::FunRes::ep_work);
    first.mutable_m_fun_food()->set_m_hp(100);
    first.mutable_m_fun_food()->set_m_build_type(117);
    auto* further = first.mutable_m_resourceex_data()->add_m_fun_food_ex();
    further->set_m_state(MsgProto::FunRes::ep_work);
    further->set_m_hp(700);
    further->set_m_build_type(201);
    // Type 301 matches no building of this answer. The record has to be passed over without
    // creating one, which the count of 5 below would show.
    first.mutable_m_resourceex_data()->add_m_fun_iron_ex()->set_m_build_type(301);  // no such building
    auto* hospital = first.mutable_m_fun_hospital();
    hospital->set_m_state(MsgProto::FunSoldierRelive::ep_work);
    hospital->mutable_m_buildtime()->set_m_leftsecond(30);
    hospital->mutable_m_buildtime()->set_m_sumsecond(50);
    // The collect list gets a pair with value 0 and one with value 3, the build list just a pair
    // with value 0. The same zero is treated differently in the two lists.
    auto* collected = hospital->add_m_soldier_collect();
    collected->set_m_ukey(5);
    collected->set_m_uvalue(0);
    collected = hospital->add_m_soldier_collect();
    collected->set_m_ukey(6);
    collected->set_m_uvalue(3);
    auto* building = hospital->add_m_soldier_build();
    building->set_m_ukey(5);
    building->set_m_uvalue(0);
    first.mutable_m_def()->set_m_defnum(800);
    first.mutable_m_def()->set_m_fire_left(2);
    first.mutable_m_def()->mutable_m_repair_timer()->set_m_leftsecond(15);
    first.mutable_m_def()->mutable_m_repair_timer()->set_m_sumsecond(20);
    // This answer has no building of type 102, yet the training is expected in the city's list and
    // with a timer of its own.
    auto* train = first.mutable_m_train()->add_m_trains();
    train->set_m_tid(4);
    train->set_m_btype(102);
    train->mutable_m_time()->set_m_leftsecond(10);
    train->mutable_m_time()->set_m_sumsecond(25);
    train->mutable_m_soldiers()->set_m_ukey(1001);
    train->mutable_m_soldiers()->set_m_uvalue(12);
    login(first);

    const auto& builds = city().m_builds;
    EXPECT_EQ(builds.size(), 5U) << "the building without a row is left out";
    EXPECT_EQ(city().m_level, 3U);
    EXPECT_EQ(city().m_tableId, 3U);
    // This reference, like relive further down, points into the buildings of the first login. The
    // second login removes those entries, so neither may be used after it.
    const BuildInfo& food = builds.at(117);
    EXPECT_EQ(food.m_level, 1);
    EXPECT_EQ(food.m_state, BuildInfo::S_update);
    ASSERT_TRUE(food.m_funRes);
    EXPECT_EQ(food.m_funRes->hp, 100U);
    ASSERT_NE(timer(TimerKeys::of(TK_build, 117)), nullptr);
    // The construction timer holds the time left, 40 of 90 seconds, and not the 50 already gone.
    EXPECT_DOUBLE_EQ(timer(TimerKeys::of(TK_build, 117))->m_time, 40);
    ASSERT_NE(timer(TimerKeys::work(117)), nullptr);
    // The work timer runs until the store is full, at one unit a second: the row's 1000 less the
    // stock of 100 gives 900. Building 201 below starts with 700 and gets 300.
    EXPECT_DOUBLE_EQ(timer(TimerKeys::work(117))->m_total, 900);
    ASSERT_TRUE(builds.at(201).m_funRes);
    EXPECT_EQ(builds.at(201).m_funRes->hp, 700U);
    EXPECT_DOUBLE_EQ(timer(TimerKeys::work(201))->m_total, 300);
    const auto& relive = builds.at(111).m_relive;
    ASSERT_TRUE(relive);
    ASSERT_EQ(relive->soldierCollect.size(), 1U) << "collected pairs of 0 are dropped";
    EXPECT_EQ(relive->soldierCollect[0].m_first, 6);
    EXPECT_EQ(relive->soldierBuild.size(), 1U) << "pairs of the running job are kept";
    ASSERT_NE(timer(TimerKeys::work(111)), nullptr);
    // The hospital's timer counts up, so its time is what has passed: 50 in all less 30 left gives
    // 20.
    EXPECT_TRUE(timer(TimerKeys::work(111))->m_isCountUp);
    EXPECT_DOUBLE_EQ(timer(TimerKeys::work(111))->m_time, 20);
    ASSERT_TRUE(builds.at(101).m_wallDef);
    EXPECT_EQ(builds.at(101).m_wallDef->defnum, 800U);
    // The wall's repair timer takes the 15 seconds left as they are. Counted up like the
    // hospital's, it would read 5.
    EXPECT_DOUBLE_EQ(timer(TimerKeys::work(101))->m_time, 15);
    EXPECT_TRUE(castle->isWallOnFire());
    ASSERT_EQ(city().m_trainings.size(), 1U);
    EXPECT_EQ(city().m_trainings.front().m_soldier.m_second, 12);
    ASSERT_NE(timer(TimerKeys::train(4)), nullptr);
    EXPECT_DOUBLE_EQ(timer(TimerKeys::train(4))->m_time, 15) << "elapsed = total - left";
    EXPECT_TRUE(heard.empty()) << "the login notifies no castle listener";

    // Row 11801 was added at the top but left out of the first answer, so building 118 can come
    // from nowhere but this second login.
    MsgProto::RoleCity second;
    *second.add_m_build() = roleBuild(11801, MsgProto::RoleBuild::ebs_operate);
    login(second);
    ASSERT_EQ(city().m_builds.size(), 1U);
    EXPECT_TRUE(city().m_builds.contains(118));
    EXPECT_TRUE(city().m_trainings.empty());
    // Without a main base in the answer the level falls back to 0. A level of 3 here would be left
    // over from the first login.
    EXPECT_EQ(city().m_level, 0U);
}

// The messages in sent and the notices in heard pile up over the updates of this test, so the
// later counts include what earlier steps caused.
TEST_F(HomeUpdate, BuildingKinds) {
    // Both rows are of type 100. Going from 10004 to 10005 is therefore an upgrade of one building
    // and not a second entry in the map.
    addBuild(10004, 100, 4);
    addBuild(10005, 100, 5);
    addBuild(11601, 116, 1);
    // A building met for the first time.
    update({pair(Kind::E_Build, roleBuild(11601, MsgProto::RoleBuild::ebs_new, 60, 60))});
    ASSERT_TRUE(city().m_builds.contains(116));
    EXPECT_EQ(city().m_builds.at(116).m_state, BuildInfo::S_new);
    ASSERT_NE(timer(TimerKeys::of(TK_build, 116)), nullptr);
    ASSERT_EQ(heard.size(), 1U);
    // A building that appears for the first time is announced with the same notice as a change of
    // level.
    EXPECT_EQ(heard[0].type, DataStruct::CB_level_changed);
    EXPECT_EQ(heard[0].buildType, 116);

    // The main base: first met, then upgraded; both set the level and the city picture.
    update({pair(Kind::E_Build, roleBuild(10004, MsgProto::RoleBuild::ebs_operate))});
    EXPECT_EQ(city().m_level, 4U);
    EXPECT_EQ(city().m_tableId, 4U);
    // The shield has to be in place before the main base reaches level 5, since reaching that
    // level is what takes it away.
    MsgProto::SpecialBuffInfo shield;
    shield.set_m_fun_type(14);
    shield.set_m_finish_time(1000 + 3600);
    shield.set_m_new_player(true);
    CityBuffProxy::getInstance()->initItemSpecialBuffData(shield);
    update({pair(Kind::E_Build, roleBuild(10005, MsgProto::RoleBuild::ebs_operate))});
    EXPECT_EQ(city().m_level, 5U);
    EXPECT_EQ(city().m_tableId, 5U) << "an upgrade of the main base also moves the city's picture";
    // Three building updates have run by now, and two of them are expected to have sent this
    // message.
    EXPECT_EQ(count(LayerMessage::MT_build_changed), 2);
    EXPECT_EQ(count(LayerMessage::MT_city_cover_removed, "BigMapLayer"), 1) << "level 5 ends the new-player shield";
    EXPECT_FALSE(CityBuffProxy::getInstance()->hasNewPlayerCityCoverBuff());

    // A row the table lacks is skipped; the next pair still applies.
    MsgProto::RoleSoldier soldier;
    soldier.set_m_usoldierid(3);
    soldier.set_m_usoldiernum(0);
    // The pair without a row comes first on purpose: a handler that gave up on the whole message
    // there would not store the soldiers behind it.
    update({pair(Kind::E_Build, roleBuild(777, MsgProto::RoleBuild::ebs_operate)), pair(Kind::E_Soldiers, soldier)});
    // The two entries are types 116 and 100; the refused row 777 has added none.
    EXPECT_EQ(city().m_builds.size(), 2U);
    ASSERT_TRUE(city().m_soldiers.contains(3)) << "a soldier count of 0 is stored";
    EXPECT_EQ(city().m_soldiers.at(3).m_count, 0U);
    EXPECT_EQ(heard.back().type, DataStruct::CB_soldiers_changed);
}

TEST_F(HomeUpdate, BuildingUpdatesAdvanceTheGuide) {
    // A guide with settable answers: it is active, in task 1 and with no key step finished. The
    // test changes type, key and data to choose the current step and reads from started which
    // steps the castle asked for.
    struct Guide : CastleGuide {
        bool isNewGuideActive() const override { return true; }
        int getCurGuideTaskId() const override { return 1; }
        bool hasFinishKeyStepByTaskId(int) const override { return false; }
        int getCurGuideStepType() const override { return type; }
        int getCurGuideStepKey() const override { return key; }
        std::string getCurGuideData() const override { return data; }
        void startNextStep(int next) override { started.push_back(next); }
        int type = 5200;
        int key = 5201;
        // The step's data is the building type as text. It matches type 116 of row 11601, the
        // building that the updates below are about.
        std::string data = "116";
        std::vector<int> started;
    };
    // The test keeps its own share of the guide, so it can change the step and read the record
    // after the castle has received it.
    auto guide = std::make_shared<Guide>();
    castle->setGuide(guide);
    addBuild(11601, 116, 1);
    update({pair(Kind::E_Build, roleBuild(11601, MsgProto::RoleBuild::ebs_new, 5, 5))});
    EXPECT_TRUE(guide->started.empty()) << "a building met for the first time looks at no guide step";
    // The building is known by now, so the same state sent again does reach the guide. The step
    // started is the current step's own key, 5201.
    update({pair(Kind::E_Build, roleBuild(11601, MsgProto::RoleBuild::ebs_new, 4, 5))});
    EXPECT_EQ(guide->started, (std::vector<int>{5201}));
    // For this step the state of the building decides: ebs_update leaves the guide where it is,
    // and the following ebs_operate, the end of the upgrade, starts 1102.
    guide->type = 1100;
    guide->key = 1102;
    update({pair(Kind::E_Build, roleBuild(11601, MsgProto::RoleBuild::ebs_update, 3, 5))});
    EXPECT_EQ(guide->started.size(), 1U) << "an upgrade still running";
    update({pair(Kind::E_Build, roleBuild(11601, MsgProto::RoleBuild::ebs_operate))});
    EXPECT_EQ(guide->started, (std::vector<int>{5201, 1102}));
}

// The worker list is not grown by an update. A record is written into a place that already exists,
// and the layers are told even where there is none.
TEST_F(HomeUpdate, BuildersByPlace) {
    MsgProto::RoleWorker hired;
    hired.set_m_isfree(false);
    hired.set_m_state(MsgProto::RoleWorker::es_working);
    hired.set_m_bid(10102);
    hired.mutable_m_timer()->set_m_leftsecond(9);
    update({pair(Kind::E_Worker, hired)});
    EXPECT_TRUE(city().m_workers.empty()) << "no place to write to";
    EXPECT_EQ(count(LayerMessage::MT_builder_changed, "CastleBuild"), 1);

    // Two places are made by hand. The hired record is sent first yet lands at index 1, and the
    // free one at index 0, so the place does not follow the order in the message.
    city().m_workers.resize(2);
    MsgProto::RoleWorker free;
    free.set_m_isfree(true);
    free.set_m_islock(true);
    update({pair(Kind::E_Worker, hired), pair(Kind::E_Worker, free)});
    EXPECT_EQ(city().m_workers[1].m_buildId, 10102U);
    EXPECT_EQ(city().m_workers[1].m_leftSecond, 9U);
    // The message says locked and the city stores unlocked, so the flag is turned round. The hired
    // record leaves m_islock unset and is unlocked; the free one sets it and is not.
    EXPECT_TRUE(city().m_workers[1].m_isUnlock);
    EXPECT_TRUE(city().m_workers[0].m_isFree);
    EXPECT_FALSE(city().m_workers[0].m_isUnlock);
    EXPECT_EQ(city().m_workers[0].m_state, 2) << "an absent state is idle";
    // One message for each of the three records so far, including the first, which had no place.
    EXPECT_EQ(count(LayerMessage::MT_build_lv_changed), 3);
    // Starts as false, so that a true at the end must have come from a message. The loop
    // overwrites it each time and keeps the value of the last one, and it also requires a bool in
    // every such message.
    bool isFree = false;
    for (const auto& message : sent) {
        if (message.type == LayerMessage::MT_builder_changed) ASSERT_TRUE(message.param->getParam(isFree));
    }
    EXPECT_TRUE(isFree) << "the last one named the free builder";
}

TEST_F(HomeUpdate, ProductionHospitalAndWall) {
    addBuild(11701, 117, 1, 104, 3600, 107, 1000);
    BuildInfo& food = city().m_builds[117];
    food.m_type = 117;
    food.m_buildId = 11701;
    food.m_state = BuildInfo::S_operate;
    food.m_funRes = std::make_unique<DataStruct::BuildFunRes>();
    food.m_funRes->state = DataStruct::BuildFunRes::S_work;
    food.m_funRes->hp = 100;
    // Starts the work timer from the record filled in above. The 50 seconds that follow need it,
    // as they have to count as production before the update arrives.
    castle->updateBuildFun(food, false);
    timers->update(50.0F);

    MsgProto::FunRes production;
    production.set_m_build_type(117);
    production.set_m_state(MsgProto::FunRes::ep_work);
    production.set_m_hp(0);
    production.set_m_bph(3600);
    // The same production for type 118, which this player does not have, sent under the iron kind.
    MsgProto::FunRes elsewhere = production;
    elsewhere.set_m_build_type(118);
    update({pair(Kind::E_fun_food, production), pair(Kind::E_fun_iron, elsewhere)});
    // 100 in stock plus 50 seconds at one unit a second gives 150. It has to be worked out before
    // the record and the timer are overwritten, as the new stock of 0 no longer tells.
    EXPECT_EQ(food.m_funRes->stockBeforeUpdate, 150) << "the stock reached before the new record";
    EXPECT_EQ(food.m_funRes->hp, 0U);
    EXPECT_DOUBLE_EQ(timer(TimerKeys::work(117))->m_time, 0) << "counting again from the new stock";
    // The new stock is 0, so the whole 1000 is still to come.
    EXPECT_DOUBLE_EQ(timer(TimerKeys::work(117))->m_total, 1000);
    // The list holds the notices of the whole test, so the direct call of updateBuildFun above has
    // notified nobody either.
    ASSERT_EQ(heard.size(), 1U) << "no notice for a building the player lacks";
    EXPECT_EQ(heard[0].type, DataStruct::CB_function_changed);

    food.m_state = BuildInfo::S_new;
    // -1 marks the field as untouched. If the update wrote a stock here, even one of 0, the next
    // check would show it.
    food.m_funRes->stockBeforeUpdate = -1;
    update({pair(Kind::E_fun_food, production)});
    EXPECT_EQ(food.m_funRes->stockBeforeUpdate, -1) << "a building under construction keeps it";

    MsgProto::FunSoldierRelive wounded;
    wounded.set_m_state(MsgProto::FunSoldierRelive::ep_work);
    wounded.mutable_m_buildtime()->set_m_leftsecond(10);
    wounded.mutable_m_buildtime()->set_m_sumsecond(40);
    update({pair(Kind::E_fun_hospital, wounded)});
    // The two notices come from the two production updates that found building 117.
    EXPECT_EQ(heard.size(), 2U) << "no hospital: nothing";
    BuildInfo& hospital = city().m_builds[111];
    hospital.m_type = 111;
    // The hospital now exists, the building for the grave record does not. One message therefore
    // checks both outcomes, and just the hospital adds a notice.
    update({pair(Kind::E_fun_hospital, wounded), pair(Kind::E_fun_grave, wounded)});
    ASSERT_TRUE(hospital.m_relive);
    ASSERT_NE(timer(TimerKeys::work(111)), nullptr);
    // 40 seconds in all less 10 left: the time passed, as at the login.
    EXPECT_DOUBLE_EQ(timer(TimerKeys::work(111))->m_time, 30);
    EXPECT_EQ(timer(TimerKeys::work(126)), nullptr);

    MsgProto::CityDef def;
    def.set_m_defnum(300);
    update({pair(Kind::E_CityDef, def)});
    EXPECT_EQ(heard.size(), 3U) << "no wall: nothing";
    BuildInfo& wall = city().m_builds[101];
    wall.m_type = 101;
    wall.m_state = BuildInfo::S_operate;
    // Just the time left is set, with no total. The timer is still made and starts from these 8
    // seconds.
    def.mutable_m_repair_timer()->set_m_leftsecond(8);
    update({pair(Kind::E_CityDef, def)});
    ASSERT_TRUE(wall.m_wallDef);
    EXPECT_EQ(wall.m_wallDef->defnum, 300U);
    ASSERT_NE(timer(TimerKeys::work(101)), nullptr);
    EXPECT_DOUBLE_EQ(timer(TimerKeys::work(101))->m_time, 8);
}

// A training is known by its m_tid: sending the same id again refills the entry, and a removal
// names nothing but the id.
TEST_F(HomeUpdate, TrainingsStartAndEnd) {
    BuildInfo& barracks = city().m_builds[102];
    barracks.m_type = 102;
    MsgProto::SoldierTrain train;
    train.set_m_tid(8);
    train.set_m_btype(102);
    train.mutable_m_time()->set_m_leftsecond(20);
    train.mutable_m_time()->set_m_sumsecond(30);
    update({pair(Kind::E_fun_train_add, train)});
    ASSERT_EQ(city().m_trainings.size(), 1U);
    ASSERT_NE(timer(TimerKeys::train(8)), nullptr);
    EXPECT_TRUE(timer(TimerKeys::train(8))->m_isCountUp);
    EXPECT_DOUBLE_EQ(timer(TimerKeys::train(8))->m_time, 10);
    // With 5 of 30 seconds left the running timer has to jump from 10 to 25, with no second timer
    // or entry made.
    train.mutable_m_time()->set_m_leftsecond(5);
    update({pair(Kind::E_fun_train_add, train)});
    EXPECT_EQ(city().m_trainings.size(), 1U) << "the same training is refilled";
    EXPECT_DOUBLE_EQ(timer(TimerKeys::train(8))->m_time, 25);
    EXPECT_EQ(count(LayerMessage::MT_train_changed), 2);

    // A short value and an unknown id change nothing; the real id removes it.
    update({{Kind::E_fun_train_del, std::string("\x08", 1)}, number(Kind::E_fun_train_del, 99)});
    // The short value's one byte is 8, the id of the running training. Reading it as a number in
    // spite of its length would have removed the training here.
    EXPECT_EQ(city().m_trainings.size(), 1U);
    update({number(Kind::E_fun_train_del, 8)});
    EXPECT_TRUE(city().m_trainings.empty());
    // The timer is looked up after one small tick of the timers, which is when it must be gone.
    timers->update(0.01F);
    EXPECT_EQ(timer(TimerKeys::train(8)), nullptr);
    // Two notices for the start and the refill and one for the removal. The short value and the
    // unknown id 99 have added none.
    ASSERT_EQ(heard.size(), 3U);
    EXPECT_EQ(heard[0].type, DataStruct::CB_function_changed);
    EXPECT_EQ(heard[2].type, DataStruct::CB_train_removed);
    EXPECT_EQ(heard[2].buildType, 102);
    EXPECT_EQ(count(LayerMessage::MT_train_changed), 3) << "after the removal notice";
}

TEST_F(HomeUpdate, GoodsInTheBag) {
    // Over a running scene, an open item-use overlay takes the fly-outs as broadcasts.
    const auto uiManager = UIManager::getInstance();
    // The UI manager is shared by the whole program, so it is emptied before this test puts its
    // own scene in.
    uiManager->reset();
    uiManager->startGame(engine::Scene::create());
    auto overlay = engine::Node::create();
    // The overlay is recognised by its node name, so a plain node with the right name is enough to
    // pass for the open screen.
    overlay->setName(std::string(Res::path_ItemUseLayer));
    UIManager::getInstance()->getTopLayer()->addChild(overlay);
    auto& goods = role->m_roleInfo.m_bag.m_goods;
    // The cases below run in order on this one bag, each starting from what the one before left
    // behind.
    goods = {{1, 5}, {2, 3}};
    MsgProto::SKeyValuePair entry;
    // id and count are what the server sends, bag is the whole bag expected afterwards, and flies
    // is the amount that should be shown flying in.
    struct Case {
        unsigned id;
        unsigned count;
        std::vector<DataStruct::PairData> bag;
        std::uint64_t flies;
    };
    for (const Case& c : {Case{1, 2, {{1, 2}, {2, 3}}, 0}, Case{1, 9, {{1, 9}, {2, 3}}, 7}, Case{2, 0, {{1, 9}}, 0},
                          Case{4, 0, {{1, 9}, {4, 0}}, 0}, Case{6, 2, {{1, 9}, {4, 0}, {6, 2}}, 2}}) {
        sent.clear();
        // sent is cleared for every case but heard is not, so the notices are compared with the
        // number before the update.
        const auto before = heard.size();
        entry.set_m_ukey(c.id);
        entry.set_m_uvalue(c.count);
        // The value sent is the new total and not a change. For item 1, 5 becomes 2 and nothing
        // flies, then 2 becomes 9 and 7 fly. A total of 0 removes item 2, yet the unknown item 4
        // is added with 0.
        update({pair(Kind::E_Item, entry)});
        ASSERT_EQ(goods.size(), c.bag.size()) << c.id << " -> " << c.count;
        for (std::size_t i = 0; i < goods.size(); ++i) {
            EXPECT_EQ(goods[i].m_first, c.bag[i].m_first);
            EXPECT_EQ(goods[i].m_second, c.bag[i].m_second);
        }
        // The amounts are added up over the messages, so the check holds however many messages a
        // gain is split into.
        std::uint64_t flown = 0;
        for (const auto& message : sent) {
            DataStruct::SItemAndResData grant;
            if (message.type == LayerMessage::MT_res_fly_add && Param::read(message.param.get(), grant)) {
                EXPECT_EQ(grant.id, static_cast<int>(c.id));
                flown += grant.count;
            }
        }
        EXPECT_EQ(flown, c.flies) << "only a gain flies, by its amount: " << c.id << " -> " << c.count;
        EXPECT_EQ(count(LayerMessage::MT_goods_changed), 1);
        ASSERT_EQ(heard.size(), before + 1);
        EXPECT_EQ(heard.back().type, DataStruct::CB_goods_changed);
        EXPECT_EQ(heard.back().buildType, -1);
    }
    // Takes the scene and the overlay out of the shared manager again, so that later tests do not
    // find an item-use screen open.
    uiManager->reset();
}

TEST_F(HomeUpdate, Research) {
    // The arguments are row id, kind and tree. 301 and 302 share kind 3, so one replaces the
    // other; 401 is of kind 4 and has to stay. The trees, 2 and 1, name the research timers.
    addTech(301, 3, 2);
    addTech(302, 3, 2);
    addTech(401, 4, 1);
    auto& technology = city().m_technology;
    technology.m_techIds = {401, 301};
    update({number(Kind::E_Tech_Add, 302)});
    EXPECT_EQ(technology.m_techIds, (std::vector<int>{401, 302})) << "the new level replaces its kind's old one";
    EXPECT_EQ(count(LayerMessage::MT_tech_research_changed, "CScientificLayer"), 1);
    EXPECT_EQ(count(LayerMessage::MT_tech_changed), 1);

    // A research starts: its timer is named by the tree of the new row.
    MsgProto::TechLvup lvup;
    lvup.set_m_tid(401);
    lvup.set_m_state(MsgProto::TechLvup::ep_work);
    lvup.mutable_m_timer()->set_m_leftsecond(100);
    lvup.mutable_m_timer()->set_m_sumsecond(200);
    update({pair(Kind::E_Tech_Lvup, lvup)});
    const std::string key = TimerKeys::of(TK_tech, 1);
    ASSERT_NE(timer(key), nullptr);
    // With 100 of 200 seconds left, time left and time passed are the same number. The 60 expected
    // after the next update shows that the timer holds the time left.
    EXPECT_DOUBLE_EQ(timer(key)->m_time, 100);
    EXPECT_EQ(technology.m_techId, 401U);
    EXPECT_EQ(count(LayerMessage::MT_tech_research_changed, "CScientificLayer"), 2);

    // Another row while one runs: only the running one's timer moves, no timer is added.
    lvup.set_m_tid(302);
    lvup.mutable_m_timer()->set_m_leftsecond(60);
    update({pair(Kind::E_Tech_Update, lvup)});
    // The message names row 302 of tree 2, but the timer that moves is the one of tree 1, started
    // by 401.
    EXPECT_DOUBLE_EQ(timer(key)->m_time, 60);
    EXPECT_EQ(timer(TimerKeys::of(TK_tech, 2)), nullptr);
    EXPECT_EQ(count(LayerMessage::MT_tech_research_changed, "CScientificPopupLayer"), 0) << "kind 10 sends nothing";
    lvup.mutable_m_timer()->set_m_leftsecond(0);
    // The first message of this kind, with nothing running, went to CScientificLayer. This one
    // arrives during a research and goes to CScientificPopupLayer.
    update({pair(Kind::E_Tech_Lvup, lvup)});
    EXPECT_EQ(count(LayerMessage::MT_tech_research_changed, "CScientificPopupLayer"), 1);
    EXPECT_EQ(timer(TimerKeys::of(TK_tech, 2)), nullptr) << "the running research's name is kept";
    int scienceNotices = 0;
    for (const auto& notice : heard) scienceNotices += notice.type == DataStruct::CB_function_changed ? 1 : 0;
    // Four updates have run in this test, and three of them are expected to give this notice.
    EXPECT_EQ(scienceNotices, 3);
}

}  // namespace
