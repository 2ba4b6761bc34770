/*
 * Runs the tabs and owns at most one page at a time. A click on a tab carries its label in the
 * button's tag to switchMilitaryLabel, which sets the masks, drops the old page with its layout
 * and has buildPage make the next one. Guild notifications enter through a callback registered
 * with the proxy and are passed to the page first; layer messages come back the other way and
 * drive the red point and the empty text.
 */
#include "guild/screens/GuildMilitaryLayer.h"

#include "Protocol/MsgDefine.pb.h"
#include "config/TextFormat.h"
#include "core/SoundManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/Request.h"
#include "core/util/Popups.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "guild/screens/GuildMilitaryHistoryCtlLayer.h"
#include "guild/screens/GuildMilitaryNewCtl.h"
#include "guild/screens/GuildMilitaryRules.h"
#include "guild/state/GuildProxy.h"
#include "net/connection/ErrorManager.h"
#include "player/state/PlayerRecords.h"
#include "player/state/RoleProxy.h"

namespace {

constexpr const char* kRankClosed = "rankNotOpen.rank";

// Labels count from 0 and the layout's panels from 1, so L_history (1) is panel_2. Callers check
// the result for null.
engine::Widget* tabPanel(engine::Widget& tabs, int index) {
    return BaseLayer::findWidget<engine::Widget>(&tabs, formatText("panel_%d", index + 1));
}

bool hasUnreadReports() {
    return RoleProxy::getInstance()->getUnreadCnt(DataStruct::RPT_guild_report) > 0;
}

}  // namespace

const std::string& GuildMilitaryLayer::getKey() {
    static const std::string key = "csd/GuildFightingLayer.csb";
    return key;
}

GuildMilitaryLayer::GuildMilitaryLayer() : BaseLayer(getKey()) {}

GuildMilitaryLayer::~GuildMilitaryLayer() {
    // The registered callback captures this screen, so it must be removed before the screen is
    // gone.
    GuildProxy::getInstance()->removeCallBack(this);
    // The pages' layouts go with the content area; the page itself goes now, before the screen's widgets.
    m_ctl.reset();
}

bool GuildMilitaryLayer::init() {
    if (!BaseLayer::init()) return false;
    m_content = &widget("panel_list");
    m_tips = &widget<engine::Text>("tipsTxt");
    m_tips->setVisible(false);
    initTabs();
    updateRedPoint();
    // The channel is set before the first page is built, since a page can report its row count
    // while it is being built.
    setEventName(GuildMilitaryCtl::kScreenChannel, Broadcasts::yes);
    switchMilitaryLabel({GuildMilitaryLabel::L_new}, true);
    GuildProxy::getInstance()->addCallBack(
        [this](DataStruct::GuildCallBackType type, void* data) { updateGuildCallBack(type, data); }, this);
    return true;
}

void GuildMilitaryLayer::initTabs() {
    engine::Widget& tabs = widget("panel_btn");
    for (int index = 0; index < GuildMilitaryRules::kTabCount; ++index) {
        engine::Widget& tab = widget(&tabs, formatText("panel_%d", index + 1));
        engine::Widget& button = widget(&tab, "btn_0");
        // tabClicked reads this tag back as the label index.
        button.setTag(index);
        button.addClickEventListener([this](engine::Widget* sender) { tabClicked(sender); });
        engine::Widget& mask = widget(&tab, "panel_mask");
        mask.setTouchEnabled(true);
        mask.addClickEventListener([this](engine::Widget* /*sender*/) { maskClicked(); });
        // Every mask starts shown; the first switchMilitaryLabel then sets each one for the chosen
        // tab.
        mask.setVisible(true);
        widget(&tab, "word_anime").setVisible(false);
        widget(&tab, "anime_sigh").setVisible(false);
    }
}

void GuildMilitaryLayer::updateRedPoint() {
    engine::Widget* first = tabPanel(widget("panel_btn"), GuildMilitaryLabel::L_new);
    if (!first) return;
    if (auto* sigh = findWidget<engine::Widget>(first, "anime_sigh")) sigh->setVisible(hasUnreadReports());
}

void GuildMilitaryLayer::tabClicked(engine::Widget* button) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    // Without force, a click on the tab already chosen changes nothing.
    switchMilitaryLabel({button->getTag()}, false);
}

void GuildMilitaryLayer::maskClicked() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    ErrorManager::getInstance()->showErrorPopup(kRankClosed);
}

void GuildMilitaryLayer::switchMilitaryLabel(const GuildMilitaryLabel& label, bool force) {
    if (label.m_index == m_label && !force) return;
    m_label = label.m_index;
    engine::Widget& tabs = widget("panel_btn");
    for (int index = 0; index < GuildMilitaryRules::kTabCount; ++index) {
        engine::Widget* tab = tabPanel(tabs, index);
        engine::Widget* mask = tab ? findWidget<engine::Widget>(tab, "panel_mask") : nullptr;
        if (mask) mask->setVisible(GuildMilitaryRules::maskShown(index, m_label));
    }
    // Reached only when `force` is given for the label already shown: the existing page refreshes
    // in place instead of being built anew.
    if (m_ctl && m_ctl->getMilitaryLabel().m_index == m_label) {
        m_ctl->updateCtl();
        return;
    }
    // The old page goes before the next is built, so a label without a page, or a layout that
    // fails to load, leaves m_ctl null and notifications stop at the screen.
    m_content->removeAllChildren();
    m_ctl.reset();
    buildPage(m_label);
}

void GuildMilitaryLayer::buildPage(int label) {
    const engine::Size area = m_content->getContentSize();
    if (label == GuildMilitaryLabel::L_new) {
        engine::Ref<engine::Panel> layout = engine::Panel::create();
        layout->setContentSize(area);
        layout->setPosition({0, 0});
        // The content area must hold the layout, because the page keeps only a bare pointer to it.
        m_content->addChild(layout);
        m_ctl = GuildMilitaryNewCtl::create(layout, {label});
        // Asked for after the page is made, so that a page is in place when the answer comes.
        sendRequest(MsgProto::MsgC2SReqGuildFightingReport());
        if (hasUnreadReports()) RoleProxy::getInstance()->sendMarkReadStateMsg(DataStruct::RPT_guild_report, {}, true);
        return;
    }
    if (label != GuildMilitaryLabel::L_history) return;
    engine::Ref<engine::Widget> page = GuildMilitaryCtl::loadPanelRoot(kHistoryPageKey);
    if (!page) return;
    page->setContentSize(area);
    // The page hangs from the top middle of the area: for an area of 600 by 800 it is placed at
    // (300, 800) and covers it exactly.
    page->setAnchorPoint({0.5f, 1});
    page->setPosition({area.width / 2, area.height});
    m_content->addChild(page);
    m_ctl = GuildMilitaryHistoryCtlLayer::create(page, {label});
}

void GuildMilitaryLayer::updateGuildCallBack(DataStruct::GuildCallBackType type, void* data) {
    // The page may be replaced by what it is told; it lives until the notification is through.
    engine::Ref<GuildMilitaryCtl> page = m_ctl;
    if (page) page->updateGuildCallBack(type, data);
    // Here data points to the role id of the member who left; only the player's own departure
    // closes the screen.
    if (type != DataStruct::gcb_guild_quit || !data) return;
    if (*static_cast<const std::uint32_t*>(data) == RoleProxy::getInstance()->m_roleInfo.m_roleId)
        Utils::removePopup(false);
}

void GuildMilitaryLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage) return;
    switch (layerMessage->type) {
        case LayerMessage::MT_red_point_changed: updateRedPoint(); break;
        case LayerMessage::MT_guild_military_updated: {
            int entries = 0;
            // A parameter that cannot be read as a number leaves the text as it was; 0 shows it
            // and 3 hides it.
            if (Param::read(layerMessage->param, entries)) m_tips->setVisible(entries == 0);
            break;
        }
        default: break;
    }
}
