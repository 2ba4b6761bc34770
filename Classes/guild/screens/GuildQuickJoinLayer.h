// The popup that invites a player who has never been in a guild to join one: the three rewards of a first guild,
// the guilds the server recommends, each joined with one touch, and the way to found a guild instead.
#pragma once

#include <string>

#include "core/BaseLayer.h"
#include "engine/base/Object.h"
#include "guild/state/GuildRecords.h"

class BaseMessage;

namespace engine {
class ListView;
class Widget;
}  // namespace engine

class GuildQuickJoinLayer : public BaseLayer {
public:
    // The goods a first guild brings, one of each, shown in "icon1" to "icon3" over their names "word_name1" to
    // "word_name3" and counts "word_count1" to "word_count3".
    static constexpr int kRewards[] = {103028, 103050, 103051};
    static constexpr int kRewardCount = 1;

    static const std::string& getKey();

    GuildQuickJoinLayer();
    ~GuildQuickJoinLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;
    void initUI();
    void initGuildList();
    void updateItem(engine::Widget& item, const DataStruct::GuildBaseInfo& guild);
    void itemClickHandler(engine::Widget* sender);
    void updateGuildCallBack(DataStruct::GuildCallBackType type, void* data);

    engine::ListView* getList() const { return m_list; }
    bool isJoining() const { return m_joining; }

private:
    engine::Ref<engine::Widget> m_rowTemplate;
    engine::ListView* m_list = nullptr;
    bool m_joining = false;
};
