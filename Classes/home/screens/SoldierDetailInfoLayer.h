// The panel that the training screen lays over itself to show one soldier kind in detail: seven values of its row,
// its three skills, an entrance and an exit animation, and a back button whose action the owner supplies.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "config/rows/SoldierItem.h"
#include "core/BaseLayer.h"

namespace engine {
class Widget;
}

class SoldierDetailInfoLayer : public BaseLayer {
public:
    using BackCallback = std::function<void(SoldierDetailInfoLayer*)>;

    // The number of stat panels ("panel_att0" .. "panel_att6") and skill panels ("panel_skill_0" .. "_2").
    static constexpr int kStatCount = 7;
    static constexpr int kSkillCount = 3;

    static const std::string& getKey();

    SoldierDetailInfoLayer();
    ~SoldierDetailInfoLayer() override;

    bool init() override;
    // Shows the soldier row of that id (zeros and no skills when there is none); the id already shown changes
    // nothing.
    void updateSoldierInfo(int soldierId);
    // Slides the values in from the right and fades the skills in, after `delay` seconds.
    void showLayerWithAni(float delay);
    // Slides the values out and fades the skills, then takes the panel off its parent.
    void removeLayerWithAni();
    // The owner's action for the back button; the panel passes itself.
    void setBackCallback(BackCallback callback) { m_backCallback = std::move(callback); }
    void btnClickedHandler(engine::Widget* sender);

    // The id of the soldier row shown; 0 when none.
    int getSoldierId() const { return m_soldier ? m_soldier->m_id : 0; }
    // The text of the power value: thousandths written as a plain decimal (1500 reads "1.5").
    static std::string formatAttackPower(int thousandths);

private:
    void setUI();
    void updateSoldierDataInfo();
    void updateSoldierSkillInfo();

    // A copy of the shown row, so that nothing here points into the tables.
    std::optional<SoldierItem> m_soldier;
    BackCallback m_backCallback;
};
