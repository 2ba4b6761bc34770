/*
 * Fills the planet popup from three sources: the planet table's row by planet id, the planet's
 * live record by tile position, and a rest countdown that the timer manager keeps under a key made
 * from the tile id. The parameters are read first, because each of these lookups depends on them.
 * After that a frame update redraws the countdown and the button, while the explore-changed
 * message redraws the number of explorations left and the picture. A click on the button only
 * sends a request and writes no text itself.
 */
#include "world/screens/PlanetExploreInfoLayer.h"

#include <cmath>

#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/PictureItem.h"
#include "config/rows/PlanetItem.h"
#include "config/rows/PlanetRewardItem.h"
#include "core/SoundManager.h"
#include "core/TimerManager.h"
#include "core/UIManager.h"
#include "core/message/LayerMessage.h"
#include "core/util/MapMath.h"
#include "core/util/SkeletonAnimation.h"
#include "core/util/TimeFormat.h"
#include "engine/scene/Actions.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "player/state/RoleProxy.h"
#include "world/state/PlanetProxy.h"

namespace {

constexpr const char* kChannel = "PlanetExploreInfoLayer";
// The tile id is appended, so tile 1234 is looked up as "planet_1234"; a rest timer stored under
// another form would not be found.
constexpr const char* kTimerPrefix = "planet_";
constexpr const char* kIdleAnimation = "idle";
constexpr float kPlanetScale = 0.65f;
constexpr float kRollSeconds = 2.0f;
constexpr float kRoll2Seconds = 2.5f;
constexpr float kFullTurn = 360.0f;
constexpr float kPulseScale = 1.8f;
constexpr float kPulseSeconds = 1.5f;
constexpr float kPulseFadeSeconds = 0.2f;
constexpr std::uint8_t kOpaque = 255;
constexpr float kMessageSeconds = 1.0f;

// The grade text of each property: the text's name, the reward kind and the planet row's value.
struct PropertyText {
    // The first two entries of the table cross over: propTxt1 shows reward kind 2 and propTxt2
    // kind 1. From propTxt3 on, number and kind agree.
    const char* name;
    int kind;
    // A pointer to a member lets one loop read six different columns of the same row, as
    // row->*value.
    int PlanetItem::* value;
};
constexpr PropertyText kProperties[] = {
    {"propTxt1", 2, &PlanetItem::m_civil},   {"propTxt2", 1, &PlanetItem::m_size},
    {"propTxt3", 3, &PlanetItem::m_res},     {"propTxt4", 4, &PlanetItem::m_army},
    {"propTxt5", 5, &PlanetItem::m_warwill}, {"propTxt6", 6, &PlanetItem::m_trade},
};

}  // namespace

const std::string& PlanetExploreInfoLayer::getKey() {
    static const std::string key(Res::path_PlanetExploreLayer);
    return key;
}

// From (2, 3) to (7, 9) the differences are 5 and 6, the root of 61 is 7.81, and the result is 7.
// The squares make the order of the two tiles irrelevant.
int PlanetExploreInfoLayer::tileDistance(int fromX, int fromY, int toX, int toY) {
    const float dx = static_cast<float>(toX - fromX);
    const float dy = static_cast<float>(toY - fromY);
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

PlanetExploreInfoLayer::PlanetExploreInfoLayer() : BaseLayer(getKey()) {}

PlanetExploreInfoLayer::~PlanetExploreInfoLayer() {
    unscheduleUpdate();
}

bool PlanetExploreInfoLayer::init() {
    if (!BaseLayer::init()) return false;
    // Without a chain the popup shows the planet of row 0 at tile (0, 0): empty texts and no picture.
    Param::read(getParam(), m_planetId, m_x, m_y);
    // Must be set before initUI, which already asks for the rest timer under a key built from this
    // id.
    m_tileId = Utils::pointToId(m_x, m_y);
    setEventName(kChannel, Broadcasts::yes);
    initUI();
    return true;
}

std::string PlanetExploreInfoLayer::timerKey() const {
    return kTimerPrefix + std::to_string(m_tileId);
}

void PlanetExploreInfoLayer::initUI() {
    // The pointers are borrowed from the layer's own widgets. They have to be set before
    // updateExploreState and update, which write through them unchecked.
    m_exploreBtn = &widget<engine::Button>("exploreBtn");
    m_distanceText = &widget<engine::Text>("distanceValueTxt");
    m_timeText = &widget<engine::Text>("timeTxt");
    onClick(*m_exploreBtn, [this] { onExploreBtnClick(); });

    widget("rollitem").runAction(engine::RepeatForever::create(engine::RotateBy::create(kRollSeconds, kFullTurn)));
    widget("roll2Bg").runAction(engine::RepeatForever::create(engine::RotateBy::create(kRoll2Seconds, kFullTurn)));
    // The first pulse grows from nothing; effectComplete puts the ring back to this state for the
    // later ones.
    widget("circle").setScale(0);
    runCirclePulse();

    updatePlanetView();
    updateExploreState();
    const auto& city = RoleProxy::getInstance()->m_roleInfo.m_castle.m_rect.origin;
    m_distanceText->setString(Localization::getInstance()->getLocalization(
        "dis.planet", "%d", tileDistance(static_cast<int>(city.x), static_cast<int>(city.y), m_x, m_y)));
    scheduleUpdate();
    showProperties();
}

// One pulse is 1.5 seconds of growth to 1.8 times and 0.2 seconds of fading. Its last step calls
// effectComplete, which starts the next one, so that scale and opacity can be reset between two
// rounds.
void PlanetExploreInfoLayer::runCirclePulse() {
    widget("circle").runAction(engine::Sequence::create({
        engine::ScaleTo::create(kPulseSeconds, kPulseScale),
        engine::FadeOut::create(kPulseFadeSeconds),
        engine::CallFunc::create([this] { effectComplete(); }),
    }));
}

void PlanetExploreInfoLayer::effectComplete() {
    engine::Widget& circle = widget("circle");
    circle.setScale(0);
    // The fade leaves the ring at opacity 0; without this the next pulse would grow unseen.
    circle.setOpacity(kOpaque);
    runCirclePulse();
}

void PlanetExploreInfoLayer::showProperties() {
    const auto planets = PlanetProxy::getInstance();
    const PlanetItem* row = planets->getPlanetPoById(m_planetId);
    auto texts = Localization::getInstance();
    for (const PropertyText& property : kProperties) {
        // A missing planet row and a missing grade both end as null, and the text is then emptied
        // instead of keeping what the layout holds.
        const PlanetRewardItem* grade = row ? planets->getRewardItemById(property.kind, row->*property.value) : nullptr;
        widget<engine::Text>(property.name).setString(grade ? texts->getLocalization(grade->m_name) : std::string());
    }
}

void PlanetExploreInfoLayer::updatePlanetView() {
    engine::Widget& holder = widget("planetLayout");
    // This runs again at each explore-changed message, so the old picture has to go first or the
    // pictures would pile up. If a row or the animation is missing, the holder stays empty.
    holder.removeAllChildren();
    const PlanetItem* row = PlanetProxy::getInstance()->getPlanetPoById(m_planetId);
    if (!row) return;
    const auto* picture = ItemManager::getInstance()->getItem<PictureItem>(Item::IT_picture, row->m_picid);
    if (!picture) return;
    engine::Ref<engine::SkeletonAnimation> planet = Utils::createSkeletonAnimation(picture->m_Image);
    if (!planet) return;
    planet->setAnimation(0, kIdleAnimation, true);
    planet->setScale(kPlanetScale);
    // The planet's picture stands above its origin, as it stands on its tile on the map: its middle goes to the
    // ring's centre.
    const engine::Rect box = planet->getSkeletonBounds();
    // The bounds are multiplied by the picture's scale when it is placed: in a holder 200 wide, a
    // middle at x 20 puts the picture at 100 - 20 * 0.65 = 87.
    const engine::Vec2 middle{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    const engine::Size size = holder.getContentSize();
    planet->setPosition({size.width / 2 - middle.x * kPlanetScale, size.height / 2 - middle.y * kPlanetScale});
    holder.addChild(planet);
}

void PlanetExploreInfoLayer::updateExploreState() {
    const DataStruct::TimerItem* rest = TimerManager::getInstance()->getTimerItem(timerKey());
    // No timer means no rest. The button depends on that alone, so it stays enabled with 0
    // explorations left, and the click then answers with a message.
    m_exploreBtn->setEnabled(rest == nullptr);
    if (rest) {
        showRemaining(rest->m_curSecond);
        return;
    }
    // Without the planet's record the explorations left read 0.
    const DataStruct::PlanetInfo* planet = PlanetProxy::getInstance()->getPlanetInfoByPos(m_x, m_y);
    const int left = planet ? static_cast<int>(planet->m_hp) : 0;
    m_timeText->setString(Localization::getInstance()->getLocalization("exploreTimes.planet", "%d", left));
}

void PlanetExploreInfoLayer::showRemaining(int seconds) {
    m_timeText->setString(
        Localization::getInstance()->getLocalization("remaining.planet", "%d", Utils::getTimeFormt(seconds)));
}

// The timer is polled each frame, so the button comes back when the rest runs out without waiting
// for a message.
void PlanetExploreInfoLayer::update(float /*dt*/) {
    const DataStruct::TimerItem* rest = TimerManager::getInstance()->getTimerItem(timerKey());
    // Once the rest is over the text keeps its last time until the planet's news arrives.
    if (rest) showRemaining(rest->m_curSecond);
    m_exploreBtn->setEnabled(rest == nullptr);
}

void PlanetExploreInfoLayer::onExploreBtnClick() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    const DataStruct::PlanetInfo* planet = PlanetProxy::getInstance()->getPlanetInfoByPos(m_x, m_y);
    // The record is looked up afresh, as the count may have changed since the text was written. A
    // planet without a record is treated like one with none left.
    if (!planet || planet->m_hp < 1) {
        UIManager::getInstance()->showAutoPopMsg(
            Localization::getInstance()->getLocalization("exploreTimesFull.planet"), kMessageSeconds);
        return;
    }
    PlanetProxy::getInstance()->requestPlanetExplore();
}

void PlanetExploreInfoLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    // The message's own data is not read; both redraws look the planet up again by this popup's id
    // and tile.
    if (!layerMessage || layerMessage->type != LayerMessage::MT_planet_explore_changed) return;
    updateExploreState();
    updatePlanetView();
}
