/*
 * Turns requests to change the screen into moves within one scene tree, and keeps its lists in
 * step with that tree. Messages enter through handleEvent, go on to the transfer, push, pop or
 * loading method, and end in layers hung into the current scene or the top layer. The top layer
 * and the notice strip are single nodes that travel from scene to scene, so a method that changes
 * the scene moves them along. After such a change the strip is placed anew and waiting prompts are
 * let in, because both depend on the scene in front and on the depth of the scene stack.
 */
#include "core/UIManager.h"

#include <algorithm>
#include <climits>

#include "base/ResourceNames.h"
#include "config/Localization.h"
#include "core/EventManager.h"
#include "core/UIFactory.h"
#include "core/hooks/GuideOverlay.h"
#include "core/hooks/NoticeStrip.h"
#include "core/hooks/TopBanner.h"
#include "core/hooks/UiHooks.h"
#include "core/message/LayerPop.h"
#include "core/message/LayerPush.h"
#include "core/message/NetworkLoading.h"
#include "core/message/SceneTransfer.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/layout/LayoutRoot.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Panel.h"

namespace {

constexpr const char* kPopupTimerKey = "ui_auto_close";

engine::Director& director() {
    return engine::Director::get();
}

std::string keyOf(std::string_view key) {
    return std::string(key);
}

// Lies behind everything a popup holds, its own touch listener included, and takes the touches that begin inside
// the popup's root panel and that nothing of the popup swallowed, so that none reaches a screen under the popup:
// widgets that let a touch go on (list rows, so that their list scrolls) pass it to the cover, not to what is
// under the popup. The bounds follow the root panel as it moves or scales in. No widget, so that nothing takes it
// for a control of the popup.
class PopupCover : public engine::Node {
public:
    static engine::Ref<PopupCover> create(BaseLayer& popup) {
        const auto cover = engine::make<PopupCover>(popup);
        auto listener = engine::TouchListener::create();
        listener->swallow = true;
        // The callback holds the cover weakly, so it neither keeps a closed popup's cover alive
        // nor reads a destroyed one; with the cover gone it declines the touch.
        listener->onBegan = [self = engine::WeakRef<PopupCover>(cover.get())](const engine::Touch& touch) {
            const PopupCover* alive = self.get();
            return alive && alive->covers(touch.location);
        };
        director().getTouchDispatcher().addListener(cover.get(), listener);
        return cover;
    }

    // Worked out afresh for each touch. A popup without a root panel is measured by its root node;
    // a popup that is gone or hidden covers nothing, and the touch goes on to what lies below.
    bool covers(engine::Vec2 world) const {
        const BaseLayer* popup = m_popup.get();
        if (!popup || !isShownInTree()) return false;
        const engine::Node* area = popup->getRootPanel();
        if (!area) area = popup->getRootNode();
        return area && area->isShownInTree() && area->getWorldBoundingBox().containsPoint(world);
    }

protected:
    template <typename>
    friend class engine::Ref;
    explicit PopupCover(BaseLayer& popup) : m_popup(&popup) {}

private:
    engine::WeakRef<BaseLayer> m_popup;
};

}  // namespace

UIManager::UIManager() {
    m_channel = EventManager::getInstance()->listen(EventManager::kUiChannel,
                                                    [this](BaseMessage& message) { handleEvent(message); });
    m_topLayer = engine::Node::create();
    m_topLayer->setContentSize(director().getVisibleSize());
    // The strip comes from the screen table, which may not be filled yet: see noticeStrip().
    noticeStrip();
}

UIManager::~UIManager() = default;

// Tries the factory again on each call until a strip exists, so a key registered after
// construction is still picked up. The result stays null until then, and callers have to allow for
// that.
BaseLayer* UIManager::noticeStrip() {
    if (!m_notice) m_notice = UIFactory::getInstance()->createLayer(Res::path_ScrollingNoticeLayer);
    return m_notice;
}

// Reads the scene depth, the location, the face flag and the curtain as they are now, so it has to
// be called after those have changed. With a second scene pushed the depth is 2 and the strip
// waits; back at depth 1, with the HUD shown and no curtain, it takes the bar of the world map or
// of the home face.
void UIManager::placeNotice() const {
    auto* strip = dynamic_cast<NoticeStrip*>(m_notice.get());
    if (!strip) return;
    // A face shows in the root scene under the main HUD; a scene pushed over it is a full screen, and the curtain
    // of a change of face hides every scene.
    const bool curtained = m_topLayer && m_topLayer->getChildByTag(kTransferAnimationTag);
    if (!m_faceShown || director().getSceneDepth() > 1 || curtained) {
        strip->place(NoticePlace::waiting);
    } else {
        strip->place(getCurSceneLocal() == DataStruct::SL_big_map ? NoticePlace::worldFace : NoticePlace::homeFace);
    }
}

void UIManager::tellNoticeOf(engine::Node& popup, bool titled) {
    // The strip decides whether the popup is in its bar's way.
    if (auto* strip = dynamic_cast<NoticeStrip*>(noticeStrip())) strip->popupOpened(popup, titled);
}

void UIManager::handleEvent(BaseMessage& message) {
    // Adopts the scene that the director runs when none has been recorded yet, so that the
    // handlers below have one to work on.
    if (!m_currentScene) m_currentScene = director().getRunningScene();
    if (const auto* transfer = message.as<SceneTransfer>()) {
        transferScene(*transfer);
    } else if (const auto* push = message.as<LayerPush>()) {
        pushLayer(*push);
    } else if (const auto* pop = message.as<LayerPop>()) {
        popLayer(*pop);
    } else if (const auto* loading = message.as<NetworkLoading>()) {
        setNetworkLoading(loading->state);
    }
}

// Does nothing when either side is null, which lets callers pass a strip that could not be built
// or a scene that is not there yet.
void UIManager::moveInto(engine::Node* node, engine::Node* parent, int z) const {
    if (!node || !parent) return;
    // Kept alive across the move, and without clean-up, so that its actions and timers go on.
    const engine::Ref<engine::Node> keepAlive(node);
    node->removeFromParent(false);
    parent->addChild(node, z);
}

// Takes the guide off its present registration in either case; with false it stays off, as after a
// transfer to a location that is not guided.
void UIManager::refreshGuide(bool registerAgain) const {
    if (!m_guide) return;
    m_guide->unregisterGuide();
    if (registerAgain) m_guide->registerGuide(false);
}

// Popups can be destroyed without passing through the list, which leaves empty handles in it. Code
// that follows a handle without testing it has to call this first.
void UIManager::prunePopups() {
    std::erase_if(m_popups, [](const engine::WeakRef<BaseLayer>& popup) { return !popup; });
}

// Only takes the entry off the list, along with empty ones; detaching the node is left to the
// caller.
void UIManager::forgetPopup(const engine::Node* popup) {
    std::erase_if(m_popups,
                  [popup](const engine::WeakRef<BaseLayer>& entry) { return !entry || entry.get() == popup; });
}

std::vector<BaseLayer*> UIManager::getPopups() const {
    std::vector<BaseLayer*> popups;
    for (const auto& popup : m_popups) {
        if (BaseLayer* layer = popup.get()) popups.push_back(layer);
    }
    return popups;
}

// Titles are settled in steps: the push's own title, else the one in the table of screens, else
// none, in which case the banner's text is not touched. The chain is null for a new scene and
// holds a number for a popup.
void UIManager::addBanner(BaseLayer& layer, const LayerPush& push, engine::Ref<Param> chain) const {
    const engine::Ref<BaseLayer> banner = UIFactory::getInstance()->createLayer(Res::path_TopBannerLayer, chain);
    if (!banner) return;  // the layer is shown without one
    banner->setTag(kBannerTag);
    layer.addChild(banner);
    auto* face = dynamic_cast<TopBanner*>(banner.get());
    if (!face) return;
    // Titles come looked up already; a text that is no key stays as it is. An opener that names no title leaves
    // the screen its own, from the table of screens, so that the banner never stands over a nameless screen.
    const std::string title = push.title.empty() ? UIFactory::getInstance()->titleKeyOf(push.key) : push.title;
    if (!title.empty()) face->setTitleText(Localization::getInstance()->getLocalization(title));
    face->setTopBannerType(push.bannerType);
    if (push.mode == LayerPush::M_popup && push.hideBannerChat) face->hideChatPanel();
}

void UIManager::pushLayer(const LayerPush& push) {
    if (!m_currentScene) m_currentScene = director().getRunningScene();
    // Screens are named by their key, so a second request for the scene already in front ends
    // here. The test covers new scenes only; the same popup key can be pushed twice.
    if (push.mode == LayerPush::M_new_scene && m_currentScene && m_currentScene->getChildByName(push.key)) return;
    // Turns other modes away before a layer is built for them.
    if (push.mode != LayerPush::M_new_scene && push.mode != LayerPush::M_popup &&
        push.mode != LayerPush::M_auto_close_popup) {
        return;
    }
    // Prompts leave here, before a layer is made, because pushPrompt may drop or queue the
    // request. They also leave the chat window open.
    if (push.mode == LayerPush::M_auto_close_popup) {
        pushPrompt(push);
        return;
    }
    const engine::Ref<BaseLayer> layer = UIFactory::getInstance()->createLayer(push.key, push.param);
    if (!layer) return;
    layer->setName(push.key);
    // The chat window gives way to whatever opens over it.
    if (m_chatOpen && push.mode != LayerPush::M_auto_close_popup) removePopup(1);
    const auto& hooks = *UiHooks::getInstance();

    if (push.mode == LayerPush::M_new_scene) {
        hooks.effect(keyOf(kPageOpenSound));
        const engine::Ref<engine::Scene> scene = engine::Scene::create();
        // Recorded before the moves below, so that everything from here on works on the new scene.
        m_currentScene = scene;
        scene->addChild(layer);
        moveInto(m_topLayer, scene, kTopLayerZ);
        moveInto(noticeStrip(), scene, kNoticeZ);
        director().pushScene(scene);
        addBanner(*layer, push, nullptr);
        // Has to follow pushScene: the new scene raises the depth above 1, and that is what makes
        // the strip wait.
        placeNotice();
        // Prompts are counted per scene, so the fresh scene has room for those that were waiting.
        showWaitingPrompts();
        if (hooks.guideActive()) refreshGuide(true);
        return;
    }

    if (push.mode == LayerPush::M_popup) {
        hooks.effect(keyOf(kPageOpenSound));
        m_popups.emplace_back(layer);
        if (push.onTopLayer) {
            // The top popup in place gives way, and leaves the list with it.
            if (engine::Node* replaced = m_topLayer->getChildByTag(kTopPopupTag)) {
                forgetPopup(replaced);
                m_topLayer->removeChild(replaced);
            }
            m_topLayer->addChild(layer, kTopPopupZ, kTopPopupTag);
        } else if (m_currentScene) {
            int z = push.zOrder;
            // A push that names no order gets 4, or 9 for the one key singled out here; an
            // explicit order is used as given.
            if (z == LayerPush::kDefaultZOrder) z = push.key == Res::path_GmLayer ? kGmPopupZ : kPopupZ;
            m_currentScene->addChild(layer, z);
        }
        // The lowest possible order puts the cover behind all that the popup holds, so the popup's
        // own controls come before it.
        layer->addChild(PopupCover::create(*layer), INT_MIN);
        if (push.closeOnOutsideTouch) {
            if (engine::Panel* root = layer->getRootPanel()) {
                root->setTouchEnabled(true);
                // Goes through the list and closes its newest entry.
                root->addClickEventListener([this](engine::Widget*) { removePopupLayer(); });
            }
        }
        if (push.showBanner) addBanner(*layer, push, Param::createParam(kPopupBannerParam));
        // Above the new popup's siblings again.
        moveInto(noticeStrip(), m_currentScene, kNoticeZ);
        tellNoticeOf(*layer, push.showBanner);
        if (push.keep) m_keptPopup = layer.get();
        return;
    }
}

// Counts and tidies in one go: a prompt whose layer is destroyed, or hangs anywhere but in the
// current scene, leaves the record. With no current scene the count is 0. The layers themselves
// are not touched.
std::size_t UIManager::promptsShown() {
    std::erase_if(m_prompts, [this](const Prompt& prompt) {
        return !prompt.layer || !m_currentScene || prompt.layer->getParent() != m_currentScene.get();
    });
    return m_prompts.size();
}

void UIManager::pushPrompt(const LayerPush& push) {
    // A prompt is known by its key and its text; one of another chain is never taken for another.
    std::string text;
    std::string identity;
    // For the key "K" and the text "Saved" the identity is "K", a line break and "Saved". A chain
    // that does not yield a text leaves the identity empty, and an empty identity matches nothing,
    // so such prompts are not merged.
    if (push.param && push.param->tryGetParam(text)) identity = push.key + '\n' + text;
    const auto same = [&identity](const auto& known) { return !identity.empty() && known == identity; };
    // Called for its tidying: without it the record of a prompt that has closed would still count
    // as a duplicate and keep the same message from showing again.
    promptsShown();
    if (std::any_of(m_prompts.begin(), m_prompts.end(), [&same](const Prompt& one) { return same(one.identity); }) ||
        std::any_of(m_waitingPrompts.begin(), m_waitingPrompts.end(),
                    [&same](const auto& one) { return same(one.second); })) {
        return;
    }
    // With 20 on screen the next 20 different prompts wait, and one more is dropped. The queue
    // holds its own copy of the push, which outlives the message it came in.
    if (m_prompts.size() < kMostPrompts) {
        showPrompt(push, std::move(identity));
    } else if (m_waitingPrompts.size() < kMostPrompts) {
        m_waitingPrompts.emplace_back(push, std::move(identity));
    }
}

void UIManager::showPrompt(const LayerPush& push, std::string identity) {
    // Without a scene the prompt is lost, also when it came from the queue, which has given it up
    // by then.
    if (!m_currentScene) return;
    const engine::Ref<BaseLayer> layer = UIFactory::getInstance()->createLayer(push.key, push.param);
    if (!layer) return;
    layer->setName(push.key);
    layer->scheduleOnce(
        [this, node = layer.get()](float) {
            // The closing prompt has to leave the scene first. With 20 shown it would otherwise
            // still count, and no waiting prompt would get its place.
            node->removeFromParent();
            showWaitingPrompts();
        },
        push.autoCloseDelay, kPopupTimerKey);
    m_currentScene->addChild(layer, kAutoPopupZ);
    // Prompts are recorded here and not in the popup list, so the back key and the methods that
    // close popups pass them by.
    m_prompts.push_back({layer.get(), std::move(identity)});
    tellNoticeOf(*layer, false);
}

// Ends even if a prompt fails to open, because each round takes one from the queue. With 18 shown
// and 5 waiting, two are opened and three go on waiting. The count is taken anew each round, as a
// failed prompt uses up no room.
void UIManager::showWaitingPrompts() {
    while (!m_waitingPrompts.empty() && promptsShown() < kMostPrompts) {
        // Moved out before pop_front, which destroys the element at the front.
        auto [push, identity] = std::move(m_waitingPrompts.front());
        m_waitingPrompts.pop_front();
        showPrompt(push, std::move(identity));
    }
}

void UIManager::popLayer(const LayerPop& pop) {
    if (!m_currentScene) m_currentScene = director().getRunningScene();
    if (pop.mode == LayerPop::M_leave_scene) {
        // The root scene is not popped: at depth 1 there would be nothing to go back to.
        if (director().getSceneDepth() < 2) return;
        // Drops the popups that go down with the leaving scene, and entries that are empty or
        // detached. Those of the top layer or of a scene further down hang elsewhere and stay
        // listed. It must run while m_currentScene is still the leaving scene.
        std::erase_if(m_popups, [this](const engine::WeakRef<BaseLayer>& entry) {
            return !entry || !entry->getParent() || entry->getParent() == m_currentScene.get();
        });
        // Both nodes are held and taken out before the pop, without clean-up, so that they do not
        // go down with the scene and their timers go on. They are hung into the uncovered scene
        // below.
        const engine::Ref<engine::Node> topLayer = m_topLayer;
        const engine::Ref<BaseLayer> notice = m_notice;
        if (topLayer) topLayer->removeFromParent(false);
        if (notice) notice->removeFromParent(false);
        director().popScene();
        m_currentScene = director().getRunningScene();
        if (m_currentScene) {
            if (topLayer) m_currentScene->addChild(topLayer, kTopLayerZ);
            if (notice) m_currentScene->addChild(notice, kNoticeZ);
        }
        placeNotice();
        showWaitingPrompts();
        if (UiHooks::getInstance()->guideActive()) refreshGuide(true);
        return;
    }
    if (pop.mode != LayerPop::M_close_popups) return;
    // The handles are followed without a test from here on, so empty ones have to go first.
    prunePopups();
    if (m_popups.empty()) return;
    if (pop.all) {
        // Popups of the top layer stay.
        std::vector<engine::Ref<BaseLayer>> closing;
        std::erase_if(m_popups, [this, &closing](const engine::WeakRef<BaseLayer>& entry) {
            engine::Node* parent = entry->getParent();
            if (parent && parent != m_currentScene.get()) return false;
            closing.emplace_back(entry.get());
            return true;
        });
        for (const auto& layer : closing) layer->removeFromParent();
        return;
    }
    const engine::Ref<BaseLayer> last = m_popups.back().get();
    m_popups.pop_back();
    last->removeFromParent();
}

void UIManager::transferScene(const SceneTransfer& transfer) {
    const engine::Ref<BaseLayer> layer = UIFactory::getInstance()->createLayer(transfer.key, transfer.param);
    if (!layer) return;  // nothing changes for a screen that does not open
    layer->setName(transfer.key);

    const DataStruct::SceneLocation location = DataStruct::sceneLocationOfKey(transfer.key);
    if (m_locations.empty()) {
        m_locations.push_back(location);
    } else {
        // Overwrites the last entry instead of adding one, so repeated transfers do not make the
        // list grow.
        m_locations.back() = location;
    }
    // The entries go without a removal for each, since the popups hang in a scene that is about to
    // be replaced. One on the top layer is entered again below.
    m_popups.clear();

    const engine::Ref<engine::Scene> scene = engine::Scene::create();
    m_currentScene = scene;
    scene->addChild(layer);
    if (m_mainHud) {
        m_mainHud->setVisible(transfer.showHud);
        moveInto(m_mainHud, scene, kMainHudZ);
    }
    // The face counts as shown only if there is a HUD and the transfer wants it; placeNotice reads
    // this later on.
    m_faceShown = m_mainHud && transfer.showHud;
    if (m_topLayer) {
        moveInto(m_topLayer, scene, kTopLayerZ);
        // A top popup survives the transfer and is a popup of the new scene.
        if (auto* topPopup = dynamic_cast<BaseLayer*>(m_topLayer->getChildByTag(kTopPopupTag))) {
            m_popups.emplace_back(topPopup);
        }
    }
    const auto& hooks = *UiHooks::getInstance();
    // Not done with moveInto, because outside the game the strip is to end up without a parent and
    // with its notices cleared.
    if (BaseLayer* notice = noticeStrip()) {
        const engine::Ref<BaseLayer> keepAlive(notice);
        notice->removeFromParent(false);
        if (hooks.inGame()) {
            scene->addChild(notice, kNoticeZ);
        } else if (auto* strip = dynamic_cast<NoticeStrip*>(notice)) {
            strip->clearNotices();
        }
    }

    if (director().getSceneDepth() == 0) {
        director().runWithScene(scene);
    } else {
        // Scenes pushed over the old root are dropped before the root is replaced, so the new
        // scene does not start under or over a leftover.
        director().popToRootScene();
        director().replaceScene(scene);
    }
    placeNotice();
    // The prompts waiting for room take the new scene's.
    showWaitingPrompts();

    // A running guide is registered anew only in a guided location and is otherwise taken off.
    // With no guide running, a guided location asks for the task guide instead.
    const bool guided = DataStruct::isGuidedLocation(location);
    if (hooks.guideActive()) {
        refreshGuide(guided);
    } else if (guided) {
        hooks.newTaskGuide();
    }
    if (transfer.key == Res::path_Loading || transfer.key == Res::path_LoginLayer) {
        engine::SpriteFrameCache::shared().removeUnusedSpriteFrames();
    } else if (transfer.key == Res::path_CastleLayer) {
        // Comes last, because it may push a layer, and that needs the new scene in place.
        tryShowVerNotice();
    }
}

void UIManager::setNetworkLoading(int state) {
    if (state == NetworkLoading::S_show) {
        // An overlay counts as shown only while it has a parent, so one that was detached
        // elsewhere is replaced by a new one. Repeated requests do not stack up, and a single hide
        // takes the overlay away however many requests came before.
        if (m_networkLoading && m_networkLoading->getParent()) return;
        m_networkLoading = UIFactory::getInstance()->createLayer(Res::path_NetworkLoadingLayer);
        if (m_networkLoading && m_topLayer) m_topLayer->addChild(m_networkLoading, kNetworkLoadingZ);
    } else if (state == NetworkLoading::S_hide) {
        if (!m_networkLoading) return;
        m_networkLoading->removeFromParent();
        m_networkLoading.reset();
    }
}

void UIManager::startGame(engine::Ref<engine::Scene> scene) {
    if (!scene) return;
    // The first scene floats the top layer as every later one does, so that a top popup or the overlay opened
    // before the first transfer (a failure alert on the loading screen) is seen.
    moveInto(m_topLayer, scene, kTopLayerZ);
    director().runWithScene(scene);
    m_currentScene = scene;
    m_locations.clear();
    m_locations.push_back(UiHooks::getInstance()->channelIdGiven() ? DataStruct::SL_loading : DataStruct::SL_login);
}

void UIManager::createTopAndBottom() {
    // The HUD is only built here and has no parent yet; transferScene hangs it into a scene.
    if (!m_mainHud) m_mainHud = UIFactory::getInstance()->createLayer(Res::path_TopAndBottomLayer);
}

DataStruct::SceneLocation UIManager::getCurSceneLocal() const {
    return m_locations.empty() ? DataStruct::SL_other : m_locations.back();
}

bool UIManager::IsTopLayerOpen(std::string_view name) const {
    return m_topLayer && m_topLayer->getChildByName(name);
}

void UIManager::RemoveFromTopLayer(std::string_view name) {
    if (m_topLayer) m_topLayer->removeChildByName(name);
}

bool UIManager::IsSomeLayerOpen(std::string_view name) const {
    // Answers yes when it cannot look, which holds back a caller that opens something only if the
    // name is not there.
    if (!m_currentScene || !m_topLayer) return true;
    return m_currentScene->getChildByName(name) || m_topLayer->getChildByName(name);
}

// Unlike a push with onTopLayer this makes no entry in the popup list and adds no tag, cover or
// banner. Layers with different keys can therefore stand side by side, and the back key does not
// reach them.
void UIManager::AddToTopLayer(const LayerPush& push) {
    if (!m_topLayer || m_topLayer->getChildByName(push.key)) return;
    const engine::Ref<BaseLayer> layer = UIFactory::getInstance()->createLayer(push.key, push.param);
    if (!layer) return;
    m_topLayer->addChild(layer, kTopPopupZ, push.key);
}

bool UIManager::isHaveTopPopup() const {
    return m_topLayer && m_topLayer->getChildByTag(kTopPopupTag);
}

void UIManager::removePopupSelf(engine::Node* popup) {
    // Needed for more than the call at the end: a null pointer would match the first empty handle
    // in the list.
    if (!popup) return;
    const auto found = std::ranges::find_if(
        m_popups, [popup](const engine::WeakRef<BaseLayer>& entry) { return entry.get() == popup; });
    if (found == m_popups.end()) return;
    const engine::Ref<engine::Node> closing(popup);
    m_popups.erase(found);
    closing->removeFromParent();
}

// Closes fewer when the list runs out: a count of 3 with two popups open closes two, and a count
// of 0 or less closes none.
void UIManager::removePopup(int count) {
    prunePopups();
    for (int closed = 0; closed < count && !m_popups.empty(); ++closed) {
        const engine::Ref<BaseLayer> last = m_popups.back().get();
        m_popups.pop_back();
        last->removeFromParent();
    }
}

void UIManager::popupAllLayerInCastleScene() {
    if (getCurSceneLocal() != DataStruct::SL_castle) return;
    LayerPop pop;
    pop.mode = LayerPop::M_close_popups;
    pop.all = true;
    popLayer(pop);
}

void UIManager::removePopupLayer() {
    LayerPop pop;
    pop.mode = LayerPop::M_close_popups;
    popLayer(pop);
}

bool UIManager::closeForBackKey() {
    if (!m_currentScene) return false;
    prunePopups();
    for (auto entry = m_popups.rbegin(); entry != m_popups.rend(); ++entry) {
        // Passes over popups of the top layer and of scenes below the one in front.
        if ((*entry)->getParent() != m_currentScene.get()) continue;
        // Erases from the list being walked, which spoils the iterator, so the loop has to be left
        // at once.
        removePopupSelf(entry->get());
        return true;
    }
    // A copy with strong references, since closing a menu may add or remove children of the scene
    // during the walk.
    const std::vector<engine::Ref<engine::Node>> children(m_currentScene->getChildren().begin(),
                                                          m_currentScene->getChildren().end());
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        auto* screen = dynamic_cast<BaseLayer*>(child->get());
        if (!screen || screen == m_mainHud.get() || screen == m_notice.get() || !screen->isVisible()) continue;
        if (screen->closeMenuOnBackKey()) return true;
    }
    return false;
}

// The text in the chain is also what pushPrompt recognises the message by. Repeating a text while
// it is shown or waiting adds nothing and does not lengthen its time.
void UIManager::showAutoPopMsg(const std::string& text, float seconds) {
    if (text.empty()) return;
    LayerPush push(keyOf(Res::path_PromptLayer));
    push.mode = LayerPush::M_auto_close_popup;
    push.autoCloseDelay = seconds;
    push.param = Param::createParam(text);
    pushLayer(push);
}

void UIManager::addTip(engine::Ref<Param> chain) {
    if (!m_currentScene) return;
    const engine::Ref<BaseLayer> tip = UIFactory::getInstance()->createLayer(Res::path_TipsPopup, std::move(chain));
    if (!tip) return;
    // Named by its key, as every layer that the manager opens.
    tip->setName(std::string(Res::path_TipsPopup));
    // The old tip goes only once the new one has been built, so a failure leaves it standing. It
    // must go before the new one is added, because both use the same tag.
    removeTips();
    m_currentScene->addChild(tip, kTipsZ, kTipsTag);
    tellNoticeOf(*tip, false);
}

void UIManager::addTips(engine::Vec2 position, int number, float value) {
    addTip(Param::createParam(position, number, value));
}

void UIManager::addTips(engine::Vec2 position, const std::string& title, const std::string& body, float value) {
    addTip(Param::createParam(position, title, body, value));
}

void UIManager::removeTips() {
    if (m_currentScene) m_currentScene->removeChildByTag(kTipsTag);
}

void UIManager::addTransferAnimation(engine::Node* animation) {
    if (!animation || !m_topLayer) return;
    // Tested on every call, even if the same curtain is handed in again: after a change of scene
    // the blocker has gone with the old scene and the new one needs its own. The name keeps a
    // second call in the same scene from adding another.
    if (m_currentScene && !m_currentScene->getChildByName(kTouchBlockerName)) {
        const engine::Ref<engine::Panel> blocker = engine::Panel::create();
        blocker->setContentSize(m_topLayer->getContentSize());
        blocker->setTouchEnabled(true);
        m_currentScene->addChild(blocker, INT_MAX, kTouchBlockerName);
    }
    // Order 1 puts this layer behind the curtain, which has order 2; removeTransferAnimation puts
    // it back to 12.
    if (engine::Node* flyOut = m_topLayer->getChildByName(Res::path_ItemUseLayer)) flyOut->setLocalZOrder(1);
    const engine::Size size = m_topLayer->getContentSize();
    animation->setPosition({size.width / 2, size.height / 2});
    // The HUD hands the same curtain in for each of its steps: taken out and put back with a clean-up, it would
    // stop updating and never end its next step.
    engine::Node* shown = m_topLayer->getChildByTag(kTransferAnimationTag);
    if (shown == animation) return;
    // A different curtain is taken off without clean-up, so its actions and timers are left to
    // whoever owns it.
    if (shown) shown->removeFromParent(false);
    m_topLayer->addChild(animation, kTransferAnimationZ, kTransferAnimationTag);
    placeNotice();
}

void UIManager::removeTransferAnimation() {
    if (m_topLayer) {
        if (engine::Node* flyOut = m_topLayer->getChildByName(Res::path_ItemUseLayer)) {
            flyOut->setLocalZOrder(kTopPopupZ);
        }
        // Without clean-up here too, so the same animation can be handed in again and go on.
        m_topLayer->removeChildByTag(kTransferAnimationTag, false);
    }
    if (m_currentScene) m_currentScene->removeChildByName(kTouchBlockerName);
    // Must follow the removal, because placeNotice looks for the curtain by its tag and would keep
    // the strip waiting.
    placeNotice();
}

void UIManager::tryShowVerNotice() {
    if (m_versionNoticeChecked) return;
    const auto& hooks = *UiHooks::getInstance();
    // While the guide runs, only its own step lets the notice show; any other uses the chance up.
    if (hooks.guideActive() && !hooks.guideAtVersionNoticeStep()) {
        m_versionNoticeChecked = true;
        return;
    }
    const std::string titleKey = formatText(kNoticeTitleKey, kFirstNoticePage);
    // The lookup gives a text back unchanged when it is not a key. For page 1 the key is
    // "notice1.title"; getting that same text back means there is no such page, and nothing opens.
    if (Localization::getInstance()->getLocalization(titleKey) != titleKey) {
        LayerPush push(keyOf(Res::path_VersionLayer));
        push.param = Param::createParam(kFirstNoticePage);
        push.showBanner = false;
        pushLayer(push);
    }
    // Set whether or not a page was found, so later visits skip the lookup until clear() resets
    // the flag.
    m_versionNoticeChecked = true;
}

void UIManager::clear() {
    m_popups.clear();
    m_prompts.clear();
    m_waitingPrompts.clear();
    // Takes the top popup, the loading overlay and a curtain along, as all of them are children of
    // this layer.
    if (m_topLayer) m_topLayer->removeAllChildren();
    m_networkLoading.reset();
    m_versionNoticeChecked = false;
    if (m_mainHud) m_mainHud->removeFromParent();
    m_mainHud.reset();
    m_faceShown = false;
}

// The top layer is only detached and serves again in the next scene, while the strip is given up
// and built anew by noticeStrip(). The channel stays subscribed, so messages are still handled
// afterwards.
void UIManager::reset() {
    clear();
    m_keptPopup.reset();
    m_guide = nullptr;
    m_chatOpen = false;
    if (m_topLayer) m_topLayer->removeFromParent(false);
    if (m_notice) m_notice->removeFromParent();
    m_notice.reset();
    m_currentScene.reset();
    m_locations.clear();
}
