/*
 * Lets the player choose how many of one goods item to use or buy, and sends that choice. The
 * maximum is worked out first, from the bag or from the gold and price, and then limits what the
 * slider, the number field and the plus and minus buttons can set. These inputs all go through the
 * same two update methods, which keep the count, the field, the price and the slider in step.
 * After sending, the popup stays open until the next bag change arrives, and m_acted decides
 * whether that ends it as done or as cancelled.
 */
#include "player/screens/BatchUseItemPopup.h"

#include <Protocol/MsgDefine.pb.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "commerce/state/ShoppingProxy.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/GoodsItem.h"
#include "config/rows/ResPathItem.h"
#include "config/rows/ShopItem.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/UIManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/Request.h"
#include "core/util/IconBuilder.h"
#include "core/util/Popups.h"
#include "core/util/WidgetConvert.h"
#include "engine/base/Color.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "player/state/BagProxy.h"
#include "player/state/RoleProxy.h"

namespace {

constexpr const char* kChannel = "BatchUseItemPopup";
constexpr int kPlusTag = 0;
constexpr int kMinusTag = 1;
constexpr engine::Color kTooDear{255, 92, 108};
constexpr float kAutoMessageSeconds = 2;

std::string text(std::string_view key) {
    return Localization::getInstance()->getLocalization(key);
}

// The digits of the field as a number, capped so that a long run stays an int; nullopt for anything else.
std::optional<int> digitsOf(const std::string& value) {
    // The test for empty text is needed because all_of is true for an empty range.
    if (value.empty() || !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    // The sum is held in 64 bits and capped after each digit, so ten times the cap plus a digit
    // still fits. A typed 99999999999 ends as 2147483647.
    std::int64_t number = 0;
    for (char c : value) number = std::min<std::int64_t>(number * 10 + (c - '0'), INT32_MAX);
    return static_cast<int>(number);
}

}  // namespace

const std::string& BatchUseItemPopup::getKey() {
    static const std::string key = "csd/ItemPopup.csb";
    return key;
}

BatchUseItemPopup::BatchUseItemPopup() : BaseLayer(getKey()) {}

BatchUseItemPopup::~BatchUseItemPopup() {
    // The edit box keeps a plain pointer to this popup and may live on a little longer, so it is
    // cut off here.
    if (m_edit) m_edit->setDelegate(nullptr);
}

bool BatchUseItemPopup::init() {
    if (!BaseLayer::init()) return false;
    // The data must be read before initData and initUI, which take the goods id, the mode and the
    // icon from it.
    if (const Param* chain = getParam()) chain->getParam(m_data);
    initData();
    initUI();
    setEventName(kChannel, Broadcasts::yes);
    setSwallowsTouches(true);
    return true;
}

// Sets the highest count allowed. For use it is the number held, or 0 without a bag entry; for
// buying it is what the gold pays for, so 1000 gold at a price of 300 gives 3. m_price stays empty
// unless a valid price was found.
void BatchUseItemPopup::initData() {
    const auto* entry = BagProxy::getInstance()->getGoodsById(m_data.m_goodsId);
    m_maxCount = entry ? std::max(0, entry->m_second) : 0;
    m_count = 1;
    m_price.reset();
    if (!m_data.m_isBuy) return;
    const auto* shop = ItemManager::getInstance()->getItem<ShopItem>(Item::IT_shop, m_data.m_goodsId);
    // A price of 0 is treated like a missing shop row: the bag count stays the maximum.
    if (!shop || shop->m_price <= 0) return;
    m_price = shop->m_price;
    m_maxCount = static_cast<int>(RoleProxy::getInstance()->m_roleInfo.m_gold / static_cast<std::uint32_t>(*m_price));
}

void BatchUseItemPopup::initUI() {
    onClick("btn_exit", [this] { onCloseBtnClick(); });
    onClick("btn_confirm", [this] { onUseBtnClick(); });
    onClick("btn_plus", [this] { clickButtonHandler(kPlusTag); });
    onClick("btn_min", [this] { clickButtonHandler(kMinusTag); });
    onClick("btn_buy", [this] { onBuyBtnClick(); });

    const auto* goods = ItemManager::getInstance()->getItem<GoodsItem>(Item::IT_item, m_data.m_goodsId);
    auto texts = Localization::getInstance();
    const std::string name = goods ? texts->getLocalization(goods->m_Name) : std::string();
    widget<engine::Text>("word_des")
        .setString(texts->getLocalization(m_data.m_isBuy ? "buyGoodsTips.shop" : "useGoodsTips.bag", "%s", name));
    widget<engine::Text>("word_name").setString(name);
    widget<engine::Text>("word_iteminfo").setString(goods ? texts->getLocalization(goods->m_Des) : std::string());

    m_slider = &widget<engine::Slider>("bar_training_amount");
    m_slider->setMaxPercent(kSliderMax);
    m_slider->setPercent(0);
    m_slider->addEventListener([this](engine::Slider* slider, engine::Slider::Event event) {
        if (slider && event == engine::Slider::Event::percentChanged) sliderEventHandler(slider->getPercent());
    });
    auto& field = widget<engine::TextField>("word_army_number_1");
    auto& background = widget<engine::ImageView>("img_wordback");
    // The layout's text field is replaced by an edit box that accepts digits. It is added to the
    // field's parent only if the conversion hasn't done so, and later code checks for null in case
    // there is no edit box.
    m_edit = Utils::convertToEditBox(&field, &background);
    if (m_edit) {
        if (!m_edit->getParent() && field.getParent()) field.getParent()->addChild(m_edit);
        field.setVisible(false);
        m_edit->setInputMode(engine::EditBox::InputMode::digits);
        m_edit->setDelegate(this);
    }

    auto& iconPanel = widget("panel_icon");
    iconPanel.removeAllChildren();
    const auto* path = ItemManager::getInstance()->getItem<ResPathItem>(Item::IT_respath, m_data.m_iconId);
    if (path) {
        engine::Ref<engine::Node> icon = Utils::createIcon(m_data.m_quality, path->m_Icon);
        const engine::Size size = iconPanel.getContentSize();
        icon->setPosition({size.width / 2, size.height / 2});
        if (const float width = icon->getContentSize().width; width > 0) icon->setScale(size.width / width);
        iconPanel.addChild(icon);
    }

    widget("btn_buy").setVisible(m_data.m_isBuy);
    widget("btn_confirm").setVisible(!m_data.m_isBuy);
    m_gold = &widget<engine::Text>("word_gold");
    m_gold->setString(m_price ? std::to_string(*m_price) : std::string());
    // A maximum of 0 colours the price as too dear. The slider below is shown only if there is
    // more than one possible count to choose from.
    m_gold->setTextColor(m_maxCount > 0 ? engine::colors::kWhite : kTooDear);
    widget("bar_root").setVisible(m_data.m_showSlider && m_maxCount > 1);
    updateCountTxt(m_count);
    updateSliderNum(m_count, true);
}

// Compared as unsigned, a negative count becomes very large and is cut to the maximum like one
// that is too high: with a maximum of 5, both 9 and -1 give 5. The check for a maximum of 0 comes
// last, so the field then shows 1 instead of 0.
void BatchUseItemPopup::updateCountTxt(int count) {
    m_count = count;
    if (static_cast<unsigned>(count) > static_cast<unsigned>(m_maxCount)) m_count = m_maxCount;
    if (m_maxCount == 0) m_count = 1;
    if (m_edit) m_edit->setText(std::to_string(m_count));
}

// Shows the total price, multiplied in 64 bits, and for a count of 0 the price of one. The slider
// is moved only when the change came from elsewhere; moving it during its own event would make it
// jump to the rounded position.
void BatchUseItemPopup::updateSliderNum(int count, bool moveSlider) {
    if (m_price && m_gold) {
        m_gold->setString(std::to_string(static_cast<std::int64_t>(std::max(count, 1)) * *m_price));
    }
    if (moveSlider && m_slider) {
        const std::int64_t percent = m_maxCount == 0 ? 0 : std::int64_t{count} * kSliderMax / m_maxCount;
        m_slider->setPercent(static_cast<int>(percent));
    }
}

// The reverse of the calculation in updateSliderNum, rounded down: with a maximum of 7, the middle
// of the slider gives 3. The far left gives 0.
void BatchUseItemPopup::sliderEventHandler(int percent) {
    const int count = static_cast<int>(std::int64_t{std::clamp(percent, 0, kSliderMax)} * m_maxCount / kSliderMax);
    updateCountTxt(count);
    updateSliderNum(count, false);
}

// Nothing happens here because the typed number is taken over when editing ends.
void BatchUseItemPopup::editBoxReturn(engine::EditBox* /*box*/) {}

void BatchUseItemPopup::editBoxEditingDidEnd(engine::EditBox* box) {
    if (box) numTextFieldHandler(box->getText());
}

// Text that is not a plain number keeps the current count, and one above the maximum is cut. The
// field is rewritten either way, so it shows the count that will be sent.
void BatchUseItemPopup::numTextFieldHandler(const std::string& typed) {
    updateCountTxt(digitsOf(typed).value_or(m_count));
    updateSliderNum(m_count, true);
}

void BatchUseItemPopup::clickButtonHandler(int tag) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    if (tag == kPlusTag) {
        if (m_count + 1 <= m_maxCount) {
            updateCountTxt(m_count + 1);
            updateSliderNum(m_count, true);
        }
    } else if (tag == kMinusTag && m_count > 0) {
        updateCountTxt(m_count - 1);
        updateSliderNum(m_count, true);
    }
}

void BatchUseItemPopup::onUseBtnClick() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    // A count of 0 would change nothing on the server, and the popup would wait for a bag change forever.
    if (m_count <= 0) return;
    // Renaming has a request of its own that carries the new name, and the avatar goods need the
    // target value from the popup's data. Other goods are used without a target.
    if (m_data.m_goodsId == kRenameGoods) {
        MsgProto::MsgC2SReqUpdateName request;
        request.set_m_itemid(kRenameGoods);
        request.set_m_name(m_data.m_text);
        sendRequest(std::move(request));
    } else if (m_data.m_goodsId == kAvatarGoods) {
        BagProxy::getInstance()->useItem(kAvatarGoods, m_count, m_data.m_targetValue, 0);
    } else {
        BagProxy::getInstance()->useItem(m_data.m_goodsId, m_count, 0, 0);
    }
    // Set only once something was sent, so that the next bag change is taken as the answer to it.
    // The popup is not closed here.
    m_acted = true;
}

void BatchUseItemPopup::onBuyBtnClick() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    // The maximum is checked before the count, because with too little gold the count is held at 1
    // and would look valid.
    if (m_maxCount == 0) {
        UIManager::getInstance()->showAutoPopMsg(text("NotEnoughGold.Common"), kAutoMessageSeconds);
    } else if (m_count == 0) {
        UIManager::getInstance()->showAutoPopMsg(text("buyCountLess.shop"), kAutoMessageSeconds);
    } else {
        ShoppingProxy::getInstance()->buy(m_data.m_goodsId, m_count);
        m_acted = true;
    }
}

void BatchUseItemPopup::onCloseBtnClick() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    closeHandler();
}

void BatchUseItemPopup::closeLayerByLapTouch() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    closeHandler();
}

// The callback runs before the removal, since the popup and its data may be gone afterwards.
void BatchUseItemPopup::closeHandler() {
    if (m_data.m_onCancel) m_data.m_onCancel();
    Utils::removePopupSelf(this);
}

void BatchUseItemPopup::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage || layerMessage->type != LayerMessage::MT_goods_changed) return;
    // A bag change before this popup acted is someone else's: the popup closes as cancelled.
    const auto done = m_acted ? m_data.m_onDone : m_data.m_onCancel;
    // Either callback may be unset, and the popup closes all the same.
    if (done) done();
    Utils::removePopupSelf(this);
}
