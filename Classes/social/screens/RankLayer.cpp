/*
 * Builds the category menu once, in init, by cloning a hidden template entry for each category,
 * and opens a popup for a tapped one. The tag, which is the table index plus one, ties the steps
 * together: it finds the text, marks the closed category and travels as the popup's parameter,
 * which RankListLayer reads as its ranking type. createAni is static and takes the layer and the
 * holder, so that RankListLayer can put the same animations on its own podium.
 */
#include "social/screens/RankLayer.h"

#include "base/ResourceNames.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "core/util/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "net/connection/ErrorManager.h"

namespace {

constexpr int kPodiumAnimations = 3;
// The height the layout is drawn for: a taller frame spreads the categories over the room it adds.
constexpr float kLayoutHeight = 960.0f;

// The order fixes the tags: index 0 becomes tag 1, index 6 tag 7. Moving an entry here changes
// which ranking its text opens, and the pictures must move with it.
constexpr const char* kCategoryTexts[RankLayer::kCategories] = {
    "RoleAttackPowerRank.rank",  "RoleKillRank.rank",  "RoleLevelRank.rank",  "RoleBuildRank.rank",
    "GuildAttackPowerRank.rank", "GuildKillRank.rank", "GuildPowerRank.rank",
};
// Each category's picture, in the same order, so that the entries can be told apart at a glance.
constexpr const char* kCategoryIcons[RankLayer::kCategories] = {
    "rank/cat_power.png",       "rank/cat_kills.png",       "rank/cat_level.png",          "rank/cat_base.png",
    "rank/cat_guild_power.png", "rank/cat_guild_kills.png", "rank/cat_guild_strength.png",
};

}  // namespace

const std::string& RankLayer::getKey() {
    static const std::string key(Res::path_RankingListLayer);
    return key;
}

const char* RankLayer::categoryText(int tag) {
    // Tag 1 gives the first text and tag 7 the last; 0 and 8 fall outside the table and give null,
    // so a caller has to check.
    return tag >= 1 && tag <= kCategories ? kCategoryTexts[tag - 1] : nullptr;
}

void RankLayer::createAni(BaseLayer& layer, engine::Node& holder) {
    for (int place = kPodiumAnimations; place >= 1; --place) {
        engine::Widget& spot = layer.widget(&holder, formatText("a%d", place));
        auto animation = Utils::createSkeletonAnimation(formatText("Paihangbang%d", place), {}, 1.0f);
        // An animation that cannot be made leaves its spot empty, and the other places still get
        // theirs.
        if (!animation) continue;
        animation->setAnimation(0, "idle", true);
        animation->setAnchorPoint({0.5f, 0.5f});
        const engine::Size size = spot.getContentSize();
        animation->setPosition({size.width / 2, size.height / 2});
        spot.addChild(animation);
    }
}

RankLayer::RankLayer() : BaseLayer(getKey()) {}

bool RankLayer::init() {
    if (!BaseLayer::init()) return false;
    createAni(*this, widget(kTopPanel));
    initRankBtnList();
    return true;
}

void RankLayer::initRankBtnList() {
    m_entryTemplate = &widget("panel_item_entry");
    m_entryTemplate->setVisible(false);
    auto& list = widget<engine::ListView>(kListPanel);
    list.removeAllItems();
    for (int i = 0; i < kCategories; ++i) {
        engine::Ref<engine::Widget> entry = m_entryTemplate->clone();
        entry->setVisible(true);
        entry->setTag(i + 1);
        entry->setTouchEnabled(true);
        widget<engine::Text>(entry.get(), "word_category")
            .setString(Localization::getInstance()->getLocalization(kCategoryTexts[i]));
        widget<engine::ImageView>(entry.get(), "img_icon").loadTexture(kCategoryIcons[i], engine::ImageSource::frame);
        // The plain pointer is enough, as the listener sits on the very entry it points to; a
        // counted reference kept there would make the entry hold itself alive.
        engine::Widget* tapped = entry.get();
        onClick(*entry, [this, tapped] { itemClickHandler(*tapped); });
        list.insertCustomItem(entry, static_cast<std::size_t>(i));
    }
    // The list grows with a taller frame; the seven entries then share its height, an even gap between each two.
    if (getContentSize().height > kLayoutHeight && kCategories > 1) {
        float rows = 0;
        for (const auto& item : list.getItems()) rows += item->getContentSize().height;
        // Seven rows have six gaps between them: a list 700 high with rows of 80 has 140 left
        // over, about 23 for each gap.
        const float gap = (list.getContentSize().height - rows) / static_cast<float>(kCategories - 1);
        // Only a wider gap is taken, so the layout's own margin stays the minimum, also when the
        // rows are higher than the list and the gap comes out negative.
        if (gap > list.getItemsMargin()) list.setItemsMargin(gap);
    }
}

void RankLayer::itemClickHandler(engine::Widget& sender) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    const int tag = sender.getTag();
    // Checked before the popup is made, so the closed category gives its message and no list
    // opens.
    if (tag == kClosedCategory) {
        ErrorManager::getInstance()->showErrorPopup("rankNotOpen.rank");
        return;
    }
    const auto* label = findWidget<engine::Text>(&sender, "word_category");
    Utils::createPopup(std::string(Res::path_RankingListLayer_2), label ? label->getString() : std::string(),
                       Param::createParam(tag), false, true, false, LayerPush::kDefaultBannerType, LayerPush::M_popup,
                       LayerPush::kDefaultZOrder, false, false);
}
