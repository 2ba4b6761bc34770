/*
 * Turns two typed numbers into a tile and asks the world map to centre on it. The go button leads
 * to moveTo(), which reads both boxes, converts them with coordinateOf() and hands the tile to
 * MoveToCoordinate(). That static method checks the range and either shows a message or sends a
 * BigMapAction on the map's channel, so it also works without a popup. Only a jump that was sent
 * closes the popup.
 */
#include "world/screens/CoordinateSearchPopup.h"

#include <limits>

#include "config/Localization.h"
#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "core/UIManager.h"
#include "core/message/BigMapAction.h"
#include "core/util/MapMath.h"
#include "core/util/Popups.h"
#include "engine/base/Color.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Widget.h"

namespace {

constexpr const char* kInputBackground = "frame/img_memberframe.png";
// The font size as a share of the box's height: a box 40 high gets size 20.
constexpr float kFontShare = 0.5f;
constexpr float kShowMessageSeconds = 1.0f;
constexpr const char* kBigMapChannel = "BigMapLayer";

}  // namespace

const std::string& CoordinateSearchPopup::getKey() {
    static const std::string key = "csd/MapSearchPopup.csb";
    return key;
}

bool CoordinateSearchPopup::MoveToCoordinate(const engine::Vec2& tile, const engine::Size& size) {
    // The upper bound is exclusive: with 1200 tiles a side, 1199 is the last coordinate accepted
    // and 1200 is refused.
    const bool onMap = tile.x >= 0 && tile.x < Utils::kMapTiles && tile.y >= 0 && tile.y < Utils::kMapTiles;
    if (!onMap) {
        UIManager::getInstance()->showAutoPopMsg(
            Localization::getInstance()->getLocalization("positionNotFound.common"), kShowMessageSeconds);
        return false;
    }
    BigMapAction action;
    action.action = BigMapAction::A_centre;
    action.rect = engine::Rect(tile, size);
    action.id = 0;
    EventManager::getInstance()->dipatcherEvent(kBigMapChannel, action);
    return true;
}

// Reads digits up to the first other character: "12a4" gives 12, while "" and "-5" both give 0. A
// negative number can therefore never come out.
int CoordinateSearchPopup::coordinateOf(const std::string& text) {
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        // Longer runs than a box takes still give a number off the map rather than wrapping onto it.
        if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    }
    return static_cast<int>(value);
}

CoordinateSearchPopup::CoordinateSearchPopup() : BaseLayer(getKey()) {}

CoordinateSearchPopup::~CoordinateSearchPopup() {
    // The boxes may outlive the popup for a moment in the scene's release order; they must not call back.
    if (m_inputX) m_inputX->setDelegate(nullptr);
    if (m_inputY) m_inputY->setDelegate(nullptr);
}

bool CoordinateSearchPopup::init() {
    if (!BaseLayer::init()) return false;
    engine::Widget& exit = widget("btn_exit");
    // The base class is named outright because this class's own onClick(Widget*) hides the
    // inherited overloads.
    BaseLayer::onClick(exit, [this, &exit] { onClick(&exit); });
    engine::Widget& go = widget("btn_go_to");
    BaseLayer::onClick(go, [this, &go] { moveTo(&go); });
    // The boxes are created in code and placed inside panels that the layout file provides.
    m_inputX = makeInput(widget("panel_inputx"));
    m_inputY = makeInput(widget("panel_inputy"));
    return true;
}

engine::Ref<engine::EditBox> CoordinateSearchPopup::makeInput(engine::Widget& panel) {
    const engine::Size size = panel.getContentSize();
    engine::Ref<engine::EditBox> box = engine::EditBox::create(size, kInputBackground, engine::ImageSource::frame);
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition({size.width * 0.5f, size.height * 0.5f});
    box->setDelegate(this);
    box->setFontSize(size.height * kFontShare);
    box->setInputMode(engine::EditBox::InputMode::digits);
    box->setFontColor(engine::colors::kWhite);
    box->setMaxLength(kMaxDigits);
    // The panel holds the box as its child while the returned reference is kept in the popup's
    // member, so the box has two holders.
    panel.addChild(box.get());
    return box;
}

// The sender is not used; moveTo() also calls this to close the popup after a jump.
void CoordinateSearchPopup::onClick(engine::Widget* /*sender*/) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    Utils::removePopup(false);
}

void CoordinateSearchPopup::moveTo(engine::Widget* sender) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    if (!m_inputX || !m_inputY) return;
    const std::string& x = m_inputX->getText();
    const std::string& y = m_inputY->getText();
    // An empty box means nothing was typed, so nothing happens; without this test it would count
    // as coordinate 0.
    if (x.empty() || y.empty()) return;
    // At most four digits are typed per box, and a float holds such whole numbers exactly.
    const engine::Vec2 tile(static_cast<float>(coordinateOf(x)), static_cast<float>(coordinateOf(y)));
    if (MoveToCoordinate(tile, engine::Size(1, 1))) onClick(sender);
}

// Finishing the typing does not start a jump; only the go button does.
void CoordinateSearchPopup::editBoxReturn(engine::EditBox* /*box*/) {}
