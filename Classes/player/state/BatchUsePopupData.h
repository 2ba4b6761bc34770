// What the item popup ("csd/ItemPopup.csb") is opened with: the goods it offers, shown with their quality and icon,
// whether it buys them for gold or uses them, what a rename or avatar change sends, and what to do once the popup
// has acted (the monthly card's item leads on to the card's information) or was closed without acting.
#pragma once

#include <functional>
#include <string>

namespace DataStruct {

struct BatchUsePopupData {
    // The goods row.
    int m_goodsId = 0;
    // The goods row's level, which colours the icon's frame.
    int m_quality = -1;
    // The picture row of the icon.
    int m_iconId = -1;
    // Buy for gold (true) or use from the bag (false).
    bool m_isBuy = false;
    // The portrait sent with the avatar goods.
    int m_targetValue = 0;
    // The new name sent with the rename goods.
    std::string m_text;
    bool m_showSlider = true;
    // Run when the bag changes after the popup sent its use or purchase, before it closes.
    std::function<void()> m_onDone;
    // Run when the popup closes without having acted.
    std::function<void()> m_onCancel;
};

}  // namespace DataStruct
