// The alert dialog: buttons and captions by type, each function run once by its own dialog, updates, and nothing
// left in AlertProxy once a dialog has gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupFixture.h"
#include "core/popup/AlertProxy.h"
#include "core/util/Alerts.h"
#include "core/util/Popups.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

using AlertType = DataStruct::AlertData::AlertType;

class AlertTest : public PopupFixture {
protected:
    // An alert whose first and second functions note "first" and "second" in `runs`.
    void open(AlertType type, const std::string& title = "Title", bool closeOnClick = true, bool onTopLayer = false) {
        // The functions copy the title, because they run long after this call has returned.
        Utils::createAlertDialog(
            title, "Message", type, [this, title] { runs.push_back(title + ":first"); },
            [this, title] { runs.push_back(title + ":second"); }, false, true,
            [this, title] { runs.push_back(title + ":close"); }, closeOnClick, onTopLayer, false);
    }

    // An index out of range fails the test but still returns a dialog, an empty one that stays
    // alive, so the caller's next lines have something to work on. A returned reference is good
    // only until its dialog closes.
    AlertLayer& alert(std::size_t index = 0) {
        const auto alerts = popupsOf<AlertLayer>();
        if (index >= alerts.size()) {
            ADD_FAILURE() << "no alert " << index;
            static engine::Ref<AlertLayer> none = engine::make<AlertLayer>();
            return *none;
        }
        return *alerts[index];
    }

    // Every button has its own text called word_confirm, so the search has to start from the
    // button and not from the dialog.
    static std::string caption(const engine::Node& layer, std::string_view button) {
        return find<engine::Text>(find<engine::Button>(layer, button), "word_confirm").getString();
    }

    // Kept in the order of the calls, so a test sees which functions ran, how often and in what
    // sequence.
    std::vector<std::string> runs;
};

// A row may stop early: the strings it leaves out are empty, and an empty confirmCaption means
// that the caption is not checked.
struct TypeCase {
    AlertType type;
    bool twoButtons;
    std::string confirmCaption;  // one button
    std::string retryCaption;    // two buttons
    std::string quitCaption;
    // Which function each button of the row runs.
    std::string retryRuns;
    std::string quitRuns;
};

TEST_F(AlertTest, TheTypeChoosesTheButtonsTheirCaptionsAndWhatTheyRun) {
    const std::vector<TypeCase> cases = {
        {AlertType::AT_confirm, false, "Confirm"},
        {AlertType::AT_retry_exit, true, "", "Retry", "Exit", "first", "second"},
        {AlertType::AT_exit, false, "Exit"},
        {AlertType::AT_relogin_exit, true, "", "Log in again", "Exit", "first", "second"},
        {AlertType::AT_restart, false, "Restart"},
        {AlertType::AT_update_package, false, "Update"},
        {AlertType::AT_cancel_confirm, true, "", "Cancel", "Confirm", "second", "first"},
        {AlertType::AT_create_guild, false, "Found a Guild"},
        {AlertType::AT_confirm_exit, true, "", "Confirm", "Exit", "first", "second"},
        // Out of range: the buttons as the layout has them, the functions still registered.
        {AlertType::AT_none, false, ""},
        {static_cast<AlertType>(12), false, ""},
    };
    for (const TypeCase& test : cases) {
        SCOPED_TRACE(testing::Message() << "type " << test.type);
        runs.clear();
        // The dialog must stay open on a click, or the tap on the first of two buttons would take
        // the second one away.
        open(test.type, "T", false);
        AlertLayer& dialog = alert();
        auto& confirm = find<engine::Button>(dialog, "btn_confirm");
        auto& retry = find<engine::Button>(dialog, "btn_retry");
        auto& quit = find<engine::Button>(dialog, "btn_quit");
        EXPECT_EQ(confirm.isShownInTree(), !test.twoButtons);
        EXPECT_EQ(retry.isShownInTree(), test.twoButtons);
        EXPECT_EQ(quit.isShownInTree(), test.twoButtons);
        advance(0.5f);  // the dialog has grown to its size
        if (test.twoButtons) {
            EXPECT_EQ(caption(dialog, "btn_retry"), test.retryCaption);
            EXPECT_EQ(caption(dialog, "btn_quit"), test.quitCaption);
            tap(retry);
            tap(quit);
            // For AT_cancel_confirm the left-out order matters: btn_retry reads "Cancel" and runs
            // the second function, btn_quit reads "Confirm" and runs the first, so `runs` is
            // "T:second", "T:first".
            EXPECT_EQ(runs, (std::vector<std::string>{"T:" + test.retryRuns, "T:" + test.quitRuns}));
        } else {
            if (!test.confirmCaption.empty()) EXPECT_EQ(caption(dialog, "btn_confirm"), test.confirmCaption);
            tap(confirm);
            // The second function was registered as well, but a dialog with one button has nothing
            // that runs it.
            EXPECT_EQ(runs, std::vector<std::string>{"T:first"});
        }
        // No click has closed the dialog, so it is removed here; the next row then starts with no
        // alert open.
        Utils::removePopup(true);
    }
    // The one-button rows never used their second function, so an empty proxy shows that removing
    // a dialog also drops the functions it did not run.
    EXPECT_EQ(AlertProxy::getInstance()->size(), 0u);
}

// The first alert stands on the top layer, the second, opened after it, in the scene below: the first one's
// button closes the first one, not the newest popup.
TEST_F(AlertTest, TwoAlertsAtOnceEachCloseThemselvesAndRunTheirOwnFunctionOnce) {
    open(AlertType::AT_confirm, "A", true, true);
    open(AlertType::AT_confirm, "B");
    ASSERT_EQ(popupsOf<AlertLayer>().size(), 2u);
    advance(0.5f);
    AlertLayer& a = alert(0);
    AlertLayer& b = alert(1);
    // Fixes which reference is which before anything is tapped: index 0 is the alert on the top
    // layer.
    ASSERT_EQ(a.getAlertData().m_title, "A");
    // Copied before the tap, since the dialog and its name are gone after it.
    const std::string aName = a.getCallbackName();

    tap(find(a, "btn_confirm"));
    EXPECT_EQ(runs, std::vector<std::string>{"A:first"});
    ASSERT_EQ(popupsOf<AlertLayer>().size(), 1u);
    // Compares addresses: the dialog left over is B itself.
    ASSERT_EQ(&alert(0), &b);
    EXPECT_FALSE(AlertProxy::getInstance()->hasCallback(aName, true));
    EXPECT_TRUE(AlertProxy::getInstance()->hasCallback(b.getCallbackName(), true));

    // B still hears the updates though A, of the same channel, has gone.
    Utils::updateAlertDialog(
        "B2", "Changed", AlertType::AT_confirm, [this] { runs.push_back("B2:first"); }, nullptr, false, true, nullptr,
        true, false);
    EXPECT_EQ(find<engine::Text>(b, "word_title").getString(), "B2");
    tap(find(b, "btn_confirm"));
    // "B:first" is absent: the update put its own function in place of the one B was opened with.
    EXPECT_EQ(runs, (std::vector<std::string>{"A:first", "B2:first"}));
    EXPECT_TRUE(popupsOf<AlertLayer>().empty());
    EXPECT_EQ(AlertProxy::getInstance()->size(), 0u);
}

TEST_F(AlertTest, AnAlertDoesNotCloseAPopupOpenedAfterIt) {
    open(AlertType::AT_confirm, "A");
    // A popup at the default z order, below the alert.
    Utils::createPopup(CommonPopupBoxLayer::getKey(), "", Param::createParam(std::string("Sure?")), false, false, false,
                       1, 1, 0, false, false);
    // The popup was opened last, so a click that simply closed the newest one would remove it and
    // leave the alert.
    ASSERT_EQ(popups().size(), 2u);
    advance(0.5f);
    tap(find(alert(), "btn_confirm"));
    EXPECT_EQ(runs, std::vector<std::string>{"A:first"});
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_NE(dynamic_cast<CommonPopupBoxLayer*>(popups().front()), nullptr);
}

TEST_F(AlertTest, PressUpdateAndCloseLeaveNoFunctionBehind) {
    // Opened without a close function or a close button, and set to stay open on a click, so that
    // one dialog can go through all the steps below.
    Utils::createAlertDialog(
        "Title", "Message", AlertType::AT_confirm, [this] { runs.push_back("first"); },
        [this] { runs.push_back("second"); }, false, false, nullptr, false, false, false);
    advance(0.5f);
    AlertLayer& dialog = alert();
    EXPECT_FALSE(find(dialog, "btn_exit").isShownInTree());
    tap(find(dialog, "btn_confirm"));
    tap(find(dialog, "btn_confirm"));  // stays open, its function used up
    EXPECT_EQ(runs, std::vector<std::string>{"first"});

    // After an update the dialog is unanswered again: a second update takes the first one's functions away.
    Utils::updateAlertDialog(
        "Once", "Message", AlertType::AT_confirm, [this] { runs.push_back("stale"); },
        [this] { runs.push_back("stale"); }, false, false, nullptr, false, false);
    // This update brings no functions at all. If the earlier ones were still registered, the next
    // tap would add "stale" to `runs`.
    Utils::updateAlertDialog("Twice", "Message", AlertType::AT_confirm, nullptr, nullptr, false, false, nullptr, false,
                             false);
    tap(find(dialog, "btn_confirm"));
    EXPECT_EQ(runs, std::vector<std::string>{"first"});

    // The same dialog now changes its type, gets two new functions and shows its close button,
    // which it was opened without.
    Utils::updateAlertDialog(
        "New", "Message", AlertType::AT_retry_exit, [this] { runs.push_back("first2"); },
        [this] { runs.push_back("second2"); }, false, true, [this] { runs.push_back("close"); }, true, false);
    // Taken while the dialog exists; the proxy is asked about this name again after the dialog has
    // closed.
    const std::string name = dialog.getCallbackName();
    EXPECT_TRUE(AlertProxy::getInstance()->hasCallback(name, true));
    EXPECT_TRUE(AlertProxy::getInstance()->hasCallback(name, false));
    auto& close = find(dialog, "btn_exit");
    ASSERT_TRUE(close.isShownInTree());

    // The close function runs at once; the dialog shrinks for 0.2 s, then closes.
    tap(close);
    EXPECT_EQ(runs, (std::vector<std::string>{"first", "close"}));
    // At 0.15 s the shrinking still runs and the dialog counts as open; the next step makes 0.25
    // s, past its end.
    advance(0.15f);
    EXPECT_EQ(popupsOf<AlertLayer>().size(), 1u);
    advance(0.1f);
    EXPECT_TRUE(popupsOf<AlertLayer>().empty());
    // Closing answers neither button, so "first2" and "second2" never ran, yet both must be
    // dropped with the dialog.
    EXPECT_FALSE(AlertProxy::getInstance()->hasCallback(name, true));
    EXPECT_FALSE(AlertProxy::getInstance()->hasCallback(name, false));
    EXPECT_EQ(AlertProxy::getInstance()->size(), 0u);
    // Checked again after the wait: the end of the shrinking must not run the close function a
    // second time.
    EXPECT_EQ(runs, (std::vector<std::string>{"first", "close"}));
}

TEST_F(AlertTest, AFunctionCanOpenTheNextAlertAfterItsOwnHasClosed) {
    Utils::createAlertDialog(
        "One", "Message", AlertType::AT_confirm,
        [this] {
            // Notes how many alerts are open at the moment the function runs. "0" means that its
            // own dialog was already gone.
            runs.push_back(std::to_string(popupsOf<AlertLayer>().size()));
            open(AlertType::AT_confirm, "Two");
        },
        nullptr, false, true, nullptr, true, false, false);
    advance(0.5f);
    tap(find(alert(), "btn_confirm"));
    EXPECT_EQ(runs, std::vector<std::string>{"0"});
    // Were the first dialog closed after its function, by removing the newest popup, "Two" would
    // vanish instead.
    ASSERT_EQ(popupsOf<AlertLayer>().size(), 1u);
    EXPECT_EQ(alert().getAlertData().m_title, "Two");
}

TEST_F(AlertTest, ARichMessageIsLaidOutAtTheContentWidthLessItsMargin) {
    Utils::createAlertDialog("Title", "<value:<font-size:22>>A rich message<value/>", AlertType::AT_confirm, nullptr,
                             nullptr, false, true, nullptr, true, false, true);
    AlertLayer& dialog = alert();
    auto& content = find<engine::Text>(dialog, "word_content");
    // Looks the node up afresh on each call and does not keep a pointer, because an update
    // replaces it. The rich text is a sibling of the plain one, known by its tag.
    const auto richOf = [&] { return content.getParent()->getChildByTag(AlertLayer::kRichTextTag); };
    ASSERT_NE(richOf(), nullptr);
    // The plain text is emptied, or the message would be drawn twice in the same place.
    EXPECT_TRUE(content.getString().empty());
    EXPECT_FLOAT_EQ(richOf()->getContentSize().width, content.getContentSize().width - AlertLayer::kRichTextMargin);
    EXPECT_EQ(richOf()->getPosition(), content.getPosition());

    // An update builds the message afresh in place of the old one.
    Utils::updateAlertDialog("Title", "<value:>Again<value/>", AlertType::AT_confirm, nullptr, nullptr, false, true,
                             nullptr, true, true);
    std::size_t rich = 0;
    // Each match adds one. Counting is needed because getChildByTag gives a single node even if
    // the old message were still there beside the new one.
    for (const auto& child : content.getParent()->getChildren()) rich += child->getTag() == AlertLayer::kRichTextTag;
    EXPECT_EQ(rich, 1u);
}

}  // namespace
