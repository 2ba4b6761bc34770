// The settings row of the approval of join requests: a check box that follows the guild's flag; a touch on the
// row asks to switch it, at once when switching on and after a confirmation when switching off.
#pragma once

#include "guild/screens/GuildSettingCell.h"

class GuildSettingCellApproval : public GuildSettingCell {
public:
    static engine::Ref<GuildSettingCell> create(const GuildSettingType& type, engine::Widget* layout);

    void initInset() override;
    void updDetailInset() override;
    void onSwitchApproval();

protected:
    template <typename>
    friend class engine::Ref;
    GuildSettingCellApproval() = default;
};
