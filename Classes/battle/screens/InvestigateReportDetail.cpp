/*
 * Asks for one scout report and draws it when the answer arrives. init collects the sections and
 * registers the callback, onEnter reads the report and owner ids and sends the request, and the
 * callback hands the answer to refresh. refresh draws the header, puts all sections back on the
 * list, fills them and then lets the spy type decide which stay. Folding works later on the sizes
 * and tags that the filling left on the widgets, without needing the report again.
 */
#include "battle/screens/InvestigateReportDetail.h"

#include "base/ResourceNames.h"
#include "battle/screens/ReportRules.h"
#include "battle/screens/ReportScreenKit.h"
#include "battle/state/IntelligenceProxy.h"
#include "core/util/SkeletonAnimation.h"
#include "core/util/TimeFormat.h"
#include "engine/scene/Actions.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "guild/state/GuildProxy.h"
#include "player/state/RoleProxy.h"
#include "social/state/ChatProxy.h"
#include "social/state/ChatRecords.h"

namespace {

constexpr float kHeaderHeadScale = 0.8f;
constexpr float kFadeDelay = 0.8f;
constexpr float kFadeSeconds = 0.3f;
// The names of the header's two animations, so that the next answer replaces them.
constexpr const char* kGlowName = "heading_glow";
constexpr const char* kFlashName = "heading_flash";

// The loop removes every child of that name, so a second answer does not stack a new animation on
// the old one. The Ref holds the skeleton until addChild; if none could be made, the parent simply
// stays without it.
void playOnce(engine::Node& parent, const char* skeletonName, const char* nodeName, engine::Vec2 at) {
    while (engine::Node* old = parent.getChildByName(nodeName)) old->removeFromParent();
    engine::Ref<engine::SkeletonAnimation> skeleton = Utils::createSkeletonAnimation(skeletonName);
    if (!skeleton) return;
    skeleton->setName(nodeName);
    skeleton->setAnchorPoint({0.5f, 0.5f});
    skeleton->setPosition(at);
    skeleton->setAnimation(0, "idle", false);
    parent.addChild(skeleton);
}

}  // namespace

const std::string& InvestigateReportDetail::getKey() {
    static const std::string key(Res::path_ScoutReportDetailLayer);
    return key;
}

InvestigateReportDetail::InvestigateReportDetail() : BaseLayer(getKey()) {}

InvestigateReportDetail::~InvestigateReportDetail() {
    // The callback captures this screen, so it must not outlive it: an answer arriving after the
    // close would otherwise run refresh on a destroyed object.
    IntelligenceProxy::getInstance()->m_scoutDetailCallBack = nullptr;
}

bool InvestigateReportDetail::init() {
    if (!BaseLayer::init()) return false;
    auto& list = widget<engine::ListView>("panel_list");
    list.setVisible(false);
    list.setScrollBarEnabled(false);
    // The Refs keep the sections alive when applySpyType takes them off the list.
    for (const char* name : kSections) m_sections.emplace_back(&widget(&list, name));
    widget("top_heading").setVisible(false);
    // Registered in init so that it is in place before onEnter sends the request.
    IntelligenceProxy::getInstance()->m_scoutDetailCallBack = [this](const DataStruct::InvestigateDetailReport& r) {
        refresh(r);
    };
    engine::Widget& share = widget("btn_share");
    if (GuildProxy::getInstance()->hasGuild())
        onClick(share, [this] { onClick(); });
    else
        share.setVisible(false);
    return true;
}

void InvestigateReportDetail::onEnter() {
    BaseLayer::onEnter();
    Param::read(getParam(), m_reportId, m_ownerId);
    // The ids must be read from the parameter first, since the request is made with them.
    IntelligenceProxy::getInstance()->getReportDetail(DataStruct::BRT_scout, m_reportId, static_cast<int>(m_ownerId));
    // Sharing is offered only for the player's own report and only to a guild member.
    const bool own = m_ownerId == RoleProxy::getInstance()->m_roleInfo.m_roleId;
    widget("btn_share").setVisible(own && GuildProxy::getInstance()->hasGuild());
}

void InvestigateReportDetail::refresh(const DataStruct::InvestigateDetailReport& report) {
    refreshHeader(report);
    // The sections go back before the filling, and applySpyType runs last because it copies the
    // heights that the filling has just set into margins. The final refreshView lays the list out
    // with the new sizes.
    restoreSections();
    fillResources(report);
    fillTroops(report);
    fillReinforcement(report);
    fillTowers(report);
    fillAttributes(report);
    fillSkills(report);
    applySpyType(report.m_spyType);
    widget<engine::ListView>("panel_list").refreshView();
}

void InvestigateReportDetail::refreshHeader(const DataStruct::InvestigateDetailReport& report) {
    using namespace ReportScreenKit;
    engine::Widget& heading = widget("top_heading");
    heading.setVisible(true);
    // All three backgrounds are hidden first, since an earlier answer may have shown another one;
    // exactly one is shown again below.
    for (const char* name : {"success_bg", "fail_bg", "scouted_bg"}) widget(name).setVisible(false);
    const std::string target = report.m_active
                                   ? ReportRules::placeName(report.m_roleName, static_cast<int>(report.m_area.origin.x),
                                                            static_cast<int>(report.m_area.origin.y))
                                   : report.m_roleName;
    widget<engine::Text>(&heading, "word_name").setString(ReportRules::nameWithTag(target, report.m_guildShortName));
    auto& state = widget<engine::Text>("text_state");
    widget<engine::Text>("text_year_month_day").setString(Utils::getDate(report.m_time, true));
    auto& tile = widget<engine::Text>("text_coordinate");
    // An inactive report shows neither an outcome nor a tile, and its section list stays hidden at
    // the end of this method.
    if (!report.m_active) {
        state.setTextColor(ReportRules::kScouted);
        state.setString(text("investigatedState.InvestigateReportLayer"));
        widget("scouted_bg").setVisible(true);
        tile.setString(std::string());
    } else {
        state.setTextColor(report.m_succeeded ? ReportRules::kRowWin : ReportRules::kRowLoss);
        state.setString(text(report.m_succeeded ? "Success.InvestigateReportDetail" : "Fail.InvestigateReportDetail"));
        widget(report.m_succeeded ? "success_bg" : "fail_bg").setVisible(true);
        tile.setString(position(report.m_area.origin.x, report.m_area.origin.y));
    }
    putHead(widget(&heading, "panel_icon"), report.m_avatar, report.m_roleId, kHeaderHeadScale);

    engine::Widget& glowRoot = widget(&heading, "headingbg_root");
    const engine::Size glow = glowRoot.getContentSize();
    playOnce(glowRoot, "Mujian", kGlowName, {glow.width / 2, glow.height / 2});
    playOnce(heading, "Mujian2", kFlashName, glowRoot.getPosition());
    engine::Widget& headingRoot = widget(&heading, "heading_root");
    // A fade still running from an earlier answer is stopped, or two fades would drive the same
    // opacity. The heading then stays invisible for 0.8 seconds and is full after 1.1.
    headingRoot.stopAllActions();
    headingRoot.setCascadeOpacityEnabled(true);
    headingRoot.setOpacity(0);
    headingRoot.runAction(
        engine::Sequence::create({engine::DelayTime::create(kFadeDelay), engine::FadeIn::create(kFadeSeconds)}));
    widget("panel_list").setVisible(report.m_active);
}

// The role id travels in the holder's tag, which onPlayerHeadIconClick reads back. If no picture
// could be put, the method returns before making the holder touchable. The header and the
// reinforcement rows both use it.
void InvestigateReportDetail::putHead(engine::Widget& holder, int avatar, int roleId, float scale) {
    holder.removeAllChildren();
    if (!ReportScreenKit::putMasked(holder, ReportScreenKit::avatarPath(avatar), scale)) return;
    holder.setTouchEnabled(true);
    holder.setTag(roleId);
    onClick(holder, [this, target = &holder] { onPlayerHeadIconClick(target); });
}

void InvestigateReportDetail::onClick() {
    ReportScreenKit::click();
    engine::Ref<Param> report = Param::createParam(m_reportId);
    ChatProxy::getInstance()->sendMessage(DataStruct::ChatInfo::SHK_scout_report, report.get());
}

void InvestigateReportDetail::onPlayerHeadIconClick(engine::Widget* head) {
    ReportScreenKit::click();
    if (!head) return;
    ReportScreenKit::push(std::string(Res::path_PlayerCheckLayer), "playerInfo.layerTitle",
                          Param::createParam(head->getTag()));
}

// One tracker serves all section titles; a title folds only when the tracker returns true for the
// event.
void InvestigateReportDetail::onTouch(engine::Widget* title, engine::TouchEventType type) {
    if (title && m_tap.track(*title, type)) onBlockClick(title);
}

void InvestigateReportDetail::onBlockClick(engine::Widget* title) {
    ReportScreenKit::click();
    if (!title) return;
    auto* holder = dynamic_cast<engine::Widget*>(title->getParent());
    if (!holder) return;
    const float titleHeight = title->getContentSize().height;
    // The fold state is not stored anywhere: it is read from the section's height compared with
    // its title's.
    const bool open = ReportRules::sectionIsOpen(holder->getContentSize().height, titleHeight);
    // Row tags run without a gap from kFirstRowTag, so the first missing tag ends the loop.
    for (int tag = kFirstRowTag; auto* row = holder->getChildByTag(tag); ++tag) row->setVisible(!open);
    // The title's tag holds the full height that closeSection wrote. With a title of 50 and three
    // rows of 40, the section goes from 170 to 50 when folded and back to 170 on the next tap.
    const float height = open ? titleHeight : static_cast<float>(title->getTag());
    holder->setContentSize({holder->getContentSize().width, height});
    holder->setLayoutMargin({0, 0, 0, height});
    title->setPosition({0, height});
    widget<engine::ListView>("panel_list").refreshView();
}
