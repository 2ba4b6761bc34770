// The world boss popup: four difficulty tabs, a carousel of the level's boss groups, the selected group's name,
// animation and respawn countdown, the list of its bosses with their tiles and life, and the ways on to the
// description, the rewards, each boss's ranking and the boss on the world map. Opened from a boss on the world
// map with its id, or bare from the tasks and the home base.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/BaseLayer.h"
#include "engine/ui/TableView.h"

class TabBar;
class BossItem;

namespace DataStruct {
struct WorldBossGroupInfo;
}

class WorldBossLayer : public BaseLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr int kTabs = 4;
    static constexpr float kSlotWidth = 100;
    static constexpr float kSlideSeconds = 0.2f;

    static const std::string& getKey();
    static float mathZ(float a, float b, float c, float d);

    WorldBossLayer();
    ~WorldBossLayer() override;

    bool init() override;
    void initUI();
    void initTabBar();
    void onTabClick(int tab);
    void handleEvent(BaseMessage& message) override;
    void update(float dt) override;

    void updateBossCount();
    void updateBossView();
    void initTableView();
    void initBossUI();
    void moveBossUI(int delta);
    void updateBossUIPosZ();
    void sortDepth();
    void updateTimeTxt();

    void iconPanelClick(engine::Widget& icon);
    void leftBtnClickHandler();
    void rightBtnClickHandler();
    void bossDropBtnClick();
    void bossInfoBtnClick();
    void bossItemRankBtnClick(int index);
    void posTxtClick(int index);
    void infoCloseButtonClickHandler();
    void infoCloseHandler();
    void setBossInfoContent(const std::string& text);

    std::ptrdiff_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, std::ptrdiff_t index) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    int getTab() const { return m_tab; }
    int getSelectedGroup() const { return m_selected; }
    int getBossCount() const { return m_bossCount; }
    int getOpeningBossId() const { return m_openingBossId; }
    engine::TableView* getTableView() const { return m_tableView; }

private:
    struct CarouselIcon {
        engine::Widget* icon;
        int slot;
        int group;
    };

    const DataStruct::WorldBossGroupInfo* selectedGroup() const;
    const BossItem* selectedBossRow() const;
    void selectGroup(int group, int delta);
    void updateListItem(engine::Widget& row, int index);

    std::unique_ptr<TabBar> m_tabBar;
    int m_tab = 0;
    int m_selected = -1;
    int m_openingBossId = -1;
    int m_bossCount = 0;
    engine::TableView* m_tableView = nullptr;
    std::vector<CarouselIcon> m_icons;
    engine::Widget* m_rowTemplate = nullptr;
    engine::Widget* m_iconTemplate = nullptr;
    engine::Widget* m_info = nullptr;
};
