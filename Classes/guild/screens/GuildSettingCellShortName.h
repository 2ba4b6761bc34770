// The settings row of the guild's short name: an edit box with the current short name and a change button that
// checks the new one and asks the server for it.
#pragma once

#include "guild/screens/GuildSettingCell.h"

namespace engine {
class EditBox;
}  // namespace engine

class GuildSettingCellShortName : public GuildSettingCell {
public:
    static engine::Ref<GuildSettingCell> create(const GuildSettingType& type, engine::Widget* layout);

    void initInset() override;
    void updDetailInset() override;
    // Refuses a short name that is not three ASCII letters or digits with its message; else sends it.
    void confirmToSend();

    engine::EditBox* getEditBox() const { return m_editBox; }

protected:
    template <typename>
    friend class engine::Ref;
    GuildSettingCellShortName() = default;

private:
    engine::EditBox* m_editBox = nullptr;
};
