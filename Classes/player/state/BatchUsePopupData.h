// What the item popup ("csd/ItemPopup.csb") is opened with: the goods it offers, shown with their quality and icon,
// and what to do once the player has used them (the monthly card's item leads on to the card's information).
#pragma once

#include <functional>

namespace DataStruct {

struct BatchUsePopupData {
    int goodsId = 0;
    // The goods row's level, which colours the name.
    int quality = 0;
    // The picture-path row of the icon.
    int icon = 0;
    std::function<void()> onComplete;
};

}  // namespace DataStruct
