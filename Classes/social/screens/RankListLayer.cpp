/*
 * Shows one ranking, of players or of guilds, as a podium, a table of the remaining entries and a
 * bar with the player's own place. An answer from RankProxy only signals a change: the screen then
 * copies the store's list for its type, splits it, and redraws table, bar and podium from the
 * copies. updateTableCount has to run before updateMyRank and updateThreeRank, which read the
 * lists and indices it fills. A named timer paces the repeated requests, and update asks again
 * once that timer is gone.
 */
#include "social/screens/RankListLayer.h"

#include "base/ResourceNames.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "core/util/TemplateCell.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "social/screens/RankLayer.h"
#include "social/screens/RankRules.h"
#include "social/state/RankProxy.h"
#include "world/screens/WorldPopupHeads.h"

namespace {

// A name without a second line under it stands in the middle of its row, level with the place and the score; with
// one it keeps its place in the row's upper half, where the layout has it.
void placeName(engine::Text& name, const engine::Text& second, const engine::Text& place, float upperY) {
    // The second line's text must already be set when this runs, since an empty one decides the
    // position.
    name.setPositionY(second.getString().empty() ? place.getPosition().y : upperY);
}

constexpr int kRowTag = 1;
constexpr int kTableTag = 1;

std::string notOnRank() {
    return Localization::getInstance()->getLocalization("notOnRank.rank");
}

std::string score(std::uint64_t value) {
    return formatText("%llu", static_cast<unsigned long long>(value));
}

std::string place(int rank) {
    return formatText("%d", rank);
}

// The store's list of the ranking; null for a type this screen does not show.
std::vector<DataStruct::RankInfoPlayer>* playerListOf(RankProxy& rank, int type) {
    switch (type) {
        case RankProxy::RT_player_power: return &rank.playerPowerList;
        case RankProxy::RT_player_kills: return &rank.playerKillList;
        case RankProxy::RT_player_level: return &rank.playerLevelList;
        case RankProxy::RT_city_level: return &rank.cityLevelList;
        default: return nullptr;
    }
}

std::vector<DataStruct::RankInfoGuild>* guildListOf(RankProxy& rank, int type) {
    switch (type) {
        case RankProxy::RT_guild_power: return &rank.guildPowerList;
        case RankProxy::RT_guild_kills: return &rank.guildKillList;
        default: return nullptr;
    }
}

template <typename Entry>
int indexIn(const std::vector<Entry>& list, const Entry* entry) {
    // The entry must point into this very vector, or the subtraction means nothing; a pointer to
    // the third element gives 2. Null, for no own entry, gives -1, which the callers test as "not
    // found".
    return entry ? static_cast<int>(entry - list.data()) : -1;
}

}  // namespace

const std::string& RankListLayer::getKey() {
    // RankLayer opens its popup with this same path.
    static const std::string key(Res::path_RankingListLayer_2);
    return key;
}

std::string RankListLayer::refreshTimerName() {
    // The name carries no ranking type, so it is the same for every ranking this screen shows.
    return TimerKeys::of(TK_rank_refresh, 0);
}

RankListLayer::RankListLayer() : BaseLayer(getKey()) {}

RankListLayer::~RankListLayer() {
    unscheduleUpdate();
}

bool RankListLayer::isGuildRanking() const {
    // Decides between the two row layouts and whether a tapped row opens anything; type 0 counts
    // as a player ranking, with an empty list.
    return m_rankType == RankProxy::RT_guild_power || m_rankType == RankProxy::RT_guild_kills;
}

bool RankListLayer::init() {
    if (!BaseLayer::init()) return false;
    // Opened bare (without its type) it shows an empty list and asks for nothing.
    Param::read(getParam(), m_rankType);
    // Set before the first request at the end of init, so that the screen already has its event
    // name when an answer comes.
    setEventName(RankProxy::kRankListLayer);
    RankLayer::createAni(*this, widget(&widget(kTopPanel), "aniLayout"));

    engine::Widget& list = widget(kListPanel);
    engine::Widget& bottom = widget(kBottomPanel);
    engine::Widget& listLayout = widget(&bottom, "listLayout");
    const engine::Vec2 top =
        list.getParent() ? list.getParent()->convertToWorldSpace(list.getPosition()) : list.getPosition();
    // The table gets the room between the list panel's position, brought into this layer's
    // coordinates, and the upper edge of the bottom panel, less the caption gap. With the list at
    // 700 and a bottom panel 200 high standing at 100, that is 400 less the gap.
    float height = convertToNodeSpace(top).y - (bottom.getPosition().y + bottom.getContentSize().height) - kCaptionGap;
    // On a short screen the difference can fall below zero, and a table cannot have a negative
    // height.
    if (height < 0) height = 0;
    // Read before updateMyRank runs, because placeName moves this very text; read later, it could
    // give the centred position instead of the layout's.
    m_barNameY = widget(&widget(&widget(kBottomPanel), "myRank"), "word_guild_name").getPosition().y;
    // Needed before the table loads any cell, as tableCellAtIndex copies its rows from this
    // template. The template itself stays hidden and untouched.
    m_cellTemplate = &widget("panel_item_guild");
    m_cellTemplate->setTouchEnabled(false);
    m_cellTemplate->setVisible(false);
    engine::Ref<engine::TableView> table = engine::TableView::create(this, {kTableWidth, height});
    table->setDirection(engine::TableView::Direction::vertical);
    table->setVerticalFillOrder(engine::TableView::FillOrder::topDown);
    table->setAnchorPoint({0, 0});
    // Half the difference in width centres the rows: a table of 640 with rows of 600 would start
    // at 20.
    table->setPosition({(kTableWidth - m_cellTemplate->getContentSize().width) / 2, 0});
    table->setDelegate(this);
    table->setTag(kTableTag);
    listLayout.addChild(table);
    m_tableView = table;
    setSwallowsTouches(true);

    widget<engine::ImageView>(&widget(&bottom, "myRank"), "icon_flag").setTouchEnabled(true);
    // Started before the frame updates, since update takes a missing timer for an elapsed one and
    // would send a second request right after the one below.
    startCountdown();
    scheduleUpdate();
    // The screen is drawn from what the store already holds, so an earlier answer shows at once
    // while the new request is under way.
    updateTableCount();
    updateMyRank();
    updateThreeRank();
    if (m_rankType != 0) RankProxy::getInstance()->getRankInfo(m_rankType, 0, 0);
    return true;
}

void RankListLayer::startCountdown() {
    DataStruct::TimerItem item;
    item.m_total = kRefreshSeconds;
    item.m_time = kRefreshSeconds;
    item.m_lastSecond = kRefreshSeconds + 1;
    TimerManager::getInstance()->addTimer(refreshTimerName(), item);
}

void RankListLayer::update(float /*dt*/) {
    // The timer's absence is the sign that the period is over. Without a ranking type there is
    // nothing to ask for, so nothing is restarted either.
    if (m_rankType == 0 || TimerManager::getInstance()->getTimerItem(refreshTimerName())) return;
    // The restart comes before the request, so the next frames find the timer again and one
    // request goes out for each period, whether or not an answer arrives.
    startCountdown();
    RankProxy::getInstance()->getRankInfo(m_rankType, 0, 0);
}

void RankListLayer::handleEvent(BaseMessage& message) {
    // The store's answers come without a parameter; whatever their type, the screen redraws from its own list.
    if (!message.as<LayerMessage>()) return;
    // First of the three, because it renews the lists and own indices from which the bar and the
    // podium are drawn.
    updateTableCount();
    updateMyRank();
    updateThreeRank();
}

void RankListLayer::updateTableCount() {
    // Everything is emptied first, so that a list that has become empty, or a type without a list,
    // leaves no old rows, podium entries or own index behind.
    m_myGuildIndex = -1;
    m_myPlayerIndex = -1;
    m_guildList.clear();
    m_playerList.clear();
    m_restGuildList.clear();
    m_restPlayerList.clear();
    m_topGuildList.clear();
    m_topPlayerList.clear();
    auto rank = RankProxy::getInstance();
    // The two look-ups know different types and give null for the others, so at most one of the
    // copies is filled. Working on copies keeps the rows valid when the store's list changes
    // between two answers.
    if (const auto* players = playerListOf(*rank, m_rankType)) m_playerList = *players;
    if (const auto* guilds = guildListOf(*rank, m_rankType)) m_guildList = *guilds;
    if (!m_guildList.empty()) {
        // The search runs on the copy, not on the store's list, so that the pointer it returns can
        // be turned into an index here.
        m_myGuildIndex = indexIn(m_guildList, rank->getMyGuildRankVo(m_guildList));
        auto parts = RankRules::split(m_guildList, m_myGuildIndex >= 0);
        m_topGuildList = std::move(parts.top);
        m_restGuildList = std::move(parts.rest);
        m_cellCount = static_cast<int>(m_restGuildList.size());
    }
    if (!m_playerList.empty()) {
        m_myPlayerIndex = indexIn(m_playerList, rank->getMyRankVo(m_playerList));
        auto parts = RankRules::split(m_playerList, m_myPlayerIndex >= 0);
        m_topPlayerList = std::move(parts.top);
        m_restPlayerList = std::move(parts.rest);
        m_cellCount = static_cast<int>(m_restPlayerList.size());
    }
    // The branches above set the count only for a filled list; without this line the old count
    // would stay and the table would ask for rows that are gone.
    if (m_guildList.empty() && m_playerList.empty()) m_cellCount = 0;
    // Comes last, since reloading makes the table ask for its count and cells, which read the
    // members set above.
    if (m_tableView) m_tableView->reloadData();
}

std::ptrdiff_t RankListLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return m_cellCount;
}

engine::Size RankListLayer::tableCellSizeForIndex(engine::TableView* /*table*/, std::ptrdiff_t /*index*/) {
    return {kRowWidth, kRowHeight};
}

engine::Ref<engine::TableViewCell> RankListLayer::tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) {
    // A cell may be one that showed another entry before, so the fill methods set the texts anew
    // each time.
    const Utils::TemplateCell made = Utils::templateCell(*table, *m_cellTemplate, kRowTag, {0, 1}, {0, kRowHeight});
    if (!made.row) return made.cell;
    const auto at = static_cast<std::size_t>(index);
    if (isGuildRanking()) {
        // An index past the end leaves the row unfilled instead of reading outside the list.
        if (at < m_restGuildList.size()) fillGuildRow(*made.row, m_restGuildList[at]);
    } else if (at < m_restPlayerList.size()) {
        fillPlayerRow(*made.row, m_restPlayerList[at], static_cast<int>(index));
    }
    return made.cell;
}

void RankListLayer::fillPlayerRow(engine::Widget& row, const DataStruct::RankInfoPlayer& entry, int index) {
    widget<engine::Text>(&row, "word_guild_name").setString(RankRules::displayName(entry.name, entry.guildShortName));
    widget<engine::Text>(&row, "word_guild_boss").setString(entry.guildName);
    widget<engine::Text>(&row, "word_1").setString(score(entry.score));
    widget<engine::Text>(&row, "word_2").setString(place(entry.rank));
    // Placed only now, because the position depends on the guild name set above: a player without
    // a guild gets the name centred.
    placeRowName(row);
    auto& icon = widget<engine::ImageView>(&row, "icon_flag");
    // The counterpart of fillGuildRow, which hides the icon in a cell that may come back here.
    icon.setVisible(true);
    showAvatar(icon, entry.avatar);
    icon.setTag(index);
}

void RankListLayer::fillGuildRow(engine::Widget& row, const DataStruct::RankInfoGuild& entry) {
    widget<engine::Text>(&row, "word_guild_name").setString(entry.name);
    widget<engine::Text>(&row, "word_guild_boss")
        .setString(RankRules::leaderLine(entry.leaderName, entry.guildShortName));
    widget<engine::Text>(&row, "word_1").setString(score(entry.score));
    widget<engine::Text>(&row, "word_2").setString(place(entry.rank));
    placeRowName(row);
    // A guild has no avatar; the cell may have shown a player's before.
    widget(&row, "icon_flag").setVisible(false);
}

void RankListLayer::placeRowName(engine::Widget& row) {
    // The upper position is taken from the template, which is never moved; this row's own name may
    // stand centred from its last use.
    placeName(widget<engine::Text>(&row, "word_guild_name"), widget<engine::Text>(&row, "word_guild_boss"),
              widget<engine::Text>(&row, "word_2"), widget(m_cellTemplate, "word_guild_name").getPosition().y);
}

void RankListLayer::showAvatar(engine::ImageView& image, int avatar) {
    const std::string path = WorldPopupHeads::playerHeadPath(static_cast<std::uint32_t>(avatar));
    // With an empty path the image keeps the texture it has.
    if (!path.empty()) image.loadTexture(path, engine::ImageSource::frame);
}

void RankListLayer::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    if (isGuildRanking() || !cell) return;
    // A negative cell index turns into a huge unsigned number here, so the one comparison below
    // rejects it as well.
    const auto at = static_cast<std::size_t>(cell->getIdx());
    if (at >= m_restPlayerList.size()) return;
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    // The cell index counts within the remaining entries, not the whole ranking, so it must be
    // looked up in m_restPlayerList.
    gotoRoleInfo(m_restPlayerList[at]);
}

// Rows, podium and own bar all end here. Only the id goes along as parameter; the name serves as
// the popup's title.
void RankListLayer::gotoRoleInfo(const DataStruct::RankInfoPlayer& entry) {
    Utils::createPopup(std::string(Res::path_PlayerCheckLayer),
                       RankRules::displayName(entry.name, entry.guildShortName), Param::createParam(entry.id), false,
                       true, false, LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false,
                       false);
}

void RankListLayer::updateMyRank() {
    engine::Widget& bar = widget(&widget(kBottomPanel), "myRank");
    auto& placeText = widget<engine::Text>(&bar, "word_2");
    auto& scoreText = widget<engine::Text>(&bar, "word_1");
    auto& name = widget<engine::Text>(&bar, "word_guild_name");
    auto& second = widget<engine::Text>(&bar, "word_guild_boss");
    auto& icon = widget<engine::ImageView>(&bar, "icon_flag");
    int ownRank = 0;
    bool found = false;
    // The indices were both reset by updateTableCount and at most one of them is set, so the order
    // of the two tests does not matter.
    if (m_myGuildIndex >= 0) {
        const auto& entry = m_guildList[static_cast<std::size_t>(m_myGuildIndex)];
        found = true;
        ownRank = entry.rank;
        placeText.setString(place(entry.rank));
        scoreText.setString(score(entry.score));
        name.setString(entry.name);
        second.setString(RankRules::leaderLine(entry.leaderName, entry.guildShortName));
        // Takes away a player's listener, as a guild entry has no player to open.
        icon.addClickEventListener(nullptr);
    } else if (m_myPlayerIndex >= 0) {
        const auto& entry = m_playerList[static_cast<std::size_t>(m_myPlayerIndex)];
        found = true;
        ownRank = entry.rank;
        placeText.setString(place(entry.rank));
        scoreText.setString(score(entry.score));
        name.setString(RankRules::displayName(entry.name, entry.guildShortName));
        second.setString(entry.guildName);
        icon.setVisible(true);
        showAvatar(icon, entry.avatar);
        // This tag counts in the whole ranking, m_playerList, unlike the podium's tags, which
        // count in m_topPlayerList.
        icon.setTag(RankProxy::getInstance()->getMyRankVoIndex(m_playerList));
        onClick(icon, [this, &icon] {
            const int tag = icon.getTag();
            // The list may have been replaced since the tag was set, so the range is tested at the
            // moment of the tap.
            if (tag < 0 || tag >= static_cast<int>(m_playerList.size())) return;
            SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
            gotoRoleInfo(m_playerList[static_cast<std::size_t>(tag)]);
        });
    }
    // An entry with rank 0 counts as not ranked even though it was found: its score and name, set
    // above, are overwritten here.
    if (!found || ownRank == 0) {
        icon.setVisible(false);
        name.setString(notOnRank());
        placeText.setString("");
        scoreText.setString("");
        second.setString("");
    }
    // Last, as both branches and the fallback change the second line; with the fallback it is
    // empty and the message stands centred.
    placeName(name, second, placeText, m_barNameY);
}

void RankListLayer::updateThreeRank() {
    engine::Widget& podium = widget(&widget(kTopPanel), "aniLayout");
    for (int p = 1; p <= RankRules::kPodiumPlaces; ++p) {
        auto& icon = widget<engine::ImageView>(&podium, formatText("icon_flag_%d", p));
        auto& name = widget<engine::Text>(&podium, formatText("nameTxt%d", p));
        auto& value = widget<engine::Text>(&podium, formatText("valueTxt%d", p));
        // Each place is first wiped, listener included, so that the "continue" for a place without
        // an entry leaves it blank and untouchable rather than showing the previous answer.
        icon.setVisible(false);
        icon.setTouchEnabled(false);
        icon.addClickEventListener(nullptr);
        name.setString("");
        value.setString("");
        // An empty guild podium means the player branch, also when both lists are empty.
        if (m_topGuildList.empty()) {
            const int shown = RankRules::podiumIndex(m_topPlayerList, p);
            if (shown < 0) continue;
            const auto& entry = m_topPlayerList[static_cast<std::size_t>(shown)];
            name.setString(RankRules::displayName(entry.name, entry.guildShortName));
            value.setString(score(entry.score));
            icon.setVisible(true);
            showAvatar(icon, entry.avatar);
            // The tag is the entry shown, so that the place opens the player it shows.
            icon.setTag(shown);
            // Touch is switched on again for a filled player place only; a guild's place keeps it
            // off from the reset above.
            icon.setTouchEnabled(true);
            onClick(icon, [this, &icon] {
                const int tag = icon.getTag();
                if (tag < 0 || tag >= static_cast<int>(m_topPlayerList.size())) return;
                SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
                gotoRoleInfo(m_topPlayerList[static_cast<std::size_t>(tag)]);
            });
        } else {
            const int shown = RankRules::podiumIndex(m_topGuildList, p);
            if (shown < 0) continue;
            const auto& entry = m_topGuildList[static_cast<std::size_t>(shown)];
            name.setString(entry.name);
            value.setString(score(entry.score));
            icon.setVisible(true);
        }
    }
}
