/*
 * Builds the bubble in a fixed order: read the chain, find the texts, stretch the background to
 * fit them, and only then place the bubble, since its height decides on which side of the anchor
 * it goes. place() is pure arithmetic on its arguments and touches no widget. A tap does not close
 * the layer directly but goes through TipsManager, which resets its own state along with the
 * bubble.
 */
#include "core/popup/TipsPopupLayer.h"

#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/GoodsItem.h"
#include "core/popup/TipsManager.h"
#include "core/util/NodeLayout.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

namespace {

// The length of the chain tells its two forms apart: three values carry a goods id, while any
// other chain is read as the four values of a custom text.
enum ChainCount : int { kGoods = 3 };

}  // namespace

const std::string& TipsPopupLayer::getKey() {
    static const std::string key(Res::path_TipsPopup);
    return key;
}

TipsPopupLayer::TipsPopupLayer() : BaseLayer(getKey()) {}

bool TipsPopupLayer::init() {
    if (!BaseLayer::init()) return false;
    const Param* chain = getParam();
    engine::Vec2 point;
    int goodsId = 0;
    float offset = 0;
    std::string title;
    std::string content;
    if (chain && chain->m_count == kGoods) {
        chain->getParam(point, goodsId, offset);
    } else {
        Param::read(chain, point, title, content, offset);
    }

    auto& back = widget<engine::ImageView>("img_back");
    auto& titleText = widget<engine::Text>("word_title");
    auto& contentText = widget<engine::Text>("word_content");
    auto& middle = widget<engine::Widget>("panel_middle");
    float height = back.getContentSize().height;
    float growth = 0;

    bool hasTexts = true;
    // The id stays 0 for a custom text, which skips the lookup and keeps the title and content
    // read from the chain.
    if (goodsId > 0) {
        const auto* goods = ItemManager::getInstance()->getItem<GoodsItem>(Item::IT_item, goodsId);
        hasTexts = goods != nullptr;
        if (goods) {
            const auto texts = Localization::getInstance();
            title = texts->getLocalization(goods->m_Name);
            content = texts->getLocalization(goods->m_Des);
        }
    }
    // A goods id without a row keeps the layout's own texts.
    if (hasTexts) {
        titleText.setString(title);
        const engine::Size text = contentText.getContentSize();
        // The width is held fixed and the height that the wrapped text needs is measured, so the
        // bubble grows only downwards or upwards, not sideways.
        const engine::Size needed = Utils::calculateStringLabelSize(contentText.getFontSize(), text.width, content);
        // A text that fits leaves the sizes alone and growth at 0. If the area is 60 high and the
        // text needs 100, growth is 40 and a background of 150 becomes 190.
        if (needed.height > text.height) {
            contentText.setContentSize({text.width, needed.height});
            growth = needed.height - text.height;
            height += growth;
            back.setContentSize({back.getContentSize().width, height});
        }
        contentText.setString(content);
    }

    // Takes the height after growth, so a long text may push the bubble to the other side of its
    // anchor.
    const Placement placement = place(engine::Director::get().getVisibleSize(), point, offset,
                                      middle.getContentSize().width * 0.5f, height, growth);
    middle.setAnchorPoint(placement.anchor);
    middle.setPosition(placement.position);

    if (engine::Panel* root = getRootPanel()) {
        root->setTouchEnabled(true);
        root->addTouchEventListener(
            [this](engine::Widget* sender, engine::TouchEventType type) { onTouched(sender, type); });
    }
    return true;
}

TipsPopupLayer::Placement TipsPopupLayer::place(engine::Size window, engine::Vec2 point, float offset, float halfWidth,
                                                float height, float growth) {
    Placement placement;
    // Below the anchor only when the bubble would not fit above it.
    if (window.height - point.y - offset < height) {
        // In a window 640 high, a point at 500 with an offset of 40 leaves 100 above: a bubble 120
        // high goes below, one of exactly 100 stays above. An anchor of 1 hangs the bubble from
        // its top edge. The growth widens the gap, so a growth of 20 puts it at 500 - (40 + 20) =
        // 440.
        placement.anchor.y = 1.0f;
        placement.position = {point.x, point.y - (offset + growth)};
    } else {
        placement.anchor.y = 0;
        placement.position = {point.x, point.y + (offset + growth)};
    }
    // Centred only with more than half the bubble's width free on both sides. In a window 960 wide
    // with a half width of 150, a point at 480 is centred, one at 900 is held by the bubble's
    // right edge and one at 100 by its left edge. If neither side has room, the right edge is
    // used.
    if (point.x > halfWidth && window.width - point.x > halfWidth) {
        placement.anchor.x = 0.5f;
    } else if (window.width - point.x <= halfWidth) {
        placement.anchor.x = 1.0f;
    } else {
        placement.anchor.x = 0;
    }
    return placement;
}

void TipsPopupLayer::onTouched(engine::Widget* /*sender*/, engine::TouchEventType type) {
    // Acts when the finger lifts, so pressing or sliding on the bubble alone does not remove it.
    if (type == engine::TouchEventType::ended) TipsManager::getInstance()->removeTips();
}
