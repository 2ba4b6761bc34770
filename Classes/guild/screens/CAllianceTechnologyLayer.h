// The guild technology screen: one page of technologies at a time (two kinds, two tiers) as a horizontal strip,
// the selected technology in the centre with its level, progress light and value lines, the four contribution
// buttons with their costs and the contribution cooldown with its paid reset, the recommend and level-up buttons
// for leaders and managers, and the animations of the entrance and of the server's answer to a contribution.
// Written in three files: pages and list (here), detail and contribution (...Detail.cpp), animations
// (...Effects.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/BaseLayer.h"
#include "core/widget/TabBar.h"
#include "engine/scene/actions/ActionInterval.h"
#include "engine/ui/TableView.h"
#include "guild/screens/GuildTechRules.h"

class CAllianceTechItem;

namespace engine {
class Text;
class Button;
}  // namespace engine

class CAllianceTechnologyLayer : public BaseLayer,
                                 public engine::TableViewDataSource,
                                 public engine::TableViewDelegate {
public:
    static constexpr float kCellSide = 130;
    static constexpr float kListWidth = 640;
    // The tags of the buttons, as the layout gives them.
    enum ButtonTag : int {
        BT_production = 1,
        BT_military = 2,
        BT_recommend = 100,
        BT_food = 101,
        BT_crystal = 102,
        BT_iron = 103,
        BT_gold = 104,
        BT_levelUp = 105,
    };
    static constexpr int kBarTag = 1000;
    static constexpr int kLightTag = 1001;
    // The board's idle effect plays once, after this many seconds or on the first change of a technology.
    static constexpr float kBoardDelay = 6;

    static const std::string& getKey();

    CAllianceTechnologyLayer();
    ~CAllianceTechnologyLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;

    std::ptrdiff_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, std::ptrdiff_t index) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    // ---- What journeys and the gallery read ----
    int getKind() const { return m_kind; }
    int getTier() const { return m_tier; }
    int getSelectedIndex() const { return m_selectedIndex; }
    bool isSecondTierOpen() const { return m_secondTierOpen; }
    bool isEnterAnimationDone() const { return m_enterAnimDone; }
    bool isResetDialogOpen() const { return m_resetDialogOpen; }
    bool hasBoardPlayed() const { return m_boardPlayed; }
    const std::vector<const CAllianceTechItem*>& getRows() const { return m_rows; }
    engine::TableView* getTableView() const { return m_tableView; }

private:
    // ---- Pages and list ----
    void InitPanel();
    void InitTabBar();
    void InitData();
    void UpdateTabBarBtn();
    void ResetTopTabBar(bool usePreselection);
    void EventOnTab(int index);
    void OnTypeBtnClick(int tag);
    void SetInitItemByRecommend();
    void SetInitCurSelIndex();
    void SetTopTabBtnAndTabviewAfterAnim();
    void SetSingleCell(engine::Widget* item, std::ptrdiff_t index);
    void ResetSelectCell(engine::TableViewCell* cell);
    void reloadKeepingOffset();
    int firstTierSum(int kind) const;
    int threshold() const;
    const CAllianceTechItem* row(std::ptrdiff_t index) const;
    // What a technology shows now, from the guild's node of its type and the rows of its line.
    struct TechShown {
        GuildTechRules::Progress progress;
        int maxLevel = 0;
        const CAllianceTechItem* next = nullptr;
    };
    static TechShown techShown(const CAllianceTechItem& tech);
    // The technology's picture in the panel, under the skill mask.
    static void setTechIcon(engine::Widget& panel, const std::string& icon, float scale);

    // ---- Detail and contribution ----
    void UpdateCenterPanel(std::ptrdiff_t index);
    void SetCostResNum();
    void SetResetCd();
    void ClearCDBtnHandleHelper(bool update);
    void OnDialogConfirmHandle();
    void OnDialogCancelHandle();
    void OnRecommendBtnClick(int tag);
    void UpdateTimer(float value);
    std::int64_t cooldownRemaining() const;

    // ---- Animations ----
    void PlayEnterAnimation();
    void finishEntrance();
    std::vector<engine::Ref<engine::ActionInterval>> GetTabViewFadeInAction(float baseDelay);
    // Where the kind marker stands for the kind shown.
    engine::Vec2 kindMarkerSpot();
    void slideKindMarker();
    void slideCellsIn(float delay);
    void PlayCircurtBoardSpineAnime();
    void onContributionAnswered(int guildExp, int roleScore, int techExp, std::uint32_t rate, int resType);
    void ShowFloatLabel(const std::vector<int>& kinds, const std::vector<int>& values);
    void PlayCritSpineAnim(int resType, std::uint32_t rate);
    void ClearParticleAnime(engine::Node* node);
    void PlayParticleFeedbackAnim();
    void ClearSpineAnime(engine::Node* node);
    void PlayCritNumAction(int value);

    int m_kind = 1;
    int m_tier = 0;
    std::vector<const CAllianceTechItem*> m_rows;
    std::ptrdiff_t m_selectedIndex = 0;
    engine::TableViewCell* m_selectedCell = nullptr;
    bool m_secondTierOpen = false;
    bool m_preselect = false;
    int m_preselectId = 0;
    bool m_enterAnimDone = false;
    float m_boardTimer = 0;
    bool m_boardPlayed = false;
    bool m_resetDialogOpen = false;

    std::unique_ptr<TabBar> m_tabBar;
    engine::TableView* m_tableView = nullptr;
    engine::Widget* m_tabPanel = nullptr;
    engine::Widget* m_centerPanel = nullptr;
    engine::Widget* m_bottomPanel = nullptr;
    engine::Widget* m_starPanel = nullptr;
    engine::Widget* m_showPanel = nullptr;
    engine::Widget* m_timePanel = nullptr;
    engine::Widget* m_critLabel = nullptr;
    engine::Widget* m_particlePanel = nullptr;
    engine::Widget* m_boardPanel = nullptr;
    engine::Widget* m_fullPanel = nullptr;
    engine::Widget* m_listPanel = nullptr;
    engine::Widget* m_cellTemplate = nullptr;
    engine::Vec2 m_tabPanelPos;
    engine::Vec2 m_centerPanelPos;
    engine::Vec2 m_bottomPanelPos;
    engine::Vec2 m_starPanelPos;
    engine::Vec2 m_critLabelPos;
    engine::Vec2 m_particleTarget;
    engine::Vec2 m_markerPos;
};
