// The bank: on two tabs (gold, speed-up time) the terms of the kind as a list with rate, yield and time left, an
// amount slider for a new deposit, the guild's totals of the kind over its bonus tiers, and the buttons that fit
// the selected row: deposit, end early, collect, renew. Opened with one int, the tab. The files:
// CIntergalacticBankLayer.cpp (opening, tabs, messages, stars), CIntergalacticBankLayerList.cpp (the term list),
// CIntergalacticBankLayerSlider.cpp (the amount), CIntergalacticBankLayerDialogs.cpp (the buttons and dialogs) and
// CIntergalacticBankLayerGuild.cpp (the guild panel and the invitation).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commerce/screens/BankRules.h"
#include "commerce/screens/SteadyTap.h"
#include "core/BaseLayer.h"
#include "engine/ui/Slider.h"

class TabBar;
class bankCycleItem;
class bankGuildItem;

namespace engine {
class ListView;
}

class CIntergalacticBankLayer : public BaseLayer {
public:
    static constexpr int kTabs = 2;
    // The speed-up goods that the time tab uses when the pool holds the amount back.
    static constexpr int kSpeedUpGoodsType = 3;
    static constexpr int kCommonSpeedUpFunType = 2;
    // The common speed-up pool's type.
    static constexpr int kCommonPool = 2;
    // Between the list and the slider, or the buttons.
    static constexpr float kListGap = 10;
    // How much of a row cut at the list's foot shows: its top edge, none of its figures.
    static constexpr float kRowPeek = 14;
    // The height the layout is drawn for: on a taller frame the terms spread over the list's room.
    static constexpr float kLayoutHeight = 960;

    static const std::string& getKey();

    CIntergalacticBankLayer();
    ~CIntergalacticBankLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;

    void EventOnTab(int index);
    void OnBtnClickHandle(engine::Widget* sender);
    void OnSliderEventHandler(engine::Slider* sender, engine::Slider::Event event);
    void OnListItemTouch(engine::Widget* sender, engine::TouchEventType phase);

    void InitTabBar();
    void UpdateStallData();
    void UpdateStallState();
    void UpdateList();
    void UpdateSomeList(int row);
    void UpdateListByYield();
    void UpdateSlideData();
    void UpdateSliderNum();
    void UpdateSlideText();
    void UpdateProgressPan();
    void UpdateBottomBtn();
    void RedPointHandle();

    void DepositHelp();
    void OnDialogConfirmHandle();
    // True, with a notice, when the amount is more than the player holds now.
    bool refusedAsShort() const;
    void GetDepositHelp(bool update);
    void GetDepositDialogConfirm();
    void GetDepositDialogCancel();
    void RenewDepositHelp();
    void RenewDepositDialogConfirm();
    void EndDepositHelp();
    void EndDepositDialogConfirm();

    int getTab() const { return m_tab; }
    int getMaximum() const { return m_maximum; }
    int getAmount() const { return m_amount; }
    int getSelectedRow() const { return m_selectedRow; }
    int getGuildBonusPercent() const { return m_guildBonusPercent; }
    bool isCollectDialogOpen() const { return m_collectDialogOpen; }
    const std::vector<int>& getRowStatuses() const { return m_statuses; }
    TabBar* getTabBar() const { return m_tabBar.get(); }

private:
    int kind() const { return BankRules::kindOf(m_tab); }
    // The deposit id of a term row; 0 outside the rows.
    int depositIdOf(int row) const;
    // The term row that is selected, or null (no rows, or the selection outside them).
    const bankCycleItem* selectedTerm() const;
    BankRules::Holding holding() const;
    // The time tab's automatic use of speed-up goods, at most every few seconds of server time.
    void useSpeedUpGoods();
    void invite();
    void fitList();
    // Redraws the list as UpdateList does, keeping where it was scrolled.
    void updateListKeepingOffset();
    // A dialog's button: runs the function only while the screen is still open.
    std::function<void()> whileOpen(void (CIntergalacticBankLayer::*handler)());

    std::unique_ptr<TabBar> m_tabBar;
    engine::ListView* m_list = nullptr;
    engine::Widget* m_itemModel = nullptr;
    // The gap between two rows that the layout gives, before a tall frame widens it.
    float m_rowSpacing = 0;
    engine::Slider* m_slider = nullptr;
    engine::Vec2 m_lightBase;
    int m_tab = BankRules::T_gold;
    int m_maximum = 0;
    int m_amount = 0;
    Utils::SteadyTap m_tap;
    int m_selectedRow = -1;
    int m_guildBonusPercent = 0;
    std::vector<const bankGuildItem*> m_tiers;
    std::vector<const bankCycleItem*> m_terms;
    std::vector<int> m_statuses;
    bool m_collectDialogOpen = false;
    std::int64_t m_lastAutoUse = 0;
};
