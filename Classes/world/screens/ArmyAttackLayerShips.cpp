// The mothership row of the army selection: the ships the player may send, the chosen one drawn large.
#include <algorithm>
#include <string>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/MotherShipItem.h"
#include "config/rows/ResPathItem.h"
#include "core/util/ImageLookup.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "progress/state/NewGuideProxy.h"
#include "world/screens/ArmyAttackLayer.h"
#include "world/state/MotherShipProxy.h"

namespace {

// The guide steps that lead through choosing a ship and sending the march.
constexpr int kShipGuideType = 6400;
constexpr int kShipGuideKey = 6403;
constexpr int kSendGuideType = 5800;
constexpr int kSendGuideKey = 5801;

// Gives null when the ship's picture id has no row; both callers then leave the picture out.
const ResPathItem* pictureOf(const MotherShipItem& ship) {
    return ItemManager::getInstance()->getItem<ResPathItem>(Item::IT_respath, ship.m_PicID);
}

bool guideAt(int type, int key) {
    auto guide = NewGuideProxy::getInstance();
    return guide->getCurGuideStepType() == type && guide->getCurGuideStepKey() == key;
}

// A picture centred in a panel, which keeps nothing else.
// With `fit` a picture larger than the panel is scaled down to stand inside it.
void showCentred(engine::Widget& panel, const std::string& picture, bool fit = false) {
    panel.removeAllChildren();
    auto image = engine::ImageView::create(ArmyAttackLayer::imageOf(picture), engine::ImageSource::frame);
    const engine::Size size = panel.getContentSize();
    image->setAnchorPoint({0.5f, 0.5f});
    image->setPosition({size.width * 0.5f, size.height * 0.5f});
    const engine::Size own = image->getContentSize();
    // A picture of 600 by 300 in a panel of 300 by 200 gives the ratios 0.5 and 0.67, and the
    // smaller keeps it whole inside. The 1.0 in the list stops small pictures from being enlarged,
    // and the size check avoids dividing by zero.
    if (fit && own.width > 0 && own.height > 0)
        image->setScale(std::min({1.0f, size.width / own.width, size.height / own.height}));
    panel.addChild(image.get());
}

}  // namespace

void ArmyAttackLayer::setShipInfo() {
    m_shipList = &widget<engine::ListView>("panel_ship_list");
    // As with the soldier rows, the template must be taken before the list is emptied.
    if (engine::Widget* model = m_shipList->getItem(0)) m_shipList->setItemModel(model);
    m_shipList->removeAllItems();
    m_ships.clear();
    auto ships = MotherShipProxy::getInstance();
    int first = 0;
    for (const MotherShipItem* ship : ships->getMotherShipList()) {
        // A ship is listed when the player has it or when its configuration row has m_IsGive set.
        if (!ships->getMontherShipById(ship->m_id) && !ship->m_IsGive) continue;
        if (!m_shipList->getItemModel()) break;
        m_ships.push_back(ship);
        m_shipList->pushBackDefaultItem();
        engine::Widget* item = m_shipList->getItem(m_shipList->getItemCount() - 1);
        item->setVisible(true);
        // The ship id in the tag is how onShipTouch knows what was picked and how setSelectShip
        // finds the item to highlight.
        item->setTag(ship->m_id);
        auto& layout = widget(item, "shipLayout");
        if (const ResPathItem* picture = pictureOf(*ship)) showCentred(layout, picture->m_Icon);
        layout.setTouchEnabled(true);
        // Lets the touch travel on as well, so that a drag starting on a ship can still scroll the
        // list.
        layout.setSwallowTouches(false);
        layout.addTouchEventListener(
            [this, item](engine::Widget*, engine::TouchEventType type) { onShipTouch(item, static_cast<int>(type)); });
        widget(item, "selected_bg").setVisible(false);
        widget(item, "selected_check_img").setVisible(false);
        widget(item, "unselected_bg").setVisible(true);
        // The guide step's data is a ship id written as text, so only the item of that ship is
        // handed to the guide.
        if (guideAt(kShipGuideType, kShipGuideKey) &&
            NewGuideProxy::getInstance()->getCurGuideData() == std::to_string(ship->m_id)) {
            NewGuideProxy::getInstance()->checkGuide(kShipGuideKey, item);
        }
        if (first == 0) first = ship->m_id;
    }
    // Starts with the first listed ship chosen. Without any ship it passes 0, which stands for no
    // choice.
    setSelectShip(first);
}

// Runs through all items instead of only the new one, so that the highlight of the earlier choice
// is lifted in the same pass.
void ArmyAttackLayer::setSelectShip(int shipId) {
    if (m_shipList) {
        for (const auto& item : m_shipList->getItems()) {
            const bool chosen = item->getTag() == shipId;
            widget(item.get(), "selected_bg").setVisible(chosen);
            widget(item.get(), "selected_check_img").setVisible(chosen);
            widget(item.get(), "unselected_bg").setVisible(!chosen);
        }
    }
    // The choice lives in MotherShipProxy, not in this screen. It is stored before the row lookup,
    // so it is set even when no picture or name can be shown.
    MotherShipProxy::getInstance()->m_chosenShipId = shipId;
    auto& big = widget("bigShipLayout");
    big.removeAllChildren();
    auto& name = widget<engine::Text>("shipNameTxt");
    name.setString("");
    const auto* ship = ItemManager::getInstance()->getItem<MotherShipItem>(Item::IT_aircraft, shipId);
    // The large picture and the name were cleared above, so an id without a row leaves them blank
    // instead of showing the previous ship.
    if (!ship) return;
    if (const ResPathItem* picture = pictureOf(*ship)) showCentred(big, picture->m_Image, true);
    name.setString(Localization::getInstance()->getLocalization(ship->m_Name));
}

void ArmyAttackLayer::onShipTouch(engine::Widget* item, int type) {
    if (!item) return;
    auto& layout = widget(item, "shipLayout");
    switch (static_cast<engine::TouchEventType>(type)) {
        case engine::TouchEventType::began: m_shipPressed = true; break;
        case engine::TouchEventType::moved:
            // Moving too far turns the touch into a drag, and the release then chooses nothing.
            if (layout.getTouchBeganPosition().distance(layout.getTouchMovePosition()) >= kDragDistance)
                m_shipPressed = false;
            break;
        case engine::TouchEventType::ended:
            if (!m_shipPressed) break;
            m_shipPressed = false;
            setSelectShip(item->getTag());
            // The order matters: finishing the ship step may move the guide on to the sending
            // step, and the next check asks for the guide's position afresh. Only if it now stands
            // there is the guide pointed at the send button.
            if (guideAt(kShipGuideType, kShipGuideKey)) NewGuideProxy::getInstance()->startNextStep(kShipGuideKey);
            if (guideAt(kSendGuideType, kSendGuideKey))
                NewGuideProxy::getInstance()->checkGuide(kSendGuideKey, &widget("btn_train"));
            break;
        case engine::TouchEventType::cancelled: m_shipPressed = false; break;
    }
}
