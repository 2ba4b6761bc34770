// Every way into the help desk, as the game plugs them against the local server: a screen's help button, the
// system menu's guide and contact entries, the HUD's support button and the city's help desk each open it with the
// player's details and the spending tag.
#include <functional>
#include <string>
#include <vector>

#include "account/screens/SystemLayer.h"
#include "account/state/HelpshiftUtil.h"
#include "app/AppHooks.h"
#include "commerce/screens/MonthlyCardLayer.h"
#include "core/UIManager.h"
#include "engine/scene/Director.h"
#include "engine/ui/ZoomScrollView.h"
#include "home/screens/CastleLayer.h"
#include "net/ScriptedHost.h"
#include "player/state/RoleProxy.h"
#include "support/Journey.h"

namespace {

using namespace std::chrono_literals;

// Runs the openers one after another in a single session and checks what each one adds to the
// options recorded by the scripted host. The fixture enters the home base first, because the HUD
// and city openers are tapped there. The cases share the screen state: a popup one case leaves
// open is still there for the next, so their order matters.
class HelpDesk : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        enterHomeBaseOnServer();
        // A fatal failure here keeps the test body from running, so the cases never start without
        // the city.
        ASSERT_TRUE(isShown(CastleLayer::getKey()));
    }
    void TearDown() override {
        // Undoes the set-up in reverse: the game is left while the base fixture is still up.
        leaveGameOnServer();
        Journey::TearDown();
    }
    // The city's help desk brought to the middle of the window and tapped.
    void tapCityHelpDesk() {
        auto& castle = *dynamic_cast<CastleLayer*>(require(CastleLayer::getKey()));
        engine::ZoomScrollView& view = *castle.getScrollView();
        const engine::Rect desk = require("panel_helpshift")->getWorldBoundingBox();
        const engine::Size window = director().getVisibleSize();
        // Shifts the offset by the gap between the window's centre and the desk's. With a window
        // 640 wide and the desk centred at x 500, the offset changes by 320 - 500 = -180, which
        // brings the desk to 320.
        view.setContentOffset(view.getContentOffset() + engine::Vec2(window.width / 2, window.height / 2) -
                              desk.center());
        advance(0.5s);
        tap("panel_helpshift");
        advance(0.5s);
    }

    // As a fixture member it exists before SetUp and outlasts TearDown, so it covers the whole
    // session.
    ScriptedHost::Installed m_host;
};

TEST_F(HelpDesk, EveryOpenerAttachesThePlayersDetailsAndSpendingTag) {
    struct Case {
        const char* opener;
        std::function<void()> open;
    };
    const std::vector<Case> cases = {
        {"a screen's help button",
         [this] {
             open(MonthlyCardLayer::getKey());
             advance(2s);
             tap(MonthlyCardLayer::getKey() + ">btn_helpshift");
             advance(0.5s);
             UIManager::getInstance()->removePopup(4);
             advance(0.5s);
         }},
        {"the system menu's guide",
         [this] {
             open(std::string(SystemLayer::getKey()));
             advance(0.5s);
             // The menu is left open on purpose here: the contact case requires it and closes it
             // afterwards.
             dynamic_cast<SystemLayer*>(require(std::string(SystemLayer::getKey())))->onClick(SystemLayer::E_guide);
         }},
        {"the system menu's contact",
         [this] {
             dynamic_cast<SystemLayer*>(require(std::string(SystemLayer::getKey())))->onClick(SystemLayer::E_contact);
             UIManager::getInstance()->removePopup(4);
             advance(0.5s);
         }},
        {"the HUD's support button",
         [this] {
             tap("btn_platform_f");
             advance(0.5s);
         }},
        {"the city's help desk", [this] { tapCityHelpDesk(); }},
    };
    const std::string roleId = std::to_string(RoleProxy::getInstance()->m_roleInfo.m_roleId);
    const std::string tag = HelpshiftUtil::spendingTag(RoleProxy::getInstance()->getRoleChargedUSD());
    for (const Case& one : cases) {
        SCOPED_TRACE(one.opener);
        const std::size_t before = m_host->helpDeskOptions.size();
        one.open();
        // Compares with the count taken just before, so an opener that does nothing and one that
        // fires twice both stop the test.
        ASSERT_EQ(m_host->helpDeskOptions.size(), before + 1) << "the help desk opened once";
        const auto& options = m_host->helpDeskOptions.back();
        // The count guards at(), which would throw on a missing key; an absent id compares as
        // empty and fails normally.
        EXPECT_EQ(options.metadata.count(HelpshiftUtil::kRoleId) ? options.metadata.at(HelpshiftUtil::kRoleId) : "",
                  roleId);
        EXPECT_EQ(options.metadata.count(HelpshiftUtil::kRoleName), 1u);
        // Compares the whole list, so an additional tag fails too.
        EXPECT_EQ(options.tags, std::vector<std::string>{tag});
    }
}

}  // namespace
