// The HUD's column of gift entrances: which offers show, what each shows, and how the visible ones stack.
#include <algorithm>
#include <array>

#include "config/ItemManager.h"
#include "config/rows/GoodsItem.h"
#include "config/rows/InitialItem.h"
#include "config/rows/PackageHolidayItem.h"
#include "config/rows/PictureItem.h"
#include "config/rows/RechargeShopItem.h"
#include "core/TimerManager.h"
#include "core/util/ImageLookup.h"
#include "core/util/NodeLayout.h"
#include "core/util/SkeletonAnimation.h"
#include "core/util/TimeFormat.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "home/screens/HudGiftSource.h"
#include "home/screens/TopAndBottomLayer.h"

namespace {

using Gift = DataStruct::GiftInfo;

constexpr int kFrameTag = 1;
constexpr int kPictureTag = 2;
// Both orders are negative, so the picture and frame sit behind panel children at order zero or
// above, with the frame in front of the picture.
constexpr int kPictureZ = -2;
constexpr int kFrameZ = -1;
constexpr const char* kFrameAnimation = "VIP_kuang";
// Between two stacked entrances.
constexpr float kEntranceGap = 10;

// The entrances below the gift pack, in stacking order.
constexpr std::array<const char*, 4> kStacked = {"panel_monthlycard", "panel_FBGift", "panel_FBLikeGift",
                                                 "panel_firstPayGift"};

// The picture of the offer in the panel, in a glowing frame that plays `animation`.
void dressIcon(engine::Widget& panel, int pictureId, const char* animation) {
    // A panel is dressed again on later refreshes, so the old pair goes first; otherwise pictures
    // and frames would pile up. This reserves tags 1 and 2 among the panel's children. Removing
    // before the lookup also means that a missing picture row leaves the frame alone, not the
    // previous offer's picture.
    panel.removeChildByTag(kFrameTag);
    panel.removeChildByTag(kPictureTag);
    const auto* picture = ItemManager::getInstance()->getItem<PictureItem>(Item::IT_picture, pictureId);
    if (picture) {
        engine::Ref<engine::ImageView> image = Utils::createImageView(picture->m_Image);
        image->setTag(kPictureTag);
        Utils::fillNode(image, &panel, kPictureZ);
    }
    if (auto frame = Utils::createSkeletonAnimation(kFrameAnimation)) {
        frame->setAnimation(0, animation, true);
        const engine::Size size = panel.getContentSize();
        // The position is the middle of the panel's own area: a 120 by 100 panel puts the frame at
        // (60, 50).
        frame->setPosition({size.width / 2, size.height / 2});
        panel.addChild(frame, kFrameZ, kFrameTag);
    }
}

// Widening the end time to signed 64 bits before subtracting lets a passed deadline come out
// negative instead of wrapping. With an end of 1000 and a server time of 1030 the difference is
// -30, which is raised to 0 before formatting.
std::string timeLeft(std::uint32_t end) {
    const std::int64_t left = static_cast<std::int64_t>(end) - TimerManager::getInstance()->getSeverTime();
    return Utils::getShortTimeFormt(static_cast<int>(std::max<std::int64_t>(0, left)));
}

// An empty record counts as not open, so callers may pass a gift that was never received. The same
// test decides whether a gift's panel shows and whether the binding gift holds back the like gift.
bool isOpen(const std::optional<Gift>& gift) {
    return gift && (gift->estate == Gift::GS_locked || gift->estate == Gift::GS_waiting);
}

}  // namespace

// The record's presence alone makes this panel visible; its state is not consulted, unlike the
// other gifts. Only visibility and content change here, so the caller must run SetEntrancePosition
// afterwards to close or open the space in the column.
void TopAndBottomLayer::setSuggestGiftPack() {
    m_suggestedPack = HudGiftSource::getInstance()->suggestGiftPack();
    auto* panel = findWidget<engine::Widget>("panel_packs");
    if (!panel) return;
    panel->setVisible(m_suggestedPack.has_value());
    if (!m_suggestedPack) return;
    const auto* shop =
        ItemManager::getInstance()->getItem<RechargeShopItem>(Item::IT_rechargeshop, m_suggestedPack->giftId);
    if (shop) dressIcon(*panel, shop->m_icon, "idle");
    if (auto* text = findWidget<engine::Text>(panel, "word_timeleft")) {
        text->setString(timeLeft(m_suggestedPack->time.dsttime));
    }
}

// The icon takes two lookups: the record's activeId finds the holiday row, and that row's
// m_packageid finds the shop row holding the icon.
void TopAndBottomLayer::setHolidayGiftInfo() {
    m_holidayGift = HudGiftSource::getInstance()->holidayGiftInfo();
    auto* panel = findWidget<engine::Widget>("panel_eventpacks");
    if (!panel) return;
    panel->setVisible(m_holidayGift.has_value());
    if (!m_holidayGift) return;
    auto store = ItemManager::getInstance();
    const auto* holiday = store->getItem<PackageHolidayItem>(Item::IT_packageholiday, m_holidayGift->activeId);
    // A holiday gift shows only while locked, so GS_waiting hides it here although isOpen would
    // accept that state. Without the holiday row there is no package to look up, so the panel is
    // hidden as well.
    if (m_holidayGift->estate != Gift::GS_locked || !holiday) {
        panel->setVisible(false);
        return;
    }
    if (const auto* shop = store->getItem<RechargeShopItem>(Item::IT_rechargeshop, holiday->m_packageid)) {
        dressIcon(*panel, shop->m_icon, "idle2");
    }
    if (auto* text = findWidget<engine::Text>(panel, "word_timeleft")) {
        text->setString(timeLeft(m_holidayGift->time.dsttime));
    }
}

namespace {

// The common part of the first-payment, binding and like gifts: the record's panel shows the goods named by the
// initial value, with the countdown while the gift is still locked.
void showGift(engine::Widget* panel, const std::optional<Gift>& gift, const char* goodsKey) {
    // Accepting null lets the callers pass the result of findWidget straight in.
    if (!panel) return;
    panel->setVisible(gift.has_value());
    if (!gift) return;
    if (!isOpen(gift)) {
        panel->setVisible(false);
        return;
    }
    auto store = ItemManager::getInstance();
    // The goods are found indirectly: goodsKey selects an initial value, that value is the goods
    // id, and the goods row gives the icon.
    if (const auto* initial = store->getItem<InitialItem>(Item::IT_initial, goodsKey)) {
        if (const auto* goods = store->getItem<GoodsItem>(Item::IT_item, initial->m_Value)) {
            dressIcon(*panel, goods->m_Icon, "idle2");
        }
    }
    // A waiting gift stays visible but has no countdown. The text and its background are set both
    // ways on each refresh, so a panel reused for a locked gift gets them back.
    const bool counting = gift->estate == Gift::GS_locked;
    if (auto* text = BaseLayer::findWidget<engine::Text>(panel, "word_timeleft")) {
        text->setVisible(counting);
        if (counting) text->setString(timeLeft(gift->time.dsttime));
    }
    if (auto* back = BaseLayer::findWidget<engine::Widget>(panel, "img_txtBg")) back->setVisible(counting);
}

}  // namespace

void TopAndBottomLayer::setFirPayGiftInfo() {
    m_firstPayGift = HudGiftSource::getInstance()->giftInfo(HudGiftSource::GT_first_pay, 0);
    showGift(findWidget<engine::Widget>("panel_firstPayGift"), m_firstPayGift, "First_Recharge_Package_ID");
}

void TopAndBottomLayer::setFBGiftInfo() {
    m_bindGift = HudGiftSource::getInstance()->giftInfo(HudGiftSource::GT_bind_account, 0);
    showGift(findWidget<engine::Widget>("panel_FBGift"), m_bindGift, "Bind_Account_Package_ID");
}

// The binding record is fetched again here, so the outcome does not depend on setFBGiftInfo having
// run first.
void TopAndBottomLayer::setFBLikeGiftInfo() {
    auto source = HudGiftSource::getInstance();
    m_bindGift = source->giftInfo(HudGiftSource::GT_bind_account, 0);
    m_likeGift = source->giftInfo(HudGiftSource::GT_social_like, 0);
    auto* panel = findWidget<engine::Widget>("panel_FBLikeGift");
    // The like gift waits until the binding gift is done or gone.
    if (isOpen(m_bindGift)) {
        if (panel) panel->setVisible(false);
        return;
    }
    showGift(panel, m_likeGift, "Facebook_Likes_Package_ID");
}

// Positions are not updated while entrances are disallowed, so the layout runs at once to catch up
// when they are allowed again.
void TopAndBottomLayer::SetCanShowEntranceBtn(bool show) {
    m_entrancesAllowed = show;
    SetEntrancePosition();
}

// Must run after any change of an entrance's visibility. With an origin y of 500 and a height of
// 80, a visible pack goes to 500 - 80 = 420 and the next entrance to 420 - 90 = 330, then 240.
// Without the pack the first stacked entrance starts at 500.
void TopAndBottomLayer::SetEntrancePosition() {
    auto* column = findWidget<engine::Widget>("panel_gift_entrance");
    if (!column) return;
    column->setVisible(m_entrancesAllowed);
    if (!m_entrancesAllowed) return;
    const float x = m_entranceOrigin.x;
    const float step = m_entranceSize.height;
    float y = m_entranceOrigin.y;
    // Missing and hidden panels both give null, so neither takes up space in the column.
    const auto shown = [this](const char* name) -> engine::Widget* {
        auto* panel = findWidget<engine::Widget>(name);
        return panel && panel->isVisible() ? panel : nullptr;
    };
    if (auto* packs = shown("panel_packs")) {
        y -= step;
        packs->setPosition({x, y});
        y -= step + kEntranceGap;
    }
    for (const char* name : kStacked) {
        if (auto* panel = shown(name)) {
            panel->setPosition({x, y});
            y -= step + kEntranceGap;
        }
    }
    // The holiday entrance takes whatever place is left below the others; nothing follows it, so y
    // is not advanced.
    if (auto* holiday = shown("panel_eventpacks")) holiday->setPosition({x, y});
}

// Raises the flag and moves nothing itself.
void TopAndBottomLayer::giftEffectComplete(engine::Node* /*node*/) {
    m_entranceRelayout = true;
}
