// The shop's gift screens as their callers open them: the first top-up gift ready to claim, the binding gift
// counting down, the advertised pack, the holiday pack counting down, the pack view with a pack loaded, and the
// online reward counting down.
#include <string>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "commerce/screens/FBBindGiftLayer.h"
#include "commerce/screens/FirstPayGiftLayer.h"
#include "commerce/screens/GiftPackContentLayer.h"
#include "commerce/screens/GiftPackDetailInfoLayer.h"
#include "commerce/screens/PackHolidayLayer.h"
#include "commerce/screens/RewardPopupLayer.h"
#include "commerce/state/GiftPackProxy.h"
#include "commerce/state/GiftProxy.h"
#include "commerce/state/OnlineRewardProxy.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/GoodsItem.h"
#include "config/rows/RechargeShopItem.h"
#include "core/TimerManager.h"
#include "core/UIManager.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "engine/scene/Director.h"
#include "journeys/GallerySamples.h"
#include "player/screens/BatchUseItemPopup.h"
#include "player/state/BatchUsePopupData.h"
#include "player/state/RoleProxy.h"
#include "support/Journey.h"

namespace {

using Node = MsgProto::GiveGiftNode;

// Fills the gift stores with made-up server data and opens each shop screen over it. Most samples
// build a protobuf message, and hand passes its bytes to the proxy's own message handler, so the
// store is filled by the code that reads real answers; the online reward and the quantity popup
// set their data directly. End times are counted from the server clock, so the countdowns show the
// same span whenever the gallery runs. Stores are filled before the screen opens, except that the
// pack view gets its pack once it exists.
constexpr std::uint32_t kStarterPack = 3001;
constexpr std::uint32_t kHolidayPack = 4001;

// Serialises the message and calls the handler at once with its bytes. The length travels as an
// unsigned short, so a sample message has to stay within 65535 bytes.
template <typename Message, typename Handler>
void hand(const Message& message, Handler handler) {
    // The named string owns the bytes until the handler returns; the pointer must not be kept
    // beyond that call.
    const std::string body = message.SerializeAsString();
    handler(reinterpret_cast<const unsigned char*>(body.data()), static_cast<unsigned short>(body.size()));
}

// As the HUD opens them: without banner, closing on a tap outside.
void bare(const std::string& key, engine::Ref<Param> param = nullptr) {
    Utils::createPopup(key, std::string(), param, true, false, false, LayerPush::kDefaultBannerType, LayerPush::M_popup,
                       LayerPush::kDefaultZOrder, false, false);
}

// Turns a span into the absolute end time that the m_dsttime fields take: at server time 1000000,
// a span of 90061 gives 1090061.
std::uint32_t inSeconds(std::uint32_t seconds) {
    return static_cast<std::uint32_t>(TimerManager::getInstance()->getSeverTime()) + seconds;
}

// The typed gifts: the first top-up gift ready, the binding and like gifts locked for a day and some.
void seedTypedGifts() {
    MsgProto::MsgS2CNotifyGiveGiftList notice;
    // Each row becomes a list of its own type holding a single gift; the ids 1, 2 and 3 follow the
    // order of the rows.
    const std::pair<MsgProto::GetGiftNodeList::GiftType, Node::GetState> gifts[] = {
        {MsgProto::GetGiftNodeList::gt_givegift, Node::e_wait_get},
        {MsgProto::GetGiftNodeList::gt_facebook, Node::e_lock},
        {MsgProto::GetGiftNodeList::gt_facebook_likes, Node::e_lock}};
    std::uint32_t id = 1;
    for (const auto& [type, state] : gifts) {
        auto& list = *notice.add_m_gifts();
        list.set_m_types(type);
        auto& node = *list.add_m_gifts();
        node.set_m_gift_id(id++);
        node.set_m_estate(state);
        // 90061 seconds are one day, one hour, one minute and one second, so every unit of the
        // countdown has something to show. The gift that is ready gets the same end time.
        node.mutable_m_time()->set_m_dsttime(inSeconds(90061));
    }
    auto proxy = GiftProxy::getInstance();
    // Capturing the local proxy by reference is enough, because hand runs the lambda before it
    // returns.
    hand(notice,
         [&proxy](const unsigned char* body, unsigned short length) { proxy->handleMsgS2CNoticeGift(body, length); });
}

void seedPacks() {
    MsgProto::MsgS2CAckGiftList answer;
    // Both pairs need the same type for the braced list to compile, hence the u on both numbers.
    // The starter pack has 2:03:04 left, the holiday pack 5:33:20.
    for (const auto& [pack, seconds] : {std::pair{kStarterPack, 7384u}, std::pair{kHolidayPack, 20000u}}) {
        auto& node = *answer.add_m_gifts();
        node.set_m_gift_id(pack);
        node.mutable_m_time()->set_m_dsttime(inSeconds(seconds));
    }
    auto packs = GiftPackProxy::getInstance();
    hand(answer,
         [&packs](const unsigned char* body, unsigned short length) { packs->handleMsgS2CGiftPackList(body, length); });
}

// Seeds the timed gift for the holiday screen in GiftProxy, not in GiftPackProxy as seedPacks
// does. The message does not name the pack; kHolidaySample passes that to the screen itself.
void seedHolidayGift() {
    MsgProto::MsgS2CNotifyActiveGiftList notice;
    auto& node = *notice.add_m_gifts();
    node.set_m_gift_id(10);
    node.set_m_active_id(1);
    node.set_m_alwayalive(false);
    // 4 * 3600 + 1234 is 15634 seconds, a countdown from 4:20:34.
    node.mutable_m_time()->set_m_dsttime(inSeconds(4 * 3600 + 1234));
    auto gifts = GiftProxy::getInstance();
    hand(notice, [&gifts](const unsigned char* body, unsigned short length) {
        gifts->handleMsgS2CNoticeActiveGift(body, length);
    });
}

// The gifts' descriptions run across their clips from the right: pictured when their start is in view.
constexpr std::chrono::duration<double> kDescriptionInView(2.6);

const GallerySample::Add kFirstPaySample{FirstPayGiftLayer::getKey(),
                                         {[](Journey&) {
                                              seedTypedGifts();
                                              bare(FirstPayGiftLayer::getKey());
                                          },
                                          {},
                                          kDescriptionInView}};

const GallerySample::Add kBindSample{
    FBBindGiftLayer::getKey(),
    {[](Journey&) {
         seedTypedGifts();
         // The id is wrapped in a std::string so that the parameter is made from a string object,
         // not from a character pointer.
         bare(FBBindGiftLayer::getKey(),
              Param::createParam(GiftProxy::GT_bind_account, std::string("Bind_Account_Package_ID")));
     },
     {},
     kDescriptionInView}};

const GallerySample::Add kPackSample{GiftPackDetailInfoLayer::getKey(),
                                     {[](Journey&) {
                                          seedPacks();
                                          // The pack must be one that seedPacks has put into the
                                          // store; its id is passed as an int, as in the other
                                          // pack samples.
                                          bare(GiftPackDetailInfoLayer::getKey(),
                                               Param::createParam(static_cast<int>(kStarterPack)));
                                      },
                                      {},
                                      kDescriptionInView}};

const GallerySample::Add kPackViewSample{GiftPackContentLayer::getKey(),
                                         {[](Journey&) {
                                              seedPacks();
                                              // Opened without a parameter: the pack is loaded
                                              // into the finished view below. That works only
                                              // because the popup is in UIManager's list by the
                                              // time this call returns.
                                              bare(GiftPackContentLayer::getKey());
                                              for (BaseLayer* popup : UIManager::getInstance()->getPopups()) {
                                                  auto* view = dynamic_cast<GiftPackContentLayer*>(popup);
                                                  // Other popups may be open too, so the cast picks
                                                  // out the pack view. If there is none, the loop ends
                                                  // without doing anything.
                                                  if (!view) continue;
                                                  view->loadGiftPack(static_cast<int>(kHolidayPack), false);
                                                  // Alone, the view stands in the middle, as its hosts frame it.
                                                  const engine::Size screen = engine::Director::get().getVisibleSize();
                                                  // The anchor goes to the view's centre so that the
                                                  // position below centres it: on a visible size of
                                                  // 640 by 1136 it lands at (320, 568).
                                                  view->setAnchorPoint({0.5f, 0.5f});
                                                  view->setPosition({screen.width * 0.5f, screen.height * 0.5f});
                                              }
                                          },
                                          {},
                                          kDescriptionInView}};

// As the HUD's holiday button opens it: under the banner, titled with the pack's name, the chat strip below.
const GallerySample::Add kHolidaySample{
    PackHolidayLayer::getKey(), {[](Journey&) {
        seedHolidayGift();
        // The pack's row supplies the title. Without a row the screen still opens, with an empty
        // title.
        const auto* shop = ItemManager::getInstance()->getItem<RechargeShopItem>(Item::IT_rechargeshop,
                                                                                 static_cast<int>(kHolidayPack));
        // Does not go through bare, whose flags are the opposite: here a tap outside does not
        // close the popup and the banner is shown.
        Utils::createPopup(PackHolidayLayer::getKey(),
                           shop ? Localization::getInstance()->getLocalization(shop->m_name) : std::string(),
                           Param::createParam(static_cast<int>(kHolidayPack)), false, true, false,
                           LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
    }}};

// The online reward as the home base opens it, counting its gift down.
const GallerySample::Add kOnlineRewardSample{
    RewardPopupLayer::getKey(), {[](Journey&) {
        MsgProto::OnlineGift gift;
        gift.set_m_id(1);
        // This gift carries the seconds left instead of an end time, so inSeconds is not needed;
        // 2745 seconds are 45:45.
        gift.mutable_m_time()->set_m_leftsecond(2745);
        auto proxy = OnlineRewardProxy::getInstance();
        // Takes the message as an object and the proxy's own m_gift as the target, so no bytes
        // pass through hand.
        proxy->initializeOnlineReward(&proxy->m_gift, gift);
        Utils::createPopup(RewardPopupLayer::getKey(), std::string(), nullptr, false, false, false,
                           LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
    }}};

// The quantity popup as the shop's buy button opens it, on a march boost, for a player with gold for a few.
const GallerySample::Add kQuantitySample{
    BatchUseItemPopup::getKey(), {[](Journey&) {
        constexpr int kBoost = 103001;
        RoleProxy::getInstance()->m_roleInfo.m_gold = 5000;
        const auto* goods = ItemManager::getInstance()->getItem<GoodsItem>(Item::IT_item, kBoost);
        // The level and icon below are read from this row, so without it the sample opens nothing.
        if (!goods) return;
        DataStruct::BatchUsePopupData data;
        data.m_goodsId = kBoost;
        data.m_quality = goods->m_Level;
        data.m_iconId = goods->m_Icon;
        data.m_isBuy = true;
        Utils::createPopup(BatchUseItemPopup::getKey(), std::string(), Param::createParam(data), false, false, false,
                           LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
    }}};

}  // namespace
