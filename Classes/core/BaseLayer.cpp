/*
 * Turns a layout into a working screen and ties it to events and touches. init() loads the layout,
 * swaps text keys for localised strings, lays out the tree and then looks up the standard panels,
 * on which the list fitting relies. initLayer() wraps it and also fails when a required widget was
 * reported missing. The channel and broadcast Subscriptions end with the object, while the touch
 * listener is registered with the dispatcher and must be removed explicitly. Touch settings are
 * read only when a listener is built, so changing them replaces it.
 */
#include "core/BaseLayer.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "config/Localization.h"
#include "core/EventManager.h"
#include "core/hooks/UiHooks.h"
#include "core/util/CoverClearance.h"
#include "engine/base/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/LayoutRoot.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace {

// __cxa_demangle returns a malloc'ed buffer, hence the deleter std::free; on failure the raw type
// name is used.
std::string readableTypeName(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                           &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// Looks at direct children only, unlike findWidget, which searches all descendants. A null parent
// gives null, so init() can chain the look-ups without checks.
engine::Panel* panelChild(const engine::Node* parent, std::string_view name) {
    return parent ? dynamic_cast<engine::Panel*>(parent->getChildByName(name)) : nullptr;
}

// The text of a text-table key, or nothing when the text is no key.
bool lookUpText(const std::string& text, std::string& shown) {
    if (text.empty()) return false;
    shown = Localization::getInstance()->getLocalization(text);
    // A look-up that returns the text unchanged counts as no entry, and the callers then leave the
    // widget alone.
    return shown != text;
}

}  // namespace

BaseLayer::BaseLayer(std::string key) : m_key(std::move(key)) {}

BaseLayer::~BaseLayer() {
    if (m_touchListener) engine::Director::get().getTouchDispatcher().removeListener(m_touchListener.get());
    // The channel and broadcast Subscriptions end with the members: only this screen's listener goes.
}

bool BaseLayer::init() {
    engine::Ref<engine::LayoutRoot> root = engine::LayoutLoader::shared().load(m_key);
    if (!root) {
        m_layoutFailed = true;  // the loader has named the file
        return false;
    }
    m_rootNode = root;
    // Runs before doLayout(), so that the layout pass already works with the translated strings.
    translateTexts(*root);
    if (m_fullScreen) {
        root->setContentSize(engine::Director::get().getVisibleSize());
        root->doLayout();
    }
    addChild(root);

    m_rootPanel = panelChild(root, kRootPanel);
    m_topPanel = panelChild(m_rootPanel, kTopPanel);
    m_middlePanel = panelChild(m_rootPanel, kMiddlePanel);
    m_bottomPanel = panelChild(m_rootPanel, kBottomPanel);
    // Read after doLayout(), so a stretched layout reports its final size.
    m_size = m_rootPanel ? m_rootPanel->getContentSize() : engine::Size{};

    bindHelpButton();
    setContentSize(m_size);
    fitListPanels();
    return true;
}

bool BaseLayer::initLayer() {
    const bool initialised = init();
    return initialised && !m_missingWidget;
}

engine::Node* BaseLayer::searchRoot() const {
    if (m_rootPanel) return m_rootPanel;
    return m_rootNode;
}

// The flag is set on every call, but a name is logged only once per screen, even if it is asked
// for again below another parent or as another type.
void BaseLayer::reportMissing(std::string_view name, const std::type_info& type, bool foundOtherType) {
    m_missingWidget = true;
    if (!m_reportedMissing.emplace(name).second) return;
    if (foundOtherType) {
        engine::logWarning("layout ", m_key, ": the widget \"", name, "\" is no ", readableTypeName(type));
    } else {
        engine::logWarning("layout ", m_key, ": no widget \"", name, "\" (", readableTypeName(type), ")");
    }
}

void BaseLayer::bindHelpButton() {
    // Uses the optional look-up, because widget() would make every layout without a help button
    // fail.
    auto* help = findWidget<engine::Widget>(kHelpButton);
    if (!help) return;
    help->addClickEventListener([](engine::Widget* sender) {
        // The article's id is the button's tag.
        UiHooks::getInstance()->helpArticle(std::to_string(sender->getTag()));
    });
}

// Gives a list the height left between the bars. With a root of 1000, a bottom bar of 100 at y 0,
// a top bar of 150 and a list at y 0, panel_list gets 1000 - 100 - 150 - 10 = 740 and img_listback
// 750. A missing bar takes nothing off.
void BaseLayer::fitListPanels() {
    if (!m_rootPanel) return;
    const auto fit = [this](std::string_view name, float gap) {
        auto* element = findWidget<engine::Node>(name);
        // A list that its layout sizes after its parent keeps that size on every screen height.
        if (!element || (m_rootNode && m_rootNode->sizesAfterParent(element))) return;
        float height = m_rootPanel->getContentSize().height;
        if (m_bottomPanel) height -= m_bottomPanel->getContentSize().height + m_bottomPanel->getPosition().y;
        if (m_topPanel) height -= m_topPanel->getContentSize().height - element->getPosition().y;
        element->setContentSize({element->getContentSize().width, height - gap});
    };
    fit(kListPanel, kListPanelGap);
    fit(kListBack, 0);
}

// Layouts name their captions and fixed texts by text-table key, so that one layout serves every language.
void BaseLayer::translateTexts(engine::Node& node) const {
    std::string shown;
    if (auto* text = dynamic_cast<engine::Text*>(&node)) {
        if (lookUpText(text->getString(), shown)) text->setString(shown);
    } else if (auto* button = dynamic_cast<engine::Button*>(&node)) {
        if (lookUpText(button->getTitleText(), shown)) button->setTitleText(shown);
    } else if (auto* field = dynamic_cast<engine::TextField*>(&node)) {
        if (lookUpText(field->getPlaceHolder(), shown)) field->setPlaceHolder(shown);
    }
    for (const auto& child : node.getChildren()) translateTexts(*child);
}

// ---- The channel ----

void BaseLayer::setEventName(const std::string& name, Broadcasts broadcasts) {
    // Both old Subscriptions are cancelled before the new name is taken, so the screen never hears
    // two channels. An empty name just stops the listening. With an unchanged name,
    // Broadcasts::yes can still add the broadcast entry, but Broadcasts::no does not withdraw one.
    auto events = EventManager::getInstance();
    if (name != m_eventName || !m_channel) {
        m_broadcasts.cancel();
        m_channel.cancel();
        m_eventName = name;
        if (name.empty()) return;
        m_channel = events->listen(name, [this](BaseMessage& message) { handleEvent(message); });
    }
    if (broadcasts == Broadcasts::yes && !m_broadcasts) m_broadcasts = events->setEventName(name);
}

void BaseLayer::listenToBroadcastsOnly() {
    // Room for "0x", two hex digits per pointer byte and the terminating zero: 2 + 16 + 1 = 19
    // characters with 8-byte pointers.
    char address[2 + 2 * sizeof(void*) + 1];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
    setEventName(address, Broadcasts::yes);
}

void BaseLayer::handleEvent(BaseMessage& /*message*/) {}

// ---- Widgets ----

void BaseLayer::onClick(std::string_view name, std::function<void()> handler) {
    onClick(widget<engine::Widget>(name), std::move(handler));
}

void BaseLayer::onClick(engine::Widget& target, std::function<void()> handler) {
    target.addClickEventListener([handler = std::move(handler)](engine::Widget*) {
        if (handler) handler();
    });
}

void BaseLayer::keep(engine::Subscription subscription) {
    if (subscription) m_kept.push_back(std::move(subscription));
}

// ---- Touches ----

void BaseLayer::setTouchEnabled(bool enabled) {
    // Repeating the current state does nothing, so a second call cannot register a second
    // listener, nor does it pick up a changed mode.
    if (enabled == m_touchEnabled) return;
    m_touchEnabled = enabled;
    auto& dispatcher = engine::Director::get().getTouchDispatcher();
    if (!enabled) {
        // The dispatcher is told first, while m_touchListener still holds the listener; reset()
        // then drops this layer's reference.
        if (m_touchListener) dispatcher.removeListener(m_touchListener.get());
        m_touchListener.reset();
        return;
    }
    // The callbacks capture this, so the listener must not stay registered after the layer is
    // gone; the destructor sees to that. m_swallow applies to the one-by-one listener only.
    if (m_touchMode == TouchMode::oneByOne) {
        auto listener = engine::TouchListener::create();
        listener->swallow = m_swallow;
        listener->onBegan = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
        listener->onMoved = [this](const engine::Touch& touch) { onTouchMoved(touch); };
        listener->onEnded = [this](const engine::Touch& touch) { onTouchEnded(touch); };
        listener->onCancelled = [this](const engine::Touch& touch) { onTouchCancelled(touch); };
        dispatcher.addListener(this, listener);
        m_touchListener = listener;
    } else {
        auto listener = engine::MultiTouchListener::create();
        listener->onBegan = [this](std::span<const engine::Touch* const> touches) { onTouchesBegan(touches); };
        listener->onMoved = [this](std::span<const engine::Touch* const> touches) { onTouchesMoved(touches); };
        listener->onEnded = [this](std::span<const engine::Touch* const> touches) { onTouchesEnded(touches); };
        listener->onCancelled = [this](std::span<const engine::Touch* const> touches) { onTouchesCancelled(touches); };
        dispatcher.addListener(this, listener);
        m_touchListener = listener;
    }
}

// Switches touch off and on again, because mode and swallowing are fixed when the listener is
// built. With touch off there is nothing to rebuild: the next setTouchEnabled(true) reads the new
// values.
void BaseLayer::rebuildTouchListener() {
    if (!m_touchEnabled) return;
    setTouchEnabled(false);
    setTouchEnabled(true);
}

void BaseLayer::setTouchMode(TouchMode mode) {
    if (mode == m_touchMode) return;
    m_touchMode = mode;
    rebuildTouchListener();
}

void BaseLayer::setSwallowsTouches(bool swallow) {
    if (swallow == m_swallow) return;
    m_swallow = swallow;
    rebuildTouchListener();
}

void BaseLayer::isCoverLapTouchEvent(bool flag) {
    // The mode is set before touch goes on, so a layer that was off builds its listener just once,
    // in the right mode.
    if (flag) setTouchMode(TouchMode::oneByOne);
    setTouchEnabled(flag);
}

void BaseLayer::isCoverLapTouchCloseEvent(bool flag) {
    // Touch is set up only if it is not already on in one-by-one mode. Clearing the flag stops the
    // closing but leaves touch on.
    if (flag && (!m_touchEnabled || m_touchMode != TouchMode::oneByOne)) isCoverLapTouchEvent(true);
    m_closeOnOutsideTouch = flag;
}

void BaseLayer::closeLayerByLapTouch() {}

bool BaseLayer::onTouchBegan(const engine::Touch& /*touch*/) {
    return true;
}

void BaseLayer::onTouchMoved(const engine::Touch& /*touch*/) {}

// The closing hangs on this handler: a subclass that overrides it without calling the base no
// longer closes on a touch.
void BaseLayer::onTouchEnded(const engine::Touch& /*touch*/) {
    if (m_closeOnOutsideTouch) closeLayerByLapTouch();
}

void BaseLayer::onTouchCancelled(const engine::Touch& /*touch*/) {}

std::vector<engine::Rect> BaseLayer::drawnAreas() const {
    return Utils::coveringAreas(*this);
}

void BaseLayer::onTouchesBegan(std::span<const engine::Touch* const> /*touches*/) {}
void BaseLayer::onTouchesMoved(std::span<const engine::Touch* const> /*touches*/) {}
void BaseLayer::onTouchesEnded(std::span<const engine::Touch* const> /*touches*/) {}
void BaseLayer::onTouchesCancelled(std::span<const engine::Touch* const> /*touches*/) {}
