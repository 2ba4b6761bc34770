/*
 * Offers a player a list of recommended guilds to join with one touch, or a way to found a guild
 * when there are none. init builds the widgets, registers with the guild proxy and then requests
 * the list; its arrival is announced by a layer message, which makes initGuildList rebuild the
 * rows from the proxy's list. A touched row sends a join request and sets m_joining, which blocks
 * further requests until a proxy callback clears it.
 */
#include "guild/screens/GuildQuickJoinLayer.h"

#include "Protocol/MsgDefine.pb.h"
#include "base/ResourceNames.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/NationalityItem.h"
#include "core/message/LayerMessage.h"
#include "core/message/Request.h"
#include "core/util/FigureText.h"
#include "core/util/Popups.h"
#include "core/util/ShownRows.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "guild/screens/GuildBagScreens.h"
#include "guild/screens/GuildSearchRules.h"
#include "guild/screens/GuildSearchScreens.h"
#include "guild/state/GuildProxy.h"

using namespace GuildSearchScreens;

namespace {

constexpr const char* kEventName = "GuildQuickJoinLayer";
constexpr float kGap = 5;

// Puts `node` `kGap` points right of the end of `before`, both anchored at their left edge.
void placeAfter(engine::Node& node, const engine::Node& before) {
    node.setPositionX(before.getPosition().x + before.getContentSize().width + kGap);
}

}  // namespace

// Being static, the key can be passed to the base constructor before the object itself exists.
const std::string& GuildQuickJoinLayer::getKey() {
    static const std::string key(Res::path_GuildQuickJoinLayer);
    return key;
}

GuildQuickJoinLayer::GuildQuickJoinLayer() : BaseLayer(getKey()) {}

// The callback registered in initUI captures this layer, so it must be removed before the layer is
// gone.
GuildQuickJoinLayer::~GuildQuickJoinLayer() {
    GuildProxy::getInstance()->removeCallBack(this);
}

bool GuildQuickJoinLayer::init() {
    if (!BaseLayer::init()) return false;
    setEventName(kEventName, Broadcasts::yes);
    // The widgets and the callback have to be in place before the request, since initGuildList
    // does nothing without the list and the row template.
    initUI();
    GuildProxy::getInstance()->reqRecommendedGuildList(true);
    return true;
}

void GuildQuickJoinLayer::initUI() {
    engine::Widget& rowTemplate = widget("item_panel");
    m_rowTemplate = &rowTemplate;
    onClick("btn_exit", [this] {
        click();
        Utils::removePopupSelf(this);
    });
    widget("bgBtn").addClickEventListener([this](engine::Widget*) { Utils::removePopupSelf(this); });
    m_list = &widget<engine::ListView>("list");
    m_list->setTouchEnabled(false);
    auto& back = widget("img_back");
    // The background starts at its height for an empty list; initGuildList sets it anew once the
    // number of guilds is known.
    back.setContentSize({back.getContentSize().width, GuildSearchRules::kQuickBackWithout});
    auto& tips = widget("tipsIcon");
    const auto& noGuild = widget("hasNotGuildTxt");
    // Half the text's width is taken off because its position is its centre: at x 300 and 120
    // wide, the icon goes to 300 - 60 - 5 = 235.
    tips.setPositionX(noGuild.getPosition().x - noGuild.getContentSize().width / 2 - kGap);
    onClick("createBtn", [] {
        click();
        openCreateForm();
    });
    for (std::size_t k = 0; k < std::size(kRewards); ++k) {
        // The layout numbers its reward places from 1, the reward table from 0.
        const int place = static_cast<int>(k + 1);
        GuildBagScreens::fillReward(widget(formatText("icon%d", place)),
                                    widget<engine::Text>(formatText("word_name%d", place)),
                                    widget<engine::Text>(formatText("word_count%d", place)), kRewards[k], kRewardCount);
    }
    GuildProxy::getInstance()->addCallBack(
        [this](DataStruct::GuildCallBackType type, void* data) { updateGuildCallBack(type, data); }, this);
}

// Other messages, including those that are no layer message, are ignored.
void GuildQuickJoinLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (layerMessage && layerMessage->type == LayerMessage::MT_guild_quick_list) initGuildList();
}

// Rebuilds every row and then fits the surroundings to the result. It runs for an empty list too,
// which is when the create button, the hint icon and the hint text appear in place of the list.
void GuildQuickJoinLayer::initGuildList() {
    if (!m_list || !m_rowTemplate) return;
    const auto& guilds = GuildProxy::getInstance()->m_recommendGuilds;
    // A second list replaces the first rather than adding to it.
    m_list->removeAllItems();
    m_list->setItemModel(m_rowTemplate);
    for (std::size_t n = 0; n < Utils::shownRows(guilds.size()); ++n) {
        m_list->pushBackDefaultItem();
        engine::Widget* item = m_list->getItem(m_list->getItemCount() - 1);
        if (!item) continue;
        // The tag is the row's index in the proxy's list; itemClickHandler reads it back to find
        // the guild, so it must match the order used here.
        item->setTag(static_cast<int>(n));
        item->setVisible(true);
        item->setAnchorPoint({0.5f, 0.5f});
        const engine::Size size = item->getContentSize();
        item->setPosition({size.width / 2, size.height / 2});
        item->setTouchEnabled(true);
        item->addClickEventListener([this](engine::Widget* sender) { itemClickHandler(sender); });
        pressFeedback(*item);
        updateItem(*item, *guilds[n]);
    }
    m_list->jumpToTop();
    const bool any = !guilds.empty();
    for (const char* name : {"createBtn", "tipsIcon", "hasNotGuildTxt"}) widget(name).setVisible(!any);
    m_list->setVisible(any);
    auto& back = widget("img_back");
    const float height = GuildSearchRules::quickJoinBackHeight(guilds.size());
    back.setContentSize({back.getContentSize().width, height});
    auto& line = widget("img_line");
    // The line goes down by the background's new height, and the create button is put level with
    // it, so the height must be settled first.
    line.setPositionY(back.getPosition().y - height);
    widget("createBtn").setPositionY(line.getPosition().y);
}

void GuildQuickJoinLayer::updateItem(engine::Widget& item, const DataStruct::GuildBaseInfo& guild) {
    widget<engine::Text>(&item, "word_guild_name").setString(guild.m_name);
    widget<engine::Text>(&item, "word_lv").setString(Utils::levelText(static_cast<int>(guild.m_lv)));
    widget<engine::Text>(&item, "word_leader").setString(guild.m_leader.m_name);
    widget<engine::Text>(&item, "word_member_number").setString(formatText("%u", guild.m_curnum));
    widget<engine::Text>(&item, "word_strength_number").setString(formatText("%u", guild.m_power));
    // An unknown language id leaves the text as the row template has it.
    if (const NationalityItem* language = GuildProxy::getInstance()->getLanguageById(static_cast<int>(guild.m_lang)))
        widget<engine::Text>(&item, "languageTxt").setString(texts().getLocalization(language->m_language));
    auto& icon = widget(&item, "strengthIcon2");
    // The order matters, as the strength text is placed from the icon's new position. With the
    // requirement text at 100 and 80 wide, the icon goes to 185; if that is 20 wide, the strength
    // text goes to 210.
    placeAfter(icon, widget(&item, "requirementTxt"));
    placeAfter(widget(&item, "strengthTxt"), icon);
}

// The click sounds even when the touch is then ignored because a join is still pending.
void GuildQuickJoinLayer::itemClickHandler(engine::Widget* sender) {
    click();
    if (m_joining || !sender) return;
    // The list is read at the time of the touch and may have changed since the rows were built, so
    // the index is checked again.
    const auto& guilds = GuildProxy::getInstance()->m_recommendGuilds;
    const int index = sender->getTag();
    // A row of an index the list no longer holds sends nothing.
    if (index < 0 || static_cast<std::size_t>(index) >= guilds.size()) return;
    // Set before sending, so that a second touch on any row can't send another request while this
    // one is unanswered.
    m_joining = true;
    MsgProto::MsgC2SReqGuildJoin request;
    request.set_m_gid(guilds[static_cast<std::size_t>(index)]->m_gid);
    sendRequest(std::move(request));
}

// Ends the wait begun in itemClickHandler. Arriving guild details free the rows, as does an
// acknowledgement whose value is 0; one with another value, or without data, leaves them blocked.
void GuildQuickJoinLayer::updateGuildCallBack(DataStruct::GuildCallBackType type, void* data) {
    switch (type) {
        case DataStruct::gcb_guild_detail: m_joining = false; break;
        case DataStruct::gcb_join_ack:
            // A refused join frees the rows again.
            if (data && *static_cast<const std::uint32_t*>(data) == 0) m_joining = false;
            break;
        default: break;
    }
}
