/*
 * Keeps one building slot in step with the player record. updateBuildInfo() is the main entry: it
 * looks the building up by the slot's tag, then passes it on to the finish animations, the level
 * label, the lock, the gauge and the product icon. The last level and state seen are remembered
 * between refreshes, so a change can be told from a mere repeat. The gauge is created when a job
 * or function needs it and dropped when neither of its bars runs. setBuildComponent() has to come
 * before the rest, as without a slot there is no building to find.
 */
#include "home/screens/BuildComponent.h"

#include "Protocol/MsgDefine.pb.h"
#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/rows/BuildItem.h"
#include "config/rows/PictureItem.h"
#include "core/SoundManager.h"
#include "core/UIFactory.h"
#include "core/effect/EffectAniUtil.h"
#include "core/message/Request.h"
#include "core/util/CoverClearance.h"
#include "core/util/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "home/screens/BuildBarLayout.h"
#include "home/screens/CastleServices.h"
#include "home/state/BuildInfo.h"
#include "home/state/CastleProxy.h"
#include "player/state/RoleProxy.h"
#include "player/state/SpeedUpProxy.h"

namespace {

using DataStruct::BuildInfo;

constexpr int kFinishAnimationZ = 10;

const BuildItem* rowOf(const BuildInfo& info) {
    return ItemManager::getInstance()->getItem<BuildItem>(Item::IT_build, static_cast<int>(info.m_buildId));
}

// Whether the function gauge shows for the building.
bool functionRuns(const BuildInfo& info) {
    const auto& castle = RoleProxy::getInstance()->m_roleInfo.m_castle;
    const int type = info.m_type;
    // Trainings are matched by building type, so one entry for this building is enough, however
    // many there are.
    if (type >= BuildInfo::kFirstTraining && type <= BuildInfo::kLastTraining) {
        for (const auto& train : castle.m_trainings) {
            if (static_cast<int>(train.m_buildType) == type) return true;
        }
        return false;
    }
    if (type == BuildInfo::kHospital || type == BuildInfo::kGrave) {
        // m_relive can be null, so it is tested before its state is read.
        return info.m_relive && info.m_relive->state == DataStruct::BuildFunSoldierRelive::S_work;
    }
    if (type == BuildInfo::kScience) return castle.m_technology.m_techId != 0;
    // Other types, producers among them, get no function gauge.
    return false;
}

// Null means no sound, for a type whose resource is not 0, 1 or 2; the caller tests for it.
const char* collectSound(int type) {
    switch (BuildInfo::producerResource(type)) {
        case 0: return "UI_23";
        case 1: return "UI_27";
        case 2: return "UI_28";
        default: return nullptr;
    }
}

}  // namespace

BuildComponent::~BuildComponent() {
    // The animation is also a child of the effect layout and can outlive this component, so its
    // pending listener is taken off here.
    if (m_subBuild) m_subBuild->setCompleteListener(nullptr);
}

void BuildComponent::setBuildComponent(engine::Widget* slot) {
    m_slot = slot;
    // Taking over the present level and state keeps the first refresh from playing a finish
    // animation for work that was done before the screen opened.
    if (const BuildInfo* info = getBuildInfo()) {
        m_lastLevel = info->m_level;
        m_lastState = info->m_state;
    }
    // Called here and not from a constructor, where a virtual call would not reach the subclass.
    setupProductIcon();
}

int BuildComponent::getBuildType() const {
    return m_slot ? m_slot->getTag() : 0;
}

BuildInfo* BuildComponent::getBuildInfo() const {
    // Looked up anew on each call and null without a slot or a building, so callers test the
    // result.
    return m_slot ? RoleProxy::getInstance()->getBuildInfo(m_slot->getTag()) : nullptr;
}

void BuildComponent::addSubBuildAnimation(int pictureId, engine::Widget* effectLayout) {
    if (!effectLayout) return;
    const auto* picture = ItemManager::getInstance()->getItem<PictureItem>(Item::IT_picture, pictureId);
    if (!picture) return;
    m_subBuild = Utils::createSkeletonAnimation(picture->m_Image);
    // A missing layout, picture or animation leaves the slot without its own animation; the
    // methods that use m_subBuild test it for that reason.
    if (!m_subBuild) return;
    m_subBuild->setAnimation(0, "idle", true);
    const engine::Size size = effectLayout->getContentSize();
    m_subBuild->setPosition({size.width / 2, size.height / 2});
    effectLayout->addChild(m_subBuild.get());
}

void BuildComponent::updateBuildInfo() {
    BuildInfo* info = getBuildInfo();
    if (info && info->m_state > BuildInfo::S_lock) {
        m_active = true;
        // Must run while the remembered level and state are still the old ones; it overwrites them
        // at its end.
        checkToPlayUpgradeAni(*info);
        setBuildLv(info->m_level);
        setLockState(false);
        doBuildBarLogic(*info);
        // Comes after the gauge logic because the producer's version asks isLvBarRunning() before
        // it changes the building's animation.
        updateProductInfo();
        return;
    }
    // A locked slot can still be active: it becomes so when its row exists and both build
    // conditions hold. Otherwise it stays inactive, and a failed condition leaves its message for
    // getConditionMessage().
    m_active = false;
    if (info) {
        if (const BuildItem* row = rowOf(*info)) {
            auto castle = CastleProxy::getInstance();
            // The second condition is tried only when the first holds; the message tells the first unmet one.
            if (castle->checkBuildCond(row->m_ConditionId1, m_conditionMessage) &&
                castle->checkBuildCond(row->m_ConditionId2, m_conditionMessage)) {
                m_conditionMessage.clear();
                m_active = true;
            }
        }
    }
    setBuildLv(-1);
    setLockState(true);
}

void BuildComponent::setBuildLv(int level) {
    if (!m_slot) return;
    auto* label = dynamic_cast<engine::Text*>(m_slot->findDescendant("word_lv"));
    engine::Node* back = m_slot->findDescendant("img_nameback");
    // Only -1 hides the label and its background; level 0 is shown as 0.
    const bool shown = level != -1;
    if (label) {
        label->setVisible(shown);
        if (shown) label->setString(std::to_string(level));
    }
    if (back) back->setVisible(shown);
}

void BuildComponent::setLockState(bool locked) {
    // Stored before the slot test, so isLocked() is right even without a slot.
    m_locked = locked;
    if (!m_slot) return;
    if (engine::Node* lock = m_slot->findDescendant("anime_lock")) lock->setVisible(locked);
    if (!m_subBuild) return;
    const BuildInfo* info = getBuildInfo();
    // The building's own animation stays hidden while the slot is locked or first being built. The
    // bank needs more: its animation shows only when bankMatured() holds, and that is asked again
    // only when this method runs.
    bool shown = !locked && info && info->m_state > BuildInfo::S_new;
    if (shown && getBuildType() == BuildInfo::kBank) shown = CastleServices::getInstance()->bankMatured();
    m_subBuild->setVisible(shown);
}

void BuildComponent::checkToPlayUpgradeAni(const BuildInfo& info) {
    // Going from level 3 to 4 plays the upgrade animation, provided the building was already past
    // S_new. A first construction may raise the level too, but its last state is still S_new, so
    // it falls to the second branch. Both tests rely on the numeric order of the states.
    if (m_lastState > BuildInfo::S_new && m_lastLevel < info.m_level) {
        EffectAniUtil::playSpineAniOnce(m_slot, kUpgradeDone, "idle", kFinishAnimationZ);
    } else if (m_lastState <= BuildInfo::S_new && m_lastState >= BuildInfo::S_lock &&
               info.m_state >= BuildInfo::S_update) {
        EffectAniUtil::playSpineAniOnce(m_slot, kBuildDone, "idle", kFinishAnimationZ);
    }
    // Remembered on every call, so each change plays its animation once.
    m_lastState = info.m_state;
    m_lastLevel = info.m_level;
}

void BuildComponent::ensureBar() {
    // Does nothing when a gauge exists, so callers can ask for one before each use. They must
    // still test m_bar, because creation can fail.
    if (m_bar || !m_slot) return;
    engine::Node* parent = m_slot->getParent();
    // The gauge hangs in the slot's grandparent, not in the slot, so the slot's middle goes
    // through world space to reach that node's coordinates.
    engine::Node* city = parent ? parent->getParent() : nullptr;
    if (!city) return;
    auto layer = UIFactory::getInstance()->createLayer(BuildBarLayout::getKey());
    m_bar = engine::Ref<BuildBarLayout>(dynamic_cast<BuildBarLayout*>(layer.get()));
    if (!m_bar) return;
    const engine::Size size = m_slot->getContentSize();
    const engine::Vec2 middle = m_slot->convertToWorldSpace({size.width / 2, size.height / 2});
    m_bar->setPosition(city->convertToNodeSpace(middle));
    city->addChild(m_bar.get(), kBarZ);
    // A gauge made while the ring menu is open missed showArchHud(), so it takes the larger scale
    // here, without animation.
    const bool ringOpen = city->getChildByTag(kRingMenuTag) != nullptr;
    m_bar->setStateWithHud(ringOpen ? kBarScaleWithRing : kBarScale, false);
}

void BuildComponent::dropBarIfIdle() {
    // One bar ending is not enough: the layer stays while the other still runs.
    if (!m_bar || !m_bar->canRemove()) return;
    m_bar->removeFromParent();
    m_bar = nullptr;
}

void BuildComponent::doBuildBarLogic(const BuildInfo& info) {
    const BuildItem* row = rowOf(info);
    if (info.m_state == BuildInfo::S_new || info.m_state == BuildInfo::S_update) {
        ensureBar();
        // Repeating this on each refresh is fine, since a running level bar ignores the call.
        if (m_bar) m_bar->startLvTimerWithBuildItem(row, info.m_state == BuildInfo::S_new, [this] { accFreeTime(); });
    } else if (m_bar) {
        m_bar->stopLvTimer();
        // If the layer is dropped here although a function is about to show, the second half below
        // creates a new one.
        dropBarIfIdle();
    }
    if (functionRuns(info)) {
        ensureBar();
        if (m_bar) {
            // Restarted on every refresh, so that the gauge follows the current training or research.
            m_bar->stopFunTimer();
            m_bar->startFunTimer(row);
        }
    } else if (m_bar) {
        m_bar->stopFunTimer();
        dropBarIfIdle();
    }
}

void BuildComponent::playSubBuildAni(const std::string& first, const std::string& then) {
    if (!m_subBuild) return;
    m_subBuild->setAnimation(0, first, false);
    // A plain pointer is captured because the listener is stored in the animation itself; a
    // counted reference would make it keep itself alive.
    engine::SkeletonAnimation* animation = m_subBuild.get();
    m_subBuild->setCompleteListener([animation, then](engine::TrackEntry&, int) {
        animation->setAnimation(0, then, true);
        // A looping animation reports completion after each round, so a listener left in place
        // would restart it every time.
        animation->setCompleteListener(nullptr);
    });
}

void BuildComponent::activeBuild() {
    if (getBuildType() == BuildInfo::kMilitaryTent) playSubBuildAni("dianji", "idle");
}

void BuildComponent::activeBuildFun() {
    if (BuildInfo::isProducer(getBuildType())) playSubBuildAni("caiji", "idle");
}

bool BuildComponent::canAccFreeTime() const {
    return m_bar && m_bar->isFreeButtonShown();
}

void BuildComponent::accFreeTime() {
    // The offer is checked again here, so a call without a visible free button does nothing.
    if (!canAccFreeTime()) return;
    if (const BuildInfo* info = getBuildInfo()) {
        SpeedUpProxy::getInstance()->useFreeSpeedUp(static_cast<int>(info->m_buildId));
    }
}

void BuildComponent::showArchHud(bool animate) {
    if (m_bar) m_bar->setStateWithHud(kBarScaleWithRing, animate);
}

void BuildComponent::removeArchHud(bool animate) {
    if (m_bar) m_bar->setStateWithHud(kBarScale, animate);
}

std::vector<engine::Rect> BuildComponent::gaugeAreasWithRing() const {
    std::vector<engine::Rect> found;
    if (!m_bar || !m_bar->isVisible()) return found;
    // The two dials are what grows with the ring, each about its own anchor: a box drawn under one grows with it
    // about that point. The rest (the free-finish button) keeps its size.
    for (const char* name : {"panel_lv", "panel_fun"}) {
        const auto* dial = m_bar->findWidget<engine::Widget>(name);
        if (!dial || !dial->isVisible()) continue;
        const float scale = dial->getScaleX();
        // Keeps the division below from dividing by zero.
        if (scale <= 0) continue;
        // A dial at scale 0.6 gives 1 / 0.6, about 1.67: a box starting 30 points left of the
        // pivot then starts 50 left, and a width of 60 becomes 100. At full size the factor is 1
        // and the boxes stay as they are.
        const float grow = kBarScaleWithRing / scale;
        const engine::Size size = dial->getContentSize();
        const engine::Vec2 anchor = dial->getAnchorPoint();
        const engine::Vec2 pivot = dial->convertToWorldSpace({size.width * anchor.x, size.height * anchor.y});
        for (const engine::Rect& box : Utils::coveringAreas(*dial)) {
            found.emplace_back(pivot + (box.origin - pivot) * grow, box.size * grow);
        }
    }
    if (m_bar->isFreeButtonShown()) found.push_back(m_bar->getFreeButton().getWorldBoundingBox());
    return found;
}

void BuildComponent::placeProductIcon(engine::Vec2 worldShift) {
    engine::Node* parent = m_productIcon ? m_productIcon->getParent() : nullptr;
    if (!parent) return;
    // The difference of two converted points turns the screen shift into the parent's coordinates
    // without its position. It is added to m_productHome, so a new shift replaces the last one.
    const engine::Vec2 local = parent->convertToNodeSpace(worldShift) - parent->convertToNodeSpace({0, 0});
    m_productIcon->setPosition(m_productHome + local);
}

bool BuildComponent::isSuggestPickUp() const {
    return m_productIcon && !m_locked && m_productIcon->isVisible();
}

void BuildComponent::pickUpProduction() {
    // Sends the collect request but leaves the icon showing; the producer's override hides it.
    // Without a building the id sent is 0.
    if (!m_productIcon) return;
    if (const char* sound = collectSound(getBuildType())) SoundManager::getInstance()->playEffect(sound);
    const BuildInfo* info = getBuildInfo();
    MsgProto::MsgC2SReqBuildGetRes request;
    request.set_m_buildid(info ? info->m_buildId : 0);
    sendRequest(std::move(request), false);
}

bool BuildComponent::isLvBarRunning() const {
    return m_bar && m_bar->isLvBarRunning();
}

std::string BuildComponent::currentSubAnimation() const {
    if (!m_subBuild) return {};
    const engine::TrackEntry* current = m_subBuild->getCurrent(0);
    // An empty track gives an empty name, which differs from every named animation, so a caller
    // comparing names will start its own.
    return current ? current->getAnimationName() : std::string();
}
