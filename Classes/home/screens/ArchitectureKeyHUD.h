// The ring of round buttons around a building of the home base: the building's name above and a fan of the
// actions that the building offers in its state (information, upgrade, speed-up, training, healing, research,
// collecting and so on). The home-base screen opens it over the tapped building; it rebuilds itself whenever the
// home-base model reports a change of that building, and can mark the button that a task or the guide points at.
#pragma once

#include <string>
#include <vector>

#include "core/BaseLayer.h"
#include "engine/base/Geometry.h"
#include "home/state/BuildInfo.h"
#include "home/state/HomeRecords.h"

class BuildComponent;

namespace engine {
class SkeletonAnimation;
}

namespace DataStruct {
// The target guide of a task row (m_target_guide); 300 to 307 name ring buttons.
using targetGuideTypes = int;
}  // namespace DataStruct

class ArchitectureKeyHUD : public BaseLayer {
public:
    enum ArchitectureFunType : int {
        AFT_INFO = 0,
        AFT_LEVEL_UP = 1,
        AFT_LEVEL_UP_SPEED = 2,
        AFT_PRODUCT_SPEED = 3,
        AFT_DECORATE = 4,
        AFT_GROWTH = 5,
        AFT_WALL_DEF = 6,
        AFT_TRAIN = 7,
        AFT_MILITARY = 8,
        AFT_ALLIANCE = 9,
        AFT_ARMY_SUPPORT = 10,
        AFT_STORE = 11,
        AFT_HEAL = 12,
        AFT_REVIVE = 13,
        AFT_RESEARCH = 14,
        AFT_TRADE = 15,
        AFT_WISH = 16,
        AFT_ACTIVITY = 17,
        AFT_FORGE = 18,
        AFT_STRENGTH = 19,
        AFT_COLLECTION = 20,
        AFT_GOLD_EFFECT = 21,
        AFT_ITEM_EFFECT = 22,
        AFT_UNLOCK = 23,
        AFT_SOLDIER_INFO = 24,
        AFT_MOTHERSHIP = 25,
        AFT_EVENT = 26,
        AFT_DAILY_TASK = 27,
        AFT_DIAMOND_BANK = 28,
        AFT_TIME_BANK = 29,
    };
    static constexpr int kFunTypeCount = 30;

    // Degrees between two neighbouring buttons of the fan.
    static constexpr float kButtonStep = 30;
    // The guide step type whose steps point at ring buttons.
    static constexpr int kGuideRingStepType = 5100;

    static const std::string& getKey();

    // The label (text key) and icon (picture id) of a kind.
    static const char* labelOf(ArchitectureFunType kind);
    static int iconOf(ArchitectureFunType kind);
    // The rotation of button `index` of `count`: symmetric about the vertical, kButtonStep apart.
    static float buttonAngle(int index, int count);
    // The same with the whole fan turned by `turn` degrees (clockwise), within (-180, 180].
    static float turnedAngle(int index, int count, float turn);
    // The ring button that a task's guide type names; -1 for none.
    static int funTypeOfGuide(DataStruct::targetGuideTypes guide);
    // The ring button that a guide step of kGuideRingStepType points at; -1 for none.
    static int funTypeOfGuideStep(int stepKey);
    // The training of the building type that its speed-up button passes on: the one with the least time left (by
    // its running timer, else as stored), of equal ones the later in the player's list; 0 for none.
    static int trainingToSpeedUp(int buildType);

    ArchitectureKeyHUD();
    ~ArchitectureKeyHUD() override;

    bool init() override;

    void showArchitectureKeyHUD(const DataStruct::BuildInfo::BuildType& type, BuildComponent* widget, bool animate);
    // Appends the buttons of the building (null: none) in ring order.
    static void switchArchitectureFun(const DataStruct::BuildInfo* info, std::vector<ArchitectureFunType>* list);

    void onClickHandler(engine::Widget* sender);
    void onTouched(engine::Widget* sender, engine::TouchEventType type);
    void updateBuildInfoCallBack(DataStruct::CastleCallBackType kind, void* record);

    engine::Node* getButtonByTaskGuildType(const DataStruct::targetGuideTypes& guide);
    void showTaskGuildEffect(const DataStruct::targetGuideTypes& guide);
    void removeTaskGuildEffect();
    void removeSelf(bool animate);

    // The ring is laid out at half the size it is drawn: the home-base screen hands it the city's zoom, and twice
    // that is the scale it gets.
    void setScale(float s) override;
    void setScaleX(float s);
    void setScaleY(float s);

    // Turns the whole fan about the ring's centre, clockwise by that many degrees from its place above the
    // building, so that it opens towards the side clear of the HUD; a rebuild keeps the turn.
    void turnFan(float degrees);
    float getFanTurn() const { return m_fanTurn; }

    // The name plate's box on the screen, and a shift of the plate (in screen points) off what covers it where the
    // city cannot move further; a rebuild keeps the shift.
    engine::Rect namePlateArea() const;
    void shiftNamePlate(engine::Vec2 worldDelta);
    // The shifts (screen points) that keep a name plate with the box `plate` on its building's slot `slot`: its
    // middle over the slot across, and up and down within it, or below its foot as far as takes the plate under
    // the building's gauge (the boxes `gauge`, none without one).
    static engine::Rect namePlateReach(const engine::Rect& plate, const engine::Rect& slot,
                                       const std::vector<engine::Rect>& gauge);

    DataStruct::BuildInfo::BuildType getBuildType() const { return m_buildType; }
    // The kinds on the ring, in order (what the journeys and the guide look at).
    const std::vector<ArchitectureFunType>& getFunTypes() const { return m_funTypes; }

private:
    void openAction(ArchitectureFunType kind, bool& closeRing);
    void openSpeedUp(int accType, int clearType, int id, const std::string& timerKey);
    void openProductSpeedUp();
    void offerGuide(ArchitectureFunType kind, engine::Node* button);
    void removeButtons();
    void turnButton(engine::Widget& button, int index, int count) const;
    void placeNamePlate(const BuildComponent* building);

    DataStruct::BuildInfo::BuildType m_buildType = 0;
    BuildComponent* m_buildWidget = nullptr;
    engine::Ref<engine::Widget> m_template;
    engine::Ref<engine::SkeletonAnimation> m_guideArrow;
    engine::Ref<engine::SkeletonAnimation> m_guideCircle;
    std::vector<ArchitectureFunType> m_funTypes;
    float m_fanTurn = 0;
    // The name plate's shift, in the ring's own points.
    engine::Vec2 m_plateShift;
};
