/*
 * Provides the layout steps shared by the weekly screens, built on one idea: a running height that
 * starts at the bottom and grows with each node placed. stack carries that height,
 * buildRankSection uses it for a whole section and returns the sum, and the caller goes on from
 * there with its own sections. setDetailHeight finally turns the total into the scroll view's
 * content size. The functions keep no state between calls; rows added by a build are recognised by
 * their tag.
 */
#include "commerce/screens/EventWeekSections.h"

#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/GoodsItem.h"
#include "config/rows/ResPathItem.h"
#include "config/rows/WeeklyrankingItem.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/message/LayerPush.h"
#include "core/util/IconBuilder.h"
#include "core/util/NodeLayout.h"
#include "core/util/Popups.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace EventWeek {

namespace {

// The rows a section build adds, so that the next build finds and replaces them.
constexpr int kBuiltRowTag = 7301;
constexpr int kBannerType = 1;

}  // namespace

// Position refers to the anchor, so the anchor's share of the scaled height is added. A node 100
// high at scale 0.5 with anchor 0.5 and y = 30 is set to 30 + 25 = 55.
void placeBottomAt(engine::Node& node, float y) {
    const float height = node.getContentSize().height * node.getScaleY();
    node.setPosition({node.getPosition().x, y + node.getAnchorPoint().y * height});
}

// Afterwards y is the node's top edge, where the next node begins: from 10, a node 40 high leaves
// 50.
void stack(engine::Node& node, float& y) {
    placeBottomAt(node, y);
    y += node.getContentSize().height * node.getScaleY();
}

void fillRewardRow(BaseLayer& layer, engine::Widget& row, std::string_view nameWidget, int goodsId, int count) {
    auto items = ItemManager::getInstance();
    const auto* goods = items->getItem<GoodsItem>(Item::IT_item, goodsId);
    engine::Widget& holder = layer.widget(&row, "panel_icon");
    // The icon and the name are cleared before the goods are looked up, because level panels are
    // filled again on each rank answer; unknown goods would otherwise keep the previous picture
    // and name beside the new count.
    holder.removeAllChildren();
    auto& name = layer.widget<engine::Text>(&row, nameWidget);
    name.setString({});
    layer.widget<engine::Text>(&row, "word_amount").setString(formatText("X %d", count));
    if (!goods) return;
    name.setString(Localization::getInstance()->getLocalization(goods->m_Name));
    std::string icon;
    if (const auto* picture = items->getItem<ResPathItem>(Item::IT_respath, goods->m_Icon)) icon = picture->m_Icon;
    engine::Ref<engine::Node> node =
        Utils::createIcon(goods->m_Level, icon, engine::ImageSource::frame, goods->m_id, false);
    if (!node) return;
    const engine::Size panel = holder.getContentSize();
    const float width = node->getContentSize().width;
    // The scale comes from the width only: an icon 120 wide in a panel of 60 is halved. A node
    // without a width keeps its scale instead of dividing by zero.
    if (width > 0) node->setScale(panel.width / width);
    node->setPosition({panel.width / 2, panel.height / 2});
    holder.addChild(node);
}

// Returns the table's own row, not a copy.
const WeeklyrankingItem* firstPlaceRow(int kind) {
    for (const Item* item : ItemManager::getInstance()->getSortedTableWithId(Item::IT_weeklyranking)) {
        const auto* row = dynamic_cast<const WeeklyrankingItem*>(item);
        if (row && row->m_type == kind && row->m_min == 1) return row;
    }
    return nullptr;
}

// The caller needs the returned height to place what lies above. A button of 50, two rewards of 60
// and a description of 40 give 50 + 120 + 40 + 10 = 220. Without a first-place row the section
// still gets its button, description and image.
float buildRankSection(BaseLayer& layer, engine::Widget& section, int kind, std::string_view desKey,
                       std::string_view imageName) {
    while (engine::Node* old = section.getChildByTag(kBuiltRowTag)) section.removeChild(old);
    float h = 0;
    stack(layer.widget(&section, "button_root"), h);
    engine::Widget& model = layer.widget(&section, "panel_item");
    if (const WeeklyrankingItem* row = firstPlaceRow(kind)) {
        // From the last goods to the first, so that the first ends on top.
        for (std::size_t i = row->m_rewardid.size(); i-- > 0;) {
            engine::Ref<engine::Widget> copy = model.clone();
            copy->setVisible(true);
            copy->setTag(kBuiltRowTag);
            section.addChild(copy);
            stack(*copy, h);
            const int count = i < row->m_rewardcnt.size() ? row->m_rewardcnt[i] : 0;
            fillRewardRow(layer, *copy, "word_name", row->m_rewardid[i], count);
        }
    }
    model.setVisible(false);
    auto& des = layer.widget<engine::Text>(&section, "des");
    const std::string text = Localization::getInstance()->getLocalization(desKey);
    des.setString(text);
    // The height of the wrapped text depends on the language, so it is measured at the label's
    // font size and width. It must be set before h grows by it below.
    const engine::Size size = Utils::calculateStringLabelSize(des.getFontSize(), des.getContentSize().width, text);
    des.setTextAreaSize(size);
    des.setContentSize(size);
    des.setAnchorPoint({0.5f, 0});
    des.setPosition({des.getPosition().x, h});
    engine::Widget& image = layer.widget(&section, imageName);
    image.setAnchorPoint({0.5f, 0});
    // Puts the image's middle 10 above the bottom of the description, whatever the image's height.
    image.setPosition({image.getPosition().x, h - image.getContentSize().height / 2 + 10});
    h += des.getContentSize().height + 10;
    section.setContentSize({section.getContentSize().width, h});
    return h;
}

void mountDetail(engine::ScrollView& scroll, engine::Widget& detail) {
    scroll.getInnerContainer()->removeAllChildren();
    scroll.setScrollBarEnabled(false);
    scroll.setClippingEnabled(true);
    scroll.setBounceEnabled(true);
    scroll.setEnabled(true);
    // Taking the panel from its parent drops the parent's reference; this one keeps it alive until
    // the scroll view holds it. The panel must not lie in the scroll view's container beforehand,
    // which is emptied first.
    engine::Ref<engine::Widget> held(&detail);
    // Passing false skips the cleanup, as the panel is only moved to another parent.
    detail.removeFromParent(false);
    detail.setTouchEnabled(true);
    detail.setAnchorPoint({0, 0});
    detail.setPosition({0, 0});
    scroll.addChild(held);
    setDetailHeight(scroll, detail, detail.getContentSize().height);
}

void setDetailHeight(engine::ScrollView& scroll, engine::Widget& detail, float height) {
    detail.setContentSize({detail.getContentSize().width, height});
    scroll.setInnerContainerSize(detail.getContentSize());
    const float view = scroll.getContentSize().height;
    // Read back from the scroll view because it can exceed the height asked for. With a view of
    // 600, a detail of 400 gives inner 600, the detail at 200 and the container at 0; a detail of
    // 1000 gives inner 1000, the detail at 0 and the container at -400, which shows its top.
    const float inner = scroll.getInnerContainerSize().height;
    // The content is never lower than the view: a short detail starts at the view's top.
    detail.setPosition({0, inner - height});
    scroll.setInnerContainerPosition({0, view - inner});
}

void openRankings(int kind) {
    static constexpr const char* kTitles[] = {"historyTitle.EventWeekRankingsLayer",
                                              "curRankRewardTitle.EventWeekRankingsLayer",
                                              "totalRankRewardTitle.EventWeekRankingsLayer"};
    SoundManager::getInstance()->playEffect("UI_01");
    // The kind indexes kTitles, so this test has to come before the lookup; a new kind needs a
    // title and a wider range here.
    if (kind < 0 || kind > 2) return;
    Utils::createPopup(std::string(Res::path_EventWeekRankingsLayer),
                       Localization::getInstance()->getLocalization(kTitles[kind]), Param::createParam(kind), false,
                       true, false, kBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

}  // namespace EventWeek
