/*
 * Frames a GiftPackContentLayer as a popup and puts the popup's own buy button under it. init
 * creates the content, connects its events and loads the pack before setUI places it; a failure on
 * the way makes init fail. Afterwards the content's ticks switch the buy button, and a message
 * about a new pack list makes the content load its pack again.
 */
#include "commerce/screens/GiftPackDetailInfoLayer.h"

#include <algorithm>

#include "base/ResourceNames.h"
#include "commerce/screens/GiftPackContentLayer.h"
#include "commerce/state/GiftPackProxy.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/RechargeShopItem.h"
#include "core/UIFactory.h"
#include "core/message/LayerMessage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/channel/PlatformHost.h"

const std::string& GiftPackDetailInfoLayer::getKey() {
    static const std::string key(Res::path_PackLayer);
    return key;
}

GiftPackDetailInfoLayer::GiftPackDetailInfoLayer() : BaseLayer(getKey()) {}

GiftPackDetailInfoLayer::~GiftPackDetailInfoLayer() {
    // The content's function holds a bare pointer to this popup. Another reference may keep the
    // content alive longer, so the function is cleared here.
    if (m_content) m_content->setEventFunction(nullptr);
}

bool GiftPackDetailInfoLayer::init() {
    if (!BaseLayer::init()) return false;
    engine::Ref<BaseLayer> created = UIFactory::getInstance()->createLayer(GiftPackContentLayer::getKey());
    m_content = dynamic_cast<GiftPackContentLayer*>(created.get());
    if (!m_content) return false;
    // Connected before the load, because loading sends the first tick at once and that tick sets
    // the buy button's state.
    m_content->setEventFunction([this](const int& type, void* data) { handleGiftPackEvent(type, data); });
    Param::read(getParam(), m_giftId);
    // An id that has no row or is not in the proxy's list ends here, so the popup does not open
    // for it.
    if (!m_content->loadGiftPack(m_giftId, true)) return false;
    setUI();
    setEventName("GiftPackDetailInfoLayer", Broadcasts::yes);
    return true;
}

void GiftPackDetailInfoLayer::setUI() {
    auto& holder = widget("panel_package");
    const engine::Size size = holder.getContentSize();
    // Anchored at its top middle, the content hangs from the holder's upper edge: in a holder of
    // 600 by 800 it is placed at (300, 800).
    m_content->setAnchorPoint({0.5f, 1});
    m_content->setPosition({size.width / 2, size.height});
    holder.addChild(m_content);
    // Hides the content's own buy button, so only the popup's is seen.
    m_content->hideFrameAndBtn();
    const auto* row = ItemManager::getInstance()->getItem<RechargeShopItem>(Item::IT_rechargeshop, m_giftId);
    auto& buy = widget(&widget("img_bottomBg"), "btn_buy");
    onClick(buy, [row = m_giftId] {
        if (PlatformHost* host = PlatformHost::current()) host->buyOffer(row);
    });
    auto& price = widget<engine::Text>(&buy, "txt_price");
    if (row)
        price.setString(
            Localization::getInstance()->getLocalization("pricetag.ShopLayer", "%.2f", row->m_price / 1000.0));
}

void GiftPackDetailInfoLayer::handleGiftPackEvent(const int& type, void* data) {
    // Only the tick carries a pointer to a bool; the cast below relies on this test to keep the
    // scroll event out.
    if (type != GiftPackContentLayer::GET_valid_tick || !data) return;
    // The button is open only while the offer still runs.
    widget<engine::Button>(&widget("img_bottomBg"), "btn_buy").setEnabled(*static_cast<bool*>(data));
}

// Reloads without the fade, so a changed end time reaches the countdown while the content stays
// visible.
void GiftPackDetailInfoLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage || layerMessage->type != LayerMessage::MT_gift_pack_list || !m_content) return;
    const auto& packs = GiftPackProxy::getInstance()->getGiftPackVec();
    const bool listed = std::any_of(packs.begin(), packs.end(),
                                    [this](const DataStruct::GiftPackInfo& pack) { return pack.giftId == m_giftId; });
    // A pack that left the list stays shown as it was, running out.
    if (listed) m_content->loadGiftPack(m_giftId, false);
}
