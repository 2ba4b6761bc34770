/*
 * Requests one battle report by its id and fills the screen when the answer comes back through a
 * callback held by IntelligenceProxy. The callback is set on entering and cleared in the
 * destructor; between the two it leads to refresh(), which does all the drawing. Until then the
 * list stays hidden. refresh() first settles which side is the player's, and the resources, names
 * and figures all follow from that choice. It also keeps a copy of the report for the troop detail
 * screen.
 */
#include "battle/screens/FightReportInfoLayer.h"

#include "base/ResourceNames.h"
#include "battle/screens/ReportRules.h"
#include "battle/screens/ReportScreenKit.h"
#include "battle/state/IntelligenceProxy.h"
#include "config/ItemManager.h"
#include "config/TextFormat.h"
#include "config/rows/ResourceItem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "guild/state/GuildProxy.h"
#include "player/state/RoleProxy.h"
#include "social/state/ChatProxy.h"
#include "social/state/ChatRecords.h"

namespace {

constexpr float kHeadScale = 0.5833333f;
// Resource types 1 to 3 have widgets in the layout; fillResources() passes over the others.
constexpr int kResourceRows = 3;

}  // namespace

// The static local is built on first use and then lives on, so the reference stays valid and the
// constructor can hand it to the base class.
const std::string& FightReportInfoLayer::getKey() {
    static const std::string key(Res::path_PvpReportDetailLayer);
    return key;
}

FightReportInfoLayer::FightReportInfoLayer() : BaseLayer(getKey()) {}

FightReportInfoLayer::~FightReportInfoLayer() {
    // The callback captures this, so a report arriving after destruction would otherwise call into
    // a dead object.
    IntelligenceProxy::getInstance()->m_fightReportCallBack = nullptr;
}

bool FightReportInfoLayer::init() {
    if (!BaseLayer::init()) return false;
    // Keeps the layout's placeholder contents out of sight until refresh() has real values.
    widget<engine::ScrollView>("panel_list").setVisible(false);
    engine::Widget& share = widget("btn_share");
    if (GuildProxy::getInstance()->hasGuild())
        onClick(share, [this] { onShareClick(); });
    else
        share.setVisible(false);
    return true;
}

void FightReportInfoLayer::onEnter() {
    BaseLayer::onEnter();
    // Set before the request below, so that even an immediate answer finds its receiver.
    IntelligenceProxy::getInstance()->m_fightReportCallBack = [this](const DataStruct::FightReportInfo& report) {
        refresh(report);
    };
    // The order, report id and then role id, has to match the parameters packed by
    // FightReportLayer::onClick().
    Param::read(getParam(), m_reportId, m_roleId);
    IntelligenceProxy::getInstance()->getReportDetail(DataStruct::BRT_battle, m_reportId, static_cast<int>(m_roleId));
    // Sharing is offered only for the player's own report and only to a guild member, so the
    // choice made in init() is settled again once the role id is known.
    const bool own = m_roleId == RoleProxy::getInstance()->m_roleInfo.m_roleId;
    widget("btn_share").setVisible(own && GuildProxy::getInstance()->hasGuild());
}

// Draws the whole report. An outcome or fight type that ReportRules does not know leaves the
// matching widgets as they were.
void FightReportInfoLayer::refresh(const DataStruct::FightReportInfo& report) {
    using namespace ReportScreenKit;
    auto& list = widget<engine::ScrollView>("panel_list");
    list.setVisible(true);
    list.setBounceEnabled(true);
    list.setScrollBarEnabled(false);
    // The outcome stands at the top of the report.
    list.jumpToTop();

    if (const auto look = ReportRules::detailResult(report.m_result)) {
        auto& state = widget<engine::Text>("word_war_state");
        state.setString(text(look->text));
        state.setTextColor(look->colour);
        widget<engine::Text>("text_get").setString(text(look->resourceCaption));
        // What was won in an attack, or lost in a defence, is shown when there was any.
        const bool resources = report.m_result == 1 || report.m_result == 4;
        if (!resources) widget("resources").setVisible(false);
        widget("img_success_bg").setVisible(look->success);
        widget("img_fail_bg").setVisible(!look->success);
    }
    if (const char* type = ReportRules::fightTypeText(report.m_fightType))
        widget<engine::Text>("word_war_type").setString(text(type));
    widget<engine::Text>("word_coordinate").setString(position(report.m_pos.x, report.m_pos.y));

    // The player's side goes on the left whichever role it had. In a defence, own is the defender
    // and the attacker fills the right.
    const bool ownAttacks = ReportRules::ownSideIsAttacker(report.m_result);
    fillResources(report, ownAttacks);
    const DataStruct::FightInfo& own = ownAttacks ? report.m_attacker : report.m_defender;
    const DataStruct::FightInfo& other = ownAttacks ? report.m_defender : report.m_attacker;
    const auto sideName = [](const DataStruct::FightInfo& side) {
        return ReportRules::nameWithTag(
            ReportRules::placeName(side.m_name, static_cast<int>(side.m_pos.x), static_cast<int>(side.m_pos.y)),
            side.m_guildShortName);
    };
    widget<engine::Text>("word_name").setString(sideName(own));
    widget<engine::Text>("word_name_2").setString(sideName(other));
    widget<engine::Text>("word_coordinate_1eft").setString(position(own.m_pos.x, own.m_pos.y));
    widget<engine::Text>("word_coordinate_right").setString(position(other.m_pos.x, other.m_pos.y));
    // Both sides receive the tower id, but fillSide() uses it only where no avatar picture could
    // be placed.
    fillSide(own, "left", "panel_icon", report.m_towerId);
    fillSide(other, "right", "panel_icon_2", report.m_towerId);

    widget("war_detailed").setVisible(true);
    engine::Widget& detail = widget("btn_detailed");
    detail.setEnabled(true);
    onClick(detail, [this] { onClick(); });
    // The parameter is only a reference to the caller's object, while onClick() needs the report
    // at some later tap.
    m_report = report;
}

// The resource's type, not its place in the list, picks the row, so type 2 fills word_nmber_2 and
// word_surplus_2. With a total of 500 and 120 gained in an attack, they show 120 and 380. The
// arithmetic is unsigned, so the total must not be below the amount moved.
void FightReportInfoLayer::fillResources(const DataStruct::FightReportInfo& report, bool ownAttacks) {
    for (const DataStruct::FightResource& resource : report.m_resources) {
        const auto* row = ItemManager::getInstance()->getItem<ResourceItem>(Item::IT_resources, resource.m_id);
        if (!row || row->m_ResType < 1 || row->m_ResType > kResourceRows) continue;
        const std::uint64_t moved = ownAttacks ? resource.m_gained : resource.m_lost;
        widget<engine::Text>(formatText("word_nmber_%d", row->m_ResType)).setString(formatText("%llu", moved));
        widget<engine::Text>(formatText("word_surplus_%d", row->m_ResType))
            .setString(formatText("%llu", resource.m_total - moved));
    }
}

void FightReportInfoLayer::fillSide(const DataStruct::FightInfo& side, const char* suffix, const char* iconPanel,
                                    int turretId) {
    const auto figure = [&](int index, const std::string& value) {
        // Index and suffix build the layout's name, such as word_numbei_1_left; the spelling must
        // stay as the layout has it.
        widget<engine::Text>(formatText("word_numbei_%d_%s", index, suffix)).setString(value);
    };
    figure(1, ReportRules::lossText(side.m_powerLost));
    figure(2, formatText("%d", side.m_kills));
    figure(3, formatText("%d", side.m_dead));
    figure(4, formatText("%d", side.m_wounded));
    figure(5, formatText("%d", side.m_survivors));

    engine::Widget& panel = widget(iconPanel);
    if (ReportScreenKit::putMasked(panel, ReportScreenKit::avatarPath(side.m_avatar), kHeadScale)) {
        panel.setTouchEnabled(true);
        // The tag carries the role id to onPlayerHeadIconClick(), which opens the profile from it.
        panel.setTag(side.m_roleId);
        onClick(panel, [this, target = &panel] { onPlayerHeadIconClick(target); });
        return;
    }
    // A tower that defends has no avatar: its own picture stands in, and opens no profile.
    if (ReportScreenKit::putMasked(panel, ReportScreenKit::turretPath(turretId), kHeadScale))
        panel.setTouchEnabled(false);
}

// The message carries just the report id, not the report's contents.
void FightReportInfoLayer::onShareClick() {
    ReportScreenKit::click();
    engine::Ref<Param> report = Param::createParam(m_reportId);
    ChatProxy::getInstance()->sendMessage(DataStruct::ChatInfo::SHK_battle_report, report.get());
}

void FightReportInfoLayer::onPlayerHeadIconClick(engine::Widget* panel) {
    ReportScreenKit::click();
    if (!panel) return;
    ReportScreenKit::push(std::string(Res::path_PlayerCheckLayer), "playerInfo.layerTitle",
                          Param::createParam(panel->getTag()));
}

// Handles the detail button, which refresh() connects, so m_report is filled before a tap can
// come. The onClick() calls with two arguments are the base class's way of attaching a handler.
void FightReportInfoLayer::onClick() {
    ReportScreenKit::click();
    ReportScreenKit::push(std::string(Res::path_PvpReportArmyDetailLayer), "layerTitle.WarDetailLayer",
                          Param::createParam(m_report));
}
