#include "ListRows.h"

#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgIndex.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>

#include "LaunchRow.h"
#include "ScreenVisits.h"
#include "core/message/LayerMessage.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TableView.h"
#include "guild/screens/GuildLayer.h"
#include "guild/state/GuildProxy.h"
#include "social/screens/ChatLayer.h"
#include "social/screens/EmailLayer.h"
#include "social/screens/RankListLayer.h"
#include "social/screens/RankRules.h"
#include "social/state/ChatProxy.h"
#include "social/state/EmailProxy.h"
#include "social/state/RankProxy.h"

namespace bench {
namespace {

constexpr float kFrameSeconds = 1.0f / 60;
constexpr int kSamples = 15;
constexpr double kTarget = 1.2;
// The list moves this far a frame, as under a quick swipe.
constexpr float kStep = 40;
// A list is scrolled end to end as many times over as it takes for this many steps, so that a short list's time is no
// sample of a few frames.
constexpr int kLeastSteps = 2000;
// Frames for a screen's opening effects, and for the answers it asked for to come and be shown.
constexpr int kSettleFrames = 120;
// The server pages its chat and mail answers; a page of this many stays far within one frame of the wire.
constexpr int kPage = 100;
// Ids far above the local server's own.
constexpr std::uint32_t kFirstId = 5000000;
// The entries' texts take turns, one of them long enough to wrap.
const char* const kTexts[] = {"Gathering at the crystal mine north of the gate, join us", "Ready",
                              ("Who holds the relic at 612, 598? Our scouts saw two fleets leave it an hour ago and "
                               "the shield is down"),
                              "Thanks for the help!"};

const char* textOf(int index) {
    return kTexts[static_cast<std::size_t>(index) % std::size(kTexts)];
}

std::uint32_t now() {
    return static_cast<std::uint32_t>(std::time(nullptr));
}

// ---- What the server would leave in each screen's list ----

// A world channel of `count` lines, as pages of the newer history, into a channel emptied first. Their ids start
// at 1, so that the older history the window asks for at its top brings nothing more.
void fillChat(int count) {
    ChatProxy::getInstance()->worldChatInfos.clear();
    Utils::broadcastLayerMessage(LayerMessage::MT_chat_rebuild);
    std::uint32_t last = 0;
    for (int start = 0; start < count; start += kPage) {
        MsgProto::MsgS2CAckTalkHistory page;
        page.set_m_type(MsgProto::tt_server_talk);
        page.set_m_reqtype(MsgProto::MsgS2CAckTalkHistory::e_get_new);
        page.set_m_talkid(last);
        for (int line = start; line < std::min(count, start + kPage); ++line) {
            auto& talk = *page.add_m_talks();
            talk.set_m_type(MsgProto::tt_server_talk);
            talk.set_m_id(static_cast<std::uint32_t>(line) + 1);
            talk.set_m_rid(kFirstId + static_cast<std::uint32_t>(line % 7));
            talk.set_m_avatar(static_cast<std::uint32_t>(line % 4 + 1));
            talk.set_m_name("Pilot " + std::to_string(line % 7));
            talk.set_m_guild_short_name("ORB");
            talk.set_m_info(textOf(line));
            talk.set_m_time(now() - static_cast<std::uint32_t>(count - line) * 30);
            talk.set_m_is_show_time(line % 10 == 0);
        }
        last = static_cast<std::uint32_t>(std::min(count, start + kPage));
        deliverToClient(page, MsgProto::MSG_MsgS2CAckTalkHistory);
    }
}

// A system mailbox of `count` mails, in pages.
void fillMail(int count) {
    EmailProxy::getInstance()->getEmailVecByType(DataStruct::EmailInfo::ET_system).clear();
    for (int start = 0; start < count; start += kPage) {
        MsgProto::MsgS2CAckMail page;
        page.set_m_type(MsgProto::mt_sys);
        for (int index = start; index < std::min(count, start + kPage); ++index) {
            auto& mail = *page.add_m_mails();
            mail.set_m_mid(kFirstId + static_cast<std::uint32_t>(index));
            mail.set_m_type(MsgProto::mt_sys);
            mail.set_m_state(index % 3 == 0 ? MsgProto::MailNode::e_new : MsgProto::MailNode::e_read);
            mail.set_m_send_name("Fleet Command");
            mail.set_m_title("Report " + std::to_string(index));
            mail.set_m_info(textOf(index));
            mail.set_m_time(now() - static_cast<std::uint32_t>(index) * 600);
        }
        deliverToClient(page, MsgProto::MSG_MsgS2CAckMail);
    }
}

// A power ranking of `count` players. One answer on the wire holds no more than a few thousand entries, so the
// list is written as the answer's handler writes it, and the screen told as the handler tells it.
void fillRanking(int count) {
    auto& list = RankProxy::getInstance()->playerPowerList;
    list.clear();
    std::uint64_t score = 90000000;
    for (int place = 1; place <= count; ++place) {
        DataStruct::RankInfoPlayer& entry = list.emplace_back();
        entry.id = static_cast<int>(kFirstId) + place;
        entry.name = "Commander " + std::to_string(place);
        entry.guildShortName = place % 3 ? "ORB" : "SOL";
        entry.score = score;
        entry.rank = place;
        entry.avatar = place % 4 + 1;
        score -= score / 2000;
    }
    Utils::sendLayerMessage(RankProxy::kRankListLayer, LayerMessage::MT_rank_player_power);
}

// The own guild with `count` members, as the member answer leaves them, and the hall told as the answer tells it.
void fillGuild(int count) {
    auto& members = GuildProxy::getInstance()->m_guildInfo.m_members;
    // The player stays, first.
    members.resize(std::min<std::size_t>(1, members.size()));
    for (int index = static_cast<int>(members.size()); index < count; ++index) {
        DataStruct::GuildMember& member = members.emplace_back();
        member.m_rid = kFirstId + static_cast<std::uint32_t>(index);
        member.m_cid = member.m_rid + 1;
        member.m_avatar = static_cast<std::uint32_t>(index % 4 + 1);
        member.m_name = "Member " + std::to_string(index);
        member.m_power = DataStruct::GR_member;
        member.m_attackVal = 100000 - static_cast<std::uint32_t>(index) * 50;
        member.m_isonline = index % 4 == 0;
        member.m_lastlogout = now() - static_cast<std::uint32_t>(index) * 3600;
    }
    Utils::sendLayerMessage("GuildLayer", LayerMessage::MT_guild_info_updated);
}

// ---- Scrolling ----

struct ListScreen {
    const char* what;
    std::string key;
    const char* entries;
    int longCount;
    int shortCount;
    std::function<void(int)> fill;
    // Entries shown above the table rather than in it.
    int outsideTable = 0;
};

void frames(int count) {
    for (int frame = 0; frame < count; ++frame) engine::Director::get().stepFrame(kFrameSeconds, false);
}

void collectTables(engine::Node& node, std::vector<engine::TableView*>& found) {
    if (auto* table = dynamic_cast<engine::TableView*>(&node)) found.push_back(table);
    for (const auto& child : node.getChildren()) collectTables(*child, found);
}

std::ptrdiff_t cellsOf(engine::TableView& table) {
    return table.getDataSource() ? table.getDataSource()->numberOfCellsInTableView(&table) : 0;
}

// One side of a row: the screen opened afresh over the home base with a list of `count`, and scrolled through it.
class ScrolledList {
public:
    ScrolledList(const ListScreen& screen, int count, const SceneMark& home)
        : m_screen(screen), m_count(count), m_home(home) {}

    // The screen opened, its own requests answered, then its list filled.
    void show() {
        closeScreens(m_home);
        m_table = nullptr;
        openScreen(m_screen.key);
        frames(kSettleFrames);
        untilServerQuiet();
        m_screen.fill(m_count);
        frames(kSettleFrames);
        engine::Scene* scene = engine::Director::get().getRunningScene();
        engine::Node* shown = scene ? scene->findDescendant(m_screen.key) : nullptr;
        if (!shown) return fail("the screen did not open");
        std::vector<engine::TableView*> tables;
        collectTables(*shown, tables);
        const auto longest = std::ranges::max_element(
            tables, {}, [](engine::TableView* table) { return table->isVisible() ? cellsOf(*table) : 0; });
        if (longest == tables.end() || cellsOf(**longest) != m_count - m_screen.outsideTable) {
            return fail("the screen's table did not hold the " + std::to_string(m_count) + " " + m_screen.entries);
        }
        m_table = *longest;
        m_from = m_table->firstCellOffset();
        m_to = m_table->lastCellOffset();
        const float length = std::abs(m_to.y - m_from.y) + std::abs(m_to.x - m_from.x);
        m_passSteps = std::max(1, static_cast<int>(std::ceil(length / kStep)));
        m_steps = m_passSteps;
        while (m_steps < kLeastSteps) m_steps += m_passSteps;
        m_table->setContentOffset(m_from);
    }

    // One sample: the screen shown afresh, then its list scrolled end to end, one step a frame, as many times over
    // as it takes for the steps to add up. Gives the CPU time of a step: nothing is drawn, so the client's work is
    // all on this thread. Each pass starts from the first row again; the jump there is not timed.
    double secondsAStep() {
        show();
        if (!m_table) return 0;
        double seconds = 0;
        for (int pass = 0; pass < m_steps / m_passSteps; ++pass) {
            m_table->setContentOffset(m_from);
            engine::Director::get().stepFrame(kFrameSeconds, false);
            const double start = threadSeconds();
            for (int step = 1; step <= m_passSteps; ++step) {
                m_table->setContentOffset(m_from + (m_to - m_from) * (static_cast<float>(step) / m_passSteps));
                engine::Director::get().stepFrame(kFrameSeconds, false);
            }
            seconds += threadSeconds() - start;
        }
        return seconds / m_steps;
    }

    int steps() const { return m_steps; }
    int passSteps() const { return m_passSteps; }
    const std::string& failure() const { return m_failure; }

private:
    void fail(std::string why) {
        if (m_failure.empty()) m_failure = std::move(why);
    }

    const ListScreen& m_screen;
    int m_count;
    const SceneMark& m_home;
    engine::TableView* m_table = nullptr;
    engine::Vec2 m_from;
    engine::Vec2 m_to;
    int m_passSteps = 1;
    int m_steps = 1;
    std::string m_failure;
};

Row measureList(const ListScreen& screen, const SceneMark& home) {
    ScrolledList longList(screen, screen.longCount, home);
    ScrolledList shortList(screen, screen.shortCount, home);
    const Comparison sides = compareInTurn(
        kSamples, [&longList] { return longList.secondsAStep(); }, [&shortList] { return shortList.secondsAStep(); });
    closeScreens(home);
    for (const ScrolledList* side : {&longList, &shortList}) {
        if (!side->failure().empty()) return {screen.what, 0, kTarget, "x", side->failure(), false};
    }
    char detail[200];
    std::snprintf(detail, sizeof detail,
                  "(%d %s: %.1f us a step over %d steps, against %d: %.1f us a step over %d steps)", screen.longCount,
                  screen.entries, sides.first * 1e6, longList.steps(), screen.shortCount, sides.second * 1e6,
                  shortList.steps());
    return {screen.what, sides.ratio, kTarget, "x", detail};
}

}  // namespace

void measureLongLists(std::vector<Row>& rows) {
    ChatProxy::getInstance()->currentChannel = ChatProxy::CH_world;
    const ListScreen screens[] = {
        {"scrolling a world chat of 1,000 lines end to end, a step against one of 10", ChatLayer::getKey(), "lines",
         1000, 10, fillChat},
        {"scrolling a mailbox of 500 mails end to end, a step against one of 10", EmailLayer::getKey(), "mails", 500,
         10, fillMail},
        {"scrolling a ranking of 10,000 players end to end, a step against one of 100", RankListLayer::getKey(),
         "players", 10000, 100, fillRanking, RankRules::kPodiumPlaces},
        {"scrolling a guild of 100 members end to end, a step against one of 10", GuildLayer::getKey(), "members", 100,
         10, fillGuild},
    };
    const SceneMark home = markScene();
    for (const ListScreen& screen : screens) rows.push_back(measureList(screen, home));
}

}  // namespace bench
