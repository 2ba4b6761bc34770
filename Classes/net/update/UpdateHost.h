// What the hot update needs from the login flow above it: the address of the hot-update endpoint (the login
// answer's "durl", else the build's setting) and the way to end the game from an alert. The program plugs it in.
#pragma once

#include <string>

class UpdateHost {
public:
    virtual ~UpdateHost() = default;

    virtual std::string getDownloadServerUrl() = 0;
    virtual void exitGame() = 0;
};
