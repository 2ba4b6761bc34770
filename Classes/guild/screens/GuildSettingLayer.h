// The guild settings: the short name and the approval of join requests, each a foldable row of one list, of
// which at most one is unfolded. The rows follow the guild's record when the server changes a setting.
#pragma once

#include <array>
#include <string>

#include "core/BaseLayer.h"
#include "engine/base/Object.h"
#include "guild/screens/GuildSettingCell.h"
#include "guild/state/GuildRecords.h"

namespace engine {
class ListView;
}  // namespace engine

class GuildSettingLayer : public BaseLayer {
public:
    static const std::string& getKey();

    GuildSettingLayer();
    ~GuildSettingLayer() override;

    bool init() override;
    void setUI();
    // The accordion: the touched row unfolds unless it was unfolded, and every other row folds.
    void settingCellHandler(GuildSettingType type);
    void updateGuildCallBack(DataStruct::GuildCallBackType type, void* data);

    GuildSettingCell* getCell(GuildSettingType type) const { return m_cells[type].get(); }

private:
    // Indexed by the setting type; the declaration and language rows stay empty.
    std::array<engine::Ref<GuildSettingCell>, GST_count> m_cells;
    engine::ListView* m_list = nullptr;
};
