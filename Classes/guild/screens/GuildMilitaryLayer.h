// The guild military screen: the guild's battles in progress and its finished battles on two pages behind three
// tabs (the third has no page yet). The screen owns the page of the chosen tab, hands the guild's notifications to
// it and builds another page when the tab changes; the pages tell it how many entries they show (layer message
// 184), which decides the empty text. It closes when the player leaves the guild.
#pragma once

#include <string>

#include "core/BaseLayer.h"
#include "engine/base/Object.h"
#include "guild/screens/GuildMilitaryCtl.h"
#include "guild/state/GuildRecords.h"

namespace engine {
class Text;
class Widget;
}  // namespace engine

class GuildMilitaryLayer : public BaseLayer {
public:
    static constexpr const char* kHistoryPageKey = "csd/GuildFightingLayer_2.csb";

    static const std::string& getKey();

    GuildMilitaryLayer();
    ~GuildMilitaryLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;
    void updateGuildCallBack(DataStruct::GuildCallBackType type, void* data);

    // Shows the page of the label; the label already shown is built again only with `force`.
    void switchMilitaryLabel(const GuildMilitaryLabel& label, bool force);

    int getLabelIndex() const { return m_label; }
    GuildMilitaryCtl* getCtl() const { return m_ctl; }

private:
    void initTabs();
    void updateRedPoint();
    void tabClicked(engine::Widget* button);
    void maskClicked();
    void buildPage(int label);

    engine::Widget* m_content = nullptr;
    engine::Text* m_tips = nullptr;
    int m_label = -1;
    engine::Ref<GuildMilitaryCtl> m_ctl;
};
