// The screen of one training building (102 to 105): the player picks a soldier class, kind and level, sets how
// many to train, and queues the training in the building or trains at once for gold. It also lists the city's
// running trainings (TrainProcess rows) and lays the soldier detail panel over itself on demand.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "config/rows/SoldierItem.h"
#include "core/BaseLayer.h"
#include "engine/ui/EditBoxDelegate.h"
#include "home/screens/TrainProcess.h"
#include "home/state/HomeRecords.h"

class BuildItem;
class CircleScrollCtl;
class TrainItem;

namespace engine {
class EditBox;
class Slider;
class Text;
}  // namespace engine

class BuildTrainingLayer : public BaseLayer, public engine::EditBoxDelegate {
public:
    enum ButtonTag : int {
        BT_prev_page = 0,
        BT_next_page = 1,
        BT_train = 2,
        BT_train_now = 3,
        BT_plus = 4,
        BT_min = 5,
        BT_detail = 6,
    };
    // The condition rows, one per resource, in this order.
    enum ResourceRow : int { RR_food = 0, RR_iron = 1, RR_crystal = 2 };
    static constexpr int kResourceRows = 3;
    static constexpr int kQueueRows = 4;
    static constexpr int kSliderMax = 1000;

    static const std::string& getKey();

    // ---- The count rules ----
    // A request of 0 counts as 1, and no count passes the maximum (so only a maximum of 0 gives 0).
    static unsigned clampCount(unsigned requested, unsigned maximum);
    // The edit box's text: digits give their value up to the maximum, an empty text 0, anything else the maximum.
    static unsigned countFromText(const std::string& text, unsigned maximum);
    // The slider's position for a count, and the count of a position.
    static int percentOf(unsigned count, unsigned maximum);
    static unsigned countAtPercent(int percent, unsigned maximum);
    // A soldier level trains once the building's unlock level reaches its training level.
    static bool isLevelUnlocked(int unlockLevel, int trainLevel) { return trainLevel <= unlockLevel; }
    // The first class the building shows.
    static SoldierItem::SoldierClass firstClassOf(int buildType);

    BuildTrainingLayer();
    ~BuildTrainingLayer() override;

    bool init() override;

    // The castle listener.
    void updateBuildInfoCallBack(DataStruct::CastleCallBackType type, void* building);
    // Sets the count and recomputes the price, the time and the condition rows.
    void updateSliderNum(unsigned requested, bool moveSlider);

    void switchSoldierClass(SoldierItem::SoldierClass soldierClass);
    void switchSubsoldierClass(SoldierItem::SoldierSubclass subclass, bool force);
    void switchSubsoldierClassLv(int index, bool force);
    // Empty when the building may queue a training, else the text saying it already trains.
    std::string checkCanTrainProcessCnt();

    void updateSoldierCntTip();
    void updateAllTrainProcess();
    void showPanelAni();
    void showControlLayout(bool show, float delay);
    void showDetailInfo(bool show);
    void removeDetailInfo(bool animated);
    void enableTouchForDetail(bool enable);
    void switchSoldierAni(bool animated);

    void clickButtonHandler(engine::Widget* sender);
    void clickSoldierSubclassHandler(engine::Widget* sender);
    void clickSoldierLvHandler(CircleScrollCtl* carousel);
    void sliderEventHandler(engine::Slider* slider, int event);
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxReturn(engine::EditBox* box) override;
    void pageSwitchHandler(engine::Widget* sender, engine::TouchEventType type);
    void onLayoutTouch(engine::Widget* sender, engine::TouchEventType type);
    void backSoldierDetailInfoHandler();

    // ---- What the screen shows, for its callers and tests ----
    int getBuildType() const { return m_buildType; }
    SoldierItem::SoldierClass getCurrentClass() const { return m_curClass; }
    SoldierItem::SoldierSubclass getCurrentSubclass() const { return m_curSubclass; }
    // The selected soldier's row id; 0 when none.
    int getSelectedSoldierId() const;
    int getSoldierIndex() const { return m_soldierIndex; }
    int getMaxUnlockedId() const { return m_maxUnlockedId; }
    std::size_t getLevelCount() const { return m_soldiers.size(); }
    unsigned getCount() const { return m_count; }
    unsigned getMaxCount() const { return m_maxCount; }
    std::uint32_t getGoldPrice() const { return m_gold; }
    std::uint32_t getTrainSeconds() const { return m_seconds; }
    const std::vector<engine::Ref<TrainProcess>>& getQueueRows() const { return m_rows; }
    bool isDetailShown() const { return m_detail != nullptr; }

private:
    // The guide's training step.
    static constexpr int kGuideStepType = 5300;
    static constexpr int kGuideStepKey = 5301;

    void setUI();
    void bindButton(engine::Widget& button, int tag);
    const BuildItem* buildRow() const;
    const TrainItem* trainRow() const;
    const SoldierItem* selectedSoldier() const;
    bool isUnlocked(const SoldierItem& soldier) const;
    bool takesPart(int row, const SoldierItem& soldier) const;
    void fillConditionRows(const SoldierItem& soldier);
    void showLockHint(const SoldierItem& soldier);
    std::uint32_t affordableCount(const SoldierItem& soldier) const;
    void askToTrain(bool atOnce);
    void sendTraining(bool atOnce, int soldierId, unsigned count) const;
    void fadeInFrom(engine::Node* node, engine::Vec2 offset, float delay, float duration);
    void setCountText(unsigned count);

    std::vector<SoldierItem::SoldierClass> m_classes;
    int m_buildType = 0;
    int m_buildRowId = 0;
    SoldierItem::SoldierClass m_curClass = SoldierItem::SC_none;
    SoldierItem::SoldierSubclass m_curSubclass = SoldierItem::SS_none;
    // Copies of the levels of the current subclass, in ascending id.
    std::vector<SoldierItem> m_soldiers;
    int m_classIndex = -1;
    int m_soldierIndex = -1;
    int m_maxUnlockedId = 0;
    bool m_mayQueue = false;
    engine::Widget* m_display = nullptr;
    engine::Ref<CircleScrollCtl> m_carousel;
    engine::Ref<engine::Widget> m_cellTemplate;
    engine::Widget* m_trainPanel = nullptr;
    engine::Text* m_hint = nullptr;
    unsigned m_maxCount = 0;
    unsigned m_count = 0;
    std::uint32_t m_seconds = 0;
    engine::Slider* m_slider = nullptr;
    engine::Ref<engine::EditBox> m_edit;
    std::uint32_t m_gold = 0;
    engine::Text* m_priceText = nullptr;
    engine::Text* m_timeText = nullptr;
    std::vector<engine::Ref<TrainProcess>> m_rows;
    engine::Ref<BaseLayer> m_detail;
    engine::Ref<engine::Node> m_soldierSkeleton;
    engine::Ref<engine::Node> m_appearSkeleton;
    float m_swipeStartX = 0;
};
