/*
 * Runs the home base: a zoomable city whose building slots are wrapped in components, kept in
 * m_widgets by building type. init moves the city panel into a scroll view, builds the components
 * and the two builder rows, and only then subscribes to CastleProxy. After that, control enters
 * through the CastleProxy callback, through messages in handleEvent, through touches and through
 * the per-frame update. The scroll moves worked out here all end in moveScroll, which keeps the
 * target inside the scroll view's limits.
 */
#include "home/screens/CastleLayer.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/TextFormat.h"
#include "config/rows/BuildItem.h"
#include "config/rows/TalentSkillItem.h"
#include "core/EventManager.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/TimerItem.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/UIFactory.h"
#include "core/UIManager.h"
#include "core/effect/EffectAniUtil.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/message/ShowBuild.h"
#include "core/skeleton/SkeletonNode.h"
#include "core/util/MapMath.h"
#include "core/util/Popups.h"
#include "core/util/StringUtils.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"
#include "home/screens/ArchitectureKeyHUD.h"
#include "home/screens/BuildComponent.h"
#include "home/screens/BuildComponentResource.h"
#include "home/screens/BuildProcessComponent.h"
#include "home/screens/CastleServices.h"
#include "home/screens/HomeGuide.h"
#include "home/state/CastleProxy.h"
#include "player/state/RoleProxy.h"

namespace {

using DataStruct::BuildInfo;

constexpr int kTalentHarvestSkill = 4002;
constexpr int kMaxFlyingIcons = 10;
constexpr float kZoomFitMargin = 0.02f;
constexpr double kMinZoomAboveFit = 0.1;
constexpr float kStartZoomFactor = 1.3f;
constexpr const char* kCityAnimation = "spine/Zhucheng.json";
constexpr const char* kHomeMusic = "Mus_home";

engine::Size windowSize() {
    return engine::Director::get().getVisibleSize();
}

// Producers in the order the harvest skill visits them.
std::vector<int> producerTypes() {
    std::vector<int> types = {BuildInfo::kFood, BuildInfo::kIron, BuildInfo::kCrystal};
    // Each block adds seven consecutive types, 201 to 207 and likewise from 301 and 401, which
    // makes 24 types with the three above.
    for (int first : {201, 301, 401}) {
        for (int type = first; type < first + 7; ++type) types.push_back(type);
    }
    return types;
}

// Rounding up gives even a tiny positive share one icon. A share of 0.25 gives 3 icons, 0 gives
// none, and 1 or more stops at 10.
int flyCount(float share) {
    return std::min(kMaxFlyingIcons, static_cast<int>(std::ceil(share * static_cast<float>(kMaxFlyingIcons))));
}

}  // namespace

const std::string& CastleLayer::getKey() {
    static const std::string key(Res::path_CastleLayer);
    return key;
}

// The larger ratio is the scale at which the city covers the window on both axes. A 1000x600
// window over a 2000x1000 city gives ratios 0.5 and 0.6, so the base is 0.58, the minimum 0.68 and
// the start 0.754, unless kMaxZoom is lower. The minimum stays above the covering scale, so
// zooming out leaves no gap at the edges.
CastleLayer::ZoomLimits CastleLayer::zoomLimits(engine::Size window, engine::Size city) {
    ZoomLimits limits;
    // An empty city size would divide by zero; the default limits are returned instead.
    if (city.width <= 0 || city.height <= 0) return limits;
    const float fit = std::max(window.width / city.width, window.height / city.height);
    const float base = fit - kZoomFitMargin;
    limits.minimum = static_cast<float>(static_cast<double>(base) + kMinZoomAboveFit);
    limits.maximum = kMaxZoom;
    limits.start = std::min(kMaxZoom, base * kStartZoomFactor);
    return limits;
}

// Returns the shift to add to the scroll offset. When centring on a 1000x600 screen, a 200x100
// building at (700, 100) gives (-300, 150), which puts its middle at (500, 300).
engine::Vec2 CastleLayer::visibleDelta(const engine::Rect& screen, const engine::Rect& building, bool centre) {
    if (centre) {
        return {(screen.size.width / 2 - building.origin.x) - building.size.width / 2,
                (screen.size.height / 2 - building.origin.y) - building.size.height / 2};
    }
    if (Utils::isContainRect(screen, building)) return {};
    // Each axis takes the shorter move that lines up one edge, and 0 if the building already fits
    // there. On a screen from 0 to 1000, a building from 950 to 1100 could move by -950 or -100,
    // so it moves by -100.
    const auto axis = [](float screenMin, float screenMax, float min, float max) {
        if (!(screenMin > min || max > screenMax)) return 0.0f;
        const float toMin = screenMin - min;
        const float toMax = screenMax - max;
        // Ties keep the first.
        return std::abs(toMax) < std::abs(toMin) ? toMax : toMin;
    };
    return {axis(screen.minX(), screen.maxX(), building.minX(), building.maxX()),
            axis(screen.minY(), screen.maxY(), building.minY(), building.maxY())};
}

CastleLayer::CastleLayer() : BaseLayer(getKey()) {}

CastleLayer::~CastleLayer() {
    // This list holds plain pointers to components that m_widgets owns, so it is emptied before
    // they are destroyed.
    m_resourceWidgets.clear();
    m_touched = nullptr;
    m_widgets.clear();
    showAttackWaringEffect(false);
    createOnlineRewardIcon(false);
    if (m_taskEffect) {
        // The listener is dropped before the effect leaves the scene, so it cannot call into a
        // screen that is being destroyed.
        m_taskEffect->setCompleteListener(nullptr);
        m_taskEffect->removeFromParent();
        m_taskEffect = nullptr;
    }
    if (m_taskArrow) m_taskArrow->removeFromParent();
    // The callback captures this and would otherwise outlive the screen inside CastleProxy.
    CastleProxy::getInstance()->removeCallBack(this);
    m_builderRows[0].reset();
    m_builderRows[1].reset();
    unschedule("moveBackgroudLoop");
    unscheduleUpdate();
}

bool CastleLayer::init() {
    // The jump parameter is optional; m_jumpCode changes only if a value could be read, and the
    // end of init compares it with the builder-row code.
    if (const Param* param = getParam()) {
        BuildType jump = 0;
        if (Param::read(param, jump)) m_jumpCode = jump;
    }
    if (!BaseLayer::init()) return false;
    engine::Panel* root = getRootPanel();
    if (!root) return false;
    root->setSwallowTouches(false);
    setTouchMode(TouchMode::oneByOne);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    setEventName(kChannel, Broadcasts::yes);

    // The scroll view joins the root later. The highest z-order keeps these two panels above their
    // siblings whatever is added after them.
    widget("panel_top").setLocalZOrder(INT_MAX);
    widget("panel_quest").setLocalZOrder(INT_MAX);

    // The city leaves the layout for the scroll view.
    m_city = &widget("panel_city");
    // m_city is set before the panel is detached, so the panel still has a holder while it has no
    // parent. Passing false keeps its running actions and callbacks.
    m_city->removeFromParent(false);
    engine::Widget& picture = widget(m_city.get(), "panel_citypic");
    if (auto city = SkeletonNode::create(kCityAnimation)) {
        const engine::Size size = picture.getContentSize();
        city->setPosition({size.width / 2, size.height / 2});
        picture.addChild(city.get());
    }

    const engine::Size rootSize = root->getContentSize();
    // The view is shorter than the root by kBottomBar and raised by the same amount, which leaves
    // a free strip along the bottom.
    m_scrollView = engine::ZoomScrollView::create({rootSize.width, rootSize.height - kBottomBar}, m_city.get());
    m_scrollView->setPosition({0, kBottomBar});
    m_scrollView->setContentSize(m_city->getContentSize());
    m_scrollView->setDelegate(this);
    m_scrollView->setBounceable(false);
    m_scrollView->setClippingToBounds(true);
    m_scrollView->setInertiaFactor(kInertiaFactor);
    m_scrollView->setTouchEnabled(true);
    root->addChild(m_scrollView.get());

    // The limits come from the size of the city picture, not of the panel around it. They are set
    // before the start scale.
    const ZoomLimits limits = zoomLimits(windowSize(), getCityPictureSize());
    m_scrollView->setMinScale(limits.minimum);
    m_scrollView->setMaxScale(limits.maximum);
    m_scrollView->setZoomScale(limits.start);

    // The components must exist before the CastleProxy callback and the first centring below, as
    // both look buildings up in m_widgets.
    initializeBuilds(m_city.get());
    initializeBuildProcess();

    if (auto* help = findWidget<engine::Widget>(m_city.get(), "panel_helpshift")) {
        help->setSwallowTouches(false);
        help->setTouchEnabled(true);
        help->addClickEventListener([this](engine::Widget*) {
            resetIdle();
            // A drag of the city that ends on this panel also arrives as a click; only a touch
            // that did not move counts.
            if (m_scrollView->isTouchMoved()) return;
            CastleServices::getInstance()->faqs();
        });
    }
    if (auto* boss = findWidget<engine::Widget>(m_city.get(), "panel_worldboss")) {
        boss->setSwallowTouches(false);
        boss->setTouchEnabled(true);
        boss->addClickEventListener([this](engine::Widget*) {
            resetIdle();
            if (m_scrollView->isTouchMoved()) return;
            SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
            Utils::createPopup(std::string(Res::path_BossLayer), "worldboss.layerTitle", nullptr, false, true, false,
                               LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false,
                               false);
        });
    }

    CastleProxy::getInstance()->addCallBack(
        [this](const DataStruct::CastleCallBackType& type, void* data) {
            updateBuildInfoCallBack(type, static_cast<const BuildInfo*>(data));
        },
        this);

    // A duration of 0 moves the view at once, so the offset stored next is the final one.
    // moveBackgroudLoop then leaves the background alone until the player scrolls.
    makeBuildVisibleOnScreen(BuildInfo::kMainBase, 0, true);
    m_lastOffset = m_scrollView->getContentOffset();

    createTaskArrow();
    updateTaskPanel();
    switchNewGuideState(HomeGuide::isActive());
    SoundManager::getInstance()->playSound(kHomeMusic);

    m_background = findWidget<engine::Widget>("img_bg1");
    if (m_background) {
        // Centres the background: an image 1400 wide on a root 1000 wide starts at -200.
        m_background->setPositionX(-(m_background->getContentSize().width - rootSize.width) / 2);
        schedule([this](float seconds) { moveBackgroudLoop(seconds); }, kParallaxInterval, "moveBackgroudLoop");
    }

    // Later changes of the warning arrive as messages, so the state at opening has to be read
    // here.
    showAttackWaringEffect(RoleProxy::getInstance()->isBattleWarning());
    createOnlineRewardIcon(true);
    scheduleUpdate();
    if (m_jumpCode == kBuilderRowJump) showTaskArrow(true);
    RoleProxy::getInstance()->getActivityInfo();
    randomCreateMeteorAnimation();
    creatEffect();

    // Sent once at opening so that listeners start with the present state of the wall; afterwards
    // updateBuildInfoCallBack repeats it when the wall's function changes.
    Utils::broadcastLayerMessage(LayerMessage::MT_wall_on_fire,
                                 Param::createParam(CastleProxy::getInstance()->isWallOnFire()));
    return true;
}

// Without a picture the size is empty, and zoomLimits then falls back to its defaults.
engine::Size CastleLayer::getCityPictureSize() const {
    const engine::Node* picture = m_city ? m_city->getChildByName("panel_citypic") : nullptr;
    return picture ? picture->getContentSize() : engine::Size();
}

// Slots are found by the names building_1 up to kSlotCount, gaps are skipped, and the tag of a
// slot is its building type. The component gets its slot, then its effect, and only then reads the
// building's state.
void CastleLayer::initializeBuilds(engine::Widget* city) {
    engine::Node* buildings = city->findDescendant("panel_building");
    if (!buildings) return;
    for (int i = 1; i <= kSlotCount; ++i) {
        auto* slot = dynamic_cast<engine::Widget*>(buildings->findDescendant(formatText("building_%d", i)));
        if (!slot) continue;
        auto* effect = dynamic_cast<engine::Widget*>(slot->findDescendant("building_effect"));
        slot->setSwallowTouches(false);
        slot->setTouchEnabled(true);
        slot->addTouchEventListener(
            [this](engine::Widget* sender, engine::TouchEventType type) { touchBuildHandler(sender, type); });
        const int type = slot->getTag();
        std::unique_ptr<BuildComponent> component;
        if (BuildInfo::isProducer(type)) {
            component = std::make_unique<BuildComponentResource>();
        } else {
            component = std::make_unique<BuildComponent>();
        }
        component->setBuildComponent(slot);
        if (effect) component->addSubBuildAnimation(effect->getTag(), effect);
        component->updateBuildInfo();
        // try_emplace leaves its argument alone if the type is already present, so a duplicate
        // component is destroyed at the end of this pass. The early continue keeps its pointer out
        // of m_resourceWidgets, where it would dangle.
        BuildComponent* kept = component.get();
        // A second slot of a type keeps the first widget in the map; the extra widget lives on with the screen.
        if (!m_widgets.try_emplace(type, std::move(component)).second) continue;
        if (BuildInfo::isProducer(type) && kept->getProductIcon()) {
            engine::Widget* icon = kept->getProductIcon();
            icon->setTouchEnabled(true);
            icon->addTouchEventListener(
                [this](engine::Widget* sender, engine::TouchEventType touch) { touchProductHandler(sender, touch); });
            m_resourceWidgets.push_back(kept);
        }
    }
}

// Row n shows worker n. If the role has fewer workers than rows, the row is still created but not
// filled.
void CastleLayer::initializeBuildProcess() {
    const char* names[2] = {"panel_process_1", "panel_process_2"};
    const auto& workers = RoleProxy::getInstance()->m_roleInfo.m_castle.m_workers;
    for (int row = 0; row < 2; ++row) {
        m_builderRows[row] = std::make_unique<BuildProcessComponent>(&widget(names[row]));
        if (static_cast<std::size_t>(row) < workers.size()) m_builderRows[row]->updateBuildProcess(workers[row]);
    }
}

// The free worker sits at index 0 and the other one at index 1, both in the rows and in the role's
// list. A worker that is not in the list leaves its row unchanged.
void CastleLayer::updateBuildProcess(bool free) {
    const int row = free ? 0 : 1;
    const auto& workers = RoleProxy::getInstance()->m_roleInfo.m_castle.m_workers;
    if (m_builderRows[row] && static_cast<std::size_t>(row) < workers.size()) {
        m_builderRows[row]->updateBuildProcess(workers[row]);
    }
}

BuildProcessComponent* CastleLayer::getBuilderRow(int index) const {
    return index == 0 || index == 1 ? m_builderRows[index].get() : nullptr;
}

BuildComponent* CastleLayer::findBuildComponentByBuildType(BuildType type) const {
    const auto found = m_widgets.find(type);
    return found == m_widgets.end() ? nullptr : found->second.get();
}

// The world origin already includes the zoom, but the content size does not and has to be scaled:
// a 200x100 slot at zoom 1.5 covers 300x150.
engine::Rect CastleLayer::slotOnScreen(const BuildComponent& component, float zoom) const {
    const engine::Widget* slot = component.getSlot();
    const engine::Vec2 origin = slot->convertToWorldSpace({0, 0});
    const engine::Size size = slot->getContentSize();
    return {origin, {size.width * zoom, size.height * zoom}};
}

// Visibility is judged against the whole window. A building near the edge of the city may not
// reach the centre, because moveScroll clamps the target. A zero shift returns early and leaves a
// running scroll undisturbed.
void CastleLayer::makeBuildVisibleOnScreen(BuildComponent* component, float duration, bool centre) {
    if (!component || !component->getSlot() || !m_scrollView) return;
    const engine::Size window = windowSize();
    const engine::Rect screen({0, 0}, window);
    const engine::Vec2 delta = visibleDelta(screen, slotOnScreen(*component, m_scrollView->getZoomScale()), centre);
    if (delta.x == 0 && delta.y == 0) return;
    moveScroll(m_scrollView->getContentOffset() + delta, duration);
}

void CastleLayer::makeBuildVisibleOnScreen(BuildType type, float duration, bool centre) {
    makeBuildVisibleOnScreen(findBuildComponentByBuildType(type), duration, centre);
}

void CastleLayer::moveScroll(engine::Vec2 target, float duration) {
    if (!m_scrollView) return;
    const engine::Vec2 low = m_scrollView->minContainerOffset();
    const engine::Vec2 high = m_scrollView->maxContainerOffset();
    // std::clamp is undefined when its lower bound exceeds the upper one, so each pair of limits
    // is sorted first.
    const engine::Vec2 clamped{std::clamp(target.x, std::min(low.x, high.x), std::max(low.x, high.x)),
                               std::clamp(target.y, std::min(low.y, high.y), std::max(low.y, high.y))};
    if (duration <= 0) {
        m_scrollView->setContentOffset(clamped);
        return;
    }
    // A scroll still in motion is stopped first, so that it does not work against the timed move.
    m_scrollView->stopScrolling();
    m_scrollView->setContentOffsetInDuration(clamped, duration);
}

// Takes the message by reference because it doubles as the answer: once the view is moved, its
// fields are replaced with what is needed to go back. Position and zoom are therefore saved before
// anything changes.
void CastleLayer::focusBuildHandler(ShowBuild& message) {
    BuildComponent* component = findBuildComponentByBuildType(message.buildType);
    if (!component || !component->getSlot()) return;
    const engine::Vec2 savedPosition = m_city->convertToWorldSpace({0, 0});
    const float savedZoom = m_scrollView->getZoomScale();
    m_scrollView->setZoomScale(message.zoom);
    // Measured after zooming, and with the scale the view reports instead of the requested one,
    // since the view has its own limits. For a marker at (300, 400) and a 300x150 building at
    // (500, 350) the shift is (-350, -25), which puts the building's middle on the marker.
    const engine::Rect building = slotOnScreen(*component, m_scrollView->getZoomScale());
    const engine::Vec2 delta = engine::Vec2(message.viewX, message.viewY) - building.origin -
                               engine::Vec2(building.size.width / 2, building.size.height / 2);
    if (delta.x != 0 || delta.y != 0) moveScroll(m_scrollView->getContentOffset() + delta, message.duration);
    // The same message, sent back, restores the view.
    message.action = ShowBuild::A_undo_focus;
    // Type 0 stands for a return to the saved view. BuildUpgradeLayer::jumpBuild sets a real type
    // here to lead to another building instead.
    message.buildType = 0;
    message.openMenu = false;
    message.zoom = savedZoom;
    message.viewX = savedPosition.x;
    message.viewY = savedPosition.y;
}

// The zoom goes back first, because the saved position was taken at that zoom and the remaining
// shift is only right when measured at the same scale. A building type in the message replaces the
// saved position with that building, centred.
void CastleLayer::unFocusBuildHandler(ShowBuild& message) {
    m_scrollView->setZoomScale(message.zoom);
    if (message.buildType != 0) {
        makeBuildVisibleOnScreen(message.buildType, message.duration, true);
        return;
    }
    const engine::Vec2 delta = engine::Vec2(message.viewX, message.viewY) - m_city->convertToWorldSpace({0, 0});
    if (delta.x != 0 || delta.y != 0) moveScroll(m_scrollView->getContentOffset() + delta, message.duration);
}

// The ring menu is a child of the city and is found by its tag, so the result is null while no
// menu is open.
engine::Node* CastleLayer::getArchHud() const {
    return m_city ? m_city->getChildByTag(BuildComponent::kRingMenuTag) : nullptr;
}

void CastleLayer::scrollViewDidZoom(engine::ZoomScrollView* view) {
    if (engine::Node* ring = getArchHud()) ring->setScale(view->getScale());
}

// Producers span several blocks of types and share one sound through the default case. Other types
// without an entry leave the pointer null and stay silent.
void CastleLayer::showBuildSoundEffect(BuildType type) {
    const char* sound = nullptr;
    switch (type) {
        case 100: sound = "UI_24"; break;
        case 101:
        case 106:
        case 107:
        case 116: sound = "UI_06"; break;
        case 102:
        case 103:
        case 104:
        case 105:
        case 112: sound = "UI_05"; break;
        case 108:
        case 109:
        case 111:
        case 113:
        case 126: sound = "UI_07"; break;
        case 110: sound = "depot"; break;
        case 114: sound = "dragonLair"; break;
        case 115: sound = "blacksmith"; break;
        case 120: sound = "magicTower"; break;
        case 121: sound = "rapidFireTower"; break;
        case 122: sound = "ballistaCar"; break;
        case 123: sound = "trebuchet"; break;
        case 124: sound = "heroStatue"; break;
        case 125: sound = "guardStatue"; break;
        default:
            if (BuildInfo::isProducer(type)) sound = "UI_05";
            break;
    }
    if (sound) SoundManager::getInstance()->playEffect(sound);
}

// While the guide is active the player cannot drag or zoom the city.
void CastleLayer::switchNewGuideState(bool guideActive) {
    if (m_scrollView) m_scrollView->setTouchEnabled(!guideActive);
    updateTaskPanel();
}

void CastleLayer::moveBackgroudLoop(float) {
    if (!m_background || !m_scrollView) return;
    const engine::Vec2 offset = m_scrollView->getContentOffset();
    // The loop runs on a timer, so most of its work is saved by stopping here while the view
    // rests.
    if (offset == m_lastOffset) return;
    const engine::Vec2 low = m_scrollView->minContainerOffset();
    const engine::Vec2 high = m_scrollView->maxContainerOffset();
    const float d = windowSize().width - m_background->getContentSize().width;
    const float spanX = high.x - low.x;
    const float spanY = high.y - low.y;
    // The share says how far the view is between its limits; a span of 0 counts as share 0 and
    // avoids a division by zero.
    const float shareX = spanX != 0 ? (offset.x - low.x) / spanX : 0;
    const float shareY = spanY != 0 ? (offset.y - low.y) / spanY : 0;
    // With d at -400, share 0 puts the image at -400, 0.25 at -300 and 1 at 0, so an image wider
    // than the window covers its full width throughout. Vertically it moves between minus and plus
    // half of kParallaxHeight.
    m_background->setPosition({shareX * (0 - d) + d, shareY * kParallaxHeight - kParallaxHeight / 2});
    m_lastOffset = offset;
}

// A level change can refresh many slots, while the two other accepted kinds concern only the named
// building. That building may have no component; a wall change is still broadcast then.
void CastleLayer::updateBuildInfoCallBack(DataStruct::CastleCallBackType type, const BuildInfo* info) {
    if (!info) return;
    if (type == DataStruct::CB_level_changed) {
        // Locked slots check their conditions again whenever any building changes.
        for (auto& [slotType, component] : m_widgets) {
            if (component->isLocked() || slotType == info->m_type) component->updateBuildInfo();
        }
        return;
    }
    if (type != DataStruct::CB_function_changed && type != DataStruct::CB_train_removed) return;
    BuildComponent* component = findBuildComponentByBuildType(info->m_type);
    if (type == DataStruct::CB_train_removed && component) {
        EffectAniUtil::playSpineAniOnce(component->getSlot(), "Xunlianwancheng", "idle", 0);
    }
    auto castle = CastleProxy::getInstance();
    if (info->m_type == BuildInfo::kWall) {
        Utils::broadcastLayerMessage(LayerMessage::MT_wall_on_fire, Param::createParam(castle->isWallOnFire()));
    } else if (BuildInfo::isProducer(info->m_type) && component) {
        flyCollected(*info, *component);
    }
    if (component) component->updateBuildInfo();
}

void CastleLayer::flyCollected(const BuildInfo& info, BuildComponent& component) {
    const DataStruct::BuildFunRes* production = info.m_funRes.get();
    // A zero hp together with a nonzero earlier stock is taken as a producer that was just
    // emptied; other updates show no icons.
    if (!production || production->hp != 0 || production->stockBeforeUpdate == 0) return;
    const auto* row = ItemManager::getInstance()->getItem<BuildItem>(Item::IT_build, static_cast<int>(info.m_buildId));
    const int capacity = CastleProxy::getInstance()->getMaxCapacity(row);
    if (capacity <= 0) return;
    // The number of icons follows how full the producer was: 250 out of a capacity of 1000 gives
    // 3.
    const int count = flyCount(static_cast<float>(production->stockBeforeUpdate) / static_cast<float>(capacity));
    EffectAniUtil::showFlyRes(count, info.m_type, component.getSlot(), nullptr);
    component.activeBuildFun();
}

// Shows icons for the harvest skill only while its timer is still running. Locked producers, and
// those without building data or capacity, are passed over. No stock is changed here.
void CastleLayer::flyTalentHarvest() {
    const DataStruct::TimerItem* timer =
        TimerManager::getInstance()->getTimerItem(TimerKeys::of(TK_talent_skill, kTalentHarvestSkill));
    const auto* skill = ItemManager::getInstance()->getItem<TalentSkillItem>(Item::IT_talentskill, kTalentHarvestSkill);
    if (!timer || timer->m_time <= 0 || !skill) return;
    auto castle = CastleProxy::getInstance();
    for (int type : producerTypes()) {
        BuildComponent* component = findBuildComponentByBuildType(type);
        const BuildInfo* info = component ? component->getBuildInfo() : nullptr;
        if (!component || component->isLocked() || !info) continue;
        int capacity = 0;
        float rate = 0;
        castle->getMaxCpacityAndRate(static_cast<int>(info->m_buildId), capacity, rate);
        if (capacity <= 0) continue;
        // With a skill value of 2, a rate of 0.05 and a capacity of 1000 the share is 0.36, which
        // flyCount turns into 4 icons.
        const float share = static_cast<float>(skill->m_Value) * rate * 3600 / static_cast<float>(capacity);
        EffectAniUtil::showFlyRes(flyCount(share), type, component->getSlot(), nullptr);
    }
}

// The message is not const because the focus action writes its undo into it.
void CastleLayer::handleEvent(BaseMessage& message) {
    if (auto* show = message.as<ShowBuild>()) {
        switch (show->action) {
            case ShowBuild::A_scroll_to: makeBuildVisibleOnScreen(show->buildType, show->duration, true); break;
            case ShowBuild::A_focus: focusBuildHandler(*show); break;
            case ShowBuild::A_undo_focus: unFocusBuildHandler(*show); break;
            default: break;
        }
        // Read after the switch on purpose: a completed focus has cleared the flag by now, while
        // an undo changed by jumpBuild still has it set and opens the menu of the building it
        // leads to.
        if (show->openMenu) {
            // The old ring goes first, since getArchHud searches by tag and could otherwise return
            // it instead of the new one. The cast yields null if no menu was opened.
            removeArchitectureKeyHUD();
            m_closeArmed = showArchitectureKeyHUDByBuildType(show->buildType, true);
            if (auto* ring = dynamic_cast<ArchitectureKeyHUD*>(getArchHud())) {
                ring->showTaskGuildEffect(static_cast<DataStruct::targetGuideTypes>(show->guideTarget));
            }
        }
        return;
    }
    if (auto* layer = message.as<LayerMessage>()) handleLayerMessage(layer->type, layer->param.get());
}

// Messages that need a value do nothing if Param::read cannot supply it, so a missing parameter is
// ignored.
void CastleLayer::handleLayerMessage(int type, Param* param) {
    switch (type) {
        case LayerMessage::MT_builder_changed: {
            bool free = false;
            if (Param::read(param, free)) updateBuildProcess(free);
            break;
        }
        case LayerMessage::MT_guide_state_changed: switchNewGuideState(HomeGuide::isActive()); break;
        case LayerMessage::MT_talent_skill_used: {
            int skill = 0;
            if (Param::read(param, skill) && skill == kTalentHarvestSkill) flyTalentHarvest();
            break;
        }
        case LayerMessage::MT_task_panel_refresh:
            updateTaskPanel();
            showTaskArrow(false);
            showOnlineRewardArrow(false);
            break;
        case LayerMessage::MT_show_task_arrow: showTaskArrow(true); break;
        case LayerMessage::MT_show_online_reward_arrow: showOnlineRewardArrow(true); break;
        // This message names no single building, so every component and both builder rows are read
        // again.
        case LayerMessage::MT_role_info_answered:
            for (auto& [slotType, component] : m_widgets) component->updateBuildInfo();
            updateBuildProcess(true);
            updateBuildProcess(false);
            break;
        case LayerMessage::MT_battle_warning_changed:
            showAttackWaringEffect(RoleProxy::getInstance()->isBattleWarning());
            break;
        case LayerMessage::MT_online_reward_state:
            // The icon is removed when no reward is left. Otherwise it is created before
            // updateOnlineReward runs, so that there is something to update.
            if (CastleServices::getInstance()->onlineRewardState() == CastleServices::OR_none_left) {
                createOnlineRewardIcon(false);
            } else {
                createOnlineRewardIcon(true);
                updateOnlineReward();
            }
            break;
        case LayerMessage::MT_hud_anim_start: showOpenEffect(); break;
        case LayerMessage::MT_hud_anim_done: restUIEffect(); break;
        case LayerMessage::MT_activity_changed: showEventIcon(); break;
        case LayerMessage::MT_open_chat: resetIdle(); break;
        default: break;
    }
}

// Runs every frame once init has called scheduleUpdate; the background has its own, separately
// timed loop.
void CastleLayer::update(float dt) {
    updateOnlineReward();
    updateTaskArrow(dt);
    keepBubblesClear();
}
