// A row of tab buttons of which one is selected. The selected tab shows its button; the others show their masks
// (a dimming cover or an "unselected" picture) over buttons made transparent, which still take touches. Locked
// tabs cannot be selected but still report their clicks. Owned by its screen.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

class TabBar {
public:
    using ClickCallback = std::function<void(int index)>;

    TabBar() = default;
    ~TabBar();
    TabBar(const TabBar&) = delete;
    TabBar& operator=(const TabBar&) = delete;

    // The buttons in order (each gets its index as tag) and one mask per button. Nothing is selected afterwards;
    // the locked tabs are kept.
    void init(const std::vector<engine::Button*>& buttons, const std::vector<engine::Node*>& masks);
    // Called with the index whenever a tab is selected from code or by a click, locked tabs included.
    void addClickEventListener(ClickCallback callback) { m_clickCallback = std::move(callback); }
    // Called after every click, also on the selected tab.
    void addEnabledClickEventListener(ClickCallback callback) { m_enabledClickCallback = std::move(callback); }

    // Replaces the locked tabs; their buttons stop zooming when pressed.
    void setNotOpen(const std::vector<int>& indexes);
    bool isNotOpen(int index) const;
    // Null outside the range.
    engine::Button* GetButtonByIndex(int index) const;
    int getSelectedIndex() const { return m_selected; }

    // Shows every mask and makes every button transparent.
    void resetAllButton();
    // Selects an open tab (with the click sound when asked) and reports it; a locked tab is only reported.
    // Nothing happens for the selected tab or an index outside the range.
    void setButtonEnabledByIndex(int index, bool withSound = false);
    void clear();

    void onBtnClick(engine::Widget* button);

private:
    static constexpr std::uint8_t kHidden = 0;
    static constexpr std::uint8_t kShown = 255;

    bool inRange(int index) const { return index >= 0 && index < static_cast<int>(m_buttons.size()); }
    void unbindButtons();

    std::vector<engine::Ref<engine::Button>> m_buttons;
    std::vector<engine::Ref<engine::Node>> m_masks;
    std::vector<int> m_notOpen;
    int m_selected = -1;
    ClickCallback m_clickCallback;
    ClickCallback m_enabledClickCallback;
};
