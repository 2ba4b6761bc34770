// The base of every screen, panel and popup. It loads the screen's layout by its key, finds the standard panels,
// fits the list panels between the top and bottom bars, wires the help button, listens on the screen's event
// channel, and offers the touch switches with which a popup closes on a touch outside its widgets.
//
// What every screen would otherwise repeat is here:
//
//     bool SomePopup::init() {
//         if (!BaseLayer::init()) return false;
//         widget<engine::Text>("word_price").setString(Utils::convertNum(price()));
//         onClick("btn_confirm", [this] { confirm(); });
//         setEventName("SomePopup", Broadcasts::yes);
//         return true;
//     }
//
// widget<T> is for widgets that must exist: a missing one (or one of another type) logs the layout and the name
// once, makes the screen fail to open, and hands back a detached stand-in, so the screen needs no null checks.
// findWidget<T> is the look-up for optional widgets and may give null.
#pragma once

#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "core/Param.h"
#include "core/message/Request.h"
#include "engine/base/Geometry.h"
#include "engine/base/Subscription.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

class BaseMessage;

namespace engine {
class LayoutRoot;
class Panel;
class TouchListener;
class MultiTouchListener;
}  // namespace engine

class BaseLayer : public engine::Node {
public:
    // Whether the screen's channel is also on the bus's broadcast list.
    enum class Broadcasts { no, yes };
    // One touch at a time (the layer claims each), or all at once.
    enum class TouchMode { oneByOne, allAtOnce };

    // Names of the standard layout elements.
    static constexpr std::string_view kRootPanel = "panel_root";
    static constexpr std::string_view kTopPanel = "panel_top";
    static constexpr std::string_view kMiddlePanel = "panel_middle";
    static constexpr std::string_view kBottomPanel = "panel_bottom";
    static constexpr std::string_view kListPanel = "panel_list";
    static constexpr std::string_view kListBack = "img_listback";
    static constexpr std::string_view kHelpButton = "btn_helpshift";
    // A list panel stops this far above the bottom bar; its back image does not.
    static constexpr float kListPanelGap = 10;

    ~BaseLayer() override;

    // The initialisation of the screen, run once by the factory right after construction. The base loads the
    // layout and binds the standard panels; a subclass calls it first and fails when it fails.
    virtual bool init();
    // What the factory runs: init(), and false as well when init() asked for a widget that the layout lacks.
    bool initLayer();
    // Whether a required widget was missing (or of another type) so far.
    bool hasMissingWidget() const { return m_missingWidget; }
    // Whether a failure of the initialisation has been logged already (a layout that did not load, a missing
    // widget), so that the factory does not warn twice.
    bool hasReportedFailure() const { return m_missingWidget || m_layoutFailed; }

    // The layer key: the layout's path, such as "csd/PackageLayer.csb".
    const std::string& getLayerKey() const { return m_key; }

    // ---- Parameters ----
    // Set by the factory before init(); may be empty.
    void setParam(engine::Ref<Param> param) { m_param = std::move(param); }
    Param* getParam() const { return m_param; }

    // ---- The screen's channel ----
    // Listens on the bus's channel of that name; the messages reach handleEvent. With Broadcasts::yes the name is
    // also on the broadcast list while this screen lives. A new name ends the old listening; the same name again
    // changes nothing. Only this screen's listener ends with it: another screen of the same name goes on hearing,
    // and the name leaves the broadcast list only when no screen holds it any more.
    void setEventName(const std::string& name, Broadcasts broadcasts = Broadcasts::no);
    // A channel that no sender knows (the screen's own address), so that only broadcasts reach the screen.
    void listenToBroadcastsOnly();
    const std::string& getEventName() const { return m_eventName; }
    // The messages of the screen's channel; the base does nothing.
    virtual void handleEvent(BaseMessage& message);
    // The back key over this screen: closes the menu it holds open over itself (a ring, a tile menu) and says so;
    // the base holds none.
    virtual bool closeMenuOnBackKey() { return false; }

    // ---- Widgets ----
    // The widget of that name anywhere below the root panel (or below the layout when it has none), as a T. A
    // missing one, or one of another type, logs a warning naming the layout and the widget, fails the screen's
    // initialisation and gives a detached stand-in that lives as long as the screen.
    template <typename T = engine::Widget>
    T& widget(std::string_view name) {
        return widget<T>(searchRoot(), name);
    }
    // The same below another node (a cell, an included sub-layout).
    template <typename T = engine::Widget>
    T& widget(engine::Node* parent, std::string_view name) {
        if (T* found = findWidget<T>(parent, name)) return *found;
        reportMissing(name, typeid(T), parent && parent->findDescendant(name));
        engine::Ref<T> standIn = engine::make<T>();
        m_standIns.emplace_back(standIn);
        return *standIn;
    }
    // The optional look-up: the widget, or null without a word.
    template <typename T = engine::Widget>
    T* findWidget(std::string_view name) const {
        return findWidget<T>(searchRoot(), name);
    }
    template <typename T = engine::Widget>
    static T* findWidget(const engine::Node* parent, std::string_view name) {
        return parent ? dynamic_cast<T*>(parent->findDescendant(name)) : nullptr;
    }

    // A click on the widget (which must exist) calls the function.
    void onClick(std::string_view name, std::function<void()> handler);
    void onClick(engine::Widget& target, std::function<void()> handler);

    // Keeps a listener, timer or observer until the screen ends.
    void keep(engine::Subscription subscription);

    // ---- The standard panels; each may be null ----
    engine::Panel* getRootPanel() const { return m_rootPanel; }
    engine::Panel* getTopPanel() const { return m_topPanel; }
    engine::Panel* getMiddlePanel() const { return m_middlePanel; }
    engine::Panel* getBottomPanel() const { return m_bottomPanel; }
    // The loaded layout; null before init() or when it failed.
    engine::LayoutRoot* getRootNode() const { return m_rootNode; }
    // The root panel's size (zero without one).
    engine::Size getSize() const { return m_size; }
    // Whether the layout is stretched to the window (the default); set before init().
    void setFullScreenLayout(bool fullScreen) { m_fullScreen = fullScreen; }

    // ---- Touches ----
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    virtual void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return m_touchMode; }
    virtual void setSwallowsTouches(bool swallow);
    bool isSwallowsTouches() const { return m_swallow; }
    // With the flag: one touch at a time, and touch on; without it, touch off.
    virtual void isCoverLapTouchEvent(bool flag);
    // With the flag: the layer takes every touch and calls closeLayerByLapTouch when one ends.
    virtual void isCoverLapTouchCloseEvent(bool flag);
    bool isCloseOnOutsideTouch() const { return m_closeOnOutsideTouch; }
    // Called when a touch ends on the layer while it closes on outside touches; the base does nothing.
    virtual void closeLayerByLapTouch();

    // The layer's own touch handlers; the one-by-one began claims every touch.
    virtual bool onTouchBegan(const engine::Touch& touch);
    virtual void onTouchMoved(const engine::Touch& touch);
    virtual void onTouchEnded(const engine::Touch& touch);
    virtual void onTouchCancelled(const engine::Touch& touch);
    virtual void onTouchesBegan(std::span<const engine::Touch* const> touches);
    virtual void onTouchesMoved(std::span<const engine::Touch* const> touches);
    virtual void onTouchesEnded(std::span<const engine::Touch* const> touches);
    virtual void onTouchesCancelled(std::span<const engine::Touch* const> touches);

    // The screen rectangles of what the layer draws over the scene under it and keeps from the finger: by default
    // every cover that Utils::coveringAreas finds below it. A frame over a scene (the main HUD) leaves out its
    // passing effects, which the finger goes through.
    virtual std::vector<engine::Rect> drawnAreas() const;

protected:
    template <typename>
    friend class engine::Ref;
    // Every subclass passes its class key; nothing is loaded before init().
    explicit BaseLayer(std::string key);

private:
    engine::Node* searchRoot() const;
    void reportMissing(std::string_view name, const std::type_info& type, bool foundOtherType);
    void bindHelpButton();
    void fitListPanels();
    void translateTexts(engine::Node& node) const;
    void rebuildTouchListener();

    std::string m_key;
    engine::LayoutRoot* m_rootNode = nullptr;
    engine::Panel* m_rootPanel = nullptr;
    engine::Panel* m_topPanel = nullptr;
    engine::Panel* m_middlePanel = nullptr;
    engine::Panel* m_bottomPanel = nullptr;
    engine::Size m_size;
    bool m_fullScreen = true;
    engine::Ref<Param> m_param;

    std::string m_eventName;
    engine::Subscription m_channel;
    engine::Subscription m_broadcasts;

    bool m_missingWidget = false;
    bool m_layoutFailed = false;
    std::set<std::string, std::less<>> m_reportedMissing;
    std::vector<engine::Ref<engine::Node>> m_standIns;
    std::vector<engine::Subscription> m_kept;

    bool m_touchEnabled = false;
    TouchMode m_touchMode = TouchMode::oneByOne;
    bool m_swallow = false;
    bool m_closeOnOutsideTouch = false;
    engine::Ref<engine::Object> m_touchListener;
};
