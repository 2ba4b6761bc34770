/*
 * Shows one gift pack and keeps its countdown running. setUI looks up the widgets once,
 * loadGiftPack picks the pack from the proxy and refreshGiftPack writes its row into them. From
 * then on the timer drives updBySec, which updates the time and the button and reports to the host
 * through sendEventCallBack. Until a load succeeds, m_pack is empty and the ticks do nothing.
 */
#include "commerce/screens/GiftPackContentLayer.h"

#include <cstdint>

#include "base/ResourceNames.h"
#include "commerce/state/GiftPackProxy.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/RechargeShopItem.h"
#include "core/TimerManager.h"
#include "core/util/ImageLookup.h"
#include "core/util/NumberFormat.h"
#include "core/util/TimeFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "net/channel/PlatformHost.h"

namespace {

const RechargeShopItem* packRow(int giftId) {
    return ItemManager::getInstance()->getItem<RechargeShopItem>(Item::IT_rechargeshop, giftId);
}

}  // namespace

const std::string& GiftPackContentLayer::getKey() {
    static const std::string key(Res::path_PackContentLayer);
    return key;
}

GiftPackContentLayer::GiftPackContentLayer() : BaseLayer(getKey()) {
    // A view inside its host, at its own size.
    setFullScreenLayout(false);
}

GiftPackContentLayer::~GiftPackContentLayer() = default;

bool GiftPackContentLayer::init() {
    if (!BaseLayer::init()) return false;
    setUI();
    // Subscribes after setUI, so a tick finds the widget pointers set.
    keep(TimerManager::getInstance()->subscribe([this](float dt, const void*) { updBySec(dt); }, this));
    return true;
}

void GiftPackContentLayer::setUI() {
    m_list = &widget<engine::ListView>("listview");
    m_list->addEventListener([this](engine::Widget* sender, engine::ScrollView::EventType type) {
        scrollListViewEvent(sender, static_cast<int>(type));
    });
    GiftBoxList::prepare(*this, *m_list);
    m_info = &widget("panel_info");
    auto& description = widget<engine::Text>(&widget(m_info, "panel_des"), "txt_des");
    description.setString("");
    m_marquee.attach(&description);
}

bool GiftPackContentLayer::loadGiftPack(const int& giftId, bool animate) {
    // Row and list entry are both checked before m_pack changes, so a failed load leaves the
    // former pack on show.
    if (!packRow(giftId)) return false;
    for (const auto& pack : GiftPackProxy::getInstance()->getGiftPackVec()) {
        if (pack.giftId != giftId) continue;
        // Keeps a copy, so later changes to the proxy's list show only after another load.
        m_pack = pack;
        refreshGiftPack(animate);
        return true;
    }
    return false;
}

void GiftPackContentLayer::refreshGiftPack(bool animate) {
    if (!m_pack || !m_list) return;
    const RechargeShopItem* row = packRow(m_pack->giftId);
    if (!row) return;
    auto texts = Localization::getInstance();

    auto& picture = widget("panel_packImg");
    // A refresh can run again for the same view, so the former picture is taken out before the new
    // one goes in.
    picture.removeAllChildren();
    if (engine::Ref<engine::ImageView> image = Utils::createImageViewByPicId(row->m_icon, Utils::PIT_Icon)) {
        const engine::Size size = picture.getContentSize();
        image->setPosition({size.width / 2, size.height / 2});
        picture.addChild(image);
    }
    widget<engine::Text>(m_info, "txt_packName").setString(texts->getLocalization(row->m_name));
    if (auto* description = dynamic_cast<engine::Text*>(m_marquee.text()))
        description->setString(texts->getLocalization(row->m_des));
    // Has to follow setString, because restart measures the text to decide whether it stands or
    // runs.
    m_marquee.restart();

    widget<engine::Text>("txt_rate").setString(std::to_string(row->m_rate) + "%");
    // Clamped before the cast: -5 turned into an unsigned 64-bit number would read
    // 18446744073709551611.
    widget<engine::Text>("txt_gold")
        .setString(Utils::convertNumFormat(static_cast<std::uint64_t>(std::max(0, row->m_gold_value))));
    // Captures the gift id by value, so the click needs nothing from m_pack; each refresh sets the
    // handler anew for the pack then shown.
    onClick("btn_buy", [row = m_pack->giftId] {
        if (PlatformHost* host = PlatformHost::current()) host->buyOffer(row);
    });
    // The price is held in thousandths: 4990 is formatted as 4.99.
    widget<engine::Text>(&widget("btn_buy"), "txt_price")
        .setString(texts->getLocalization("pricetag.ShopLayer", "%.2f", row->m_price / 1000.0));

    GiftBoxList::fill(*this, *m_list, GiftBoxList::entriesOf(row->m_gift_item_id, row->m_gift_item_count));
    // Runs one tick at once, so the time, the button and the host are right without waiting for
    // the next second.
    updBySec(0);
    if (animate) GiftBoxList::fadeIn(*m_info, *m_list);
}

int GiftPackContentLayer::secondsLeft() const {
    if (!m_pack) return 0;
    // With an end time of 1000 and a server time of 940, 60 seconds are left; from 1000 on the
    // difference is zero or negative and the result is 0.
    const std::int64_t left =
        static_cast<std::int64_t>(m_pack->time.dsttime) - TimerManager::getInstance()->getSeverTime();
    return left > 0 ? static_cast<int>(left) : 0;
}

void GiftPackContentLayer::updBySec(float) {
    if (!m_pack || !m_info) return;
    const int left = secondsLeft();
    widget<engine::Text>(m_info, "txt_timeleft").setString(Utils::getTimeFormt(left));
    bool valid = left > 0;
    widget<engine::Button>("btn_buy").setEnabled(valid);
    // The pointer leads to a local variable, so the host must read the value during the call and
    // not keep the pointer.
    sendEventCallBack(GET_valid_tick, &valid);
}

void GiftPackContentLayer::hideFrameAndBtn() {
    widget("btn_buy").setVisible(false);
    widget(&widget("img_bottomLine"), "img_frameLine").setVisible(false);
}

void GiftPackContentLayer::scrollListViewEvent(engine::Widget*, int) {
    sendEventCallBack(GET_list_scrolled, nullptr);
}

void GiftPackContentLayer::sendEventCallBack(const GiftEventType& type, void* data) {
    // A view without a host function works on its own; its events are dropped.
    if (!m_event) return;
    // The host may let go of this view from inside its function.
    engine::Ref<GiftPackContentLayer> self(this);
    const int kind = type;
    m_event(kind, data);
}
