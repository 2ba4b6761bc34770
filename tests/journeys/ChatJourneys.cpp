// The chat windows against the local server: the world channel's history, a typed position that jumps, the
// cooldown and the blank text, the masked word and the older history from the top, the sizes; the guild channel
// with its shares and leaving the guild; the private window with its unread partner, the translation, the reply
// and the window opened on another player's card.
#include <cstdint>
#include <string>
#include <vector>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "account/state/LoginEndpoints.h"
#include "core/EventManager.h"
#include "core/Param.h"
#include "core/message/BigMapAction.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "engine/input/Keyboard.h"
#include "engine/input/TextReceiver.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "guild/state/GuildProxy.h"
#include "guild/state/GuildRoleRecords.h"
#include "home/screens/CastleLayer.h"
#include "net/connection/ErrorManager.h"
#include "player/state/RoleProxy.h"
#include "server/Commanders.h"
#include "server/Features.h"
#include "social/screens/ChatLayer.h"
#include "social/screens/ChatPrivateLayer.h"
#include "social/state/BlackWordManager.h"
#include "social/state/ChatProxy.h"
#include "social/state/ChatRecords.h"
#include "social/state/TranslationManager.h"
#include "support/Journey.h"
#include "support/LocalServer.h"

namespace {

using namespace std::chrono_literals;

// Journeys that drive the chat windows as a player would, by taps, drags and typed keys, and then
// read the outcome from three places: the widgets on screen, the messages the local server has
// received, and the vectors that the fixture's listeners fill. ChatOnline holds those listeners
// and the helpers for opening a window, sending a line and reaching into a table row. Time moves
// by advance() and frames(), so a check stands after the wait that its answer needs. The last two
// journeys use a plain fixture and compare saved pictures pixel by pixel. This name marks the one
// table cell that a tap or lookup is aimed at.
constexpr const char* kCellUnderTest = "chat_cell_under_test";

// Replaces a few process-wide settings for the length of a test and records what the chat triggers
// elsewhere: prompts in m_errors, screens opened by key in m_opened, map jumps in m_jumps. The
// vectors grow through the whole test, so a test clears one before the step whose effect it wants
// to see alone.
class ChatOnline : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        // Loaded before the game is entered, so the word list is in place when the first chat
        // lines arrive; one journey expects a stored line to be masked already.
        BlackWordManager::getInstance()->reloadBlackWord();
        // The callback holds this fixture's address, so TearDown has to take it out again before
        // the fixture is gone. A prompt without a parameter is still recorded, as an empty text.
        ErrorManager::getInstance()->setPromptPopup([this](const std::string&, float, engine::Ref<Param> param) {
            std::string text;
            if (param) param->getParam(text);
            m_errors.push_back(text);
        });
        // Set ahead of entering the game, so that a translation asked for at any point after it
        // goes to the local server.
        LoginEndpoints::setDefaultTranslateUrl(server().translateUrl());
        ASSERT_TRUE(enterGameOnServer());
        advance(0.5s);
        // Every message on the channel passes here, and only those that are a LayerPush are kept,
        // with key and parameter together.
        m_pushes = EventManager::getInstance()->listen(EventManager::kUiChannel, [this](BaseMessage& message) {
            if (const auto* push = message.as<LayerPush>()) m_opened.push_back({push->key, push->param});
        });
        // Stands in the map screen's place as listener: a jump counts as the origin of the
        // action's rectangle, so a tap on "12:34" is recorded as (12, 34).
        m_mapActions = EventManager::getInstance()->listen("BigMapLayer", [this](BaseMessage& message) {
            if (const auto* action = message.as<BigMapAction>()) m_jumps.push_back(action->rect.origin);
        });
    }
    // Undoes SetUp's changes to objects that outlive the test. Clearing the chat records keeps one
    // test's lines and partners out of the next, where they would change the row counts and the
    // history requests.
    void TearDown() override {
        ErrorManager::getInstance()->setPromptPopup(nullptr);
        LoginEndpoints::setDefaultTranslateUrl({});
        ChatProxy::getInstance()->clear();
        Journey::TearDown();
    }

    // As the HUD opens it: a popup without the banner.
    ChatLayer& openChat() {
        Utils::createPopup(ChatLayer::getKey(), {}, nullptr, false, false, false, LayerPush::kDefaultBannerType,
                           LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
        advance(0.5s);
        return *dynamic_cast<ChatLayer*>(require(ChatLayer::getKey()));
    }
    // Without a parameter the window chooses its partner itself; with role id, avatar and name, in
    // that order, it opens on that player.
    ChatPrivateLayer& openPrivate(engine::Ref<Param> param = nullptr) {
        open(ChatPrivateLayer::getKey(), std::move(param));
        advance(0.5s);
        return *dynamic_cast<ChatPrivateLayer*>(require(ChatPrivateLayer::getKey()));
    }
    // Types into the box and presses return.
    void say(engine::EditBox* box, const std::string& text) {
        // A failed ASSERT leaves only this helper: the failure is recorded, nothing is typed, and
        // the calling test runs on.
        ASSERT_NE(box, nullptr);
        box->openKeyboard();
        frames(1);
        type(text);
        // The return key is what sends; the half second after it lets the message reach the
        // server, or the refusal be prompted, before the caller looks.
        director().getKeyboard().editKey(engine::EditKey::enter);
        advance(0.5s);
    }
    // The path of a node in the table's row: the row's cell gets the name.
    std::string inRow(engine::TableView* table, std::ptrdiff_t row, const std::string& inner) {
        // Takes the mark off the cell that an earlier call named. With two cells under one name
        // the path could lead to the wrong row.
        for (engine::TableViewCell* cell : table->getVisibleCells()) {
            if (cell->getName() == kCellUnderTest) cell->setName("");
        }
        engine::TableViewCell* cell = table->cellAtIndex(row);
        // A row that has no cell gives a path that matches no node, so the tap or lookup that
        // follows fails instead of touching another row. Otherwise row 20 with "panel_button"
        // gives "chat_cell_under_test>panel_button".
        if (!cell) return "no cell";
        cell->setName(kCellUnderTest);
        return std::string(kCellUnderTest) + ">" + inner;
    }
    // The words of a row's bubble, its rich text's runs and labels joined.
    static std::string bubbleText(engine::TableView* table, std::ptrdiff_t row) {
        engine::TableViewCell* cell = table->cellAtIndex(row);
        // Returned as a text so that the caller's comparison fails and prints the reason.
        if (!cell) return "no cell";
        auto* rich = dynamic_cast<engine::RichText*>(cell->findDescendant("panel_content")->getChildren().at(0).get());
        std::string text;
        // A run adds its own text, an embedded label adds its string, and an element that is
        // neither, such as a picture, adds nothing. The order of the elements is kept, so the
        // result reads as the bubble does.
        for (const auto& element : rich->getElements()) {
            if (element.kind == engine::RichText::Element::Kind::text) text += element.text;
            if (const auto* label = dynamic_cast<const engine::Text*>(element.node.get())) text += label->getString();
        }
        return text;
    }
    template <typename T>
    std::vector<T> sent() {
        // Holds what the server has received since the test began, not since the last call. Tests
        // therefore compare sizes before and after a step, or look at the last entry.
        return server().received<T>();
    }

    // Texts of the prompts in the order shown, refusals and plain notices alike.
    std::vector<std::string> m_errors;
    // The guild tab in the tall size, its last rows in view.
    engine::TableView* guildTable() {
        // The size button toggles, so this ends in the tall size only because the window opens
        // compact. The table belongs to the window just opened; once that is closed, call this
        // again for a new pointer.
        ChatLayer& chat = openChat();
        tap("btn_guild");
        advance(0.5s);
        tap("btn_switch");
        advance(0.5s);
        return chat.getTableView();
    }
    // The screen last opened by key, and its parameter.
    struct Opened {
        std::string key;
        // A counted reference, so the parameter can still be read after the message that carried
        // it has been handled.
        engine::Ref<Param> param;
    };
    std::vector<engine::Vec2> m_jumps;
    std::vector<Opened> m_opened;
    // Declared after the vectors that their callbacks write to: members are destroyed in reverse
    // order, so the subscriptions go first.
    engine::Subscription m_mapActions;
    engine::Subscription m_pushes;
};

// Follows one message through its whole life: history, sending, cooldown, blank text and the jump.
// The waits add up, so changing one of them changes the seconds expected further down.
TEST_F(ChatOnline, TheWorldChannelAsksForItsHistoryAndATypedPositionJumps) {
    ChatLayer& chat = openChat();
    EXPECT_TRUE(chat.isCompact());
    auto asked = sent<MsgProto::MsgC2SReqTalkHistory>();
    ASSERT_EQ(asked.size(), 1u);
    // With no line held yet the request is for the newest ones, from id 0. The twenty that come
    // start at id 11, which is the id the request for older lines names in a later journey.
    EXPECT_EQ(asked[0].m_reqtype(), MsgProto::MsgC2SReqTalkHistory::e_get_new);
    EXPECT_EQ(asked[0].m_talkid(), 0u);
    EXPECT_EQ(chat.getCellCount(), 20);
    savePicture("chat/world.png");

    say(chat.getEditBox(), "meet 12:34");
    auto talks = sent<MsgProto::MsgC2SSendTalk>();
    ASSERT_EQ(talks.size(), 1u);
    EXPECT_EQ(talks[0].m_talk().m_type(), MsgProto::tt_server_talk);
    EXPECT_EQ(talks[0].m_talk().m_info(), "meet 12:34");
    advance(1.5s);
    // Twenty lines of history and the one just sent, which makes index 20 the last row.
    ASSERT_EQ(chat.getCellCount(), 21);
    auto* table = chat.getTableView();
    EXPECT_EQ(bubbleText(table, 20), "meet 12:34");
    // The player's own side, with the coordinate button beside the bubble.
    EXPECT_TRUE(isShown(inRow(table, 20, "panel_chat_item_my")));
    EXPECT_EQ(require(inRow(table, 20, "panel_button"))->getChildrenCount(), 1u);
    savePicture("chat/world-sent.png");

    // At once again: refused with the seconds left, and the text comes back into the box.
    say(chat.getEditBox(), "again");
    ASSERT_FALSE(m_errors.empty());
    // About two seconds have gone by since the first message, 0.5 s inside say() and 1.5 s after
    // it. Eight left means a wait of ten, which the 10 s advance below outlasts.
    EXPECT_EQ(m_errors.back(), "You are sending too fast. Try again in 8 s.");
    EXPECT_EQ(chat.getEditBox()->getText(), "again");
    // Still one message: the refusal happens in the client and nothing goes out.
    EXPECT_EQ(sent<MsgProto::MsgC2SSendTalk>().size(), 1u);
    // The refused text was put back into the box, and what is typed next would be added to it.
    chat.getEditBox()->setText("");

    // A blank text is refused by itself and costs no cooldown.
    advance(10s);
    say(chat.getEditBox(), "   ");
    EXPECT_EQ(m_errors.back(), "Say something first.");
    // Sent straight after the blank one. Had the blank text started a cooldown, this would be
    // refused and the count would stay at one.
    say(chat.getEditBox(), "ready");
    EXPECT_EQ(sent<MsgProto::MsgC2SSendTalk>().size(), 2u);

    // The coordinate of the own message jumps on the map and closes the popups.
    advance(1.5s);
    // Row 20 is still "meet 12:34", as "ready" was added below it.
    tap(inRow(table, 20, "panel_button"));
    advance(0.5s);
    ASSERT_EQ(m_jumps.size(), 1u);
    EXPECT_EQ(m_jumps[0], engine::Vec2(12, 34));
    EXPECT_FALSE(isShown(ChatLayer::getKey()));
}

// The table needs a row's height before the row is built, so rowHeight() and fillCell() work it
// out separately and must agree. Each case runs both on the same text and also checks the height
// against the formula.
TEST_F(ChatOnline, ARowIsAsTallAsItsHeightSaysForShortLongAndDatedTexts) {
    std::string wide;
    // Twelve times 18 characters, 216 in all, more than one line of either bubble holds.
    for (int i = 0; i < 12; ++i) wide += "rally at the gate ";
    const struct {
        const char* what;
        const ChatCells::Style& style;
        std::string text;
        bool showTime;
        bool own;
    } cases[] = {
        {"short", ChatCells::kChannelStyle, "hi", false, false},
        {"short with its time", ChatCells::kChannelStyle, "hi", true, false},
        {"wrapped", ChatCells::kChannelStyle, wide, false, false},
        {"own wrapped", ChatCells::kChannelStyle, wide, false, true},
        {"wrapped with a position", ChatCells::kChannelStyle, wide + "12:34", true, false},
        {"private short", ChatCells::kPrivateStyle, "hi", false, false},
        {"private wrapped", ChatCells::kPrivateStyle, wide, true, false},
        {"private own wrapped", ChatCells::kPrivateStyle, wide, true, true},
        // Another player's line as long as a frame carries shows cut.
        {"65,000 bytes that are no UTF-8", ChatCells::kChannelStyle, std::string(65000, '\xFF'), false, false},
        {"65,000 bytes of one word", ChatCells::kPrivateStyle, std::string(65000, '<'), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const float height = ChatCells::rowHeight(c.style, c.text, c.showTime, c.own);
        // The text is cut to what is shown before it is measured, as laying out all 65,000 bytes
        // is what the cut avoids. Both the width and the layout have to use this cut text, or the
        // expected height belongs to another text.
        const std::string shown = DataStruct::shownChatText(c.text);
        const float lines = ChatCells::buildRichText(c.style, shown, ChatCells::textWidth(c.style, shown, c.own),
                                                     ChatCells::kPlainColour)
                                ->getContentSize()
                                .height;
        // Only the part of the text's height above 32 adds to the row. One line without a time
        // gives 110; a text 96 high with its time gives 64 + 35 + 110 = 209.
        EXPECT_FLOAT_EQ(height, std::max(0.0f, lines - 32) + (c.showTime ? 35 : 0) + 110);
        DataStruct::ChatInfo info;
        info.id = 1;
        info.showTime = c.showTime;
        ChatCells::RowContent content;
        content.text = c.text;
        // The sender's name, as long as the text, is cut before its line lays it out.
        content.name = c.text;
        engine::Ref<engine::TableViewCell> cell = engine::TableViewCell::create();
        ChatCells::fillCell(*cell, c.style, info, c.own, content, {}, {});
        EXPECT_FLOAT_EQ(cell->getContentSize().height, height) << "the row and its height agree";
        const auto* name = dynamic_cast<const engine::Text*>(cell->findDescendant("text_name"));
        ASSERT_NE(name, nullptr);
        // Compared with == inside EXPECT_TRUE, so a failure prints the name's length and not the
        // long name itself.
        EXPECT_TRUE(name->getString() == DataStruct::shownChatName(c.text)) << name->getString().size() << " bytes";
        const engine::Node* bubble = cell->findDescendant("panel_content");
        ASSERT_NE(bubble, nullptr);
        ASSERT_FALSE(bubble->getChildren().empty());
        const auto* rich = dynamic_cast<const engine::RichText*>(bubble->getChildren().back().get());
        ASSERT_NE(rich, nullptr);
        EXPECT_FALSE(rich->isFormatDirty()) << "the row's text is laid out once, not again when it is first drawn";
    }
    // A text wider than the bubble wraps, so its row grows; the private bubble is narrower and wraps sooner.
    EXPECT_GT(ChatCells::rowHeight(ChatCells::kChannelStyle, wide, false, false), 110);
    EXPECT_GT(ChatCells::rowHeight(ChatCells::kPrivateStyle, wide, false, false),
              ChatCells::rowHeight(ChatCells::kChannelStyle, wide, false, false));
}

TEST_F(ChatOnline, ABubbleKeepsTheOthersMarginToItsRowsFarEdgeAtAnyLength) {
    std::string wide;
    for (int i = 0; i < 12; ++i) wide += "rally at the gate ";
    std::string chinese;
    for (int i = 0; i < 20; ++i) chinese += "\xE9\x9B\x86\xE7\xBB\x93";  // "rally", forty characters
    // The order matters: the last text, 300 letters without a blank to break at, is the one whose
    // margin is compared between the two sides after the loop.
    const std::string texts[] = {
        "hi", "Tonight at eight. We rally there.", wide, wide + "601:598", chinese, std::string(300, 'W')};
    for (const ChatCells::Style* style : {&ChatCells::kChannelStyle, &ChatCells::kPrivateStyle}) {
        // The far edge's margin of the longest bubble on each side.
        float widest[2] = {};
        // The flag is also the index into widest: 0 for another player's bubble, 1 for the own
        // one.
        for (const bool own : {false, true}) {
            for (const std::string& text : texts) {
                SCOPED_TRACE(std::string(style->templateKey) + (own ? " own: " : " other: ") + text.substr(0, 20));
                DataStruct::ChatInfo info;
                info.id = 1;
                ChatCells::RowContent content;
                content.text = text;
                engine::Ref<engine::TableViewCell> cell = engine::TableViewCell::create();
                ChatCells::fillCell(*cell, *style, info, own, content, {}, {});
                const auto* row = dynamic_cast<const engine::Widget*>(
                    cell->findDescendant(own ? style->ownPanel : style->otherPanel));
                ASSERT_NE(row, nullptr);
                const engine::Rect rowBox = row->getWorldBoundingBox();
                const engine::Rect bubble = cell->findDescendant("img_chat_background")->getWorldBoundingBox();
                // The own bubble sits at the right of its row, so its far edge is the left one;
                // for another player it is the other way round. In a row from 0 to 640, an own
                // bubble from 80 to 550 and another's from 90 to 560 both leave 80.
                const float margin = own ? bubble.minX() - rowBox.minX() : rowBox.maxX() - bubble.maxX();
                // Half a point of slack for rounding in the layout.
                EXPECT_GE(margin, ChatCells::kRowMargin - 0.5f) << "the bubble stays within its row";
                // Overwritten by each text, so after the inner loop it holds the margin of the
                // last one, not the smallest seen.
                widest[own] = margin;
                // The text stays inside its bubble.
                const engine::Node* rich = cell->findDescendant("panel_content")->getChildren().back().get();
                const engine::Rect inside = rich->getWorldBoundingBox();
                EXPECT_GE(inside.minX(), bubble.minX());
                EXPECT_LE(inside.maxX(), bubble.maxX());
            }
        }
        EXPECT_FLOAT_EQ(widest[true], widest[false]) << style->templateKey;
    }
}

TEST_F(ChatOnline, TheInputKeepsItsHeightShowsItsHintAndTellsOfACutBeforeTheMessageGoes) {
    // The sentence is 48 characters long and is added until there are at least 150, which gives
    // four copies or 192. The box keeps the first 120, and as the text is plain ASCII, substr's
    // bytes are characters here.
    std::string longLine;
    while (longLine.size() < 150) longLine += "Rally at the north gate before the relic opens. ";
    const std::string kept = longLine.substr(0, ChatCells::kInputLength);
    const std::string notice = "A message holds up to 120 characters: what came after was left out.";
    // One check for both windows. The node named by over is the one right above the box, and
    // sentTexts is passed in because each window sends its own type of message.
    const auto check = [&](engine::EditBox& box, const char* over, const char* picture, const auto& sentTexts) {
        const engine::TextField& field = *box.getTextField();
        EXPECT_EQ(field.getDisplay()->getString(), "Write a message") << "the hint shows while the box is empty";
        EXPECT_FLOAT_EQ(field.getFontSize(), ChatCells::kFontSize) << "hint and text at the messages' size";
        const float height = box.getContentSize().height;
        // The lower edge of the node above. World y grows upwards, so the box stays clear of it as
        // long as its top is not higher than this.
        const float under = require(over)->getWorldBoundingBox().minY();

        // Leaves just the notices of this box, which are compared as a whole list below.
        m_errors.clear();
        box.openKeyboard();
        frames(1);
        type(longLine);
        type("and more");  // a key still pressed at the limit tells nothing more
        advance(0.5s);
        EXPECT_EQ(box.getText(), kept);
        // Exactly one notice, although both the long line and the keys after it run past the
        // limit.
        EXPECT_EQ(m_errors, std::vector<std::string>{notice}) << "told before the message goes";
        EXPECT_FLOAT_EQ(box.getContentSize().height, height);
        EXPECT_EQ(box.getRows(), 1);
        // Text that had wrapped inside the box would be two or more line heights tall, even with
        // the box itself unchanged.
        EXPECT_FLOAT_EQ(field.getDisplay()->getTextSize().height, field.getDisplay()->getLineHeight())
            << "one line, no rows cut by the box";
        EXPECT_LE(box.getWorldBoundingBox().maxY(), under) << "the box stays under " << over;
        savePicture(picture);
        director().getKeyboard().editKey(engine::EditKey::enter);
        advance(0.5s);
        const auto texts = sentTexts();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.back(), kept);
    };

    ChatLayer& world = openChat();
    ASSERT_NE(world.getEditBox(), nullptr);
    check(*world.getEditBox(), "panel_buttons", "chat/world-long.png", [this] {
        std::vector<std::string> texts;
        for (const auto& talk : sent<MsgProto::MsgC2SSendTalk>()) texts.push_back(talk.m_talk().m_info());
        return texts;
    });
    Utils::removePopup(false);
    advance(0.5s);

    // The private message goes out within the world channel's ten seconds, so this part also
    // relies on the two windows not sharing a cooldown.
    ChatPrivateLayer& window = openPrivate();
    ASSERT_NE(window.getEditBox(), nullptr);
    check(*window.getEditBox(), "panel_display", "chat/private-long.png", [this] {
        std::vector<std::string> texts;
        for (const auto& talk : sent<MsgProto::MsgC2SSendPrivateChat>()) texts.push_back(talk.m_talk().m_info());
        return texts;
    });
}

// With the home base shown, a tapped position has to travel as a scene notice, not as an action
// for the map layer. The journey listens for the notice and checks that the fixture's map listener
// heard nothing.
TEST_F(ChatOnline, FromTheHomeBaseAPositionOpensTheWorldMapThere) {
    transfer(CastleLayer::getKey());
    advance(0.5s);
    // Declared before the subscription whose callback writes to it, so it is still there when that
    // subscription ends.
    std::vector<std::vector<int>> notices;
    const engine::Subscription listed = EventManager::getInstance()->setEventName("chat_journey_probe");
    const engine::Subscription heard =
        EventManager::getInstance()->listen("chat_journey_probe", [&notices](BaseMessage& message) {
            const auto* notice = message.as<LayerMessage>();
            int x = 0;
            int y = 0;
            int from = 0;
            // The output variables fix the shape asked for, three whole numbers; a notice of
            // another type, or one whose parameter does not read that way, is passed over.
            if (notice && notice->type == LayerMessage::MT_goto_world_pos &&
                Param::read(notice->param.get(), x, y, from))
                notices.push_back({x, y, from});
        });
    ChatLayer& chat = openChat();
    say(chat.getEditBox(), "meet 12:34");
    advance(1.5s);
    tap(inRow(chat.getTableView(), chat.getCellCount() - 1, "panel_button"));
    advance(0.5s);
    EXPECT_EQ(notices, (std::vector<std::vector<int>>{{12, 34, 7}}));
    EXPECT_TRUE(m_jumps.empty());
}

TEST_F(ChatOnline, ABlockedWordShowsStarsAndTheTopAsksOnceForOlderLines) {
    ChatLayer& chat = openChat();
    auto* table = chat.getTableView();
    // The checks inside the loop run only for the matching line, so without this flag the test
    // would pass with that line absent.
    bool masked = false;
    for (const auto& info : ChatProxy::getInstance()->worldChatInfos) {
        if (info.content.starts_with("Do not scout")) {
            EXPECT_EQ(info.content, "Do not scout me again, you *****.");
            masked = true;
        }
    }
    EXPECT_TRUE(masked);

    // Dragged past the top: one request for the ten before the oldest.
    table->setContentOffset(table->minContainerOffset());
    frames(2);
    drag("panel_display", {0, -300});
    advance(1s);
    drag("panel_display", {0, -300});
    advance(1s);
    auto asked = sent<MsgProto::MsgC2SReqTalkHistory>();
    // The first request is the one made on opening, so the one for older lines is at index 1.
    ASSERT_GE(asked.size(), 2u);
    EXPECT_EQ(asked[1].m_reqtype(), MsgProto::MsgC2SReqTalkHistory::e_get_index);
    EXPECT_EQ(asked[1].m_talkid(), 11u);
    EXPECT_EQ(chat.getCellCount(), 30);
    EXPECT_EQ(ChatProxy::getInstance()->worldChatInfos.front().id, 1u);

    tap("btn_switch");
    advance(0.5s);
    EXPECT_FALSE(chat.isCompact());
    savePicture("chat/world-tall.png");
    tap("btn_switch");
    advance(0.5s);
    EXPECT_TRUE(chat.isCompact());

    // Thirty lines held: the window opened again asks for no history.
    ASSERT_EQ(ChatProxy::getInstance()->worldChatInfos.size(), 30u);
    // Remembered as a number to compare with, so the check below does not depend on how many
    // requests the two drags made.
    const std::size_t asks = sent<MsgProto::MsgC2SReqTalkHistory>().size();
    tap("btn_exit");
    advance(0.5s);
    ASSERT_FALSE(isShown(ChatLayer::getKey()));
    EXPECT_EQ(openChat().getCellCount(), 30);
    EXPECT_EQ(sent<MsgProto::MsgC2SReqTalkHistory>().size(), asks);
}

TEST_F(ChatOnline, TheGuildTabShowsTheSharesAndLeavingTheGuildSwitchesBack) {
    ChatLayer& chat = openChat();
    tap("btn_guild");
    advance(1s);
    // Tab 0 is the world channel and tab 1 the guild's.
    EXPECT_EQ(chat.getCurrentTab(), 1);
    tap("btn_switch");
    advance(0.5s);
    ASSERT_EQ(ChatProxy::getInstance()->guildChatInfos.size(), 8u);
    auto* table = chat.getTableView();
    // Rows 1 and 2 are among the oldest of the eight, and only rows in view have a cell to read or
    // tap. The frame that follows lets the table set up its cells for the new offset.
    table->setContentOffset(table->minContainerOffset());
    frames(1);
    // Names of two words stay one name, their blank kept as a no-break space inside the tag.
    EXPECT_EQ(bubbleText(table, 2), "Lyra\xC2\xA0Stone shared a position: 594:603");
    EXPECT_EQ(bubbleText(table, 1), "Mira\xC2\xA0Solen joined the guild");
    savePicture("chat/guild.png");

    // The bookmark jumps; the battle report opens by key.
    m_jumps.clear();
    tap(inRow(table, 2, "panel_button"));
    advance(0.5s);
    ASSERT_EQ(m_jumps.size(), 1u);
    EXPECT_EQ(m_jumps[0], engine::Vec2(594, 603));

    // The jump closed the popups, so the chat is opened again, and it comes back on the guild tab
    // it was left on. That is the starting point the switch back needs.
    ChatLayer& again = openChat();
    ASSERT_EQ(again.getCurrentTab(), 1);
    MsgProto::MsgS2CUpdateGuild left;
    left.add_m_types(MsgProto::MsgS2CUpdateGuild::get_guild_del);
    const std::uint32_t guildId = sample::Commanders::kOwnGuildId;
    // This update's value is the guild id as four raw bytes in the machine's order, not a
    // serialised message.
    left.add_m_values(std::string(reinterpret_cast<const char*>(&guildId), sizeof guildId));
    server().push(left);
    advance(1s);
    EXPECT_FALSE(GuildProxy::getInstance()->hasGuild());
    EXPECT_EQ(again.getCurrentTab(), 0);
    // Outside a guild the tab offers the guild search instead (the alert takes the chat's place).
    tap("btn_guild");
    advance(0.5s);
    // The tap on the guild tab must not change the channel, or the next text would be sent to a
    // guild the player is not in.
    EXPECT_EQ(ChatProxy::getInstance()->currentChannel, 0);
    ASSERT_TRUE(isShown("csd/CommonPopup.csb"));
    savePicture("chat/guild-alert.png");
    // Emptied before the button is pressed, so the first entry is the screen that the button
    // opened.
    m_opened.clear();
    tap("csd/CommonPopup.csb>btn_confirm");
    advance(0.5s);
    ASSERT_FALSE(m_opened.empty());
    EXPECT_EQ(m_opened.front().key, "csd/GuildSearchLayer.csb");
}

TEST_F(ChatOnline, TheSharesAndTheAvatarsOpenTheirScreensByKey) {
    // The rows of the guild log: 3 a battle report, 4 a scout report, 5 a team fight, 6 a greeting.
    const struct {
        // The row and the node inside it to tap. Row 6 comes twice, as its button and its avatar
        // lead to different screens.
        std::ptrdiff_t row;
        const char* inner;
        const char* key;
    } taps[] = {
        {3, "panel_button", "csd/PvpReportDetailLayer.csb"}, {4, "panel_button", "csd/ScoutReportDetailLayer.csb"},
        {5, "panel_button", "csd/GuildFightingLayer.csb"},   {6, "panel_button", "csd/GuildSayHiLayer.csb"},
        {6, "panel_icon", "csd/PlayerCheckLayer.csb"},
    };
    for (const auto& t : taps) {
        SCOPED_TRACE(t.key);
        // Each case opens the chat anew, because the tap before it led to another screen.
        engine::TableView* table = guildTable();
        // Only after the chat is open, so that its own opening cannot be the first entry.
        m_opened.clear();
        tap(inRow(table, t.row, t.inner));
        advance(0.5s);
        ASSERT_FALSE(m_opened.empty());
        EXPECT_EQ(m_opened.front().key, t.key);
        const Param* param = m_opened.front().param.get();
        int id = 0;
        unsigned sender = 0;
        // The parameter is probed with variables of the types it was built from, in the same
        // order: id and sender for the battle report, greeting and id for the greeting, the id
        // alone for the player's card. Rows 4 and 5 are checked by key only.
        DataStruct::SayhiInfo::SAYHI_TYPE greeting{};
        if (t.row == 3) {
            EXPECT_TRUE(Param::probe(param, id, sender));
            EXPECT_EQ(id, 20);
            EXPECT_EQ(sender, sample::Commanders::kOfficerRoleId);
        } else if (t.row == 6 && std::string(t.inner) == "panel_button") {
            EXPECT_TRUE(Param::probe(param, greeting, id));
            EXPECT_EQ(greeting, DataStruct::SayhiInfo::SAYHI_ONE_MEMBER);
            EXPECT_EQ(id, static_cast<int>(sample::Commanders::kOfficerRoleId));
        } else if (t.row == 6) {
            EXPECT_TRUE(Param::probe(param, id));
            EXPECT_EQ(id, static_cast<int>(sample::Commanders::kOfficerRoleId));
        }
        Utils::removePopup(true);
        advance(0.5s);
    }
}

TEST_F(ChatOnline, ThePrivateWindowSelectsTheUnreadPartnerAndTheReplyFollows) {
    auto chat = ChatProxy::getInstance();
    ASSERT_EQ(chat->privateChatters.size(), 1u);
    // The partner is there from entering the game, before any window is open, and his message is
    // still unread.
    EXPECT_TRUE(chat->privateChatters.front().hasNew);

    ChatPrivateLayer& window = openPrivate();
    EXPECT_EQ(chat->currentPrivateRoleId, sample::Commanders::kLoneRoleId);
    EXPECT_FALSE(chat->privateChatters.front().hasNew);
    // Selecting the partner clears his mark locally and also tells the server, once, whose lines
    // were read.
    auto read = sent<MsgProto::MsgC2SPrivateReadChatRecord>();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].m_rid(), sample::Commanders::kLoneRoleId);
    advance(1s);
    ASSERT_EQ(window.getCellCount(), 1);
    // The partner's text went to the translation endpoint and shows translated.
    EXPECT_FALSE(server().server().httpReceived(sample::SampleServer::kTranslatePath).empty());
    EXPECT_EQ(bubbleText(window.getTableView(), 0), "Commander, can you help me with my wall?")
        << "no language tag before the words";
    savePicture("chat/private.png");

    // A blank text is refused by itself and costs no cooldown: the reply goes out at once.
    say(window.getEditBox(), "   ");
    ASSERT_FALSE(m_errors.empty());
    EXPECT_EQ(m_errors.back(), "Say something first.");
    // The own line is in the table at once as the second row; the partner's answer is the third
    // and gets four seconds to arrive.
    say(window.getEditBox(), "On my way to 598:601");
    auto written = sent<MsgProto::MsgC2SSendPrivateChat>();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].m_talk().m_to_rid(), sample::Commanders::kLoneRoleId);
    EXPECT_EQ(window.getCellCount(), 2);
    advance(4s);
    EXPECT_EQ(window.getCellCount(), 3);
    // One stored height for each row; a missing or extra one would set the rows at wrong places.
    EXPECT_EQ(window.getCellHeights().size(), 3u);

    // A drag of 8 points over the coordinate scrolls and does not jump.
    m_jumps.clear();
    // Row 1 is the own line with 598:601 in it, so a plain tap on this button would have jumped.
    drag(inRow(window.getTableView(), 1, "panel_button"), {0, 8});
    advance(0.5s);
    EXPECT_TRUE(m_jumps.empty());

    // The button beside the box sends as the return key does; too soon after, the text stays for the next try.
    advance(2s);
    // Typed by hand and not through say(), which would press return and leave the button untested.
    // By now about seven seconds have passed since the reply, so the cooldown is over.
    window.getEditBox()->openKeyboard();
    frames(1);
    type("Coming");
    tap("btn_send");
    advance(0.5s);
    EXPECT_EQ(sent<MsgProto::MsgC2SSendPrivateChat>().size(), 2u);
    EXPECT_EQ(window.getEditBox()->getText(), "");
    // Only about half a second after "Coming", so this one is refused: the count stays at two and
    // the box keeps its text, where a sent message empties it.
    window.getEditBox()->openKeyboard();
    frames(1);
    type("Now");
    tap("btn_send");
    advance(0.5s);
    EXPECT_EQ(sent<MsgProto::MsgC2SSendPrivateChat>().size(), 2u);
    EXPECT_EQ(window.getEditBox()->getText(), "Now");
}

TEST_F(ChatOnline, FromAPlayersCardTheWindowOpensOnThatPlayerAndForgetsHimWithoutAMessage) {
    const sample::Commander& lyra = *sample::Commanders::find(sample::Commanders::kMemberRoleId);
    {
        // A player with no earlier lines is put at the front of the partners and selected, ahead
        // of the one who was there from the start.
        ChatPrivateLayer& window = openPrivate(Param::createParam(lyra.roleId, lyra.avatar, std::string(lyra.name)));
        auto chat = ChatProxy::getInstance();
        ASSERT_EQ(chat->privateChatters.size(), 2u);
        EXPECT_EQ(chat->privateChatters.front().roleId, lyra.roleId);
        EXPECT_EQ(chat->currentPrivateRoleId, lyra.roleId);
        EXPECT_TRUE(window.getEditBox()->isVisible());
        savePicture("chat/private-card.png");
    }
    Utils::removePopup(false);
    advance(0.5s);
    ASSERT_FALSE(isShown(ChatPrivateLayer::getKey()));
    // The entry was made only for the open window. Closing it without a message sent removes the
    // player and sets the selection back to 0, which stands for no partner.
    EXPECT_FALSE(ChatProxy::getInstance()->isPrivateRoleExist(lyra.roleId));
    EXPECT_EQ(ChatProxy::getInstance()->currentPrivateRoleId, 0u);
}

TEST_F(ChatOnline, TheFirstMessageIntoAnEmptyWindowMakesItsSenderThePartnerWithOneRow) {
    // Takes away the partner who came with entering the game, so the window opens with nobody to
    // write to and hides its box and send button.
    ChatProxy::getInstance()->clear();
    ChatPrivateLayer& window = openPrivate();
    EXPECT_FALSE(window.getEditBox()->isVisible());
    EXPECT_FALSE(isShown("btn_send"));
    EXPECT_EQ(window.getPartnerList()->getItemCount(), 0u);

    MsgProto::MsgS2CRecvTalk message;
    auto& talk = *message.mutable_m_talk();
    talk.set_m_type(MsgProto::tt_private_talk);
    talk.set_m_id(7);
    talk.set_m_rid(sample::Commanders::kMemberRoleId);
    talk.set_m_name("Lyra Stone");
    talk.set_m_avatar(3);
    // Addressed to the player's own role, so the other side of the talk is the sender, and he is
    // the one to become the partner.
    talk.set_m_to_rid(RoleProxy::getInstance()->m_roleInfo.m_roleId);
    talk.set_m_info("Are you there?");
    server().push(message);
    advance(1s);
    EXPECT_EQ(ChatProxy::getInstance()->currentPrivateRoleId, sample::Commanders::kMemberRoleId);
    EXPECT_EQ(window.getPartnerList()->getItemCount(), 1u);
    EXPECT_TRUE(window.getEditBox()->isVisible());
    EXPECT_TRUE(isShown("btn_send"));
    // The message both creates the partner and is his first line. One row and one height show that
    // it was not added twice on the way.
    EXPECT_EQ(window.getCellCount(), 1);
    EXPECT_EQ(window.getCellHeights().size(), 1u);
}

// The chat over the home base, as the HUD's strip opens it.
class ChatOverHud : public Journey {};

// Draws the same scene with and without the HUD's chat line and compares the area of the tab
// strip. Any pixel that differs there is the line showing through.
TEST_F(ChatOverHud, TheHudsChatLineDoesNotShowThroughTheTabStrip) {
    enterHomeBaseOnServer();
    advance(1s);
    Utils::createPopup(ChatLayer::getKey(), {}, nullptr, false, false, false, LayerPush::kDefaultBannerType,
                       LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
    advance(1s);
    engine::Node* line = require("csd/TopAndBottomLayer.csb>panel_chat_layer>panel_display_layer");
    // This and the overlap check below keep the test from passing for nothing: with no line, or
    // one beside the strip, the pictures would be equal anyway.
    ASSERT_FALSE(line->getChildren().empty()) << "the HUD shows a chat line";
    const engine::Rect strip = require("panel_buttons")->getWorldBoundingBox();
    ASSERT_TRUE(line->getWorldBoundingBox().intersectsRect(strip)) << "the line lies under the strip";
    // Saves the screen and loads the file back, so the comparison works on the finished picture.
    // The result is null if the file could not be read.
    const auto picture = [this](const char* file) {
        savePicture(file);
        return engine::Image::load((galleryFolder() / file).string());
    };
    const auto withLine = picture("chat/over-hud.png");
    line->setVisible(false);
    // The hidden line is gone from the picture only after another frame has been drawn.
    frames(1);
    const auto withoutLine = picture("chat/over-hud-no-line.png");
    ASSERT_TRUE(withLine && withoutLine);

    // The strip's pixels, a little inside its edges, are the same with the HUD's line and without it.
    const float scale = static_cast<float>(withLine->width) / director().getVisibleSize().width;
    const auto pixel = [&](float design) { return static_cast<int>(design * scale); };
    int differing = 0;
    for (int y = pixel(strip.minY()) + 2; y < pixel(strip.maxY()) - 2; ++y) {
        for (int x = pixel(strip.minX()) + 2; x < pixel(strip.maxX()) - 2; ++x) {
            // The picture counts its rows from the top and the design's y from the bottom. In a
            // picture 960 high, y = 0 is row 959.
            const int row = withLine->height - 1 - y;
            if (withLine->at(x, row) != withoutLine->at(x, row)) ++differing;
        }
    }
    EXPECT_EQ(differing, 0);
}

// Over the home base, nothing of the city or the HUD shows through the window's back: drawn again with all but the
// window hidden, its pixels there stay as they were.
TEST_F(ChatOverHud, NothingUnderTheWindowShowsThroughItsBack) {
    enterHomeBaseOnServer();
    advance(1s);
    Utils::createPopup(ChatLayer::getKey(), {}, nullptr, false, false, false, LayerPush::kDefaultBannerType,
                       LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
    advance(1s);
    engine::Node& window = *require(ChatLayer::getKey());
    // Measured while the whole scene is still shown; both pictures are compared within this one
    // rectangle.
    const engine::Rect back = require("img_back")->getWorldBoundingBox();
    savePicture("chat/over-city.png");
    const auto over = engine::Image::load((galleryFolder() / "chat/over-city.png").string());
    // What lies under the window: every sibling of it and of each node above it.
    showAlone({&window});
    frames(1);
    savePicture("chat/alone.png");
    const auto alone = engine::Image::load((galleryFolder() / "chat/alone.png").string());
    ASSERT_TRUE(over && alone);
    const float scale = static_cast<float>(over->width) / director().getVisibleSize().width;
    const auto pixel = [&](float design) { return static_cast<int>(design * scale); };
    // Inside the back's rounded corners.
    constexpr float kCorner = 20;
    int differing = 0;
    // The corners are left out because what lies behind may rightly be seen outside their curve.
    // At a scale of 2 the 20 points make 40 pixels on each side.
    for (int y = pixel(back.minY() + kCorner); y < pixel(back.maxY() - kCorner); ++y) {
        for (int x = pixel(back.minX() + kCorner); x < pixel(back.maxX() - kCorner); ++x) {
            const int row = over->height - 1 - y;
            if (over->at(x, row) != alone->at(x, row)) ++differing;
        }
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
