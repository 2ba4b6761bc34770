/*
 * Runs two gauges, one for a building's level job and one for its function, each fed by a callback
 * on a keyed timer in TimerManager. A start method picks the key, shows its panel and registers
 * the callback, which turns the timer into remaining and elapsed seconds and redraws the gauge and
 * its text. The matching stop method unregisters and hides the panel. init() has to come first,
 * because it fills the widget pointers used by the rest. The running flags decide whether a
 * repeated start is ignored and whether the layer may be removed.
 */
#include "home/screens/BuildBarLayout.h"

#include <algorithm>
#include <limits>

#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/rows/BuildItem.h"
#include "config/rows/TechnologyItem.h"
#include "core/TimerItem.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/util/SkeletonAnimation.h"
#include "core/util/StringUtils.h"
#include "core/util/TimeFormat.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Text.h"
#include "home/state/BuildInfo.h"
#include "home/state/CastleProxy.h"
#include "player/state/RoleProxy.h"

namespace {

using DataStruct::BuildInfo;

constexpr const char* kFreeAnimation = "free";
constexpr int kFreeAnimationZ = 1;

struct TimerReading {
    unsigned remaining = 0;
    unsigned elapsed = 0;
    double total = 0;
};

// Negative values become 0 and too large ones the maximum, since converting an out-of-range double
// to unsigned is undefined. Fractions are cut off: 69.5 gives 69.
unsigned toUnsigned(double value) {
    if (value <= 0) return 0;
    if (value >= static_cast<double>(std::numeric_limits<unsigned>::max())) return std::numeric_limits<unsigned>::max();
    return static_cast<unsigned>(value);
}

// A count-up timer holds the elapsed seconds, a countdown the remaining ones.
TimerReading readTimer(const DataStruct::TimerItem& timer) {
    const double whole = timer.m_curSecond;
    TimerReading reading;
    reading.total = timer.m_total;
    // With a total of 100 and a current second of 30, a count-up timer gives 70 remaining and 30
    // elapsed, a countdown 30 remaining and 70 elapsed.
    if (timer.m_isCountUp) {
        reading.remaining = toUnsigned(timer.m_total - whole);
        reading.elapsed = toUnsigned(whole);
    } else {
        reading.remaining = toUnsigned(whole);
        reading.elapsed = toUnsigned(timer.m_total - whole);
    }
    return reading;
}

// A total of 0 counts as finished and gives a full gauge, which also avoids the division by zero.
// The share can exceed 1 when the timer overruns; setSpriteBar clamps it.
float shareOf(const TimerReading& reading) {
    return reading.total > 0 ? static_cast<float>(reading.elapsed / reading.total) : 1.0f;
}

// The training of this building that ends first; on equal times the later one. 0 when none.
std::uint32_t quickestTraining(int buildType) {
    std::uint32_t found = 0;
    std::uint32_t best = 0;
    for (const auto& train : RoleProxy::getInstance()->m_roleInfo.m_castle.m_trainings) {
        if (static_cast<int>(train.m_buildType) != buildType || train.m_trainId == 0) continue;
        // found == 0 marks that nothing was taken yet, so best is not compared before it holds a
        // real time. With 50, 20 and 20 seconds left, the third training wins because of the <=.
        if (found == 0 || train.m_leftSecond <= best) {
            found = train.m_trainId;
            best = train.m_leftSecond;
        }
    }
    return found;
}

}  // namespace

void setSpriteBar(engine::Node* sprite, float progress, bool reversed) {
    if (!sprite) return;
    const float p = std::clamp(progress, 0.0f, 1.0f);
    // Progress 0.25 turns the sprite by 0.75 x 82 = 61.5 degrees, or by -61.5 when reversed.
    const float turn = (1 - p) * BuildBarLayout::kEmptyTurnDegrees;
    sprite->setRotation(reversed ? -turn : turn);
}

const std::string& BuildBarLayout::getKey() {
    static const std::string key(Res::path_BuildingBarLayer);
    return key;
}

BuildBarLayout::BuildBarLayout() : BaseLayer(getKey()) {
    setFullScreenLayout(false);
}

BuildBarLayout::~BuildBarLayout() {
    // The callbacks capture this, so they must not outlive the layer. The keys are kept after a
    // stop, so a key that is not empty does not mean that its bar still runs.
    auto timers = TimerManager::getInstance();
    if (!m_lvTimerKey.empty()) timers->removeItemCallBack(m_lvTimerKey, owner());
    if (!m_funTimerKey.empty()) timers->removeItemCallBack(m_funTimerKey, owner());
}

// The name under which this layer registers its callbacks. Both bars use the same one; their timer
// keys tell them apart.
std::string BuildBarLayout::owner() const {
    return Utils::getMemoryAddress(this);
}

bool BuildBarLayout::init() {
    if (!BaseLayer::init()) return false;
    // The building widget places the layer by its middle.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    m_construction = m_upgrade = m_function = false;
    m_lvTimerKey.clear();
    m_funTimerKey.clear();

    m_lvPanel = &widget("panel_lv");
    m_lvSprite = &widget<engine::Node>(&widget(m_lvPanel, "panel_clip"), "sprite_progress");
    m_lvText = &widget<engine::Text>(m_lvPanel, "txt_fun_time");
    m_funPanel = &widget("panel_fun");
    m_funSprite = &widget<engine::Node>(&widget(m_funPanel, "panel_clip"), "sprite_progress");
    m_funText = &widget<engine::Text>(m_funPanel, "txt_fun_time");
    m_freeButton = &widget("panel_free");
    // Read before anything moves the button, as placeFreeButton() measures its shifts from here.
    m_freeHome = m_freeButton->getPosition();

    m_lvPanel->setVisible(false);
    setSpriteBar(m_lvSprite, 0, true);
    m_lvText->setString("");
    m_funPanel->setVisible(false);
    setSpriteBar(m_funSprite, 0, false);
    m_funText->setString("");

    if (auto free = Utils::createSkeletonAnimation(kFreeAnimation)) {
        free->setAnimation(0, "idle", true);
        const engine::Size size = m_freeButton->getContentSize();
        free->setPosition({size.width / 2, size.height / 2});
        m_freeButton->addChild(free.get(), kFreeAnimationZ);
    }
    m_freeButton->setVisible(false);
    return true;
}

void BuildBarLayout::startLvTimerWithBuildItem(const BuildItem* row, bool construction, std::function<void()> onFree) {
    // While the level bar runs, a further call changes nothing, not even the callback of the free
    // button, so callers may repeat it on each refresh.
    if (!row || isLvBarRunning()) return;
    m_lvPanel->setVisible(true);
    m_freeButton->setVisible(false);
    m_freeButton->setTouchEnabled(true);
    m_freeButton->addClickEventListener([onFree = std::move(onFree)](engine::Widget*) {
        if (onFree) onFree();
    });
    m_construction = construction;
    m_upgrade = !construction;
    m_lvTimerKey = TimerKeys::of(TK_build, row->m_BuildType);
    // Without a timer item the panel is still shown and the bar counts as running, but nothing
    // moves it.
    if (DataStruct::TimerItem* timer = TimerManager::getInstance()->getTimerItem(m_lvTimerKey)) {
        timer->addCallBack(owner(), [this](const DataStruct::TimerItem& item) { updateLvBar(item); });
        // Draws the present state at once instead of waiting for the next callback.
        updateLvBar(*timer);
    }
}

void BuildBarLayout::updateLvBar(const DataStruct::TimerItem& timer) {
    const TimerReading reading = readTimer(timer);
    setSpriteBar(m_lvSprite, shareOf(reading), true);
    // The formatter is given an int, so the unsigned seconds are capped first; a larger value
    // would turn negative in the cast.
    m_lvText->setString(Utils::getTimeFormt(static_cast<int>(std::min<unsigned>(reading.remaining, INT32_MAX))));
    // With nothing left to finish, the button goes. Otherwise it appears once the remaining time
    // fits into the free time: with 300 free seconds it comes at 300 remaining, not at 301.
    if (reading.remaining == 0) {
        m_freeButton->setVisible(false);
    } else if (!m_freeButton->isVisible() &&
               CastleProxy::getInstance()->getFreeTime() >= static_cast<long long>(reading.remaining)) {
        // Once offered, the free finish stays offered until the job ends.
        m_freeButton->setVisible(true);
    }
}

void BuildBarLayout::stopLvTimer() {
    if (!isLvBarRunning()) return;
    m_construction = m_upgrade = false;
    TimerManager::getInstance()->removeItemCallBack(m_lvTimerKey, owner());
    m_lvPanel->setVisible(false);
    m_freeButton->setVisible(false);
    // Drops the stored callback along with whatever it captured.
    m_freeButton->addClickEventListener(nullptr);
}

void BuildBarLayout::startFunTimer(const BuildItem* row) {
    // A running function bar keeps the timer it started with, even if another training has become
    // the quickest. To choose again, the caller must call stopFunTimer() first.
    if (!row || m_function) return;
    const int type = row->m_BuildType;
    if (type >= BuildInfo::kFirstTraining && type <= BuildInfo::kLastTraining) {
        if (const std::uint32_t train = quickestTraining(type); train != 0) {
            m_funTimerKey = TimerKeys::train(static_cast<int>(train));
        }
    } else if (type == BuildInfo::kScience) {
        const std::uint32_t tech = RoleProxy::getInstance()->m_roleInfo.m_castle.m_technology.m_techId;
        if (tech != 0) {
            // The timer key is built from the owner in the technology's row, not from the
            // technology id, so the row has to be looked up.
            const auto* research =
                ItemManager::getInstance()->getItem<TechnologyItem>(Item::IT_magic, static_cast<int>(tech));
            if (research) m_funTimerKey = TimerKeys::of(TK_tech, research->m_MagicOwner);
        }
    } else {
        m_funTimerKey = TimerKeys::work(type);
    }
    if (m_funTimerKey.empty()) return;
    m_funPanel->setVisible(true);
    // Set whether or not the timer item exists, so canRemove() keeps the layer as long as the
    // function counts as running.
    m_function = true;
    if (DataStruct::TimerItem* timer = TimerManager::getInstance()->getTimerItem(m_funTimerKey)) {
        timer->addCallBack(owner(), [this](const DataStruct::TimerItem& item) { updateFunBar(item); });
        updateFunBar(*timer);
    }
}

void BuildBarLayout::updateFunBar(const DataStruct::TimerItem& timer) {
    const TimerReading reading = readTimer(timer);
    setSpriteBar(m_funSprite, shareOf(reading), false);
    m_funText->setString(Utils::getTimeFormt(static_cast<int>(std::min<unsigned>(reading.remaining, INT32_MAX))));
}

void BuildBarLayout::stopFunTimer() {
    // Makes a stop without a start harmless; the building widget calls this on every refresh where
    // a gauge exists.
    if (!m_function) return;
    m_function = false;
    TimerManager::getInstance()->removeItemCallBack(m_funTimerKey, owner());
    m_funPanel->setVisible(false);
}

bool BuildBarLayout::canRemove() const {
    return !isLvBarRunning() && !m_function;
}

void BuildBarLayout::placeFreeButton(engine::Vec2 worldShift) {
    engine::Node* parent = m_freeButton->getParent();
    if (!parent) return;
    // The shift is a distance, but convertToNodeSpace() converts points. Subtracting the converted
    // origin cancels the parent's position and leaves its scale: with the parent at (100, 50) and
    // scale 0.5, a shift of (10, 0) becomes (-180, -100) - (-200, -100) = (20, 0). Adding it to
    // m_freeHome keeps repeated calls from piling up.
    const engine::Vec2 local = parent->convertToNodeSpace(worldShift) - parent->convertToNodeSpace({0, 0});
    m_freeButton->setPosition(m_freeHome + local);
}

bool BuildBarLayout::isFreeButtonShown() const {
    // The pointer is null until init() has run.
    return m_freeButton && m_freeButton->isVisible();
}

void BuildBarLayout::setStateWithHud(float scale, bool animate) {
    for (engine::Widget* panel : {m_funPanel, m_lvPanel}) {
        // An animation still under way would otherwise go on changing the scale against the new
        // one.
        panel->stopAllActions();
        if (animate) {
            panel->runAction(engine::ScaleTo::create(kScaleSeconds, scale));
        } else {
            panel->setScale(scale);
        }
    }
}
