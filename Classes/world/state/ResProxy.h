// Two small services: how much of a resource (1 food, 2 iron, 3 crystal) the player holds and which goods give
// it, for the resource-item screen; and the detail of the gathering march at a mine, for the gathering screen.
#pragma once

#include <cstdint>
#include <vector>

#include "base/Singleton.h"
#include "world/state/WorldRecords.h"

class GoodsItem;

namespace MsgProto {
class MineDetailInfo;
}

class ResProxy : public Singleton<ResProxy> {
public:
    enum ResKind : int { RK_food = 1, RK_iron = 2, RK_crystal = 3 };
    // Only this shop tab sells resource goods.
    static constexpr int kResourceShopType = 1;

    std::uint64_t getRoleResCount(int kind) const;
    // The owned goods of that resource, and what opening them all would give.
    std::uint64_t getResCount(int kind) const;
    std::uint64_t getResOpenCount(int kind) const;
    // The goods of that resource that are owned or sold in the shop, each once, in campare's order.
    std::vector<const GoodsItem*> getResList(int kind) const;
    static bool campare(const GoodsItem* a, const GoodsItem* b);

    void requestMineInfo(int x, int y);
    void handleMsgS2CAckMineDetailInfo(const unsigned char* body, unsigned short length);
    void initiallizeMineDetailInfo(DataStruct::MineDetailInfo& record, const MsgProto::MineDetailInfo& info);

    const DataStruct::MineDetailInfo& getMineDetailInfo() const { return m_mineDetail; }

private:
    DataStruct::MineDetailInfo m_mineDetail;
};
