// The one list of tables: adding a table is adding its line here.
#include <algorithm>
#include <array>
#include <memory>
#include <type_traits>
#include <utility>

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
#include "base/ResourceNames.h"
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

// Turns one table file into rows of the store. List is the generated protobuf list message and Row
// the class the rest of the program reads. The list message itself is never parsed: it only
// supplies the field number of its rows and, through the return type of m_datas, the record type.
// Each row is parsed by itself, so damage late in a file does not cost the rows before it. Empty
// data files nothing.
template <typename List, typename Row>
void fileRows(ItemManager& store, Item::ItemType id, std::span<const std::uint8_t> data, bool byKey) {
    using Record = std::remove_cvref_t<decltype(std::declval<const List&>().m_datas(0))>;
    // The walk calls this lambda before it returns and does not keep it, which is why capturing
    // the parameters by reference works.
    forEachRowRecord(data, List::kMDatasFieldNumber, [&](const std::uint8_t* bytes, int size) {
        // A new record for each row means that a field absent from this row has its default value,
        // not the value of the row before.
        Record record;
        // False stops the walk at the first row that does not parse. Rows already filed stay in
        // the store, and nothing reports the stop to the caller: with a bad third row, the first
        // two remain and the rest of the file is not read.
        if (!record.ParseFromArray(bytes, size)) return false;
        // The record is a local that ends with this call, so a row class must copy whatever it
        // keeps from it and must not hold references or views into it. The finished row is handed
        // over by unique_ptr, so the store takes ownership. The byKey flag passes through
        // unchanged from the table's entry.
        store.insertItem(id, std::make_unique<const Row>(record), byKey);
        // True asks for the next record; it says only that this one parsed, not what the store did
        // with it.
        return true;
    });
}

// Builds one entry of the list below. The two template arguments end up inside a function pointer,
// which gives entries for different messages and classes one common type, so that a single array
// can hold them. The compiler checks that Row can be built from List's record, but not that List
// fits the file or that Row fits the id. The id matters elsewhere: the store's queries cast rows
// by it, so filing another class under IT_build would break getBuildItems. One message may serve
// several tables: picturevector gives ResPathItem rows for IT_respath and PictureItem rows for
// IT_picture.
template <typename List, typename Row>
constexpr TableEntry table(Item::ItemType id, std::string_view file, bool byKey = false) {
    // The values are matched to TableEntry's fields by position, so a change in the order of those
    // fields must be made here too. The flag is false unless an entry asks for it; in the list
    // below only the IT_initial entry does.
    return {id, file, &fileRows<List, Row>, byKey};
}

// In the order loadData loads them.
constexpr std::array tables = {
    table<TableProto::picturevector, ResPathItem>(Item::IT_respath, Res::data_respath),
    table<TableProto::buildvector, BuildItem>(Item::IT_build, Res::data_build),
    table<TableProto::soldiervector, SoldierItem>(Item::IT_soldier, Res::data_soldier),
    table<TableProto::expvector, ExpItem>(Item::IT_exp, Res::data_exp),
    table<TableProto::cityvector, CityItem>(Item::IT_city, Res::data_city),
    table<TableProto::resourcesvector, ResourceItem>(Item::IT_resources, Res::data_resources),
    table<TableProto::turretvector, TurretItem>(Item::IT_turret, Res::data_turret),
    table<TableProto::bossvector, BossItem>(Item::IT_boss, Res::data_boss),
    table<TableProto::initialvector, InitialItem>(Item::IT_initial, Res::data_initial, true),
    table<TableProto::goldvector, GoldItem>(Item::IT_gold, Res::data_gold),
    table<TableProto::propertyvector, PropertyItem>(Item::IT_property, Res::data_property),
    table<TableProto::itemvector, GoodsItem>(Item::IT_item, Res::data_item),
    table<TableProto::talentvector, TalentItem>(Item::IT_talent, Res::data_talent),
    table<TableProto::talentskillvector, TalentSkillItem>(Item::IT_talentskill, Res::data_talentskill),
    table<TableProto::magicvector, TechnologyItem>(Item::IT_magic, Res::data_magic),
    table<TableProto::dropequipvector, DropEquipItem>(Item::IT_dropequip, Res::data_dropequip),
    table<TableProto::dropfirstvector, DropFirstItem>(Item::IT_dropfirst, Res::data_dropfirst),
    table<TableProto::droprandomvector, DropRandomItem>(Item::IT_droprandom, Res::data_droprandom),
    table<TableProto::dungeonsvector, DungeonItem>(Item::IT_dungeons, Res::data_dungeons),
    table<TableProto::monstervector, MonsterItem>(Item::IT_monster, Res::data_monster),
    table<TableProto::armyvector, ArmyItem>(Item::IT_army, Res::data_army),
    table<TableProto::allianceexpvector, GuildExpItem>(Item::IT_allianceexp, Res::data_allianceexp),
    table<TableProto::mapitemvector, MapComponentItem>(Item::IT_mapitem, Res::data_mapitem),
    table<TableProto::equipbasevector, EquipBaseItem>(Item::IT_equipbase, Res::data_equipbase),
    table<TableProto::equipstrengthvector, EquipStrengthItem>(Item::IT_equipstrength, Res::data_equipstrength),
    table<TableProto::equipattrvector, EquipAttrItem>(Item::IT_equipattr, Res::data_equipattr),
    table<TableProto::taskvector, TaskItem>(Item::IT_task, Res::data_task),
    table<TableProto::rechargevector, RechargeItem>(Item::IT_recharge, Res::data_recharge),
    table<TableProto::guidestepvector, GuideStepItem>(Item::IT_guidestep, Res::data_guidestep),
    table<TableProto::picturevector, PictureItem>(Item::IT_picture, Res::data_picture),
    table<TableProto::errorvector, ErrorItem>(Item::IT_error, Res::data_error),
    table<TableProto::bossrewardvector, BossRewardItem>(Item::IT_bossreward, Res::data_bossreward),
    table<TableProto::trainvector, TrainItem>(Item::IT_train, Res::data_train),
    table<TableProto::soldierskillvector, SoldierSkillItem>(Item::IT_soldierskill, Res::data_soldierskill),
    table<TableProto::shopvector, ShopItem>(Item::IT_shop, Res::data_shop),
    table<TableProto::playerimagevector, PlayerImageItem>(Item::IT_playerimage, Res::data_playerimage),
    table<TableProto::citybuffvector, CityBuffItem>(Item::IT_citybuff, Res::data_citybuff),
    table<TableProto::thirdaccountvector, ThirdAccountItem>(Item::IT_thirdaccount, Res::data_thirdaccount),
    table<TableProto::rechargeshopvector, RechargeShopItem>(Item::IT_rechargeshop, Res::data_rechargeshop),
    table<TableProto::speedupvector, SpeedUpItem>(Item::IT_speedup, Res::data_speedup),
    table<TableProto::vipvector, VipItem>(Item::IT_vip, Res::data_vip),
    table<TableProto::vipdesvector, VipDesItem>(Item::IT_vipdes, Res::data_vipdes),
    table<TableProto::scorepackagevector, ScorePackageItem>(Item::IT_scorepackage, Res::data_scorepackage),
    table<TableProto::nationalityvector, NationalityItem>(Item::IT_nationality, Res::data_nationality),
    table<TableProto::blwordsvector, BlackWordItem>(Item::IT_blwords, Res::data_blwords),
    table<TableProto::noticevector, NoticeItem>(Item::IT_notice, Res::data_notice),
    table<TableProto::onlinerewardvector, OnlineRewardItem>(Item::IT_onlinereward, Res::data_onlinereward),
    table<TableProto::packageholidayvector, PackageHolidayItem>(Item::IT_packageholiday, Res::data_packageholiday),
    table<TableProto::eventbasevector, EventBaseItem>(Item::IT_eventbase, Res::data_eventbase),
    table<TableProto::relicvector, RelicItem>(Item::IT_relic, Res::data_relic),
    table<TableProto::weeklyactivityvector, WeeklyActivityItem>(Item::IT_weeklyactivity, Res::data_weeklyactivity),
    table<TableProto::weeklychildvector, WeeklychildItem>(Item::IT_weeklychild, Res::data_weeklychild),
    table<TableProto::weeklyrankingvector, WeeklyrankingItem>(Item::IT_weeklyranking, Res::data_weeklyranking),
    table<TableProto::weeklyscorevector, WeeklyscoreItem>(Item::IT_weeklyscore, Res::data_weeklyscore),
    table<TableProto::specialmapvector, SpecialMapItem>(Item::IT_specialmap, Res::data_specialmap),
    table<TableProto::alliancebuildvector, GuildBuildItem>(Item::IT_alliancebuild, Res::data_alliancebuild),
    table<TableProto::aircraftvector, MotherShipItem>(Item::IT_aircraft, Res::data_aircraft),
    table<TableProto::alliancmagicvector, CAllianceTechItem>(Item::IT_alliancmagic, Res::data_alliancmagic),
    table<TableProto::allianccontributionvector, CAllianceContributionItem>(Item::IT_allianccontribution,
                                                                            Res::data_allianccontribution),
    table<TableProto::alliancresetvector, CAllianceResetItem>(Item::IT_alliancreset, Res::data_alliancreset),
    table<TableProto::searchvector, CSearchItem>(Item::IT_search, Res::data_search),
    table<TableProto::planetvector, PlanetItem>(Item::IT_planet, Res::data_planet),
    table<TableProto::planetrewardvector, PlanetRewardItem>(Item::IT_planetreward, Res::data_planetreward),
    table<TableProto::activescorerewardvector, EveryDayTaskRewardItem>(Item::IT_activescorereward,
                                                                       Res::data_activescorereward),
    table<TableProto::tipsvector, TipsItem>(Item::IT_tips, Res::data_tips),
    table<TableProto::fbsharevector, FBShareItem>(Item::IT_fbshare, Res::data_fbshare),
    table<TableProto::bankcyclevector, bankCycleItem>(Item::IT_bankcycle, Res::data_bankcycle),
    table<TableProto::bankguildvector, bankGuildItem>(Item::IT_bankguild, Res::data_bankguild),
    table<TableProto::banklimitvector, bankLimitItem>(Item::IT_banklimit, Res::data_banklimit),
    table<TableProto::sayhi_rewardvector, SayHiRewardItem>(Item::IT_sayhi_reward, Res::data_sayhi_reward),
    table<TableProto::sayhi_uivector, SayhiChatItem>(Item::IT_sayhi_ui, Res::data_sayhi_ui),
};

}  // namespace

// The span looks at the constant array above, so it stays valid for the whole run and copying it
// is cheap. The array is built at compile time, so this also works for code that runs during
// static initialisation. Its length is deduced from the entries: a new line in the list needs no
// count changed anywhere.
std::span<const TableEntry> tableList() {
    return tables;
}

// Finds the entry of one table, for loading it apart from the rest. The result is null when the
// list has no entry with this id, so callers must test it before use. Otherwise it points into the
// constant array: it stays valid for the whole run and must not be deleted.
const TableEntry* findTable(Item::ItemType id) {
    // Compares the id field of each entry in list order and stops at the first match. For IT_exp
    // it passes the entries for IT_respath, IT_build and IT_soldier and stops at the fourth. Ids
    // must therefore be unique in the list: a second entry with the same id would still appear in
    // tableList but could never be found here.
    const auto found = std::ranges::find(tables, id, &TableEntry::id);
    // The iterator of a std::array need not be a plain pointer, so it is dereferenced and the
    // address taken. That is allowed only for a real element, hence the test against the end
    // first.
    return found == tables.end() ? nullptr : &*found;
}
