/*
 * Answers the hot update's two host calls by passing both on to LoginProxy.
 */
#include "account/state/LoginUpdateHost.h"

#include "account/state/LoginProxy.h"

std::string LoginUpdateHost::getDownloadServerUrl() {
    return LoginProxy::getInstance()->getDownloadServerUrl();
}

void LoginUpdateHost::exitGame() {
    LoginProxy::getInstance()->exitGame();
}
