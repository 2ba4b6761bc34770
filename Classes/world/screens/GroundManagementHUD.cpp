#include "world/screens/GroundManagementHUD.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/ResPathItem.h"
#include "core/util/FigureText.h"
#include "core/util/ImageLookup.h"
#include "core/util/NodeLayout.h"
#include "engine/layout/LayoutRoot.h"
#include "engine/layout/LayoutTimeline.h"
#include "engine/scene/Actions.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "world/screens/TileMenuRules.h"
#include "world/state/BigMapProxy.h"
#include "world/state/WorldRecords.h"

namespace {

constexpr const char* kButtonName = "panel_fun";
constexpr const char* kBookmarkButton = "btn_record_1";
constexpr const char* kCoordinatePanel = "coordinate";
constexpr const char* kMinePanel = "resources_display";
constexpr const char* kIdleAnimation = "animation_ui";
constexpr const char* kGlow = "img_bg";
// What a name plate shows round its text on each side: the room of its rounded ends.
constexpr float kPlateEnd = 6;
// The glow breathes between its layout's opacity and this, a second each way, as the menu's idle animation has it.
constexpr std::uint8_t kGlowDim = 90;
constexpr float kGlowBreath = 1;
constexpr float kBackgroundGrow = 0.1f;
constexpr float kButtonDelayStep = 0.1f;
constexpr float kButtonDelay = 0.1f;
constexpr float kButtonFade = 0.4f;
constexpr float kFullTurn = 360;
// A button's name plate stands outside the ring beyond its icon, this far clear of the icon's edge, so that it
// never lies over a neighbouring button however the fan is turned.
constexpr float kIconRadius = 32;
constexpr float kPlateGap = 4;
constexpr float kDegreesToRadians = 3.14159265f / 180;

// The picture of a mine's resource in its panel, by resource kind 1 to 4; 0 for none.
int minePicture(int resType) {
    switch (resType) {
        case 1: return 92010;
        case 2: return 92011;
        case 3: return 92012;
        case tile_menu::kGoldMineType: return 92008;
        default: return 0;
    }
}

std::string coordinateText(const engine::Vec2& tile) {
    return Utils::tileText(static_cast<int>(tile.x), static_cast<int>(tile.y));
}

// The fan's touch areas and the bookmark star under the node.
void collectButtons(const engine::Node& node, std::vector<engine::Rect>& found) {
    for (const auto& child : node.getChildren()) {
        if (!child->isVisible()) continue;
        const std::string& name = child->getName();
        if (name == "panel_touch" || name == kBookmarkButton) found.push_back(child->getWorldBoundingBox());
        collectButtons(*child, found);
    }
}

// The buttons' name plates, the coordinate or mine plate and the bookmark star under the node.
void collectLabels(const engine::Node& node, std::vector<engine::Rect>& found) {
    for (const auto& child : node.getChildren()) {
        if (!child->isVisible()) continue;
        const std::string& name = child->getName();
        if (name == "img_nameRotation" || name == kCoordinatePanel || name == kMinePanel || name == kBookmarkButton) {
            found.push_back(child->getWorldBoundingBox());
            continue;
        }
        collectLabels(*child, found);
    }
}

}  // namespace

const std::string& GroundManagementHUD::getKey() {
    static const std::string key = "csd/GroundManagementHUD.csb";
    return key;
}

GroundManagementHUD::GroundManagementHUD() : BaseLayer(getKey()) {}

GroundManagementHUD::~GroundManagementHUD() = default;

bool GroundManagementHUD::init() {
    setFullScreenLayout(false);
    if (!BaseLayer::init()) return false;
    setIgnoreAnchorPointForPosition(false);
    engine::Widget& button = widget(kButtonName);
    m_template = &button;
    button.removeFromParent(false);
    m_ring = widget(kBookmarkButton).getParent();
    m_starHome = widget(kBookmarkButton).getPosition();
    m_coordinateHome = widget(kCoordinatePanel).getPosition();
    m_mineHome = widget(kMinePanel).getPosition();
    if (engine::LayoutRoot* root = getRootNode()) root->getTimeline()->play(kIdleAnimation, true);
    return true;
}

void GroundManagementHUD::lowerGlowInto(engine::Node& map, int z) {
    auto* glow = findWidget<engine::Widget>(kGlow);
    if (!glow || !glow->getParent() || m_glow) return;
    m_glow = glow->clone();
    m_glow->setPosition(map.convertToNodeSpace(glow->getParent()->convertToWorldSpace(glow->getPosition())));
    map.addChild(m_glow.get(), z);
    glow->setVisible(false);
    // It grows and breathes as it did in the menu.
    m_glow->setScale(0);
    m_glow->runAction(engine::ScaleTo::create(kBackgroundGrow, getScale()));
    const std::uint8_t bright = glow->getOpacity();
    m_glow->setOpacity(bright);
    m_glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::FadeTo::create(kGlowBreath, kGlowDim), engine::FadeTo::create(kGlowBreath, bright)})));
}

void GroundManagementHUD::onExit() {
    if (m_glow) m_glow->removeFromParent();
    m_glow = nullptr;
    BaseLayer::onExit();
}

void GroundManagementHUD::updateInfo(const engine::Vec2& tile) {
    m_tile = tile;
    showArchitectureKeyHUD(BigMapProxy::getInstance()->getMapElement(tile), true);
}

std::vector<GroundManagementHUD::RingButton> GroundManagementHUD::switchArchitectureFun(
    const DataStruct::BaseData* element) {
    if (auto* bookmark = findWidget<engine::Widget>(m_ring, kBookmarkButton)) {
        bookmark->setTag(DataStruct::TT_BOOKMARK);
        bookmark->addClickEventListener([this](engine::Widget* sender) { onClick(sender); });
    }
    fillPanels(element);
    return buttonsFor(element, m_tile);
}

void GroundManagementHUD::fillPanels(const DataStruct::BaseData* element) {
    auto& coordinate = widget(kCoordinatePanel);
    auto& mine = widget(kMinePanel);
    const auto* field = element && element->dataType == DataStruct::BaseData::DT_mine
                            ? static_cast<const DataStruct::ResourceInfo*>(element)
                            : nullptr;
    coordinate.setVisible(!field);
    mine.setVisible(field != nullptr);
    if (!field) {
        widget<engine::Text>(&coordinate, "word_coordinate").setString(coordinateText(m_tile));
        return;
    }
    widget<engine::Text>(&mine, "word_coordinate").setString(coordinateText(m_tile));
    widget<engine::Text>(&mine, "word_resources_number")
        .setString(tile_menu::isSuperMine(field->m_resType) ? std::string() : std::to_string(field->m_hp));
    // Without a picture row the layout's picture stays.
    const int picture = minePicture(field->m_resType);
    const auto* path = picture ? ItemManager::getInstance()->getItem<ResPathItem>(Item::IT_respath, picture) : nullptr;
    if (path) widget<engine::ImageView>(&mine, "anime_logo").loadTexture(path->m_Icon, engine::ImageSource::frame);
}

void GroundManagementHUD::showArchitectureKeyHUD(const DataStruct::BaseData* element, bool animate) {
    if (!m_template || !m_ring) return;
    removeButtons();
    m_buttons = switchArchitectureFun(element);
    const int count = static_cast<int>(m_buttons.size());
    const auto texts = Localization::getInstance();
    for (int i = 0; i < count; ++i) {
        const RingButton& entry = m_buttons[static_cast<std::size_t>(i)];
        engine::Ref<engine::Widget> button = m_template->clone();
        button->setName(kButtonName);
        button->setTag(entry.tag);
        m_ring->addChild(button);

        auto& plate = widget(button, "img_nameRotation");
        auto& label = widget<engine::Text>(&plate, "word_ItemName");
        label.setString(entry.label.empty() ? texts->getLocalization(labelOf(entry.tag)) : entry.label);
        auto& iconPanel = widget(button, "panel_iconRotation");
        iconPanel.removeAllChildren();
        if (auto icon = Utils::createImageViewByPicId(iconOf(entry.tag), Utils::PIT_Icon)) {
            icon->setGrey(entry.state == kIconGrey);
            Utils::fillNode(icon, &iconPanel, 0);
        }
        widget(button, "img_itemBg_hover").setVisible(false);
        auto& touch = widget(button, "panel_touch");
        touch.setTag(entry.tag);
        touch.setTouchEnabled(entry.enabled);
        touch.addClickEventListener([this](engine::Widget* sender) { onClick(sender); });
        touch.addTouchEventListener(
            [this](engine::Widget* sender, engine::TouchEventType type) { onPanelTouch(sender, type); });

        turnButton(*button, i, count);

        if (animate) {
            button->setCascadeOpacityEnabled(true);
            button->setOpacity(0);
            const float delay = static_cast<float>(i) * kButtonDelayStep + kButtonDelay;
            button->runAction(
                engine::Sequence::create({engine::DelayTime::create(delay), engine::FadeIn::create(kButtonFade)}));
        }
    }
    placeFoot();
    if (animate) {
        if (auto* background = findWidget<engine::Widget>(kGlow)) {
            background->setScale(0);
            background->runAction(engine::ScaleTo::create(kBackgroundGrow, 1.0f));
        }
    }
}

void GroundManagementHUD::turnButton(engine::Widget& button, int index, int count) {
    // The fan turns the button; its name and icon turn back so they stay upright, and a name on the left half is
    // mirrored so that it reads away from the centre.
    float angle = std::fmod(buttonAngle(index, count) + m_fanTurn, kFullTurn);
    if (angle > kFullTurn / 2) angle -= kFullTurn;
    if (angle <= -kFullTurn / 2) angle += kFullTurn;
    button.setRotation(angle);
    auto& plate = widget(&button, "img_nameRotation");
    auto& label = widget<engine::Text>(&plate, "word_ItemName");
    auto& icon = widget(&button, "panel_iconRotation");
    plate.setRotation(-angle);
    icon.setRotation(-angle);
    // Every name in the type of the others, and whole, clear of its plate's rounded ends: a long one widens it.
    Utils::widenPlateToText(label, plate, kPlateEnd);
    // Outwards from the icon along the button's own axis, by the upright plate's reach in that direction.
    const float radians = angle * kDegreesToRadians;
    const engine::Size size = plate.getContentSize();
    const float reach = std::abs(std::sin(radians)) * size.width / 2 + std::abs(std::cos(radians)) * size.height / 2;
    plate.setAnchorPoint({0.5f, 0.5f});
    plate.setPosition(icon.getPosition() + engine::Vec2{0, kIconRadius + kPlateGap + reach});
    const bool left = angle < 0;
    plate.setScaleX(left ? -1.0f : 1.0f);
    label.setScaleX(left ? -1.0f : 1.0f);
    label.setTextHorizontalAlignment(left ? engine::Text::HAlign::left : engine::Text::HAlign::right);
    Utils::fitBoxToText(label);
}

std::vector<engine::Rect> GroundManagementHUD::buttonAreas() const {
    std::vector<engine::Rect> found;
    collectButtons(*this, found);
    return found;
}

std::vector<engine::Rect> GroundManagementHUD::labelAreas() const {
    std::vector<engine::Rect> found;
    collectLabels(*this, found);
    return found;
}

void GroundManagementHUD::turnFan(float degrees) {
    m_fanTurn = degrees;
    if (!m_ring) return;
    const int count = static_cast<int>(m_buttons.size());
    int index = 0;
    for (const auto& child : m_ring->getChildren()) {
        if (child->getName() != kButtonName || index >= count) continue;
        if (auto* button = dynamic_cast<engine::Widget*>(child.get())) turnButton(*button, index, count);
        ++index;
    }
    placeFoot();
}

void GroundManagementHUD::placeFoot() {
    if (!m_ring) return;
    // The ring, the plates and the star share the menu's frame, whose middle is the tile.
    const engine::Vec2 centre(m_ring->getContentSize().width / 2, m_ring->getContentSize().height / 2);
    const float across = m_fanTurn < 0 ? -1.0f : 1.0f;
    const float below = std::abs(m_fanTurn) > kFullTurn / 4 ? -1.0f : 1.0f;
    std::vector<engine::Rect> fan;
    for (const auto& child : m_ring->getChildren()) {
        if (child->getName() != kButtonName) continue;
        collectButtons(*child, fan);
        collectLabels(*child, fan);
    }
    // A part goes to the side the fan turns to, unless the fan's end stands there: it then takes the other side.
    // False when it meets the fan on both.
    const auto place = [&](engine::Node* part, engine::Vec2 home, float upDown) {
        if (!part) return true;
        for (const float sideways : {across, -across}) {
            // A hidden plate takes its place and meets nothing.
            part->setPosition(centre + engine::Vec2((home.x - centre.x) * sideways, (home.y - centre.y) * upDown));
            if (!part->isVisible()) return true;
            const engine::Rect box = part->getWorldBoundingBox();
            if (std::ranges::none_of(fan, [&box](const engine::Rect& other) { return other.intersectsRect(box); })) {
                return true;
            }
        }
        return false;
    };
    auto* coordinate = findWidget<engine::Widget>(kCoordinatePanel);
    auto* mine = findWidget<engine::Widget>(kMinePanel);
    auto* star = findWidget<engine::Widget>(m_ring, kBookmarkButton);
    // The foot stands opposite the fan, below the tile or above it; where the fan's end reaches round to that side
    // (a fan turned a quarter), the foot takes the other one.
    for (const float upDown : {below, -below, below}) {
        const bool plates = place(coordinate, m_coordinateHome, upDown) && place(mine, m_mineHome, upDown);
        if (plates && place(star, m_starHome, upDown)) return;
    }
}

void GroundManagementHUD::onPanelTouch(engine::Widget* sender, engine::TouchEventType type) {
    if (!sender || !sender->getParent()) return;
    auto* hover = sender->getParent()->getChildByName("img_itemBg_hover");
    if (!hover) return;
    if (type == engine::TouchEventType::began) hover->setVisible(true);
    if (type == engine::TouchEventType::ended || type == engine::TouchEventType::cancelled) hover->setVisible(false);
}

void GroundManagementHUD::removeButtons() {
    if (!m_ring) return;
    while (engine::Node* button = m_ring->getChildByName(kButtonName)) button->removeFromParent();
}

void GroundManagementHUD::close() {
    removeFromParent();
}
