// One ranking of types 1 to 6: the first three places on the podium, the places from 4 in a table, and the
// player's own place (or the player's guild's) in the bar at the bottom. It asks the server for its ranking when it
// opens and again each time its 300-second countdown runs out; a player's row, podium place or own avatar opens
// that player's profile.
#pragma once

#include <string>
#include <vector>

#include "core/BaseLayer.h"
#include "engine/ui/TableView.h"
#include "social/state/RankRecords.h"

namespace engine {
class ImageView;
}

class RankListLayer : public BaseLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr int kTableWidth = 640;
    static constexpr float kRowWidth = 613;
    static constexpr float kRowHeight = 80;
    // The table stops this far below the top of "panel_list", under the column captions.
    static constexpr float kCaptionGap = 90;
    static constexpr int kRefreshSeconds = 300;

    static const std::string& getKey();
    // The name of the refresh countdown in the timer manager.
    static std::string refreshTimerName();

    RankListLayer();
    ~RankListLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;
    void update(float dt) override;

    std::ptrdiff_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, std::ptrdiff_t index) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    void updateTableCount();
    void updateMyRank();
    void updateThreeRank();

    int getRankType() const { return m_rankType; }
    bool isGuildRanking() const;
    const std::vector<DataStruct::RankInfoPlayer>& getTopPlayers() const { return m_topPlayerList; }
    const std::vector<DataStruct::RankInfoPlayer>& getRestPlayers() const { return m_restPlayerList; }
    const std::vector<DataStruct::RankInfoGuild>& getRestGuilds() const { return m_restGuildList; }

private:
    void startCountdown();
    void fillPlayerRow(engine::Widget& row, const DataStruct::RankInfoPlayer& entry, int index);
    void fillGuildRow(engine::Widget& row, const DataStruct::RankInfoGuild& entry);
    // The name in the middle of the row when no second line comes under it.
    void placeRowName(engine::Widget& row);
    static void showAvatar(engine::ImageView& image, int avatar);
    static void gotoRoleInfo(const DataStruct::RankInfoPlayer& entry);

    engine::Widget* m_cellTemplate = nullptr;
    // Where the own bar's name stands above a second line.
    float m_barNameY = 0;
    engine::TableView* m_tableView = nullptr;
    int m_rankType = 0;
    int m_cellCount = 0;
    std::vector<DataStruct::RankInfoGuild> m_guildList;
    std::vector<DataStruct::RankInfoPlayer> m_playerList;
    std::vector<DataStruct::RankInfoGuild> m_restGuildList;
    std::vector<DataStruct::RankInfoPlayer> m_restPlayerList;
    std::vector<DataStruct::RankInfoPlayer> m_topPlayerList;
    std::vector<DataStruct::RankInfoGuild> m_topGuildList;
    // Indexes into the screen's own copies; -1 when the list holds no own entry.
    int m_myGuildIndex = -1;
    int m_myPlayerIndex = -1;
};
