// The back key in game asks before leaving, once at a time; however the confirmation goes away (its close button,
// another top alert in its place, the screens cleared at logout), the next press asks again.
#include <gtest/gtest.h>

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

}  // namespace
