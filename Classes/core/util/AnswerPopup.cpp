#include "core/util/AnswerPopup.h"

#include <algorithm>

#include "core/UIManager.h"

bool AnswerPopup::claim(std::int64_t subject) {
    if (m_asked != subject) return false;
    m_asked.reset();
    return !isOpen();
}

bool AnswerPopup::isOpen() const {
    const auto popups = UIManager::getInstance()->getPopups();
    return std::any_of(popups.begin(), popups.end(), [this](const BaseLayer* popup) {
        // A popup is named after the key it was opened with, which need not be its layout's.
        return popup->getParent() != nullptr && popup->getName() == m_key;
    });
}
