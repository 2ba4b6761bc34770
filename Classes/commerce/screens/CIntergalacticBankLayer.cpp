/*
 * Opens the bank screen, switches its two tabs and reacts to the messages that change deposits or
 * guild totals. The tab gives the deposit kind, from which the term rows and then their statuses
 * are loaded; the list, the buttons and the dialogs work from these two parallel vectors and the
 * selected row. The order counts: terms come before statuses, the amount before the list, and the
 * bottom buttons last, because updating them also fits the list to the room that is left.
 */
#include "commerce/screens/CIntergalacticBankLayer.h"

#include <algorithm>
#include <cstdio>

#include "base/ResourceNames.h"
#include "commerce/state/CIntergalacticBankProxy.h"
#include "config/rows/bankCycleItem.h"
#include "core/Param.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/widget/TabBar.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"

const std::string& CIntergalacticBankLayer::getKey() {
    // Built on the first call and kept for the program's run, so the returned reference stays
    // valid. Being static, the function can be called for the base class before this object's own
    // members exist.
    static const std::string key(Res::path_IntergalacticBankLayer);
    return key;
}

CIntergalacticBankLayer::CIntergalacticBankLayer() : BaseLayer(getKey()) {}

// Defined here and not in the header, where TabBar is only declared: the unique_ptr needs the full
// type to delete it.
CIntergalacticBankLayer::~CIntergalacticBankLayer() = default;

bool CIntergalacticBankLayer::init() {
    if (!BaseLayer::init()) return false;
    listenToBroadcastsOnly();
    int tab = BankRules::T_gold;
    // A missing parameter or a number other than the two tabs leaves m_tab at its default, gold.
    // This comes before the first use of kind(), which is derived from m_tab: tab 0 asks for kind
    // 1, tab 1 for kind 2.
    if (Param::probe(getParam(), tab) && (tab == BankRules::T_gold || tab == BankRules::T_time)) m_tab = tab;
    InitTabBar();
    auto bank = CIntergalacticBankProxy::getInstance();
    // Opening counts as a use of goods, so the first automatic use has to wait the full spacing.
    m_lastAutoUse = TimerManager::getInstance()->getSeverTime();
    bank->SendMsgC2SReqGuildDeposit(kind());

    m_list = &widget<engine::ListView>("ListView_choose");
    m_itemModel = &widget("Panel_list_item");
    m_list->setItemModel(m_itemModel);
    // Read before fitList first widens the margin. fitList starts from this value on each call;
    // starting from the list's current margin would make the gaps grow with every call.
    m_rowSpacing = m_list->getItemsMargin();
    m_list->removeAllItems();
    m_list->setScrollBarEnabled(false);
    m_list->setClippingEnabled(true);
    m_list->setBounceEnabled(true);
    for (const char* name : {"Button_invate", "Button_0", "Button_1", "Button_2", "Button_add", "Button_minus"}) {
        auto& button = widget<engine::Button>(name);
        button.addClickEventListener([this](engine::Widget* sender) { OnBtnClickHandle(sender); });
    }
    // These three keep their tags for good, while Button_0 to Button_2 get theirs from
    // UpdateBottomBtn by the status of the selected row. OnBtnClickHandle goes by the tag alone.
    widget("Button_invate").setTag(BankRules::BT_invite);
    widget("Button_add").setTag(BankRules::BT_add);
    widget("Button_minus").setTag(BankRules::BT_minus);
    m_slider = &widget<engine::Slider>("Slider_2");
    m_slider->setMaxPercent(BankRules::kSliderSteps);
    m_slider->setPercent(0);
    m_slider->addEventListener(
        [this](engine::Slider* sender, engine::Slider::Event event) { OnSliderEventHandler(sender, event); });
    // The light's place in the layout, taken before UpdateProgressPan runs for the first time.
    m_lightBase = widget(&widget("Panel_deposit"), "img_progress_light").getPosition();

    m_selectedRow = 0;
    UpdateSlideData();
    UpdateSliderNum();
    UpdateProgressPan();
    UpdateStallData();
    UpdateStallState();
    RedPointHandle();
    UpdateList();
    UpdateBottomBtn();
    return true;
}

void CIntergalacticBankLayer::fitList() {
    // The list hangs under the guild panel and reaches down to the slider, or to the buttons while the slider is
    // hidden, however tall the window; it ends at a row's edge (see BankRules::listHeight).
    engine::Node* root = getRootPanel();
    engine::Node* holder = m_list->getParent();
    if (!root || !holder) return;
    // The list's position is brought into the root's coordinates to be compared with the panels
    // below. Their positions are used as they stand, so both panels must lie directly in the root
    // with their origin at the bottom edge.
    const float top = root->convertToNodeSpace(holder->convertToWorldSpace(m_list->getPosition())).y;
    const auto& slider = widget("Panel_slider");
    const auto& floor = slider.isVisible() ? slider : widget("Panel_bottom_btn");
    const float bottom = floor.getPosition().y + floor.getContentSize().height + kListGap;
    // Without room between the two edges the list keeps its present size and spacing.
    if (top <= bottom) return;
    const float rowHeight = m_list->getItemModel() ? m_list->getItemModel()->getContentSize().height : 0;
    const int rows = static_cast<int>(m_terms.size());
    const float height = BankRules::listHeight(top - bottom, rows, rowHeight, m_rowSpacing, kRowPeek);
    // The terms are the bank's table, so on a frame taller than the layout's, where they all fit with room to
    // spare, they share the list's height, an even gap between each two, rather than leave its foot empty.
    float spacing = m_rowSpacing;
    // The height of all rows at the layout's spacing. Four rows of 100 with gaps of 5 take 415; in
    // a height of 500 the spare 85 is split over three gaps, about 28.3 more for each. The check
    // for more than one row also keeps the division from having a zero divisor.
    const float all = static_cast<float>(rows) * rowHeight + static_cast<float>(std::max(rows - 1, 0)) * m_rowSpacing;
    if (getSize().height > kLayoutHeight && rows > 1 && all < height)
        spacing += (height - all) / static_cast<float>(rows - 1);
    m_list->setItemsMargin(spacing);
    // What stood at the list's top stays there: the list's own resizing keeps its bottom.
    const engine::Vec2 inner = m_list->getInnerContainerPosition();
    // How far the content's top is scrolled above the list's top. With a list of 300 and content
    // of 500, a position of -200 is the top and gives 0, and -150 gives 50.
    const float fromTop = inner.y + m_list->getInnerContainerSize().height - m_list->getContentSize().height;
    m_list->setContentSize({m_list->getContentSize().width, height});
    const float content = m_list->getInnerContainerSize().height;
    // In that example a new height of 400 gives -100 + 50 = -50, still 50 from the top. The clamp
    // stops at the content's two ends; its lower bound must not exceed 0, so the inner container
    // may not be shorter than the list.
    m_list->setInnerContainerPosition({inner.x, std::clamp(height - content + fromTop, height - content, 0.0f)});
}

void CIntergalacticBankLayer::InitTabBar() {
    std::vector<engine::Button*> buttons;
    std::vector<engine::Node*> masks;
    // Buttons and masks are gathered in tab order, so the index that the tab bar reports is the
    // tab number itself.
    for (int i = 0; i < kTabs; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "panel_btn_%d", i);
        auto& button = widget<engine::Button>(&widget(name), "btn_goods");
        buttons.push_back(&button);
        masks.push_back(&widget(button.getParent(), "panel_mask"));
    }
    m_tabBar = std::make_unique<TabBar>();
    m_tabBar->init(buttons, masks);
    m_tabBar->addClickEventListener([this](int index) { EventOnTab(index); });
    m_tabBar->setButtonEnabledByIndex(m_tab);
}

void CIntergalacticBankLayer::EventOnTab(int index) {
    // A tap on the open tab changes nothing: the selection, the scroll position and the chosen
    // amount stay.
    if (index == m_tab) return;
    m_tab = index;
    m_selectedRow = 0;
    CIntergalacticBankProxy::getInstance()->SendMsgC2SReqGuildDeposit(kind());
    UpdateProgressPan();
    UpdateStallData();
    UpdateStallState();
    // The amount of the new tab first, so that the free rows show its yields at once.
    UpdateSlideData();
    UpdateList();
    UpdateBottomBtn();
    // The wait for automatic use of goods starts anew with each change of tab.
    m_lastAutoUse = TimerManager::getInstance()->getSeverTime();
}

void CIntergalacticBankLayer::UpdateStallData() {
    m_terms = CIntergalacticBankProxy::getInstance()->GetBankStallItemByType(kind());
}

void CIntergalacticBankLayer::UpdateStallState() {
    auto bank = CIntergalacticBankProxy::getInstance();
    // Rebuilt with one status per term, in the same order, so that a row number fits both vectors.
    // It must run again whenever m_terms is reloaded.
    m_statuses.clear();
    for (std::size_t row = 0; row < m_terms.size(); ++row)
        m_statuses.push_back(bank->GetStatusById(depositIdOf(static_cast<int>(row))));
}

int CIntergalacticBankLayer::depositIdOf(int row) const {
    if (row < 0 || row >= static_cast<int>(m_terms.size())) return 0;
    // The id is made from the kind and the term's days, not from the row, so it does not depend on
    // the table's order.
    return DataStruct::SBankDeposit::depositId(kind(), m_terms[static_cast<std::size_t>(row)]->m_day);
}

const bankCycleItem* CIntergalacticBankLayer::selectedTerm() const {
    if (m_selectedRow < 0 || m_selectedRow >= static_cast<int>(m_terms.size())) return nullptr;
    // A row counts as selected only when it has a status as well as a term.
    if (m_selectedRow >= static_cast<int>(m_statuses.size())) return nullptr;
    return m_terms[static_cast<std::size_t>(m_selectedRow)];
}

void CIntergalacticBankLayer::RedPointHandle() {
    const int mask = CIntergalacticBankProxy::getInstance()->getMatureMask();
    auto& gold = widget(&widget("panel_btn_0"), "img_star");
    auto& time = widget(&widget("panel_btn_1"), "img_star");
    // Each kind has its own bit: with both matured both tabs are starred.
    gold.setVisible((mask & CIntergalacticBankProxy::MF_gold) != 0);
    time.setVisible((mask & CIntergalacticBankProxy::MF_time) != 0);
}

void CIntergalacticBankLayer::updateListKeepingOffset() {
    // The raw position is put back, which fits as long as the redraw leaves the content's height
    // as it was; the callers do not reload the terms.
    const engine::Vec2 offset = m_list->getInnerContainerPosition();
    UpdateList();
    m_list->setInnerContainerPosition(offset);
}

void CIntergalacticBankLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage) return;
    switch (layerMessage->type) {
        case LayerMessage::MT_bank_deposits_init:
            UpdateStallState();
            updateListKeepingOffset();
            UpdateBottomBtn();
            RedPointHandle();
            break;
        case LayerMessage::MT_bank_deposit_removed: {
            int id = 0;
            int depositKind = 0;
            int term = 0;
            // A removal of the other kind has no row on this tab, but the stars below are still
            // refreshed, since they cover both kinds.
            if (Param::probe(layerMessage->param.get(), id, depositKind, term) && depositKind == kind()) {
                // The row of that term in this tab's table, whatever the table's order.
                for (std::size_t row = 0; row < m_terms.size() && row < m_statuses.size(); ++row) {
                    if (m_terms[row]->m_day != term) continue;
                    // Set directly, so that only this row is redrawn and the others keep their
                    // statuses. The buttons follow in case it is the selected row.
                    m_statuses[row] = DataStruct::SBankDeposit::eds_Non;
                    UpdateSomeList(static_cast<int>(row));
                    UpdateBottomBtn();
                    break;
                }
            }
            RedPointHandle();
            break;
        }
        case LayerMessage::MT_bank_guild_deposit: {
            int depositKind = 0;
            // Totals of the other kind are passed over; EventOnTab draws the panel again when that
            // tab is opened.
            if (Param::probe(layerMessage->param.get(), depositKind) && depositKind == kind()) {
                UpdateProgressPan();
                updateListKeepingOffset();
            }
            break;
        }
        default: break;
    }
}
