/*
 * Runs a popup menu of four entries from setup to removal. init numbers the entry panels and notes
 * their laid-out x, shows the ones the player's rank allows, subscribes to the guild proxy and
 * then plays the entrance. That order matters, because the row is closed up from the noted
 * positions. A tap is told apart by the tag on its touch panel and leads to a confirmed request,
 * another popup or a notice. Sending a request leaves the menu open; it closes when the proxy
 * reports the player's own quit.
 */
#include "guild/screens/GuildManagerLayer.h"

#include "Protocol/MsgDefine.pb.h"
#include "config/Localization.h"
#include "core/SoundManager.h"
#include "core/UIManager.h"
#include "core/message/Request.h"
#include "core/util/Alerts.h"
#include "core/util/Popups.h"
#include "core/widget/CallFuncWithDurationAct.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Panel.h"
#include "guild/screens/GuildHallRules.h"
#include "guild/state/GuildProxy.h"
#include "player/state/RoleProxy.h"

namespace {

using GuildHallRules::ManagerEntry;

// The entries' panels by tag.
constexpr const char* kEntries[GuildHallRules::ME_count] = {"panel_disband", "panel_quit", "panel_config",
                                                            "panel_other"};
constexpr float kMessageSeconds = 1.0f;
constexpr float kPlanetStartScale = 0.4f;
// Past full size, so the planet swells to 1.2 and then sinks back to 1.0, which is reached after
// 0.25 + 0.15 = 0.4 seconds.
constexpr float kPlanetGrowScale = 1.2f;
constexpr float kPlanetGrowSeconds = 0.25f;
constexpr float kPlanetSettleSeconds = 0.15f;
constexpr float kEntryStartScale = 0.6f;
constexpr float kEntryDelay = 0.1f;
constexpr float kEntrySeconds = 0.35f;
constexpr float kLineDelay = 0.3f;
constexpr float kLineSeconds = 0.45f;

// A confirmation with one button that runs `confirm`.
void confirmThen(const char* textKey, std::function<void()> confirm) {
    Utils::createAlertDialog("", Localization::getInstance()->getLocalization(textKey),
                             DataStruct::AlertData::AT_confirm, confirm, nullptr, true, true, nullptr, true, false,
                             false);
}

}  // namespace

const std::string& GuildManagerLayer::getKey() {
    static const std::string key = "csd/GuildAdministrationLayer.csb";
    return key;
}

GuildManagerLayer::GuildManagerLayer() : BaseLayer(getKey()) {}

GuildManagerLayer::~GuildManagerLayer() {
    // The registered callback holds a bare pointer to this layer, so it has to be gone before the
    // layer is.
    GuildProxy::getInstance()->removeCallBack(this);
}

bool GuildManagerLayer::init() {
    if (!BaseLayer::init()) return false;
    setUI();
    updateMgrBtnList();
    GuildProxy::getInstance()->addCallBack(
        [this](DataStruct::GuildCallBackType type, void* data) { updateGuildCallBack(type, data); }, this);
    showPanelWithAni();
    return true;
}

// The tag indexes kEntries unchecked, so it must lie from 0 to ME_count - 1.
engine::Widget& GuildManagerLayer::entry(int tag) {
    return widget(&widget("panel_mgr"), kEntries[tag]);
}

void GuildManagerLayer::setUI() {
    for (int tag = 0; tag < GuildHallRules::ME_count; ++tag) {
        engine::Widget& touch = widget(&entry(tag), "panel_touch");
        touch.setTag(tag);
        touch.setTouchEnabled(true);
        touch.addClickEventListener([this](engine::Widget* sender) { mgrBtnClickedHandler(sender); });
        // Noted before anything moves the panels. Slots and listeners are both added to what is
        // there, so setUI must run once per layer.
        m_slots.push_back(entry(tag).getPosition().x);
    }
}

// Works from m_slots rather than from the panels' present x, so a repeated call does not shift
// them further.
void GuildManagerLayer::updateMgrBtnList() {
    auto proxy = GuildProxy::getInstance();
    const auto shown = GuildHallRules::managerEntries(proxy->getRoleGuildJob(proxy->m_guildInfo.m_baseInfo.m_gid));
    const std::vector<bool> visible(shown.begin(), shown.end());
    const std::vector<float> xs = GuildHallRules::closedUpRow(m_slots, visible);
    for (int tag = 0; tag < GuildHallRules::ME_count; ++tag) {
        engine::Widget& panel = entry(tag);
        panel.setVisible(visible[static_cast<std::size_t>(tag)]);
        // The size check covers a row that comes back shorter than the number of entries; a panel
        // beyond its end keeps its x.
        if (static_cast<std::size_t>(tag) < xs.size()) panel.setPositionX(xs[static_cast<std::size_t>(tag)]);
    }
}

// Gives each part its starting look, then lets all of them run side by side: the planet is done at
// 0.4 seconds, the entries at 0.1 + 0.35 = 0.45 and the line at 0.3 + 0.45 = 0.75.
void GuildManagerLayer::showPanelWithAni() {
    engine::Widget& planet = widget("img_planet");
    planet.setScale(kPlanetStartScale);
    planet.setOpacity(0);
    planet.runAction(
        engine::Sequence::create({engine::Spawn::create({engine::ScaleTo::create(kPlanetGrowSeconds, kPlanetGrowScale),
                                                         engine::FadeIn::create(kPlanetGrowSeconds)}),
                                  engine::ScaleTo::create(kPlanetSettleSeconds, 1.0f)}));
    // Hidden entries are animated too; just their scale and opacity change, so they stay hidden.
    for (int tag :
         {GuildHallRules::ME_quit, GuildHallRules::ME_disband, GuildHallRules::ME_config, GuildHallRules::ME_other}) {
        engine::Widget& panel = entry(tag);
        panel.setCascadeOpacityEnabled(true);
        panel.setScale(kEntryStartScale);
        panel.setOpacity(0);
        panel.runAction(engine::Sequence::create({engine::DelayTime::create(kEntryDelay),
                                                  engine::Spawn::create({engine::ScaleTo::create(kEntrySeconds, 1.0f),
                                                                         engine::FadeIn::create(kEntrySeconds)})}));
    }
    engine::Widget& line = widget("panel_line");
    engine::Widget& image = widget(&line, "img_line");
    line.setContentSize({0, line.getContentSize().height});
    const float full = getMiddlePanel() ? getMiddlePanel()->getContentSize().width : getSize().width;
    line.runAction(
        engine::Sequence::create({engine::DelayTime::create(kLineDelay),
                                  CallFuncWithDurationAct::create(kLineSeconds, [&line, &image, full](float progress) {
                                      const float width = progress * full;
                                      line.setContentSize({width, line.getContentSize().height});
                                      image.setPositionX(width);
                                  })}));
}

void GuildManagerLayer::mgrBtnClickedHandler(engine::Widget* sender) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    switch (sender->getTag()) {
        case GuildHallRules::ME_disband:
            // The lambda captures nothing of the layer, so it does not depend on the menu still
            // being open when the player confirms.
            confirmThen("DisbandGuildConfirm.Guild", [] { sendRequest(MsgProto::MsgC2SReqGuildDel()); });
            break;
        case GuildHallRules::ME_quit:
            confirmThen("QuitGuildConfirm.Guild", [] { sendRequest(MsgProto::MsgC2SReqGuildQuit()); });
            break;
        case GuildHallRules::ME_config:
            Utils::createPopup("csd/GuildSettingLayer.csb",
                               Localization::getInstance()->getLocalization("GuildSetting.layerTitle"), nullptr, false,
                               true, false, 1, 1, 0, false, false);
            break;
        default:
            UIManager::getInstance()->showAutoPopMsg(
                Localization::getInstance()->getLocalization("ToBeContinue.Common"), kMessageSeconds);
    }
}

void GuildManagerLayer::updateGuildCallBack(DataStruct::GuildCallBackType type, void* data) {
    // The type is checked before the data is read, since the pointer is taken as a role id for a
    // quit alone.
    if (type != DataStruct::gcb_guild_quit || !data) return;
    if (*static_cast<const std::uint32_t*>(data) == RoleProxy::getInstance()->m_roleInfo.m_roleId)
        Utils::removePopupSelf(this);
}
