// What the hot update asks of the game: the endpoint's address (the one the login answer named, else the
// build's) and the end of the game that its alerts offer.
#pragma once

#include <string>

#include "net/update/UpdateHost.h"

class AppUpdateHost final : public UpdateHost {
public:
    std::string getDownloadServerUrl() override;
    // Ends the frame loop after this frame; the program then exits.
    void exitGame() override;
};
