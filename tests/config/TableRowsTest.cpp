// Every table of the list reaches its row class: one record per table, with a telling member set, goes through
// the store's own loading and must arrive in the row. A member of 4294967295 reads as -1.
#include <gtest/gtest.h>

#include "ConfigTestFiles.h"

#include <functional>
#include <string>
#include <vector>

#include "Protocol/tables/activescorereward.pb.h"
#include "Protocol/tables/aircraft.pb.h"
#include "Protocol/tables/allianccontribution.pb.h"
#include "Protocol/tables/alliancebuild.pb.h"
#include "Protocol/tables/allianceexp.pb.h"
#include "Protocol/tables/alliancmagic.pb.h"
#include "Protocol/tables/alliancreset.pb.h"
#include "Protocol/tables/army.pb.h"
#include "Protocol/tables/bankcycle.pb.h"
#include "Protocol/tables/bankguild.pb.h"
#include "Protocol/tables/banklimit.pb.h"
#include "Protocol/tables/blwords.pb.h"
#include "Protocol/tables/boss.pb.h"
#include "Protocol/tables/bossreward.pb.h"
#include "Protocol/tables/build.pb.h"
#include "Protocol/tables/city.pb.h"
#include "Protocol/tables/citybuff.pb.h"
#include "Protocol/tables/dropequip.pb.h"
#include "Protocol/tables/dropfirst.pb.h"
#include "Protocol/tables/droprandom.pb.h"
#include "Protocol/tables/dungeons.pb.h"
#include "Protocol/tables/equipattr.pb.h"
#include "Protocol/tables/equipbase.pb.h"
#include "Protocol/tables/equipstrength.pb.h"
#include "Protocol/tables/error.pb.h"
#include "Protocol/tables/eventbase.pb.h"
#include "Protocol/tables/exp.pb.h"
#include "Protocol/tables/fbshare.pb.h"
#include "Protocol/tables/gold.pb.h"
#include "Protocol/tables/guidestep.pb.h"
#include "Protocol/tables/initial.pb.h"
#include "Protocol/tables/item.pb.h"
#include "Protocol/tables/magic.pb.h"
#include "Protocol/tables/mapitem.pb.h"
#include "Protocol/tables/monster.pb.h"
#include "Protocol/tables/nationality.pb.h"
#include "Protocol/tables/notice.pb.h"
#include "Protocol/tables/onlinereward.pb.h"
#include "Protocol/tables/packageholiday.pb.h"
#include "Protocol/tables/picture.pb.h"
#include "Protocol/tables/planet.pb.h"
#include "Protocol/tables/planetreward.pb.h"
#include "Protocol/tables/playerimage.pb.h"
#include "Protocol/tables/property.pb.h"
#include "Protocol/tables/recharge.pb.h"
#include "Protocol/tables/rechargeshop.pb.h"
#include "Protocol/tables/relic.pb.h"
#include "Protocol/tables/resources.pb.h"
#include "Protocol/tables/sayhi_reward.pb.h"
#include "Protocol/tables/sayhi_ui.pb.h"
#include "Protocol/tables/scorepackage.pb.h"
#include "Protocol/tables/search.pb.h"
#include "Protocol/tables/shop.pb.h"
#include "Protocol/tables/soldier.pb.h"
#include "Protocol/tables/soldierskill.pb.h"
#include "Protocol/tables/specialmap.pb.h"
#include "Protocol/tables/speedup.pb.h"
#include "Protocol/tables/talent.pb.h"
#include "Protocol/tables/talentskill.pb.h"
#include "Protocol/tables/task.pb.h"
#include "Protocol/tables/thirdaccount.pb.h"
#include "Protocol/tables/tips.pb.h"
#include "Protocol/tables/train.pb.h"
#include "Protocol/tables/turret.pb.h"
#include "Protocol/tables/vip.pb.h"
#include "Protocol/tables/vipdes.pb.h"
#include "Protocol/tables/weeklyactivity.pb.h"
#include "Protocol/tables/weeklychild.pb.h"
#include "Protocol/tables/weeklyranking.pb.h"
#include "Protocol/tables/weeklyscore.pb.h"
#include "config/ItemManager.h"
#include "config/TableList.h"
#include "config/rows/ArmyItem.h"
#include "config/rows/BlackWordItem.h"
#include "config/rows/BossItem.h"
#include "config/rows/BossRewardItem.h"
#include "config/rows/BuildItem.h"
#include "config/rows/CAllianceContributionItem.h"
#include "config/rows/CAllianceResetItem.h"
#include "config/rows/CAllianceTechItem.h"
#include "config/rows/CSearchItem.h"
#include "config/rows/CityBuffItem.h"
#include "config/rows/CityItem.h"
#include "config/rows/DropEquipItem.h"
#include "config/rows/DropFirstItem.h"
#include "config/rows/DropRandomItem.h"
#include "config/rows/DungeonItem.h"
#include "config/rows/EquipAttrItem.h"
#include "config/rows/EquipBaseItem.h"
#include "config/rows/EquipStrengthItem.h"
#include "config/rows/ErrorItem.h"
#include "config/rows/EventBaseItem.h"
#include "config/rows/EveryDayTaskRewardItem.h"
#include "config/rows/ExpItem.h"
#include "config/rows/FBShareItem.h"
#include "config/rows/GoldItem.h"
#include "config/rows/GoodsItem.h"
#include "config/rows/GuideStepItem.h"
#include "config/rows/GuildBuildItem.h"
#include "config/rows/GuildExpItem.h"
#include "config/rows/InitialItem.h"
#include "config/rows/MapComponentItem.h"
#include "config/rows/MonsterItem.h"
#include "config/rows/MotherShipItem.h"
#include "config/rows/NationalityItem.h"
#include "config/rows/NoticeItem.h"
#include "config/rows/OnlineRewardItem.h"
#include "config/rows/PackageHolidayItem.h"
#include "config/rows/PictureItem.h"
#include "config/rows/PlanetItem.h"
#include "config/rows/PlanetRewardItem.h"
#include "config/rows/PlayerImageItem.h"
#include "config/rows/PropertyItem.h"
#include "config/rows/RechargeItem.h"
#include "config/rows/RechargeShopItem.h"
#include "config/rows/RelicItem.h"
#include "config/rows/ResPathItem.h"
#include "config/rows/ResourceItem.h"
#include "config/rows/SayHiRewardItem.h"
#include "config/rows/SayhiChatItem.h"
#include "config/rows/ScorePackageItem.h"
#include "config/rows/ShopItem.h"
#include "config/rows/SoldierItem.h"
#include "config/rows/SoldierSkillItem.h"
#include "config/rows/SpecialMapItem.h"
#include "config/rows/SpeedUpItem.h"
#include "config/rows/TalentItem.h"
#include "config/rows/TalentSkillItem.h"
#include "config/rows/TaskItem.h"
#include "config/rows/TechnologyItem.h"
#include "config/rows/ThirdAccountItem.h"
#include "config/rows/TipsItem.h"
#include "config/rows/TrainItem.h"
#include "config/rows/TurretItem.h"
#include "config/rows/VipDesItem.h"
#include "config/rows/VipItem.h"
#include "config/rows/WeeklyActivityItem.h"
#include "config/rows/WeeklychildItem.h"
#include "config/rows/WeeklyrankingItem.h"
#include "config/rows/WeeklyscoreItem.h"
#include "config/rows/bankCycleItem.h"
#include "config/rows/bankGuildItem.h"
#include "config/rows/bankLimitItem.h"

namespace {

// One table's share of the test as plain data: which table to load, the bytes to load it from, and
// how to judge the row that comes out. rowCase() builds it and the loop at the end of the test
// consumes it. The members are filled by position in rowCase()'s return statement, so their order
// here must match the order there.
struct RowCase {
    // Used twice for each case, once to say what the bytes are loaded as and once to say where the
    // row is looked up, so loading and lookup can't drift apart.
    Item::ItemType table;
    // Binary content, not text. It may hold zero bytes, so its length has to come from size() and
    // never from a terminator.
    std::string bytes;
    // Takes the base class so that cases with different row classes fit into one array; the lambda
    // stored here remembers the real class and casts back to it.
    std::function<bool(const Item&)> arrived;
};

// A list record of the table holding one row record, and the test of the row that should come of it.
template <typename Record, typename Row, typename Fill, typename Check>
RowCase rowCase(Item::ItemType table, Fill fill, Check check) {
    // Starts with nothing set, so the bytes carry just the members that fill sets. Record and Row
    // are named by the caller, while Fill and Check are deduced from the lambdas.
    Record record;
    // Must come before serializing, since the bytes are a snapshot of the record at that moment.
    fill(record);
    // Field 2 of the list record, as every table file holds its rows.
    const std::string row = record.SerializeAsString();
    // A protobuf tag is the field number shifted left by three, plus the wire type. Field 2 with
    // wire type 2 (length-delimited) gives 16 + 2 = 18, the single byte 0x12.
    std::string bytes(1, static_cast<char>((2 << 3) | 2));
    // Writes the row's length as a varint: seven bits per byte, lowest bits first, with the high
    // bit set while more bytes follow. A length of 200 gives 0xC8 (0x48 plus the high bit), then
    // 200 >> 7 = 1 gives 0x01. A length of 127 fits into the single byte 0x7F.
    for (auto size = row.size();; size >>= 7) {
        bytes += static_cast<char>((size & 0x7F) | (size > 0x7F ? 0x80 : 0));
        // Tested after the byte is written, so even a length of 0 produces one byte, as a varint
        // must. Testing it in the loop header instead would drop the length byte of an empty row.
        if (size <= 0x7F) break;
    }
    // The length counts just these bytes, not the tag or itself, so the row has to follow the
    // length directly with nothing in between.
    bytes += row;
    // check is captured by copy because the function object lives on in the case after this call
    // has returned. The static_cast does no check at run time: the row that the store makes for
    // the table must really be a Row, so the table number and the Row argument of each case have
    // to belong together.
    return {table, bytes, [check](const Item& item) { return check(static_cast<const Row&>(item)); }};
}

// Runs in two stages: first all cases are built in memory, then each is written to a file, loaded
// by one store, looked up by its key and handed to its own check. To cover a new table, add one
// rowCase entry; the loop needs a change only if the table is not keyed by a number.
TEST(TableRows, EachRowClassTakesItsRecord) {
    // The array takes its size from the entries, which the count check after it relies on. Each
    // entry names the protobuf record, the row class and the table number, then gives one lambda
    // to fill the record and one to test the row.
    const RowCase cases[] = {
        rowCase<TableProto::build, BuildItem>(
            Item::IT_build,
            [](auto& r) {
                // 7 is the key that the loop asks for after loading. It goes into the member that
                // identifies the row, and that member's name changes from table to table:
                // m_buildid here, m_level, m_time or m_count further down.
                r.set_m_buildid(7);
                // This is 2^32 - 1, all 32 bits set, which a signed 32-bit int holds as -1. A row
                // member left at 0 fails the check, and so does one clamped to 2147483647.
                r.set_m_picid(4294967295u);
            },
            [](const BuildItem& row) { return row.m_PicID == -1; }),
        rowCase<TableProto::city, CityItem>(
            Item::IT_city,
            [](auto& r) {
                r.set_m_cityid(7);
                // Text members are tested with a non-empty word, so a row whose m_Name stayed
                // empty doesn't pass. The whole string is compared, so a cut-off "tell" would fail
                // too.
                r.set_m_name("telling");
            },
            [](const CityItem& row) { return row.m_Name == "telling"; }),
        rowCase<TableProto::soldier, SoldierItem>(
            Item::IT_soldier,
            [](auto& r) {
                r.set_m_soldierid(7);
                r.set_m_picid(4294967295u);
            },
            [](const SoldierItem& row) { return row.m_PicID == -1; }),
        rowCase<TableProto::exp, ExpItem>(
            Item::IT_exp,
            [](auto& r) {
                // There is no id in this case: the level is the key, so the row for level 7 is the
                // one looked up.
                r.set_m_level(7);
                r.set_m_exp(4294967295u);
            },
            [](const ExpItem& row) { return row.m_exp == -1; }),
        rowCase<TableProto::resources, ResourceItem>(
            Item::IT_resources,
            [](auto& r) {
                r.set_m_resid(7);
                r.set_m_defhp(4294967295u);
            },
            [](const ResourceItem& row) { return row.m_DefHP == -1; }),
        rowCase<TableProto::turret, TurretItem>(
            Item::IT_turret,
            [](auto& r) {
                r.set_m_turretid(7);
                // Besides the key, this is the sole member set. A row class that filled m_PosY
                // from m_turretid would show 7 instead of -1 and fail.
                r.set_m_posy(4294967295u);
            },
            [](const TurretItem& row) { return row.m_PosY == -1; }),
        rowCase<TableProto::boss, BossItem>(
            Item::IT_boss,
            [](auto& r) {
                r.set_m_bossid(7);
                // Repeated members get two different values, so the check covers both count and
                // order: {5} and {6, 5} both fail. On the checking side, std::vector<int>{5, 6} is
                // the two-element list 5, 6, not five copies of 6.
                r.add_m_ranktype(5);
                r.add_m_ranktype(6);
            },
            [](const BossItem& row) { return row.m_RankType == std::vector<int>{5, 6}; }),
        rowCase<TableProto::initial, InitialItem>(
            Item::IT_initial,
            [](auto& r) {
                // The one table here that is looked up by text. The loop asks for this same word,
                // so the two places have to be changed together.
                r.set_m_key("Freetime");
                r.set_m_value(4294967295u);
            },
            [](const InitialItem& row) { return row.m_Value == -1; }),
        rowCase<TableProto::gold, GoldItem>(
            Item::IT_gold,
            [](auto& r) {
                r.set_m_id(7);
                r.set_m_gold(4294967295u);
            },
            [](const GoldItem& row) { return row.m_Gold == -1; }),
        rowCase<TableProto::property, PropertyItem>(
            Item::IT_property,
            [](auto& r) {
                r.set_m_id(7);
                r.set_m_icon(4294967295u);
            },
            [](const PropertyItem& row) { return row.m_icon == -1; }),
        rowCase<TableProto::item, GoodsItem>(
            Item::IT_item,
            [](auto& r) {
                r.set_m_itemid(7);
                // The row member is compared as a number although its name reads like a flag. As a
                // bool it would turn into 1, and 1 == -1 is false.
                r.set_m_useable(4294967295u);
            },
            [](const GoodsItem& row) { return row.m_Useable == -1; }),
        rowCase<TableProto::magic, TechnologyItem>(
            Item::IT_magic,
            [](auto& r) {
                // Record and row class don't share a name here: magic records become
                // TechnologyItem rows. The same goes for item and GoodsItem above, and for several
                // tables below, so the pairing has to be taken from the template arguments.
                r.set_m_magicid(7);
                r.set_m_iconid(4294967295u);
            },
            [](const TechnologyItem& row) { return row.m_IconID == -1; }),
        rowCase<TableProto::talent, TalentItem>(
            Item::IT_talent,
            [](auto& r) {
                r.set_m_talentid(7);
                r.set_m_iconid(4294967295u);
            },
            [](const TalentItem& row) { return row.m_IconID == -1; }),
        rowCase<TableProto::talentskill, TalentSkillItem>(
            Item::IT_talentskill,
            [](auto& r) {
                r.set_m_id(7);
                // 5 and 6 differ from each other and from the key 7, so a list filled from m_id,
                // or with one element repeated, doesn't equal {5, 6}.
                r.add_m_pro_type(5);
                r.add_m_pro_type(6);
            },
            [](const TalentSkillItem& row) { return row.m_Pro_Type == std::vector<int>{5, 6}; }),
        rowCase<TableProto::picture, ResPathItem>(
            Item::IT_respath,
            [](auto& r) {
                // The respath table is made of picture records, the same message as the picture
                // table further down. Just the table number and the row class tell the two cases
                // apart.
                r.set_m_picid(7);
                r.set_m_image("telling");
            },
            [](const ResPathItem& row) { return row.m_Image == "telling"; }),
        rowCase<TableProto::dropequip, DropEquipItem>(
            Item::IT_dropequip,
            [](auto& r) {
                r.set_m_id(7);
                r.add_m_chance(5);
                r.add_m_chance(6);
            },
            [](const DropEquipItem& row) { return row.m_Chance == std::vector<int>{5, 6}; }),
        rowCase<TableProto::dropfirst, DropFirstItem>(
            Item::IT_dropfirst,
            [](auto& r) {
                r.set_m_id(7);
                r.set_m_item5count(4294967295u);
            },
            [](const DropFirstItem& row) { return row.m_Item5count == -1; }),
        rowCase<TableProto::droprandom, DropRandomItem>(
            Item::IT_droprandom,
            [](auto& r) {
                r.set_m_id(7);
                // Protobuf writes its C++ accessors in lower case, while the row classes keep
                // their own capitals: set_m_item5cd here ends up in m_Item5CD.
                r.set_m_item5cd(4294967295u);
            },
            [](const DropRandomItem& row) { return row.m_Item5CD == -1; }),
        rowCase<TableProto::dungeons, DungeonItem>(
            Item::IT_dungeons,
            [](auto& r) {
                r.set_m_id(7);
                r.set_m_group(4294967295u);
            },
            [](const DungeonItem& row) { return row.m_Group == -1; }),
        rowCase<TableProto::monster, MonsterItem>(
            Item::IT_monster,
            [](auto& r) {
                r.set_m_id(7);
                r.set_m_picture(4294967295u);
            },
            [](const MonsterItem& row) { return row.m_Picture == -1; }),
        rowCase<TableProto::army, ArmyItem>(
            Item::IT_army,
            [](auto& r) {
                r.set_m_armyid(7);
                r.add_m_soldiernum(5);
                r.add_m_soldiernum(6);
            },
            [](const ArmyItem& row) { return row.m_SoldierNum == std::vector<int>{5, 6}; }),
        rowCase<TableProto::allianceexp, GuildExpItem>(
            Item::IT_allianceexp,
            [](auto& r) {
                // Keyed by level like the exp table. Both rows sit under 7 in the same store, and
                // the table number given to the lookup keeps them apart.
                r.set_m_level(7);
                r.set_m_isfull(4294967295u);
            },
            [](const GuildExpItem& row) { return row.m_Isfull == -1; }),
        rowCase<TableProto::mapitem, MapComponentItem>(
            Item::IT_mapitem,
            [](auto& r) {
                r.set_m_id(7);
                r.set_m_resource("telling");
            },
            [](const MapComponentItem& row) { return row.m_resource == "telling"; }),
        rowCase<TableProto::equipbase, EquipBaseItem>(
            Item::IT_equipbase,
            [](auto& r) {
                r.set_m_id(7);
                r.set_m_attackpower(4294967295u);
            },
            [](const EquipBaseItem& row) { return row.m_AttackPower == -1; }),
        rowCase<TableProto::equipstrength, EquipStrengthItem>(
            Item::IT_equipstrength,
            [](auto& r) {
                // Keyed by level, whereas equipbase just above is keyed by id. Both cases test a
                // member called m_AttackPower, so a case copied from one to the other needs its
                // key setter changed as well.
                r.set_m_level(7);
                r.set_m_attackpower(4294967295u);
            },
            [](const EquipStrengthItem& row) { return row.m_AttackPower == -1; }),
        rowCase<TableProto::equipattr, EquipAttrItem>(
            Item::IT_equipattr,
            [](auto& r) {
                r.set_m_id(7);
                r.set_m_des("telling");
            },
            [](const EquipAttrItem& row) { return row.m_Des == "telling"; }),
        rowCase<TableProto::task, TaskItem>(
            Item::IT_task,
            [](auto& r) {
                r.set_m_id(7);
                r.set_m_location(4294967295u);
            },
            [](const TaskItem& row) { return row.m_location == -1; }),
        rowCase<TableProto::recharge, RechargeItem>(
            Item::IT_recharge,
            [](auto& r) {
                r.set_m_id(7);
                // The number looks like a reference to the rechargeshop table, but no shop row
                // with it is ever loaded; the one loaded further down has the id 7. What counts is
                // that the number itself arrives.
                r.set_m_rechargeshop_id(4294967295u);
            },
            [](const RechargeItem& row) { return row.m_rechargeshop_id == -1; }),
        rowCase<TableProto::guidestep, GuideStepItem>(
            Item::IT_guidestep,
            [](auto& r) {
                r.set_m_guideid(7);
                // Uses 1 instead of the usual large number because the check returns m_HideBG
                // directly as a truth value. It fails when the member stays false or 0.
                r.set_m_hidebg(1);
            },
            [](const GuideStepItem& row) { return row.m_HideBG; }),
        rowCase<TableProto::picture, PictureItem>(
            Item::IT_picture,
            [](auto& r) {
                // The second use of the picture record. This time the row is a PictureItem, which
                // has an m_Image of its own to fill, so the respath case doesn't cover it.
                r.set_m_picid(7);
                r.set_m_image("telling");
            },
            [](const PictureItem& row) { return row.m_Image == "telling"; }),
        rowCase<TableProto::error, ErrorItem>(
            Item::IT_error,
            [](auto& r) {
                r.set_m_id(7);
                r.set_m_content("telling");
            },
            [](const ErrorItem& row) { return row.m_content == "telling"; }),
        rowCase<TableProto::bossreward, BossRewardItem>(
            Item::IT_bossreward,
            [](auto& r) {
                r.set_m_id(7);
                r.add_m_item_count(5);
                r.add_m_item_count(6);
            },
            [](const BossRewardItem& row) { return row.m_item_count == std::vector<int>{5, 6}; }),
        rowCase<TableProto::train, TrainItem>(
            Item::IT_train,
            [](auto& r) {
                // Two similar names with different jobs: m_build_id carries the key for the
                // lookup, m_build_type the value for the check. With the two swapped, the row
                // would no longer be stored under 7.
                r.set_m_build_id(7);
                r.set_m_build_type(4294967295u);
            },
            [](const TrainItem& row) { return row.m_build_type == -1; }),
        rowCase<TableProto::soldierskill, SoldierSkillItem>(
            Item::IT_soldierskill,
            [](auto& r) {
                r.set_m_id(7);
                r.set_m_picid(4294967295u);
            },
            [](const SoldierSkillItem& row) { return row.m_PicID == -1; }),
        rowCase<TableProto::shop, ShopItem>(
            Item::IT_shop,
            [](auto& r) {
                r.set_m_id(7);
                r.set_m_order(4294967295u);
            },
            [](const ShopItem& row) { return row.m_order == -1; }),
        rowCase<TableProto::playerimage, PlayerImageItem>(
            Item::IT_playerimage,
            [](auto& r) {
                r.set_m_id(7);
                r.set_m_picture(4294967295u);
            },
            [](const PlayerImageItem& row) { return row.m_picture == -1; }),
        rowCase<TableProto::citybuff, CityBuffItem>(
            Item::IT_citybuff,
            [](auto& r) {
                r.set_m_id(7);
                r.set_m_funtype(4294967295u);
            },
            [](const CityBuffItem& row) { return row.m_funtype == -1; }),
        rowCase<TableProto::thirdaccount, ThirdAccountItem>(
            Item::IT_thirdaccount,
            [](auto& r) {
                r.set_m_id(7);
                r.set_m_icon(4294967295u);
            },
            [](const ThirdAccountItem& row) { return row.m_icon == -1; }),
        rowCase<TableProto::rechargeshop, RechargeShopItem>(
            Item::IT_rechargeshop,
            [](auto& r) {
                r.set_m_id(7);
                // Plain content for this test despite its name: the lookup goes by the 7 in m_id,
                // and m_key2 just has to arrive as -1.
                r.set_m_key2(4294967295u);
            },
            [](const RechargeShopItem& row) { return row.m_key2 == -1; }),
        rowCase<TableProto::speedup, SpeedUpItem>(
            Item::IT_speedup,
            [](auto& r) {
                r.set_m_id(7);
                // The row's spelling differs between tables: m_Icon here, but m_icon in
                // PropertyItem and ThirdAccountItem. The setter is the same for all three, so it
                // doesn't show which spelling the check needs.
                r.set_m_icon(4294967295u);
            },
            [](const SpeedUpItem& row) { return row.m_Icon == -1; }),
        rowCase<TableProto::vip, VipItem>(
            Item::IT_vip,
            [](auto& r) {
                r.set_m_id(7);
                // The spelling "solider" is the same in the record and in the row, so a search for
                // "soldier" misses this member.
                r.set_m_solider_uplimit(4294967295u);
            },
            [](const VipItem& row) { return row.m_solider_uplimit == -1; }),
        rowCase<TableProto::vipdes, VipDesItem>(
            Item::IT_vipdes,
            [](auto& r) {
                r.set_m_id(7);
                r.set_m_pic(4294967295u);
            },
            [](const VipDesItem& row) { return row.m_pic == -1; }),
        rowCase<TableProto::scorepackage, ScorePackageItem>(
            Item::IT_scorepackage,
            [](auto& r) {
                r.set_m_id(7);
                r.set_m_pic(4294967295u);
            },
            [](const ScorePackageItem& row) { return row.m_pic == -1; }),
        rowCase<TableProto::nationality, NationalityItem>(
            Item::IT_nationality,
            [](auto& r) {
                r.set_m_id(7);
                // NationalityItem writes this member as m_picid, where BuildItem and SoldierItem
                // have m_PicID.
                r.set_m_picid(4294967295u);
            },
            [](const NationalityItem& row) { return row.m_picid == -1; }),
        rowCase<TableProto::blwords, BlackWordItem>(
            Item::IT_blwords,
            [](auto& r) {
                r.set_m_id(7);
                r.set_m_des("telling");
            },
            [](const BlackWordItem& row) { return row.m_des == "telling"; }),
        rowCase<TableProto::notice, NoticeItem>(
            Item::IT_notice,
            [](auto& r) {
                r.set_m_id(7);
                r.set_m_rewardcount(4294967295u);
            },
            [](const NoticeItem& row) { return row.m_rewardcount == -1; }),
        rowCase<TableProto::onlinereward, OnlineRewardItem>(
            Item::IT_onlinereward,
            [](auto& r) {
                r.set_m_id(7);
                r.set_m_time_span(4294967295u);
            },
            [](const OnlineRewardItem& row) { return row.m_time_span == -1; }),
        rowCase<TableProto::packageholiday, PackageHolidayItem>(
            Item::IT_packageholiday,
            [](auto& r) {
                r.set_m_id(7);
                r.set_m_packageid(4294967295u);
            },
            [](const PackageHolidayItem& row) { return row.m_packageid == -1; }),
        rowCase<TableProto::eventbase, EventBaseItem>(
            Item::IT_eventbase,
            [](auto& r) {
                r.set_m_id(7);
                r.set_m_desdetail("telling");
            },
            [](const EventBaseItem& row) { return row.m_DesDetail == "telling"; }),
        rowCase<TableProto::relic, RelicItem>(
            Item::IT_relic,
            [](auto& r) {
                r.set_m_id(7);
                r.add_m_giftamount(5);
                r.add_m_giftamount(6);
            },
            [](const RelicItem& row) { return row.m_giftamount == std::vector<int>{5, 6}; }),
        rowCase<TableProto::weeklyactivity, WeeklyActivityItem>(
            Item::IT_weeklyactivity,
            [](auto& r) {
                r.set_m_id(7);
                // Holds text although the name ends in "id", so it is tested with a word rather
                // than a number.
                r.set_m_uiid("telling");
            },
            [](const WeeklyActivityItem& row) { return row.m_Uiid == "telling"; }),
        rowCase<TableProto::weeklychild, WeeklychildItem>(
            Item::IT_weeklychild,
            [](auto& r) {
                r.set_m_id(7);
                // Each add call appends one element, so the order of these two lines is the order
                // that the row's list must have.
                r.add_m_score_rewardcnt(5);
                r.add_m_score_rewardcnt(6);
            },
            [](const WeeklychildItem& row) { return row.m_score_rewardcnt == std::vector<int>{5, 6}; }),
        rowCase<TableProto::weeklyranking, WeeklyrankingItem>(
            Item::IT_weeklyranking,
            [](auto& r) {
                r.set_m_id(7);
                r.add_m_rewardcnt(5);
                r.add_m_rewardcnt(6);
            },
            [](const WeeklyrankingItem& row) { return row.m_rewardcnt == std::vector<int>{5, 6}; }),
        rowCase<TableProto::weeklyscore, WeeklyscoreItem>(
            Item::IT_weeklyscore,
            [](auto& r) {
                r.set_m_id(7);
                r.set_m_des("telling");
            },
            [](const WeeklyscoreItem& row) { return row.m_des == "telling"; }),
        rowCase<TableProto::specialmap, SpecialMapItem>(
            Item::IT_specialmap,
            [](auto& r) {
                r.set_m_id(7);
                r.add_m_prohibit(5);
                r.add_m_prohibit(6);
            },
            [](const SpecialMapItem& row) { return row.m_prohibit == std::vector<int>{5, 6}; }),
        rowCase<TableProto::alliancebuild, GuildBuildItem>(
            Item::IT_alliancebuild,
            [](auto& r) {
                r.set_m_id(7);
                // Here the underscore stays in the row's name, m_Pic_id, unlike the m_PicID of
                // other rows.
                r.set_m_pic_id(4294967295u);
            },
            [](const GuildBuildItem& row) { return row.m_Pic_id == -1; }),
        rowCase<TableProto::aircraft, MotherShipItem>(
            Item::IT_aircraft,
            [](auto& r) {
                // aircraft records become MotherShipItem rows.
                r.set_m_id(7);
                r.set_m_worldimg("telling");
            },
            [](const MotherShipItem& row) { return row.m_WorldImg == "telling"; }),
        rowCase<TableProto::alliancmagic, CAllianceTechItem>(
            Item::IT_alliancmagic,
            [](auto& r) {
                r.set_m_id(7);
                // m_IconID is also the member tested for TechnologyItem and TalentItem. Each row
                // class is filled separately, so a pass there says nothing about this one.
                r.set_m_iconid(4294967295u);
            },
            [](const CAllianceTechItem& row) { return row.m_IconID == -1; }),
        rowCase<TableProto::allianccontribution, CAllianceContributionItem>(
            Item::IT_allianccontribution,
            [](auto& r) {
                // The key of this table is m_time, so 7 goes there and the lookup by number finds
                // the row through it.
                r.set_m_time(7);
                r.set_m_addtimes(4294967295u);
            },
            [](const CAllianceContributionItem& row) { return row.m_Addtimes == -1; }),
        rowCase<TableProto::alliancreset, CAllianceResetItem>(
            Item::IT_alliancreset,
            [](auto& r) {
                // Keyed by m_count. m_gold is just the tested value, though the gold table has a
                // member of the same name.
                r.set_m_count(7);
                r.set_m_gold(4294967295u);
            },
            [](const CAllianceResetItem& row) { return row.m_Gold == -1; }),
        rowCase<TableProto::search, CSearchItem>(
            Item::IT_search,
            [](auto& r) {
                r.set_m_id(7);
                r.set_m_picid(4294967295u);
            },
            [](const CSearchItem& row) { return row.m_PicID == -1; }),
        rowCase<TableProto::planet, PlanetItem>(
            Item::IT_planet,
            [](auto& r) {
                r.set_m_id(7);
                // weeklyranking fills a member with this same name. The two cases differ in
                // record, row class and table number, and all three have to be changed when one is
                // copied from the other.
                r.add_m_rewardcnt(5);
                r.add_m_rewardcnt(6);
            },
            [](const PlanetItem& row) { return row.m_rewardcnt == std::vector<int>{5, 6}; }),
        rowCase<TableProto::planetreward, PlanetRewardItem>(
            Item::IT_planetreward,
            [](auto& r) {
                r.set_m_id(7);
                r.set_m_exploremax(4294967295u);
            },
            [](const PlanetRewardItem& row) { return row.m_exploremax == -1; }),
        rowCase<TableProto::activescorereward, EveryDayTaskRewardItem>(
            Item::IT_activescorereward,
            [](auto& r) {
                // activescorereward records become EveryDayTaskRewardItem rows.
                r.set_m_id(7);
                r.add_m_reward_number(5);
                r.add_m_reward_number(6);
            },
            [](const EveryDayTaskRewardItem& row) { return row.m_reward_number == std::vector<int>{5, 6}; }),
        rowCase<TableProto::tips, TipsItem>(
            Item::IT_tips,
            [](auto& r) {
                r.set_m_id(7);
                r.set_m_name("telling");
            },
            [](const TipsItem& row) { return row.m_name == "telling"; }),
        rowCase<TableProto::fbshare, FBShareItem>(
            Item::IT_fbshare,
            [](auto& r) {
                r.set_m_id(7);
                r.set_m_mailid(4294967295u);
            },
            [](const FBShareItem& row) { return row.m_mailid == -1; }),
        rowCase<TableProto::bankcycle, bankCycleItem>(
            Item::IT_bankcycle,
            [](auto& r) {
                r.set_m_id(7);
                // The check holds only if the number is narrowed to 32 bits on its way: kept in a
                // 64-bit member it would stay 4294967295 and not equal -1.
                r.set_m_rate(4294967295u);
            },
            [](const bankCycleItem& row) { return row.m_rate == -1; }),
        rowCase<TableProto::bankguild, bankGuildItem>(
            Item::IT_bankguild,
            [](auto& r) {
                r.set_m_id(7);
                // Same member and value as in the bankcycle case, so a failure message can be told
                // apart only by the table in the trace.
                r.set_m_rate(4294967295u);
            },
            [](const bankGuildItem& row) { return row.m_rate == -1; }),
        rowCase<TableProto::banklimit, bankLimitItem>(
            Item::IT_banklimit,
            [](auto& r) {
                r.set_m_id(7);
                r.set_m_value(4294967295u);
            },
            [](const bankLimitItem& row) { return row.m_value == -1; }),
        rowCase<TableProto::sayhi_reward, SayHiRewardItem>(
            Item::IT_sayhi_reward,
            [](auto& r) {
                r.set_m_id(7);
                r.add_m_reward_count(5);
                r.add_m_reward_count(6);
            },
            [](const SayHiRewardItem& row) { return row.m_reward_count == std::vector<int>{5, 6}; }),
        rowCase<TableProto::sayhi_ui, SayhiChatItem>(
            Item::IT_sayhi_ui,
            [](auto& r) {
                // sayhi_ui records become SayhiChatItem rows, while the related sayhi_reward table
                // above has a row class named after it.
                r.set_m_id(7);
                r.set_m_chat_txt("telling");
            },
            [](const SayhiChatItem& row) { return row.m_chat_txt == "telling"; }),
    };
    // A table added to the list without a case here makes the counts differ, and the test stops
    // before it loads anything. Just the counts are compared, so each case must stand for a
    // different table.
    ASSERT_EQ(std::size(cases), tableList().size());
    // Declared outside the loop, so it outlives every file written through it, and ahead of the
    // store, so it is destroyed after the store.
    TestFiles files;
    // One store takes all the tables, as rows pile up across the rounds. Nearly all of them have
    // the key 7, so a lookup has to name its table as well.
    ItemManager store;
    // Inside the loop this name hides the rowCase() template, so no further case can be built
    // here. The reference avoids copying the bytes and the function object.
    for (const auto& rowCase : cases) {
        // Adds the table's number to every failure reported until the end of this round. Without
        // it, all tables would fail on the same two source lines with nothing to tell them apart.
        SCOPED_TRACE(testing::Message() << "table " << rowCase.table);
        // Has to run before the lookup, which would otherwise find no row. The file name is the
        // same in every round, so the content is tied to its table solely by the number passed
        // here.
        store.parseData(rowCase.table, files.write("table.pb", rowCase.bytes));
        // Asks for the base class, because the loop doesn't know the row's real class; the case's
        // own function casts it. The initial table takes the text key that its case set, all
        // others the number 7.
        const Item* row = rowCase.table == Item::IT_initial ? store.getItem<Item>(Item::IT_initial, "Freetime")
                                                            : store.getItem<Item>(rowCase.table, 7);
        // An ASSERT because the next line dereferences the pointer. A missing row therefore ends
        // the whole test, and the tables after it are not tried.
        ASSERT_NE(row, nullptr);
        // An EXPECT, so a wrong member is reported and the loop goes on; one run can list several
        // tables whose rows lost their value.
        EXPECT_TRUE(rowCase.arrived(*row));
    }
}

}  // namespace
