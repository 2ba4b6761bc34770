// Rows that do more than copy their record: soldier classes and pictures, goods pairs and colours, VIP
// privileges, and the conversions that are not one to one.
#include <gtest/gtest.h>

#include <memory>
#include <variant>

#include "Protocol/tables/army.pb.h"
#include "Protocol/tables/build.pb.h"
#include "Protocol/tables/initial.pb.h"
#include "Protocol/tables/item.pb.h"
#include "Protocol/tables/picture.pb.h"
#include "Protocol/tables/soldier.pb.h"
#include "Protocol/tables/sound.pb.h"
#include "Protocol/tables/vip.pb.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/ArmyItem.h"
#include "config/rows/BuildItem.h"
#include "config/rows/GoodsItem.h"
#include "config/rows/InitialItem.h"
#include "config/rows/ResPathItem.h"
#include "config/rows/SoldierItem.h"
#include "config/rows/SoundItem.h"
#include "config/rows/VipItem.h"

namespace {

// Builds a row from a record made in memory, so no table file is needed. The id follows from the
// subclass, so subclass 14 becomes soldier 14001. The three skills get different numbers, so that
// a slot returning its neighbour's skill would show. With the default picture of 0 the row names
// no picture.
SoldierItem soldierOf(unsigned subclass, unsigned picture = 0) {
    TableProto::soldier record;
    record.set_m_soldierid(subclass * 1000 + 1);
    record.set_m_soldiertype(subclass);
    record.set_m_picid(picture);
    record.set_m_soldierskill1(11);
    record.set_m_soldierskill2(12);
    record.set_m_soldierskill3(13);
    return SoldierItem(record);
}

TEST(RowsSoldier, SubclassesFallIntoTheirClasses) {
    // The index is the subclass and the value its class. The order is not simply ascending:
    // subclasses 14 and 15 fall into class 6, while 16 and 17 fall into class 5. Subclass 0, the
    // gap from 9 to 13 and 18, just past the last known one, all give class 0.
    const int expected[] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 0, 0, 0, 0, 0, 6, 6, 5, 5, 0};
    for (unsigned subclass = 0; subclass < std::size(expected); ++subclass)
        EXPECT_EQ(soldierOf(subclass).getClass(), expected[subclass]) << "subclass " << subclass;
}

TEST(RowsSoldier, ClassesListTheirSubclassesInScreenOrder) {
    using S = SoldierItem;
    // The index is the class, and the order inside each list counts, since vectors compare element
    // by element. Class 2 puts subclass 4 before 3. Classes 0 and 7 list nothing, although the row
    // test above maps several subclasses to class 0.
    const std::vector<std::vector<S::SoldierSubclass>> expected = {{},
                                                                   {S::SS_1, S::SS_2},
                                                                   {S::SS_4, S::SS_3},
                                                                   {S::SS_5, S::SS_6},
                                                                   {S::SS_7, S::SS_8},
                                                                   {S::SS_16, S::SS_17},
                                                                   {S::SS_14, S::SS_15},
                                                                   {}};
    for (int soldierClass = 0; soldierClass < static_cast<int>(expected.size()); ++soldierClass)
        EXPECT_EQ(S::getClassifiedByClass(S::SoldierClass(soldierClass)), expected[soldierClass]) << soldierClass;
}

TEST(RowsSoldier, TrainingIconsSwapTheThirdAndFourthSubclass) {
    // The index is the subclass. Index 3 expects the picture numbered 4000 and index 4 the one
    // numbered 3000; the others up to 8 match their own number. Subclasses 0, 9 and 10 have no
    // training icon and give an empty path.
    const char* expected[] = {"",
                              "army/icon_train_1000.png",
                              "army/icon_train_2000.png",
                              "army/icon_train_4000.png",
                              "army/icon_train_3000.png",
                              "army/icon_train_5000.png",
                              "army/icon_train_6000.png",
                              "army/icon_train_7000.png",
                              "army/icon_train_8000.png",
                              "",
                              ""};
    for (int subclass = 0; subclass < static_cast<int>(std::size(expected)); ++subclass)
        EXPECT_EQ(SoldierItem::getIconPath(SoldierItem::SoldierSubclass(subclass)), expected[subclass]) << subclass;
}

TEST(RowsSoldier, SkillSlotsOutsideOneToThreeHaveNoSkill) {
    const auto soldier = soldierOf(1);
    // Slots count from 1, so slot 1 gives 11 and slot 3 gives 13. Slot 0, slot 4 and the negative
    // slot below give 0 instead of reading outside the three skills.
    const int expected[] = {0, 11, 12, 13, 0};
    for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(soldier.getSkillId(slot), expected[slot]) << slot;
    EXPECT_EQ(soldier.getSkillId(-1), 0);
}

TEST(RowsSoldier, ClassNamesComeFromTheTextTable) {
    // Localization is one instance shared by the whole process, so the texts set here replace
    // whatever an earlier test left.
    Localization::getInstance()->replaceLocalizations(
        {{"race1.army", "Infantry"}, {"race2.army", "Rangers"}, {"race3.army", "Riders"}, {"race4.army", "Casters"}});
    EXPECT_EQ(SoldierItem::getClassName(SoldierItem::SC_1), "Infantry");
    EXPECT_EQ(SoldierItem::getClassName(SoldierItem::SC_4), "Casters");
    // An empty name here is not the fallback for a missing text, which would show a key as the
    // last expectation does. Class 5 and the none value simply have no name.
    EXPECT_EQ(SoldierItem::getClassName(SoldierItem::SC_5), "");
    EXPECT_EQ(SoldierItem::getClassName(SoldierItem::SC_none), "");
    // Clearing does two jobs: it sets up the check of the fallback below, and it keeps these four
    // names from reaching later tests through the shared instance.
    Localization::getInstance()->clear();
    // Without texts the key shows, as everywhere else.
    EXPECT_EQ(SoldierItem::getClassName(SoldierItem::SC_2), "race2.army");
}

TEST(RowsSoldier, IconsComeFromThePictureRowOrAreEmpty) {
    TableProto::picture picture;
    picture.set_m_picid(2001);
    picture.set_m_class("army/class_1.png");
    picture.set_m_subclass("army/subclass_1.png");
    picture.set_m_icon("army/head_1.png");
    picture.set_m_image("soldier_1");
    const auto store = ItemManager::getInstance();
    // The store is shared as well. Emptying it first leaves picture 2001 as its only row, and
    // emptying it again at the end keeps that row from later tests.
    store->removeAllItem();
    store->insertItem(Item::IT_respath, std::make_unique<ResPathItem>(picture), false);

    const auto pictured = soldierOf(1, 2001);
    EXPECT_EQ(pictured.getClassIcon(), "army/class_1.png");
    EXPECT_EQ(pictured.getSubclassIcon(), "army/subclass_1.png");
    EXPECT_EQ(pictured.getHeadIcon(), "army/head_1.png");
    EXPECT_EQ(pictured.getImgIcon(), "soldier_1");

    // Picture 2002 has no row in the store, so each icon getter must return an empty string rather
    // than fail on the missing row.
    const auto unpictured = soldierOf(1, 2002);
    EXPECT_EQ(unpictured.getClassIcon(), "");
    EXPECT_EQ(unpictured.getSubclassIcon(), "");
    EXPECT_EQ(unpictured.getHeadIcon(), "");
    EXPECT_EQ(unpictured.getImgIcon(), "");
    store->removeAllItem();
}

TEST(RowsGoods, PairedListsAreCutToTheShorterOne) {
    TableProto::item record;
    record.set_m_itemid(101001);
    // Two resource types meet one amount, so only the first pair, 1 with 500, is kept. The box
    // count of 3 has no item beside it, so both box lists end up empty.
    record.add_m_restype(1);
    record.add_m_restype(2);
    record.add_m_resnum(500);
    record.add_m_boxitemnum(3);
    const GoodsItem goods(record);
    EXPECT_EQ(goods.m_ResType, std::vector<int>{1});
    EXPECT_EQ(goods.m_ResNum, std::vector<int>{500});
    EXPECT_TRUE(goods.m_BoxItems.empty());
    EXPECT_TRUE(goods.m_BoxItemNum.empty());

    TableProto::item box;
    for (const unsigned id : {101001u, 102001u, 103050u}) box.add_m_boxitems(id);
    // Four counts stand against three items, so the trailing 9 is dropped. The largest unsigned
    // value also shows the conversion to int: 4294967295 arrives as -1 and still keeps its place
    // in the pair.
    for (const unsigned count : {5u, 4294967295u, 1u, 9u}) box.add_m_boxitemnum(count);
    const GoodsItem boxRow(box);
    EXPECT_EQ(boxRow.m_BoxItems, (std::vector<int>{101001, 102001, 103050}));
    EXPECT_EQ(boxRow.m_BoxItemNum, (std::vector<int>{5, -1, 1}));
}

TEST(RowsGoods, QualityColours) {
    // The index is the quality level. Levels 1 to 5 have colours of their own; 0 and 6, on either
    // side of that range, fall back to white.
    const engine::Color expected[] = {{255, 255, 255, 255}, {210, 210, 210, 255}, {84, 242, 155, 255},
                                      {92, 217, 252, 255},  {255, 120, 246, 255}, {255, 204, 2, 255},
                                      {255, 255, 255, 255}};
    for (unsigned level = 0; level < std::size(expected); ++level) {
        TableProto::item record;
        record.set_m_level(level);
        EXPECT_EQ(GoodsItem(record).getColorByQuality(), expected[level]) << "quality " << level;
    }
    TableProto::item negative;
    // This level turns into -1 as a signed int, so the colour lookup must guard its lower bound as
    // well as its upper one.
    negative.set_m_level(4294967295u);
    EXPECT_EQ(GoodsItem(negative).getColorByQuality(), engine::colors::kWhite);
}

TEST(RowsVip, EveryKindReadsItsOwnField) {
    TableProto::vip record;
    record.set_m_id(3);
    record.set_m_point(1000);
    // A distinct value per field, so that a kind reading the wrong field shows.
    const auto* descriptor = record.GetDescriptor();
    const auto* reflection = record.GetReflection();
    // Reflection reaches the fields by number: field 3 holds 300 and field 16 holds 1600.
    // SetUInt32 accepts only a singular uint32 field, so a schema change within this range breaks
    // the loop itself, not just an expectation.
    for (int number = 3; number <= 16; ++number)
        reflection->SetUInt32(&record, descriptor->FindFieldByNumber(number), 100 * number);
    const VipItem row(record);
    for (int kind = 1; kind <= 14; ++kind) {
        // Kind 1 reads field 3 and kind 14 reads field 16, hence the offset of 2.
        const int field = 100 * (kind + 2);
        const auto value = row.getVipFunValue(DataStruct::VipFunType(kind));
        // These two kinds come back as whole numbers. The others are stored in ten-thousandths and
        // come back as a float, so a stored 500 becomes 0.05.
        if (kind == DataStruct::VFT_build_free_time || kind == DataStruct::VFT_march_queue) {
            ASSERT_TRUE(std::holds_alternative<int>(value)) << kind;
            EXPECT_EQ(std::get<int>(value), field) << kind;
        } else {
            ASSERT_TRUE(std::holds_alternative<float>(value)) << kind;
            EXPECT_FLOAT_EQ(std::get<float>(value), field * 0.0001F) << kind;
        }
    }
    // The values just outside 1 to 14, and a negative one, hold monostate, which is neither an int
    // nor a float.
    for (const int kind : {0, 15, -1})
        EXPECT_TRUE(std::holds_alternative<std::monostate>(row.getVipFunValue(DataStruct::VipFunType(kind)))) << kind;
}

// Zero and unset fields give monostate rather than a 0 of the kind's type. A caller therefore has
// to test what the variant holds, because std::get for a type it does not hold throws.
TEST(RowsVip, AFieldOfZeroGrantsNothing) {
    TableProto::vip record;
    record.set_m_id(1);
    record.set_m_buildtime_free(300);
    record.set_m_production_speed(2500);
    const VipItem row(record);
    EXPECT_EQ(std::get<int>(row.getVipFunValue(DataStruct::VFT_build_free_time)), 300);
    EXPECT_FLOAT_EQ(std::get<float>(row.getVipFunValue(DataStruct::VFT_production_speed)), 0.25F);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(row.getVipFunValue(DataStruct::VFT_march_queue)));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(row.getVipFunValue(DataStruct::VFT_attack)));
}

TEST(RowsBuild, LevelDescriptionFlagAndWidePrices) {
    TableProto::build record;
    record.set_m_buildid(10001);
    EXPECT_TRUE(BuildItem(record).m_ShowLevelDes);  // absent counts as 0
    record.set_m_leveldestype(0);
    EXPECT_TRUE(BuildItem(record).m_ShowLevelDes);
    record.set_m_leveldestype(3);
    EXPECT_FALSE(BuildItem(record).m_ShowLevelDes);

    // Prices stay unsigned, so amounts above 2147483647 survive unchanged. The build time is a
    // signed int, and the same 4294967295 becomes -1 there.
    record.set_m_iron(4294967295u);
    record.set_m_food(4000000000u);
    record.set_m_buildtime(4294967295u);
    const BuildItem row(record);
    EXPECT_EQ(row.m_Iron, 4294967295u);
    EXPECT_EQ(row.m_Food, 4000000000u);
    EXPECT_EQ(row.m_Crystal, 0u);
    EXPECT_EQ(row.m_BuildTime, -1);
}

TEST(RowsGeneral, KeyedRowsCarryTheirKeyInTheBase) {
    TableProto::initial constant;
    constant.set_m_id(7);
    constant.set_m_key("Freetime");
    constant.set_m_value(4294967295u);
    constant.set_m_des("not kept");
    const InitialItem initial(constant);
    EXPECT_EQ(initial.m_id, 7);
    EXPECT_EQ(initial.m_key, "Freetime");
    EXPECT_EQ(initial.m_Value, -1);

    TableProto::sound record;
    record.set_m_id(3);
    record.set_m_key("UI_01");
    record.set_m_path("ui_click");
    const SoundItem sound(record);
    // The key is read through a reference to the base, so a field of the same name in SoundItem
    // could not satisfy this check while the base's key stayed empty.
    EXPECT_EQ(static_cast<const Item&>(sound).m_key, "UI_01");
    EXPECT_EQ(sound.m_path, "ui_click");
}

// Unlike the paired goods lists, these are not cut: three soldiers stay beside two counts. Code
// that walks both lists together must stop at the shorter one.
TEST(RowsArmy, TroopListsKeepTheirOwnLengths) {
    TableProto::army record;
    record.set_m_armyid(2);
    for (const unsigned soldier : {1001u, 2001u, 3001u}) record.add_m_soldier(soldier);
    for (const unsigned count : {100u, 50u}) record.add_m_soldiernum(count);
    const ArmyItem army(record);
    EXPECT_EQ(army.m_Soldier, (std::vector<int>{1001, 2001, 3001}));
    EXPECT_EQ(army.m_SoldierNum, (std::vector<int>{100, 50}));
}

}  // namespace
