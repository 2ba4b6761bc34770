/*
 * Draws the guild hall from the live record that GuildProxy holds and keeps it current while it is
 * open. init binds the widgets, fills them, registers for the proxy's callbacks and the channel's
 * messages, asks for the member list if the held one is old, and starts the entrance. After that,
 * updateGuildCallBack and handleEvent redraw the parts a change touches. The member table stays
 * hidden until the big panel has grown in and the list is fresh, whichever comes last;
 * m_entranceDone and m_membersFresh carry that state.
 */
#include "guild/screens/GuildLayer.h"

#include "Protocol/MsgDefine.pb.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/GuildExpItem.h"
#include "config/rows/PictureItem.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/TimerManager.h"
#include "core/UIManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/Request.h"
#include "core/util/NodeLayout.h"
#include "core/util/NumberFormat.h"
#include "core/util/Popups.h"
#include "core/util/SkeletonAnimation.h"
#include "core/util/TemplateCell.h"
#include "core/util/TimeFormat.h"
#include "engine/scene/Actions.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "guild/screens/GuildHallRules.h"
#include "guild/state/CAllianceTechProxy.h"
#include "guild/state/GuildProxy.h"
#include "guild/state/GuildRoleRecords.h"
#include "guild/state/GuildSayHiProxy.h"
#include "net/connection/ErrorManager.h"
#include "player/state/PlayerRecords.h"
#include "player/state/RoleProxy.h"

namespace {

constexpr const char* kChannel = "GuildLayer";
constexpr const char* kEnterSound = "UI_38";
// The tag templateCell is given for the row inside a cell. playMemberAnimation finds the row by
// the same tag, so both must use this constant.
constexpr int kRowTag = 1;
constexpr float kMessageSeconds = 1.0f;
// The greeting popup's types: from a member's menu, and the hall's daily prompt.
constexpr const char* kGreetingKey = "csd/GuildSayHiLayer.csb";
// Shown for the rank and the invite buttons alike, as both fall into the default branch of their
// click handlers.
constexpr const char* kRankClosed = "rankNotOpen.rank";
const engine::Color kAllowedName{232, 236, 128, 255};
const engine::Color kDeniedName{176, 176, 176, 255};

// The entrance: the big panel grows in, the tabs drop in, the control panels slide to their markers.
constexpr float kBigSeconds = 0.3f;
constexpr float kBigStartScale = 0.6f;
// The delays count from playEntrance and the parts overlap: the big panel is done at 0.3 s, the
// control column at 0.3 + 0.2 = 0.5, the tabs at 0.6, their items at 0.7, the control panels at
// 0.75 and the summary at 0.8.
constexpr float kTabDrop = 30;
constexpr float kTabDelay = 0.1f;
constexpr float kTabSeconds = 0.5f;
constexpr float kTabItemsDelay = 0.4f;
constexpr float kTabItemsSeconds = 0.3f;
constexpr float kExplainDelay = 0.4f;
constexpr float kExplainSeconds = 0.4f;
constexpr float kCtlDelay = 0.3f;
constexpr float kCtlSeconds = 0.2f;
constexpr float kPanelDelay = 0.4f;
constexpr float kPanelSeconds = 0.35f;
// Row i starts its fade i steps late: row 5 starts at 0.5 s and is fully visible at 0.7 s.
constexpr float kMemberStep = 0.1f;
constexpr float kMemberSeconds = 0.2f;
constexpr float kArrowGap = 20;
constexpr float kArrowTurn = 90;

Localization& texts() {
    return *Localization::getInstance();
}

void click() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
}

void titledPopup(const std::string& key, const char* title) {
    Utils::createPopup(key, texts().getLocalization(title), nullptr, false, true, false, 1, 1, 0, false, false);
}

// A reference to the proxy's own record, not a copy: what askForMembers writes through it is still
// there when the hall is opened again.
DataStruct::GuildInfo& guild() {
    return GuildProxy::getInstance()->m_guildInfo;
}

}  // namespace

const std::string& GuildLayer::getKey() {
    static const std::string key = "csd/GuildLayer_2.csb";
    return key;
}

GuildLayer::GuildLayer() : BaseLayer(getKey()) {}

GuildLayer::~GuildLayer() {
    // The registered callback captures this, so it has to be gone before the layer is. The layer's
    // address is the key it was registered under.
    GuildProxy::getInstance()->removeCallBack(this);
    showTaskArrow(false);
}

bool GuildLayer::init() {
    if (!BaseLayer::init()) return false;
    Param::probe(getParam(), m_arrowTab);
    // Comes before the other steps: it sets m_explain, m_ctl and m_tableView, which they
    // dereference, and it measures in world space, which must happen while the big panel still has
    // its full scale and not the entrance's 0.6.
    setUI();
    // Forced, because the rank read now may equal the initial m_ownRank, and the approval buttons
    // would then never get their first state.
    refreshSelfGuildMemData(true);
    updLabelRedPointState();
    updateGuildBaseInfoUI();
    GuildProxy::getInstance()->addCallBack(
        [this](DataStruct::GuildCallBackType type, void* data) { updateGuildCallBack(type, data); }, this);
    setEventName(kChannel, Broadcasts::yes);
    // Settles m_membersFresh before the entrance starts, since the end of the big panel's
    // animation reads it to decide whether the rows may appear.
    askForMembers();
    playEntrance();
    showTaskArrow(true);
    return true;
}

// Looks a part up inside the summary panel. Usable once setUI has set m_explain.
engine::Widget& GuildLayer::explain(std::string_view name) {
    return widget(m_explain, name);
}

// Meant to run once per layer: it lifts item_member out of panel_list, so a second pass would have
// no template left to find there.
void GuildLayer::setUI() {
    engine::Widget& items = widget(&widget("panel_tab"), "panel_tabItems");
    for (int tag = 0; tag < kTabCount; ++tag) {
        // The layout counts its panels from 1 and the tags count from 0: tag 0 belongs to panel_1.
        // showTaskArrow uses the layout's count.
        engine::Widget& tab = widget(&items, formatText("panel_%d", tag + 1));
        tab.setTag(tag);
        tab.setTouchEnabled(true);
        tab.addClickEventListener([this](engine::Widget* sender) { labelClickedHandler(sender); });
        tab.addTouchEventListener(
            [this](engine::Widget* sender, engine::TouchEventType type) { labelTouchHandler(sender, type); });
        // Hidden until needed: labelTouchHandler shows the hover mask, updLabelRedPointState the
        // other two.
        for (const char* part : {"img_mask_hover", "anime_sigh", "word_anime"}) widget(&tab, part).setVisible(false);
    }

    engine::Widget& big = widget("panel_big");
    m_explain = &widget(&big, "guild_explain");
    engine::Widget& title = widget(&big, "panel_title");
    engine::Widget& list = widget(&big, "panel_list");
    // The title's backdrop and the list reach down to the bottom panel, whatever the screen's height.
    engine::Widget& backdrop = widget(&title, "img_bg");
    // Measured in world space, as the title and the bottom panel need not share a parent. With the
    // title's top at 900 and a bottom panel 120 high, the backdrop becomes 780 high; without a
    // bottom panel it reaches down to 0.
    const float titleTop = title.convertToWorldSpace({0, title.getContentSize().height}).y;
    const float bottom = getBottomPanel() ? getBottomPanel()->getContentSize().height : 0;
    backdrop.setContentSize({title.getContentSize().width, std::max(0.0f, titleTop - bottom)});
    // Has to precede the table's creation below, which takes the list's size as it is at that
    // moment.
    fitToBottomPanel(list);

    engine::Widget& rowTemplate = widget(&list, "item_member");
    m_cellTemplate = &rowTemplate;
    // From here on the template is just the model for the table's rows and no longer shows in the
    // list itself.
    rowTemplate.removeFromParent();
    engine::Ref<engine::TableView> table = engine::TableView::create(this, list.getContentSize());
    table->setDirection(engine::TableView::Direction::vertical);
    table->setVerticalFillOrder(engine::TableView::FillOrder::topDown);
    table->setDelegate(this);
    table->setPosition({0, 0});
    list.addChild(table);
    m_tableView = table;
    // The members held from before: the list may not be asked for again.
    m_tableView->reloadData();
    setTouchMode(TouchMode::oneByOne);

    m_ctl = &widget("panel_ctl");
    // Two buttons per panel: btn_1 goes to btnClickedHandler, btn_2 to btn2ClickedHandler for the
    // refused case. The handlers switch on these tags, so a new pair needs a case there or it gets
    // the default message.
    const struct {
        const char* panel;
        int first;
        int second;
    } controls[] = {
        {"panel_rank", C_rank, C_rank_denied},
        {"panel_invite", C_invite, C_invite_denied},
        {"panel_manage", C_manage, C_manage_denied},
        {"panel_approval", C_approval, C_approval_denied},
    };
    for (const auto& control : controls) {
        engine::Widget& panel = widget(m_ctl, control.panel);
        engine::Widget& first = widget(&panel, "btn_1");
        first.setTag(control.first);
        first.addClickEventListener([this](engine::Widget* sender) { btnClickedHandler(sender); });
        engine::Widget& second = widget(&panel, "btn_2");
        second.setTag(control.second);
        second.addClickEventListener([this](engine::Widget* sender) { btn2ClickedHandler(sender); });
    }
}

// Stretches or shrinks a node so that its top stays put and its bottom meets the bottom panel's
// upper edge. A world distance is used as the content height, which holds while the node and its
// parents are unscaled.
void GuildLayer::fitToBottomPanel(engine::Widget& node) {
    const float top = node.convertToWorldSpace({0, node.getContentSize().height}).y;
    const float bottom = getBottomPanel() ? getBottomPanel()->getContentSize().height : 0;
    const float height = std::max(0.0f, top - bottom);
    const float grow = height - node.getContentSize().height;
    node.setContentSize({node.getContentSize().width, height});
    // Keep the top edge where it was.
    node.setPositionY(node.getPosition().y - grow * (1 - node.getAnchorPoint().y));
}

// ---- The player's own record, the panels and the summary ----

void GuildLayer::refreshSelfGuildMemData(bool force) {
    // A copy, so it goes stale when the proxy's record changes; updateGuildCallBack and
    // handleEvent call this method to renew it.
    m_self = GuildProxy::getInstance()->getSelfGuildMemInfo();
    // The approval panel depends on the rank, so it is redone when that changed. With force it is
    // redone regardless, which also picks up a changed queue of join requests.
    if (m_self.m_power != m_ownRank || force) {
        m_ownRank = m_self.m_power;
        updateApprovalState();
    }
    updateContribution();
}

// The contribution comes from the technology proxy and not from the guild record, which is why
// MT_guild_tech_init refreshes this one text by itself.
void GuildLayer::updateContribution() {
    const auto tech = CAllianceTechProxy::getInstance()->GetRoleAllianceTechInfo();
    widget<engine::Text>(&explain("panel_contribute"), "word_contribute")
        .setString(formatText("%u", tech.m_guildContrib));
}

void GuildLayer::updateApprovalState() {
    const bool allowed = GuildHallRules::isOfficer(m_ownRank);
    engine::Widget& panel = widget(m_ctl, "panel_approval");
    engine::Widget& first = widget(&panel, "btn_1");
    // The two buttons are switched in opposite directions, so exactly one of them takes the click:
    // btn_1 opens the requests, btn_2 explains the missing permission.
    first.setEnabled(allowed);
    widget(&panel, "btn_2").setEnabled(!allowed);
    widget<engine::Text>(&panel, "txt_name").setTextColor(allowed ? kAllowedName : kDeniedName);
    // The mark needs both an officer and at least one waiting request, so it must be recomputed
    // when either changes.
    widget(&first, "icon_state").setVisible(allowed && !guild().m_memJoin.empty());
}

void GuildLayer::updLabelRedPointState() {
    engine::Widget& items = widget(&widget("panel_tab"), "panel_tabItems");
    for (int tag = 0; tag < kTabCount; ++tag) {
        engine::Widget& tab = widget(&items, formatText("panel_%d", tag + 1));
        // The military tab alone has a source of unread items, the guild reports. The other tabs
        // get 0, which hides their mark and number.
        const int count = tag == T_military ? RoleProxy::getInstance()->getUnreadCnt(DataStruct::RPT_guild_report) : 0;
        widget(&tab, "anime_sigh").setVisible(count >= 1);
        auto& number = widget<engine::Text>(&tab, "word_anime");
        number.setVisible(count >= 1);
        if (count >= 1) number.setString(formatText("%d", count));
    }
}

// Redraws the whole summary except the contribution. Later single changes go through the cases of
// updateGuildCallBack, which write the same widgets, so a renamed widget has to be changed in both
// places.
void GuildLayer::updateGuildBaseInfoUI() {
    const auto& base = guild().m_baseInfo;
    widget<engine::Text>(m_explain, "word_guild_name")
        .setString(GuildHallRules::guildTitle(base.m_name, base.m_shortName));
    updateMemberCount();
    engine::Widget& level = explain("panel_lv");
    // May be null for a level without a row; levelPercent then gives an empty bar, while the level
    // and the experience are still written from the guild record.
    const auto* row =
        ItemManager::getInstance()->getItem<GuildExpItem>(Item::IT_allianceexp, static_cast<int>(base.m_lv));
    widget<engine::LoadingBar>(&level, "bar_lv").setPercent(GuildHallRules::levelPercent(base.m_exp, row));
    widget<engine::Text>(&level, "word_number").setString(formatText("%u", base.m_exp));
    widget<engine::Text>(&level, "word_lv")
        .setString(texts().getLocalization("Level.Guild", "%d", static_cast<int>(base.m_lv)));
    updateResource("word_res_food", base.m_food);
    updateResource("word_res_iron", base.m_iron);
    updateResource("word_res_crystal", base.m_crystal);
    widget<engine::Text>(&explain("panel_fighting"), "word_fighting").setString(formatText("%u", base.m_power));
    widget<engine::Text>(&explain("panel_guildLeader"), "word_lord").setString(base.m_leader.m_name);
    widget<engine::Text>(&explain("panel_score"), "word_score").setString(formatText("%u", base.m_score));
}

void GuildLayer::updateMemberCount() {
    const auto& base = guild().m_baseInfo;
    // The cap is the guild's own limit plus what its buffers add: 42 members with a limit of 50
    // and a bonus of 10 read "42/60". A change of either the number or the buffers therefore leads
    // here.
    auto proxy = GuildProxy::getInstance();
    const int cap =
        proxy->getGuildLimitMaxMemCnt() + proxy->GetGuildBufferVal(DataStruct::GuildInfo::kMemberMaxAttribute);
    widget<engine::Text>(&explain("panel_guildMemNum"), "word_number")
        .setString(formatText("%u/%d", base.m_curnum, cap));
}

void GuildLayer::updateResource(const char* name, std::uint64_t amount) {
    widget<engine::Text>(&explain("panel_res"), name).setString(Utils::convertNum(amount));
}

// ---- The member list ----

void GuildLayer::askForMembers() {
    // The time of the last request lives in the guild record and not in the layer, so closing and
    // reopening the hall does not get round the limit. After a request at tick 100, opening at 110
    // uses the held list, as 10 is not more than 10; opening at 111 asks again.
    auto& last = guild().m_lastReqMemTime;
    const auto now = static_cast<std::uint64_t>(TimerManager::getTickCount());
    if (!GuildHallRules::needsMemberList(now, last)) {
        // No reply will come in this case, so the held list counts as fresh; otherwise the table
        // would stay hidden.
        m_membersFresh = true;
        return;
    }
    // Keeps the table hidden until MT_guild_info_updated reports the new list.
    m_membersFresh = false;
    sendRequest(MsgProto::MsgC2SReqGuildMemberUI());
    // A request at tick 0 is kept as 1, since 0 stands for never.
    last = std::max<std::uint64_t>(now, 1);
}

std::ptrdiff_t GuildLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    // Read from the live list, so after members were added or removed the table must be reloaded
    // before its cells match again.
    return static_cast<std::ptrdiff_t>(guild().m_members.size());
}

engine::Size GuildLayer::tableCellSizeForIndex(engine::TableView* /*table*/, std::ptrdiff_t /*index*/) {
    return m_cellTemplate->getContentSize();
}

engine::Ref<engine::TableViewCell> GuildLayer::tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) {
    const engine::Size size = m_cellTemplate->getContentSize();
    const Utils::TemplateCell made =
        Utils::templateCell(*table, *m_cellTemplate, kRowTag, {0.5f, 0.5f}, {size.width / 2, size.height / 2});
    const auto& members = guild().m_members;
    // The index is checked against the list as it is now; a cell beyond its end is returned
    // without being filled.
    if (made.row && index >= 0 && static_cast<std::size_t>(index) < members.size()) {
        // A reused row may still be faint from the entrance's fade, so it is made opaque again.
        if (!made.created) made.row->setOpacity(255);
        fillCell(*made.row, members[static_cast<std::size_t>(index)]);
    }
    return made.cell;
}

// Rows are reused for other members, so each optional part is set both ways: a row that showed a
// leader's icon must hide it for a plain member, and the online word and the last login swap
// places.
void GuildLayer::fillCell(engine::Widget& row, const DataStruct::GuildMember& member) {
    // Lets the texts and the icon fade together with the row in playMemberAnimation.
    row.setCascadeOpacityEnabled(true);
    auto& office = widget<engine::ImageView>(&row, "img_office");
    const std::string icon = GuildHallRules::officeIcon(member.m_power);
    office.setVisible(!icon.empty());
    if (!icon.empty()) office.loadTexture(icon, engine::ImageSource::frame);
    widget<engine::Text>(&row, "word_menber_name").setString(member.m_name);
    widget<engine::Text>(&row, "word_serength").setString(formatText("%u", member.m_attackVal));
    widget(&row, "word_online").setVisible(member.m_isonline);
    auto& lastLogin = widget<engine::Text>(&row, "word_lastLogin");
    lastLogin.setVisible(!member.m_isonline);
    if (!member.m_isonline) {
        // Server time, so that the age of the last logout does not hang on the device's clock.
        const auto now = static_cast<std::uint64_t>(TimerManager::getInstance()->getSeverTime());
        lastLogin.setString(Utils::convertTimeTip(now, member.m_lastlogout));
    }
}

void GuildLayer::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    const auto& members = guild().m_members;
    const std::ptrdiff_t index = cell->getIdx();
    // The list may have changed since the cell was drawn, so the index is checked again before the
    // member is read.
    if (index < 0 || static_cast<std::size_t>(index) >= members.size()) return;
    click();
    Utils::createPopup("csd/GuildLayer_4.csb", "",
                       Param::createParam(static_cast<int>(members[static_cast<std::size_t>(index)].m_rid)), true,
                       false, false, 1, 1, 0, false, false);
}

// Refills the table without throwing the player back to the top, since members change while he may
// be scrolling.
void GuildLayer::reloadInPlace() {
    m_tableView->reloadData(engine::TableView::Reload::keepOffset);
}

// ---- The entrance ----

void GuildLayer::playEntrance() {
    SoundManager::getInstance()->playEffect(kEnterSound);
    // Closes the gate of playMemberAnimation until the big panel has finished growing.
    m_entranceDone = false;
    m_tableView->setVisible(false);

    engine::Widget& big = widget("panel_big");
    // Scaling works around the anchor point; with the anchor in the middle the panel grows evenly
    // to all sides.
    Utils::convertAnchorPoint(&big, {0.5f, 0.5f});
    big.setCascadeOpacityEnabled(true);
    big.setScale(kBigStartScale);
    big.setOpacity(0);
    big.runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::ScaleTo::create(kBigSeconds, 1.0f), engine::FadeIn::create(kBigSeconds)}),
         engine::CallFunc::create([this] {
             // Set before the call, which would return at once otherwise. If the members have not
             // arrived yet, the call does nothing and MT_guild_info_updated makes the next
             // attempt.
             m_entranceDone = true;
             playMemberAnimation();
         })}));

    engine::Widget& tabs = widget("panel_tab");
    tabs.setCascadeOpacityEnabled(true);
    // Lifted by the same amount that the MoveBy below takes off, so the tabs end where the layout
    // put them.
    tabs.setPositionY(tabs.getPosition().y + kTabDrop);
    tabs.setOpacity(0);
    tabs.runAction(engine::Sequence::create({engine::DelayTime::create(kTabDelay),
                                             engine::Spawn::create({engine::MoveBy::create(kTabSeconds, {0, -kTabDrop}),
                                                                    engine::FadeIn::create(kTabSeconds)})}));
    engine::Widget& tabItems = widget(&tabs, "panel_tabItems");
    tabItems.setCascadeOpacityEnabled(true);
    tabItems.setOpacity(0);
    tabItems.runAction(engine::Sequence::create(
        {engine::DelayTime::create(kTabItemsDelay), engine::FadeIn::create(kTabItemsSeconds)}));

    m_explain->setCascadeOpacityEnabled(true);
    m_explain->setOpacity(0);
    m_explain->runAction(
        engine::Sequence::create({engine::DelayTime::create(kExplainDelay), engine::FadeIn::create(kExplainSeconds)}));

    const float width = m_ctl->getContentSize().width;
    // Starts one column width to the right and moves back by exactly that width.
    m_ctl->setPositionX(m_ctl->getPosition().x + width);
    m_ctl->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kCtlDelay), engine::MoveBy::create(kCtlSeconds, {-width, 0})}));
    const std::pair<const char*, const char*> slides[] = {{"panel_approval", "pt_approval"},
                                                          {"panel_rank", "pt_rank"},
                                                          {"panel_invite", "pt_invite"},
                                                          {"panel_manage", "pt_manage"}};
    for (const auto& [name, markerName] : slides) {
        engine::Widget& panel = widget(m_ctl, name);
        // The marker's position is in the coordinates of m_ctl, the panels' parent, so this slide
        // can overlap the move of the column itself.
        const engine::Vec2 marker = widget(m_ctl, markerName).getPosition();
        std::vector<engine::Ref<engine::ActionInterval>> steps{engine::DelayTime::create(kPanelDelay),
                                                               engine::MoveTo::create(kPanelSeconds, marker)};
        // The four panels arrive together; just one of them carries the callback, so the greeting
        // is prompted once.
        if (std::string_view(name) == "panel_manage")
            steps.push_back(engine::CallFunc::create([this] { onManagePanelArrived(); }));
        panel.runAction(engine::Sequence::create(std::move(steps)));
    }
}

void GuildLayer::onManagePanelArrived() {
    // The popup is not opened here: handleEvent does that when the prompt comes over the channel.
    if (!GuildSayHiProxy::getInstance()->m_sayhiInfo.m_isSaidHi)
        Utils::broadcastLayerMessage(LayerMessage::MT_guild_say_hi_prompt);
}

void GuildLayer::playMemberAnimation() {
    // Called from both sides, and the later one passes. A list that arrives at 0.1 s is turned
    // away here and the end of the growth at 0.3 s starts the fade; a list that arrives at 1 s
    // starts it itself.
    if (!m_entranceDone || !m_membersFresh) return;
    m_tableView->setVisible(true);
    const std::size_t count = guild().m_members.size();
    for (std::size_t i = 0; i < count; ++i) {
        engine::TableViewCell* cell = m_tableView->cellAtIndex(static_cast<std::ptrdiff_t>(i));
        // The table has cells just for the rows in view, so members further down yield null and
        // are skipped.
        if (!cell) continue;
        auto* row = dynamic_cast<engine::Widget*>(cell->getChildByTag(kRowTag));
        if (!row) continue;
        row->setCascadeOpacityEnabled(true);
        row->setOpacity(0);
        row->runAction(engine::Sequence::create(
            {engine::DelayTime::create(static_cast<float>(i) * kMemberStep), engine::FadeIn::create(kMemberSeconds)}));
    }
    // Shuts the gate again, so the fade plays once per entrance; later member lists merely reload
    // the table.
    m_entranceDone = false;
}

void GuildLayer::showTaskArrow(bool show) {
    engine::Widget* items = findWidget<engine::Widget>("panel_tabItems");
    // The destructor comes through here too, so a layout without the tabs ends the call quietly.
    if (!items) return;
    if (!show) {
        if (items->getChildByName(kArrowName)) items->removeChildByName(kArrowName);
        return;
    }
    // m_arrowTab counts from 1 as the layout does. A value outside 1 to kTabCount means no arrow,
    // and one that already hangs there is not doubled.
    if (m_arrowTab < 1 || m_arrowTab > kTabCount || items->getChildByName(kArrowName)) return;
    const auto* picture = ItemManager::getInstance()->getItem<PictureItem>(Item::IT_picture, kArrowPicture);
    if (!picture) return;
    engine::Ref<engine::SkeletonAnimation> arrow = Utils::createSkeletonAnimation(picture->m_Image, "", 1);
    if (!arrow) return;
    arrow->setAnimation(0, "idle", true);
    engine::Widget& tab = widget(items, formatText("panel_%d", m_arrowTab));
    const engine::Size size = tab.getContentSize();
    // Offsets are taken from the tab's own position, as both share a parent: a tab at (100, 300)
    // of size 200 by 80 puts the arrow at (100 + 100 + 20, 300 - 40) = (220, 260).
    arrow->setPosition(tab.getPosition() + engine::Vec2{size.width / 2 + kArrowGap, -size.height / 2});
    arrow->setRotation(kArrowTurn);
    arrow->setName(kArrowName);
    items->addChild(arrow, 0);
}

// ---- Buttons ----

void GuildLayer::labelClickedHandler(engine::Widget* tab) {
    click();
    switch (tab->getTag()) {
        case T_military: titledPopup("csd/GuildFightingLayer.csb", "Military.Guild"); break;
        case T_buildings: titledPopup("csd/GuildBuildingLayer.csb", "GuildBuildLayer.layerTitle"); break;
        case T_technology: titledPopup("csd/Alliance_Technology_Layer.csb", "layerTile.GuildTechlayer"); break;
        case T_storage: titledPopup("csd/GuildBagLayer.csb", "guildBag.layerTitle"); break;
        // Tabs without a popup of their own answer with a short notice.
        default:
            UIManager::getInstance()->showAutoPopMsg(texts().getLocalization("ToBeContinue.Common"), kMessageSeconds);
    }
}

void GuildLayer::labelTouchHandler(engine::Widget* tab, engine::TouchEventType type) {
    // Dragging leaves the mask as it is. The touch types other than began and moved clear it, so a
    // cancelled touch does not leave the tab lit.
    if (type == engine::TouchEventType::moved) return;
    widget(tab, "img_mask_hover").setVisible(type == engine::TouchEventType::began);
}

void GuildLayer::btnClickedHandler(engine::Widget* button) {
    click();
    switch (button->getTag()) {
        case C_approval: titledPopup("csd/GuildLayerApprovalLayer.csb", "GuildApprove.layerTitle"); break;
        case C_manage:
            Utils::createPopup("csd/GuildAdministrationLayer.csb", "", nullptr, true, false, false, 1, 1, 0, false,
                               false);
            break;
        // The rank and invite buttons end up here.
        default: ErrorManager::getInstance()->showErrorPopup(kRankClosed);
    }
}

void GuildLayer::btn2ClickedHandler(engine::Widget* button) {
    click();
    switch (button->getTag()) {
        case C_approval_denied: ErrorManager::getInstance()->showErrorPopup("hasNotPermission.guild"); break;
        // Answers with the click sound alone, where the default would show the notice for closed
        // features.
        case C_manage_denied: break;
        default: ErrorManager::getInstance()->showErrorPopup(kRankClosed);
    }
}

// ---- What the guild proxy and the channel say ----

void GuildLayer::leaveWith(const char* textKey) {
    Utils::removeNormalLayer();
    UIManager::getInstance()->showAutoPopMsg(texts().getLocalization(textKey), kMessageSeconds);
}

void GuildLayer::updateGuildCallBack(DataStruct::GuildCallBackType type, void* data) {
    const std::uint32_t ownId = RoleProxy::getInstance()->m_roleInfo.m_roleId;
    // Reads the id when a case asks for it and not up front, because data is known to point to a
    // role id just for the member and quit cases. Null reads as 0.
    const auto roleId = [data] { return data ? *static_cast<const std::uint32_t*>(data) : 0u; };
    switch (type) {
        case DataStruct::gcb_member_add: reloadInPlace(); break;
        case DataStruct::gcb_member_del:
            // The player's own removal closes the hall; anyone else's costs a row.
            if (roleId() == ownId) {
                leaveWith("KickMemTip.Guild");
            } else {
                reloadInPlace();
            }
            break;
        case DataStruct::gcb_member_update:
            // A change to the own record may be a new rank, which switches the approval buttons.
            // Not forced, so an unchanged rank leaves them alone.
            if (roleId() == ownId) refreshSelfGuildMemData(false);
            reloadInPlace();
            break;
        case DataStruct::gcb_joinmems:
        case DataStruct::gcb_joinmem_del:
        case DataStruct::gcb_joinmem_add:
        case DataStruct::gcb_joinmem_clear:
            // Other ranks never see the mark for waiting requests, so for them a change in the
            // queue alters nothing on screen.
            if (GuildHallRules::isOfficer(m_ownRank)) updateApprovalState();
            break;
        case DataStruct::gcb_guild_del: leaveWith("DismissTip.Guild"); break;
        case DataStruct::gcb_res_food: updateResource("word_res_food", guild().m_baseInfo.m_food); break;
        case DataStruct::gcb_res_iron: updateResource("word_res_iron", guild().m_baseInfo.m_iron); break;
        case DataStruct::gcb_res_crystal: updateResource("word_res_crystal", guild().m_baseInfo.m_crystal); break;
        case DataStruct::gcb_member_num:
        case DataStruct::gcb_buffers: updateMemberCount(); break;
        case DataStruct::gcb_power:
            widget<engine::Text>(&explain("panel_fighting"), "word_fighting")
                .setString(formatText("%u", guild().m_baseInfo.m_power));
            break;
        case DataStruct::gcb_guild_quit:
            // Another member's quitting is ignored in this case.
            if (roleId() == ownId) leaveWith("QuitTip.Guild");
            break;
        case DataStruct::gcb_short_name:
            widget<engine::Text>(m_explain, "word_guild_name")
                .setString(GuildHallRules::guildTitle(guild().m_baseInfo.m_name, guild().m_baseInfo.m_shortName));
            break;
        case DataStruct::gcb_score:
            widget<engine::Text>(&explain("panel_score"), "word_score")
                .setString(formatText("%u", guild().m_baseInfo.m_score));
            break;
        default: break;
    }
}

void GuildLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage) return;
    switch (layerMessage->type) {
        case LayerMessage::MT_red_point_changed: updLabelRedPointState(); break;
        case LayerMessage::MT_guild_info_updated:
            // Forced, as the new guild data may bring join requests while the rank stays the same,
            // and the mark has to follow.
            refreshSelfGuildMemData(true);
            // The reload precedes the animation, which fades the cells the table holds at that
            // moment; the other way round it would run on the rows of the old list.
            reloadInPlace();
            m_membersFresh = true;
            playMemberAnimation();
            break;
        case LayerMessage::MT_guild_tech_init: updateContribution(); break;
        case LayerMessage::MT_guild_say_hi_prompt:
            // The hall's prompt greets the whole guild, so no single member is named and the
            // second value is 0.
            Utils::createPopup(kGreetingKey, "", Param::createParam(DataStruct::SayhiInfo::SAYHI_WHOLE_GUILD, 0), true,
                               false, false, 1, 1, 0, false, false);
            break;
        default: break;
    }
}
