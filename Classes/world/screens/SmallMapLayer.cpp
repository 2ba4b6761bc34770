/*
 * Shows the small map in a zooming scroll view with marks laid over it, and turns a tap into a
 * jump of the big map. The player's own mark and the view's mark are placed at once; members,
 * guild buildings and their rings follow when the requested data is announced by a message. Marks
 * keep an index into the proxy's lists, so they have to be rebuilt whenever those lists change. A
 * tap fixes a target, then scrolls and zooms, and the layer closes and sends the jump when that
 * animation ends.
 */
#include "world/screens/SmallMapLayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/rows/GuildBuildItem.h"
#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "core/message/BigMapAction.h"
#include "core/message/LayerMessage.h"
#include "core/util/ImageLookup.h"
#include "core/util/Popups.h"
#include "engine/scene/Actions.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "player/state/RoleProxy.h"
#include "world/state/BigMapProxy.h"
#include "world/state/SmallMapProxy.h"
#include "world/state/WorldRecords.h"

namespace {

constexpr const char* kChannel = "SmallMapLayer";
constexpr const char* kBigMapChannel = "BigMapLayer";
constexpr const char* kRingPicture = "items/item_map_range.png";
constexpr int kTopZ = std::numeric_limits<int>::max();
constexpr float kMarkScale = 0.5f;
constexpr float kFortressRingScale = 1.0f;
constexpr float kBuildingRingScale = 0.5f;
constexpr float kBobHeight = 10;
constexpr float kBobSeconds = 0.3f;
constexpr float kPulseGrowth = 1.2f;
constexpr float kPulseSeconds = 1.0f;
constexpr float kScrollSeconds = 0.5f;
// As long as the scroll takes, so that the zoom begins when the scroll is over; the two belong
// together.
constexpr float kZoomWait = 0.5f;
constexpr float kZoomSeconds = 0.3f;
constexpr float kZoomScale = 2.5f;
// Room kept between a mark moved in whole and the screen's edge.
constexpr float kEdgeClearance = 8.0f;
// One less than kZoomScale: after the growth a point at distance p from the origin lies at 2.5 p,
// and moving back by 1.5 p returns it to p. Changing one means changing the other.
constexpr float kZoomShift = 1.5f;
constexpr float kCloseWait = 0.2f;

struct MarkLook {
    const char* picture;
    engine::Vec2 anchor;
};

// The anchor decides which part of the picture stands on the tile: the middle of its foot for the
// pins, its centre for the view's mark.
MarkLook lookOf(SmallMapLayer::MarkKind kind) {
    switch (kind) {
        case SmallMapLayer::MK_self: return {"items/item_map_self.png", {0.5f, 0}};
        case SmallMapLayer::MK_member: return {"items/item_map_guildmem.png", {0.5f, 0}};
        case SmallMapLayer::MK_leader: return {"items/item_map_guildleader.png", {0.5f, 0}};
        case SmallMapLayer::MK_view: return {"items/item_map_view.png", {0.5f, 0.5f}};
        case SmallMapLayer::MK_fortress: return {"items/item_map_build.png", {0.5f, 0}};
        case SmallMapLayer::MK_building: break;
    }
    return {"items/item_map_beacon.png", {0.5f, 0}};
}

// Null for an id the building table lacks; callers then leave out both the mark and the ring.
const GuildBuildItem* buildingRow(const DataStruct::MiniMapInfo& building) {
    return ItemManager::getInstance()->getItem<GuildBuildItem>(Item::IT_alliancebuild, building.m_id);
}

}  // namespace

const std::string& SmallMapLayer::getKey() {
    static const std::string key(Res::path_SmallMapLayer);
    return key;
}

SmallMapLayer::SmallMapLayer() : BaseLayer(getKey()) {}

SmallMapLayer::~SmallMapLayer() {
    // The scroll view holds a plain pointer to this layer, so it is cleared before the layer goes.
    // The scroll view is null if initUI found no root panel.
    if (m_scrollView) m_scrollView->setDelegate(nullptr);
}

bool SmallMapLayer::init() {
    if (!BaseLayer::init()) return false;
    setEventName(kChannel, Broadcasts::yes);
    initUI();
    // Asked for after initUI, because placing the marks of the answer needs the grid, the shift
    // and the mark layers.
    SmallMapProxy::getInstance()->getSmallMapData();
    return true;
}

void SmallMapLayer::initUI() {
    engine::Panel* root = getRootPanel();
    if (!root) return;
    root->setSwallowTouches(false);
    setTouchMode(TouchMode::oneByOne);
    setTouchEnabled(true);
    onClick(widget(getBottomPanel(), "btn_showMap"), [this] { showBtnClick(); });

    m_content = &widget(root, "content");
    m_markLayer = &widget(m_content, "mark");
    m_legend = &widget(m_content, "resLayout");
    m_picture = &widget(m_content, "bg3");
    m_rangeLayer = &widget(m_content, "mark_range");
    m_content->setPosition({0, 0});

    const engine::Size view = root->getContentSize();
    m_scrollView = engine::ZoomScrollView::create(view);
    m_scrollView->setDelegate(this);
    // Holds the content while it has no parent; without this reference, taking it out of the root
    // could free it before the scroll view gets it.
    engine::Ref<engine::Widget> content(m_content);
    if (m_content->getParent()) m_content->removeFromParent(false);
    m_scrollView->setContainer(m_content);
    m_content->setName("content");
    m_scrollView->setContentSize(m_content->getContentSize());
    m_scrollView->setPosition({0, 0});
    root->addChild(m_scrollView.get(), -1);
    m_scrollView->setTouchEnabled(true);

    // The picture covers the whole height of a screen taller than it; the legend keeps its own size on it.
    const engine::Size size = m_content->getContentSize();
    // With a view 1200 high and content 960 high, the content grows to 1.25 and the legend, its
    // child, shrinks to 0.8, which cancels out to its drawn size.
    if (size.height > 0 && view.height > size.height * m_content->getScale()) {
        m_content->setScale(view.height / size.height);
        m_legend->setScale(size.height / view.height);
    }
    const float zoom = m_content->getScale();
    // Centres the picture: content 1000 wide at zoom 1.25 in a view 640 wide gets the x offset
    // -(625 - 320) = -305.
    m_scrollView->setContentOffset(
        {-(size.width / 2 * zoom - view.width / 2), -(size.height / 2 * zoom - view.height / 2)}, false);

    // The same whole-number scale goes into the grid and the shift, and onTouchEnded derives its
    // shift the same way. Marks and taps agree on a tile only while these match.
    const int pictureScale = static_cast<int>(m_picture->getScale());
    m_grid = MapPopupRules::miniMapGrid(kPictureWidth, kPictureHeight, pictureScale, kMapTiles, kMapTiles);
    m_shift = MapPopupRules::miniMapShift(pictureScale);

    const auto& castle = RoleProxy::getInstance()->m_roleInfo.m_castle;
    createMarkByTilePos(castle.m_rect.origin, 0, MK_self);
    // createMarkByTilePos appends, so the last entry is the own mark as long as nothing is created
    // in between.
    if (engine::ImageView* own = m_marks.back().image) {
        const engine::Vec2 at = own->getPosition();
        own->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::MoveTo::create(kBobSeconds, at + engine::Vec2(0, kBobHeight)),
                                      engine::MoveTo::create(kBobSeconds, at)})));
    }
    // The size of a jump does not depend on the index for the own and view marks, so 0 is only a
    // filler.
    createMarkByTilePos(BigMapProxy::getInstance()->m_windowOrigin, 0, MK_view);
    keepMarksWhole();
}

// Moves the picture sideways by the smallest step that leaves no mark cut by the left or right
// edge. It runs after marks are placed, and stops doing so after the player's first touch, so that
// the picture does not jump under a finger.
void SmallMapLayer::keepMarksWhole() {
    if (m_touched || !m_scrollView) return;
    const float left = m_scrollView->convertToWorldSpace({0, 0}).x;
    const float right = left + m_scrollView->getViewSize().width;
    // Each mark's reach across the screen.
    std::vector<std::pair<float, float>> reaches;
    for (const Mark& mark : m_marks) {
        const engine::Size size = mark.image->getContentSize();
        const float from = mark.image->convertToWorldSpace({0, 0}).x;
        // Opposite corners are converted to world space, so the reach already includes the mark's
        // anchor, its scale and the zoom of the content.
        const float to = mark.image->convertToWorldSpace({size.width, size.height}).x;
        reaches.emplace_back(std::min(from, to), std::max(from, to));
    }
    // A mark counts as cut when an edge lies strictly between its two ends; one that just touches
    // the edge is whole.
    const auto cutAfter = [&](float shift) {
        return std::ranges::any_of(reaches, [&](const auto& reach) {
            const float from = reach.first + shift;
            const float to = reach.second + shift;
            return (from < left && to > left) || (from < right && to > right);
        });
    };
    if (!cutAfter(0)) return;
    // The shifts that bring a cut mark in whole, or take it out whole, at either edge.
    std::vector<float> shifts;
    for (const auto& [from, to] : reaches) {
        // For a mark from -10 to 20 and a left edge at 0, the first shift is 10, which becomes 18
        // with the clearance and brings the mark in. The second is -20, which becomes -28 and
        // takes it out. The other two do the same at the right edge.
        for (const float shift : {left - from, left - to, right - to, right - from}) {
            shifts.push_back(shift + (shift > 0 ? kEdgeClearance : -kEdgeClearance));
        }
    }
    // Sorted by distance, so the first shift that passes below is also the shortest.
    std::ranges::sort(shifts, {}, [](float shift) { return std::abs(shift); });
    const engine::Vec2 offset = m_scrollView->getContentOffset();
    const float lowest = m_scrollView->minContainerOffset().x;
    const float highest = m_scrollView->maxContainerOffset().x;
    for (const float shift : shifts) {
        // A shift that frees one mark may cut another or leave the scroll range, hence the full
        // check for each. If none passes, the picture stays where it is.
        if (offset.x + shift < lowest || offset.x + shift > highest || cutAfter(shift)) continue;
        m_scrollView->setContentOffset({offset.x + shift, offset.y}, false);
        return;
    }
}

void SmallMapLayer::createMarkByTilePos(engine::Vec2 tile, int index, MarkKind kind) {
    const MarkLook look = lookOf(kind);
    engine::Ref<engine::ImageView> image = Utils::createImageView(look.picture, engine::ImageSource::frame);
    image->setAnchorPoint(look.anchor);
    image->setScale(kMarkScale);
    image->setTouchEnabled(false);
    image->setPosition(MapPopupRules::getPositionForIsoAt(m_grid, tile, m_shift));
    m_markLayer->addChild(image.get(), kTopZ);
    // The entry holds a plain pointer to an image that belongs to the mark layer, so image and
    // entry must be removed together.
    m_marks.push_back({image.get(), kind, static_cast<int>(tile.x), static_cast<int>(tile.y), index});
}

void SmallMapLayer::removeServerMarks() {
    // The own and view marks do not come from the lists and stay. The others lose image and entry
    // in one step, so no entry is left pointing at a removed image.
    std::erase_if(m_marks, [](const Mark& mark) {
        if (mark.kind == MK_self || mark.kind == MK_view) return false;
        mark.image->removeFromParent();
        return true;
    });
    for (engine::ImageView* ring : m_rings) ring->removeFromParent();
    m_rings.clear();
}

void SmallMapLayer::initMapMark() {
    // A later answer replaces the lists the marks point into: the old marks go with them.
    removeServerMarks();
    auto marks = SmallMapProxy::getInstance();
    const auto ownCity = static_cast<int>(RoleProxy::getInstance()->m_roleInfo.m_castle.m_cityId);
    const auto& members = marks->getMemberMarks();
    for (std::size_t i = 0; i < members.size(); ++i) {
        // The player's city already has its own mark and would otherwise get a second one.
        if (members[i].m_id == ownCity) continue;
        // The index is the place in the proxy's list, not among the marks: if the second of three
        // members is skipped, the third still keeps index 2, which jumpSizeOf needs to find its
        // record.
        createMarkByTilePos(members[i].m_rect.origin, static_cast<int>(i),
                            members[i].m_isLeader ? MK_leader : MK_member);
    }
    const auto& buildings = marks->getGuildBuildMarks();
    for (std::size_t i = 0; i < buildings.size(); ++i) {
        const GuildBuildItem* row = buildingRow(buildings[i]);
        if (!row) continue;
        createMarkByTilePos(buildings[i].m_rect.origin, static_cast<int>(i),
                            row->m_Type == MapPopupRules::kFortressKind ? MK_fortress : MK_building);
    }
    // The rings must exist before the pulse is started, and the edge check comes last because the
    // new marks may be cut too.
    CreateRangeMark();
    StartInitRangeAni();
    keepMarksWhole();
}

void SmallMapLayer::CreateRangeMark() {
    for (const auto& building : SmallMapProxy::getInstance()->getGuildBuildMarks()) CreateRangeMarkHelp(building);
}

void SmallMapLayer::CreateRangeMarkHelp(const DataStruct::MiniMapInfo& building) {
    const GuildBuildItem* row = buildingRow(building);
    if (!row) return;
    engine::Ref<engine::ImageView> ring = Utils::createImageView(kRingPicture, engine::ImageSource::frame);
    ring->setAnchorPoint({0.5f, 0.5f});
    ring->setScale(row->m_Type == MapPopupRules::kFortressKind ? kFortressRingScale : kBuildingRingScale);
    ring->setTouchEnabled(false);
    ring->setTag(row->m_Type);
    const engine::Vec2 at = MapPopupRules::getPositionForIsoAt(m_grid, building.m_rect.origin, m_shift);
    // The ring is centred on the position of the building's tile and then lifted by an amount that
    // depends on the building's type.
    ring->setPosition(at + engine::Vec2(0, MapPopupRules::miniMapRingRise(m_grid, row->m_Type)));
    m_rangeLayer->addChild(ring.get(), kTopZ);
    m_rings.push_back(ring.get());
}

// Each ring pulses around its own scale: a building's from 0.5 to 0.6 and back in two seconds, a
// fortress's from 1.0 to 1.2. It should run once per set of rings, since a second run would read a
// scale in mid-pulse and add a second action.
void SmallMapLayer::StartInitRangeAni() {
    for (engine::ImageView* ring : m_rings) {
        const float scale = ring->getScale();
        ring->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::ScaleTo::create(kPulseSeconds, scale * kPulseGrowth),
                                      engine::ScaleTo::create(kPulseSeconds, scale)})));
    }
}

// The point must be in the mark layer's coordinates. Positions are gathered in the order of
// m_marks, so the index found fits both lists, and a negative one means no mark was hit. The
// pointer returned holds only until m_marks changes.
const SmallMapLayer::Mark* SmallMapLayer::checkMinDisMark(engine::Vec2 point) const {
    std::vector<engine::Vec2> positions;
    positions.reserve(m_marks.size());
    for (const Mark& mark : m_marks) positions.push_back(mark.image->getPosition());
    const int chosen = MapPopupRules::nearestMark(point, positions);
    return chosen < 0 ? nullptr : &m_marks[static_cast<std::size_t>(chosen)];
}

engine::Size SmallMapLayer::jumpSizeOf(const Mark& mark) const {
    auto marks = SmallMapProxy::getInstance();
    // The index is checked against the list as it is now; one that no longer fits gives a single
    // tile instead of reading past the end.
    const auto within = [&mark](const std::vector<DataStruct::MiniMapInfo>& list) {
        return mark.index >= 0 && static_cast<std::size_t>(mark.index) < list.size()
                   ? list[static_cast<std::size_t>(mark.index)].m_rect.size
                   : engine::Size(1, 1);
    };
    switch (mark.kind) {
        case MK_self: return {SmallMapProxy::kCitySize, SmallMapProxy::kCitySize};
        case MK_member:
        case MK_leader: return within(marks->getMemberMarks());
        case MK_fortress:
        case MK_building: return within(marks->getGuildBuildMarks());
        case MK_view: break;
    }
    return {1, 1};
}

// Fingers are counted one by one, and a second one down marks the gesture as more than a tap. The
// first touch also ends the automatic shifting in keepMarksWhole.
bool SmallMapLayer::onTouchBegan(const engine::Touch& /*touch*/) {
    m_touched = true;
    ++m_fingers;
    if (m_fingers > 1) m_multiTouch = true;
    return true;
}

void SmallMapLayer::onTouchMoved(const engine::Touch& /*touch*/) {}

void SmallMapLayer::onTouchCancelled(const engine::Touch& /*touch*/) {
    m_fingers = std::max(0, m_fingers - 1);
}

void SmallMapLayer::onTouchEnded(const engine::Touch& touch) {
    // Counted before the early returns, so the number stays right while a jump is running; the
    // floor of 0 covers an end without a counted beginning.
    m_fingers = std::max(0, m_fingers - 1);
    if (m_busy) return;
    if (m_multiTouch) {
        m_multiTouch = false;
        return;
    }
    // Lifting the finger after dragging the map is not a tap.
    if (!m_scrollView || m_scrollView->isTouchMoved()) return;

    // The same touch is needed in two spaces: marks are compared in the mark layer, while tiles
    // are worked out on the picture.
    const engine::Vec2 onMarks = m_markLayer->convertToNodeSpace(touch.location);
    const engine::Vec2 onPicture = m_picture->convertToNodeSpace(touch.location);
    // A mark near the tap wins over the tile under it: the jump goes to the mark's own tile and
    // takes the size of what stands there.
    if (const Mark* mark = checkMinDisMark(onMarks)) {
        m_target = {static_cast<float>(mark->tileX), static_cast<float>(mark->tileY)};
        m_jumpSize = jumpSizeOf(*mark);
    } else {
        const float shift = MapPopupRules::miniMapShift(static_cast<int>(m_picture->getScale()));
        const engine::Vec2 tile = MapPopupRules::getTilePositionAt(m_grid, onPicture - engine::Vec2(shift, shift));
        const engine::Size map = BigMapProxy::getInstance()->m_mapSize;
        // A tap beside the map does nothing and leaves m_busy unset, so the next tap counts.
        if (tile.x < 0 || tile.y < 0 || tile.x >= map.width || tile.y >= map.height) return;
        m_target = tile;
        m_jumpSize = {1, 1};
    }

    const engine::Size view = getRootPanel() ? getRootPanel()->getContentSize() : getSize();
    const engine::Vec2 offset = m_scrollView->getContentOffset();
    // The offset that would bring the tapped point to the middle: in a view 640 wide, a tap at x
    // 500 asks for 320 - 500 = -180 more.
    engine::Vec2 wanted = offset + engine::Vec2(view.width / 2 - touch.location.x, view.height / 2 - touch.location.y);
    const engine::Vec2 low = m_scrollView->minContainerOffset();
    const engine::Vec2 high = m_scrollView->maxContainerOffset();
    // Near the border the scroll range stops the picture early, and the point ends up short of the
    // middle.
    wanted = {std::clamp(wanted.x, low.x, high.x), std::clamp(wanted.y, low.y, high.y)};
    m_scrollView->setContentOffsetInDuration(wanted, kScrollSeconds);
    const engine::Vec2 delta = wanted - m_scrollView->getContentOffset();

    const engine::Vec2 point = m_content->convertToNodeSpace(touch.location - delta);
    const engine::Vec2 at = m_content->getPosition();
    // From the scale the picture is shown at, so that the point tapped stays where it is.
    const float shown = m_content->getScale();
    // Half a second of waiting, 0.3 of zooming and 0.2 of rest make one second before
    // stoppedAnimatedScroll closes the map.
    m_content->runAction(engine::Sequence::create({
        engine::DelayTime::create(kZoomWait),
        engine::Spawn::create({engine::ScaleTo::create(kZoomSeconds, kZoomScale * shown),
                               engine::MoveTo::create(kZoomSeconds, at - point * (kZoomShift * shown))}),
        engine::DelayTime::create(kCloseWait),
        engine::CallFunc::create([this] { stoppedAnimatedScroll(); }),
    }));
    // Not cleared again, since the layer closes when the animation ends. Until then further taps
    // are ignored and cannot change the target.
    m_busy = true;
}

void SmallMapLayer::stoppedAnimatedScroll() {
    // Copied out of the members before the layer removes itself, which may destroy it; nothing
    // after the removal may touch a member.
    const engine::Rect jump(m_target, m_jumpSize);
    // The mini map closes itself: a popup that opened over it meanwhile (a notice) stays.
    Utils::removePopupSelf(this);
    BigMapAction action;
    action.action = BigMapAction::A_centre;
    action.rect = jump;
    action.id = 0;
    EventManager::getInstance()->dipatcherEvent(kBigMapChannel, action);
}

void SmallMapLayer::showBtnClick() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    m_legend->setVisible(!m_legend->isVisible());
}

// The scroll callbacks have nothing to do, because offset and scale are read at the moment a tap
// needs them.
void SmallMapLayer::scrollViewDidScroll(engine::ZoomScrollView* /*view*/) {}

void SmallMapLayer::scrollViewDidZoom(engine::ZoomScrollView* /*view*/) {}

void SmallMapLayer::srcrollViewDidEnd(engine::ZoomScrollView* /*view*/) {}

void SmallMapLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    // The message is only the signal; the lists themselves are read from the proxy.
    if (layerMessage && layerMessage->type == LayerMessage::MT_mini_map_marks) initMapMark();
}
