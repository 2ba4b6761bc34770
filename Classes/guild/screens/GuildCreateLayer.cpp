/*
 * Runs the form that founds a guild: init swaps three text fields for edit boxes and wires two
 * buttons, and a click on the establish button checks the entries and sends the request. Limits
 * come from the initial-value table, where a missing row reads as 0. The box pointers are set in
 * init and may be null, so establish tests them first. The form neither waits for a reply nor
 * closes itself after sending.
 */
#include "guild/screens/GuildCreateLayer.h"

#include <Protocol/MsgDefine.pb.h>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/InitialItem.h"
#include "core/SoundManager.h"
#include "core/UIManager.h"
#include "core/message/Request.h"
#include "core/util/Popups.h"
#include "core/util/WidgetConvert.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextField.h"
#include "guild/screens/GuildNameRules.h"

namespace {

constexpr float kMessageSeconds = 1.0f;
constexpr const char* kNameMinKey = "Name_min";
constexpr const char* kNameMaxKey = "Name_max";
constexpr const char* kManifestoMaxKey = "Guild_Talk_max";

// The initial value of that key; 0 without a row.
int initialValue(const char* key) {
    const auto* row = ItemManager::getInstance()->getItem<InitialItem>(Item::IT_initial, key);
    return row ? static_cast<int>(row->m_Value) : 0;
}

void showMessage(const std::string& text) {
    UIManager::getInstance()->showAutoPopMsg(text, kMessageSeconds);
}

}  // namespace

const std::string& GuildCreateLayer::getKey() {
    static const std::string key = "csd/GuildEstablishLayer.csb";
    return key;
}

GuildCreateLayer::GuildCreateLayer() : BaseLayer(getKey()) {}

bool GuildCreateLayer::init() {
    if (!BaseLayer::init()) return false;
    engine::Widget& form = widget("interface");
    engine::Widget& buttons = widget(&form, "panel_btn");
    // Each button sits in a holder of its own name; the button is the holder's child.
    for (const auto& [name, tag] : {std::pair{"btn_establish", BT_establish}, std::pair{"btn_cancel", BT_cancel}}) {
        engine::Widget& holder = widget(&buttons, name);
        engine::Widget& button = widget(&holder, name);
        // The tag is what clickedBtnHandler switches on, so one handler serves both buttons.
        button.setTag(tag);
        button.addClickEventListener([this](engine::Widget* sender) { clickedBtnHandler(sender); });
    }
    engine::Widget& fields = widget(&form, "panel_establishLayer");
    m_nameBox = makeEditBox(fields, "fram_name", "img_name", initialValue(kNameMaxKey));
    // 0 sets no limit on this box; the short name is left to checkFounding when the form is
    // submitted.
    m_shortNameBox = makeEditBox(fields, "fram_shorthand", "img_shorthand", 0);
    m_manifestoBox = makeEditBox(fields, "fram_manifesto", "img_manifesto", initialValue(kManifestoMaxKey));
    return true;
}

engine::EditBox* GuildCreateLayer::makeEditBox(engine::Widget& panel, const char* fieldName, const char* imageName,
                                               int maxLength) {
    auto& field = widget<engine::TextField>(&panel, fieldName);
    auto& background = widget<engine::ImageView>(&panel, imageName);
    engine::Ref<engine::EditBox> box = Utils::convertToEditBox(&field, &background);
    if (!box) return nullptr;
    // The panel's hold keeps the box alive once the local Ref is gone, so the raw pointer returned
    // below is usable as long as the panel keeps this child.
    panel.addChild(box);
    // The old widgets go after the conversion has succeeded; with a null box they stay in the
    // panel, and establish returns without sending.
    field.removeFromParent();
    background.removeFromParent();
    box->setMaxRows(1);
    if (maxLength > 0) box->setMaxLength(static_cast<std::size_t>(maxLength));
    return box.get();
}

void GuildCreateLayer::clickedBtnHandler(engine::Widget* sender) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    switch (sender->getTag()) {
        case BT_establish: establish(); break;
        case BT_cancel: Utils::removePopupSelf(this); break;
        default: break;
    }
}

void GuildCreateLayer::establish() {
    if (!m_nameBox || !m_shortNameBox || !m_manifestoBox) return;
    const std::string& name = m_nameBox->getText();
    const std::string& shortName = m_shortNameBox->getText();
    // The same two numbers feed the check and the message, so the limit a player reads is the one
    // that was applied.
    const int minLength = initialValue(kNameMinKey);
    const int maxLength = initialValue(kNameMaxKey);
    using GuildNameRules::Refusal;
    const Refusal refusal = GuildNameRules::checkFounding(name, shortName, minLength, maxLength);
    const auto texts = Localization::getInstance();
    // The two length refusals have a limit to fill into their text's %d; the rest are shown as
    // they stand.
    switch (refusal) {
        case Refusal::none: break;
        case Refusal::nameTooShort:
            showMessage(texts->getLocalization(GuildNameRules::refusalText(refusal), "%d", minLength));
            return;
        case Refusal::nameTooLong:
            showMessage(texts->getLocalization(GuildNameRules::refusalText(refusal), "%d", maxLength));
            return;
        default: showMessage(texts->getLocalization(GuildNameRules::refusalText(refusal))); return;
    }
    MsgProto::MsgC2SReqGuildNew request;
    request.set_m_name(name);
    request.set_m_short_name(shortName);
    // The manifesto is bounded by its edit box's maximum length, not by checkFounding.
    request.set_m_desc(m_manifestoBox->getText());
    sendRequest(std::move(request));
}

void GuildCreateLayer::updateGuildCallBack(DataStruct::GuildCallBackType /*type*/, void* /*data*/) {}
