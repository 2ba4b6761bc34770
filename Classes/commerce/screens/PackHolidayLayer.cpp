/*
 * Shows one holiday gift pack: its goods, its price and the time left to buy it. The shop row
 * comes from the layer's parameter and the gift's state from GiftProxy, and init keeps its own
 * copy of the latter. From then on secondsLeft is the single source for both the countdown and the
 * buy button, asked anew on each timer tick. A message that the gifts changed drops the copy,
 * which brings the time to 0 and disables buying.
 */
#include "commerce/screens/PackHolidayLayer.h"

#include <algorithm>
#include <cstdint>

#include "base/ResourceNames.h"
#include "commerce/screens/GoodsBadge.h"
#include "commerce/state/GiftProxy.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/GoodsItem.h"
#include "config/rows/PictureItem.h"
#include "config/rows/RechargeShopItem.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/util/ImageLookup.h"
#include "core/util/NumberFormat.h"
#include "core/util/TimeFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "net/channel/PlatformHost.h"

const std::string& PackHolidayLayer::getKey() {
    static const std::string key(Res::path_PackHoliday);
    return key;
}

PackHolidayLayer::PackHolidayLayer() : BaseLayer(getKey()) {}

PackHolidayLayer::~PackHolidayLayer() = default;

// Fails when the parameter names no shop row or there is no holiday gift, so the other methods can
// use m_row without checking it.
bool PackHolidayLayer::init() {
    if (!BaseLayer::init()) return false;
    int rowId = 0;
    Param::read(getParam(), rowId);
    m_row = ItemManager::getInstance()->getItem<RechargeShopItem>(Item::IT_rechargeshop, rowId);
    const DataStruct::GiftInfo* gift = GiftProxy::getInstance()->getHolidayGiftInfo();
    if (!m_row || !gift) return false;
    m_gift = *gift;
    setUI();
    // Fills in the time and the button at once, so that the layout's placeholder text does not
    // show until the first tick.
    updBySec(0);
    keep(TimerManager::getInstance()->subscribe([this](float dt, const void*) { updBySec(dt); }, this));
    // Comes last, when the row, the gift and the widgets that handleEvent relies on are all in
    // place.
    setEventName("PackHolidayLayer", Broadcasts::yes);
    return true;
}

void PackHolidayLayer::setUI() {
    auto texts = Localization::getInstance();
    engine::Panel* top = getTopPanel();
    auto& title = widget(top, "panel_title");
    const PictureItem* picture = Utils::getPicItem(m_row->m_icon);
    if (picture)
        widget<engine::ImageView>(&title, "img_title")
            .loadTexture(Utils::getImagePath(picture->m_Icon), engine::ImageSource::frame);
    widget<engine::Text>(&title, "word_des").setString(texts->getLocalization(m_row->m_des));
    widget<engine::Text>(&title, "word_times").setString(std::to_string(m_row->m_rate) + "%");
    // A negative value is raised to 0 before the cast; as an unsigned number, -1 would turn into
    // an enormous amount.
    widget<engine::Text>(&title, "word_gold")
        .setString(Utils::convertNumFormat(static_cast<std::uint64_t>(std::max(0, m_row->m_gold_value))));

    auto& back = widget<engine::ImageView>(top, "img_listback");
    if (picture) back.loadTexture(Utils::getImagePath(picture->m_Subclass), engine::ImageSource::frame);
    // The back image reaches from where it hangs down to the root panel's bottom.
    if (engine::Panel* root = getRootPanel(); root && back.getParent()) {
        // The image and the root panel measure from different origins, so the position goes
        // through world coordinates. Its y in the root panel is then the distance down to the
        // root's bottom, which is the height needed.
        const engine::Vec2 place = root->convertToNodeSpace(back.getParent()->convertToWorldSpace(back.getPosition()));
        back.setContentSize({back.getContentSize().width, std::max(0.0f, place.y)});
    }

    engine::Panel* bottom = getBottomPanel();
    auto& buy = widget(bottom, "btn_buy");
    // Takes the row id by value, so the handler does not depend on m_row. Without a platform host
    // the press does nothing.
    onClick(buy, [row = m_row->m_id] {
        if (PlatformHost* host = PlatformHost::current()) host->buyOffer(row);
    });
    widget<engine::Text>(&buy, "word_gold")
        .setString(texts->getLocalization("pricetag.ShopLayer", "%.2f", m_row->m_price / 1000.0));

    auto& listBack = widget("img_listbg");
    const float rootHeight = getSize().height;
    const float bottomHeight = bottom ? bottom->getContentSize().height : 0;
    const float topHeight = top ? top->getContentSize().height : 0;
    // The list's background gets what the bottom panel and the part of the top panel above it
    // leave over. With a root of 960, a bottom of 100, a top of 300 and the background at y = 50,
    // that is 960 - 100 - 250 = 610. On a very low screen it stops at 0.
    listBack.setContentSize({listBack.getContentSize().width,
                             std::max(0.0f, rootHeight - bottomHeight - (topHeight - listBack.getPosition().y))});
    fillList();
}

// Puts one entry in the list for each goods id; the counts are matched by position, and a missing
// one shows as 0.
void PackHolidayLayer::fillList() {
    auto& list = widget<engine::ListView>("panel_list");
    list.setScrollBarEnabled(false);
    // The template is looked up inside the list, so this comes before the list is emptied.
    list.setItemModel(&widget(&list, "panel_item"));
    list.removeAllItems();
    auto items = ItemManager::getInstance();
    auto texts = Localization::getInstance();
    const auto& goods = m_row->m_gift_item_id;
    const auto& counts = m_row->m_gift_item_count;
    for (std::size_t i = 0; i < goods.size(); ++i) {
        list.pushBackDefaultItem();
        engine::Widget* entry = list.getItem(i);
        if (!entry) continue;
        auto& holder = widget(entry, "panel_icon");
        holder.removeAllChildren();
        const auto* row = items->getItem<GoodsItem>(Item::IT_item, goods[i]);
        // A goods without its row keeps an empty icon and no name.
        if (row) {
            if (engine::Ref<engine::ImageView> image = Utils::createImageViewByPicId(row->m_Icon, Utils::PIT_Icon)) {
                const engine::Size size = holder.getContentSize();
                if (const float width = image->getContentSize().width; width > 0) image->setScale(size.width / width);
                image->setPosition({size.width / 2, size.height / 2});
                holder.addChild(image);
            }
            GoodsBadge::addTo(holder, *row);
        }
        widget<engine::Text>(entry, "word_name").setString(row ? texts->getLocalization(row->m_Name) : "");
        widget<engine::Text>(entry, "word_amount").setString(std::to_string(i < counts.size() ? counts[i] : 0));
    }
}

// Gives 0 for a dropped gift, for one in a state other than GS_locked and for one whose end time
// has passed, so callers need only one test.
int PackHolidayLayer::secondsLeft() const {
    if (!m_gift || m_gift->estate != DataStruct::GiftInfo::GS_locked) return 0;
    const std::int64_t left =
        static_cast<std::int64_t>(m_gift->time.dsttime) - TimerManager::getInstance()->getSeverTime();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Ignores the seconds passed in and asks the server's clock instead, so late or skipped ticks do
// not make the countdown drift.
void PackHolidayLayer::updBySec(float) {
    const int left = secondsLeft();
    widget<engine::Text>(&widget(getTopPanel(), "panel_title"), "word_timeleft").setString(Utils::getTimeFormt(left));
    widget<engine::Button>(getBottomPanel(), "btn_buy").setEnabled(left > 0);
}

void PackHolidayLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage) return;
    // The active gifts were replaced, or one ran out: the popup no longer trusts its copy.
    if (layerMessage->type == LayerMessage::MT_active_gift_notice || layerMessage->type == LayerMessage::MT_gift_tick) {
        m_gift.reset();
        // Shows the loss at once instead of at the next tick. Nothing here fills m_gift again
        // after init, so the button stays disabled for as long as this popup is open.
        updBySec(0);
    }
}
