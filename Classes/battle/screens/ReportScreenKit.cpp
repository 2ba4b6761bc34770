/*
 * Helpers that turn ids and keys into what the report screens show: localized texts, formatted
 * numbers and picture paths. Turrets and monsters take two lookups, first their own row and then
 * the picture row it points to, and a row missing at either step gives an empty path. putMasked
 * accepts that empty path, so callers can feed a lookup straight into it without a check of their
 * own.
 */
#include "battle/screens/ReportScreenKit.h"

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/MonsterItem.h"
#include "config/rows/ResPathItem.h"
#include "config/rows/TurretItem.h"
#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "core/message/LayerPush.h"
#include "core/util/FigureText.h"
#include "engine/scene/Node.h"
#include "world/screens/WorldPopupHeads.h"

namespace ReportScreenKit {

void click() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
}

std::string text(const std::string& key) {
    return Localization::getInstance()->getLocalization(key);
}

std::string textWith(const std::string& key, const std::string& value) {
    return Localization::getInstance()->getLocalization(key, "%s", value);
}

std::string position(float x, float y) {
    // The casts cut towards zero, so 12.9 reads as 12 and -0.5 as 0.
    return Utils::tileText(static_cast<int>(x), static_cast<int>(y));
}

std::string number(long long value) {
    return formatText("%lld", value);
}

void push(const std::string& key, const std::string& titleKey, engine::Ref<Param> param) {
    LayerPush message(key);
    message.title = text(titleKey);
    message.param = std::move(param);
    EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, message);
}

std::string picturePath(int pictureId) {
    const auto* picture = ItemManager::getInstance()->getItem<ResPathItem>(Item::IT_respath, pictureId);
    return picture ? WorldPopupHeads::imagePath(picture->m_Icon) : std::string();
}

std::string avatarPath(int avatar) {
    return WorldPopupHeads::playerHeadPath(static_cast<std::uint32_t>(avatar));
}

std::string turretPath(int turretId) {
    const auto* turret = ItemManager::getInstance()->getItem<TurretItem>(Item::IT_turret, turretId);
    return turret ? picturePath(turret->m_Icon) : std::string();
}

std::string monsterPath(int monsterId) {
    const auto* monster = ItemManager::getInstance()->getItem<MonsterItem>(Item::IT_monster, monsterId);
    return monster ? picturePath(monster->m_Picture) : std::string();
}

bool putMasked(engine::Node& holder, const std::string& path, float scale, const std::string& mask) {
    // Tested before the holder is emptied, so that a missing picture keeps what the holder shows
    // instead of leaving it blank.
    if (path.empty()) return false;
    holder.removeAllChildren();
    return WorldPopupHeads::putMasked(holder, path, mask, scale);
}

}  // namespace ReportScreenKit
