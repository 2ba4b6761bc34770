/*
 * Replaces the layout's text field with an edit box and ties it to the guild's short name. The
 * first unfold makes the box and wires the button, and each unfold writes the record's name into
 * the box. The button checks the typed text and sends it without touching the record.
 */
#include "guild/screens/GuildSettingCellShortName.h"

#include <Protocol/MsgDefine.pb.h>

#include "config/Localization.h"
#include "core/SoundManager.h"
#include "core/UIManager.h"
#include "core/message/Request.h"
#include "core/util/WidgetConvert.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextField.h"
#include "guild/screens/GuildNameRules.h"
#include "guild/state/GuildProxy.h"

namespace {

constexpr float kMessageSeconds = 1.0f;

}  // namespace

engine::Ref<GuildSettingCell> GuildSettingCellShortName::create(const GuildSettingType& type, engine::Widget* layout) {
    return createCell<GuildSettingCellShortName>(type, layout);
}

void GuildSettingCellShortName::initInset() {
    engine::Widget* detail = getDetailPanel();
    auto* field = require<engine::TextField>(detail, "word_input");
    auto* background = require<engine::ImageView>(detail, "Image_1");
    // The conversion needs both widgets. If one is missing, `m_editBox` stays null, and filling
    // and sending then do nothing.
    if (field && background) {
        engine::Ref<engine::EditBox> box = Utils::convertToEditBox(field, background);
        if (box) {
            // The originals go only once the box exists, so a failed conversion leaves the layout
            // as it was. The panel keeps the box alive after the local reference ends.
            detail->addChild(box);
            field->removeFromParent();
            background->removeFromParent();
            box->setMaxRows(1);
            m_editBox = box.get();
        }
    }
    if (auto* button = require<engine::Widget>(detail, "btn_change"))
        button->addClickEventListener([this](engine::Widget*) { confirmToSend(); });
}

void GuildSettingCellShortName::updDetailInset() {
    GuildSettingCell::updDetailInset();
    // Overwrites the box, so text typed but not sent is lost when the row is unfolded again.
    if (m_editBox) m_editBox->setText(GuildProxy::getInstance()->m_guildInfo.m_baseInfo.m_shortName);
}

void GuildSettingCellShortName::confirmToSend() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    if (!m_editBox) return;
    const std::string& text = m_editBox->getText();
    const GuildNameRules::Refusal refusal = GuildNameRules::checkShortName(text);
    // A refused text stays in the box for the player to correct, and no request goes out.
    if (refusal != GuildNameRules::Refusal::none) {
        UIManager::getInstance()->showAutoPopMsg(
            Localization::getInstance()->getLocalization(GuildNameRules::refusalText(refusal)), kMessageSeconds);
        return;
    }
    MsgProto::MsgC2SReqGuildShortName request;
    request.set_m_short_name(text);
    sendRequest(std::move(request));
}
