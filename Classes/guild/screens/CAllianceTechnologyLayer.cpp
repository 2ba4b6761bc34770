/*
 * Turns the chosen kind and tier into a page of technology rows and shows it as a strip of reused
 * cells with one cell selected. A tab or kind click fetches the rows again and reloads the table,
 * and building the cell at the selected index also fills the centre panel. The rows, the selected
 * index and the selected cell belong together: the cell pointer is borrowed from the table, so it
 * is dropped before a reload. Broadcasts make the screen read the proxies again while the strip
 * keeps its scroll position.
 */
#include "guild/screens/CAllianceTechnologyLayer.h"

#include <climits>
#include <cstdio>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/CAllianceTechItem.h"
#include "config/rows/InitialItem.h"
#include "config/rows/ResPathItem.h"
#include "core/SoundManager.h"
#include "core/TimerManager.h"
#include "core/UIManager.h"
#include "core/message/LayerMessage.h"
#include "core/util/ImageLookup.h"
#include "core/util/SkeletonAnimation.h"
#include "core/util/TemplateCell.h"
#include "core/widget/ClippedNode.h"
#include "engine/render/ProgressSprite.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "guild/screens/GuildTechRules.h"
#include "guild/state/CAllianceTechProxy.h"
#include "guild/state/GuildProxy.h"

namespace {

constexpr const char* kSecondTierKey = "Alliancebuild_Magic_Total_LV";
// Given to the template copy inside each cell, so that a later redraw can find it from the cell
// alone.
constexpr const char* kItemName = "tableViewItem";
constexpr const char* kIconName = "iconNode";
constexpr const char* kIconMask = "items/item_skill_mask.png";
constexpr const char* kBarFrame = "items2/img_res_light_progress.png";
constexpr float kCellIconScale = 0.7f;
// Used for the picture and for a cell's progress bar, each within its own panel, so a change here
// moves both.
constexpr engine::Vec2 kIconPosition{50, 50};
constexpr int kCellTag = 1;
// After a kind change the cells slide in once the marker has moved.
constexpr float kKindChangeDelay = 0.4f;

std::string text(const std::string& key) {
    return Localization::getInstance()->getLocalization(key);
}

}  // namespace

const std::string& CAllianceTechnologyLayer::getKey() {
    static const std::string key = "csd/Alliance_Technology_Layer.csb";
    return key;
}

// The destructor clears the proxy's flag again, so the flag spans the life of this object and not
// only the time it is visible.
CAllianceTechnologyLayer::CAllianceTechnologyLayer() : BaseLayer(getKey()) {
    CAllianceTechProxy::getInstance()->m_isScreenOpen = true;
}

// The table, the tab bar's listener and the timer all hold this object, so each is made to let go
// here; a callback after destruction would reach freed memory. The table is still null when init
// stopped early.
CAllianceTechnologyLayer::~CAllianceTechnologyLayer() {
    if (m_tableView) {
        m_tableView->setDelegate(nullptr);
        m_tableView->setDataSource(nullptr);
    }
    m_tabBar.reset();
    TimerManager::getInstance()->removeCallBack(this);
    CAllianceTechProxy::getInstance()->m_isScreenOpen = false;
}

bool CAllianceTechnologyLayer::init() {
    if (!BaseLayer::init()) return false;
    listenToBroadcastsOnly();
    InitPanel();
    return true;
}

// Sets up state before the table exists, because the cells that reloadData asks for need m_rows,
// m_selectedIndex and m_cellTemplate. The entrance animation comes last, when all panels are
// known.
void CAllianceTechnologyLayer::InitPanel() {
    m_tabPanel = &widget("tab_btn_panel");
    // The layout positions are recorded while nothing has moved yet; the entrance started at the
    // end of this method comes after them.
    m_tabPanelPos = m_tabPanel->getPosition();
    m_centerPanel = &widget("Panel_center");
    m_centerPanelPos = m_centerPanel->getPosition();
    m_bottomPanel = &widget("panel_bottom_1");
    m_bottomPanelPos = m_bottomPanel->getPosition();
    m_starPanel = &widget(m_centerPanel, "Panel_star");
    m_starPanelPos = m_starPanel->getPosition();
    m_showPanel = &widget("Panel_show");
    m_timePanel = &widget(m_showPanel, "Panel_time");
    m_timePanel->setVisible(false);
    m_critLabel = &widget(m_centerPanel, "BitmapFontLabel__crit");
    m_critLabelPos = m_critLabel->getPosition();
    m_critLabel->setVisible(false);
    m_particlePanel = &widget(m_showPanel, "Panel_particle");

    // The marker is moved further down to suit the starting kind, so its layout position has to be
    // saved first.
    m_markerPos = widget(m_tabPanel, "second_class_img").getPosition();
    InitTabBar();
    auto& description = widget<engine::Text>(m_showPanel, "Text_desc");
    description.setTextAreaSize({240, 80});
    m_boardPanel = &widget(m_showPanel, "Panel_circurt_board");
    m_fullPanel = &widget(m_showPanel, "Panel_skill_full");
    m_fullPanel->setVisible(false);
    // The looping glow sits inside the hidden panel, so showing or hiding m_fullPanel is enough to
    // control it. If the skeleton cannot be made, the panel simply has no glow.
    if (auto glow = Utils::createSkeletonAnimation("Kejizhongxin.json", "", 1)) {
        glow->setAnimation(0, "idle", true);
        glow->setAnchorPoint({0.5f, 0.5f});
        const engine::Size size = m_fullPanel->getContentSize();
        glow->setPosition({size.width / 2, size.height / 2});
        glow->setName("Kejizhongxin");
        m_fullPanel->addChild(glow);
    }
    m_listPanel = &widget("panel_listview");
    m_listPanel->setSwallowTouches(false);
    m_cellTemplate = &widget("skill_panel");
    // Serves only as the pattern for the copies in the cells, so it is not shown itself.
    m_cellTemplate->setVisible(false);

    // The order matters from here on: this call picks kind and tier, InitData reads the rows of
    // that page, and SetInitCurSelIndex searches those rows for the recommended technology.
    // Searched earlier, the list would still be empty.
    SetInitItemByRecommend();
    widget(m_tabPanel, "second_class_img").setPosition(kindMarkerSpot());
    InitData();
    UpdateTabBarBtn();
    SetInitCurSelIndex();

    // At 640 wide with cells of 130, just under five cells are in view at once.
    engine::Ref<engine::TableView> table = engine::TableView::create(this, {kListWidth, kCellSide});
    table->setDirection(engine::TableView::Direction::horizontal);
    table->setPosition({0, 0});
    table->setAnchorPoint({0, 0});
    table->setVerticalFillOrder(engine::TableView::FillOrder::topDown);
    table->setDelegate(this);
    m_listPanel->addChild(table);
    // A borrowed pointer: the list panel, as the parent, keeps the table alive after the local
    // reference ends.
    m_tableView = table;
    m_tableView->reloadData();

    auto& star = widget<engine::Button>(m_centerPanel, "Button_mark_star");
    // The tag is read at the time of the click and tells the shared handler which button it was.
    // Capturing the button by reference works because the listener is set on that same button.
    onClick(star, [this, &star] { OnRecommendBtnClick(star.getTag()); });
    auto& upgrade = widget<engine::Button>(m_centerPanel, "Button_upgrade");
    onClick(upgrade, [this, &upgrade] { OnRecommendBtnClick(upgrade.getTag()); });
    // The particles fly to the technology's picture, across the middle of the bottom panel.
    auto& target = widget("Image_71");
    const engine::Vec2 world = target.convertToWorldSpace(target.getPosition());
    m_particleTarget = m_bottomPanel->convertToNodeSpace(world);
    // Only the converted height is kept; x is replaced by half the panel's width, so the target
    // stays centred wherever the picture stands.
    m_particleTarget.x = m_bottomPanel->getContentSize().width / 2;

    // Registered under this object as the key, the same key the destructor passes to
    // removeCallBack.
    TimerManager::getInstance()->addCallBack([this](float value, void*) { UpdateTimer(value); }, this);
    PlayEnterAnimation();
}

// Looks up buttons in m_tabPanel and m_bottomPanel, so InitPanel must have found both before this
// call.
void CAllianceTechnologyLayer::InitTabBar() {
    auto& first = widget("first_btn_panel");
    auto& second = widget("second_btn_panel");
    m_tabBar = std::make_unique<TabBar>();
    m_tabBar->init({&widget<engine::Button>(&first, "first_btn_panel_btn_1"),
                    &widget<engine::Button>(&second, "second_btn_panel_btn_1")},
                   {&widget(&first, "Image_bottom_disable"), &widget(&second, "Image_bottom_disable")});
    m_tabBar->addClickEventListener([this](int index) { EventOnTab(index); });
    m_tabBar->setButtonEnabledByIndex(0, false);
    // m_secondTierOpen is still false here, so this stays on the first tab. A preselected second
    // tier is shown on the bar later, by SetTopTabBtnAndTabviewAfterAnim.
    ResetTopTabBar(false);
    for (const char* name : {"military_button", "production_btn"}) {
        auto& button = widget<engine::Button>(m_tabPanel, name);
        onClick(button, [this, &button] { OnTypeBtnClick(button.getTag()); });
    }
    for (const char* name : {"Button_cost_1", "Button_cost_2", "Button_cost_3", "Button_cost_4"}) {
        auto& button = widget<engine::Button>(m_bottomPanel, name);
        onClick(button, [this, &button] { OnRecommendBtnClick(button.getTag()); });
    }
}

int CAllianceTechnologyLayer::threshold() const {
    const auto* initial = ItemManager::getInstance()->getItem<InitialItem>(Item::IT_initial, kSecondTierKey);
    // Without the row the second tier stays closed.
    return initial ? initial->m_Value : INT_MAX;
}

// The returned rows are dropped; only the total that the proxy writes into the out parameter is
// wanted.
int CAllianceTechnologyLayer::firstTierSum(int kind) const {
    int sum = 0;
    CAllianceTechProxy::getInstance()->GetAllianceTechVec(GuildTechRules::page(kind, 0), sum);
    return sum;
}

// Bounds-checked access to the current page. Null covers a negative cell index as well as an empty
// page, where m_selectedIndex is still 0, so callers have to test the result. The size is cast to
// a signed type so that the comparison with a signed index holds.
const CAllianceTechItem* CAllianceTechnologyLayer::row(std::ptrdiff_t index) const {
    if (index < 0 || index >= static_cast<std::ptrdiff_t>(m_rows.size())) return nullptr;
    return m_rows[static_cast<std::size_t>(index)];
}

// Joins the guild's node of this type with the highest level of its line and the following row. A
// type without a node is passed on as null, leaving it to GuildTechRules what such a technology
// shows. The strip and the centre panel both use this, so they agree on level and progress.
CAllianceTechnologyLayer::TechShown CAllianceTechnologyLayer::techShown(const CAllianceTechItem& tech) {
    TechShown shown;
    const auto& nodes = GuildProxy::getInstance()->m_guildInfo.m_techNodes;
    const auto found = nodes.find(tech.m_Type);
    int maxExp = 0;
    ItemManager::getInstance()->GetMaxLvlByType(tech.m_Type, shown.maxLevel, maxExp);
    // The next level is looked up as id plus one, which relies on the rows of a line having
    // consecutive ids. Past the last level the result may be null or another line's row, so the
    // level has to be checked before it is used.
    shown.next = ItemManager::getInstance()->getItem<CAllianceTechItem>(Item::IT_alliancmagic, tech.m_id + 1);
    shown.progress = GuildTechRules::progress(tech, found != nodes.end() ? &found->second : nullptr, shown.maxLevel,
                                              maxExp, shown.next);
    return shown;
}

// The first call for a panel makes the masked picture; later calls find it by name and only change
// its texture, so a reused cell keeps a single picture. The scale therefore counts only on that
// first call.
void CAllianceTechnologyLayer::setTechIcon(engine::Widget& panel, const std::string& icon, float scale) {
    const std::string path = Utils::getImagePath(icon);
    if (auto* shown = dynamic_cast<ClippedNode*>(panel.getChildByName(kIconName))) {
        shown->loadTexture(path);
    } else if (auto made = ClippedNode::createWithFile(path, kIconMask)) {
        made->setAnchorPoint({0.5f, 0.5f});
        made->setPosition(kIconPosition);
        made->setName(kIconName);
        made->setScale(scale);
        panel.addChild(made);
    }
}

// Has to run after a change of m_kind or m_tier and before the table reloads, since the cells
// index into m_rows. The sum is needed only to make the call.
void CAllianceTechnologyLayer::InitData() {
    int sum = 0;
    m_rows = CAllianceTechProxy::getInstance()->GetAllianceTechVec(GuildTechRules::page(m_kind, m_tier), sum);
}

void CAllianceTechnologyLayer::UpdateTabBarBtn() {
    int shownSum = 0;
    CAllianceTechProxy::getInstance()->GetAllianceTechVec(GuildTechRules::page(m_kind, m_tier), shownSum);
    // The second tier opens from the kind's first tier, whichever tier is shown.
    m_secondTierOpen = GuildTechRules::secondTierOpen(firstTierSum(m_kind), threshold());
    auto& first = widget("first_btn_panel");
    // Sixteen bytes hold the longest text: I(-2147483648) has 14 characters, plus the terminating
    // zero.
    char tab[16];
    std::snprintf(tab, sizeof tab, "I(%d)", shownSum);
    widget<engine::Text>(&first, "first_class_text").setString(tab);
}

// Moves only the tab bar and its images; m_tier and the rows stay as they are.
void CAllianceTechnologyLayer::ResetTopTabBar(bool usePreselection) {
    if (!m_tabBar) return;
    // The preselection decides only if it exists and was placed on the second tier. With m_tier 0
    // the choice falls to m_secondTierOpen below.
    if (usePreselection && m_preselect && m_preselectId > 0 && m_tier > 0) {
        m_tabBar->setButtonEnabledByIndex(1, false);
    } else {
        m_tabBar->setButtonEnabledByIndex(m_secondTierOpen ? 1 : 0, false);
    }
    // Both tabs take the same frame, blue for kind 1 and yellow otherwise. A tab without an
    // "Image" child is left alone.
    const std::string frame = Utils::getImagePath(m_kind == 1 ? "btn_blue_choose.png" : "btn_yellow_choose.png");
    for (int index = 0; index < GuildTechRules::kTiers; ++index) {
        if (auto* button = m_tabBar->GetButtonByIndex(index)) {
            if (auto* image = findWidget<engine::ImageView>(button, "Image")) {
                image->loadTexture(frame, engine::ImageSource::frame);
            }
        }
    }
}

// While the second tier is closed, a click on its tab only shows the message with the needed sum
// and puts the bar back on the first tab; rows and selection are untouched.
void CAllianceTechnologyLayer::EventOnTab(int index) {
    if (index == 1 && !m_secondTierOpen) {
        const std::string kindName = text(m_kind == 1 ? "product.GuildTechlayer" : "military.GuildTechlayer");
        UIManager::getInstance()->showAutoPopMsg(
            Localization::getInstance()->getLocalization("unlockSecond.GuildTechlayer", "%s", kindName, kindName,
                                                         threshold()),
            1.0f);
        m_tabBar->setButtonEnabledByIndex(0, false);
        return;
    }
    // Clicking the tier already shown keeps the selection and the scroll position.
    if (index == m_tier) return;
    m_tier = index;
    InitData();
    // The table may reuse or drop the old cell during the reload, so the pointer is cleared first.
    // Index 0 then makes the first cell the selected one, and building it fills the centre panel.
    m_selectedCell = nullptr;
    m_selectedIndex = 0;
    if (m_tableView) m_tableView->reloadData();
}

void CAllianceTechnologyLayer::OnTypeBtnClick(int tag) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    // Compares a button tag with a kind, which works only while BT_production and BT_military have
    // the same values as the matching K_ constants.
    if (tag == m_kind) return;
    m_kind = tag == BT_production ? GuildTechRules::K_production : GuildTechRules::K_military;
    InitData();
    slideKindMarker();
    if (!m_tableView) return;
    // Hidden during the reload so that the new cells are not seen at rest before they slide in.
    m_tableView->setVisible(false);
    m_selectedCell = nullptr;
    m_selectedIndex = 0;
    m_tableView->reloadData();
    if (!m_rows.empty()) slideCellsIn(kKindChangeDelay);
}

// When nothing is recommended, or the id has no row, kind and tier keep their defaults of 1 and 0.
// Otherwise the sums of both kinds are passed along, because the recommended class may belong to
// either kind.
void CAllianceTechnologyLayer::SetInitItemByRecommend() {
    m_preselectId = CAllianceTechProxy::getInstance()->GetTechIdByRecommType();
    const auto* recommended =
        m_preselectId > 0 ? ItemManager::getInstance()->getItem<CAllianceTechItem>(Item::IT_alliancmagic, m_preselectId)
                          : nullptr;
    if (!recommended) {
        m_preselect = false;
        return;
    }
    const auto placed = GuildTechRules::placeRecommended(recommended->m_Class, m_kind, m_tier, firstTierSum(1),
                                                         firstTierSum(2), threshold());
    m_kind = placed.kind;
    m_tier = placed.tier;
    m_preselect = placed.preselect;
}

// If the recommended id is the third row, i is 2 and the first reload selects that cell. If it is
// not on the page, the selection stays at 0.
void CAllianceTechnologyLayer::SetInitCurSelIndex() {
    if (!m_preselect || m_preselectId <= 0) return;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i]->m_id == m_preselectId) {
            m_selectedIndex = static_cast<std::ptrdiff_t>(i);
            return;
        }
    }
}

void CAllianceTechnologyLayer::SetTopTabBtnAndTabviewAfterAnim() {
    if (!m_tableView || !m_tabBar || !m_preselect || m_preselectId <= 0) return;
    ResetTopTabBar(true);
    // The content moves left by whole cells: index 3 gives -390, which puts the fourth cell at the
    // left edge of the strip.
    m_tableView->setContentOffset({-kCellSide * static_cast<float>(m_selectedIndex), 0}, false);
}

// Only the cell pointer is cleared; m_selectedIndex stays, so tableCellAtIndex recognises the
// selected cell again when it is built. The offset is written back without animation, so the strip
// does not visibly jump.
void CAllianceTechnologyLayer::reloadKeepingOffset() {
    if (!m_tableView) return;
    const engine::Vec2 offset = m_tableView->getContentOffset();
    m_selectedCell = nullptr;
    m_tableView->reloadData(engine::TableView::Reload::keepOffset);
    m_tableView->setContentOffset(offset, false);
}

void CAllianceTechnologyLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage) return;
    switch (layerMessage->type) {
        case LayerMessage::MT_guild_tech_node_changed: {
            bool changed = false;
            Param::read(layerMessage->param.get(), changed);
            if (changed) {
                if (!m_boardPlayed) {
                    m_boardTimer = 0;
                    PlayCircurtBoardSpineAnime();
                }
                // Rows and tab state come before the reload: the cells are built from m_rows, and
                // a new sum may have opened the second tier.
                InitData();
                UpdateTabBarBtn();
            }
            reloadKeepingOffset();
            return;
        }
        case LayerMessage::MT_guild_tech_reload: reloadKeepingOffset(); return;
        case LayerMessage::MT_guild_tech_donated: {
            int guildExp = 0, roleScore = 0, techExp = 0, rate = 0, resType = 0;
            // If the five values cannot be read, the answer is dropped and nothing is animated.
            if (!Param::read(layerMessage->param.get(), guildExp, roleScore, techExp, rate, resType)) return;
            onContributionAnswered(guildExp, roleScore, techExp, static_cast<std::uint32_t>(rate), resType);
            return;
        }
        case LayerMessage::MT_guild_tech_init:
            SetResetCd();
            SetCostResNum();
            SetCostResNum();
            return;
        case LayerMessage::MT_gold_changed:
        case LayerMessage::MT_food_changed:
        case LayerMessage::MT_iron_changed:
        // The cost colours depend on what the player owns, so a change of any of the four
        // resources repaints them.
        case LayerMessage::MT_crystal_changed: SetCostResNum(); return;
        default: return;
    }
}

std::ptrdiff_t CAllianceTechnologyLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<std::ptrdiff_t>(m_rows.size());
}

engine::Size CAllianceTechnologyLayer::tableCellSizeForIndex(engine::TableView* /*table*/, std::ptrdiff_t /*index*/) {
    return {kCellSide, kCellSide};
}

engine::Ref<engine::TableViewCell> CAllianceTechnologyLayer::tableCellAtIndex(engine::TableView* table,
                                                                              std::ptrdiff_t index) {
    const Utils::TemplateCell made = Utils::templateCell(*table, *m_cellTemplate, kCellTag);
    if (made.row) {
        made.row->setName(kItemName);
        // The row must not consume touches, since taps are meant to reach the table, which reports
        // them through tableCellTouched.
        made.row->setSwallowTouches(false);
    }
    // Later redraws ask the cell for its index to find the technology, so a reused cell needs the
    // new one at once.
    made.cell->setIdx(index);
    if (index == m_selectedIndex) {
        // Another cell still counts as selected, so it is redrawn first under its own index, which
        // differs from m_selectedIndex and so comes out dark. A negative index has no row and is
        // skipped.
        if (m_selectedCell && m_selectedCell != made.cell.get() && m_selectedCell->getIdx() >= 0) {
            SetSingleCell(findWidget(m_selectedCell, kItemName), m_selectedCell->getIdx());
        }
        m_selectedCell = made.cell.get();
        UpdateCenterPanel(index);
    } else if (m_selectedCell == made.cell.get()) {
        // A reused cell that showed the selection shows another technology now.
        m_selectedCell = nullptr;
    }
    SetSingleCell(made.row, index);
    return made.cell;
}

// Each cell holds a dark and a light set of the same widgets. Only the set that fits the selection
// is shown and filled; the hidden one keeps old contents. A change of selection therefore needs a
// full redraw of the cell, not just a switch of visibility.
void CAllianceTechnologyLayer::SetSingleCell(engine::Widget* item, std::ptrdiff_t index) {
    const CAllianceTechItem* tech = row(index);
    if (!item || !tech) return;
    const bool selected = index == m_selectedIndex;
    auto& dark = widget(item, "Panel_dark_skill");
    auto& light = widget(item, "Panel_light_skill");
    dark.setVisible(!selected);
    dark.setEnabled(!selected);
    light.setVisible(selected);
    light.setEnabled(selected);
    engine::Widget* shown = selected ? &light : &dark;

    const TechShown now = techShown(*tech);
    const auto& shownProgress = now.progress;

    // The recommendation is compared by type and not by row id, so the star does not depend on the
    // level.
    widget(shown, "Image_skill_star")
        .setVisible(GuildProxy::getInstance()->m_guildInfo.m_recommendTableid == tech->m_Type);
    auto& levelBack = widget(shown, "Image_skill_level_bg");
    widget<engine::Text>(&levelBack, "Text_skill_level").setString(std::to_string(shownProgress.level));

    const auto* picture = ItemManager::getInstance()->getItem<ResPathItem>(Item::IT_respath, tech->m_IconID);
    if (!picture) return;
    setTechIcon(widget(shown, "Panel_skill_icon"), picture->m_Icon, kCellIconScale);
    auto& barPanel = widget(shown, "skill_exp_Loading");
    // Made once for each of the two sets and found again by its tag. The midpoint at the bottom
    // and a change rate of 0 across and 1 upwards keep the full width and fill the bar from below.
    // Without the frame there is no bar.
    auto* bar = dynamic_cast<engine::ProgressSprite*>(barPanel.getChildByTag(kBarTag));
    if (!bar) {
        if (auto sprite = engine::Sprite::createWithSpriteFrameName(kBarFrame)) {
            engine::Ref<engine::ProgressSprite> made = engine::ProgressSprite::create(sprite);
            made->setType(engine::ProgressSprite::Type::bar);
            made->setMidpoint({0, 0});
            made->setBarChangeRate({0, 1});
            made->setTag(kBarTag);
            made->setAnchorPoint({0.5f, 0.5f});
            made->setPosition(kIconPosition);
            barPanel.addChild(made);
            bar = made;
        }
    }
    if (bar) {
        bar->setPercentage(
            static_cast<float>(GuildTechRules::barPercent(shownProgress.progress, shownProgress.needed)));
    }
}

void CAllianceTechnologyLayer::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    if (!cell || !row(cell->getIdx())) return;
    // Set before any redraw, because SetSingleCell picks light or dark by comparing with
    // m_selectedIndex.
    m_selectedIndex = cell->getIdx();
    ResetSelectCell(cell);
    UpdateCenterPanel(m_selectedIndex);
}

// Expects m_selectedIndex to be the new index already. Going from 2 to 4, the old cell 2 no longer
// matches and turns dark, then cell 4 is drawn light. Touching the selected cell again only
// redraws it.
void CAllianceTechnologyLayer::ResetSelectCell(engine::TableViewCell* cell) {
    if (cell != m_selectedCell) {
        if (m_selectedCell && m_selectedCell->getIdx() >= 0) {
            SetSingleCell(findWidget(m_selectedCell, kItemName), m_selectedCell->getIdx());
        }
        m_selectedCell = cell;
    }
    SetSingleCell(findWidget(cell, kItemName), cell->getIdx());
}
