// The marches on the world map: their lines, redrawn from the state's records, their time bars under the HUD, and a
// turret's shot at the world boss.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "base/ResourceNames.h"
#include "config/Item.h"
#include "config/ItemManager.h"
#include "config/rows/PictureItem.h"
#include "config/rows/TurretItem.h"
#include "core/SoundManager.h"
#include "core/UIFactory.h"
#include "core/data/EffectItem.h"
#include "core/effect/EffectManager.h"
#include "core/skeleton/SkeletonNode.h"
#include "engine/tilemap/TileMap.h"
#include "world/screens/BigMapLayer.h"
#include "world/screens/BossLayer.h"
#include "world/screens/CampaignLineLayer.h"
#include "world/screens/CampaignTimeLayer.h"
#include "world/state/BigMapProxy.h"
#include "world/state/CampaignManager.h"
#include "world/state/RelicProxy.h"
#include "world/state/WorldRecords.h"

namespace {

using March = DataStruct::CampaignArmy;

constexpr const char* kFightSound = "startFighting";
constexpr float kBulletSeconds = 0.6f;
// The bullet picture is stretched from this share of its "stage" part's width to the whole shot.
constexpr float kBulletStageShare = 0.5f;

}  // namespace

// Redraws one march from its stored record. The moving-out and moving-back states end with a line
// on the map; every other state only loses its line. An id without a record is ignored.
void BigMapLayer::refreshCampaign(int armyId) {
    auto& proxy = *BigMapProxy::getInstance();
    const March* stored = proxy.getCampaignArmy(armyId);
    if (!stored) return;
    // Works on a copy, so the rest of the method does not depend on the stored record staying in
    // place through the proxy and line calls below.
    const March march = *stored;
    showSoundEffectByState(march.m_state);

    auto& lines = *CampaignManager::getInstance();
    if (march.m_state == March::E_MoveTo || march.m_state == March::E_BackCity) {
        const bool out = march.m_state == March::E_MoveTo;
        // The way back runs over the same two rectangles in reverse. With m_viewFrom at tile (10,
        // 10) and m_viewTo at (20, 14), E_MoveTo draws from (10, 10) to (20, 14) and E_BackCity
        // from (20, 14) to (10, 10).
        const engine::Rect& from = out ? march.m_viewFrom : march.m_viewTo;
        const engine::Rect& to = out ? march.m_viewTo : march.m_viewFrom;
        if (!BigMapProxy::judgeCampaignInRect(march.m_viewFrom.origin, march.m_viewTo.origin, getMapCurrentRect())) {
            proxy.removeCampaign(armyId);
            return;
        }
        // A speed-up changes the existing line in place and returns before the removal and rebuild
        // below.
        if (march.m_isSpeedUp) {
            if (auto* line = dynamic_cast<CampaignLineLayer*>(lines.getCampaignLineLayer(armyId))) {
                line->updateSpeed(march);
            }
            return;
        }
        // Removing the line ends following it; a redraw of the followed march goes on following the new line.
        const bool followed = lines.getFollowCampaignId() == armyId;
        const auto* oldLine =
            followed ? dynamic_cast<const CampaignLineLayer*>(lines.getCampaignLineLayer(armyId)) : nullptr;
        // The ship's position has to be read before the old line is removed; it is needed further
        // down to work out how far the view must jump.
        const std::optional<engine::Vec2> oldShip = oldLine ? std::optional(oldLine->getArmyPosition()) : std::nullopt;
        lines.removeCampaignLine(armyId);
        const engine::Ref<CampaignLineLayer> line =
            UIFactory::getInstance()->createLayer(Res::path_CampaignLine).as<CampaignLineLayer>();
        if (!line || !m_tiledMap) return;
        const engine::Vec2 start = getElementCenterPosition(from);
        // Anchoring at the middle of the left edge makes the layer's position the point where the
        // march sets out.
        line->setAnchorPoint({0, 0.5f});
        line->setPosition(start);
        m_tiledMap->addChild(line.get(), kMarchLineZ);
        line->addLine(start, getElementCenterPosition(to), m_tiledMap->getContentSize(), march.m_owner);
        line->addCampaignAnimation(march, 0);
        lines.addCampaignLine(armyId, line.get());
        // If the old ship stood at (500, 300) and the new one stands at (520, 310), the map
        // scrolls by (20, 10). This needs the new line's army position, so it comes after
        // addCampaignAnimation.
        if (followed) {
            // The new line places the ship where the server says it is: the view jumps with it, so that it stays
            // on the ship it follows.
            if (oldShip) scrollMapBy(line->getArmyPosition() - *oldShip);
            lines.openFollowCampaign(armyId);
        }
        return;
    }
    lines.removeCampaignLine(armyId);
    // A march that is neither home nor bound for a tile outside the display keeps its record
    // without a line, for example one fighting at a visible tile.
    if (march.m_state == March::E_ArriveHome || !isTilePositionInDisplayRect(march.m_viewTo.origin)) {
        proxy.removeCampaign(armyId);
    }
}

// Rewrites the state in the caller's record, and only when a relic is under way, the team fight
// ids match and the march is in the joining move.
void BigMapLayer::checkRelicCampaignArmy(DataStruct::CampaignArmy& march) {
    const auto& relic = *RelicProxy::getInstance();
    if (relic.isDoingRelic() && march.m_teamFightId == relic.m_teamFightId &&
        march.m_state == March::E_JoinTeamFightMove) {
        march.m_state = March::E_DoingRelic;
    }
}

// refreshCampaign calls this ahead of its window tests, so a fight outside the view asks for the
// sound too, and does so again on each refresh in that state.
void BigMapLayer::showSoundEffectByState(int state) {
    if (state == March::E_Fight) SoundManager::getInstance()->playEffect(kFightSound);
}

void BigMapLayer::addCampaignTime(const DataStruct::CampaignArmy& march) {
    if (!m_timePanel) return;
    const int armyId = static_cast<int>(march.m_armyId);
    const auto shown = m_campaignTimes.find(armyId);
    if (shown != m_campaignTimes.end()) {
        // updateInfo runs only when neither state has already ended the bar; a false result from
        // it drops the bar as well.
        if (march.m_state == March::E_Fight || march.m_state == March::E_ArriveHome ||
            !shown->second->updateInfo(march)) {
            shown->second->removeFromParent();
            m_campaignTimes.erase(shown);
        }
    } else if (march.m_state != March::E_Fight) {
        const engine::Ref<CampaignTimeLayer> bar =
            UIFactory::getInstance()->createLayer(Res::path_MarchTimeLayer).as<CampaignTimeLayer>();
        if (bar) {
            // With the top left corner as anchor, the y set by restackTimeBars is the bar's upper
            // edge.
            bar->setAnchorPoint({0, 1});
            m_timePanel->addChild(bar.get());
            // Only a bar that accepts the march enters the map; a refused one is already a child
            // of the panel and must be taken off again.
            if (bar->updateInfo(march)) {
                m_campaignTimes.emplace(armyId, bar);
            } else {
                bar->removeFromParent();
            }
        }
    }
    restackTimeBars();
}

// Bars stand in ascending army id, the map's order. At a height of 50 their tops lie at -40, -90
// and -140. Each offset uses the bar's own height, so even stacking relies on equal heights.
void BigMapLayer::restackTimeBars() {
    int index = 0;
    for (const auto& [armyId, bar] : m_campaignTimes) {
        const float height = bar->getContentSize().height;
        bar->setPosition({0, -(height * static_cast<float>(index)) - kTimeBarTop});
        ++index;
    }
}

// The picture and the damage are independent: a missing bullet picture or map still lets the hit
// count, while a missing turret row means neither.
void BigMapLayer::attackBoss(DataStruct::TowerInfo& tower, DataStruct::BossInfo& boss) {
    const engine::Vec2 from = getElementCenterPosition(tower.m_rect);
    const engine::Vec2 to = getElementCenterPosition(boss.m_rect);
    const float distance = from.distance(to);
    const float angle = std::atan2(to.y - from.y, to.x - from.x) * kDegreesPerRadian;

    auto& items = *ItemManager::getInstance();
    const auto* turret = items.getItem<TurretItem>(Item::IT_turret, static_cast<int>(tower.m_tid));
    const auto* picture = turret ? items.getItem<PictureItem>(Item::IT_picture, turret->m_Bullet) : nullptr;
    if (picture && m_tiledMap) {
        if (const engine::Ref<SkeletonNode> bullet = SkeletonNode::create(picture->m_Image)) {
            const engine::Node* part = bullet->findDescendant("stage");
            // Half the part's width counts as the unscaled shot: a part 300 wide gives 150, so a
            // distance of 600 scales the bullet by 4. Without the part, or at zero width, the
            // scale is left alone, which avoids dividing by zero.
            const float stage = part ? part->getContentSize().width * kBulletStageShare : 0;
            bullet->setPosition(from);
            if (stage > 0) bullet->setScale(distance / stage);
            // Reverses the sense of the atan2 angle: 45 degrees becomes 315.
            bullet->setRotation(360 - angle);
            m_tiledMap->addChild(bullet.get());
            DataStruct::EffectItem effect;
            effect.delay = kBulletSeconds;
            effect.removeNode = true;
            effect.node = bullet;
            EffectManager::getInstance()->addEffect(std::move(effect));
        }
    }
    if (turret) {
        // A negative power is raised to 0 before the cast; -1 would otherwise turn into 4294967295
        // and empty the boss's health.
        const auto power = static_cast<std::uint32_t>(std::max(0, turret->m_Power));
        // Health stops at 0 instead of wrapping: 100 less 30 leaves 70, 100 less 150 leaves 0.
        boss.m_hp = boss.m_hp > power ? boss.m_hp - power : 0;
    }
    if (boss.m_isLive) {
        // Panels are looked up by the getZ key of the boss's rectangle. This follows the
        // subtraction so that the panel gets the reduced health; find adds no entry where there is
        // no panel.
        if (const auto panel = m_bossLayers.find(getZ(boss.m_rect)); panel != m_bossLayers.end()) {
            panel->second->updateInfo(boss);
        }
    }
}
