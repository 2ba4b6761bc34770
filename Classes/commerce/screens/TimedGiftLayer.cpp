/*
 * Runs a popup for one typed gift from a private copy of the proxy's record. initGift finds the
 * gift and its box, builds the screen once and subscribes to the timer; from then on updBySec
 * redraws the time and the button from the copy. Gift messages replace the copy and redraw at
 * once. The button's tag, set during the redraw, decides what btnClickedHandler does, so caption
 * and action change together.
 */
#include "commerce/screens/TimedGiftLayer.h"

#include <cstdint>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/GoodsItem.h"
#include "config/rows/InitialItem.h"
#include "core/SoundManager.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/util/ImageLookup.h"
#include "core/util/TimeFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace {

using Gift = DataStruct::GiftInfo;

// The gift box of a typed gift holds goods when it is a box.
constexpr int kBoxGoodsType = 5;

std::string text(const char* key) {
    return Localization::getInstance()->getLocalization(key);
}

}  // namespace

TimedGiftLayer::TimedGiftLayer(std::string key) : BaseLayer(std::move(key)) {}

TimedGiftLayer::~TimedGiftLayer() = default;

bool TimedGiftLayer::initGift(GiftProxy::GiftType type, const std::string& goodsKey, const std::string& channel) {
    m_type = type;
    // The type has to be stored first, because reloadGift looks the gift up by it.
    reloadGift();
    auto items = ItemManager::getInstance();
    // The key leads to the goods in two steps: its initial row holds a value, and that value is
    // the id of the goods row.
    const auto* initial = items->getItem<InitialItem>(Item::IT_initial, std::string_view(goodsKey));
    m_box = initial ? items->getItem<GoodsItem>(Item::IT_item, initial->m_Value) : nullptr;
    // setUI reads m_box without a check, so it must not run without a row.
    if (!m_box) return false;
    setUI();
    // Fills the time and the button right away instead of leaving the layout's texts until the
    // first tick.
    updBySec(0);
    keep(TimerManager::getInstance()->subscribe([this](float dt, const void*) { updBySec(dt); }, this));
    setEventName(channel, Broadcasts::yes);
    return true;
}

// A copy is held rather than the proxy's pointer, so the popup does not depend on how long that
// record lives. The price is that each change needs another call here.
void TimedGiftLayer::reloadGift() {
    const Gift* held = GiftProxy::getInstance()->getGiftInfo(m_type, 0);
    m_gift = held ? std::optional<Gift>(*held) : std::nullopt;
}

void TimedGiftLayer::setUI() {
    auto& bottom = widget("img_bottomBg");
    m_button = &widget<engine::Button>(&bottom, "btn_buy");
    m_button->addClickEventListener([this](engine::Widget* sender) { btnClickedHandler(sender); });

    auto& package = widget("panel_package");
    auto& info = widget(&package, "panel_info");
    auto& picture = widget(&package, "panel_packImg");
    picture.removeAllChildren();
    if (engine::Ref<engine::ImageView> image = Utils::createImageViewByPicId(m_box->m_Icon, Utils::PIT_Icon)) {
        const engine::Size size = picture.getContentSize();
        image->setPosition({size.width / 2, size.height / 2});
        picture.addChild(image);
    }
    // The subclass writes its texts before the marquee is attached and restarted, so the run
    // begins with the final description.
    setTexts();
    m_marquee.attach(&widget(&widget(&info, "panel_des"), "txt_des"));
    m_marquee.restart();

    auto& list = widget<engine::ListView>(&package, "listview");
    GiftBoxList::prepare(*this, list);
    // Goods of another type are not boxes to unpack, so no entries are filled in for them.
    if (m_box->m_Type == kBoxGoodsType)
        GiftBoxList::fill(*this, list, GiftBoxList::entriesOf(m_box->m_BoxItems, m_box->m_BoxItemNum));
    GiftBoxList::fadeIn(info, list);
}

int TimedGiftLayer::secondsLeft() const {
    if (!m_gift || m_gift->estate != Gift::GS_locked) return 0;
    // The difference is taken in 64 bits and may be negative. An end at 1000 gives 60 at server
    // time 940, and 0 rather than -10 at 1010.
    const std::int64_t left =
        static_cast<std::int64_t>(m_gift->time.dsttime) - TimerManager::getInstance()->getSeverTime();
    return left > 0 ? static_cast<int>(left) : 0;
}

void TimedGiftLayer::updBySec(float) {
    // setUI sets the button, so a call before it does nothing.
    if (!m_button) return;
    const bool locked = m_gift && m_gift->estate == Gift::GS_locked;
    const int left = secondsLeft();
    auto& info = widget("panel_info");
    widget<engine::Text>(&info, "txt_timeleft").setString(locked ? Utils::getTimeFormt(left) : "");
    // Only a gift still to be unlocked runs out; the caption of its time left is not shown beside nothing.
    if (auto* caption = findWidget(&info, "word_timeleft")) caption->setVisible(locked);

    auto& caption = widget<engine::Text>(m_button, "txt_buy");
    // No gift is treated like a taken one and falls to the default case, with the button disabled.
    const int state = m_gift ? m_gift->estate : Gift::GS_taken;
    switch (state) {
        case Gift::GS_locked:
            caption.setString(lockedCaption());
            m_button->setTag(BT_unlock);
            // At zero the button goes dead even though the copy still says locked; the state
            // itself changes only when the record is reloaded.
            m_button->setEnabled(left > 0);
            break;
        case Gift::GS_waiting:
            caption.setString(text("get.firstPayGift"));
            m_button->setTag(BT_claim);
            m_button->setEnabled(true);
            break;
        case Gift::GS_timed_out:
            // Caption and tag stay as they were.
            m_button->setEnabled(false);
            break;
        default:
            caption.setString(text("geted.firstPayGift"));
            m_button->setTag(BT_none);
            m_button->setEnabled(false);
            break;
    }
}

void TimedGiftLayer::btnClickedHandler(engine::Widget* sender) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    if (!sender) return;
    // The tag comes from the last redraw, so a tap does what the caption showed.
    switch (sender->getTag()) {
        case BT_claim:
            if (m_gift) GiftProxy::requestGift(m_gift->giftId);
            break;
        case BT_unlock: unlock(); break;
        default: break;
    }
}

void TimedGiftLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage) return;
    if (layerMessage->type == LayerMessage::MT_gift_notice) {
        // A notice is not matched against this gift, so it also fills a popup that holds none yet.
        reloadGift();
        updBySec(0);
    } else if (layerMessage->type == LayerMessage::MT_gift_info_list) {
        GiftProxy::GiftType type = GiftProxy::GT_first_pay;
        int giftId = 0;
        // The starting values are only places for probe to write to. Without a held gift there is
        // no id to compare, and the message is ignored.
        if (!m_gift || !Param::probe(layerMessage->param.get(), type, giftId)) return;
        if (type != m_type || giftId != m_gift->giftId) return;
        // The proxy changed the record (claimed, renewed or timed out): the copy follows.
        reloadGift();
        updBySec(0);
    }
}
