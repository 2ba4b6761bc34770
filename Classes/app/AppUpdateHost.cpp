/*
 * Answers the update host calls from Endpoints and by ending the director.
 */
#include "app/AppUpdateHost.h"

#include "engine/scene/Director.h"
#include "net/channel/Endpoints.h"

std::string AppUpdateHost::getDownloadServerUrl() {
    return Endpoints::updateUrl();
}

void AppUpdateHost::exitGame() {
    engine::Director::get().end();
}
