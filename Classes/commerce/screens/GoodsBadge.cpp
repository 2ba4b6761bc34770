/*
 * Chooses a badge text by the goods' use type and adds it to an icon holder as a bitmap-font
 * label. An empty text means no badge, so addTo then leaves the holder unchanged.
 */
#include "commerce/screens/GoodsBadge.h"

#include <algorithm>
#include <cstdint>

#include "config/rows/GoodsItem.h"
#include "core/util/NumberFormat.h"
#include "core/util/TimeFormat.h"
#include "engine/render/BitmapFontLabel.h"
#include "player/state/BagProxy.h"

namespace {

// BagProxy::getItemUseType's kinds.
constexpr int kResourceUse = 1;
constexpr int kSpeedUpUse = 2;

}  // namespace

namespace GoodsBadge {

std::string text(const GoodsItem& goods) {
    switch (BagProxy::getInstance()->getItemUseType(goods.m_id)) {
        case kResourceUse:
            // front() needs at least one amount, so an empty list ends here.
            if (goods.m_ResNum.empty()) return {};
            // A negative amount counts as 0 before it becomes unsigned.
            return Utils::convertNum(static_cast<std::uint64_t>(std::max(0, goods.m_ResNum.front())));
        case kSpeedUpUse: return Utils::getSecondFormt(goods.m_FunValue);
        default: return {};
    }
}

void addTo(engine::Node& holder, const GoodsItem& goods) {
    const std::string shown = text(goods);
    if (shown.empty()) return;
    engine::Ref<engine::BitmapFontLabel> label = Utils::setIconNumString(shown);
    if (!label) return;
    const engine::Size size = holder.getContentSize();
    // In a holder 90 high the label sits at y = 90 - 30 = 60.
    label->setPosition({size.width / 2, size.height - size.height / 3});
    holder.addChild(label);
}

}  // namespace GoodsBadge
