// Owns what is on screen: the running scene, the popups pushed onto it, a top layer that floats above every scene
// (top popups, the network-loading overlay, the transfer animation), the main HUD, the scrolling-notice strip and
// the floating tips. Components ask for changes with SceneTransfer, LayerPush, LayerPop and NetworkLoading
// messages on the channel "ui"; a few call it directly. Every screen it shows comes from the factory.
//
// The popup list never points at a destroyed layer: it holds weak handles, and a popup that gives way to another
// on the top layer leaves the list.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/LoginReset.h"
#include "base/Singleton.h"
#include "core/BaseLayer.h"
#include "core/data/SceneLocation.h"
#include "core/message/LayerPush.h"
#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/base/Subscription.h"

class BaseMessage;
class GuideOverlay;
class LayerPop;
class SceneTransfer;

namespace engine {
class Node;
class Scene;
}  // namespace engine

class UIManager : public Singleton<UIManager> {
public:
    // Z orders and tags in a scene.
    static constexpr int kMainHudZ = 2;
    static constexpr int kPopupZ = 4;
    static constexpr int kGmPopupZ = 9;
    static constexpr int kAutoPopupZ = 5;
    // Self-closing popups on screen at once, and waiting for room, as many as the notice strip lets wait.
    static constexpr std::size_t kMostPrompts = 20;
    static constexpr int kTipsZ = 6;
    static constexpr int kTipsTag = 6;
    static constexpr int kNoticeZ = 7;
    static constexpr int kTopLayerZ = 12;
    // ... and in the top layer.
    static constexpr int kTransferAnimationZ = 2;
    static constexpr int kTransferAnimationTag = 2;
    static constexpr int kNetworkLoadingZ = 10;
    static constexpr int kTopPopupZ = 12;
    static constexpr int kTopPopupTag = 12;
    // A popup's banner.
    static constexpr int kBannerTag = 1000;
    // The banner of a popup (not of a new scene) is created with this number in its chain.
    static constexpr int kPopupBannerParam = 1;
    // While the transfer animation runs this catches every touch of the scene.
    static constexpr std::string_view kTouchBlockerName = "TouchLayer";
    static constexpr std::string_view kPageOpenSound = "pageopen";
    // The version notice's first page and the text key that tells whether it exists.
    static constexpr int kFirstNoticePage = 1;
    static constexpr std::string_view kNoticeTitleKey = "notice%d.title";

    UIManager();
    ~UIManager() override;

    // The messages of "ui": scene transfer, push, pop and the network-loading overlay; other kinds are ignored.
    void handleEvent(BaseMessage& message);
    void transferScene(const SceneTransfer& transfer);
    void pushLayer(const LayerPush& push);
    void popLayer(const LayerPop& pop);
    // 0 shows the overlay (once), 1 hides it; other states do nothing.
    void setNetworkLoading(int state);

    // Runs the first scene (once, at launch) with the top layer in it; the location is the loading or the developer
    // login.
    void startGame(engine::Ref<engine::Scene> scene);
    // Creates the main HUD when there is none (the loading screen calls it).
    void createTopAndBottom();

    // ---- Readers ----
    DataStruct::SceneLocation getCurSceneLocal() const;
    engine::Scene* getCurrentScene() const { return m_currentScene; }
    BaseLayer* getMainHud() const { return m_mainHud; }
    engine::Node* getTopLayer() const { return m_topLayer; }
    BaseLayer* getScrollingNotice() const { return m_notice; }
    BaseLayer* getNetworkLoading() const { return m_networkLoading; }
    // The open popups in push order (popups already destroyed are left out).
    std::vector<BaseLayer*> getPopups() const;
    // The last popup pushed with the keep flag, while it lives.
    BaseLayer* getKeptPopup() const { return m_keptPopup.get(); }

    // The chat window is open: the next push in a mode other than 2 first closes the most recent popup.
    void setChatOpen(bool open) { m_chatOpen = open; }
    bool isChatOpen() const { return m_chatOpen; }

    // The newbie guide's overlay, not owned: the overlay sets itself and takes itself off before it ends.
    virtual void setGuideLayer(GuideOverlay* guide) { m_guide = guide; }
    virtual GuideOverlay* getGuideLayer() const { return m_guide; }

    // ---- The top layer ----
    bool IsTopLayerOpen(std::string_view name) const;
    void RemoveFromTopLayer(std::string_view name);
    // True without a scene or top layer; else whether the scene or the top layer has a child of that name.
    bool IsSomeLayerOpen(std::string_view name) const;
    // Opens the push's layer on the top layer under its key, unless one of that name is there.
    void AddToTopLayer(const LayerPush& push);
    bool isHaveTopPopup() const;

    // ---- Closing popups ----
    // Closes that popup, when it is one of the list.
    void removePopupSelf(engine::Node* popup);
    // Closes up to `count` popups, newest first.
    void removePopup(int count);
    // Closes every popup of the home base, when it is the current scene.
    void popupAllLayerInCastleScene();
    // Closes the newest popup (a popup's outside touch).
    void removePopupLayer();
    // What the back key closes before it may ask to leave: the newest popup of the scene in front, else the menu its
    // screen holds open. A top popup waits for its own answer and stays. False when nothing closed.
    bool closeForBackKey();

    // A short message that closes itself after the seconds; nothing for an empty text.
    void showAutoPopMsg(const std::string& text, float seconds);
    // The self-closing popups of the current scene on screen, and those waiting for room.
    std::size_t promptsShown();
    std::size_t promptsWaiting() const { return m_waitingPrompts.size(); }

    // ---- Tips: "csd/TipsPopup.csb" with the chain (position, number, float) or (position, title, body, float),
    // engine::Vec2, int or std::string, float, in the current scene; one tip at a time ----
    void addTips(engine::Vec2 position, int number, float value);
    void addTips(engine::Vec2 position, const std::string& title, const std::string& body, float value);
    void removeTips();

    // ---- The transfer animation, centred in the top layer, with the scene's touches blocked meanwhile ----
    void addTransferAnimation(engine::Node* animation);
    void removeTransferAnimation();

    // Opens the first version-notice page, once a run.
    void tryShowVerNotice();
    bool isVersionNoticeChecked() const { return m_versionNoticeChecked; }

    // After logout: no popups, an empty top layer, no main HUD, the version notice may show again. The scene,
    // the locations and the scrolling notice stay.
    void clear();
    // Everything back to the state after construction, the scene and locations too (tests, the end of the run).
    void reset();

private:
    void addTip(engine::Ref<Param> chain);
    void addBanner(BaseLayer& layer, const LayerPush& push, engine::Ref<Param> chain) const;
    void moveInto(engine::Node* node, engine::Node* parent, int z) const;
    void refreshGuide(bool registerAgain) const;
    void prunePopups();
    // Self-closing popups: at most kMostPrompts at once in the current scene and as many waiting, each shown as
    // one closes; a popup of the same key and text as one shown or waiting is not added again, so that a flood of
    // the same notice is one prompt and no flood piles up layers.
    void pushPrompt(const LayerPush& push);
    void showPrompt(const LayerPush& push, std::string identity);
    void showWaitingPrompts();
    void forgetPopup(const engine::Node* popup);
    BaseLayer* noticeStrip();
    // Tells the strip the face of the scene in front, or that it waits.
    void placeNotice() const;
    // Tells the strip of a popup opened in the current scene or the top layer; a titled one has a banner.
    void tellNoticeOf(engine::Node& popup, bool titled);

    engine::Subscription m_channel;
    GuideOverlay* m_guide = nullptr;
    engine::Ref<BaseLayer> m_mainHud;
    engine::Ref<engine::Node> m_topLayer;
    engine::Ref<engine::Scene> m_currentScene;
    engine::Ref<BaseLayer> m_networkLoading;
    engine::Ref<BaseLayer> m_notice;
    engine::WeakRef<BaseLayer> m_keptPopup;
    std::vector<engine::WeakRef<BaseLayer>> m_popups;
    struct Prompt {
        engine::WeakRef<BaseLayer> layer;
        std::string identity;
    };
    std::vector<Prompt> m_prompts;
    std::deque<std::pair<LayerPush, std::string>> m_waitingPrompts;
    std::vector<DataStruct::SceneLocation> m_locations;
    // The last transfer showed the main HUD over its scene.
    bool m_faceShown = false;
    bool m_versionNoticeChecked = false;
    bool m_chatOpen = false;
    LoginResetEntry m_loginReset{LoginResetStep::layers, [this] { clear(); }};
};
