/*
 * Links the approval check box to the guild's record and to the server. A touch sends the opposite
 * of what the box shows but leaves the box as it is; `updDetailInset` later copies the flag from
 * `GuildProxy` into it, on unfolding or when the settings screen hears of a change.
 */
#include "guild/screens/GuildSettingCellApproval.h"

#include <Protocol/MsgDefine.pb.h>

#include "config/Localization.h"
#include "core/SoundManager.h"
#include "core/message/Request.h"
#include "core/util/Alerts.h"
#include "engine/ui/CheckBox.h"
#include "guild/state/GuildProxy.h"

namespace {

void sendApproval(bool approval) {
    MsgProto::MsgC2SReqChgApproval request;
    request.set_m_b_approval(approval);
    sendRequest(std::move(request));
}

}  // namespace

engine::Ref<GuildSettingCell> GuildSettingCellApproval::create(const GuildSettingType& type, engine::Widget* layout) {
    return createCell<GuildSettingCellApproval>(type, layout);
}

void GuildSettingCellApproval::initInset() {
    engine::Widget* detail = getDetailPanel();
    // The box only shows the guild's flag; touches go to the row round it.
    if (auto* box = require<engine::CheckBox>(detail, "approval_state")) box->setTouchEnabled(false);
    if (auto* panel = require<engine::Widget>(detail, "panel_approval")) {
        panel->setTouchEnabled(true);
        panel->addClickEventListener([this](engine::Widget*) { onSwitchApproval(); });
    }
}

void GuildSettingCellApproval::updDetailInset() {
    GuildSettingCell::updDetailInset();
    if (auto* box = require<engine::CheckBox>(getDetailPanel(), "approval_state"))
        box->setSelected(GuildProxy::getInstance()->m_guildInfo.m_baseInfo.m_bApproval);
}

void GuildSettingCellApproval::onSwitchApproval() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    auto* box = require<engine::CheckBox>(getDetailPanel(), "approval_state");
    if (!box) return;
    // The box stands for the current setting: unchecked means the touch asks for approval to be
    // switched on. As it is not toggled here, a declined or unanswered change leaves no wrong tick
    // behind.
    const bool approval = !box->isSelected();
    if (approval) {
        sendApproval(true);
        return;
    }
    // Switching off is sent from the dialog's handler, which captures nothing and so does not
    // depend on this row still existing.
    Utils::createAlertDialog(
        "", Localization::getInstance()->getLocalization("switchArpproval.GuildSetting"),
        DataStruct::AlertData::AT_confirm, [] { sendApproval(false); }, nullptr, true, true, nullptr, true, false,
        false);
}
