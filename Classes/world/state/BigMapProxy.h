// The client's model of the shared world map: which element stands on which tile, the tiles each covers, the
// marches under way, where the guild buildings stand and which window of the map the player looks at. It draws
// nothing: the world-map screen registers six callbacks when it is built and `clear` drops them; server pushes for
// the map are dropped while they are empty.
//
// Two keys must not be mixed: the tile key here (getZ, y * map width + x) and the server's map id (x + y * 1200).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/BaseData.h"
#include "base/LoginReset.h"
#include "base/Singleton.h"
#include "core/Param.h"
#include "engine/base/Geometry.h"
#include "world/state/CampaignArmy.h"
#include "world/state/WorldRecords.h"

namespace DataStruct {
struct CastleInfo;
}

// The kinds of element refresh the screen performs one frame after it is asked.
enum RefreshKind : int {
    RK_city = 1,
    RK_mine = 2,
    RK_tower = 4,
    RK_boss = 5,
    RK_npc = 6,
    RK_remove = 7,
    RK_city_removed = 8,
    RK_city_changed = 10,
    RK_cover_off = 11,
    RK_king_castle = 12,
    RK_guild_building = 13,
    RK_guild_building_removed = 14,
    RK_planet = 15,
};

class BigMapProxy : public Singleton<BigMapProxy> {
public:
    using RefreshNodeFn = std::function<void(int kind, const engine::Vec2& tile)>;
    using CampaignFn = std::function<void(int armyId)>;
    using CampaignTimeFn = std::function<void(const DataStruct::CampaignArmy& march)>;
    using TurretAttackFn = std::function<void(DataStruct::TowerInfo& tower, DataStruct::BossInfo& boss)>;
    using BuildRangeFn = std::function<void(const std::vector<engine::Vec2>& origins, int guildId)>;

    // The transfer pays with gold at the price of this shop row.
    static constexpr int kTransferShopRow = 103028;
    static constexpr int kCostGoods = 1;
    static constexpr int kCostGold = 2;

    BigMapProxy();
    ~BigMapProxy() override;

    // ---- Queries ----
    int getZ(const engine::Vec2& tile) const;
    // The record under the tile's key; a specific record class gives only a record of its own kind.
    template <typename T = DataStruct::BaseData>
    T* getMapElement(const engine::Vec2& tile) const;
    // Copies the first stored rectangle that holds the tile into `out`; leaves it as it is when none does.
    void findRange(const engine::Vec2& tile, engine::Rect& out) const;
    DataStruct::CampaignArmy* getCampaignArmy(int armyId);
    // The stored origin of that guild building, or null.
    const engine::Vec2* GetZByNodeid(int buildingId) const;
    std::vector<engine::Vec2> getAllianceBuildPosition(int guildId) const;
    // Whether the straight march between two tiles meets the rectangle (or the rectangle of two corners).
    static bool judgeCampaignInRect(const engine::Vec2& start, const engine::Vec2& end, const engine::Rect& rect);
    static bool judgeCampaignInRect(const engine::Vec2& start, const engine::Vec2& end, const engine::Vec2& corner1,
                                    const engine::Vec2& corner2);
    // Whether the four tiles of a city at `tile` are free of elements (rectangles without area do not count).
    bool checkTrasferCityRange(const engine::Vec2& tile) const;
    // Whether the rectangle meets a foreign guild's territory or the forbidden land.
    bool IsPowerRangeIntersect(const engine::Rect& rect) const;
    // Whether the rectangle meets the active territory of the own guild.
    bool IsActivePowerRange(const engine::Rect& rect) const;

    // ---- Changes ----
    bool removeItem(const engine::Vec2& tile);
    void removeCampaign(int armyId);
    // Erases the marches that no longer touch the rectangle and gives their ids, in table order.
    std::vector<int> removeCampaign(const engine::Rect& rect);
    void RemoveGuildBuildServerNodeData(int buildingId);
    void addAllianceBuildPosition(const engine::Vec2& origin, int guildId);
    void removeAlliancePosition(int guildId, const engine::Vec2& origin);
    // Asks the screen to redraw every stored guild building.
    void RefreshLocalGuildBuildRange();
    void updateMyCampaignTime(const DataStruct::CampaignArmy& march);
    // The city transfer request: cost type 1 pays with the transfer goods (checked by the caller), 2 with gold.
    void trasferCity(int costType, const engine::Vec2& tile);
    // Drops every element, march, building origin and callback; the window, selection, view and map size stay.
    void clear();

    // ---- Window and server messages ----
    // Asks for the window at `origin`, coming from the stored window origin (which the screen updates itself).
    void refreshBigMap(const engine::Vec2& origin, const engine::Size& size);
    void quitMap();
    void handlesgS2CAckDstView(const unsigned char* body, unsigned short length);
    void handleMsgS2CNewNode(const unsigned char* body, unsigned short length);
    void handleMsgS2CAckMarch(const unsigned char* body, unsigned short length);
    void handleMsgS2CTurretAttack(const unsigned char* body, unsigned short length);

    // ---- The screen's callbacks (each may be empty) ----
    RefreshNodeFn onRefreshNode;
    CampaignFn onRefreshCampaign;
    CampaignFn onQueueCampaign;
    CampaignTimeFn onCampaignTime;
    TurretAttackFn onTurretAttack;
    BuildRangeFn onRefreshBuildRange;

    // ---- State the screen writes and reads ----
    // The tile origin of the window last reported by the screen.
    engine::Vec2 m_windowOrigin;
    // The origin of the element the player last tapped.
    engine::Vec2 m_selectedOrigin;
    // In tiles; 0 x 0 until the screen first places the own city.
    engine::Size m_mapSize;
    // The visible part of the map in map points.
    engine::Rect m_viewRect;
    // The guild building waiting for confirmation; the screen stores and reads the chain's shape itself.
    engine::Ref<Param> m_pendingGuildBuild;
    // The last touch in map points.
    engine::Vec2 m_lastTouch;

    // The tables, for readers that walk them.
    const std::unordered_map<int, std::unique_ptr<DataStruct::BaseData>>& elements() const { return m_elements; }
    const std::map<int, DataStruct::CampaignArmy>& campaigns() const { return m_campaigns; }
    const std::unordered_map<int, engine::Rect>& rects() const { return m_rects; }

private:
    // Stores the record under the key of its origin, replacing (and freeing) one stored there.
    void storeElement(int key, std::unique_ptr<DataStruct::BaseData> record);
    void addSignTimer(std::uint32_t reportId, std::uint32_t secondsLeft, std::uint32_t endTime) const;
    bool territoryMeets(const engine::Rect& rect, bool ownGuild) const;

    std::unordered_map<int, std::unique_ptr<DataStruct::BaseData>> m_elements;
    // Ordered by army id, so that walks and the ids they give are repeatable.
    std::map<int, DataStruct::CampaignArmy> m_campaigns;
    std::unordered_map<int, engine::Rect> m_rects;
    // Building id to the tile of its origin.
    std::unordered_map<int, engine::Vec2> m_buildOrigins;
    // Guild id to its buildings' origins, without duplicates.
    std::unordered_map<int, std::vector<engine::Vec2>> m_guildPositions;
    LoginResetEntry m_loginReset{LoginResetStep::worldMap, [this] { clear(); }};
};

template <typename T>
T* BigMapProxy::getMapElement(const engine::Vec2& tile) const {
    const auto found = m_elements.find(getZ(tile));
    if (found == m_elements.end()) return nullptr;
    return dynamic_cast<T*>(found->second.get());
}
