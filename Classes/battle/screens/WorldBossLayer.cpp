/*
 * Shows the world bosses of one level at a time, as a carousel of group icons, a large animation
 * of the selected group and a table of its bosses. A tab click asks the proxy for a level's
 * groups; the answer comes back as a layer message, on which handleEvent picks the selection and
 * rebuilds all views. Clicks on an icon or an arrow then go through selectGroup, which slides the
 * carousel and redraws the rest. The views share m_selected, an index into the proxy's groups,
 * where a value out of range means that nothing is selected. update runs each frame to fit icon
 * size, shade and depth to the sliding positions.
 */
#include "battle/screens/WorldBossLayer.h"

#include <algorithm>

#include "base/ResourceNames.h"
#include "battle/screens/BattleScreenKit.h"
#include "battle/screens/WorldBossRules.h"
#include "battle/state/WorldBossProxy.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/BossItem.h"
#include "config/rows/PictureItem.h"
#include "config/rows/ResPathItem.h"
#include "core/Param.h"
#include "core/TimerItem.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/util/FigureText.h"
#include "core/util/MapMath.h"
#include "core/util/Popups.h"
#include "core/util/SkeletonAnimation.h"
#include "core/util/TemplateCell.h"
#include "core/util/TimeFormat.h"
#include "core/widget/TabBar.h"
#include "engine/scene/Actions.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

namespace {

// In order of level: the panel at index 0 is level 1, and onTabClick asks for the index plus one.
constexpr const char* kTabPanels[WorldBossLayer::kTabs] = {"panel_basics", "panel_hard", "panel_nighmare",
                                                           "panel_hell"};
// Shown and hidden together by whether a group is selected.
constexpr const char* kGroupWidgets[] = {"leftBtn",    "rightBtn",    "dropBtn", "rankBtn", "leftIcon", "rightIcon",
                                         "leftBtnTxt", "rightBtnTxt", "Image_5", "left",    "right"};
constexpr const char* kIdle = "idle";
constexpr const char* kBackdrop = "Worldboss";
constexpr int kRowTag = 1;
constexpr float kCellSide = 150;
// The height of the boss's scene on a phone of the design's height.
constexpr float kSceneHeight = 330;
constexpr engine::Size kTableSize{640, 160};
constexpr engine::Vec2 kTablePosition{0, 100};
constexpr engine::Vec2 kRowPosition{20, 0};
constexpr float kDescriptionWidth = 550;
constexpr int kDescriptionFont = 20;

const BossItem* bossRow(std::uint32_t id) {
    return WorldBossProxy::getInstance()->getBossItemByBossId(static_cast<int>(id));
}

// The key is made from the boss's tile, not from its id, so two bosses with the same id on
// different tiles have separate timers.
std::string timerKey(const DataStruct::WorldBossInfo& boss) {
    return TimerKeys::of(TK_world_boss,
                         Utils::pointToId(static_cast<int>(boss.m_pos.x), static_cast<int>(boss.m_pos.y)));
}

}  // namespace

const std::string& WorldBossLayer::getKey() {
    static const std::string key(Res::path_BossLayer);
    return key;
}

float WorldBossLayer::mathZ(float a, float b, float c, float d) {
    return WorldBossRules::mathZ(a, b, c, d);
}

WorldBossLayer::WorldBossLayer() : BaseLayer(getKey()) {}

WorldBossLayer::~WorldBossLayer() {
    unscheduleUpdate();
    // The tab bar is missing when init stopped early, hence the test.
    if (m_tabBar) m_tabBar->clear();
}

bool WorldBossLayer::init() {
    int bossId = 0;
    if (Param::read(getParam(), bossId)) {
        m_openingBossId = bossId;
        const BossItem* row = bossRow(static_cast<std::uint32_t>(bossId));
        const int level = row ? row->m_BossLv : 0;
        // A boss of no known level opens on the first tab.
        m_tab = level >= 1 && level <= kTabs ? level - 1 : 0;
    }
    if (!BaseLayer::init()) return false;
    // Set before the tab bar is started, so that the channel is in place when a tab asks for its
    // groups.
    setEventName(WorldBossProxy::kBossLayerChannel);
    initUI();
    initTabBar();
    scheduleUpdate(0);
    return true;
}

// Hides the templates, wires the buttons and starts the backdrop. It leaves the boss's name empty,
// since no group is known until the answer arrives.
void WorldBossLayer::initUI() {
    m_rowTemplate = &widget("panel_item_single");
    m_rowTemplate->setVisible(false);
    m_info = &widget("panel_info");
    m_info->setVisible(false);
    m_iconTemplate = &widget("panel_icon");
    m_iconTemplate->setVisible(false);
    engine::Widget& close = widget(m_info, "panel_touchclose");
    close.setTouchEnabled(true);
    onClick(close, [this] { infoCloseHandler(); });
    onClick(widget(&widget(m_info, "panel"), "btn_exit"), [this] { infoCloseButtonClickHandler(); });
    auto& description = widget<engine::ListView>(m_info, "panel_des");
    auto& words = widget<engine::Text>(&description, "word_des");
    // The layout's own text gives way to a panel holding a label, which setBossInfoContent finds
    // again by the names given here and resizes to each description.
    words.removeFromParent();
    engine::Ref<engine::Widget> content = engine::Panel::create();
    content->setName("contentLayout");
    content->setAnchorPoint({0, 1});
    engine::Ref<engine::Text> label = engine::Text::create();
    label->setName("contentLabel");
    label->setFontSize(kDescriptionFont);
    // The width is fixed and the height left at zero, so that the text wraps and its resulting
    // height can be read back when a description is set.
    label->setTextAreaSize({kDescriptionWidth, 0});
    label->setAnchorPoint({0, 1});
    content->addChild(label);
    description.pushBackCustomItem(content);

    widget<engine::Text>("nameTxt").setString(std::string());
    widget("deadTipsTxt").setVisible(false);
    // Binds a button to a handler with the click sound played first, so the handlers wired through
    // it play none themselves.
    const auto withSound = [this](const char* name, void (WorldBossLayer::*handler)()) {
        onClick(name, [this, handler] {
            BattleScreenKit::click();
            (this->*handler)();
        });
    };
    withSound("leftBtn", &WorldBossLayer::leftBtnClickHandler);
    withSound("rightBtn", &WorldBossLayer::rightBtnClickHandler);
    withSound("dropBtn", &WorldBossLayer::bossDropBtnClick);
    withSound("rankBtn", &WorldBossLayer::bossInfoBtnClick);
    widget("leftIcon").setTouchEnabled(true);
    withSound("leftIcon", &WorldBossLayer::bossInfoBtnClick);
    engine::Widget& backdrop = widget("aniLayout");
    if (engine::Ref<engine::SkeletonAnimation> animation = Utils::createSkeletonAnimation(kBackdrop)) {
        const engine::Size size = backdrop.getContentSize();
        animation->setPosition({size.width / 2, size.height / 2});
        animation->setAnimation(0, kIdle, true);
        backdrop.addChild(animation);
    }
}

void WorldBossLayer::initTabBar() {
    std::vector<engine::Button*> buttons;
    std::vector<engine::Node*> masks;
    for (const char* name : kTabPanels) {
        engine::Widget& panel = widget(name);
        buttons.push_back(&widget<engine::Button>(&panel, "btn_tag"));
        engine::Widget& mask = widget(&panel, "panel_mask");
        mask.setTouchEnabled(false);
        masks.push_back(&mask);
    }
    m_tabBar = std::make_unique<TabBar>();
    m_tabBar->init(buttons, masks);
    m_tabBar->addClickEventListener([this](int tab) { onTabClick(tab); });
    // Comes last, because the buttons and the listener must be in place when the opening tab is
    // chosen.
    m_tabBar->setButtonEnabledByIndex(m_tab);
}

void WorldBossLayer::onTabClick(int tab) {
    // The opening boss belongs to the tab the screen opened on; another tab forgets it.
    if (tab != m_tab) m_openingBossId = -1;
    m_tab = tab;
    WorldBossProxy::getInstance()->getBossGroupInfoByLevel(tab + 1);
}

void WorldBossLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage || layerMessage->type != LayerMessage::MT_world_boss_info) return;
    auto proxy = WorldBossProxy::getInstance();
    // The old index may not fit the new groups, so the selection is worked out afresh: none
    // without groups, the first group without an opening boss, else the group the proxy finds for
    // that boss. The calls below depend on it, and updateBossCount has to precede initTableView,
    // whose table reads the count while reloading.
    m_selected = -1;
    if (!proxy->m_groups.empty()) m_selected = m_openingBossId < 0 ? 0 : proxy->getIndexByBossId(m_openingBossId);
    updateBossCount();
    updateBossView();
    initTableView();
    initBossUI();
    updateTimeTxt();
}

// The one place that checks m_selected against the current groups. The pointer leads into the
// proxy's own list, so ask again on each use and do not keep it across an answer that may replace
// the groups.
const DataStruct::WorldBossGroupInfo* WorldBossLayer::selectedGroup() const {
    const auto& groups = WorldBossProxy::getInstance()->m_groups;
    if (m_selected < 0 || m_selected >= static_cast<int>(groups.size())) return nullptr;
    return &groups[static_cast<std::size_t>(m_selected)];
}

// The first boss stands for its whole group: its row gives the name, animation, description and
// drops. Null when there is no group, the group is empty or the row is unknown.
const BossItem* WorldBossLayer::selectedBossRow() const {
    const auto* group = selectedGroup();
    if (!group || group->m_bosses.empty()) return nullptr;
    return bossRow(group->m_bosses.front().m_bossId);
}

void WorldBossLayer::updateBossCount() {
    const auto* group = selectedGroup();
    m_bossCount = group ? static_cast<int>(group->m_bosses.size()) : 0;
}

void WorldBossLayer::updateBossView() {
    engine::Widget& animation = widget("bossAniLayout");
    animation.removeAllChildren();
    auto& name = widget<engine::Text>("nameTxt");
    name.setString(std::string());
    const auto* group = selectedGroup();
    const bool valid = group != nullptr;
    // The group's controls and the locked hint exclude each other: with a group selected the hint
    // is hidden, otherwise it is all that remains of the two.
    for (const char* each : kGroupWidgets) widget(each).setVisible(valid);
    auto& dead = widget("deadTipsTxt");
    dead.setVisible(false);
    widget("lockTipsTxt").setVisible(!valid);
    const BossItem* row = selectedBossRow();
    // Past this point the group is known to exist and to hold a boss, which the last line relies
    // on when it reads the first one.
    if (!row) return;
    name.setString(BattleScreenKit::text(row->m_Name));
    if (const auto* picture = ItemManager::getInstance()->getItem<PictureItem>(Item::IT_picture, row->m_Picture)) {
        if (engine::Ref<engine::SkeletonAnimation> boss = Utils::createSkeletonAnimation(picture->m_Image)) {
            const engine::Size size = animation.getContentSize();
            boss->setPosition({size.width / 2, size.height / 2});
            // The boss grows with its scene, which takes the height that a tall screen adds.
            const float scene = widget("aniLayout").getContentSize().height;
            // Never below full size: a scene 495 high gives 495 / 330 = 1.5, while one 300 high
            // would give less than 1 and stays at 1.
            boss->setScale(std::max(1.0f, scene / kSceneHeight));
            boss->setAnimation(0, kIdle, true);
            animation.addChild(boss);
        }
    }
    dead.setVisible(group->m_bosses.front().m_hp == 0);
}

void WorldBossLayer::initTableView() {
    // The table is created on the first answer and kept afterwards; later calls only reload it
    // with the current m_bossCount.
    if (!m_tableView) {
        engine::Ref<engine::TableView> table = engine::TableView::create(this, kTableSize);
        table->setDirection(engine::TableView::Direction::horizontal);
        table->setAnchorPoint({0, 0});
        table->setPosition(kTablePosition);
        table->setVerticalFillOrder(engine::TableView::FillOrder::topDown);
        table->setDelegate(this);
        widget("listLayout").addChild(table);
        m_tableView = table;
        setSwallowsTouches(true);
    }
    m_tableView->reloadData();
}

std::ptrdiff_t WorldBossLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return m_bossCount;
}

engine::Size WorldBossLayer::tableCellSizeForIndex(engine::TableView* /*table*/, std::ptrdiff_t /*index*/) {
    return {kCellSide, kCellSide};
}

engine::Ref<engine::TableViewCell> WorldBossLayer::tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) {
    const Utils::TemplateCell made = Utils::templateCell(*table, *m_rowTemplate, kRowTag, {0, 0}, kRowPosition);
    if (made.row) updateListItem(*made.row, static_cast<int>(index));
    return made.cell;
}

void WorldBossLayer::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) {}

// Fills a row for the boss at that index. Everything shown and both click handlers are set anew on
// each call, because a table may hand back a row that served another index.
void WorldBossLayer::updateListItem(engine::Widget& row, int index) {
    auto& position = widget<engine::Text>(&row, "posTxt");
    auto& percentText = widget<engine::Text>(&row, "perTxt");
    auto& bar = widget<engine::LoadingBar>(&row, "hpBar");
    auto& icon = widget<engine::ImageView>(&row, "icon");
    auto& rank = widget<engine::Button>(&row, "btn");
    auto& go = widget<engine::Button>(&row, "posBtn");
    rank.setTag(index);
    go.setTag(index);
    // The handlers capture the index and not the boss, and look the boss up in the group selected
    // at the time of the click. That is why the table must be reloaded whenever the selection
    // changes.
    onClick(rank, [this, index] {
        BattleScreenKit::click();
        bossItemRankBtnClick(index);
    });
    onClick(go, [this, index] {
        BattleScreenKit::click();
        posTxtClick(index);
    });
    const auto* group = selectedGroup();
    if (!group || !WorldBossRules::inGroup(index, static_cast<int>(group->m_bosses.size()))) return;
    const auto& boss = group->m_bosses[static_cast<std::size_t>(index)];
    position.setString(Utils::tileText(static_cast<int>(boss.m_pos.x), static_cast<int>(boss.m_pos.y)));
    const BossItem* bossRowItem = bossRow(boss.m_bossId);
    const int percent = WorldBossRules::lifePercent(boss.m_hp, bossRowItem ? bossRowItem->m_HP : 0);
    // The percent sign is passed as an argument, which spares escaping it in the format: 45 reads
    // "45%".
    percentText.setString(formatText("%d%s", percent, "%"));
    bar.setPercent(static_cast<float>(percent));
    // Hidden first, so that a row without a picture does not go on showing an earlier one.
    icon.setVisible(false);
    if (!bossRowItem) return;
    if (const auto* picture =
            ItemManager::getInstance()->getItem<ResPathItem>(Item::IT_respath, bossRowItem->m_Picture)) {
        icon.loadTexture(picture->m_Icon, engine::ImageSource::frame);
        icon.setVisible(true);
    }
}

void WorldBossLayer::initBossUI() {
    engine::Widget& holder = widget("bossIconLayout");
    // The holder and m_icons are emptied together, since the entries point at the holder's
    // children and update walks them every frame.
    holder.removeAllChildren();
    m_icons.clear();
    const auto& groups = WorldBossProxy::getInstance()->m_groups;
    // Without a selection the carousel is laid out around the first group.
    const int centre = std::max(m_selected, 0);
    for (int i = 0; i < static_cast<int>(groups.size()); ++i) {
        engine::Ref<engine::Widget> icon = m_iconTemplate->clone();
        icon->setVisible(true);
        icon->setCascadeOpacityEnabled(true);
        // Slots count from the centre: with group 2 selected, group 0 gets slot -2 and lies two
        // slot widths to the left, while group 2 lies at 0.
        const int slot = i - centre;
        icon->setPosition({static_cast<float>(slot) * kSlotWidth, 0});
        icon->setTouchEnabled(true);
        engine::Widget* raw = icon;
        onClick(*raw, [this, raw] { iconPanelClick(*raw); });
        const auto& bosses = groups[static_cast<std::size_t>(i)].m_bosses;
        if (const BossItem* row = bosses.empty() ? nullptr : bossRow(bosses.front().m_bossId)) {
            if (const auto* picture =
                    ItemManager::getInstance()->getItem<ResPathItem>(Item::IT_respath, row->m_Picture))
                widget<engine::ImageView>(raw, "icon").loadTexture(picture->m_Subclass, engine::ImageSource::frame);
        }
        holder.addChild(icon);
        m_icons.push_back({raw, slot, i});
    }
    // The scales must be set before sorting, because sortDepth orders the icons by them.
    updateBossUIPosZ();
    sortDepth();
}

// Slides every icon by delta slots, to the right when positive. The target comes from the slot and
// not from where the icon is now, so a second click in the middle of a slide still ends on whole
// slots; the running move is stopped first so that the two do not compete.
void WorldBossLayer::moveBossUI(int delta) {
    for (auto& entry : m_icons) {
        entry.icon->stopAllActions();
        entry.slot += delta;
        entry.icon->runAction(engine::MoveTo::create(
            kSlideSeconds, {static_cast<float>(entry.slot) * kSlotWidth, entry.icon->getPosition().y}));
    }
}

void WorldBossLayer::update(float /*dt*/) {
    updateBossUIPosZ();
    sortDepth();
    updateTimeTxt();
}

// Derives scale and shade from the icon's present position, not its slot, so that both change
// smoothly while a move is running. An icon without a mask is only scaled.
void WorldBossLayer::updateBossUIPosZ() {
    for (auto& entry : m_icons) {
        const float x = entry.icon->getPosition().x;
        entry.icon->setScale(WorldBossRules::iconScale(x));
        if (auto* mask = findWidget(entry.icon, "mask"))
            mask->setOpacity(static_cast<std::uint8_t>(WorldBossRules::maskOpacity(x)));
    }
}

// Draws larger icons over smaller ones by giving them depths from 0 up in order of scale.
void WorldBossLayer::sortDepth() {
    std::vector<CarouselIcon*> order;
    for (auto& entry : m_icons) order.push_back(&entry);
    // Equal scales keep the groups' order.
    std::sort(order.begin(), order.end(), [](const CarouselIcon* a, const CarouselIcon* b) {
        const float left = a->icon->getScaleX();
        const float right = b->icon->getScaleX();
        // std::sort does not keep equal elements in order, so without the group as a second key
        // icons of equal scale could swap depth between frames.
        return left != right ? left < right : a->group < b->group;
    });
    for (std::size_t i = 0; i < order.size(); ++i) order[i]->icon->setLocalZOrder(static_cast<int>(i));
}

// Writes the countdown of the first boss's timer. Without a timer the last text stays; whether it
// is visible is decided in updateBossView alone.
void WorldBossLayer::updateTimeTxt() {
    const auto* group = selectedGroup();
    if (!group || group->m_bosses.empty()) return;
    const DataStruct::TimerItem* timer = TimerManager::getInstance()->getTimerItem(timerKey(group->m_bosses.front()));
    if (!timer) return;
    widget<engine::Text>("deadTipsTxt")
        .setString(Localization::getInstance()->getLocalization("conutDownTips.everyDayTask", "%s",
                                                                Utils::getTimeFormt(timer->m_curSecond)));
}

// Moves the selection without asking the server again. The delta must be the old centre minus the
// new group, or the chosen icon does not end in the middle.
void WorldBossLayer::selectGroup(int group, int delta) {
    m_selected = group;
    moveBossUI(delta);
    updateBossCount();
    updateBossView();
    // The list follows the group, so that its buttons name the group's own bosses.
    initTableView();
}

void WorldBossLayer::iconPanelClick(engine::Widget& icon) {
    const auto found = std::find_if(m_icons.begin(), m_icons.end(),
                                    [&icon](const CarouselIcon& entry) { return entry.icon == &icon; });
    if (found == m_icons.end()) return;
    const int centre = std::max(m_selected, 0);
    // With group 2 in the centre, a click on group 4 gives -2: all icons move two slots left and
    // group 4 goes from slot 2 to slot 0.
    selectGroup(found->group, centre - found->group);
}

void WorldBossLayer::leftBtnClickHandler() {
    // Stops at the first group and also when nothing is selected, as that index is negative.
    if (m_selected < 1) return;
    selectGroup(m_selected - 1, 1);
}

void WorldBossLayer::rightBtnClickHandler() {
    const int groups = static_cast<int>(WorldBossProxy::getInstance()->m_groups.size());
    if (!selectedGroup() || m_selected >= groups - 1) return;
    // The next group lies to the right, so the icons move one slot left to bring it to the centre.
    selectGroup(m_selected + 1, -1);
}

void WorldBossLayer::bossInfoBtnClick() {
    const BossItem* row = selectedBossRow();
    if (!row) return;
    m_info->setVisible(true);
    setBossInfoContent(BattleScreenKit::text(row->m_Des));
}

// Fits the description list to a new text. The size is read only after the text is set, as it
// depends on it, and is then given to the panel and the scroll area.
void WorldBossLayer::setBossInfoContent(const std::string& text) {
    auto& description = widget<engine::ListView>(m_info, "panel_des");
    auto* content = findWidget(&description, "contentLayout");
    auto* label = findWidget<engine::Text>(&description, "contentLabel");
    if (!content || !label) return;
    label->setString(text);
    const engine::Size size = label->getContentSize();
    // The label is anchored at its top left, so a text 200 high is placed at y 200 to fill the
    // panel from 200 down to 0.
    label->setPosition({0, size.height});
    content->setContentSize(size);
    description.setInnerContainerSize(size);
    // Otherwise a new text could open at the scroll position of the last one.
    description.jumpToTop();
}

// The exit button clicks audibly; a touch on panel_touchclose goes straight to infoCloseHandler
// and closes without a sound.
void WorldBossLayer::infoCloseButtonClickHandler() {
    BattleScreenKit::click();
    infoCloseHandler();
}

void WorldBossLayer::infoCloseHandler() {
    m_info->setVisible(false);
}

void WorldBossLayer::bossDropBtnClick() {
    const BossItem* row = selectedBossRow();
    if (!row) return;
    BattleScreenKit::openPopup(std::string(Res::path_BossDropLayer), "worldbossReward.layerTitle",
                               Param::createParam(row->m_GroupID));
}

void WorldBossLayer::bossItemRankBtnClick(int index) {
    const auto* group = selectedGroup();
    if (!group || !WorldBossRules::inGroup(index, static_cast<int>(group->m_bosses.size()))) return;
    BattleScreenKit::openPopup(
        std::string(Res::path_BossRankingLayer), "worldbossRank.layerTitle",
        Param::createParam(static_cast<int>(group->m_bosses[static_cast<std::size_t>(index)].m_bossId)));
}

// Leads to the boss on the map. The row is required because its grid count is the side of the
// target square: a boss at 100, 200 with a grid count of 3 gives a 3 by 3 rectangle from that
// corner.
void WorldBossLayer::posTxtClick(int index) {
    const auto* group = selectedGroup();
    if (!group || !WorldBossRules::inGroup(index, static_cast<int>(group->m_bosses.size()))) return;
    const auto& boss = group->m_bosses[static_cast<std::size_t>(index)];
    const BossItem* row = bossRow(boss.m_bossId);
    if (!row) return;
    const auto side = static_cast<float>(row->m_GridCount);
    // Stored before either message goes out, so that it is in place for whoever handles them. The
    // second message carries no position of its own.
    WorldBossProxy::getInstance()->m_targetRect = engine::Rect({boss.m_pos.x, boss.m_pos.y}, {side, side});
    // Without an opening boss, the position is sent along and this handler leaves the popup alone.
    // With one, the popup is removed first and then the move to the boss is announced; no member
    // is used after the removal.
    if (m_openingBossId < 0) {
        Utils::broadcastLayerMessage(
            LayerMessage::MT_goto_world_pos,
            Param::createParam(static_cast<int>(boss.m_pos.x), static_cast<int>(boss.m_pos.y), 1));
        return;
    }
    Utils::removePopupSelf(this);
    Utils::broadcastLayerMessage(LayerMessage::MT_goto_world_boss);
}
