/*
 * Swaps the layout's text field for an edit box holding the player's current name, and hands the
 * typed name to the item popup when the rename button is clicked. That popup receives the name,
 * the item's icon and quality, and a callback that closes this screen. Whether the bag holds the
 * rename item decides if the popup is opened for buying and if the callback also sends the rename
 * request.
 */
#include "player/screens/PlayerChangeNamePopup.h"

#include <Protocol/MsgDefine.pb.h>

#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/rows/GoodsItem.h"
#include "config/rows/InitialItem.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/message/LayerPush.h"
#include "core/message/Request.h"
#include "core/util/Popups.h"
#include "core/util/WidgetConvert.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextField.h"
#include "player/state/BagProxy.h"
#include "player/state/BatchUsePopupData.h"
#include "player/state/RoleProxy.h"

namespace {

constexpr const char* kItemPopup = "csd/ItemPopup.csb";
constexpr const char* kNameLimitKey = "Name_max";

// The request names the item to be spent along with the new name.
void sendRename(const std::string& name) {
    MsgProto::MsgC2SReqUpdateName request;
    request.set_m_itemid(PlayerChangeNamePopup::kRenameItem);
    request.set_m_name(name);
    sendRequest(std::move(request));
}

}  // namespace

const std::string& PlayerChangeNamePopup::getKey() {
    static const std::string key(Res::path_PlayerChangeNamePopup);
    return key;
}

PlayerChangeNamePopup::PlayerChangeNamePopup() : BaseLayer(getKey()) {}

bool PlayerChangeNamePopup::init() {
    if (!BaseLayer::init()) return false;
    initPanel();
    return true;
}

void PlayerChangeNamePopup::initPanel() {
    onClick("btn_changename", [this] { onClick(); });
    onClick("btn_exit", [this] { onCloseBtnClick(); });
    auto& field = widget<engine::TextField>("word_input");
    auto& background = widget<engine::ImageView>("img_inputbg");
    engine::Ref<engine::EditBox> box = Utils::convertToEditBox(&field, &background);
    // If the conversion fails, the original field stays in place and m_editBox stays null, which
    // makes the rename click end after its sound.
    if (!box) return;
    // The parent is read while the field is still attached; once removed, the field could no
    // longer tell where the box belongs.
    if (engine::Node* parent = field.getParent()) parent->addChild(box);
    field.removeFromParent();
    background.removeFromParent();
    box->setMaxRows(1);
    // Without a limit in the table the box keeps the field's own.
    if (const auto* limit = ItemManager::getInstance()->getItem<InitialItem>(Item::IT_initial, kNameLimitKey);
        limit && limit->m_Value > 0)
        box->setMaxLength(static_cast<std::size_t>(limit->m_Value));
    // The text is set after the row and length limits, so they are already in place when the
    // current name arrives.
    box->setText(RoleProxy::getInstance()->m_roleInfo.m_name);
    m_editBox = box.get();
}

void PlayerChangeNamePopup::onClick() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    const auto* item = ItemManager::getInstance()->getItem<GoodsItem>(Item::IT_item, kRenameItem);
    if (!item || !m_editBox) return;
    DataStruct::BatchUsePopupData data;
    data.m_goodsId = kRenameItem;
    data.m_quality = item->m_Level;
    data.m_iconId = item->m_Icon;
    data.m_text = m_editBox->getText();
    data.m_showSlider = false;
    const DataStruct::PairData* held = BagProxy::getInstance()->getGoodsById(kRenameItem);
    // An entry with a count of 0 counts as having none, the same as no entry.
    data.m_isBuy = !held || held->m_second <= 0;
    // The popup keeps this one alive until it has acted; closing a popup that is gone does nothing.
    engine::Ref<PlayerChangeNamePopup> self(this);
    if (data.m_isBuy) {
        // The name is copied at the click, so later edits in the box cannot change what is sent
        // after the purchase.
        data.m_onDone = [self, name = data.m_text] {
            sendRename(name);
            self->closeHandler();
        };
    } else {
        // With the item in the bag, this callback sends nothing itself; the name travels in the
        // popup's data as m_text.
        data.m_onDone = [self] { self->closeHandler(); };
    }
    Utils::createPopup(kItemPopup, "", Param::createParam(data).get(), true, false, false,
                       LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

void PlayerChangeNamePopup::onCloseBtnClick() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    closeHandler();
}

void PlayerChangeNamePopup::closeHandler() {
    Utils::removePopupSelf(this);
}
