/*
 * Runs the screen on which the player picks soldiers and sends them to a target. init reads the
 * opening parameters into one of three chains (monster fight, super mine or a map action), and
 * that chain decides the distance, limit, icon and available amount in setTargetData.
 * refreshLoadOrPowerText turns the current selection and those figures into texts, colours and the
 * state of the send button. A click leads through onClick to sendMarch, which builds the request
 * that fits the chain and action. Broadcasts about a team fight can lower the limit or close the
 * screen while it is open.
 */
#include "world/screens/ArmyAttackLayer.h"

#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <algorithm>
#include <cmath>

#include "battle/state/PVEProxy.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/MonsterItem.h"
#include "config/rows/ResPathItem.h"
#include "config/rows/ResourceItem.h"
#include "core/SoundManager.h"
#include "core/TimerItem.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/Request.h"
#include "core/util/ImageLookup.h"
#include "core/util/MapMath.h"
#include "core/util/Popups.h"
#include "core/util/SafeCast.h"
#include "core/util/TimeFormat.h"
#include "engine/base/Color.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "guild/state/GuildProxy.h"
#include "guild/state/HelpProxy.h"
#include "home/state/BuffProxy.h"
#include "home/state/CastleProxy.h"
#include "net/channel/ChannelManager.h"
#include "player/state/RoleProxy.h"
#include "world/state/BigMapProxy.h"
#include "world/state/MotherShipProxy.h"
#include "world/state/WorldRecords.h"

namespace {

// Buffed attributes.
constexpr int kAttrMarchSpeed = 117;
constexpr int kAttrLoad = 7;
constexpr int kAttrTeamFightTroops = 121;

constexpr int kPveIcon = 3005;
// The load icon of actions 1 to 4 and their load divisors: the heavier resources weigh more per unit.
constexpr int kGatherIcons[] = {3001, 3002, 3003, 3004};
// Indexed, like the icons above, by the action minus A_create_metal, so the order of both tables
// must follow the order of the action constants.
constexpr int kGatherDivisors[] = {1, 6, 24, 1000};
// Indexed by the action minus A_collect_super_mine_1; setTargetData checks the range first.
constexpr int kSuperMineIcons[] = {3007, 3008, 3009};

constexpr float kSecondsPerHour = 3600.0f;
constexpr engine::Color kTooMuch{255, 92, 108};

// Takes long long so that int and unsigned figures alike fit without narrowing.
std::string number(long long value) {
    return std::to_string(value);
}

std::string pair(long long a, long long b) {
    return number(a) + "/" + number(b);
}

}  // namespace

const std::string& ArmyAttackLayer::getKey() {
    // A function-local static, so the returned reference stays valid and the key is ready when the
    // constructor hands it to the base class.
    static const std::string key = "csd/ArmyAttackLayer.csb";
    return key;
}

// ---- Rules ----

int ArmyAttackLayer::availableResource(int action, int ring) {
    // The action number doubles as the resource kind in the table, so actions outside this range
    // have no row to look for. kNoAvailable makes refreshLoadOrPowerText show the load alone.
    if (action < A_create_metal || action > A_collect) return kNoAvailable;
    // In ascending id, so that two rows of one kind and level always give the same figure.
    for (const Item* item : ItemManager::getInstance()->getSortedTableWithId(Item::IT_resources)) {
        const auto* row = static_cast<const ResourceItem*>(item);
        if (row->m_ResType == action && row->m_Level == ring) return row->m_DefHP;
    }
    return kNoAvailable;
}

int ArmyAttackLayer::superMineAvailable(std::uint32_t amount, float speedPerHour, bool gathering, int gatheredSeconds,
                                        bool coolingDown) {
    // A mine that is cooling down offers nothing, whatever amount its record still carries.
    if (coolingDown) return 0;
    double left = amount;
    // The record's amount is reduced by what has been gathered so far: 1000 at 3600 an hour after
    // 300 seconds leaves 700.
    if (gathering) left -= static_cast<double>(speedPerHour) / kSecondsPerHour * gatheredSeconds;
    // Rounds to the nearest unit, so 7.5 left shows as 8, and gathering past the end shows 0
    // instead of a negative amount.
    return left <= 0 ? 0 : static_cast<int>(std::lround(left));
}

int ArmyAttackLayer::marchSeconds(float distance, float speed) {
    // The speed counts in whole tiles an hour; below one there is no time to show rather than a division by 0.
    const int whole = Utils::toIntSaturated(speed);
    if (whole <= 0) return 0;
    // A distance of 10 at speed 40 gives 10 / 40 * 3600 = 900 seconds.
    return Utils::toIntSaturated(distance / static_cast<float>(whole) * kSecondsPerHour);
}

int ArmyAttackLayer::percentOf(int count, int idle) {
    if (idle <= 0 || count <= 0) return 0;
    // Rounding down means that a count below the idle number stays short of kSliderMax: 1 of 3
    // soldiers gives a third of it, rounded down, and 3 of 3 the full value.
    return static_cast<int>(std::floor(static_cast<double>(count) / idle * kSliderMax));
}

std::string ArmyAttackLayer::imageOf(const std::string& name) {
    // A name that is already a known sprite frame is used directly; an empty one skips the lookup
    // and goes to getImagePath like any unknown name.
    if (!name.empty() && engine::SpriteFrameCache::shared().getSpriteFrameByName(name)) return name;
    return Utils::getImagePath(name);
}

void ArmyAttackLayer::showSoundEffectByState(int state) {
    const char* sound = nullptr;
    switch (state) {
        case A_create_metal:
        case A_create_particle:
        case A_create_crystal: sound = "startGetResource"; break;
        case A_attack: sound = "startFight"; break;
        case A_detect: sound = "startDetect"; break;
        case A_recall: sound = "startRecall"; break;
        // Actions without a sound leave here, so playEffect is not called with the null pointer.
        default: return;
    }
    SoundManager::getInstance()->playEffect(sound);
}

// ---- Life ----

ArmyAttackLayer::ArmyAttackLayer() : BaseLayer(getKey()) {
    // Paired with unscheduleUpdate in the destructor; the two have to stay together.
    scheduleUpdate();
}

ArmyAttackLayer::~ArmyAttackLayer() {
    // The chosen ship belongs to the march being prepared here and means nothing once the screen is gone.
    MotherShipProxy::getInstance()->m_chosenShipId = MotherShipProxy::kNoShipChosen;
    unscheduleUpdate();
}

bool ArmyAttackLayer::init() {
    if (!BaseLayer::init()) return false;
    // The starting limit must be set before setTargetData, which takes the minimum of this value
    // and the room at the target and so can only lower it.
    m_limit = RoleProxy::getInstance()->getBattleLimit(0);
    // Has to run before setTargetData, which branches on the chain found here.
    readChain();
    setListViewItem();
    setShipInfo();
    onClick("btn_train", [this] { onClick(); });
    auto castle = CastleProxy::getInstance();
    const int idle = castle->getIdleSoldierCount(0);
    widget<engine::Text>("word_total_army").setString(number(idle));
    auto& addAll = widget<engine::Button>("btn_select_type");
    BaseLayer::onClick(addAll, [this] { addAllSoldier(); });
    auto& empty = widget("panel_empty_root");
    // Without idle soldiers the panel explains where the troops are, in hospital or grave, and the
    // button that adds all of them is switched off.
    if (idle <= 0) {
        addAll.setEnabled(false);
        empty.setVisible(true);
        auto texts = Localization::getInstance();
        widget<engine::Text>(&empty, "hospital_soldier_num")
            .setString(
                texts->getLocalization("hospitalsoldiernum.ArmyAttackLayer", "%d", castle->getSoldierCntInHospital(0)));
        widget<engine::Text>(&empty, "grave_soldier_num")
            .setString(
                texts->getLocalization("gravesoldiernum.ArmyAttackLayer", "%d", castle->getSoldierCntInGrave(0)));
    } else {
        empty.setVisible(false);
    }
    // Must come before the icon lookup below, because it chooses m_iconId.
    setTargetData();
    widget<engine::Text>(&widget("btn_train"), "word_times").setString("00:00:00");
    // An icon id without a table row leaves the image of the layout in place.
    if (const auto* picture = ItemManager::getInstance()->getItem<ResPathItem>(Item::IT_respath, m_iconId)) {
        widget<engine::ImageView>("img_load").loadTexture(imageOf(picture->m_Icon), engine::ImageSource::frame);
    }
    listenToBroadcastsOnly();
    eventOnAddAllSoldier();
    return true;
}

// Recognises how the screen was opened by the shape of the parameters, tried from the longest to
// the shortest. The first shape that fits decides the chain, and when none fits the chain keeps
// its initial value.
void ArmyAttackLayer::readChain() {
    const Param* chain = getParam();
    int action = 0;
    float x = 0;
    float y = 0;
    if (Param::probe(chain, m_challenge, m_monsterId, m_pveX, m_pveY, m_requiredPower)) {
        // m_action is not set for this chain, so later code has to look at m_chain before it
        // relies on the action.
        m_chain = Chain::pve;
    } else if (Param::probe(chain, action, x, y)) {
        // The action and tile are read into locals first, so the members change only once the
        // shape has matched.
        m_chain = Chain::superMine;
        m_action = action;
        m_tile = {x, y};
    } else if (Param::probe(chain, action)) {
        m_chain = Chain::action;
        m_action = action;
    }
}

float ArmyAttackLayer::distanceTo(const engine::Vec2& tile) const {
    // Measured from the origin of the player's castle, whichever chain the march belongs to.
    return RoleProxy::getInstance()->m_roleInfo.m_castle.m_rect.origin.distance(tile);
}

// Works out distance, icon, limit and available amount for the chain. The monster and super mine
// cases return from the switch; a map action breaks out of it and continues below.
void ArmyAttackLayer::setTargetData() {
    auto store = ItemManager::getInstance();
    switch (m_chain) {
        case Chain::pve:
            m_distance = distanceTo({static_cast<float>(m_pveX), static_cast<float>(m_pveY)});
            m_monster = store->getItem<MonsterItem>(Item::IT_monster, m_monsterId);
            m_iconId = kPveIcon;
            return;
        case Chain::superMine: {
            m_distance = distanceTo(m_tile);
            // The range check guards the table index; with another action the icon id stays
            // unchanged.
            if (m_action >= A_collect_super_mine_1 && m_action <= A_collect_super_mine_3)
                m_iconId = kSuperMineIcons[m_action - A_collect_super_mine_1];
            // Set ahead of the lookup, so a tile on which no mine is known shows 0.
            m_available = 0;
            if (const auto* mine = BigMapProxy::getInstance()->getMapElement<DataStruct::ResourceInfo>(m_tile)) {
                auto timers = TimerManager::getInstance();
                // Two timers describe the mine: the one with "collect" in its name supplies the
                // seconds gathered so far, while the mere existence of the other means that it is
                // cooling down.
                const auto* gathering = timers->getTimerItem("super_mine_collect_" + std::to_string(mine->m_mineId));
                const bool coolingDown =
                    timers->getTimerItem("super_mine_" + std::to_string(mine->m_mineId)) != nullptr;
                m_available = superMineAvailable(mine->m_hp, mine->m_collectAllSpeed, gathering != nullptr,
                                                 gathering ? gathering->m_curSecond : 0, coolingDown);
            }
            return;
        }
        case Chain::action: break;
    }
    if (m_action >= A_create_metal && m_action <= A_collect) {
        // Later used by refreshLoadOrPowerText to turn load into units of this resource.
        m_weightDivisor = kGatherDivisors[m_action - A_create_metal];
        m_iconId = kGatherIcons[m_action - A_create_metal];
    } else {
        m_iconId = kPveIcon;
    }
    if (m_action == A_help) {
        auto help = HelpProxy::getInstance();
        // Widened before subtracting, so the difference cannot overflow an int. With 500 places
        // and 420 taken, the room is 80 and a limit of 200 drops to 80; an overfull target gives
        // 0, not a negative limit.
        const long long room = static_cast<long long>(help->m_sumNum) - help->m_curNum;
        m_limit = static_cast<int>(std::min<long long>(m_limit, std::max<long long>(0, room)));
    } else if (m_action == A_join_group_fight) {
        // Without a known team fight the battle limit stays as it is; the handler for changed
        // counts treats that case as no room.
        if (const auto& fight = GuildProxy::getInstance()->m_teamFight) {
            const long long room = static_cast<long long>(fight->m_maxNum) - fight->m_curNum;
            m_limit = static_cast<int>(std::min<long long>(m_limit, std::max<long long>(0, room)));
        }
    } else if (m_action == A_group_fight) {
        const int cap = Utils::toIntSaturated(
            BuffProxy::getInstance()->getBuffFixedAttribute(0, kAttrTeamFightTroops, false, false));
        // A cap of 0 or less brings the limit to 0, so refreshLoadOrPowerText keeps the send
        // button disabled.
        m_limit = std::min(m_limit, std::max(0, cap));
    }
    const engine::Vec2 tile = BigMapProxy::getInstance()->m_selectedOrigin;
    m_distance = distanceTo(tile);
    // The resource level is derived from the tile's position, then matched with the action to find
    // the table row.
    const int ring = Utils::getMapPixelResourceLv(static_cast<int>(tile.x), static_cast<int>(tile.y));
    m_available = availableResource(m_action, ring);
}

// ---- Texts ----

void ArmyAttackLayer::refreshLoadOrPowerText() {
    // Has to run again whenever the selection, the limit or the target figures change, since it
    // alone brings the numbers and the send button in line with them.
    auto buffs = BuffProxy::getInstance();
    // Replaces a divisor that is 0 or negative by 1, so the division below is always defined.
    const int divisor = m_weightDivisor > 0 ? m_weightDivisor : 1;
    // A load of 1200 with factor 1 and divisor 24 shows as 50 units. The load buff is applied
    // after this conversion, to the already converted number.
    const int rawShown = Utils::toIntSaturated(static_cast<float>(m_load) * m_loadFactor / static_cast<float>(divisor));
    const int load =
        Utils::toIntSaturated(buffs->getBuffFixedAttribute(static_cast<float>(rawShown), kAttrLoad, false, false));
    auto& points = widget<engine::Text>("txt_points");
    auto& sweep = widget<engine::Text>("txt_sweepbp");
    const bool chosen = !m_selection.empty();
    bool enabled = false;
    // The super mine case clears this flag because it fills the sweep text itself, with the
    // available amount alone; the shared block below would overwrite it.
    bool loadAgainstAvailable = true;
    switch (m_chain) {
        case Chain::pve:
            if (m_challenge) {
                // In a challenge the monster's value is advice only: any selection may be sent,
                // and a monster without a table row shows 0.
                points.setString(pair(static_cast<int>(m_power), m_monster ? m_monster->m_Advise_Value : 0));
                enabled = chosen;
            } else {
                points.setString(pair(static_cast<int>(m_power), m_requiredPower));
                // Here the power is a real condition and has to reach the required figure.
                enabled = m_power >= static_cast<float>(m_requiredPower);
            }
            break;
        case Chain::superMine:
            points.setString(number(static_cast<int>(m_power)));
            sweep.setString(number(m_available));
            sweep.setTextColor(engine::colors::kWhite);
            loadAgainstAvailable = false;
            enabled = m_load > 0;
            break;
        case Chain::action:
            points.setString(number(static_cast<int>(m_power)));
            // The whole chain of || is the condition of the ?:. Team fights, occupying and helping
            // need a selection within the limit; the other actions need some load, and going over
            // the limit merely colours the count below.
            enabled = isTeamAction() || m_action == A_occupy || m_action == A_help ? chosen && m_total <= m_limit
                                                                                   : m_load > 0;
            break;
    }
    if (loadAgainstAvailable) {
        if (m_available == kNoAvailable) {
            sweep.setString(number(load));
            sweep.setTextColor(engine::colors::kWhite);
        } else {
            sweep.setString(pair(load, m_available));
            // Turns red when the troops could carry more than the target holds; this is a hint and
            // does not affect the button.
            sweep.setTextColor(load > m_available ? kTooMuch : engine::colors::kWhite);
        }
    }
    widget<engine::Button>("btn_train").setEnabled(enabled);
    auto& select = widget<engine::Text>("word_army_select");
    select.setString(pair(m_total, m_limit));
    select.setTextColor(m_total > m_limit ? kTooMuch : engine::colors::kWhite);
    widget<engine::Text>("word_total_army")
        .setString(number(CastleProxy::getInstance()->getIdleSoldierCount(0) - m_total));
    int seconds = 0;
    // With no speed the time stays at 0 seconds.
    if (m_speed > 0) {
        float speed = m_speed;
        // The march speed buff is added for monster fights and for occupying; other marches use
        // m_speed as it stands.
        if (m_chain == Chain::pve || (m_chain == Chain::action && m_action == A_occupy))
            speed = buffs->getBuffFixedAttribute(speed, kAttrMarchSpeed, false, false);
        seconds = marchSeconds(m_distance, speed);
    }
    widget<engine::Text>(&widget("btn_train"), "word_times").setString(Utils::getTimeFormt(seconds));
}

bool ArmyAttackLayer::isTeamAction() const {
    // Looks at the action alone, so callers check first that the chain is Chain::action.
    return m_action == A_group_fight || m_action == A_join_group_fight;
}

// ---- Sending ----

void ArmyAttackLayer::onClick() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    // Needed besides the disabled button: a fight with a required power of 0 enables it even when
    // nothing is selected.
    if (m_selection.empty()) return;
    sendMarch();
}

// Builds one of four requests. The monster fight is handled first, then starting and joining a
// team fight; each of these returns, and whatever remains goes out as a plain march.
void ArmyAttackLayer::sendMarch() {
    const engine::Vec2 target = BigMapProxy::getInstance()->m_selectedOrigin;
    // A negative ship id goes out as 0; cast directly to unsigned it would become a huge number.
    const auto ship = static_cast<std::uint32_t>(std::max(0, MotherShipProxy::getInstance()->m_chosenShipId));
    // Generic because the request types share no common class for their soldier lists, only the
    // same add_m_soldier call.
    auto addSoldiers = [this](auto& request) {
        for (const auto& [id, count] : m_selection) {
            auto* soldier = request.add_m_soldier();
            soldier->set_m_usoldierid(static_cast<std::uint32_t>(id));
            soldier->set_m_usoldiernum(static_cast<std::uint32_t>(count));
        }
    };
    auto setTarget = [&target](MsgProto::WorldPos* pos) {
        // The casts cut off any fraction, and they need coordinates that are not negative.
        pos->set_m_x(static_cast<std::uint32_t>(target.x));
        pos->set_m_y(static_cast<std::uint32_t>(target.y));
    };
    if (m_chain == Chain::pve) {
        MsgProto::MsgC2SReqChallenge request;
        request.set_m_is_challenge(m_challenge);
        auto* pve = request.mutable_m_pveinfo();
        // The position comes from the opening parameters, not from the tile selected on the map.
        pve->mutable_m_pos()->set_m_x(static_cast<std::uint32_t>(m_pveX));
        pve->mutable_m_pos()->set_m_y(static_cast<std::uint32_t>(m_pveY));
        pve->set_m_monsterid(static_cast<std::uint32_t>(m_monsterId));
        addSoldiers(*pve);
        request.set_m_aircraft_id(ship);
        // Goes through the proxy and returns before the sound call below, which depends on
        // m_action.
        PVEProxy::getInstance()->requestChallenge(std::move(request));
        return;
    }
    showSoundEffectByState(m_action);
    if (m_chain == Chain::action && m_action == A_group_fight) {
        MsgProto::MsgC2SReqNewTeamFight request;
        setTarget(request.mutable_m_pos_to());
        addSoldiers(request);
        const int rally = GuildProxy::getInstance()->m_rallyTime;
        // A rally time that is no declared enum value leaves the field unset, since casting it
        // would put an invalid value into the message.
        if (MsgProto::MsgC2SReqNewTeamFight::ETeamFightTime_IsValid(rally))
            request.set_m_type(static_cast<MsgProto::MsgC2SReqNewTeamFight::ETeamFightTime>(rally));
        sendRequest(std::move(request));
        ChannelManager::getInstance()->registerGameEvent("new_group_fight");
        return;
    }
    if (m_chain == Chain::action && m_action == A_join_group_fight) {
        MsgProto::MsgC2SReqJoinTeamFight request;
        // A join names the fight by its id, so this request carries no position.
        request.set_m_fid(static_cast<std::uint32_t>(GuildProxy::getInstance()->m_joinTeamFightId));
        addSoldiers(request);
        request.set_m_aircraft_id(ship);
        sendRequest(std::move(request));
        ChannelManager::getInstance()->registerGameEvent("join_group_fight");
        return;
    }
    MsgProto::MsgC2SReqMarch request;
    setTarget(request.mutable_m_pos_to());
    addSoldiers(request);
    // Super mine marches also arrive here and skip this block, so they carry just position,
    // soldiers and ship.
    if (m_chain == Chain::action) {
        if (m_action == A_help) request.set_m_dsttype(MsgProto::MsgC2SReqMarch::dt_guild_helper);
        // The range ends at A_create_crystal, so A_collect sends no resource to build even though
        // it has a load divisor and icon.
        if (m_action >= A_create_metal && m_action <= A_create_crystal)
            request.set_m_build_res(static_cast<std::uint32_t>(m_action));
    }
    request.set_m_aircraft_id(ship);
    sendRequest(std::move(request));
}

// ---- Notifications ----

void ArmyAttackLayer::handleEvent(BaseMessage& message) {
    const auto* note = message.as<LayerMessage>();
    // Other message types give null here, and the monster and super mine screens ignore these
    // broadcasts.
    if (!note || m_chain != Chain::action) return;
    if (note->type == LayerMessage::MT_army_popup_close) {
        // Nothing touches the members after this call, which matters because the layer may be gone
        // by then.
        if (m_action == A_join_group_fight) Utils::removePopupSelf(this);
    } else if (note->type == LayerMessage::MT_army_count_changed) {
        if (!isTeamAction()) return;
        // Stays 0 when the fight is no longer known, which brings the limit to 0 and disables
        // sending.
        long long room = 0;
        if (const auto& fight = GuildProxy::getInstance()->m_teamFight)
            room = static_cast<long long>(fight->m_maxNum) - fight->m_curNum;
        // The minimum with the current limit lets news of joining troops lower it: at a limit of
        // 100, room for 40 gives 40.
        m_limit = static_cast<int>(std::min<long long>(m_limit, std::max<long long>(0, room)));
        // Refreshing right away turns the count red and blocks the button if the selection no
        // longer fits.
        refreshLoadOrPowerText();
    }
}
