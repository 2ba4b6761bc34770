/*
 * Lists guilds to join, either the server's suggestions or the results of a name search, and opens
 * the details of a touched row. Requests go out from the buttons, the text box and the rows; guild
 * data comes back through the proxy, whose callbacks tell this screen when to refill the table or
 * open a popup. The text box decides which of the two lists is shown. Two flags guard the answers:
 * one lets a single detail request run at a time, the other makes the change to the guild hall
 * happen once. The quick way in either joins the first recommended guild or opens the invitation
 * popup.
 */
#include "guild/screens/GuildSearchLayer.h"

#include <utility>

#include "Protocol/MsgDefine.pb.h"
#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/InitialItem.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/message/Request.h"
#include "core/util/Popups.h"
#include "core/util/WidgetConvert.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/LayoutRoot.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "guild/screens/GuildHallRules.h"
#include "guild/screens/GuildSearchRules.h"
#include "guild/screens/GuildSearchScreens.h"
#include "guild/state/GuildProxy.h"
#include "player/state/RoleProxy.h"

using namespace GuildSearchScreens;

namespace {

constexpr const char* kEventName = "GuildSearchLayer";
constexpr const char* kRowName = "panel_root";
constexpr const char* kDetailKey = "csd/GuildLayer_3.csb";
constexpr const char* kQuickJoinKey = "csd/GuildQuickJoinLayer.csb";

// The value of a row of the initial table; 0 without the row.
int initialValue(const char* key) {
    const auto* row = ItemManager::getInstance()->getItem<InitialItem>(Item::IT_initial, key);
    return row ? row->m_Value : 0;
}

}  // namespace

const std::string& GuildSearchLayer::getKey() {
    static const std::string key(Res::path_GuildSearchLayer);
    return key;
}

GuildSearchLayer::GuildSearchLayer() : BaseLayer(getKey()) {}

GuildSearchLayer::~GuildSearchLayer() {
    // The box may outlive the screen for a moment in the scene's release order; it must not call back.
    if (m_searchBox) m_searchBox->setDelegate(nullptr);
    auto proxy = GuildProxy::getInstance();
    // The callback holds a bare pointer to this screen, so it is removed here. The proxy's two
    // lists are emptied as well, so the next opening does not start with old rows.
    proxy->removeCallBack(this);
    proxy->clearSuggestResult();
    proxy->clearSearchResult();
}

bool GuildSearchLayer::init() {
    if (!BaseLayer::init()) return false;
    setEventName(kEventName, Broadcasts::yes);
    engine::Widget& search = widget("panel_search");
    auto& field = widget<engine::TextField>(&search, "frame_text");
    auto& background = widget<engine::ImageView>(&search, "img_text");
    // Builds the input box from the layout's field and background. Both are needed for the
    // conversion, so they are removed from the layout only afterwards.
    m_searchBox = Utils::convertToEditBox(&field, &background);
    if (m_searchBox) {
        search.addChild(m_searchBox);
        m_searchBox->setMaxRows(1);
        m_searchBox->setDelegate(this);
    }
    field.removeFromParent();
    background.removeFromParent();

    engine::Widget& searchButton = widget(&search, "btn_search");
    // clickBtnHandler tells the search button from the create button by tag, so each must be
    // tagged before it can be pressed.
    searchButton.setTag(T_search);
    m_searchButton = &searchButton;
    engine::Widget& establish = widget(&widget("panel_bottom"), "panel_establish");
    engine::Widget& create = widget(&establish, "btn_establish");
    create.setTag(T_create);
    for (engine::Widget* button : {&searchButton, &create})
        button->addClickEventListener([this](engine::Widget* sender) { clickBtnHandler(sender); });
    onClick(widget(&establish, "btn_quick"), [this] { quickBtnHandler(); });

    engine::Widget& list = widget("panel_list");
    m_tableView = addVerticalTable(list, this, this);

    auto proxy = GuildProxy::getInstance();
    proxy->addCallBack([this](DataStruct::GuildCallBackType type, void* data) { updateGuildCallBack(type, data); },
                       this);
    // Remembered from the opening, so that a later guild-info callback can tell a guild just
    // joined from one the player already had.
    m_inGuildAtOpening = proxy->hasGuild();
    if (m_inGuildAtOpening) {
        // No list is asked for: the first search answer must land in the search results.
        proxy->m_isFirstList = true;
    } else {
        sendRequest(MsgProto::MsgC2SReqGuildList());
    }
    scheduleOnce(
        [this](float) {
            // Checked when the timer fires, not when it is set, so a count that has risen in the
            // meantime keeps the popup away.
            if (RoleProxy::getInstance()->m_roleInfo.m_guildRewardMail < 1) openQuickJoin();
        },
        kQuickJoinDelay, "quickJoin");
    return true;
}

std::string GuildSearchLayer::boxText() const {
    return m_searchBox ? m_searchBox->getText() : std::string();
}

// Loads the row template on first use, copies the list to show and reloads the table. If the
// template cannot be loaded it returns early, and the rows shown before stay as they are.
void GuildSearchLayer::updateSearchResult() {
    if (!m_rowTemplate) {
        engine::Ref<engine::LayoutRoot> layout =
            engine::LayoutLoader::shared().load(std::string(Res::path_GuildSearchLayer_2));
        auto* root = layout ? findWidget<engine::Widget>(layout.get(), kRowName) : nullptr;
        if (!root) {
            widget(layout.get(), kRowName);  // logs the missing row once
            return;
        }
        m_rowTemplate = root->clone();
        m_rowTemplate->setTag(0);
    }
    auto proxy = GuildProxy::getInstance();
    // An empty box selects the suggestions, any text the search results. The choice follows the
    // box as it is now, not the request that was answered.
    const auto& source = boxText().empty() ? proxy->m_suggestGuilds : proxy->m_searchGuilds;
    m_shownGuilds.clear();
    // Copied by value, so the rows and their guild ids stay valid when the proxy changes its
    // lists.
    for (const auto& guild : source) m_shownGuilds.push_back(*guild);
    if (m_tableView) m_tableView->reloadData();
    // A search that found nothing says so, rather than leaving an empty list.
    if (auto* nothing = findWidget<engine::Widget>(this, "word_nothing"))
        nothing->setVisible(m_shownGuilds.empty() && !boxText().empty());
}

std::ptrdiff_t GuildSearchLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<std::ptrdiff_t>(m_shownGuilds.size());
}

engine::Size GuildSearchLayer::tableCellSizeForIndex(engine::TableView* /*table*/, std::ptrdiff_t /*index*/) {
    // The template is loaded before the first reload that has rows, so the empty size is a
    // fallback for calls made earlier.
    return m_rowTemplate ? m_rowTemplate->getContentSize() : engine::Size{};
}

engine::Ref<engine::TableViewCell> GuildSearchLayer::tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) {
    engine::Ref<engine::TableViewCell> cell = table->dequeueCell();
    if (!cell) cell = engine::TableViewCell::create();
    auto* row = dynamic_cast<engine::Widget*>(cell->getChildByName(kRowName));
    if (!row && m_rowTemplate) {
        engine::Ref<engine::Widget> copy = m_rowTemplate->clone();
        // The row takes touches for its press effect but does not swallow them, so the table
        // beneath can still scroll and report the touched cell.
        copy->setTouchEnabled(true);
        copy->setSwallowTouches(false);
        copy->setAnchorPoint({0.5f, 0.5f});
        const engine::Size size = copy->getContentSize();
        // With the anchor in the middle, half the size puts the row exactly over its cell: a row
        // of 600 by 100 is placed at 300, 50.
        copy->setPosition({size.width / 2, size.height / 2});
        copy->setVisible(true);
        pressFeedback(*copy);
        cell->addChild(copy);
        row = copy;
    }
    // Leaves the cell unfilled when there is no row widget or the index lies outside the shown
    // list.
    if (!row || index < 0 || static_cast<std::size_t>(index) >= m_shownGuilds.size()) return cell;
    const DataStruct::GuildBaseInfo& guild = m_shownGuilds[static_cast<std::size_t>(index)];
    if (row->getTag() == static_cast<int>(guild.m_gid)) return cell;
    row->setTag(static_cast<int>(guild.m_gid));
    engine::Widget& item = widget(row, "item_battle");
    widget<engine::Text>(&item, "word_guild_name")
        .setString(GuildHallRules::guildTitle(guild.m_name, guild.m_shortName));
    widget<engine::Text>(&widget(&item, "panel_lv"), "word_lv")
        .setString(texts().getLocalization("Level.Guild", "%d", static_cast<int>(guild.m_lv)));
    widget<engine::Text>(&widget(&item, "panel_leader"), "word_leader").setString(guild.m_leader.m_name);
    widget<engine::Text>(&widget(&item, "panel_member"), "word_member_number")
        .setString(formatText("%u/%u", guild.m_curnum, guild.m_maxnum));
    widget<engine::Text>(&widget(&item, "panel_strength"), "word_strength_number")
        .setString(formatText("%u", guild.m_power));
    return cell;
}

void GuildSearchLayer::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    // While a detail answer is pending, further touches are dropped without a sound or a request.
    if (m_waitingForDetail || !cell) return;
    click();
    const std::ptrdiff_t index = cell->getIdx();
    if (index < 0 || static_cast<std::size_t>(index) >= m_shownGuilds.size()) return;
    MsgProto::MsgC2SReqGuildInfo request;
    request.set_m_gid(m_shownGuilds[static_cast<std::size_t>(index)].m_gid);
    sendRequest(std::move(request));
    // Cleared by the detail answer, or by the role-info message after a reconnect. Without the
    // second, a lost answer would leave the rows dead for as long as the screen is open.
    m_waitingForDetail = true;
}

// Confirming the text takes the same path as the search button, so both apply the same length
// check.
void GuildSearchLayer::editBoxReturn(engine::EditBox* /*box*/) {
    clickBtnHandler(m_searchButton);
}

void GuildSearchLayer::editBoxEditingDidEnd(engine::EditBox* /*box*/) {
    // Clearing the box brings the suggestions back from the proxy without a new request. With text
    // in it, the list waits for a search.
    if (boxText().empty()) updateSearchResult();
}

void GuildSearchLayer::clickBtnHandler(engine::Widget* sender) {
    click();
    if (!sender) return;
    switch (sender->getTag()) {
        case T_search: {
            const std::string text = boxText();
            // The limit comes from the initial table and is 0 when the row is absent. The same
            // number goes into the message shown for a name that is too long.
            const int nameMax = initialValue("Name_max");
            switch (GuildSearchRules::searchFor(text, nameMax)) {
                case GuildSearchRules::Search::nothing: break;
                case GuildSearchRules::Search::tooLong:
                    showMessage(texts().getLocalization("GuildNameLimitMax.Guild", "%d", nameMax));
                    break;
                case GuildSearchRules::Search::send: {
                    MsgProto::MsgC2SReqFindGuildInfo request;
                    request.set_m_name(text);
                    sendRequest(std::move(request));
                    break;
                }
            }
            break;
        }
        case T_create: openCreateForm(); break;
        default: break;
    }
}

void GuildSearchLayer::openQuickJoin() {
    Utils::createPopup(kQuickJoinKey, "", nullptr, true, false, false, LayerPush::kDefaultBannerType,
                       LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

void GuildSearchLayer::quickBtnHandler() {
    click();
    // With a reward mail count above 0 the server is asked for recommended guilds, and handleEvent
    // joins the first of them. Otherwise the invitation popup opens and lets the player choose.
    if (RoleProxy::getInstance()->m_roleInfo.m_guildRewardMail > 0) {
        GuildProxy::getInstance()->reqRecommendedGuildList(false);
    } else {
        openQuickJoin();
    }
}

void GuildSearchLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage) return;
    if (layerMessage->type == LayerMessage::MT_role_info_answered) {
        // Back after a lost connection: a detail asked before it will not come, and the rows open again.
        m_waitingForDetail = false;
        return;
    }
    if (layerMessage->type != LayerMessage::MT_guild_search_answered) return;
    const auto& recommended = GuildProxy::getInstance()->m_recommendGuilds;
    // front() on an empty list is undefined, so the player is told that no guild was found and no
    // request is sent.
    if (recommended.empty()) {
        showMessage(texts().getLocalization("hasNotGuild.guildquick"));
        return;
    }
    MsgProto::MsgC2SReqGuildJoin request;
    request.set_m_gid(recommended.front()->m_gid);
    sendRequest(std::move(request));
}

void GuildSearchLayer::updateGuildCallBack(DataStruct::GuildCallBackType type, void* data) {
    switch (type) {
        case DataStruct::gcb_guild_list: updateSearchResult(); break;
        case DataStruct::gcb_guild_detail:
            // Only the answer this screen waits for opens the detail, not a repeat of it.
            if (!std::exchange(m_waitingForDetail, false)) break;
            if (data) {
                titledPopup(kDetailKey, "GuildDetailInfo.layerTitle");
            } else {
                showMessage(texts().getLocalization("GuildNotExist.Guild"));
            }
            break;
        case DataStruct::gcb_guild_info:
            if (m_inGuildAtOpening) break;
            // Joined or founded just now: the hall takes this screen's place, once, whatever follows before this
            // screen is gone.
            m_inGuildAtOpening = true;
            Utils::removeNormalLayer();
            titledPopup(std::string(Res::path_GuildLayer_2), "Guild.layerTitle", LayerPush::M_new_scene);
            break;
        default: break;
    }
}
