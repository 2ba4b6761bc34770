// One soldier kind in the hospital or grave list: its picture, name and level, how many wait, and the count the
// player picks with the slider, the plus and minus buttons or a typed number. Raising the count asks the owner.
#pragma once

#include "core/data/PairData.h"
#include "engine/base/Object.h"
#include "engine/ui/EditBoxDelegate.h"
#include "engine/ui/Slider.h"

class SoldierItem;

namespace engine {
class EditBox;
class Widget;
}  // namespace engine

// What a cell asks of the screen that owns it.
class TreatListCellProtol {
public:
    virtual ~TreatListCellProtol() = default;
    // May the selection go from `oldCount` to `newCount` in one cell?
    virtual bool trySetCnt(unsigned oldCount, unsigned newCount) = 0;
    virtual void NumChanged() = 0;
};

class TreatListCell : public engine::Object, public engine::EditBoxDelegate {
public:
    // The slider's scale: a full slider is the whole available count.
    static constexpr int kSliderMax = 1000;

    static engine::Ref<TreatListCell> create(engine::Widget* row, const DataStruct::PairData& pair);

    void setPair(const DataStruct::PairData& pair);
    const DataStruct::PairData& getPair() const { return m_pair; }
    const SoldierItem* getSoldier() const { return m_soldier; }
    unsigned getCount() const { return m_count; }
    unsigned getAvailable() const { return m_pair.m_second > 0 ? static_cast<unsigned>(m_pair.m_second) : 0; }
    engine::Widget* getRow() const { return m_row; }
    void setOwner(TreatListCellProtol* owner) { m_owner = owner; }

    void setTreatNum(unsigned count, bool force);
    void changeTreatNumWithDelegate(unsigned count);
    void setSoliderInfo();
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxReturn(engine::EditBox* box) override;
    void sliderEventHandler(engine::Slider* slider, engine::Slider::Event event);
    void btnClickedHandler(engine::Widget* sender);

private:
    bool init(engine::Widget* row, const DataStruct::PairData& pair);

    engine::Widget* m_row = nullptr;
    engine::Slider* m_slider = nullptr;
    engine::Ref<engine::EditBox> m_edit;
    DataStruct::PairData m_pair;
    const SoldierItem* m_soldier = nullptr;
    unsigned m_count = 0;
    TreatListCellProtol* m_owner = nullptr;
};
