// The timed buffs on the player's city, one per buff function type, the most important the city shield (14) and its
// new-player variant. Each runs as a countdown of kind TK_city_buff in the timer manager, and whether a buff runs is
// decided by its timer: a record stays after its buff has ended, until the next login empties the list.
#pragma once

#include <map>
#include <vector>

#include "base/Singleton.h"
#include "core/data/ItemBuffInfo.h"

class CityBuffItem;
class GoodsItem;

namespace DataStruct {
struct CastleInfo;
}

namespace MsgProto {
class ItemFunBuffer;
class SpecialBuffInfo;
}  // namespace MsgProto

class CityBuffProxy : public Singleton<CityBuffProxy> {
public:
    // The main-base level at which the new-player shield ends.
    static constexpr unsigned kNewPlayerShieldEndLevel = 5;

    ~CityBuffProxy() override = default;

    // Stores an item buff and starts its countdown.
    void initItemBuffData(const MsgProto::ItemFunBuffer& buff);
    // Stores a special buff (a shield) and starts or refreshes its countdown.
    void initItemSpecialBuffData(const MsgProto::SpecialBuffInfo& buff);
    static void parseItemSpecialBuffData(DataStruct::ItemBuffInfo& record, const MsgProto::SpecialBuffInfo& buff);
    // Empties the list; the timers run on.
    void clearItemBuffList();
    // Nothing to prepare: the list is always current.
    void simulationItemBuffList() {}

    // Null when the type has no record.
    const DataStruct::ItemBuffInfo* getItemBuffVoByFunType(int funType) const;
    // Every city-buff row in ascending id.
    std::vector<const CityBuffItem*> getBuffList() const;
    // The goods that give buffs of that function type, by ascending function value.
    std::vector<const GoodsItem*> getGoodsListByFunType(int funType) const;
    // Whether the buff that the goods give is running.
    bool hasItemBuff(int goodsId) const;
    // Whether a city on the world map has a running shield.
    bool getCityCoverBuff(const DataStruct::CastleInfo* city) const;
    bool hasNewPlayerCityCoverBuff() const;
    // Ends the new-player shield once the main base is at level 5.
    void removeNewPlayerCityCoverBuff();
    // Ends the own shield, whatever its kind.
    void removeCityCoverBuff();

    // Function type to record.
    std::map<int, DataStruct::ItemBuffInfo> m_itemBuffs;

private:
    void endShield();
};
