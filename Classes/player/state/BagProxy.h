// Questions about the goods the player holds, and the request that uses them. The goods themselves are the bag of
// the player record (RoleProxy); using goods only asks the server, whose update then changes the bag.
#pragma once

#include <cstdint>
#include <vector>

#include "base/Singleton.h"
#include "core/data/PairData.h"

class BagProxy : public Singleton<BagProxy> {
public:
    // The bag entry of that item (the first in bag order, count 0 included), or null.
    DataStruct::PairData* getGoodsById(int itemId);
    bool hasGoods(int itemId);
    // Its 0-based position in the bag, or -1.
    int getGoodsIndexById(int itemId);
    // The first held entry (count above 0) whose item row has that function type, or null.
    DataStruct::PairData* getGoodsByFunType(int funType);
    // 1 resource item, 2 speed-up item, 0 anything else or no row.
    int getItemUseType(int itemId) const;

    // Copies of the held entries (count above 0), in bag order.
    std::vector<DataStruct::PairData> getGoodsList() const;
    // Of that goods type, or of any other type when `exclude` is set.
    std::vector<DataStruct::PairData> getGoodsListByType(int goodsType, bool exclude) const;
    // Of that type and function type, by the rows' function value, smallest first.
    std::vector<DataStruct::PairData> getGoodsListByType(int goodsType, int funType) const;

    // Asks the server to use `count` pieces on a target (value before type).
    void useItem(int itemId, int count, int dstVal, int dstType);
    // Uses every held entry of that function type, each with its whole count.
    void useGoodsByFunType(int funType);
    // The same by type and function type: only the first entry unless `all` is set.
    void UseGoodsByTypeAndFunType(int goodsType, int funType, bool all);
    // A speed-up item fits that timer kind (DataStruct::ItemAccType), a general one included.
    bool hasAnyAccelerateItem(int accType) const;

    // The item red point, set and read by the profile screen.
    bool m_hasNewGoods = false;
};
