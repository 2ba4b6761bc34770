/*
 * Fills a map sign for whatever record stands on a tile, and fills it anew when the sign is
 * reused. updateInfo resets the widgets to the looks init stored, then picks a fill method by the
 * record's type. Two clocks move the figures afterwards: guild buildings get a one-second callback
 * on their progress text, while super mines and planets set m_counter, which turns on the
 * per-frame update. Both work from timers and stored members, so the record is not needed after
 * the fill. The box methods and liftCounter let a caller find the visible parts on the screen and
 * raise the counter.
 */
#include "world/screens/BuildingSignLayer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/DungeonItem.h"
#include "config/rows/GuildBuildItem.h"
#include "config/rows/PlanetItem.h"
#include "config/rows/ResourceItem.h"
#include "config/rows/TurretItem.h"
#include "core/TimerManager.h"
#include "core/util/FigureText.h"
#include "core/util/MapMath.h"
#include "core/util/StringUtils.h"
#include "core/util/TimeFormat.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "player/state/CastleInfo.h"
#include "player/state/RoleProxy.h"
#include "world/state/BigMapProxy.h"
#include "world/state/WorldRecords.h"

namespace {

// EResOwner.
constexpr int kNone = 0;
constexpr int kSelf = 1;
constexpr int kFriend = 2;
constexpr int kEnemy = 3;
constexpr int kGuildMember = 4;

// Resource types of the resources table.
constexpr int kDungeonNpc = 6;
constexpr int kRelicNpc = 7;
constexpr bool isSuperMine(int resType) {
    return resType == 8 || resType == 9 || resType == 10;
}

constexpr float kSecondsPerHour = 3600;
constexpr float kProgressInterval = 1.0f;

// resetWidgets hides exactly these, so a relation image used by a fill method must be listed here
// or it would stay on a reused sign.
const char* const kRelationImages[] = {"img_player", "img_alliance", "img_enemy", "img_free"};

std::string tagged(const std::string& shortName, const std::string& name) {
    return Utils::guildTaggedName(shortName, name);
}

std::string text(const std::string& key) {
    return Localization::getInstance()->getLocalization(key);
}

std::string number(long long value) {
    return std::to_string(value);
}

template <typename Row>
const Row* row(Item::ItemType type, std::uint32_t id) {
    return ItemManager::getInstance()->getItem<Row>(type, static_cast<int>(id));
}

}  // namespace

const std::string& BuildingSignLayer::getKey() {
    static const std::string key(Res::path_BuildingSignLayer);
    return key;
}

// Carries a synced value forward to now and keeps it between 0 and the maximum: 900 at 2 per
// second after 100 seconds would be 1100 and gives 1000 when that is the maximum. The inner max
// keeps the upper bound from falling below 0, since std::clamp needs its bounds in order.
double BuildingSignLayer::buildValueAt(double value, double ratePerSecond, double secondsSince, double max) {
    return std::clamp(ratePerSecond * secondsSince + value, 0.0, std::max(0.0, max));
}

// 250 of 1000 gives 25. A maximum of 0, as for a building without a table row, gives 0 instead of
// a division by zero.
float BuildingSignLayer::percentOf(double value, double max) {
    if (max <= 0) return 0;
    return static_cast<float>(value / max * 100);
}

// The rate is per hour and the time in seconds: 1000 at 3600 per hour is 990 after 10 seconds. An
// emptied mine stays at 0.
float BuildingSignLayer::mineLeftAfter(float amount, float perHour, double seconds) {
    return std::max(0.0f, amount - static_cast<float>(perHour / kSecondsPerHour * seconds));
}

BuildingSignLayer::BuildingSignLayer() : BaseLayer(getKey()) {
    // A sign keeps its designed size wherever it stands on the map.
    setFullScreenLayout(false);
}

BuildingSignLayer::~BuildingSignLayer() {
    unscheduleUpdate();
}

bool BuildingSignLayer::init() {
    if (!BaseLayer::init()) return false;
    setIgnoreAnchorPointForPosition(false);
    // The designed looks have to be stored before the first fill changes them; resetWidgets,
    // prepareForRefill and liftCounter all work back to these values.
    m_layoutNameColor = widget<engine::Text>("word_name").getTextColor();
    const auto& progress = widget<engine::Text>("Text_progress");
    m_layoutProgressColor = progress.getTextColor();
    m_layoutProgressText = progress.getString();
    m_layoutPercent = widget<engine::LoadingBar>("LoadingBar_building").getPercent();
    m_layoutOpacity = getOpacity();
    m_layoutCascadesOpacity = isCascadeOpacityEnabled();
    m_layoutCounterY = widget("superMineTimeTxt").getPosition().y;
    m_layoutProgressY = widget("panel_progress").getPosition().y;
    return true;
}

namespace {

// A node's box on the screen, as it would stand at `y` in its parent.
engine::Rect screenBoxAt(const engine::Node& node, float y) {
    const engine::Size size = node.getContentSize();
    const engine::Vec2 anchor = node.getAnchorPoint();
    // Finds the lower left corner from the anchor: a node of 40 by 20 at (100, 50) with a centred
    // anchor starts at (80, 40). The height comes in as y so that counterBox can ask about a place
    // where the node does not stand.
    const engine::Vec2 low(node.getPosition().x - anchor.x * size.width, y - anchor.y * size.height);
    const engine::Node* parent = node.getParent();
    if (!parent) return {low, size};
    const engine::Vec2 from = parent->convertToWorldSpace(low);
    const engine::Vec2 to = parent->convertToWorldSpace(low + engine::Vec2(size.width, size.height));
    // Minimum and absolute difference keep the size positive even if a parent is mirrored and the
    // two corners change sides.
    return {{std::min(from.x, to.x), std::min(from.y, to.y)}, {std::abs(to.x - from.x), std::abs(to.y - from.y)}};
}

}  // namespace

// Gives boxes for plates that can be seen, so a sign outside the shown tree gives none, and a
// tower or super mine, whose level plate is hidden, gives only the name's.
std::vector<engine::Rect> BuildingSignLayer::plateBoxes() const {
    std::vector<engine::Rect> boxes;
    if (!isShownInTree()) return boxes;
    for (const char* part : {"panel_level", "panel_name"}) {
        const engine::Node* node = findWidget<engine::Widget>(part);
        if (node && node->isVisible()) boxes.push_back(screenBoxAt(*node, node->getPosition().y));
    }
    return boxes;
}

std::optional<engine::Rect> BuildingSignLayer::counterBox(bool whereItStands) const {
    if (!isShownInTree()) return std::nullopt;
    // A lifted counter already stands higher in the layout, so the lift is taken off again unless
    // the caller wants its present place. The answer for the unlifted place is then the same
    // before and after liftCounter.
    const float lift = m_counterLifted && !whereItStands ? kCounterLift : 0;
    if (const auto* bar = findWidget<engine::Widget>("panel_progress"); bar && bar->isVisible())
        return screenBoxAt(*bar, bar->getPosition().y - lift);
    // The text is emptied on a reset, not hidden, so an empty string has to count as no counter.
    // The progress bar is tried first and wins if both show.
    if (const auto* counter = findWidget<engine::Text>("superMineTimeTxt");
        counter && counter->isVisible() && !counter->getString().empty())
        return screenBoxAt(*counter, counter->getPosition().y - lift);
    return std::nullopt;
}

// Starts from the layout heights and not from the present ones, so a second call with true does
// not lift the counter twice.
void BuildingSignLayer::liftCounter(bool lifted) {
    m_counterLifted = lifted;
    const float lift = lifted ? kCounterLift : 0;
    widget("superMineTimeTxt").setPositionY(m_layoutCounterY + lift);
    widget("panel_progress").setPositionY(m_layoutProgressY + lift);
}

// Puts back the opacity settings, which resetWidgets does not touch; the contents still need
// updateInfo afterwards. The node's running work is ended before the opacity is restored, not
// after.
void BuildingSignLayer::prepareForRefill() {
    cleanup();
    setCascadeOpacityEnabled(m_layoutCascadesOpacity);
    setOpacity(m_layoutOpacity);
}

// Returns the widgets that the fill methods change to a known state, so each of them only has to
// set what differs. A city's report icon would otherwise stay when the sign next shows a mine. The
// lift of the counter is kept.
void BuildingSignLayer::resetWidgets() {
    auto& name = widget<engine::Text>("word_name");
    name.setString("");
    name.setTextColor(m_layoutNameColor);
    widget<engine::Text>("word_level").setString("");
    widget<engine::Text>("superMineTimeTxt").setString("");
    widget("icon_sign").setVisible(false);
    widget("panel_name").setVisible(true);
    widget("panel_level").setVisible(true);
    widget("panel_stats").setVisible(true);
    widget("panel_progress").setVisible(false);
    for (const char* image : kRelationImages) widget(image).setVisible(false);
    auto& progress = widget<engine::Text>("Text_progress");
    // The callback of an earlier guild building has to go, or it would keep writing build figures
    // into the text. The key is the text's own address, the same one fillGuildBuilding schedules
    // with.
    progress.unschedule(Utils::getMemoryAddress(&progress));
    progress.setString(m_layoutProgressText);
    progress.setTextColor(m_layoutProgressColor);
    widget<engine::LoadingBar>("LoadingBar_building").setPercent(m_layoutPercent);
    m_counter = Counter::none;
}

// Resetting and unscheduling come before the lookup, so a tile with nothing on it leaves a sign
// with empty texts and no work in its frames.
void BuildingSignLayer::updateInfo(const engine::Vec2& tile) {
    resetWidgets();
    unscheduleUpdate();
    const auto* element = BigMapProxy::getInstance()->getMapElement(tile);
    if (!element) return;
    // The first matching type wins, so if one record type derives from another, the derived one
    // must be tested earlier in this chain.
    if (const auto* city = dynamic_cast<const DataStruct::CastleInfo*>(element)) {
        fillCity(*city);
    } else if (const auto* build = dynamic_cast<const DataStruct::WorldBuild*>(element)) {
        fillGuildBuilding(*build);
    } else if (const auto* mine = dynamic_cast<const DataStruct::ResourceInfo*>(element)) {
        fillMine(*mine);
    } else if (const auto* tower = dynamic_cast<const DataStruct::TowerInfo*>(element)) {
        fillTower(*tower);
    } else if (const auto* npc = dynamic_cast<const DataStruct::NPCInfo*>(element)) {
        fillNpc(*npc);
    } else if (const auto* planet = dynamic_cast<const DataStruct::PlanetInfo*>(element)) {
        fillPlanet(*planet);
    }
    // Only a sign with a counter has work in its frames; the map holds hundreds of signs without one.
    if (m_counter != Counter::none) scheduleUpdate();
}

void BuildingSignLayer::showName(const std::string& name, int relation) {
    // Towers, NPCs, planets and free mines pass kNone: only cities, guild buildings and held mines are coloured.
    auto& word = widget<engine::Text>("word_name");
    word.setString(name);
    // Other relations keep the layout's colour, which resetWidgets has just restored.
    if (relation == kSelf) {
        word.setTextColor(kOwnColor);
    } else if (relation == kGuildMember) {
        word.setTextColor(kGuildColor);
    }
}

void BuildingSignLayer::showRelation(const char* image) {
    if (image) widget(image).setVisible(true);
}

void BuildingSignLayer::fillCity(const DataStruct::CastleInfo& city) {
    // The city id decides whether the fixed text replaces the tagged name, while the colour
    // follows m_owner.
    const bool own = RoleProxy::getInstance()->isMyselfCastle(city.m_cityId);
    showName(own ? text("MyCastle.BuildingSignLayer") : tagged(city.m_guildShortName, city.m_name), city.m_owner);
    widget<engine::Text>("word_level").setString(number(city.m_level));
    if (city.m_reportId != 0) widget("icon_sign").setVisible(true);
}

void BuildingSignLayer::fillGuildBuilding(const DataStruct::WorldBuild& build) {
    const auto* item = row<GuildBuildItem>(Item::IT_alliancebuild, build.m_tableId);
    if (item) {
        const std::string rowName = text(item->m_Name);
        const bool plain =
            build.m_friendType == kSelf || build.m_friendType == kGuildMember || build.m_guildShortName.empty();
        showName(plain ? rowName : tagged(build.m_guildShortName, rowName), build.m_friendType);
        widget<engine::Text>("word_level").setString(number(item->m_Level));
    }
    if (build.m_reportId != 0) widget("icon_sign").setVisible(true);
    // Two relations are at work here: m_friendType tags and colours the name, m_holderType picks
    // the image. A guild member's hold shows img_player, whereas mines, towers and NPCs show
    // img_alliance for a guild member.
    if (build.m_holderType == kSelf || build.m_holderType == kGuildMember) {
        showRelation("img_player");
    } else if (build.m_holderType == kFriend) {
        showRelation("img_alliance");
    } else if (build.m_holderType == kEnemy) {
        showRelation("img_enemy");
    }
    widget("panel_progress").setVisible(true);

    // These copies are all showBuildProgress needs, so no pointer to the record is kept between
    // ticks. Without a table row the maximum is 0 and the callback is never started.
    m_buildValue = build.m_curValue;
    m_buildRate = build.m_hpSpeed;
    m_buildSyncTime = build.m_syncTime;
    m_buildMax = item ? item->m_BuildValue : 0;
    if (!showBuildProgress()) return;
    // The text carries the callback, so that it ends with the text.
    auto& progress = widget<engine::Text>("Text_progress");
    progress.schedule(
        [this, &progress](float) {
            if (!showBuildProgress()) progress.unschedule(Utils::getMemoryAddress(&progress));
        },
        kProgressInterval, Utils::getMemoryAddress(&progress));
}

// Draws the value as of now and returns whether it can still change, which starts and ends the
// callback. With 500 synced 60 seconds ago, a rate of 5 and a maximum of 1000 it shows 800 and
// returns true; at 100 seconds it shows 1000 and returns false. A rate of 0 returns false at once.
bool BuildingSignLayer::showBuildProgress() {
    auto& progress = widget<engine::Text>("Text_progress");
    auto& bar = widget<engine::LoadingBar>("LoadingBar_building");
    const auto showValue = [&](double value, engine::Color color) {
        progress.setTextColor(color);
        progress.setString(number(static_cast<long long>(value)) + "/" + number(static_cast<long long>(m_buildMax)));
        bar.setPercent(percentOf(value, m_buildMax));
    };
    if (m_buildRate == 0) {
        showValue(m_buildValue, kRisingColor);
        return false;
    }
    // Worked out from the synced value each time instead of adding up ticks, so a late or skipped
    // tick leaves no error behind.
    const auto since = static_cast<double>(TimerManager::getInstance()->getSeverTime() - m_buildSyncTime);
    const double current = buildValueAt(m_buildValue, m_buildRate, since, m_buildMax);
    showValue(current, m_buildRate < 1 ? kFallingColor : kRisingColor);
    return current > 0 && current < m_buildMax;
}

void BuildingSignLayer::fillMine(const DataStruct::ResourceInfo& mine) {
    widget("panel_name").setVisible(true);
    widget<engine::Text>("word_level").setString(number(mine.m_level));
    if (isSuperMine(mine.m_resType)) {
        widget("panel_stats").setVisible(false);
        widget("panel_level").setVisible(false);
        m_counter = Counter::superMine;
        // Both names carry the mine's id and are kept as members because update looks the
        // cool-down up by name in every frame.
        m_coolDownTimer = "super_mine_" + number(mine.m_mineId);
        m_collectTimer = "super_mine_collect_" + number(mine.m_mineId);
        m_gatherPerHour = mine.m_collectAllSpeed;
        auto timers = TimerManager::getInstance();
        auto& counter = widget<engine::Text>("superMineTimeTxt");
        const auto* coolDown = timers->getTimerItem(m_coolDownTimer);
        const bool coolingDown = coolDown && coolDown->m_curSecond != 0;
        const auto* collect = timers->getTimerItem(m_collectTimer);
        m_mineRemaining = static_cast<float>(mine.m_hp);
        // The synced amount is reduced for the seconds on the collect timer: 5000 at 7200 per hour
        // with 600 seconds gives 3800. update goes on counting down from this figure.
        if (collect) m_mineRemaining = mineLeftAfter(m_mineRemaining, m_gatherPerHour, collect->m_curSecond);
        // A running cool-down is what the sign shows, as every frame after this one does.
        if (coolingDown) {
            counter.setString(Utils::getTimeFormt(coolDown->m_curSecond));
        } else if (collect || !coolDown) {
            counter.setString(number(std::lround(m_mineRemaining)));
        }
    } else {
        widget("panel_level").setVisible(true);
    }

    // A mine that is not held shows its table name and ends here, without a relation image, a
    // holder's name or the invested icon.
    if (mine.m_etype != DataStruct::ResourceInfo::MS_held) {
        if (const auto* item = row<ResourceItem>(Item::IT_resources, mine.m_tableId))
            showName(text(item->m_Name), kNone);
        return;
    }
    // For a held mine, an owner value not named here shows as an enemy; for towers and NPCs it
    // shows no image.
    if (mine.m_owner == kSelf) {
        showRelation("img_player");
    } else if (mine.m_owner == kFriend || mine.m_owner == kGuildMember) {
        showRelation("img_alliance");
    } else {
        showRelation("img_enemy");
    }
    showName(tagged(mine.m_guildShortName, mine.m_strOwner), mine.m_owner);
    if (mine.m_isInvested) widget("icon_sign").setVisible(true);
}

void BuildingSignLayer::fillTower(const DataStruct::TowerInfo& tower) {
    widget("panel_name").setVisible(true);
    widget("panel_level").setVisible(false);
    // The turret table holds the name to show, not a text key.
    if (const auto* item = row<TurretItem>(Item::IT_turret, tower.m_tid)) showName(item->m_TurretName, kNone);
    // Towers are the only kind to use img_free, for the owner value kNone.
    if (tower.m_owner == kSelf) {
        showRelation("img_player");
    } else if (tower.m_owner == kFriend || tower.m_owner == kGuildMember) {
        showRelation("img_alliance");
    } else if (tower.m_owner == kEnemy) {
        showRelation("img_enemy");
    } else if (tower.m_owner == kNone) {
        showRelation("img_free");
    }
    if (tower.m_reportId != 0) widget("icon_sign").setVisible(true);
}

void BuildingSignLayer::fillNpc(const DataStruct::NPCInfo& npc) {
    widget("panel_name").setVisible(true);
    widget("panel_level").setVisible(false);
    if (const auto* item = row<ResourceItem>(Item::IT_resources, npc.m_tableId)) {
        // A dungeon NPC's table id is looked up in two tables, resources for its type and dungeons
        // for its name, so both need a row under that id. Other resource types leave the name
        // empty.
        if (item->m_ResType == kDungeonNpc) {
            if (const auto* dungeon = row<DungeonItem>(Item::IT_dungeons, npc.m_tableId)) {
                showName(text(dungeon->m_Name), kNone);
            }
        } else if (item->m_ResType == kRelicNpc) {
            showName(text(item->m_Name), kNone);
        }
    }
    if (npc.m_owner == kSelf) {
        showRelation("img_player");
    } else if (npc.m_owner == kFriend || npc.m_owner == kGuildMember) {
        showRelation("img_alliance");
    } else if (npc.m_owner == kEnemy) {
        showRelation("img_enemy");
    }
}

void BuildingSignLayer::fillPlanet(const DataStruct::PlanetInfo& planet) {
    widget("panel_name").setVisible(true);
    widget("panel_level").setVisible(false);
    if (const auto* item = row<PlanetItem>(Item::IT_planet, planet.m_tableId)) showName(text(item->m_name), kNone);
    m_counter = Counter::planet;
    const auto& origin = planet.m_rect.origin;
    // The timer is named after the origin of the planet's area, not the tile passed to updateInfo,
    // so each tile of a large planet leads to the same timer.
    m_planetTimer = "planet_" + number(Utils::pointToId(static_cast<int>(origin.x), static_cast<int>(origin.y)));
    // Shows the time at once instead of a frame later. It reads m_counter and m_planetTimer, so
    // both must be set before the call.
    update(0);
}

void BuildingSignLayer::update(float dt) {
    if (m_counter == Counter::none) return;
    auto timers = TimerManager::getInstance();
    auto& counter = widget<engine::Text>("superMineTimeTxt");
    if (m_counter == Counter::planet) {
        const auto* rest = timers->getTimerItem(m_planetTimer);
        // A missing timer clears the text, and counterBox then reports no counter for the planet.
        counter.setString(rest ? Utils::getTimeFormt(rest->m_curSecond) : "");
        return;
    }
    // While the cool-down timer exists it alone is shown and the remaining amount stands still;
    // the countdown goes on in the first frame without it.
    if (const auto* coolDown = timers->getTimerItem(m_coolDownTimer)) {
        counter.setString(Utils::getTimeFormt(coolDown->m_curSecond));
        return;
    }
    // Takes off the share of this one frame: half a second at 7200 per hour is 1.
    m_mineRemaining = mineLeftAfter(m_mineRemaining, m_gatherPerHour, dt);
    // Only the text is rounded. m_mineRemaining keeps its fraction, since the small steps of
    // single frames would be lost if it were rounded too.
    counter.setString(number(std::lround(m_mineRemaining)));
}
