// The army selection: the popup in which the player picks the soldiers and the mothership of a march before it
// leaves, to gather, attack, occupy, help a guild member, open or join a team fight, gather at a super mine or
// challenge a PVE monster. It keeps the choice within the march's troop limit, shows the troops, power, load and
// march time, and sends the request that fits the way it was opened. It stays open after sending.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "core/BaseLayer.h"
#include "engine/base/Geometry.h"

class MonsterItem;
class MotherShipItem;

namespace engine {
class ListView;
class Slider;
class TextField;
class Widget;
}  // namespace engine

class ArmyAttackLayer : public BaseLayer {
public:
    // What the march is for: the tile menu's button tags that open this screen.
    enum Action : int {
        A_create_metal = 1,
        A_create_particle = 2,
        A_create_crystal = 3,
        A_collect = 4,
        A_attack = 5,
        A_detect = 6,
        A_recall = 7,
        A_occupy = 8,
        A_group_fight = 10,
        A_join_group_fight = 11,
        A_help = 13,
        A_collect_super_mine_1 = 20,
        A_collect_super_mine_2 = 21,
        A_collect_super_mine_3 = 22,
    };
    // The three shapes of the opening chain: one action; a super-mine action and its tile; a PVE monster.
    enum class Chain { action, superMine, pve };

    // The available amount when there is no figure to show.
    static constexpr int kNoAvailable = -1;
    // A held plus or minus button starts repeating after this long.
    static constexpr float kRepeatDelay = 0.6f;
    // A touch that moves this far is a drag, not a press.
    static constexpr float kDragDistance = 8.0f;
    static constexpr int kSliderMax = 100;

    static const std::string& getKey();

    // ---- Rules ----
    // The gatherable amount of a new resource point or a mine of that action in that resource ring: the first
    // resources row of the action's kind and the ring's level. Only gathering actions (1 to 4) have one; the rows
    // of other kinds belong to other things (super mines, relics).
    static int availableResource(int action, int ring);
    // What is left to gather at a super mine: its amount less what its armies gathered so far, rounded; 0 while
    // it cools down and never below 0.
    static int superMineAvailable(std::uint32_t amount, float speedPerHour, bool gathering, int gatheredSeconds,
                                  bool coolingDown);
    // The march time in whole seconds over `distance` tiles at `speed` tiles an hour; 0 without a speed.
    static int marchSeconds(float distance, float speed);
    // The slider's percent for a count out of the idle soldiers of its kind (0 without any).
    static int percentOf(int count, int idle);
    // The picture to load for a picture row's name, which may carry its folder already or be a bare name.
    static std::string imageOf(const std::string& name);
    // Plays the sound of a march that starts or changes to that state (the world map uses it for marches too).
    static void showSoundEffectByState(int state);

    ArmyAttackLayer();
    ~ArmyAttackLayer() override;

    bool init() override;
    void update(float dt) override;
    void handleEvent(BaseMessage& message) override;

    // ---- Handlers ----
    using BaseLayer::onClick;
    // The send button.
    void onClick();
    void addAllSoldier();
    void onSlider(engine::Slider* slider);
    void onTextFieldIME(engine::TextField* field);
    void onTouch(engine::Widget* button, engine::Widget* row, int type);
    void onShipTouch(engine::Widget* item, int type);

    // ---- What the screen shows and holds ----
    Chain getChain() const { return m_chain; }
    int getAction() const { return m_action; }
    int getLimit() const { return m_limit; }
    int getTotal() const { return m_total; }
    float getPower() const { return m_power; }
    int getLoad() const { return m_load; }
    float getDistance() const { return m_distance; }
    float getSpeed() const { return m_speed; }
    int getAvailable() const { return m_available; }
    int getIconId() const { return m_iconId; }
    // The chosen count of a soldier kind, 0 when not chosen.
    int chosenOf(int soldierId) const;
    const std::unordered_map<int, int>& getSelection() const { return m_selection; }
    // The row of a soldier kind, or null.
    engine::Widget* rowOf(int soldierId) const;
    // Sets one kind's count as the row's number field does.
    void refreshSoilderCount(engine::Widget* sender, int soldierId, int count);
    void addSoldierByCertainCnt(engine::Widget* row, int delta);

private:
    void readChain();
    void setTargetData();
    void setListViewItem();
    void setShipInfo();
    void setSelectShip(int shipId);
    void eventOnAddAllSoldier();
    void refreshLoadOrPowerText();
    // Power, load and speed again over the selection.
    void accumulate(int soldierId, int count);
    void showRowCount(int soldierId, int count);
    int idleOf(int soldierId) const;
    float distanceTo(const engine::Vec2& tile) const;
    void sendMarch();
    bool isTeamAction() const;

    Chain m_chain = Chain::action;
    int m_action = 0;
    // The super mine's tile.
    engine::Vec2 m_tile;
    // The PVE target.
    bool m_challenge = false;
    int m_monsterId = 0;
    int m_pveX = 0;
    int m_pveY = 0;
    int m_requiredPower = 0;
    const MonsterItem* m_monster = nullptr;

    // Soldier id to chosen count, and to its row's index in the list.
    std::unordered_map<int, int> m_selection;
    std::unordered_map<int, int> m_listIndex;
    int m_limit = 0;
    int m_total = 0;
    float m_power = 0;
    int m_load = 0;
    int m_weightDivisor = 1;
    float m_loadFactor = 1.0f;
    float m_distance = 0;
    float m_speed = 0;
    int m_available = kNoAvailable;
    int m_iconId = 0;

    // The held plus or minus button.
    bool m_pressed = false;
    bool m_repeating = false;
    float m_held = 0;
    int m_step = 0;
    engine::Widget* m_pressedRow = nullptr;

    bool m_shipPressed = false;
    std::vector<const MotherShipItem*> m_ships;

    engine::ListView* m_list = nullptr;
    engine::ListView* m_shipList = nullptr;
};
