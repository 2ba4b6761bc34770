// The hot update's view of the login flow: the endpoint the login answer named (else the build's), and the exit
// of its alerts. The application plugs one into DownloadManager::setHost.
#pragma once

#include <string>

#include "net/update/UpdateHost.h"

class LoginUpdateHost : public UpdateHost {
public:
    std::string getDownloadServerUrl() override;
    void exitGame() override;
};
