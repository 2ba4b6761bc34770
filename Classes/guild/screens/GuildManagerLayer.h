// The player's own administration menu of the guild hall: disband (leader), quit (manager and member), the
// settings (leader and manager) and a further entry not open yet. It closes when the player leaves the guild.
#pragma once

#include <string>
#include <vector>

#include "core/BaseLayer.h"
#include "guild/state/GuildRecords.h"

namespace engine {
class Widget;
}  // namespace engine

class GuildManagerLayer : public BaseLayer {
public:
    static const std::string& getKey();

    GuildManagerLayer();
    ~GuildManagerLayer() override;

    bool init() override;
    void setUI();
    void updateMgrBtnList();
    void showPanelWithAni();
    void mgrBtnClickedHandler(engine::Widget* sender);
    void updateGuildCallBack(DataStruct::GuildCallBackType type, void* data);

private:
    engine::Widget& entry(int tag);

    // The entries' x as laid out, by tag: the shown ones close up from these.
    std::vector<float> m_slots;
};
