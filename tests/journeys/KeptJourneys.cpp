// What the player keeps survives a dropped connection and a new start of the client on the same data folder: the
// private conversations (on the server) with their translations (in the client's cache files), a chat line typed
// as the connection goes, the greeting typed into a slot (in the settings), the bookmarks (on the server, also
// when its answer comes twice) and a mail read and collected (on the server).
#include <gmock/gmock.h>

#include <Protocol/MsgDefine.pb.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "account/state/LoginEndpoints.h"
#include "account/state/LoginProxy.h"
#include "config/ItemManager.h"
#include "config/LocalizationManager.h"
#include "core/Param.h"
#include "core/UIManager.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "engine/input/Keyboard.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "guild/screens/GuildSayHiLayer.h"
#include "guild/state/GuildRecords.h"
#include "net/connection/ErrorManager.h"
#include "net/connection/NetworkManager.h"
#include "player/state/RoleProxy.h"
#include "server/Commanders.h"
#include "server/SampleServer.h"
#include "social/screens/ChatLayer.h"
#include "social/screens/ChatPrivateLayer.h"
#include "social/screens/EmailDetailLayer.h"
#include "social/screens/EmailLayer.h"
#include "social/state/BlackWordManager.h"
#include "social/state/ChatProxy.h"
#include "social/state/EmailProxy.h"
#include "social/state/TranslationManager.h"
#include "support/GameReset.h"
#include "support/Journey.h"
#include "world/screens/BookMarkListLayer.h"
#include "world/screens/BookMarkPopUpLayer.h"
#include "world/state/BookMarkProxy.h"

using namespace std::chrono_literals;

namespace {

// Game time allowed after each opening, tap or login, so that screens and the server's answers
// have arrived before a test looks. It has to stay shorter than the partner's reply in the private
// chat, which gets 4s of its own.
constexpr auto kSettle = 1s;
constexpr std::uint32_t kPartner = sample::Commanders::kLoneRoleId;

// Every test starts logged in and has the same shape: change something, note what the client
// shows, then go through dropAndReconnect() and, in all but the chat line test, restart(), and
// compare. The server lives on through both, so whatever is found after restart() came from the
// server or from the data folder.
class Kept : public Journey {
protected:
    // A fatal assertion here skips the test body, but TearDown() still runs, so it must cope with
    // a login that failed halfway. The word list is loaded before the login, in the same order as
    // in restart().
    void SetUp() override {
        Journey::SetUp();
        catchNotices();
        LoginEndpoints::setDefaultTranslateUrl(server().translateUrl());
        BlackWordManager::getInstance()->reloadBlackWord();
        ASSERT_TRUE(enterGameOnServer());
        advance(kSettle);
    }
    void TearDown() override {
        server().server().setAnswering(sample::SampleServer::Answering::normally);
        // The catcher holds this fixture's pointer, so it has to be unplugged before the fixture
        // is destroyed, or a later notice would write into a dead object.
        ErrorManager::getInstance()->setPromptPopup(nullptr);
        LoginEndpoints::setDefaultTranslateUrl({});
        leaveGameOnServer();
        ChatProxy::getInstance()->clear();
        Journey::TearDown();
    }

    // The notices go to the journey, not to a popup; the shared reset unplugs the catcher with the rest.
    void catchNotices() {
        ErrorManager::getInstance()->setPromptPopup(
            [this](const std::string&, float, engine::Ref<Param>) { ++m_notices; });
    }

    static void closeEveryScreen() {
        // The focus goes first, so that the keyboard does not go on pointing at an edit box whose
        // screen is about to be popped.
        director().getKeyboard().clearFocus();
        UIManager::getInstance()->reset();
        while (director().getSceneDepth() > 0) director().popScene();
        // With every scene popped the director has none left; an empty one gives the next open()
        // or createPopup() something to stand on.
        UIManager::getInstance()->startGame(engine::Scene::create());
    }

    // The client ended and started again on the same data folder, against the same server: every screen and all
    // that the process held are gone, the loading reads the tables, texts and files again, and the player logs in.
    void restart() {
        // The order matters: the screens close while the state they show still exists, then the
        // connection ends, then the state is reset. Only after that are the files read again, and
        // the login comes last so that its answers meet loaded tables.
        closeEveryScreen();
        leaveGameOnServer();
        resetGame();
        // resetGame() has just removed the catcher, so it is plugged in again before the login can
        // bring a notice.
        catchNotices();
        // Both maps are emptied by hand, so a translation found later can only come from
        // loadTranslation() below or from a new request, and the request count tells those two
        // apart.
        TranslationManager::getInstance()->channelTranslations.clear();
        TranslationManager::getInstance()->privateTranslations.clear();
        // Values held in memory give way to the stored ones, so a setting that was changed but not
        // written would be missed by the tests from here on.
        engine::Settings::shared().reload();
        // The loading screen's data step.
        LocalizationManager::getInstance()->reloadLanguage();
        ItemManager::getInstance()->loadData();
        BlackWordManager::getInstance()->reloadBlackWord();
        TranslationManager::getInstance()->loadTranslation();
        // A fatal assertion in a helper returns from the helper only. The calling test goes on
        // after a failed login, and its own checks then fail as well.
        ASSERT_TRUE(enterGameOnServer()) << "no login after the new start";
        advance(kSettle);
    }

    // The count runs on the server, which restart() leaves alone, so a number taken before the new
    // start can be compared with one taken after it.
    std::size_t translationRequests() {
        return server().server().httpReceived(sample::SampleServer::kTranslatePath).size();
    }

    // Gives null when the window did not open or is of another type, so callers assert on the
    // result before they use it.
    ChatPrivateLayer* openPrivate() {
        open(ChatPrivateLayer::getKey());
        advance(kSettle);
        return dynamic_cast<ChatPrivateLayer*>(find(ChatPrivateLayer::getKey()));
    }

    // The words of a row's bubble.
    static std::string bubbleText(engine::TableView& table, std::ptrdiff_t row) {
        // A missing cell, a missing or empty panel and a first child that is not rich text all
        // give "no bubble". A broken row therefore shows up as a wrong text in the comparison
        // instead of a crash.
        engine::TableViewCell* cell = table.cellAtIndex(row);
        engine::Node* content = cell ? cell->findDescendant("panel_content") : nullptr;
        if (!content || content->getChildren().empty()) return "no bubble";
        const auto* rich = dynamic_cast<const engine::RichText*>(content->getChildren().front().get());
        if (!rich) return "no bubble";
        std::string text;
        for (const auto& element : rich->getElements()) {
            if (element.kind == engine::RichText::Element::Kind::text) text += element.text;
            // Words may also sit in a label placed inside the rich text as a node. Adding both
            // sorts in element order gives the line as it is read on screen.
            if (const auto* label = dynamic_cast<const engine::Text*>(element.node.get())) text += label->getString();
        }
        return text;
    }

    // Every bubble of the open private window, in order.
    std::vector<std::string> conversation() {
        auto* window = dynamic_cast<ChatPrivateLayer*>(find(ChatPrivateLayer::getKey()));
        // One telling entry instead of an empty list: compared with the three lines noted earlier,
        // it fails with its reason in the message.
        if (!window || !window->getTableView()) return {"no window"};
        std::vector<std::string> bubbles;
        for (int row = 0; row < window->getCellCount(); ++row)
            bubbles.push_back(bubbleText(*window->getTableView(), row));
        return bubbles;
    }

    // Reads the client's own state, not a screen, and only marks of the BMT_mark kind. The order
    // is not promised, so the tests compare without regard to it.
    static std::vector<std::string> bookmarks() {
        std::vector<std::string> comments;
        for (const DataStruct::BookMark* mark :
             BookMarkProxy::getInstance()->getBookMarkVec(DataStruct::BookMark::BMT_mark))
            comments.push_back(mark->m_comment);
        return comments;
    }

    // Goes through the real popup: it opens for the given place, takes the comment and is
    // confirmed. The settle at the end leaves time for the server's answer, which is what puts the
    // mark among bookmarks().
    void addBookmark(float x, float y, const std::string& comment) {
        Utils::createPopup(BookMarkPopUpLayer::getKey(), "", Param::createParam(x, y, std::string("Tile")).get(), true,
                           false, false, LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder,
                           false, false);
        advance(kSettle);
        auto* popup = dynamic_cast<BookMarkPopUpLayer*>(require(BookMarkPopUpLayer::getKey()));
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->getEditBox(), nullptr);
        popup->getEditBox()->setText(comment);
        tap("btn_confirm");
        advance(kSettle);
    }

    int m_notices = 0;
};

TEST_F(Kept, APrivateConversationAndItsTranslationsOutlastADropAndANewStart) {
    ASSERT_NE(openPrivate(), nullptr);
    auto* window = dynamic_cast<ChatPrivateLayer*>(find(ChatPrivateLayer::getKey()));
    ASSERT_NE(window, nullptr);
    window->getEditBox()->openKeyboard();
    frames(1);
    type("On my way");
    director().getKeyboard().editKey(engine::EditKey::enter);
    advance(kSettle);
    // The partner answers a few seconds later, and the answer is translated too.
    advance(4s);
    // The reference for all later comparisons: the partner's opening line, the player's line and
    // the partner's answer, three bubbles in this order.
    const std::vector<std::string> talked = conversation();
    ASSERT_EQ(talked.size(), 3u);
    // In English the partner's lines come back from the translator as they were said.
    EXPECT_EQ(talked[0], "Commander, can you help me with my wall?");
    EXPECT_EQ(talked[1], "On my way");
    // The wording of the answer is the server's choice, so it is only required to be drawn; the
    // later comparisons then hold it to the same words.
    EXPECT_NE(talked[2], "no bubble");
    const std::size_t asked = translationRequests();
    // Without this the last check could pass for nothing: if no line had ever been sent for
    // translation, it would compare 0 with 0.
    ASSERT_GT(asked, 0u) << "the partner's lines went to the translator";

    ASSERT_TRUE(dropAndReconnect());
    EXPECT_EQ(conversation(), talked) << "the open window after the reconnect";
    // The check above saw a window that stayed open through the drop. Closing it and opening it
    // anew shows that the conversation can also be built again from the client's state.
    closeEveryScreen();
    ASSERT_NE(openPrivate(), nullptr);
    EXPECT_EQ(conversation(), talked) << "opened again after the reconnect";

    restart();
    ASSERT_EQ(ChatProxy::getInstance()->privateChatters.size(), 1u) << "the partner, told by the server at login";
    EXPECT_EQ(ChatProxy::getInstance()->privateChatters.front().roleId, kPartner);
    ASSERT_NE(openPrivate(), nullptr);
    EXPECT_EQ(conversation(), talked) << "after the new start";
    EXPECT_EQ(translationRequests(), asked) << "the translations come from the cache, not from the endpoint again";
}

// The connection goes between two frames, just before the player presses return: the line stays in the box and
// goes out with the next return, once the watch has reconnected.
TEST_F(Kept, AChatLineTypedAsTheConnectionDropsStaysInTheBoxForTheNextReturn) {
    // The box and the count are functions because each window exists only once its turn in the
    // loop comes; a pointer taken while the table is built would be null.
    struct Window {
        std::string key;
        std::function<engine::EditBox*()> box;
        std::function<std::size_t()> sent;
    };
    const std::vector<Window> windows = {
        {ChatLayer::getKey(),
         [this] {
             auto* chat = dynamic_cast<ChatLayer*>(find(ChatLayer::getKey()));
             return chat ? chat->getEditBox() : nullptr;
         },
         [this] { return server().received<MsgProto::MsgC2SSendTalk>().size(); }},
        {ChatPrivateLayer::getKey(),
         [this] {
             auto* chat = dynamic_cast<ChatPrivateLayer*>(find(ChatPrivateLayer::getKey()));
             return chat ? chat->getEditBox() : nullptr;
         },
         [this] { return server().received<MsgProto::MsgC2SSendPrivateChat>().size(); }},
    };
    auto& keyboard = director().getKeyboard();
    for (const Window& window : windows) {
        SCOPED_TRACE(window.key);
        closeEveryScreen();
        open(window.key);
        advance(kSettle);
        engine::EditBox* box = window.box();
        ASSERT_NE(box, nullptr);
        // Counted per window and compared relatively: with 0 before, the count must still be 0
        // after the lost return and exactly 1 after the next one.
        const std::size_t before = window.sent();
        box->openKeyboard();
        frames(1);
        // The keys go straight to the keyboard, with no frame between close() and the return. A
        // frame here would give the watch a chance to reconnect first, and the line would simply
        // go out.
        NetworkManager::getInstance()->close();
        keyboard.insertText("Hold the line");
        keyboard.editKey(engine::EditKey::enter);
        advance(kSettle);
        EXPECT_EQ(box->getText(), "Hold the line");
        EXPECT_EQ(window.sent(), before) << "nothing went out over the lost connection";

        ASSERT_TRUE(NetworkManager::getInstance()->isConnect()) << "the watch reconnects";
        // Only the keyboard is opened again and nothing is typed, so the line sent below can only
        // be the one that stayed in the box. The same box pointer is used throughout, which
        // requires the window to survive the reconnect.
        box->openKeyboard();
        frames(1);
        keyboard.editKey(engine::EditKey::enter);
        advance(kSettle);
        // Exactly one more: a line that was both kept in the box and queued for the reconnect
        // would arrive twice and give before + 2.
        EXPECT_EQ(window.sent(), before + 1);
        EXPECT_EQ(box->getText(), "");
    }
}

TEST_F(Kept, AGreetingTypedIntoASlotIsThereAfterADropAndANewStart) {
    const auto openGreeting = [this] {
        Utils::createPopup(GuildSayHiLayer::getKey(), "",
                           Param::createParam(DataStruct::SayhiInfo::SAYHI_WHOLE_GUILD, 0), true, false, false,
                           LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
        advance(kSettle);
    };
    openGreeting();
    ASSERT_TRUE(isShown(GuildSayHiLayer::getKey()));
    tap("customTxt2");
    type("Fair winds, Vanguard");
    tap("sendBtn2");
    advance(kSettle);
    const auto talks = server().received<MsgProto::MsgC2SSendTalk>();
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(talks.size(), 1u);
    EXPECT_THAT(talks[0].m_talk().m_info(), testing::HasSubstr("Fair winds, Vanguard"));

    ASSERT_TRUE(dropAndReconnect());
    closeEveryScreen();
    openGreeting();
    // The popup was closed and built anew, so the text comes from what was stored, not from a box
    // still open.
    EXPECT_EQ(textOf("customTxt2"), "Fair winds, Vanguard");

    restart();
    openGreeting();
    EXPECT_EQ(textOf("customTxt2"), "Fair winds, Vanguard");
    // The neighbouring slot stays empty, which shows that the greeting is kept for its own slot
    // and not for all of them.
    EXPECT_EQ(textOf("customTxt1"), "");
}

TEST_F(Kept, ABookmarkLivesOnTheServerThroughADropANewStartAndAnAnswerThatCameTwice) {
    // The player may already have bookmarks, so the expected list is these plus the two new ones,
    // whatever their number.
    const std::vector<std::string> before = bookmarks();
    addBookmark(700, 702, "Nebula gate");
    EXPECT_FALSE(isShown(BookMarkPopUpLayer::getKey())) << "the popup closes once the server has it";
    // Only the second bookmark is answered twice. The comparison below counts duplicates: with n
    // marks before, n + 2 are required, and an answer applied twice would give n + 3. Normal
    // answering returns before the drop, so the login answers come once.
    server().server().setAnswering(sample::SampleServer::Answering::twice);
    addBookmark(703, 705, "Ion shoal");
    server().server().setAnswering(sample::SampleServer::Answering::normally);
    std::vector<std::string> kept = before;
    kept.push_back("Nebula gate");
    kept.push_back("Ion shoal");
    EXPECT_THAT(bookmarks(), testing::UnorderedElementsAreArray(kept));

    ASSERT_TRUE(dropAndReconnect());
    EXPECT_THAT(bookmarks(), testing::UnorderedElementsAreArray(kept)) << "after the reconnect";

    restart();
    EXPECT_THAT(bookmarks(), testing::UnorderedElementsAreArray(kept)) << "after the new start";
    Utils::createPopup(BookMarkListLayer::getKey(), "", nullptr, false, true, false, 2, LayerPush::M_popup,
                       LayerPush::kDefaultZOrder, false, false);
    advance(kSettle);
    auto* list = dynamic_cast<BookMarkListLayer*>(require(BookMarkListLayer::getKey()));
    ASSERT_NE(list, nullptr);
    std::vector<std::string> listed;
    for (const auto& mark : list->getCurrentList()) listed.push_back(mark.m_comment);
    // A superset is enough, since bookmarks() reads a single kind of mark while the list on screen
    // may hold others too.
    EXPECT_THAT(listed, testing::IsSupersetOf(kept));
}

TEST_F(Kept, AMailReadAndCollectedStaysSoThroughADropAndANewStart) {
    using Mail = DataStruct::EmailInfo;
    const auto openMailbox = [this] {
        // Closing everything first makes the mailbox build its list from the current state,
        // instead of showing rows from before the drop.
        closeEveryScreen();
        Utils::createPopup(EmailLayer::getKey(), "", nullptr, false, true, false, LayerPush::kDefaultBannerType,
                           LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
        advance(kSettle);
    };
    // The state of the mail in the mailbox's list, 0 when it is not listed.
    const auto stateOf = [this](int id) {
        auto* box = dynamic_cast<EmailLayer*>(find(EmailLayer::getKey()));
        // A mailbox that did not open gives the same 0 as a mail that is not listed.
        if (!box) return 0;
        for (const Mail& mail : box->getShownList())
            if (mail.mailId == id) return mail.state;
        return 0;
    };
    openMailbox();
    auto* box = dynamic_cast<EmailLayer*>(find(EmailLayer::getKey()));
    ASSERT_NE(box, nullptr);
    const auto& shown = box->getShownList();
    // The mail has to be new and carry an attachment, or there would be nothing to collect and no
    // change of state to follow.
    const auto unread = std::find_if(shown.begin(), shown.end(),
                                     [](const Mail& mail) { return mail.state == Mail::ST_new && mail.hasAttach(); });
    ASSERT_NE(unread, shown.end());
    // Later lookups go by id, because each openMailbox() closes the window and its list, and a
    // position found now would mean nothing in the next one.
    const int id = unread->mailId;
    Utils::createPopup(EmailDetailLayer::getKey(), "", Param::createParam(unread->type, id).get(), false, true, false,
                       LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
    advance(kSettle);
    // The path starts with the detail window's key, so the button is looked for there and not in
    // the mailbox underneath.
    tap(EmailDetailLayer::getKey() + ">btn_reward");
    advance(kSettle);
    // The server must have been asked exactly once; the collected state seen after the drop and
    // after the new start rests on this one request.
    ASSERT_EQ(server().received<MsgProto::MsgC2SReqGetMailItem>().size(), 1u);

    ASSERT_TRUE(dropAndReconnect());
    openMailbox();
    EXPECT_EQ(stateOf(id), Mail::ST_taken) << "after the reconnect";

    restart();
    openMailbox();
    EXPECT_EQ(stateOf(id), Mail::ST_taken) << "after the new start";
}

}  // namespace
