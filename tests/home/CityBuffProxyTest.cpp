// City buffs: records and countdowns from the server's end times, the shield questions, and the row lists.
#include <string>

#include "Protocol/tables/citybuff.pb.h"
#include "Protocol/tables/item.pb.h"
#include "config/rows/CityBuffItem.h"
#include "config/rows/GoodsItem.h"
#include "home/HomeFixture.h"
#include "player/state/CastleInfo.h"

namespace {

// The tests feed server messages to the buff proxy and check the two things it keeps for a buff: a
// record by function type and a countdown timer under a TK_city_buff key. Some questions are
// answered from the record, some from the timer and the shield of a city on the map from both, so
// several tests change one side and leave the other alone. The small builders below produce the
// table rows and the special-buff message. Finish times are absolute server times, which is why
// they are written as a clock value plus a duration.
class CityBuffs : public HomeFixture {
protected:
    void addCityBuffRow(int id, int funType) const {
        TableProto::citybuff record;
        record.set_m_id(static_cast<unsigned>(id));
        record.set_m_funtype(static_cast<unsigned>(funType));
        store->insertItem(Item::IT_citybuff, std::make_unique<CityBuffItem>(record), false);
    }
    // The function type ties goods to a city-buff row, and the function value is what the goods
    // list is ordered by.
    void addGoods(int id, int funType, int funValue) const {
        TableProto::item record;
        record.set_m_itemid(static_cast<unsigned>(id));
        record.set_m_funtype(static_cast<unsigned>(funType));
        record.set_m_funvalue(static_cast<unsigned>(funValue));
        store->insertItem(Item::IT_item, std::make_unique<GoodsItem>(record), false);
    }
    // Function type 14 is the city shield, and the last argument sets the flag that marks it as a
    // newcomer's.
    static MsgProto::SpecialBuffInfo special(std::uint64_t finish, bool newPlayer) {
        MsgProto::SpecialBuffInfo buff;
        buff.set_m_fun_type(14);
        buff.set_m_finish_time(finish);
        buff.set_m_new_player(newPlayer);
        return buff;
    }

    std::shared_ptr<CityBuffProxy> buffs = CityBuffProxy::getInstance();
};

TEST_F(CityBuffs, ItemBuffCountsDownFromItsEndTime) {
    timers->setSeverTime(0x100000000ULL + 5000, 1000);  // the server's clock beyond 32 bits
    MsgProto::ItemFunBuffer buff;
    buff.set_m_fun_type(3);
    // The end time and the clock both lie beyond 32 bits. Cutting down just one of them would ruin
    // the difference, which must come out as 3600.
    buff.set_m_finish_time(0x100000000ULL + 5000 + 3600);
    buffs->initItemBuffData(buff);
    const auto* record = buffs->getItemBuffVoByFunType(3);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->time.leftsecond, 3600U);
    EXPECT_EQ(record->time.sumsecond, 3600U);
    EXPECT_FALSE(record->newPlayer);
    const auto* countdown = timer(TimerKeys::of(TK_city_buff, 3));
    ASSERT_NE(countdown, nullptr);
    EXPECT_DOUBLE_EQ(countdown->m_time, 3600);
    EXPECT_FALSE(countdown->m_isCountUp);

    // The end lies 1000 seconds in the past. The remaining time is unsigned, so a plain
    // subtraction would wrap to a huge value where 0 is required.
    buff.set_m_finish_time(0x100000000ULL + 4000);  // already over
    buffs->initItemBuffData(buff);
    EXPECT_EQ(buffs->getItemBuffVoByFunType(3)->time.leftsecond, 0U);
}

TEST_F(CityBuffs, SpecialBuffRefreshesItsTimer) {
    // A finish time of 0 still creates a record and a timer, with nothing left on it.
    buffs->initItemSpecialBuffData(special(0, false));
    EXPECT_EQ(buffs->getItemBuffVoByFunType(14)->time.leftsecond, 0U);
    ASSERT_NE(timer(TimerKeys::of(TK_city_buff, 14)), nullptr);
    EXPECT_DOUBLE_EQ(timer(TimerKeys::of(TK_city_buff, 14))->m_time, 0);

    buffs->initItemSpecialBuffData(special(1000 + 600, true));
    int ticks = 0;
    // The probe is attached between two messages, so it survives only if the second one updates
    // the existing timer instead of replacing it.
    timer(TimerKeys::of(TK_city_buff, 14))->addCallBack("probe", [&ticks](const DataStruct::TimerItem&) { ++ticks; });
    buffs->initItemSpecialBuffData(special(1000 + 500, true));
    EXPECT_EQ(timers->timerCount(), 1U);
    EXPECT_DOUBLE_EQ(timer(TimerKeys::of(TK_city_buff, 14))->m_time, 500);
    // A tenth of a second is less than a full step of the countdown, yet the refreshed timer has
    // to report on it.
    timers->update(0.1F);
    EXPECT_EQ(ticks, 1) << "the refreshed timer keeps its callbacks and reports at once";
    EXPECT_TRUE(buffs->hasNewPlayerCityCoverBuff());
}

TEST_F(CityBuffs, NewPlayerShieldEndsAtMainBaseFive) {
    buffs->initItemSpecialBuffData(special(1000 + 600, true));
    // The level must be exactly 5: one below and one above both leave the shield in place.
    for (unsigned level : {4U, 6U}) {
        city().m_level = level;
        buffs->removeNewPlayerCityCoverBuff();
        EXPECT_TRUE(buffs->hasNewPlayerCityCoverBuff()) << level;
    }
    city().m_level = 5;
    buffs->removeNewPlayerCityCoverBuff();
    EXPECT_FALSE(buffs->hasNewPlayerCityCoverBuff());
    ASSERT_NE(buffs->getItemBuffVoByFunType(14), nullptr) << "the record stays, flag cleared";
    EXPECT_FALSE(buffs->getItemBuffVoByFunType(14)->newPlayer);
    // The shield's timer is checked after a tick, whereas the flag in the record is cleared at
    // once.
    timers->update(0.01F);
    EXPECT_EQ(timer(TimerKeys::of(TK_city_buff, 14)), nullptr);
    EXPECT_EQ(count(LayerMessage::MT_city_cover_removed, "BigMapLayer"), 1);
    buffs->removeNewPlayerCityCoverBuff();
    EXPECT_EQ(count(LayerMessage::MT_city_cover_removed, "BigMapLayer"), 1) << "no flag, nothing more";

    // This shield is not a newcomer's, so the previous method would ignore it; removeCityCoverBuff
    // announces the removal regardless of the flag.
    buffs->initItemSpecialBuffData(special(1000 + 600, false));
    buffs->removeCityCoverBuff();
    EXPECT_EQ(count(LayerMessage::MT_city_cover_removed, "BigMapLayer"), 2) << "any shield, unconditionally";
}

TEST_F(CityBuffs, ShieldOfACityOnTheMap) {
    EXPECT_FALSE(buffs->getCityCoverBuff(nullptr));
    DataStruct::CastleInfo other;
    other.m_cityId = 12;
    EXPECT_FALSE(buffs->getCityCoverBuff(&other));
    DataStruct::ItemBuffInfo shield;
    shield.funType = 14;
    shield.time.leftsecond = 100;
    other.m_itemBuffs[14] = shield;
    EXPECT_FALSE(buffs->getCityCoverBuff(&other)) << "no timer";
    DataStruct::TimerItem item;
    item.m_time = 100;
    // For a city on the map the key joins city id and function type, 12 and 14, which keeps it
    // apart from the player's own shield timer keyed by 14 alone.
    timers->addTimer(TimerKeys::of(TK_city_buff, std::string("12_14")), item);
    EXPECT_TRUE(buffs->getCityCoverBuff(&other));
    // The timer is still there, so the false answer comes from the record: time left and a timer
    // are both required.
    other.m_itemBuffs[14].time.leftsecond = 0;
    EXPECT_FALSE(buffs->getCityCoverBuff(&other));
}

TEST_F(CityBuffs, RowsAndRunningItemBuffs) {
    addCityBuffRow(2, 14);
    addCityBuffRow(1, 3);
    // The ids run 50, 51, 52 but the values 8, 1, 4, so sorting by value gives 51, 52, 50 and
    // cannot be confused with order by id.
    addGoods(50, 14, 8);
    addGoods(51, 14, 1);
    addGoods(52, 14, 4);
    addGoods(60, 99, 1);  // no city-buff row
    const auto rows = buffs->getBuffList();
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0]->m_id, 1);
    std::vector<int> goods;
    for (const auto* row : buffs->getGoodsListByFunType(14)) goods.push_back(row->m_id);
    EXPECT_EQ(goods, (std::vector<int>{51, 52, 50}));
    EXPECT_TRUE(buffs->getGoodsListByFunType(77).empty());

    EXPECT_FALSE(buffs->hasItemBuff(50)) << "no timer";
    buffs->initItemSpecialBuffData(special(1000 + 60, false));
    // The answer follows a chain: goods 50 leads to function type 14, that to a city-buff row and
    // then to a timer. The checks below break the chain at the goods row and at the city-buff row.
    EXPECT_TRUE(buffs->hasItemBuff(50));
    EXPECT_FALSE(buffs->hasItemBuff(404)) << "no goods row";
    DataStruct::TimerItem item;
    item.m_time = 10;
    // The timer for type 99 does exist here, so the missing city-buff row is the sole reason for
    // the false answer.
    timers->addTimer(TimerKeys::of(TK_city_buff, 99), item);
    EXPECT_FALSE(buffs->hasItemBuff(60)) << "a function type without a city-buff row";

    // Clearing drops the records but leaves the timers running, so the two queries now disagree
    // about the same buff.
    buffs->clearItemBuffList();
    EXPECT_EQ(buffs->getItemBuffVoByFunType(14), nullptr);
    EXPECT_TRUE(buffs->hasItemBuff(50)) << "the timer decides, not the record";
}

}  // namespace
