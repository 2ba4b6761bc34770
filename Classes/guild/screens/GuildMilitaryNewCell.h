// One row of the guild's battles in progress: a single attack or defence, or a team fight with the participants of
// both sides, each with its countdown to the battle. Its actions find a participant, a tower or the target on the
// world map, reinforce the defended side (assistMem) and open a team fight's room. The row keeps its own copy of
// the battle it shows.
#pragma once

#include <optional>
#include <string_view>

#include "engine/base/Object.h"
#include "engine/base/Subscription.h"
#include "guild/screens/GuildMilitaryCtl.h"
#include "guild/state/GuildMilitaryRecords.h"

namespace engine {
class Text;
class Widget;
}  // namespace engine

// Reinforces the own side of a battle: a participant's city, or a tower; a guild building that nobody defends is
// shown on the world map instead. Nothing without a battle.
void assistMem(const DataStruct::GuildMilitaryNewInfo* battle);

class GuildMilitaryNewCell : public engine::Object {
public:
    // The names of the two templates in the cell's layout.
    static constexpr const char* kSingleCell = "SingleCell";
    static constexpr const char* kGroupCell = "GroupCell";
    // The coordinate texts' tags: the first own participant, the first other one, the tower, the target.
    enum LocateTag : int { LT_none = -1, LT_friend = 0, LT_enemy = 1, LT_tower = 2, LT_target = 3 };
    // The participants' icons are tagged upward from here.
    static constexpr int kFirstIconTag = 1000000;

    static engine::Ref<GuildMilitaryNewCell> create(engine::Widget* layout);
    ~GuildMilitaryNewCell() override;

    virtual bool init(engine::Widget* layout);
    virtual int getCellId() const { return m_cellId; }

    void setData(const DataStruct::GuildMilitaryNewInfo& battle);
    // Forgets the battle and the countdown and hides both templates, for a row that leaves the view.
    void reset();
    void updateSec(float rest);
    void groupFightHandler();
    void assistClickedHandler();
    void locationClickedHandler(engine::Widget* coordinate);

    const DataStruct::GuildMilitaryNewInfo* getBattle() const { return m_battle ? &*m_battle : nullptr; }
    engine::Widget* getLayout() const { return m_layout.get(); }

private:
    template <typename>
    friend class engine::Ref;
    GuildMilitaryNewCell() = default;

    void showSingle(const DataStruct::GuildMilitaryNewInfo& battle);
    void showGroup(const DataStruct::GuildMilitaryNewInfo& battle);
    void fillSide(engine::Widget& panel, int side, const DataStruct::GuildMilitaryNewInfo& battle);
    void fillTarget(engine::Widget& panel, const DataStruct::GuildMilitaryNewInfo& battle);
    void bindCoordinate(engine::Text& coordinate, int tag, float x, float y);
    template <typename T = engine::Widget>
    T& need(engine::Node* parent, std::string_view name) {
        return m_widgets.get<T>(parent, name);
    }

    // The layout lives in the table's cell, which may go first; the countdown text is in it.
    engine::WeakRef<engine::Widget> m_layout;
    engine::Text* m_countdown = nullptr;
    std::optional<DataStruct::GuildMilitaryNewInfo> m_battle;
    int m_cellId = 0;
    engine::Subscription m_timer;
    MilitaryWidgets m_widgets{"guild battle row"};
};
