// The screen in which the player heals the wounded soldiers of the hospital or revives the dead of the grave: one
// row per soldier kind with a chosen count, a suggested selection that the stocks and free room can pay for, the
// cost in resources, time and gold, and the two ways to start (with resources and time, or at once for gold).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/BaseLayer.h"
#include "home/screens/TreatListCell.h"
#include "home/state/HomeRecords.h"

namespace engine {
class ListView;
class Text;
}  // namespace engine

class BuildHospital : public BaseLayer, public TreatListCellProtol {
public:
    enum ButtonTag : int { BT_all = 0, BT_treat = 1, BT_treat_gold = 2 };

    static const std::string& getKey();
    // What `count` soldiers cost at `perSoldier` each, without wrapping.
    static std::uint64_t treatCost(unsigned count, int perSoldier);

    BuildHospital();
    ~BuildHospital() override;

    bool init() override;
    bool trySetCnt(unsigned oldCount, unsigned newCount) override;
    void NumChanged() override;
    void choose(unsigned total);
    unsigned caculateSuggestCnt() const;
    void caculateCost();
    void updatePanelData();
    void btnClickHandler(engine::Widget* sender);
    void updateBuildInfoCallBack(DataStruct::CastleCallBackType type, void* building);

    const std::vector<engine::Ref<TreatListCell>>& getCells() const { return m_cells; }
    unsigned getSelected() const { return m_selected; }
    std::uint64_t getFood() const { return m_food; }
    std::uint64_t getIron() const { return m_iron; }
    std::uint64_t getCrystal() const { return m_crystal; }
    std::uint32_t getGold() const { return m_gold; }
    std::uint32_t getTime() const { return m_time; }

private:
    int buildType() const;
    const DataStruct::BuildFunSoldierRelive* relive() const;
    // The share of the training price that healing or reviving costs, in thousandths.
    int permille() const;
    float ratio() const;
    void setUpUI();
    // Free room, or a short message and 0 when it cannot take the selection.
    bool roomForSelection() const;
    void sendTreatment(bool forGold);

    bool m_heal = true;
    unsigned m_capacity = 0;
    unsigned m_waiting = 0;
    unsigned m_selected = 0;
    std::uint64_t m_food = 0;
    std::uint64_t m_iron = 0;
    std::uint64_t m_crystal = 0;
    std::uint32_t m_gold = 0;
    std::uint32_t m_time = 0;
    bool m_selectAll = true;
    std::vector<engine::Ref<TreatListCell>> m_cells;
    engine::ListView* m_list = nullptr;
    engine::Text* m_number = nullptr;
    engine::Widget* m_resources = nullptr;
    engine::Text* m_goldText = nullptr;
    engine::Text* m_timeText = nullptr;
};
