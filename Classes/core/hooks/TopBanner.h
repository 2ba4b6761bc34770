// What the UI manager asks of the top banner that it puts on new scenes and on popups (the banner screen of the
// main HUD implements it).
#pragma once

#include <string>

class TopBanner {
public:
    virtual ~TopBanner() = default;
    // The title, already looked up.
    virtual void setTitleText(const std::string& title) = 0;
    virtual void setTopBannerType(int type) = 0;
    virtual void hideChatPanel() = 0;
};
