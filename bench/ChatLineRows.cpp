#include "ChatLineRows.h"

#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgIndex.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "LaunchRow.h"
#include "ScreenVisits.h"
#include "core/message/LayerMessage.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TableView.h"
#include "home/screens/TopAndBottomLayer.h"
#include "player/state/RoleProxy.h"
#include "social/screens/ChatLayer.h"
#include "social/screens/ChatPrivateLayer.h"
#include "social/state/ChatProxy.h"

namespace bench {
namespace {

constexpr float kFrameSeconds = 1.0f / 60;
constexpr int kPairs = 15;
// A line of 650 times the bytes may cost this many times a short one: what grows with the bytes that came (reading
// them, the word filter) and the layout of the cut text; the whole text laid out would cost in proportion to its bytes.
constexpr double kTarget = 20;
constexpr std::size_t kLongBytes = 65000;
constexpr std::size_t kShortBytes = 100;
constexpr std::uint32_t kSender = 5100000;
// The text under a long sender's name.
constexpr const char* kShortText = "rally at the gate";
constexpr double kFrameBudget = 1.0 / 60;

// The kinds of text that cost the most to lay out: bytes that are no UTF-8 (each a character that breaks a line),
// short words, one word with no place to break, format signs and NUL bytes.
constexpr std::string_view kKinds[] = {"\xFF", "W ", "<", "%s%n", {"\0", 1}};

std::string textOf(std::size_t kind, std::size_t bytes) {
    const std::string_view unit = kKinds[kind];
    std::string text;
    while (text.size() + unit.size() <= bytes) text += unit;
    return text;
}

std::uint32_t nextId() {
    static std::uint32_t id = 6000000;
    return ++id;
}

enum class LineKind { normal, privateLine, greeting };

// Which part of the line is long: its text, or its sender's name under a short text.
enum class LongPart { text, name };

void deliverLine(const std::string& text, LineKind kind, const std::string& name = {}) {
    const bool isPrivate = kind == LineKind::privateLine;
    MsgProto::MsgS2CRecvTalk message;
    auto& talk = *message.mutable_m_talk();
    talk.set_m_type(isPrivate ? MsgProto::tt_private_talk : MsgProto::tt_server_talk);
    talk.set_m_id(nextId());
    talk.set_m_time(static_cast<std::uint32_t>(std::time(nullptr)));
    talk.set_m_info(text);
    if (isPrivate) {
        const auto chat = ChatProxy::getInstance();
        const auto& role = RoleProxy::getInstance()->m_roleInfo;
        talk.set_m_rid(chat->currentPrivateRoleId);
        talk.set_m_name(name.empty() ? "Lyra Stone" : name);
        talk.set_m_avatar(3);
        talk.set_m_to_rid(role.m_roleId);
        talk.set_m_to_name(role.m_name);
    } else {
        talk.set_m_rid(kSender);
        talk.set_m_name(name.empty() ? "Pilot 3" : name);
        talk.set_m_guild_short_name("ORB");
        talk.set_m_avatar(2);
    }
    if (kind == LineKind::greeting) {
        talk.set_m_talk_message_type(MsgProto::eTalkMessageType_share);
        talk.set_m_talk_message_sharetype(MsgProto::eTalkShareType_SayHi);
    }
    deliverToClient(message, MsgProto::MSG_MsgS2CRecvTalk);
}

void frames(int count) {
    for (int frame = 0; frame < count; ++frame) engine::Director::get().stepFrame(kFrameSeconds, false);
}

engine::Node* shownNode(const std::string& name) {
    engine::Scene* scene = engine::Director::get().getRunningScene();
    return scene ? scene->findDescendant(name) : nullptr;
}

// The message table of a chat window: its one table view.
engine::TableView* tableOf(const std::string& key) {
    engine::Node* window = shownNode(key);
    if (!window) return nullptr;
    engine::TableView* found = nullptr;
    const std::function<void(engine::Node&)> look = [&](engine::Node& node) {
        if (auto* table = dynamic_cast<engine::TableView*>(&node)) found = table;
        for (const auto& child : node.getChildren()) look(*child);
    };
    look(*window);
    return found;
}

std::ptrdiff_t cellsOf(engine::TableView& table) {
    return table.getDataSource() ? table.getDataSource()->numberOfCellsInTableView(&table) : 0;
}

// One of the three places, and how one line gets shown there: what the client does when the line comes (the chat
// state's handler, the window's height of the row, the HUD's preview), and the row that shows it built as the
// table builds it when it comes into view.
class Place {
public:
    Place(const char* what, const SceneMark& home, LongPart longPart = LongPart::text)
        : m_what(what), m_home(home), m_longPart(longPart) {}
    virtual ~Place() = default;

    // The lines of every kind of that size (their texts, or their senders' names) shown one after the other, each in
    // a place made ready afresh (not timed); the CPU time of the showing.
    double secondsFor(std::size_t bytes) {
        double seconds = 0;
        for (std::size_t kind = 0; kind < std::size(kKinds); ++kind) {
            const std::string sized = textOf(kind, bytes);
            prepare();
            const double start = threadSeconds();
            if (m_longPart == LongPart::text) {
                show(sized, {});
            } else {
                show(kShortText, sized);
            }
            seconds += threadSeconds() - start;
            check();
        }
        return seconds;
    }

    const char* what() const { return m_what; }
    const std::string& failure() const { return m_failure; }

protected:
    virtual void prepare() = 0;
    // The line as another player sends it; an empty name is the place's usual sender.
    virtual void show(const std::string& text, const std::string& name) = 0;
    // Whether the line was shown; a failure leaves the row not measured.
    virtual void check() = 0;
    void fail(const std::string& why) {
        if (m_failure.empty()) m_failure = why;
    }

    const char* m_what;
    const SceneMark& m_home;
    LongPart m_longPart;
    std::string m_failure;
};

// The world window open over the home base, its channel emptied; the line comes as the newest of the channel.
class WorldWindow : public Place {
public:
    using Place::Place;

protected:
    void prepare() override {
        if (!tableOf(ChatLayer::getKey())) {
            closeScreens(m_home);
            openScreen(ChatLayer::getKey());
            frames(openingFrames(ChatLayer::getKey()));
        }
        ChatProxy::getInstance()->worldChatInfos.clear();
        Utils::broadcastLayerMessage(LayerMessage::MT_chat_rebuild);
    }
    void show(const std::string& text, const std::string& name) override {
        deliverLine(text, LineKind::normal, name);
        if (engine::TableView* table = tableOf(ChatLayer::getKey()); table && cellsOf(*table) > 0)
            table->getDataSource()->tableCellAtIndex(table, cellsOf(*table) - 1);
    }
    void check() override {
        engine::TableView* table = tableOf(ChatLayer::getKey());
        if (!table || cellsOf(*table) != 1) fail("the world window did not take the line");
    }
};

// The private window as another player's card opens it, on a short conversation; the line comes from that player.
class PrivateWindow : public Place {
public:
    using Place::Place;

protected:
    void prepare() override {
        closeScreens(m_home);
        openScreen(ChatPrivateLayer::getKey());
        frames(openingFrames(ChatPrivateLayer::getKey()));
        engine::TableView* table = tableOf(ChatPrivateLayer::getKey());
        m_before = table ? cellsOf(*table) : -1;
    }
    void show(const std::string& text, const std::string& name) override {
        deliverLine(text, LineKind::privateLine, name);
        if (engine::TableView* table = tableOf(ChatPrivateLayer::getKey()); table && cellsOf(*table) > 0)
            table->getDataSource()->tableCellAtIndex(table, cellsOf(*table) - 1);
    }
    void check() override {
        engine::TableView* table = tableOf(ChatPrivateLayer::getKey());
        if (m_before < 0 || !table || cellsOf(*table) != m_before + 1) fail("the private window did not take the line");
    }

private:
    std::ptrdiff_t m_before = -1;
};

// The home base with no window open: the line shows in the HUD's preview.
class HudPreview : public Place {
public:
    using Place::Place;

protected:
    void prepare() override {
        if (tableOf(ChatLayer::getKey()) || tableOf(ChatPrivateLayer::getKey())) closeScreens(m_home);
    }
    // As a greeting, whose text the preview shows whole where it cuts a normal line to what the line holds.
    void show(const std::string& text, const std::string& name) override {
        deliverLine(text, LineKind::greeting, name);
    }
    void check() override {
        engine::Node* hud = shownNode(TopAndBottomLayer::getKey());
        engine::Node* panel = hud ? hud->findDescendant("panel_display_layer") : nullptr;
        bool shown = false;
        if (panel) {
            for (const auto& child : panel->getChildren())
                shown = shown || dynamic_cast<engine::RichText*>(child.get());
        }
        if (!shown) fail("the HUD's preview did not show the line");
    }
};

Row measurePlace(Place& place) {
    const Comparison sides = compareInTurn(
        kPairs, [&place] { return place.secondsFor(kLongBytes); }, [&place] { return place.secondsFor(kShortBytes); });
    if (!place.failure().empty()) return {place.what(), 0, kTarget, "x", place.failure(), false};
    const double kinds = static_cast<double>(std::size(kKinds));
    char detail[200];
    std::snprintf(detail, sizeof detail, "(%.3f ms a line against %.3f ms; a frame is %.1f ms)",
                  sides.first / kinds * 1e3, sides.second / kinds * 1e3, kFrameBudget * 1e3);
    return {place.what(), sides.ratio, kTarget, "x", detail};
}

}  // namespace

void measureChatLines(std::vector<Row>& rows) {
    const SceneMark home = markScene();
    const int channel = ChatProxy::getInstance()->currentChannel;
    ChatProxy::getInstance()->currentChannel = ChatProxy::CH_world;
    WorldWindow world("showing a 65,000-byte line in the world window, against a 100-byte line", home);
    PrivateWindow conversation("showing a 65,000-byte line in the private window, against a 100-byte line", home);
    HudPreview preview("showing a 65,000-byte line in the HUD's chat preview, against a 100-byte line", home);
    // A sender's name comes as long as a text can, and is cut before it is laid out as a text is.
    WorldWindow worldName("showing a line from a 65,000-byte name in the world window, against a 100-byte name", home,
                          LongPart::name);
    PrivateWindow conversationName(
        "showing a line from a 65,000-byte name in the private window, against a 100-byte name", home, LongPart::name);
    HudPreview previewName("showing a line from a 65,000-byte name in the HUD's chat preview, against a 100-byte name",
                           home, LongPart::name);
    for (Place* place :
         std::initializer_list<Place*>{&world, &conversation, &preview, &worldName, &conversationName, &previewName})
        rows.push_back(measurePlace(*place));
    closeScreens(home);
    ChatProxy::getInstance()->currentChannel = channel;
}

}  // namespace bench
