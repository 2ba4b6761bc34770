#include "core/widget/TabBar.h"

#include <algorithm>

#include "core/SoundManager.h"
#include "core/widget/TabGuideHook.h"

TabBar::~TabBar() {
    unbindButtons();
}

void TabBar::unbindButtons() {
    // The buttons may outlive the bar in their layout; their clicks must not reach it afterwards.
    for (const auto& button : m_buttons) button->addClickEventListener(nullptr);
}

void TabBar::init(const std::vector<engine::Button*>& buttons, const std::vector<engine::Node*>& masks) {
    unbindButtons();
    m_buttons.clear();
    m_masks.clear();
    m_selected = -1;
    for (engine::Button* button : buttons) {
        if (!button) continue;
        button->setTag(static_cast<int>(m_buttons.size()));
        button->addClickEventListener([this](engine::Widget* sender) { onBtnClick(sender); });
        m_buttons.emplace_back(button);
    }
    for (engine::Node* mask : masks) m_masks.emplace_back(mask);
}

void TabBar::setNotOpen(const std::vector<int>& indexes) {
    for (const int index : indexes) {
        if (inRange(index)) m_buttons[static_cast<std::size_t>(index)]->setPressedActionEnabled(false);
    }
    m_notOpen = indexes;
}

bool TabBar::isNotOpen(int index) const {
    return std::ranges::find(m_notOpen, index) != m_notOpen.end();
}

engine::Button* TabBar::GetButtonByIndex(int index) const {
    return inRange(index) ? m_buttons[static_cast<std::size_t>(index)].get() : nullptr;
}

void TabBar::resetAllButton() {
    for (const auto& mask : m_masks) {
        if (mask) mask->setVisible(true);
    }
    for (const auto& button : m_buttons) button->setOpacity(kHidden);
}

void TabBar::setButtonEnabledByIndex(int index, bool withSound) {
    if (index == m_selected || !inRange(index)) return;
    if (!isNotOpen(index)) {
        if (withSound) SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
        resetAllButton();
        m_selected = index;
        if (index < static_cast<int>(m_masks.size()) && m_masks[static_cast<std::size_t>(index)]) {
            m_masks[static_cast<std::size_t>(index)]->setVisible(false);
        }
        m_buttons[static_cast<std::size_t>(index)]->setOpacity(kShown);
    }
    if (m_clickCallback) m_clickCallback(index);
}

void TabBar::clear() {
    unbindButtons();
    m_selected = -1;
    m_buttons.clear();
    m_masks.clear();
}

void TabBar::onBtnClick(engine::Widget* button) {
    TabGuideHook::getInstance()->tabClicked();
    const int index = button->getTag();
    setButtonEnabledByIndex(index, true);
    if (m_enabledClickCallback) m_enabledClickCallback(index);
}
