/*
 * Draws a boss marker from two sources: the boss table gives the full life, the picture and the
 * footprint, and the passed record gives the life left. init checks the widgets, addBossAnimation
 * then builds the picture and places the bar, and updateInfo can be repeated to renew the figures.
 * An id without a table row leaves the marker as it stands.
 */
#include "world/screens/BossLayer.h"

#include <cmath>

#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/rows/BossItem.h"
#include "config/rows/PictureItem.h"
#include "core/util/SkeletonAnimation.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "world/state/WorldRecords.h"

namespace {

constexpr const char* kIdle = "idle";

const BossItem* bossRow(int id) {
    return ItemManager::getInstance()->getItem<BossItem>(Item::IT_boss, id);
}

}  // namespace

const std::string& BossLayer::getKey() {
    static const std::string key(Res::path_BossPanelLayer);
    return key;
}

float BossLayer::lifePercent(unsigned life, int maxLife) {
    // A row without a full life would divide by zero.
    if (maxLife <= 0) return 0;
    // A life of 1 out of 1000 is 0.1 percent and shows as 1; a life of 0 stays 0.
    return std::ceil(static_cast<float>(life) / static_cast<float>(maxLife) * 100.0f);
}

BossLayer::BossLayer() : BaseLayer(getKey()) {
    // The marker keeps its designed size on the map.
    setFullScreenLayout(false);
}

BossLayer::~BossLayer() = default;

bool BossLayer::init() {
    if (!BaseLayer::init()) return false;
    setIgnoreAnchorPointForPosition(false);
    // Both are reached through the two operations; a layout without them fails here rather than there.
    widget<engine::LoadingBar>("bar_boss");
    widget<engine::Text>("txt_hp");
    widget("panel_bossimg");
    widget("panel_hpbar");
    return true;
}

void BossLayer::updateInfo(const DataStruct::BossInfo& boss) {
    const BossItem* row = bossRow(static_cast<int>(boss.m_tid));
    if (!row) return;
    widget<engine::LoadingBar>("bar_boss").setPercent(lifePercent(boss.m_hp, row->m_HP));
    widget<engine::Text>("txt_hp").setString(std::to_string(boss.m_hp) + "/" + std::to_string(row->m_HP));
}

void BossLayer::addBossAnimation(int bossId) {
    const BossItem* row = bossRow(bossId);
    if (!row) return;
    auto& image = widget("panel_bossimg");
    if (const auto* picture = ItemManager::getInstance()->getItem<PictureItem>(Item::IT_picture, row->m_Picture)) {
        if (auto skeleton = Utils::createSkeletonAnimation(picture->m_Image)) {
            skeleton->setAnimation(0, kIdle, true);
            const engine::Size size = image.getContentSize();
            skeleton->setPosition({size.width / 2, size.height / 2});
            image.setTouchEnabled(false);
            image.addChild(skeleton);
        }
    }
    auto& bar = widget("panel_hpbar");
    // Measured from the picture's position, even if no animation could be made. With the picture
    // at y 200, a footprint of 3 rows and a bar 20 high, the bar goes to 200 + 192 + 10 = 402.
    const double y = image.getPosition().y + row->m_GridCount * kTileHeight * 0.5 + bar.getContentSize().height / 2.0;
    bar.setPosition({bar.getPosition().x, static_cast<float>(y)});
}
