#include "core/widget/TableViewProcessComponent.h"

#include "config/Localization.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/util/TimeFormat.h"

namespace {

constexpr int kUpdatePriority = 0;
constexpr float kFullBar = 100;
constexpr const char* kTimeLeftText = "buffTimeLeft.cityBuff";

}  // namespace

TableViewProcessComponent::~TableViewProcessComponent() {
    unscheduleUpdate();
}

void TableViewProcessComponent::initUI(engine::LoadingBar* bar, engine::Node* icon, engine::Text* text) {
    m_bar = bar;
    m_icon = icon;
    m_text = text;
}

void TableViewProcessComponent::setData(const DataStruct::ItemBuffInfo* buff) {
    show(buff != nullptr);
    m_buff = buff;
    scheduleUpdate(kUpdatePriority);
}

void TableViewProcessComponent::update(float) {
    const DataStruct::TimerItem* timer =
        m_buff ? TimerManager::getInstance()->getTimerItem(TimerKeys::of(TK_city_buff, m_buff->funType)) : nullptr;
    if (!timer) {
        show(false);
        return;
    }
    const int remaining = timer->m_curSecond;  // whole seconds, rounded up while counting down
    const double total = m_buff->time.sumsecond;
    if (engine::LoadingBar* bar = m_bar.get(); bar && total > 0) {
        bar->setPercent(static_cast<float>((total - remaining) / total * kFullBar));
    }
    if (engine::Text* text = m_text.get()) {
        text->setString(
            Localization::getInstance()->getLocalization(kTimeLeftText, "format", Utils::getTimeFormt(remaining)));
    }
    show(remaining > 0);
}

void TableViewProcessComponent::show(bool shown) {
    if (engine::LoadingBar* bar = m_bar.get()) bar->setVisible(shown);
    if (engine::Node* icon = m_icon.get()) icon->setVisible(shown);
    if (engine::Text* text = m_text.get()) text->setVisible(shown);
}
