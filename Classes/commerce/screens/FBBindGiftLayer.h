// The account-binding and page-like gifts: the gift's box and texts, the time left, and the button that opens the
// account screen (binding) or tells the server of the like and opens the game's social page, claims the gift once
// it is ready, or reads taken. Opened with (GiftProxy::GiftType, the initial-values key of the box's goods id).
#pragma once

#include <string>

#include "commerce/screens/TimedGiftLayer.h"

class FBBindGiftLayer : public TimedGiftLayer {
public:
    static const std::string& getKey();

    FBBindGiftLayer();
    bool init() override;

protected:
    std::string lockedCaption() const override;
    void unlock() override;
    void setTexts() override;

private:
    bool isLike() const { return getGiftType() == GiftProxy::GT_page_like; }
};
