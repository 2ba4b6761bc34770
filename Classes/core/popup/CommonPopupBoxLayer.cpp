/*
 * Fills the box from its parameter chain, whose length alone decides which texts, price and
 * picture are set, and then wires the two buttons. With a price, the picture and the figure are
 * centred as a pair once both have their final content. Confirming broadcasts a message and closes
 * the box, while cancelling just closes it, so a listener hears of a yes but not of a no.
 */
#include "core/popup/CommonPopupBoxLayer.h"

#include "core/SoundManager.h"
#include "core/message/LayerMessage.h"
#include "core/util/ImageLookup.h"
#include "core/util/Popups.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {

// Each value is the number of parameters in the chain, so it can be compared with m_count
// directly. The order matters too: init() treats every count from kPriced upwards as having a
// price.
enum ChainCount : int { kContent = 1, kTitled = 2, kPriced = 3, kPricedWithPicture = 4 };

// The picture of that name wherever the search finds it: a sheet's frame or a file.
void showPicture(engine::ImageView& image, const std::string& name) {
    const std::string path = Utils::getImagePath(name);
    // The sheet is asked for the resolved path, not for the name passed in, because the same path
    // is then handed to loadTexture().
    const bool isFrame = engine::SpriteFrameCache::shared().getSpriteFrameByName(path) != nullptr;
    image.loadTexture(path, isFrame ? engine::ImageSource::frame : engine::ImageSource::file);
}

// Room between the gold picture and its figure.
constexpr float kPaymentGap = 10;

// The picture and the figure side by side, the pair centred in the payment panel whatever the figure's length.
void centrePayment(engine::Widget& panel, engine::Widget& picture, engine::Text& figure) {
    const float panelWidth = panel.getContentSize().width;
    const float pictureWidth = picture.getContentSize().width * picture.getScaleX();
    const float figureWidth = figure.getTextSize().width * figure.getScaleX();
    // With a panel 200 wide, a picture of 40 and a figure of 50, left is (200 - 100) / 2 = 50: the
    // picture covers 50 to 90 and the figure starts at 100. A pair wider than the panel gives a
    // negative left and sticks out equally on both sides.
    const float left = (panelWidth - (pictureWidth + kPaymentGap + figureWidth)) / 2;
    // A position places the anchor point, not the left edge, so the anchor's share of the width is
    // added: 50 + 40 * 0.5 = 70 for a centred anchor.
    picture.setPositionX(left + pictureWidth * picture.getAnchorPoint().x);
    // The figure is drawn from the left of its area.
    figure.setTextHorizontalAlignment(engine::Text::HAlign::left);
    const float figureLeft = left + pictureWidth + kPaymentGap;
    // The area's width counts here, not the text's, since the anchor is a share of the area; using
    // the text's width would shift the figure whenever the two differ.
    figure.setPositionX(figureLeft + figure.getContentSize().width * figure.getScaleX() * figure.getAnchorPoint().x);
}

}  // namespace

const std::string& CommonPopupBoxLayer::getKey() {
    static const std::string key;
    return key;
}

CommonPopupBoxLayer::CommonPopupBoxLayer() : BaseLayer(std::string(kLayoutKey)) {}

bool CommonPopupBoxLayer::init() {
    if (!BaseLayer::init()) return false;
    const Param* chain = getParam();
    std::string title;
    std::string content;
    int gold = 0;
    std::string picture;
    // Captures by reference, so it shows the gold that getParam() has filled in by the time of the
    // call, not the zero from above.
    const auto showGold = [&] {
        widget<engine::Text>("word_gold").setString(std::to_string(gold));
        widget<engine::Widget>("panel_payment").setVisible(true);
    };
    // Without a chain the count is taken as 0, which falls to the default case and leaves the
    // layout's own texts in place.
    switch (chain ? chain->m_count : 0) {
        case kContent:
            if (chain->getParam(content)) widget<engine::Text>("word_content").setString(content);
            break;
        case kTitled:
            if (chain->getParam(title, content)) {
                widget<engine::Text>("word_title").setString(title);
                widget<engine::Text>("word_content").setString(content);
            }
            break;
        case kPriced:
            if (chain->getParam(title, content, gold)) {
                widget<engine::Text>("word_title").setString(title);
                widget<engine::Text>("word_content").setString(content);
                showGold();
            }
            break;
        case kPricedWithPicture:
            if (chain->getParam(title, content, gold, picture)) {
                widget<engine::Text>("word_title").setString(title);
                widget<engine::Text>("word_content").setString(content);
                showGold();
                showPicture(widget<engine::ImageView>("img_gold"), picture);
            }
            break;
        default: break;
    }
    // Has to follow the switch, because the widths it measures depend on the figure and the
    // picture set there.
    if (chain && chain->m_count >= kPriced) {
        centrePayment(widget("panel_payment"), widget<engine::ImageView>("img_gold"),
                      widget<engine::Text>("word_gold"));
    }
    onClick("btn_exit", [this] { onCancel(); });
    onClick("btn_confirm", [this] { onComfirm(); });
    return true;
}

void CommonPopupBoxLayer::onComfirm() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    Utils::broadcastLayerMessage(LayerMessage::MT_confirm_box_ok);
    closeMyself();
}

void CommonPopupBoxLayer::onCancel() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    closeMyself();
}

// This box, not the newest popup: the confirmed action may have opened one meanwhile.
void CommonPopupBoxLayer::closeMyself() {
    Utils::removePopupSelf(this);
}
