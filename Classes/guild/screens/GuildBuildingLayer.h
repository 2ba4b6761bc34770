// The guild buildings screen: the base buildings (state, hit points, coordinates, timers and their place, move,
// upgrade and repair buttons), the banners the guild has placed and the guild's super mines, in three tabs. A
// base building opens its buff panel; coordinates show the place on the world map, and placing or moving hands
// over to the world map's placement frame. Every change comes back through the guild update, as layer messages.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/BaseLayer.h"
#include "core/data/OpenGuildBuildingFor.h"
#include "engine/base/Geometry.h"
#include "engine/ui/TableView.h"
#include "guild/screens/GuildBuildingRules.h"
#include "world/screens/TapTracker.h"

class GuildBuildItem;
class TabBar;

namespace DataStruct {
struct GuildBuild;
struct GuildInfo;
}  // namespace DataStruct

namespace engine {
class ListView;
class Text;
}  // namespace engine

class GuildBuildingLayer : public BaseLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    enum Tab : int { T_base = 0, T_flags = 1, T_mines = 2 };
    // What jumpToBigMap hands over.
    enum JumpMode : int { J_new = 1, J_move = 3 };

    static const std::string& getKey();

    GuildBuildingLayer();
    ~GuildBuildingLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;

    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, std::ptrdiff_t index) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) override;
    std::ptrdiff_t numberOfCellsInTableView(engine::TableView* table) override;

    // ---- Tabs ----
    void eventOnTab(int tab);
    int currentTab() const { return m_currentTab; }
    // The purpose the screen was opened for.
    DataStruct::E_OPEN_GUILD_BUILDING_FOR openedFor() const { return m_openedFor; }
    engine::TableView* getTableView() const { return m_tableView; }
    bool mayManage() const { return m_mayManage; }

    // ---- Checks and actions ----
    bool checkIfCanBuild(int tableId);
    bool checkIfCanUpgrade(int tableId);
    bool checkIfCanRepair(int tableId);
    bool checkIfCanMove(int tableId);
    void onPlaceClick(engine::Widget& sender);
    void onConstructClick(engine::Widget& sender);
    void onRePlaceBuildClick(engine::Widget& sender);
    void onUpgradeClick(engine::Widget& sender);
    void onRepairClick(engine::Widget& sender);
    void onRepairFlagClick(engine::Widget& sender);
    void onRemoveClick(engine::Widget& sender);

    // ---- Banners ----
    // The guild's entry of the banner type, looked up afresh each time; null when the guild holds none.
    const DataStruct::GuildBuild* bannerEntry() const;
    const GuildBuildItem* bannerRow() const { return m_bannerRow; }
    int bannerCount() const;
    int currentBannerPrice() const;
    void UpdateFlagLimit();

    // ---- The world map ----
    void jumpToBigMap(int tableId, int mode);
    void onTouch(engine::Widget& sender, engine::TouchEventType type);
    // The area that a tap on the coordinates with this tag shows on the current tab; nothing when the building,
    // banner or mine is not (or no longer) there.
    std::optional<engine::Rect> areaOfTag(int tag) const;

    // ---- Buff panel ----
    void OnBaseItemTouch(engine::Widget& sender, engine::TouchEventType type);
    void UpdateBuffItemPan(int tableId);
    void ResetBuffPan();

private:
    void initPanel();
    void initTabBar();
    void openBaseBuild();
    void fillBaseItem(engine::Widget& item, const GuildBuildItem& row);
    void fillRepairPanel(engine::Widget& item, const GuildBuildItem& row);
    void showCosts(engine::Widget& panel, const GuildBuildItem& row, int percent, bool forRepair);
    void rebuildBaseTab();
    void updateTimer(float);
    void stopTimer();
    void openFlagsBuild();
    void openMinesBuild();
    void refreshFlags();
    void showBannerPrice();
    engine::TableView& addTableView(float height);
    void fillFlagCell(engine::Widget& cell, int index);
    void fillMineCell(engine::Widget& cell, int index);
    void startCountdown(engine::Text& text, engine::Widget& root, std::uint32_t endsAt);
    void slideOut(engine::Node& node, bool removeAfter);

    // A value of the initial-values table; 0 without the row.
    static int initialValue(const char* key);
    static std::int64_t serverNow();
    const DataStruct::GuildInfo& guild() const;
    GuildBuildingRules::Holdings holdings() const;
    // The guild's first entry whose row has that building type; null when none.
    const DataStruct::GuildBuild* entryOfType(int type) const;
    const DataStruct::GuildBuild* entryOfTableId(int tableId) const;
    const GuildBuildItem* row(int tableId) const;
    bool conditionMet(const GuildBuildItem& row, bool mustStand) const;
    void refuse(const char* title, const std::string& content);
    std::string lackingNames(const std::vector<GuildBuildingRules::Resource>& lacks) const;

    int m_currentTab = T_base;
    std::unique_ptr<TabBar> m_tabBar;
    engine::TableView* m_tableView = nullptr;
    int m_cellCount = 0;
    engine::Size m_cellSize;
    engine::ListView* m_baseList = nullptr;
    std::vector<const GuildBuildItem*> m_rows;
    const GuildBuildItem* m_bannerRow = nullptr;
    engine::Widget* m_buffTemplate = nullptr;
    engine::ListView* m_buffList = nullptr;
    engine::Widget* m_buffPanel = nullptr;
    engine::Widget* m_buffTitle = nullptr;
    TapTracker m_itemTap;
    TapTracker m_coordTap;
    bool m_mayManage = false;
    bool m_timerRunning = false;
    DataStruct::E_OPEN_GUILD_BUILDING_FOR m_openedFor = DataStruct::EOGB_NEW_AT_CITY;
};
