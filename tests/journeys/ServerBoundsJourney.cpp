// A server value never stalls the client. Every message the client handles arrives with its numbers at their
// largest and smallest, with lists and texts as long as a frame can carry, while each screen of the screen table is
// open and drawn (opened as the screen gallery opens it): no message and frame may take long, and no screen may grow
// past a number of nodes that no real screen needs. Then each kind of value at its extreme goes to the screen that
// shows it, which must hold to its limit: a count, a length, a position, a flood of messages.
#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgIndex.pb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/screens/WorldBossLayer.h"
#include "battle/state/WorldBossProxy.h"
#include "commerce/screens/EventWeekRankingsLayer.h"
#include "config/Localization.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/UIFactory.h"
#include "core/UIManager.h"
#include "core/hooks/UiHooks.h"
#include "core/util/MapMath.h"
#include "core/util/ShownRows.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Utf8.h"
#include "guild/screens/GuildGroupFightLayer.h"
#include "guild/screens/GuildQuickJoinLayer.h"
#include "guild/screens/HelpInfoLayer.h"
#include "guild/state/GuildProxy.h"
#include "guild/state/HelpProxy.h"
#include "home/screens/CastleLayer.h"
#include "home/screens/ChatPreviewLine.h"
#include "home/screens/TopAndBottomLayer.h"
#include "home/state/BuildInfo.h"
#include "journeys/GallerySamples.h"
#include "net/connection/WireFrame.h"
#include "player/state/RoleProxy.h"
#include "social/screens/ChatLayer.h"
#include "social/screens/ChatPrivateLayer.h"
#include "social/screens/ScrollingNoticeLayer.h"
#include "social/state/ChatProxy.h"
#include "support/ExtremeMessage.h"
#include "support/HandledMessages.h"
#include "support/Journey.h"
#include "world/screens/BattleWarningPopup.h"
#include "world/screens/SuperMineDetialsLayer.h"

using namespace std::chrono_literals;

namespace {

// How long each message and the frame after it take is what the run prints (the slowest at its end), not what it
// asserts: a hang is left to the test runner's limit. What it bounds is the nodes shown.
// More nodes than this in one scene is a list that the server sized: the most a screen of the table holds under
// these messages is under 2,000.
constexpr std::size_t kMostNodes = 5000;

// Each extreme message goes to one screen in so many, in turn, so that the suite stays within its time; a long run
// sets VAXEL_BOUNDS_SHARE=1 to send every one to every screen.
constexpr std::size_t kDefaultShare = 6;
// The walk reports how far it got every so many screens.
constexpr std::size_t kScreensPerProgress = 20;

std::size_t shareOfRun() {
    if (const char* given = std::getenv("VAXEL_BOUNDS_SHARE")) {
        const long share = std::strtol(given, nullptr, 10);
        if (share > 0) return static_cast<std::size_t>(share);
    }
    return kDefaultShare;
}

struct Handled {
    HandledMessage message;
    // Every body of every form, made once for all the screens.
    std::vector<std::pair<extreme::Form, std::string>> bodies;
};

// Every server message the registry has a handler for, with its bodies at the extremes.
std::vector<Handled> extremesOfHandledMessages() {
    std::vector<Handled> handled;
    for (const HandledMessage& message : handledMessages()) {
        Handled extremes{message, {}};
        for (const extreme::Form form : extreme::kForms) {
            for (std::string& body : extreme::bodies(*message.type, form)) {
                const bool seen = std::any_of(extremes.bodies.begin(), extremes.bodies.end(),
                                              [&body](const auto& made) { return made.second == body; });
                if (!seen) extremes.bodies.emplace_back(form, std::move(body));
            }
        }
        handled.push_back(std::move(extremes));
    }
    return handled;
}

struct Delivery {
    const Handled* message;
    extreme::Form form;
    const std::string* body;
};

std::size_t nodesBelow(const engine::Node& node) {
    std::size_t count = 1;
    for (const auto& child : node.getChildren()) count += nodesBelow(*child);
    return count;
}

class ServerBounds : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        // In the game, so that the notice strip comes into every scene.
        UiHooks::getInstance()->isInGame = [] { return true; };
    }
    void TearDown() override {
        ChatProxy::getInstance()->clear();
        Journey::TearDown();
    }

    static void freshScene() {
        UIManager::getInstance()->reset();
        while (director().getSceneDepth() > 0) director().popScene();
        UIManager::getInstance()->startGame(engine::Scene::create());
    }

    // As the screen gallery opens it: with its sample where it has one.
    void openAsTheGalleryDoes(const std::string& key) {
        const auto sample = GallerySample::all().find(key);
        if (sample != GallerySample::all().end()) {
            sample->second.open(*this);
            advance(sample->second.settle);
        } else {
            open(key);
            advance(1s);
        }
    }

    static void deliver(std::uint16_t id, const std::string& body) { handToRegistry(id, body); }

    // As the registry hands it on: the wire id is the index's enumerator named after the message.
    template <typename Message>
    static void deliver(const Message& message) {
        const auto* id = MsgProto::MsgIndex_descriptor()->FindValueByName("MSG_" + Message::descriptor()->name());
        ASSERT_NE(id, nullptr) << Message::descriptor()->name();
        deliver(static_cast<std::uint16_t>(id->number()), message.SerializeAsString());
    }

    static void notice(unsigned kind, const std::string& text) {
        MsgProto::MsgS2CAckSysNotify message;
        // A ready text: no template of the notice table has this id.
        message.mutable_m_node()->set_m_notify_id(100);
        message.mutable_m_node()->set_m_type(kind);
        message.mutable_m_node()->set_m_info(text);
        deliver(message);
    }

    static void worldLine(std::uint32_t id) {
        MsgProto::MsgS2CRecvTalk message;
        auto& talk = *message.mutable_m_talk();
        talk.set_m_id(id);
        talk.set_m_rid(4242);
        talk.set_m_type(MsgProto::tt_server_talk);
        talk.set_m_name("Lyra Stone");
        talk.set_m_info("Line " + std::to_string(id));
        talk.set_m_time(1717200000);
        deliver(message);
    }

    static std::size_t nodesShown() {
        std::size_t count = 0;
        if (const engine::Node* scene = director().getRunningScene()) count += nodesBelow(*scene);
        return count;
    }
};

TEST_F(ServerBounds, EveryMessageAtItsExtremesOverEveryScreen) {
    allowAnyWarning();
    const std::vector<Handled> handled = extremesOfHandledMessages();
    std::vector<Delivery> deliveries;
    for (const Handled& message : handled) {
        for (const auto& [form, body] : message.bodies) deliveries.push_back({&message, form, &body});
    }
    ASSERT_FALSE(deliveries.empty()) << "the message table bound nothing";
    const auto keys = UIFactory::getInstance()->getKeys();
    ASSERT_FALSE(keys.empty());
    const std::size_t share = shareOfRun();
    std::cout << "server bounds: " << deliveries.size() << " extreme messages, each to one screen in " << share
              << " (VAXEL_BOUNDS_SHARE=1 sends each to every screen)" << std::endl;
    const auto started = std::chrono::steady_clock::now();
    std::chrono::duration<double> slowest{};
    std::string slowestCase;
    std::size_t mostNodesAnywhere = 0;
    std::string mostNodesCase;
    for (std::size_t screen = 0; screen < keys.size(); ++screen) {
        const std::string& key = keys[screen];
        SCOPED_TRACE("screen \"" + key + "\"");
        freshScene();
        openAsTheGalleryDoes(key);
        for (std::size_t index = (share - screen % share) % share; index < deliveries.size(); index += share) {
            const Delivery& delivery = deliveries[index];
            const auto before = std::chrono::steady_clock::now();
            deliver(delivery.message->message.id, *delivery.body);
            frames(1);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - before;
            const std::string what =
                delivery.message->message.type->name() + " at its " + extreme::nameOf(delivery.form);
            if (took > slowest) {
                slowest = took;
                slowestCase = what + " on " + key;
            }
            const std::size_t nodes = nodesShown();
            EXPECT_LE(nodes, kMostNodes) << what;
            if (nodes > mostNodesAnywhere) {
                mostNodesAnywhere = nodes;
                mostNodesCase = what + " on " + key;
            }
        }
        // What the last messages started runs its course.
        advance(1s);
        if ((screen + 1) % kScreensPerProgress == 0) {
            const std::chrono::duration<double> sofar = std::chrono::steady_clock::now() - started;
            std::cout << "server bounds: " << screen + 1 << " screens in " << sofar.count() << " s" << std::endl;
        }
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    std::cout << "server bounds: " << keys.size() << " screens in " << took.count() << " s; slowest " << slowestCase
              << ", " << slowest.count() * 1000 << " ms; most nodes " << mostNodesAnywhere << ", " << mostNodesCase
              << std::endl;
}

// A length: the strip's time follows its line's width, and a ready text as long as a frame would cross for hours.
// A count: each line takes seconds, so a flood would keep the strip busy for days.
TEST_F(ServerBounds, TheNoticeStripCutsALongLineAndKeepsAShortQueue) {
    freshScene();
    // The main HUD's scene, with the strip over it.
    openAsTheGalleryDoes(TopAndBottomLayer::getKey());
    auto* strip = dynamic_cast<ScrollingNoticeLayer*>(UIManager::getInstance()->getScrollingNotice());
    ASSERT_NE(strip, nullptr);
    notice(1, std::string(WireFrame::kMaxBodySize - 16, 'W'));
    EXPECT_LE(textOf("noticeText").size(), Localization::maxFormattedSize);
    EXPECT_TRUE(strip->isScrolling());
    // The longest line a template may fill crosses in about a minute.
    advance(90s);
    EXPECT_FALSE(strip->isScrolling()) << "the longest line is still crossing";

    constexpr unsigned kFlood = 1000;
    constexpr unsigned kImportant = 7;
    for (unsigned i = 0; i < kFlood; ++i) notice(i % 3, "Flood " + std::to_string(i));
    notice(kImportant, "Maintenance in ten minutes.");
    EXPECT_LE(strip->getNotices().size(), ScrollingNoticeLayer::kMostWaiting);
    const auto& waiting = strip->getNotices();
    ASSERT_FALSE(waiting.empty());
    EXPECT_EQ(waiting.front().text, "Maintenance in ten minutes.") << "the most important line is kept";
    // The flood's first line is on its way; the queue is worked off line by line.
    advance(std::chrono::seconds(30 * ScrollingNoticeLayer::kMostWaiting));
    EXPECT_FALSE(strip->isScrolling());
    EXPECT_TRUE(strip->getNotices().empty());
}

// A count: while the chat window is open, a server that sends without pause would grow its channel without end.
TEST_F(ServerBounds, AnOpenChatChannelHoldsItsLimitThroughAFlood) {
    freshScene();
    auto chat = ChatProxy::getInstance();
    chat->clear();
    openAsTheGalleryDoes(ChatLayer::getKey());
    ASSERT_TRUE(isShown(ChatLayer::getKey()));
    constexpr std::uint32_t kFlood = 2500;
    for (std::uint32_t id = 1; id <= kFlood; ++id) {
        worldLine(id);
        ASSERT_LE(chat->worldChatInfos.size(), ChatProxy::kOpenListLimit) << "after line " << id;
    }
    advance(2s);
    EXPECT_EQ(chat->worldChatInfos.back().id, kFlood) << "the newest line stays";
    EXPECT_GT(chat->worldChatInfos.front().id, kFlood - ChatProxy::kOpenListLimit);

    // Closed, the channel keeps its closed limit, whatever arrives.
    UIManager::getInstance()->removePopup(1);
    advance(1s);
    MsgProto::MsgS2CAckTalkHistory history;
    history.set_m_type(MsgProto::tt_server_talk);
    history.set_m_reqtype(MsgProto::MsgS2CAckTalkHistory::e_get_new);
    history.set_m_talkid(kFlood);
    for (std::uint32_t id = kFlood + 1; id <= kFlood + 200; ++id) {
        auto& talk = *history.add_m_talks();
        talk.set_m_id(id);
        talk.set_m_type(MsgProto::tt_server_talk);
        talk.set_m_info("Line " + std::to_string(id));
    }
    deliver(history);
    EXPECT_LE(chat->worldChatInfos.size(), ChatProxy::kClosedListLimit);
    EXPECT_EQ(chat->worldChatInfos.back().id, kFlood + 200);
}

// A count: while the private window is open, every line from a new partner adds a partner and a row.
TEST_F(ServerBounds, TheOpenPrivateWindowHoldsItsPartnerLimitThroughAFlood) {
    freshScene();
    auto chat = ChatProxy::getInstance();
    chat->clear();
    openAsTheGalleryDoes(ChatPrivateLayer::getKey());
    auto* window = dynamic_cast<ChatPrivateLayer*>(find(ChatPrivateLayer::getKey()));
    ASSERT_NE(window, nullptr);
    const std::uint32_t shown = chat->currentPrivateRoleId;
    constexpr auto kFlood = static_cast<std::uint32_t>(3 * ChatProxy::kPartnerLimit);
    constexpr std::uint32_t kFirstPartner = 800000;
    for (std::uint32_t partner = kFirstPartner; partner < kFirstPartner + kFlood; ++partner) {
        MsgProto::MsgS2CRecvTalk message;
        auto& talk = *message.mutable_m_talk();
        talk.set_m_id(partner);
        talk.set_m_type(MsgProto::tt_private_talk);
        talk.set_m_rid(partner);
        talk.set_m_to_rid(RoleProxy::getInstance()->m_roleInfo.m_roleId);
        talk.set_m_name("Partner " + std::to_string(partner));
        talk.set_m_info("Hello");
        deliver(message);
        frames(1);
        ASSERT_LE(chat->privateChatters.size(), ChatProxy::kPartnerLimit) << "after partner " << partner;
        ASSERT_LE(window->getPartnerList()->getItemCount(), ChatProxy::kPartnerLimit) << "after partner " << partner;
    }
    EXPECT_EQ(chat->privateChatters.front().roleId, kFirstPartner + kFlood - 1) << "the newest first";
    EXPECT_TRUE(chat->isPrivateRoleExist(shown)) << "the partner on screen stays";
    EXPECT_EQ(chat->currentPrivateRoleId, shown);
}

// A length and its kind: a chat line from another player as long as a frame carries, in each kind of text that costs
// a layout the most, reaches the HUD's preview, the open chat window and the open private window, and each window lays
// it out. How long that takes is measured by vaxel-bench, not asserted here.
TEST_F(ServerBounds, ChatLinesOfTheCostlyKindsReachEveryWindowThatShowsThem) {
    struct Window {
        const char* what;
        std::string screen;
        int channel;
    };
    const Window windows[] = {
        {"the HUD's preview", TopAndBottomLayer::getKey(), ChatProxy::CH_world},
        {"the chat window", ChatLayer::getKey(), ChatProxy::CH_world},
        {"the private window", ChatPrivateLayer::getKey(), ChatProxy::CH_private},
    };
    constexpr std::uint32_t kStranger = 4242;
    const std::uint32_t player = RoleProxy::getInstance()->m_roleInfo.m_roleId;
    const auto chat = ChatProxy::getInstance();
    std::uint32_t id = 1;
    for (const Window& window : windows) {
        SCOPED_TRACE(window.what);
        freshScene();
        chat->clear();
        openAsTheGalleryDoes(window.screen);
        ASSERT_TRUE(isShown(window.screen));
        // The private window shows the conversation with its partner; the line is that partner's.
        const std::uint32_t sender = window.channel == ChatProxy::CH_private ? chat->currentPrivateRoleId : kStranger;
        for (const extreme::Costly kind : extreme::kCostlyKinds) {
            SCOPED_TRACE(extreme::nameOf(kind));
            deliver(static_cast<std::uint16_t>(MsgProto::MSG_MsgS2CRecvTalk),
                    extreme::costlyChatLine(kind, extreme::kCostlyLineBytes, window.channel, id++, sender, player));
            frames(1);
            // An open window lays its new lines out in batches, at most a second later.
            advance(ChatProxy::kReloadInterval + 0.1);
        }
        const ChatProxy::ChatList* held =
            window.channel == ChatProxy::CH_private ? chat->getPrivateChatInfos(sender) : &chat->worldChatInfos;
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->back().id, id - 1) << "the last line is held";
        // Each chat window has laid out a cell for every line it holds; the HUD's preview shows only the newest.
        if (window.screen == TopAndBottomLayer::getKey()) continue;
        const auto* world = dynamic_cast<const ChatLayer*>(require(window.screen));
        const auto* direct = dynamic_cast<const ChatPrivateLayer*>(require(window.screen));
        ASSERT_TRUE(world || direct);
        EXPECT_EQ(static_cast<std::size_t>(world ? world->getCellCount() : direct->getCellCount()), held->size());
    }
}

// The extremes of one message to the screen that shows it, and what that screen must hold to.
struct Case {
    const char* what;
    // Opened first, as the gallery opens it; empty when the message opens its screen itself.
    std::string screen;
    const google::protobuf::Descriptor* message;
    extreme::Form form;
    std::function<void()> check;
    // The player's request whose answer the message is, when the answer opens its screen.
    std::function<void()> ask;
};

// The rows of a list view, and the rows drawn inside them under that name.
std::pair<std::size_t, std::size_t> rowsAndLinesOf(const engine::ListView& list, std::string_view line) {
    std::size_t lines = 0;
    for (const auto& row : list.getItems()) {
        for (const auto& child : row->getChildren()) lines += child->getName() == line && child->isVisible();
    }
    return {list.getItemCount(), lines};
}

TEST_F(ServerBounds, EachKindAtItsExtremeOnTheScreenThatShowsIt) {
    allowAnyWarning();
    const Case cases[] = {
        {"a count: the armies stationed at the city, as many as a frame carries",
         {},
         MsgProto::MsgS2CAckHelperList::descriptor(),
         extreme::Form::longestLists,
         [this] {
             auto* list = dynamic_cast<engine::ListView*>(find(HelpInfoLayer::getKey() + ">panel_list"));
             ASSERT_NE(list, nullptr);
             EXPECT_EQ(list->getItemCount(), HelpInfoLayer::kMostRows);
         },
         [] { HelpProxy::getInstance()->requestHelpList(); }},
        {"a count: the weeks of the weekly history and their players, as many as a frame carries",
         EventWeekRankingsLayer::getKey(), MsgProto::MsgS2CAckWeeklyHistory::descriptor(), extreme::Form::longestLists,
         [this] {
             auto* list = dynamic_cast<engine::ListView*>(find(EventWeekRankingsLayer::getKey() + ">panel_list"));
             ASSERT_NE(list, nullptr);
             const auto [weeks, players] = rowsAndLinesOf(*list, "panel_item");
             EXPECT_GT(RoleProxy::getInstance()->m_weeklyHistory.size(), Utils::kMostShownRows);
             EXPECT_GT(players, 0u);
             EXPECT_EQ(weeks + players, Utils::kMostShownRows) << "weeks and players share the cap";
         }},
        {"a count: the recommended guilds, as many as a frame carries", GuildQuickJoinLayer::getKey(),
         MsgProto::MsgS2CAckRecommendedGuildList::descriptor(), extreme::Form::longestLists,
         [this] {
             auto* quick = dynamic_cast<GuildQuickJoinLayer*>(find(GuildQuickJoinLayer::getKey()));
             ASSERT_NE(quick, nullptr);
             EXPECT_GT(GuildProxy::getInstance()->m_recommendGuilds.size(), Utils::kMostShownRows);
             EXPECT_EQ(quick->getList()->getItemCount(), Utils::kMostShownRows);
         }},
        {"a length: a world message whose sender, guild and text are as long as a frame carries",
         TopAndBottomLayer::getKey(), MsgProto::MsgS2CRecvTalk::descriptor(), extreme::Form::longestTexts,
         [this] {
             std::vector<std::string> shown;
             for (const auto& child : require("panel_chat_layer>panel_display_layer")->getChildren()) {
                 if (const auto* line = dynamic_cast<const engine::RichText*>(child.get())) {
                     for (const auto& element : line->getElements()) shown.push_back(element.text);
                 }
             }
             ASSERT_FALSE(shown.empty()) << "the HUD shows the message";
             // The date, the sender with its guild and ":  ", the text cut with "...".
             for (const std::string& piece : shown)
                 EXPECT_LE(engine::utf8::length(piece), ChatPreviewLine::kFullLineBytes + 3) << piece.substr(0, 40);
         }},
        {"a rate: a super mine gathered at the largest speed a number holds", SuperMineDetialsLayer::getKey(),
         MsgProto::MsgS2CAckSuperMineInfo::descriptor(), extreme::Form::largest,
         [this] { EXPECT_TRUE(isShown(SuperMineDetialsLayer::getKey())); }},
        {"a position: world bosses at the largest tile a number holds", WorldBossLayer::getKey(),
         MsgProto::MsgS2CAckBossList::descriptor(), extreme::Form::largest,
         [] {
             const auto& groups = WorldBossProxy::getInstance()->m_groups;
             ASSERT_FALSE(groups.empty());
             for (const auto& group : groups) {
                 for (const auto& boss : group.m_bosses) {
                     EXPECT_LT(boss.m_pos.x, Utils::kMapTiles);
                     EXPECT_LT(boss.m_pos.y, Utils::kMapTiles);
                 }
             }
         }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        freshScene();
        if (!each.screen.empty()) {
            openAsTheGalleryDoes(each.screen);
            ASSERT_TRUE(isShown(each.screen));
        }
        const auto* id = MsgProto::MsgIndex_descriptor()->FindValueByName("MSG_" + each.message->name());
        ASSERT_NE(id, nullptr);
        if (each.ask) each.ask();
        for (const std::string& body : extreme::bodies(*each.message, each.form)) {
            deliver(static_cast<std::uint16_t>(id->number()), body);
            frames(1);
        }
        advance(1s);
        each.check();
    }
}

// A count: every attack on its way comes as a warning of its own, and the warnings' list counts each down every
// second.
TEST_F(ServerBounds, TheWarningsListHoldsItsRowsThroughAFloodOfAttacks) {
    freshScene();
    openAsTheGalleryDoes(BattleWarningPopup::getKey());
    ASSERT_TRUE(isShown(BattleWarningPopup::getKey()));
    const std::size_t before = RoleProxy::getInstance()->m_battleWarnings.size();
    constexpr std::uint32_t kUpdates = 40;
    constexpr std::uint32_t kAttacksEach = 50;
    for (std::uint32_t update = 0; update < kUpdates; ++update) {
        MsgProto::IntelligenceVec attacks;
        for (std::uint32_t k = 0; k < kAttacksEach; ++k) {
            auto& attack = *attacks.add_m_intelligence_vec();
            attack.mutable_m_commander()->set_m_armyid(1000 + update * kAttacksEach + k);
            attack.mutable_m_commander()->set_m_rname("Raider");
            attack.set_m_type(MsgProto::Intelligence::ET_Fight);
            attack.mutable_m_timer()->set_m_dsttime(4000000000u);
        }
        MsgProto::MsgS2CUpdateRoleInfo message;
        message.add_m_types(MsgProto::MsgS2CUpdateRoleInfo::E_Event_Movetome_enermy);
        message.add_m_values(attacks.SerializeAsString());
        deliver(message);
        frames(1);
    }
    advance(2s);
    auto* list = dynamic_cast<engine::ListView*>(find(BattleWarningPopup::getKey() + ">panel_pop_list"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getItemCount(), BattleWarningPopup::kMostRows);
    EXPECT_EQ(RoleProxy::getInstance()->m_battleWarnings.size(), before + kUpdates * kAttacksEach)
        << "every warning is kept";
}

// A count: a rally that armies join one by one, each an update of its own, and then the whole rally at once.
TEST_F(ServerBounds, TheRallyRoomHoldsItsRowsThroughAFloodOfArmies) {
    freshScene();
    openAsTheGalleryDoes(GuildGroupFightLayer::getKey());
    ASSERT_TRUE(isShown(GuildGroupFightLayer::getKey()));
    auto* list = dynamic_cast<engine::ListView*>(find(GuildGroupFightLayer::getKey() + ">panel_list"));
    ASSERT_NE(list, nullptr);
    const auto* fight = GuildProxy::getInstance()->m_teamFight.get();
    ASSERT_NE(fight, nullptr);
    const std::size_t before = fight->m_members.size();
    constexpr std::uint32_t kArmies = 2 * Utils::kMostShownRows;
    for (std::uint32_t army = 0; army < kArmies; ++army) {
        MsgProto::TeamFightMember member;
        member.set_m_armyid(500000 + army);
        member.set_m_rid(700000 + army);
        member.set_m_rname("Raider " + std::to_string(army));
        MsgProto::MsgS2CTeamFightUpdate update;
        update.add_m_types(MsgProto::MsgS2CTeamFightUpdate::E_update_mem_update);
        update.add_m_values(member.SerializeAsString());
        deliver(update);
        frames(1);
        ASSERT_LE(list->getItemCount(), Utils::kMostShownRows) << "after army " << army;
    }
    EXPECT_EQ(GuildProxy::getInstance()->m_teamFight->m_members.size(), before + kArmies) << "every army is kept";
    EXPECT_EQ(textOf(GuildGroupFightLayer::getKey() + ">word_amount"), std::to_string(before + kArmies))
        << "and counted";
    EXPECT_EQ(list->getItemCount(), Utils::kMostShownRows);

    // An army sent home frees a row for the next one.
    MsgProto::MsgS2CTeamFightUpdate gone;
    gone.add_m_types(MsgProto::MsgS2CTeamFightUpdate::E_udpate_mem_del);
    const std::uint32_t first = fight->m_members.front().m_armyid;
    gone.add_m_values(std::string(reinterpret_cast<const char*>(&first), sizeof first));
    deliver(gone);
    frames(1);
    EXPECT_EQ(list->getItemCount(), Utils::kMostShownRows);

    // The whole rally at once, as long as a frame carries.
    const std::vector<std::string> bodies =
        extreme::bodies(*MsgProto::MsgS2CTeamFightUpdate::descriptor(), extreme::Form::longestLists);
    ASSERT_FALSE(bodies.empty());
    deliver(static_cast<std::uint16_t>(MsgProto::MSG_MsgS2CTeamFightUpdate),
            bodies[MsgProto::MsgS2CTeamFightUpdate::E_teamfight_new]);
    frames(1);
    ASSERT_NE(GuildProxy::getInstance()->m_teamFight, nullptr);
    EXPECT_GT(GuildProxy::getInstance()->m_teamFight->m_members.size(), Utils::kMostShownRows);
    EXPECT_EQ(list->getItemCount(), Utils::kMostShownRows);
}

// Rows removed under a screen: a producer slot of the home base follows its building's production timer, and the
// server may take the building away (or change its type) before the home base closes.
TEST_F(ServerBounds, AProducerSlotLeavesItsTimerWhenItsBuildingWentFirst) {
    freshScene();
    openAsTheGalleryDoes(CastleLayer::getKey());
    ASSERT_TRUE(isShown(CastleLayer::getKey()));
    auto& builds = RoleProxy::getInstance()->m_roleInfo.m_castle.m_builds;
    std::vector<std::string> timers;
    for (const auto& [type, build] : builds) {
        if (DataStruct::BuildInfo::isProducer(type) && TimerManager::getInstance()->getTimerItem(TimerKeys::work(type)))
            timers.push_back(TimerKeys::work(type));
    }
    ASSERT_FALSE(timers.empty()) << "the sample city has producers at work";
    builds.clear();
    freshScene();
    // The timers go on and call whatever is still on them.
    advance(3s);
    for (const std::string& key : timers) EXPECT_NE(TimerManager::getInstance()->getTimerItem(key), nullptr) << key;
}

}  // namespace
