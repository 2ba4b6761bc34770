// The back key in game asks before leaving, once at a time; however the confirmation goes away (its close button,
// another top alert in its place, the screens cleared at logout), the next press asks again. Over a popup or a menu
// the key closes that first, newest first, and asks only over a bare screen.
#include <gtest/gtest.h>

#include <utility>

#include "account/state/LoginProxy.h"
#include "core/PopupFixture.h"
#include "core/util/Alerts.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/Text.h"

namespace {

class LoginBackKey : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        login = LoginProxy::getInstance();
        login->m_isInGame = true;
        // The watch stays put: no connection is wanted in this test.
        login->m_reconnectCount = LoginProxy::kSilentReconnects;
        login->m_reconnectAlertShown = true;
    }
    void TearDown() override {
        login->m_isInGame = false;
        PopupFixture::TearDown();
    }

    static void back() { director().getKeyboard().keyReleased(engine::Key::back); }
    static std::size_t alertCount() { return popupsOf<AlertLayer>().size(); }
    static AlertLayer* topAlert() {
        engine::Node* top = UIManager::getInstance()->getTopLayer();
        return top ? dynamic_cast<AlertLayer*>(top->getChildByTag(UIManager::kTopPopupTag)) : nullptr;
    }
    static bool isConfirmation(const AlertLayer* alert) {
        return alert && alert->getAlertData().m_type == DataStruct::AlertData::AT_confirm &&
               alert->getAlertData().m_showClose;
    }

    std::shared_ptr<LoginProxy> login;
};

// A screen of the scene with a menu open over itself, as the home base's ring or the map's tile menu.
class ScreenWithAMenu : public BaseLayer {
public:
    ScreenWithAMenu() : BaseLayer("csd/ScreenWithAMenu.csb") {}
    bool closeMenuOnBackKey() override { return std::exchange(menuOpen, false); }
    bool menuOpen = true;
};

// A popup of the scene, not of the top layer.
void openScenePopup() {
    Utils::createAlertDialog("hint.login", "networkfail.login", DataStruct::AlertData::AT_confirm, nullptr, nullptr,
                             false, false, nullptr, true, false, false);
}

TEST_F(LoginBackKey, AsksOnceAtATimeAndOnlyInGame) {
    login->m_isInGame = false;
    back();
    EXPECT_EQ(alertCount(), 0u);

    login->m_isInGame = true;
    back();
    ASSERT_TRUE(isConfirmation(topAlert()));
    EXPECT_TRUE(login->m_exitConfirmOpen);
    EXPECT_EQ(find<engine::Text>(*topAlert(), "word_content").getString(),
              Localization::getInstance()->getLocalization("confirmexit.exit"));
    back();
    advance(0.5f);
    EXPECT_EQ(alertCount(), 1u);

    tap(find(*topAlert(), "btn_exit"));
    advance(0.5f);
    EXPECT_EQ(alertCount(), 0u);
    EXPECT_FALSE(login->m_exitConfirmOpen);
    back();
    EXPECT_TRUE(isConfirmation(topAlert()));
}

TEST_F(LoginBackKey, AnotherTopAlertOrTheLogoutTakingTheConfirmationAwayLeavesTheKeyAlive) {
    back();
    ASSERT_TRUE(isConfirmation(topAlert()));
    Utils::createAlertDialog("hint.login", "networkfail.login", DataStruct::AlertData::AT_confirm, nullptr, nullptr,
                             false, false, nullptr, true, true, false);
    ASSERT_NE(topAlert(), nullptr);
    EXPECT_FALSE(isConfirmation(topAlert())) << "the new alert has taken its place";
    back();
    EXPECT_FALSE(isConfirmation(topAlert())) << "nothing opens over a top popup";
    advance(0.5f);
    tap(find(*topAlert(), "btn_confirm"));
    advance(0.5f);
    ASSERT_EQ(topAlert(), nullptr);
    back();
    ASSERT_TRUE(isConfirmation(topAlert())) << "the key is not dead";

    UIManager::getInstance()->clear();
    advance(0.1f);
    back();
    EXPECT_TRUE(isConfirmation(topAlert()));
}

TEST_F(LoginBackKey, OverAPopupOrAMenuTheKeyClosesItFirstNewestFirst) {
    const engine::Ref<ScreenWithAMenu> screen = engine::make<ScreenWithAMenu>();
    scene()->addChild(screen);
    openScenePopup();
    openScenePopup();
    ASSERT_EQ(alertCount(), 2u);
    BaseLayer* older = popups().front();

    back();
    ASSERT_EQ(alertCount(), 1u) << "the newest popup closed, nothing opened";
    EXPECT_EQ(popups().front(), older);
    EXPECT_TRUE(screen->menuOpen);
    back();
    EXPECT_EQ(alertCount(), 0u);
    EXPECT_TRUE(screen->menuOpen) << "one thing a press";
    back();
    EXPECT_FALSE(screen->menuOpen);
    EXPECT_EQ(alertCount(), 0u);
    EXPECT_FALSE(login->m_exitConfirmOpen);

    back();
    EXPECT_TRUE(isConfirmation(topAlert())) << "over the bare screen it asks";
    back();
    advance(0.5f);
    EXPECT_TRUE(isConfirmation(topAlert())) << "the confirmation on the top layer waits for its answer";
}

}  // namespace
