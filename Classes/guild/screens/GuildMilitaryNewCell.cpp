/*
 * Fills one row for a battle in progress, using one of two sub-layouts: a single fight or a group
 * fight. setData stores a copy of the battle, shows the matching sub-layout and points m_countdown
 * at its time text, which a timer subscription then keeps current. Clicks work from the stored
 * copy: a coordinate's tag says which position to jump to, and the assist button passes the battle
 * to assistMem. That function turns it into a help request or a jump on the world map.
 */
#include "guild/screens/GuildMilitaryNewCell.h"

#include <string>
#include <vector>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/GuildBuildItem.h"
#include "config/rows/PictureItem.h"
#include "config/rows/PlayerImageItem.h"
#include "config/rows/TurretItem.h"
#include "core/EventManager.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/TimerManager.h"
#include "core/UIManager.h"
#include "core/message/BigMapAction.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/util/ImageLookup.h"
#include "core/util/Popups.h"
#include "core/util/TimeFormat.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "guild/screens/GuildMilitaryRules.h"
#include "guild/state/HelpProxy.h"
#include "player/state/RoleProxy.h"
#include "world/screens/WorldPopupHeads.h"
#include "world/state/BigMapProxy.h"

namespace {

using Battle = DataStruct::GuildMilitaryNewInfo;
namespace Rules = GuildMilitaryRules;

constexpr const char* kMapChannel = "BigMapLayer";
constexpr const char* kRoomKey = "csd/GroupFightLayer.csb";
constexpr int kRoomBannerType = 1;

// One process-wide counter: the first row gets 1.
int g_lastCellId = 0;

std::string text(std::string_view key) {
    return Localization::getInstance()->getLocalization(key);
}

// Compared with a battle's m_cidFriend to hide the assist controls when that city is the player's
// own.
std::uint32_t ownCity() {
    return RoleProxy::getInstance()->m_roleInfo.m_castle.m_cityId;
}

// The id comes from the battle and may have no row in the table, so callers check for null.
const TurretItem* turretRow(std::uint32_t towerId) {
    return ItemManager::getInstance()->getItem<TurretItem>(Item::IT_turret, static_cast<int>(towerId));
}

const GuildBuildItem* buildingRow(std::uint32_t rowId) {
    return ItemManager::getInstance()->getItem<GuildBuildItem>(Item::IT_alliancebuild, static_cast<int>(rowId));
}

// The picture of a name from the picture table, into the image at the image's own size: a sprite frame when there
// is one, else the file (or the stand-in) that the look-up finds.
void loadPicture(engine::ImageView& image, const std::string& name) {
    image.setSizeFollowsContent(false);
    const std::string path = WorldPopupHeads::imagePath(name);
    // The same string is tried as a frame name first and serves as the file path otherwise; only
    // the source passed to the loader differs.
    const bool frame = engine::SpriteFrameCache::shared().getSpriteFrameByName(path) != nullptr;
    image.loadTexture(path, frame ? engine::ImageSource::frame : engine::ImageSource::file);
}

void loadPictureRow(engine::ImageView& image, int pictureId) {
    if (const PictureItem* row = Utils::getPicItem(pictureId)) loadPicture(image, row->m_Icon);
}

// A participant's head; nothing when the avatar has no row, or with `fallback` the stand-in picture.
void loadAvatar(engine::ImageView& image, std::uint32_t avatar, bool fallback) {
    const auto* row =
        ItemManager::getInstance()->getItem<PlayerImageItem>(Item::IT_playerimage, static_cast<int>(avatar));
    if (row) {
        loadPictureRow(image, row->m_picture);
    } else if (fallback) {
        loadPictureRow(image, Utils::kFallbackPictureId);
    }
}

// The world map moves to the tile: at once when it is shown, else the HUD carries the player there.
void jumpToWorldPos(float x, float y) {
    // Any scene but the castle counts as showing the map. The layers on top are removed after the
    // map has been told where to go, so that the tile comes into view.
    if (UIManager::getInstance()->getCurSceneLocal() != DataStruct::SL_castle) {
        BigMapAction action;
        action.action = BigMapAction::A_centre;
        action.rect = engine::Rect(x, y, 1, 1);
        action.id = 0;
        EventManager::getInstance()->dipatcherEvent(kMapChannel, action);
        Utils::removeNormalLayer();
        return;
    }
    // The message carries whole tiles, so a fraction is cut off: 12.7 becomes 12.
    Utils::broadcastLayerMessage(LayerMessage::MT_goto_world_pos,
                                 Param::createParam(static_cast<int>(x), static_cast<int>(y), 0));
}

// The first participant stands for the whole side wherever one name, head or position is shown;
// null means the side is empty.
const DataStruct::GuildMiliMem* firstOf(const std::list<DataStruct::GuildMiliMem>& side) {
    return side.empty() ? nullptr : &side.front();
}

}  // namespace

// Carries out the help that assistAction chooses from three facts: whether there is a defender,
// the tower id and the guild building id. A null battle does nothing, so callers may pass what
// they have.
void assistMem(const DataStruct::GuildMilitaryNewInfo* battle) {
    if (!battle) return;
    const DataStruct::GuildMiliMem* defender = firstOf(battle->m_friends);
    auto& target = BigMapProxy::getInstance()->m_selectedOrigin;
    switch (Rules::assistAction(defender != nullptr, battle->m_towerid, battle->m_guildBuildid)) {
        case Rules::AA_help_city:
            // `target` refers to the map proxy's own field, so the selected origin is in place
            // before the help request goes out. assistAction must choose this case only when there
            // is a defender, since the defender is read here without a check.
            target = {static_cast<float>(defender->m_posX), static_cast<float>(defender->m_posY)};
            HelpProxy::getInstance()->requestHelpInfo(static_cast<int>(battle->m_cidFriend), HelpProxy::TK_city);
            break;
        case Rules::AA_jump: jumpToWorldPos(battle->m_posToX, battle->m_posToY); break;
        case Rules::AA_help_tower:
            // Without a turret row there is no position to select, so neither the origin is
            // changed nor help requested.
            if (const TurretItem* row = turretRow(battle->m_towerid)) {
                target = {static_cast<float>(row->m_PosX), static_cast<float>(row->m_PosY)};
                HelpProxy::getInstance()->requestHelpInfo(static_cast<int>(battle->m_towerid), HelpProxy::TK_tower);
            }
            break;
        case Rules::AA_none: break;
    }
}

engine::Ref<GuildMilitaryNewCell> GuildMilitaryNewCell::create(engine::Widget* layout) {
    engine::Ref<GuildMilitaryNewCell> cell = engine::make<GuildMilitaryNewCell>();
    if (!cell->init(layout)) return nullptr;
    return cell;
}

GuildMilitaryNewCell::~GuildMilitaryNewCell() = default;

// A null layout is accepted here: setData and updateSec do nothing without one, and reset only
// clears the state. The timer is subscribed once for the row's life, not per battle, so it also
// ticks while the row is empty and updateSec must cope with that.
bool GuildMilitaryNewCell::init(engine::Widget* layout) {
    m_layout = layout;
    m_battle.reset();
    m_countdown = nullptr;
    m_cellId = ++g_lastCellId;
    m_timer = TimerManager::getInstance()->subscribe([this](float rest, const void*) { updateSec(rest); }, this);
    return true;
}

// Empties the row for reuse. The battle and the countdown are cleared even without a layout, so a
// later tick or coordinate click finds nothing to act on.
void GuildMilitaryNewCell::reset() {
    m_battle.reset();
    m_countdown = nullptr;
    if (!m_layout) return;
    need(m_layout.get(), kSingleCell).setVisible(false);
    need(m_layout.get(), kGroupCell).setVisible(false);
}

// The copy is made inside the known cases rather than before the switch, so that an unknown kind
// leaves the stored battle and the widgets matching each other. The show methods are given the
// stored copy, which the click handlers read later.
void GuildMilitaryNewCell::setData(const DataStruct::GuildMilitaryNewInfo& battle) {
    if (!m_layout) return;
    switch (battle.m_etype) {
        case Battle::K_attack:
        case Battle::K_defence:
            m_battle = battle;
            showSingle(*m_battle);
            break;
        case Battle::K_group_attack:
        case Battle::K_group_defence:
            m_battle = battle;
            showGroup(*m_battle);
            break;
        default: return;  // a kind this client does not know: the row keeps what it showed
    }
    // Draws the countdown at once instead of leaving the text as it was until the next tick; the
    // argument is not used.
    updateSec(0);
}

// x and y are used for the text only. A click goes by the tag, from which locationClickedHandler
// looks the position up again in the battle, so the tag must name the same source as the x and y
// given here.
void GuildMilitaryNewCell::bindCoordinate(engine::Text& coordinate, int tag, float x, float y) {
    coordinate.setString(Rules::coordinateText(x, y));
    coordinate.setTag(LT_none);
    coordinate.setTouchEnabled(true);
    coordinate.addClickEventListener([this](engine::Widget* sender) { locationClickedHandler(sender); });
    coordinate.setTag(tag);
}

// panel_1 shows the guild's own side and panel_2 the enemy, whichever of them attacks; only the
// state word tells attack from defence.
void GuildMilitaryNewCell::showSingle(const Battle& battle) {
    engine::Widget& single = need(m_layout.get(), kSingleCell);
    single.setVisible(true);
    need(m_layout.get(), kGroupCell).setVisible(false);
    engine::Widget& entry = need(&single, "panel_entry");

    engine::Widget& touch = need(&entry, "panel_touch");
    // Help is offered for a defence only, and not for the player's own city: with own city 7, a
    // battle whose m_cidFriend is 7 hides the button and one with 9 shows it.
    if (battle.m_etype == Battle::K_defence) {
        touch.setTouchEnabled(true);
        touch.addClickEventListener([this](engine::Widget* /*sender*/) { assistClickedHandler(); });
        touch.setVisible(battle.m_cidFriend != ownCity());
    } else {
        touch.setVisible(false);
    }
    // Moves with the sub-layout in use, so that the timer writes to the text that is visible;
    // showGroup does the same for its own.
    m_countdown = &need<engine::Text>(&entry, "word_time");

    engine::Widget& own = need(&entry, "panel_1");
    need<engine::Text>(&own, "word_state")
        .setString(text(battle.m_etype == Battle::K_attack ? "Attacker.Guild" : "Defender.Guild"));
    auto& ownName = need<engine::Text>(&own, "word_name");
    auto& ownAt = need<engine::Text>(&own, "word_coordinate");
    auto& ownPhoto = need<engine::ImageView>(&own, "icon_photo");
    const auto showOwn = [&](bool shown) {
        ownName.setVisible(shown);
        ownAt.setVisible(shown);
    };
    // The own side is taken from the first source that applies: a participant, then for a defence
    // the tower, then the guild building. An attack without a participant skips the last two,
    // because there they would describe what is attacked and not the own side.
    if (const DataStruct::GuildMiliMem* first = firstOf(battle.m_friends)) {
        ownName.setString(Rules::participantName(battle.m_friendGuildShortName, first->m_name));
        bindCoordinate(ownAt, LT_friend, static_cast<float>(first->m_posX), static_cast<float>(first->m_posY));
        loadAvatar(ownPhoto, first->m_avatar, false);
        showOwn(true);
    } else if (battle.m_etype == Battle::K_attack) {
        showOwn(false);
    } else if (battle.m_towerid != 0) {
        if (const TurretItem* row = turretRow(battle.m_towerid)) {
            // Turret names are shown as the table writes them.
            ownName.setString(row->m_TurretName);
            bindCoordinate(ownAt, LT_tower, static_cast<float>(row->m_PosX), static_cast<float>(row->m_PosY));
            loadPictureRow(ownPhoto, row->m_Icon);
            showOwn(true);
        }
    } else if (battle.m_guildBuildid != 0) {
        if (const GuildBuildItem* row = buildingRow(battle.m_guildBuildid)) {
            // Unlike a turret's name, a building's name is a key into the text table.
            ownName.setString(text(row->m_Name));
            loadPictureRow(ownPhoto, row->m_Pic_id);
        }
        // The position comes from the battle and not from the building's row, so it is shown even
        // when that row is missing.
        bindCoordinate(ownAt, LT_target, battle.m_posToX, battle.m_posToY);
        showOwn(true);
    } else {
        showOwn(false);
    }

    engine::Widget& other = need(&entry, "panel_2");
    auto& otherName = need<engine::Text>(&other, "word_name");
    auto& otherAt = need<engine::Text>(&other, "word_coordinate");
    // The enemy side has no tower or building to fall back on: without a participant its name and
    // coordinate are hidden, as they may still hold an earlier battle's texts.
    const DataStruct::GuildMiliMem* enemy = firstOf(battle.m_enermy);
    if (enemy) {
        otherName.setString(Rules::participantName(battle.m_enermyGuildShortName, enemy->m_name));
        bindCoordinate(otherAt, LT_enemy, static_cast<float>(enemy->m_posX), static_cast<float>(enemy->m_posY));
        loadAvatar(need<engine::ImageView>(&other, "icon_photo"), enemy->m_avatar, false);
    }
    otherName.setVisible(enemy != nullptr);
    otherAt.setVisible(enemy != nullptr);
}

void GuildMilitaryNewCell::showGroup(const Battle& battle) {
    engine::Widget& group = need(m_layout.get(), kGroupCell);
    group.setVisible(true);
    need(m_layout.get(), kSingleCell).setVisible(false);
    engine::Widget& item = need(&group, "item_panel");
    m_countdown = &need<engine::Text>(&item, "word_time");
    need<engine::Text>(&item, "word_state")
        .setString(text(battle.m_etype == Battle::K_group_attack ? "GroupAttacker.Guild" : "GroupDefender.Guild"));
    auto& march = need<engine::Text>(&item, "txt_march");
    if (battle.m_state == Battle::GS_gathering) march.setString(text("Grouping.Guild"));
    if (battle.m_state == Battle::GS_marching) march.setString(text("Marching.Guild"));
    // The two panels have fixed roles, attacker and defender. Each call passes the kind the battle
    // would have if the own guild stood on that side, and fillSide compares it with the real kind.
    fillSide(need(&item, "panel_attacker"), Battle::K_group_attack, battle);
    fillSide(need(&item, "panel_defencer"), Battle::K_group_defence, battle);
    fillTarget(need(&item, "panel_target"), battle);
}

void GuildMilitaryNewCell::fillSide(engine::Widget& panel, int side, const Battle& battle) {
    // In a K_group_defence battle the defender panel gets a matching side and shows m_friends,
    // while the attacker panel does not match and shows m_enermy. This holds only for the two
    // group kinds; with another kind both panels would show the enemy.
    const bool own = side == battle.m_etype;
    const auto& fighters = own ? battle.m_friends : battle.m_enermy;
    const std::string& name = own ? battle.m_nameFriend : battle.m_nameEnermy;
    const std::string& shortName = own ? battle.m_friendGuildShortName : battle.m_enermyGuildShortName;
    need<engine::Text>(&panel, "word_name").setString(Rules::participantName(shortName, name));
    need<engine::Text>(&panel, "word_number").setString(formatText("%d", static_cast<int>(fighters.size())));

    engine::Widget& list = need(&panel, "panel_player_list");
    engine::Widget& icon = need(&list, "panel_player");
    // Only the template stays, hidden; the icons of this battle are new copies of it.
    const std::vector<engine::Ref<engine::Node>> children(list.getChildren().begin(), list.getChildren().end());
    // Walks a copy of the child list, because removing a child changes the list's own. The
    // template must survive, as the new icons are cloned from it below.
    for (const auto& child : children) {
        if (child.get() != &icon) child->removeFromParent();
    }
    icon.setVisible(false);
    const float width = icon.getContentSize().width;
    // The count must not exceed the number of fighters, since the iterator moves on once per icon
    // and is not checked against the end. The number text above still gives the full size of the
    // side.
    const int count = Rules::sideIconCount(static_cast<int>(fighters.size()));
    auto fighter = fighters.begin();
    for (int i = 0; i < count; ++i, ++fighter) {
        engine::Ref<engine::Widget> copy = icon.clone();
        copy->setTag(kFirstIconTag + i);
        copy->setPosition({Rules::sideIconX(i, copy->getAnchorPoint().x, width), icon.getPosition().y});
        // The template was hidden above, so each copy is shown explicitly.
        copy->setVisible(true);
        loadAvatar(need<engine::ImageView>(copy, "img_icon"), fighter->m_avatar, true);
        list.addChild(copy);
    }
    // The list is made as wide as its icons, and the plus below is placed by that width: 3 icons
    // of 60 give 180, and with the list at x 20 the plus stands at 200. The width must therefore
    // be set first.
    list.setContentSize({static_cast<float>(count) * width, list.getContentSize().height});

    engine::Widget& plus = need(&panel, "panel_plus");
    // The plus is hidden on both sides when the battle's m_cidFriend is the player's own city;
    // otherwise it shows on the own side only.
    if (battle.m_cidFriend == ownCity()) {
        plus.setVisible(false);
    } else {
        plus.setPositionX(list.getPosition().x + list.getContentSize().width);
        plus.setVisible(own);
    }
}

// The target belongs to the side under attack: the first enemy when the own guild attacks, the
// first friend when it defends. The tag follows the same choice, so a click leads to the
// participant shown.
void GuildMilitaryNewCell::fillTarget(engine::Widget& panel, const Battle& battle) {
    const bool attack = battle.m_etype == Battle::K_group_attack;
    const DataStruct::GuildMiliMem* first = firstOf(attack ? battle.m_enermy : battle.m_friends);
    auto& at = need<engine::Text>(&panel, "word_coordinate");
    auto& photo = need<engine::ImageView>(&panel, "icon_photo");
    if (first) {
        bindCoordinate(at, attack ? LT_enemy : LT_friend, static_cast<float>(first->m_posX),
                       static_cast<float>(first->m_posY));
        loadAvatar(photo, first->m_avatar, false);
    } else if (battle.m_towerid != 0) {
        if (const TurretItem* row = turretRow(battle.m_towerid)) {
            bindCoordinate(at, LT_tower, static_cast<float>(row->m_PosX), static_cast<float>(row->m_PosY));
            loadPictureRow(photo, row->m_Icon);
        }
    } else {
        // The last resort uses the battle's own target position, so this branch gives a coordinate
        // even without a building; the building adds only the picture.
        bindCoordinate(at, LT_target, battle.m_posToX, battle.m_posToY);
        if (battle.m_guildBuildid != 0) {
            if (const GuildBuildItem* row = buildingRow(battle.m_guildBuildid)) loadPictureRow(photo, row->m_Pic_id);
        }
    }
}

void GuildMilitaryNewCell::updateSec(float /*rest*/) {
    // The timer ticks from init on, before the first battle and after a reset as well, when there
    // is nothing to write to.
    if (!m_layout || !m_battle || !m_countdown) return;
    const auto end = static_cast<std::int64_t>(m_battle->m_timerDsttime);
    const std::int64_t now = TimerManager::getInstance()->getSeverTime();
    // Both times are signed, so an end already past gives a negative difference instead of a huge
    // one. With the end at 1000 and server time 940, a shown countdown formats 60.
    const bool shown = Rules::countdownShown(Rules::isGroupKind(m_battle->m_etype), now, end);
    if (shown) m_countdown->setString(Utils::getTimeFormt(static_cast<int>(end - now)));
    m_countdown->setVisible(shown);
}

void GuildMilitaryNewCell::groupFightHandler() {
    // Only a group battle has a room to open; its team fight id tells the popup which one.
    if (!m_battle || !Rules::isGroupKind(m_battle->m_etype)) return;
    Utils::createPopup(kRoomKey, text("groupfight.layerTitle"),
                       Param::createParam(static_cast<int>(m_battle->m_teamfightid)), false, true, false,
                       kRoomBannerType, LayerPush::M_popup, 0, false, false);
}

void GuildMilitaryNewCell::assistClickedHandler() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    assistMem(getBattle());
}

void GuildMilitaryNewCell::locationClickedHandler(engine::Widget* coordinate) {
    // Checked before the sound is played, so a click on a row without a battle stays silent.
    if (!coordinate || !m_battle) return;
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    const Battle& battle = *m_battle;
    // The position is read from the battle again, by the source that bindCoordinate noted in the
    // tag. A source that yields nothing, such as an empty side or a missing turret row, ends
    // without a jump.
    switch (coordinate->getTag()) {
        case LT_friend:
            if (const DataStruct::GuildMiliMem* first = firstOf(battle.m_friends))
                jumpToWorldPos(static_cast<float>(first->m_posX), static_cast<float>(first->m_posY));
            break;
        case LT_enemy:
            if (const DataStruct::GuildMiliMem* first = firstOf(battle.m_enermy))
                jumpToWorldPos(static_cast<float>(first->m_posX), static_cast<float>(first->m_posY));
            break;
        case LT_tower:
            if (const TurretItem* row = turretRow(battle.m_towerid))
                jumpToWorldPos(static_cast<float>(row->m_PosX), static_cast<float>(row->m_PosY));
            break;
        case LT_target: jumpToWorldPos(battle.m_posToX, battle.m_posToY); break;
        default: break;
    }
}
