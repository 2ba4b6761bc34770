#include "engine/ui/LoadingBar.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine {

namespace {
constexpr float kFull = 100;
}  // namespace

LoadingBar::LoadingBar() {
    Widget::setSizeFollowsContent(true);
}

Ref<LoadingBar> LoadingBar::create(const std::string& name, ImageSource source, float percent) {
    Ref<LoadingBar> bar = create();
    bar->loadTexture(name, source);
    bar->setPercent(percent);
    return bar;
}

void LoadingBar::loadTexture(const std::string& name, ImageSource source) {
    m_bar.load(name, source);
    if (isSizeFollowingContent()) {
        applySize(m_bar.getImageSize());
    } else {
        m_bar.place({{}, getContentSize()});
    }
}

void LoadingBar::setPercent(float percent) {
    m_percent = std::clamp(percent, 0.f, kFull);
}

void LoadingBar::setNineSliceEnabled(bool enabled) {
    m_bar.setNineSlice(enabled);
    if (enabled) Widget::setSizeFollowsContent(false);
}

void LoadingBar::setSizeFollowsContent(bool follows) {
    Widget::setSizeFollowsContent(follows);
    if (follows) applySize(m_bar.getImageSize());
}

void LoadingBar::onSizeChanged() {
    m_bar.place({{}, getContentSize()});
}

float LoadingBar::capsWidth() const {
    Insets insets = m_bar.getCapInsets();
    // As the nine-slice sprite cuts a picture without insets: in thirds.
    if (insets == Insets{}) return m_bar.getImageSize().width * 2 / 3;
    return insets.left + insets.right;
}

void LoadingBar::draw(Renderer& renderer, const DrawState& state) {
    if (m_percent <= 0) return;
    const Size size = getContentSize();
    const float shown = size.width * m_percent / kFull;
    const float left = m_direction == Direction::left ? 0 : size.width - shown;
    if (!m_bar.isNineSlice()) {
        renderer.pushClip({left, 0, shown, size.height}, state.toWorld);
        m_bar.draw(renderer, state);
        renderer.popClip();
        return;
    }
    // Cut in nine, the filled part is a bar of its own width with both end caps, as a full bar looks. Narrower
    // than its two caps it would squeeze them, so it is drawn at their width and cut to the filled part.
    const float drawn = std::max(shown, std::min(capsWidth(), size.width));
    const float drawnLeft = m_direction == Direction::left ? 0 : size.width - drawn;
    m_bar.place({{drawnLeft, 0}, {drawn, size.height}});
    const bool cut = drawn > shown;
    if (cut) renderer.pushClip({left, 0, shown, size.height}, state.toWorld);
    m_bar.draw(renderer, state);
    if (cut) renderer.popClip();
    m_bar.place({{}, size});
}

void LoadingBar::copySpecialProperties(const Widget& source) {
    const auto& bar = static_cast<const LoadingBar&>(source);
    m_bar.copyFrom(bar.m_bar);
    m_percent = bar.m_percent;
    m_direction = bar.m_direction;
}

}  // namespace engine
