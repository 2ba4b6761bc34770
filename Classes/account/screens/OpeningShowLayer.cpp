/*
 * Plays a role's unseen intro animations one after another, then leaves for the guide or the home
 * base. init() takes the first unseen index from the stored settings and starts that show. From
 * there a finished animation and a tap take the same path: endOpeningShow() stores the seen flag,
 * then readyForNext() raises m_showIndex and plays again. That order matters, because the flag is
 * written under the current m_showIndex. m_isPlaying keeps a tap and a completion from both
 * advancing.
 */
#include "account/screens/OpeningShowLayer.h"

#include <cstdio>

#include "core/EventManager.h"
#include "core/UIManager.h"
#include "core/effect/EffectManager.h"
#include "core/hooks/UiHooks.h"
#include "core/message/SceneTransfer.h"
#include "core/skeleton/SkeletonManager.h"
#include "core/util/SkeletonAnimation.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/ui/Panel.h"
#include "player/state/RoleProxy.h"

namespace {

constexpr float kShowScale = 1;
// The deep navy of the palette behind the pages.
constexpr std::uint32_t kBackdrop = 0x0B1426;

std::string currentRole() {
    return std::to_string(RoleProxy::getInstance()->m_roleInfo.m_roleId);
}

}  // namespace

// Only one role is remembered: if A plays, then B, then A again, the flags are cleared at both
// changes and A sees the shows anew. Code that reads the flags has to call this first, or it would
// see those of another role.
void checkPlayerUser() {
    auto& settings = engine::Settings::shared();
    const std::string role = currentRole();
    if (settings.getString(OpeningShowLayer::kUserKey) == role) return;
    settings.setString(OpeningShowLayer::kUserKey, role);
    for (int index = 0; index < OpeningShowLayer::kShowCount; ++index) {
        settings.setBool(OpeningShowLayer::shownKey(index), false);
    }
    settings.flush();
}

std::string OpeningShowLayer::shownKey(int index) {
    // The longest int gives 12 + 11 characters plus the terminator, 24 in all, so the buffer holds
    // any index.
    char key[32];
    std::snprintf(key, sizeof key, kShownKeyFormat, index);
    return key;
}

// With the flags true, false, true the index becomes 1. Later flags are not looked at, and
// playOpeningShow() does not check them either, so show 2 plays again after show 1.
bool OpeningShowLayer::getPlayedALLOpeningShow(int& index) {
    checkPlayerUser();
    const auto& settings = engine::Settings::shared();
    index = kShowCount;
    for (int show = 0; show < kShowCount; ++show) {
        if (!settings.getBool(shownKey(show))) {
            index = show;
            break;
        }
    }
    return index == kShowCount;
}

bool OpeningShowLayer::hasPlayedAllOpeningShow() {
    int index = 0;
    return getPlayedALLOpeningShow(index);
}

OpeningShowLayer::~OpeningShowLayer() {
    SkeletonManager::getInstance()->clear();
}

// When all shows are seen the layer stays empty: it has no touch layer, and it sends no transfer
// to another scene by itself.
bool OpeningShowLayer::init() {
    // No layout to load: the base's initialisation would look for one.
    if (getPlayedALLOpeningShow(m_showIndex)) return true;
    const engine::Size window = engine::Director::get().getVisibleSize();
    setContentSize(window);
    engine::Ref<engine::Panel> touch = engine::Panel::create();
    touch->setName(std::string(kTouchLayerName));
    touch->setAnchorPoint({0, 0});
    touch->setPosition({0, 0});
    touch->setContentSize(window);
    touch->setBackgroundColor(engine::Color::fromRgb(kBackdrop));
    touch->setTouchEnabled(true);
    touch->addClickEventListener([this](engine::Widget*) { clickToPassHandler(); });
    m_touchLayout = touch;
    addChild(touch);
    playOpeningShow();
    return true;
}

bool OpeningShowLayer::playOpeningShow() {
    endOpeningShow();
    if (m_showIndex >= kShowCount) return false;
    const std::string name(kShows[static_cast<std::size_t>(m_showIndex)]);
    engine::Ref<engine::SkeletonAnimation> show = Utils::createSkeletonAnimation(name, name, kShowScale);
    if (!show) {
        // Nothing to play: the show counts as seen, and the next one comes on the next frame.
        onShowCompleted();
        return true;
    }
    m_isPlaying = true;
    show->setAnimation(0, kShowAnimation, false);
    const engine::Size window = engine::Director::get().getVisibleSize();
    show->setPosition({window.width * 0.5f, window.height * 0.5f});
    show->setCompleteListener([this](engine::TrackEntry&, int) { onShowCompleted(); });
    m_showAnimation = show;
    m_touchLayout->addChild(show);
    return true;
}

void OpeningShowLayer::onShowCompleted() {
    // Cleared at once, so that a tap before the later frame is ignored; otherwise both would call
    // readyForNext() and a show would be skipped.
    m_isPlaying = false;
    // Taken off on a later frame, not inside its own listener.
    DataStruct::EffectItem effect;
    // The layer may be gone before the effect runs, so the callback holds it weakly and then does
    // nothing.
    effect.callback = [self = engine::WeakRef<OpeningShowLayer>(this)] {
        if (OpeningShowLayer* layer = self.get()) {
            layer->endOpeningShow();
            layer->readyForNext();
        }
    };
    EffectManager::getInstance()->addEffect(std::move(effect));
}

void OpeningShowLayer::endOpeningShow() {
    if (!m_showAnimation) return;
    m_showAnimation->removeFromParent();
    m_showAnimation = nullptr;
    m_isPlaying = false;
    auto& settings = engine::Settings::shared();
    settings.setBool(shownKey(m_showIndex), true);
    settings.flush();
}

void OpeningShowLayer::readyForNext() {
    ++m_showIndex;
    if (playOpeningShow()) return;
    auto hooks = UiHooks::getInstance();
    hooks->newTaskGuide();
    // The guide is started first, because its state decides here: with a guide active, or the home
    // base already the current scene, no transfer is sent.
    if (hooks->guideActive() || UIManager::getInstance()->getCurSceneLocal() == DataStruct::SL_castle) return;
    SceneTransfer transfer{std::string(Res::path_CastleLayer)};
    transfer.showHud = true;
    EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, transfer);
}

void OpeningShowLayer::clickToPassHandler() {
    if (!m_isPlaying) return;
    endOpeningShow();
    readyForNext();
}
