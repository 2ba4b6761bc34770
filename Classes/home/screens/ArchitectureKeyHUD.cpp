/*
 * Builds and runs the fan of action buttons around one building. showArchitectureKeyHUD asks
 * switchArchitectureFun for the kinds that suit the building's state, clones one button per kind
 * from the template that init took out of the layout, and tags it with the kind; a tap brings that
 * tag through onClickHandler to openAction. The kinds in m_funTypes stand in the same order as the
 * buttons among the root's children, and turnFan relies on this. A castle notification for the
 * shown building removes the buttons and builds them anew, while the fan's turn and the plate's
 * shift live in members and carry over.
 */
#include "home/screens/ArchitectureKeyHUD.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/BuildItem.h"
#include "config/rows/TechnologyItem.h"
#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/UIManager.h"
#include "core/message/LayerPush.h"
#include "core/message/ShowBuild.h"
#include "core/util/CoverClearance.h"
#include "core/util/ImageLookup.h"
#include "core/util/NodeLayout.h"
#include "core/util/Popups.h"
#include "core/util/SkeletonAnimation.h"
#include "engine/scene/Actions.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "guild/state/HelpProxy.h"
#include "home/screens/BuildComponent.h"
#include "home/screens/GoldClearType.h"
#include "home/screens/HomeGuide.h"
#include "home/state/CastleProxy.h"
#include "player/state/PlayerRecords.h"
#include "player/state/RoleProxy.h"
#include "world/state/MotherShipProxy.h"

namespace {

using Kind = ArchitectureKeyHUD::ArchitectureFunType;
using Build = DataStruct::BuildInfo;
// What a name plate shows round its text on each side: the room of its rounded ends.
constexpr float kPlateEnd = 6;

// A row of kLooks is found by using the kind's number as the index, so the table must follow the
// order of ArchitectureFunType: AFT_UNLOCK is 23 and takes the row with picture 91010. A row too
// few would still compile and leave a null label at the end.
struct FunLook {
    const char* label;
    int icon;
};

// Label text keys and icon picture ids, by kind.
constexpr std::array<FunLook, ArchitectureKeyHUD::kFunTypeCount> kLooks = {{
    {"Info.ArchitectureHUD", 91001},
    {"LevelUp.ArchitectureHUD", 91002},
    {"LevelUpSpeed.ArchitectureHUD", 91003},
    {"productSpeed.ArchitectureHUD", 91004},
    {"Decorate.ArchitectureHUD", 91015},
    {"Growth.ArchitectureHUD", 91013},
    {"WallDef.ArchitectureHUD", 91014},
    {"Train.ArchitectureHUD", 91005},
    {"Military.ArchitectureHUD", 91016},
    {"Alliance.ArchitectureHUD", 91017},
    {"ArmySupport.ArchitectureHUD", 91018},
    {"Store.ArchitectureHUD", 91019},
    {"Heal.ArchitectureHUD", 91006},
    {"Revive.ArchitectureHUD", 91007},
    {"Rearch.ArchitectureHUD", 91008},
    {"Trade.ArchitectureHUD", 91020},
    {"Wish.ArchitectureHUD", 91021},
    {"Activity.ArchitectureHUD", 91022},
    {"Forge.ArchitectureHUD", 91023},
    {"Strength.ArchitectureHUD", 91024},
    {"Collection.ArchitectureHUD", 91009},
    {"GoldEffect.ArchitectureHUD", 91025},
    {"ItemEffect.ArchitectureHUD", 91026},
    {"Unlock.ArchitectureHUD", 91010},
    {"SumUpSoldierInfo.ArchitectureHUD", 91027},
    {"montherShip.ArchitectureHUD", 91029},
    {"Event.ArchitectureHUD", 91022},
    {"EveryDayTask.ArchitectureHUD", 91028},
    {"dimondsBank.bank", 91022},
    {"timeBank.bank", 91028},
}};

// The task guide types 300 to 307, in order, and the buttons they name.
constexpr int kFirstRingGuide = 300;
// The index is the guide type less 300, so 302 gives AFT_TRAIN. A new entry belongs at the end, or
// the later types would name other buttons.
constexpr std::array<Kind, 8> kGuideButtons = {ArchitectureKeyHUD::AFT_UNLOCK,   ArchitectureKeyHUD::AFT_LEVEL_UP,
                                               ArchitectureKeyHUD::AFT_TRAIN,    ArchitectureKeyHUD::AFT_RESEARCH,
                                               ArchitectureKeyHUD::AFT_WALL_DEF, ArchitectureKeyHUD::AFT_HEAL,
                                               ArchitectureKeyHUD::AFT_REVIVE,   ArchitectureKeyHUD::AFT_ARMY_SUPPORT};

// The guide steps 5101 to 5106 of the ring's step type, in order, and the buttons they point at.
constexpr int kFirstRingStep = 5101;
constexpr std::array<Kind, 6> kStepButtons = {ArchitectureKeyHUD::AFT_UNLOCK,   ArchitectureKeyHUD::AFT_LEVEL_UP,
                                              ArchitectureKeyHUD::AFT_TRAIN,    ArchitectureKeyHUD::AFT_PRODUCT_SPEED,
                                              ArchitectureKeyHUD::AFT_WALL_DEF, ArchitectureKeyHUD::AFT_MOTHERSHIP};
// openAction compares the current step with these names, while offerGuide finds the button through
// kStepButtons, so the two must change together: 5105 is index 4 there, AFT_WALL_DEF, and
// kStepWallDef here.
constexpr int kStepUnlock = 5101;
constexpr int kStepLevelUp = 5102;
constexpr int kStepTrain = 5103;
constexpr int kStepProductSpeed = 5104;
constexpr int kStepWallDef = 5105;
constexpr int kStepMotherShip = 5106;

// The template in the layout and the clones share this name. removeButtons, turnFan and
// getButtonByTaskGuildType find the buttons by it, so no other direct child of the root may carry
// it.
constexpr const char* kButtonName = "panel_fun";
constexpr float kBackgroundGrow = 0.1f;
// Button i begins to fade in after i * 0.1 + 0.1 seconds: the third one starts at 0.3 and is fully
// shown at 0.7. The first starts just as the background has finished growing.
constexpr float kButtonDelayStep = 0.1f;
constexpr float kButtonDelay = 0.1f;
constexpr float kButtonFade = 0.4f;
constexpr float kGuideMarkScale = 1.8f;
constexpr float kGuideMarkSettle = 0.6f;
constexpr float kShowMessageSeconds = 1.0f;
constexpr float kTentScrollSeconds = 0.3f;
constexpr float kFullTurn = 360;
// The building's name stands this far above its level badge, or the foot of its slot.
constexpr float kNamePlateLift = 2;

// The speed-up screen's kinds of job, which are also its finish-for-gold kinds.
constexpr int SK_build_new = DataStruct::GCT_new_build;
constexpr int SK_build = DataStruct::GCT_build_upgrade;
constexpr int SK_research = DataStruct::GCT_research;
constexpr int SK_training = DataStruct::GCT_training;
constexpr int SK_healing = DataStruct::GCT_healing;
constexpr int SK_revival = DataStruct::GCT_revival;
constexpr int SK_none = DataStruct::GCT_none;

const char* const kSpeedUpKey = "csd/UseSpeedUpLayer.csb";

std::string text(const std::string& key) {
    return Localization::getInstance()->getLocalization(key);
}

// A popup with the top banner of type 1 that stays on outside touches.
void popup(const std::string& key, const std::string& titleKey, engine::Ref<Param> param) {
    Utils::createPopup(key, titleKey.empty() ? std::string() : text(titleKey), param, false, true, false,
                       LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

// A missing building or a missing work record counts as idle. The hospital and the grave both keep
// their work in m_relive, so one test serves both.
bool isWorking(const Build* info) {
    return info && info->m_relive && info->m_relive->state != DataStruct::BuildFunSoldierRelive::S_idle;
}

bool hasTrainingOf(Build::BuildType type) {
    const auto& trainings = RoleProxy::getInstance()->m_roleInfo.m_castle.m_trainings;
    return std::any_of(trainings.begin(), trainings.end(),
                       [type](const auto& train) { return static_cast<int>(train.m_buildType) == type; });
}

}  // namespace

const std::string& ArchitectureKeyHUD::getKey() {
    static const std::string key = "csd/ArchitectureKeyLayer.csb";
    return key;
}

// A value outside the enum gives an empty label here and picture 0 in iconOf, instead of an index
// beyond the table.
const char* ArchitectureKeyHUD::labelOf(ArchitectureFunType kind) {
    return kind >= 0 && kind < kFunTypeCount ? kLooks[kind].label : "";
}

int ArchitectureKeyHUD::iconOf(ArchitectureFunType kind) {
    return kind >= 0 && kind < kFunTypeCount ? kLooks[kind].icon : 0;
}

float ArchitectureKeyHUD::buttonAngle(int index, int count) {
    // The centre of the fan lies on the middle button, or between the two middle ones: 30, 0, -30 for three.
    const float centre = (static_cast<float>(count) - 1) / 2;
    // With four buttons the centre is 1.5 and the angles are 45, 15, -15 and -45; a single button
    // gets 0. The first kind in the list thus has the largest angle.
    return (centre - static_cast<float>(index)) * kButtonStep;
}

int ArchitectureKeyHUD::funTypeOfGuide(DataStruct::targetGuideTypes guide) {
    // 300 gives index 0 and AFT_UNLOCK, while 299 and 308 fall outside and give -1. The answer for
    // none can't be 0, because that is AFT_INFO.
    const int index = guide - kFirstRingGuide;
    return index >= 0 && index < static_cast<int>(kGuideButtons.size()) ? kGuideButtons[index] : -1;
}

int ArchitectureKeyHUD::funTypeOfGuideStep(int stepKey) {
    const int index = stepKey - kFirstRingStep;
    return index >= 0 && index < static_cast<int>(kStepButtons.size()) ? kStepButtons[index] : -1;
}

ArchitectureKeyHUD::ArchitectureKeyHUD() : BaseLayer(getKey()) {}

ArchitectureKeyHUD::~ArchitectureKeyHUD() {
    // The notification callback holds a plain pointer to this ring, so it has to be taken off the
    // proxy before the object is gone.
    removeTaskGuildEffect();
    CastleProxy::getInstance()->removeCallBack(this);
}

bool ArchitectureKeyHUD::init() {
    setFullScreenLayout(false);
    if (!BaseLayer::init()) return false;
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    engine::Widget& button = widget(kButtonName);
    // The counted reference is taken before the button leaves its parent, since from then on
    // m_template is what keeps it alive for cloning. With the template detached, removeButtons
    // can't delete it along with the clones.
    m_template = &button;
    button.removeFromParent(false);
    // Registered only once the base layer has loaded, so a failed init leaves no callback behind.
    // The second argument is the key by which the destructor removes it.
    CastleProxy::getInstance()->addCallBack(
        [this](const DataStruct::CastleCallBackType& kind, void* record) { updateBuildInfoCallBack(kind, record); },
        this);
    return true;
}

// Builds the list in three steps: information, then the button for the state, then those for the
// building type. It appends without clearing first, so the caller passes an empty list. A locked
// or new building returns after the second step and gets none of its type's buttons; a locked wall
// gives only AFT_INFO and AFT_UNLOCK.
void ArchitectureKeyHUD::switchArchitectureFun(const DataStruct::BuildInfo* info,
                                               std::vector<ArchitectureFunType>* list) {
    if (!info || !list) return;
    const Build::BuildType type = info->m_type;
    if (type != Build::kBank) list->push_back(AFT_INFO);
    switch (info->m_state) {
        case Build::S_lock: list->push_back(AFT_UNLOCK); return;
        case Build::S_new: list->push_back(AFT_LEVEL_UP_SPEED); return;
        // Breaks where the two cases above return: a building under upgrade keeps the buttons of
        // its type. The main base then shows AFT_INFO, AFT_LEVEL_UP_SPEED and AFT_GROWTH.
        case Build::S_update: list->push_back(AFT_LEVEL_UP_SPEED); break;
        default: {
            auto castle = CastleProxy::getInstance();
            // The upgrade button depends on a row for the next level being found, so a building
            // without one gets no such button.
            if (castle->getNextLvBuildItem(castle->getBuildItemByBuildType(type))) list->push_back(AFT_LEVEL_UP);
            break;
        }
    }
    auto role = RoleProxy::getInstance();
    if (type == Build::kMainBase) {
        list->push_back(AFT_GROWTH);
    } else if (type == Build::kWall) {
        list->push_back(AFT_WALL_DEF);
    } else if (type >= Build::kFirstTraining && type <= Build::kLastTraining) {
        // The speed-up joins the training button and doesn't replace it, so a training building
        // with a job running and a next level has four buttons: information, upgrade, speed-up and
        // train.
        if (hasTrainingOf(type)) list->push_back(AFT_PRODUCT_SPEED);
        list->push_back(AFT_TRAIN);
    } else if (type == Build::kSoldierCapacity) {
        list->push_back(AFT_MOTHERSHIP);
    } else if (type == 108) {
        list->push_back(AFT_ARMY_SUPPORT);
    } else if (type == Build::kHospital) {
        // Here the speed-up takes the place of healing, so no new healing can be started from the
        // ring while one is under way. The grave below follows the same rule.
        list->push_back(isWorking(info) ? AFT_PRODUCT_SPEED : AFT_HEAL);
    } else if (type == Build::kScience) {
        // A technology id other than 0 means that research is running. The research button stays
        // on the ring either way.
        if (role->m_roleInfo.m_castle.m_technology.m_techId != 0) list->push_back(AFT_PRODUCT_SPEED);
        list->push_back(AFT_RESEARCH);
    } else if (type == Build::kMilitaryTent) {
        list->push_back(AFT_SOLDIER_INFO);
    } else if (Build::isProducer(type)) {
        list->push_back(AFT_COLLECTION);
    } else if (type == Build::kGrave) {
        list->push_back(isWorking(info) ? AFT_PRODUCT_SPEED : AFT_REVIVE);
    } else if (type == 501) {
        // Drops the information and state buttons added above, so this type shows just its two own
        // buttons. While locked or new it has already returned and keeps the usual ones.
        list->clear();
        list->push_back(AFT_EVENT);
        list->push_back(AFT_DAILY_TASK);
    } else if (type == Build::kBank) {
        list->push_back(AFT_DIAMOND_BANK);
        list->push_back(AFT_TIME_BANK);
    }
}

// Only adds buttons: on a ring that already has some, removeButtons must run first, as
// updateBuildInfoCallBack does, or a second fan would lie over the first. An unknown building
// gives an empty name and no buttons. With animate the buttons fade in one after another and the
// guide is offered; without it they stand at once and the guide is not called.
void ArchitectureKeyHUD::showArchitectureKeyHUD(const DataStruct::BuildInfo::BuildType& type, BuildComponent* widget,
                                                bool animate) {
    removeTaskGuildEffect();
    const Build* info = RoleProxy::getInstance()->getBuildInfo(type);
    engine::Panel* root = getRootPanel();
    if (!root || !m_template) return;
    if (auto* name = findWidget<engine::Text>(root, "word_name")) {
        const auto* row =
            info ? ItemManager::getInstance()->getItem<BuildItem>(Item::IT_build, info->m_buildId) : nullptr;
        name->setString(row ? text(row->m_BuildName) : std::string());
    }
    placeNamePlate(widget);
    m_funTypes.clear();
    switchArchitectureFun(info, &m_funTypes);
    const int count = static_cast<int>(m_funTypes.size());
    for (int i = 0; i < count; ++i) {
        const Kind kind = m_funTypes[i];
        engine::Ref<engine::Widget> button = m_template->clone();
        button->setName(kButtonName);
        button->setTag(kind);
        root->addChild(button);
        if (auto* label = findWidget<engine::Text>(button, "word_ItemName")) label->setString(text(labelOf(kind)));
        auto* iconPanel = findWidget<engine::Widget>(button, "panel_iconRotation");
        if (iconPanel) {
            // The clone brings along whatever the layout put in the icon panel, so that goes
            // first. If no picture can be made for the kind, the panel stays empty.
            iconPanel->removeAllChildren();
            if (auto icon = Utils::createImageViewByPicId(iconOf(kind), Utils::PIT_Icon)) {
                Utils::fillNode(icon, iconPanel, 0);
            }
        }
        if (auto* hover = findWidget<engine::Widget>(button, "img_itemBg_hover")) hover->setVisible(false);
        if (auto* touch = findWidget<engine::Widget>(button, "panel_touch")) {
            // The tag is set twice for two readers: onClickHandler receives this touch panel as
            // the sender and reads the kind from it, while getButtonByTaskGuildType looks at the
            // tag of the whole button.
            touch->setTag(kind);
            touch->setTouchEnabled(true);
            touch->addClickEventListener([this](engine::Widget* sender) { onClickHandler(sender); });
            touch->addTouchEventListener(
                [this](engine::Widget* sender, engine::TouchEventType event) { onTouched(sender, event); });
        }
        // Has to follow the setting of the label, because turnButton sizes the name's plate and
        // box to the text.
        turnButton(*button, i, count);
        if (animate) {
            // Lets the button's opacity reach its label and icon, which would otherwise stand
            // there in full before the fade begins.
            button->setCascadeOpacityEnabled(true);
            button->setOpacity(0);
            const float delay = static_cast<float>(i) * kButtonDelayStep + kButtonDelay;
            // A plain pointer is enough, as the action runs on the very button it points at. A
            // counted reference would make the button hold itself through its own action until
            // that action ended.
            engine::Node* target = button;
            auto fade = engine::Sequence::create({engine::DelayTime::create(delay), engine::FadeIn::create(kButtonFade),
                                                  engine::CallFunc::create([this, kind, target] {
                                                      // Waits for the end of the fade, so the guide points
                                                      // at a button that is already visible and in place.
                                                      if (HomeGuide::isActive()) offerGuide(kind, target);
                                                  })});
            button->runAction(fade);
        }
    }
    if (animate) {
        if (auto* background = findWidget<engine::Widget>(root, "img_bg")) {
            background->setScale(0);
            background->runAction(engine::ScaleTo::create(kBackgroundGrow, 1.0f));
        }
    }
    if (widget) widget->showArchHud(animate);
    // Assigned after the last use of type, which may be a reference to m_buildType itself when a
    // rebuild calls this method.
    m_buildType = type;
    m_buildWidget = widget;
}

// Finds the plate's place in three steps: at the building's foot, then off the gauge if the two
// meet, then moved by the shift kept from shiftNamePlate. Without a slot to measure, plate and
// name stay where they are.
void ArchitectureKeyHUD::placeNamePlate(const BuildComponent* building) {
    engine::Panel* root = getRootPanel();
    auto* plate = findWidget<engine::Widget>(root, "img_namebg");
    auto* name = findWidget<engine::Widget>(root, "word_name");
    const engine::Widget* slot = building ? building->getSlot() : nullptr;
    if (!plate || !name || !slot) return;
    // On the building's own foot, just above its level badge, whatever its size, rather than a fixed way below the
    // ring's centre, where it would stand on a neighbour.
    const engine::Node* badge = findWidget<engine::Widget>(slot, "img_nameback");
    const engine::Vec2 foot =
        badge && badge->isVisible()
            ? badge->convertToWorldSpace({badge->getContentSize().width / 2, badge->getContentSize().height})
            : slot->convertToWorldSpace({slot->getContentSize().width / 2, 0});
    // The plate's position is taken as its middle, hence the half height. With the foot at 40 and
    // a plate 30 high, y is 40 + 15 + 2 = 57 and the lower edge stands at 42.
    const float y = root->convertToNodeSpace(foot).y + plate->getContentSize().height / 2 + kNamePlateLift;
    engine::Vec2 at(root->getContentSize().width / 2, y);
    // Set once already here, because the world box read below must be that of the plate in its new
    // place.
    plate->setPosition(at);
    // The building's gauge, at its full size while the ring is open, is drawn over the ring: where it meets the
    // plate, the plate steps the least way down or aside off it (above stand the building and the fan).
    const std::vector<engine::Rect> gauge = building->gaugeAreasWithRing();
    if (!gauge.empty()) {
        const engine::Rect box = plate->getWorldBoundingBox();
        const engine::Rect reach = namePlateReach(box, slot->getWorldBoundingBox(), gauge);
        // Cuts the upward part off the reach. A reach from -20 to 50 becomes -20 to 0; one that
        // starts above 0 leaves no vertical movement at all.
        const float down = std::min(reach.minY(), 0.0f);
        const engine::Rect downOrAside(reach.minX(), down, reach.size.width, -down);
        // The room is the area the plate covers over all permitted shifts: its box moved by the
        // smallest shift and widened by their range. A box from 100 to 180 with shifts of -30 to
        // 30 gives a room from 70 to 210, which is 140 wide.
        const engine::Rect room(
            box.origin + downOrAside.origin,
            engine::Size(box.size.width + downOrAside.size.width, box.size.height + downOrAside.size.height));
        if (const std::optional<engine::Vec2> step = Utils::clearingShift({box}, gauge, room, downOrAside)) {
            // The step is a distance, not a point. Converting both it and the origin and taking
            // the difference cancels the ring's own position and leaves just the change of scale.
            at += root->convertToNodeSpace(*step) - root->convertToNodeSpace({0, 0});
        }
    }
    // Added after the gauge has been dealt with, so a rebuild computes the spot afresh and then
    // applies the same shift again.
    at += m_plateShift;
    plate->setPosition(at);
    name->setPosition(at);
}

engine::Rect ArchitectureKeyHUD::namePlateReach(const engine::Rect& plate, const engine::Rect& slot,
                                                const std::vector<engine::Rect>& gauge) {
    const engine::Vec2 centre = plate.center();
    float lowest = slot.minY();
    // Low enough for the plate's top edge to meet the lower edge of the gauge. With a plate 40
    // high centred at y 20, a slot from 0 to 80 and a gauge whose foot is at 10, lowest is 10 - 20
    // = -10 and the vertical shifts run from -30 to 60. Without a gauge they would start at -20.
    for (const engine::Rect& drawn : gauge) lowest = std::min(lowest, drawn.minY() - plate.size.height / 2);
    return {slot.minX() - centre.x, lowest - centre.y, slot.size.width, slot.maxY() - lowest};
}

engine::Rect ArchitectureKeyHUD::namePlateArea() const {
    const engine::Panel* root = getRootPanel();
    const auto* plate = root ? findWidget<engine::Widget>(root, "img_namebg") : nullptr;
    // An empty box stands for a plate that is hidden or absent, so callers have to allow for it.
    return plate && plate->isVisible() ? plate->getWorldBoundingBox() : engine::Rect();
}

void ArchitectureKeyHUD::shiftNamePlate(engine::Vec2 worldDelta) {
    engine::Panel* root = getRootPanel();
    auto* plate = root ? findWidget<engine::Widget>(root, "img_namebg") : nullptr;
    auto* name = root ? findWidget<engine::Widget>(root, "word_name") : nullptr;
    if (!plate || !name) return;
    const engine::Vec2 delta = root->convertToNodeSpace(worldDelta) - root->convertToNodeSpace({0, 0});
    // Shifts add up over several calls. The sum is kept in the ring's own points, so it grows and
    // shrinks with the ring's scale.
    m_plateShift = m_plateShift + delta;
    plate->setPosition(plate->getPosition() + delta);
    name->setPosition(name->getPosition() + delta);
}

float ArchitectureKeyHUD::turnedAngle(int index, int count, float turn) {
    // Into (-180, 180], so that the labels of a fan turned down still mirror on its left-hand side.
    float angle = std::fmod(buttonAngle(index, count) + turn, kFullTurn);
    // fmod leaves a value between -360 and 360, so one correction is enough. The first of three
    // buttons in a fan turned by 170 comes to 200 and becomes -160, which puts its label on the
    // mirrored side; exactly -180 becomes 180.
    if (angle > kFullTurn / 2) angle -= kFullTurn;
    if (angle <= -kFullTurn / 2) angle += kFullTurn;
    return angle;
}

void ArchitectureKeyHUD::turnButton(engine::Widget& button, int index, int count) const {
    const float angle = turnedAngle(index, count, m_fanTurn);
    button.setRotation(angle);
    auto* plate = findWidget<engine::Widget>(&button, "img_nameRotation");
    // Turned back by the same angle, so that the name and the icon stay upright while the button
    // itself leans.
    if (plate) plate->setRotation(-angle);
    if (auto* iconPanel = findWidget<engine::Widget>(&button, "panel_iconRotation")) iconPanel->setRotation(-angle);
    if (auto* label = findWidget<engine::Text>(&button, "word_ItemName")) {
        // An angle of 0 counts as the right-hand side. On the left, plate and label are both
        // flipped, and the alignment changes with them so the text still starts from the proper
        // end.
        const bool mirrored = angle < 0;
        if (plate) plate->setScaleX(mirrored ? -1.0f : 1.0f);
        label->setScaleX(mirrored ? -1.0f : 1.0f);
        label->setTextHorizontalAlignment(mirrored ? engine::Text::HAlign::left : engine::Text::HAlign::right);
        // Every name in the type of the others, and whole, clear of its plate's rounded ends: a long one widens it.
        if (plate) Utils::widenPlateToText(*label, *plate, kPlateEnd);
        Utils::fitBoxToText(*label);
    }
}

void ArchitectureKeyHUD::turnFan(float degrees) {
    // Stored before the root is looked at, so a turn given before the buttons exist is used when
    // they are built.
    m_fanTurn = degrees;
    engine::Panel* root = getRootPanel();
    if (!root) return;
    const int count = static_cast<int>(m_funTypes.size());
    int index = 0;
    for (const auto& child : root->getChildren()) {
        if (child->getName() != kButtonName || index >= count) continue;
        if (auto* button = dynamic_cast<engine::Widget*>(child.get())) turnButton(*button, index, count);
        // Counts only children that bear the button's name, which keeps the index in step with
        // m_funTypes whatever else hangs on the root.
        ++index;
    }
}

// Called for each button as its fade ends, and passes just the one that the current step names. A
// step outside the table gives -1, which matches no kind.
void ArchitectureKeyHUD::offerGuide(ArchitectureFunType kind, engine::Node* button) {
    if (HomeGuide::stepType() != kGuideRingStepType) return;
    const int key = HomeGuide::stepKey();
    if (funTypeOfGuideStep(key) != kind) return;
    HomeGuide::checkGuide(key, findWidget<engine::Widget>(button, "panel_iconRotation"));
}

void ArchitectureKeyHUD::onTouched(engine::Widget* sender, engine::TouchEventType type) {
    if (!sender || !sender->getParent()) return;
    auto* hover = sender->getParent()->getChildByName("img_itemBg_hover");
    if (!hover) return;
    if (type == engine::TouchEventType::began) hover->setVisible(true);
    // A cancelled touch clears the highlight too, or it would stay lit after a finger slid off the
    // button.
    if (type == engine::TouchEventType::ended || type == engine::TouchEventType::cancelled) hover->setVisible(false);
}

void ArchitectureKeyHUD::onClickHandler(engine::Widget* sender) {
    if (!sender) return;
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    bool closeRing = true;
    // The action may rebuild the ring (a castle notification) or close it: keep it alive until the end.
    engine::Ref<ArchitectureKeyHUD> self(this);
    openAction(static_cast<Kind>(sender->getTag()), closeRing);
    // Comes after the action because removeSelf clears m_buildWidget, which unlocking and
    // collecting still need.
    if (closeRing) removeSelf(false);
}

void ArchitectureKeyHUD::openAction(ArchitectureFunType kind, bool& closeRing) {
    const bool ringStep = HomeGuide::stepType() == kGuideRingStepType;
    const int stepKey = HomeGuide::stepKey();
    const Build* info = RoleProxy::getInstance()->getBuildInfo(m_buildType);
    switch (kind) {
        case AFT_INFO:
            popup(std::string(Res::path_ArchitectureDetailedLayer1), "BuildInfo.layerTitle",
                  Param::createParam(static_cast<int>(m_buildType)));
            break;
        case AFT_UNLOCK:
            // If the building is no longer locked, nothing opens and the ring stays. Otherwise the
            // case goes on to the upgrade screen, whose second parameter is then false in place of
            // true.
            if (!m_buildWidget || !m_buildWidget->isLocked()) {
                closeRing = false;
                return;
            }
            [[fallthrough]];
        case AFT_LEVEL_UP:
            // Both buttons lead here, so either of the two steps is accepted, and the one that is
            // current moves on.
            if (ringStep && (stepKey == kStepLevelUp || stepKey == kStepUnlock)) HomeGuide::startNextStep(stepKey);
            popup(std::string(Res::path_BuildingUpgrade), "BuildUpgrade.layerTitle",
                  Param::createParam(static_cast<int>(m_buildType), kind == AFT_LEVEL_UP));
            break;
        case AFT_LEVEL_UP_SPEED:
            // The comparison goes by the order of the states: S_new is the first building work, a
            // later state an upgrade. A building without a record is passed on as new work with id
            // 0.
            openSpeedUp(DataStruct::IAT_build, info && info->m_state > Build::S_new ? SK_build : SK_build_new,
                        info ? static_cast<int>(info->m_buildId) : 0, TimerKeys::of(TK_build, m_buildType));
            break;
        case AFT_PRODUCT_SPEED:
            if (ringStep && stepKey == kStepProductSpeed) HomeGuide::startNextStep(kStepProductSpeed);
            openProductSpeedUp();
            break;
        case AFT_GROWTH: popup("csd/CityBuffLayer.csb", "citybuff.layerTitle", nullptr); break;
        case AFT_WALL_DEF:
            if (ringStep && stepKey == kStepWallDef) HomeGuide::startNextStep(kStepWallDef);
            popup("csd/DefenceLayer.csb", "defencesystem.defence", nullptr);
            break;
        case AFT_TRAIN: {
            const Build* tent = RoleProxy::getInstance()->getBuildInfo(Build::kMilitaryTent);
            // Training needs a military tent beyond S_new. Otherwise the player gets a message and
            // is taken to the tent, and the guide step does not advance.
            if (tent && tent->m_state > Build::S_new) {
                if (ringStep && stepKey == kStepTrain) HomeGuide::startNextStep(kStepTrain);
                popup("csd/TrainingLayer.csb", "BuildTraining.layerTitle",
                      Param::createParam(static_cast<int>(m_buildType)));
            } else {
                UIManager::getInstance()->showAutoPopMsg(text("ToUnlockMilitaryTent.ArchitectureHUD"),
                                                         kShowMessageSeconds);
                ShowBuild show;
                show.action = ShowBuild::A_scroll_to;
                show.duration = kTentScrollSeconds;
                show.buildType = Build::kMilitaryTent;
                show.guideTarget = 0;
                show.openMenu = true;
                show.zoom = 1.0f;
                // The home-base screen replaces this ring with the tent's.
                closeRing = false;
                EventManager::getInstance()->dipatcherEvent("CastleBuild", show);
            }
            break;
        }
        case AFT_ARMY_SUPPORT: HelpProxy::getInstance()->requestHelpList(); break;
        case AFT_HEAL:
        case AFT_REVIVE:
            popup("csd/TreatmentLayer.csb", kind == AFT_HEAL ? "Hospital.layerTitle" : "Cemetery.layerTitle",
                  Param::createParam(kind == AFT_HEAL));
            break;
        case AFT_RESEARCH:
            Utils::createPopup(std::string(Res::path_ScientificLayer), text("Technology.layerTitle"), nullptr, false,
                               true, false, LayerPush::kDefaultBannerType, LayerPush::M_new_scene,
                               LayerPush::kDefaultZOrder, false, false);
            break;
        case AFT_COLLECTION:
            if (!m_buildWidget || m_buildWidget->isLocked()) {
                closeRing = false;
                return;
            }
            m_buildWidget->pickUpProduction();
            break;
        case AFT_SOLDIER_INFO:
            Utils::createPopup("csd/ArmyCheckLayer.csb", text("checkSoldier.layerTitle"), nullptr, false, true, false,
                               LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false,
                               false);
            break;
        case AFT_MOTHERSHIP:
            if (ringStep && stepKey == kStepMotherShip) HomeGuide::startNextStep(kStepMotherShip);
            MotherShipProxy::getInstance()->m_fromHomeBase = true;
            popup("csd/MotherShipLayer.csb", "montherShipCompose.layerTitle", nullptr);
            break;
        case AFT_EVENT: popup("csd/EventLayer.csb", "layerTitle.EventLayer", nullptr); break;
        case AFT_DAILY_TASK: popup("csd/EveryDayTask.csb", "everyDayTask.layerTitle", nullptr); break;
        case AFT_DIAMOND_BANK:
            popup(std::string(Res::path_IntergalacticBankLayer), "title.bank", Param::createParam(0));
            break;
        case AFT_TIME_BANK:
            popup(std::string(Res::path_IntergalacticBankLayer), "title.bank", Param::createParam(1));
            break;
        // Reached by kinds that have a look in kLooks but no action here, such as AFT_STORE or
        // AFT_TRADE; switchArchitectureFun puts none of them on the ring. The ring closes after
        // the message.
        default: UIManager::getInstance()->showAutoPopMsg(text("ToBeContinue.Common"), kShowMessageSeconds); break;
    }
}

void ArchitectureKeyHUD::openSpeedUp(int accType, int clearType, int id, const std::string& timerKey) {
    Utils::createPopup(kSpeedUpKey, std::string(),
                       Param::createParam(static_cast<int>(m_buildType), static_cast<DataStruct::ItemAccType>(accType),
                                          static_cast<DataStruct::GoldClearType>(clearType), id, timerKey),
                       true, false, false, LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder,
                       false, false);
}

// Goes once through the player's trainings and keeps the best so far. The result 0 doubles as
// none, and openProductSpeedUp relies on that to leave out the timer key.
int ArchitectureKeyHUD::trainingToSpeedUp(int buildType) {
    auto timers = TimerManager::getInstance();
    const DataStruct::TrainSoldierInfo* best = nullptr;
    double bestLeft = 0;
    for (const auto& train : RoleProxy::getInstance()->m_roleInfo.m_castle.m_trainings) {
        if (static_cast<int>(train.m_buildType) != buildType) continue;
        // A training's timer counts up, to the training's whole time.
        const auto* timer = timers->getTimerItem(TimerKeys::train(static_cast<int>(train.m_trainId)));
        // Time left has three sources. A timer counting up with a total of 600 and a time of 450
        // has 150 left; one counting down holds the time left itself; without a timer the stored
        // seconds are used.
        const double left = !timer               ? train.m_leftSecond
                            : timer->m_isCountUp ? timer->m_total - timer->m_time
                                                 : timer->m_time;
        // Less or equal lets a later entry win a tie: with ids 7 and 9 both at 150 seconds, 9 is
        // returned.
        if (!best || left <= bestLeft) {
            best = &train;
            bestLeft = left;
        }
    }
    return best ? static_cast<int>(best->m_trainId) : 0;
}

// Passes each SK value both as the item kind and as the finish-for-gold kind, so the numbers of
// the two enums have to agree for these jobs. The job is looked up at the tap and may have ended
// since the ring was built, which is why a missing training or technology row is allowed for.
void ArchitectureKeyHUD::openProductSpeedUp() {
    const Build::BuildType type = m_buildType;
    if (type >= Build::kFirstTraining && type <= Build::kLastTraining) {
        const int id = trainingToSpeedUp(type);
        openSpeedUp(SK_training, SK_training, id, id != 0 ? TimerKeys::train(id) : std::string());
    } else if (type == Build::kHospital) {
        openSpeedUp(SK_healing, SK_healing, 0, TimerKeys::work(Build::kHospital));
    } else if (type == Build::kGrave) {
        openSpeedUp(SK_revival, SK_revival, 0, TimerKeys::work(Build::kGrave));
    } else if (type == Build::kScience) {
        const auto techId = RoleProxy::getInstance()->m_roleInfo.m_castle.m_technology.m_techId;
        const auto* row = ItemManager::getInstance()->getItem<TechnologyItem>(Item::IT_magic, static_cast<int>(techId));
        // The timer of a research is filed under the row's m_MagicOwner and not under the
        // technology's id, hence the row lookup.
        openSpeedUp(SK_research, SK_research, 0, row ? TimerKeys::of(TK_tech, row->m_MagicOwner) : std::string());
    } else {
        openSpeedUp(SK_none, SK_none, 0, std::string());
    }
}

void ArchitectureKeyHUD::updateBuildInfoCallBack(DataStruct::CastleCallBackType, void* record) {
    const auto* info = static_cast<const Build*>(record);
    if (!info || info->m_type != m_buildType) return;
    // Marks and old buttons go first, as the show method just adds. The task marks are not put
    // back by the rebuild; showTaskGuildEffect has to be called again for them.
    removeTaskGuildEffect();
    removeButtons();
    showArchitectureKeyHUD(m_buildType, m_buildWidget, false);
}

// Searches again from the start after each removal, so it never walks a list of children that is
// changing under it.
void ArchitectureKeyHUD::removeButtons() {
    engine::Panel* root = getRootPanel();
    if (!root) return;
    while (engine::Node* button = root->getChildByName(kButtonName)) button->removeFromParent();
}

// Gives null both when the guide type names no button and when the ring lacks that button at the
// moment: type 305 finds no AFT_HEAL while the hospital is working.
engine::Node* ArchitectureKeyHUD::getButtonByTaskGuildType(const DataStruct::targetGuideTypes& guide) {
    const int kind = funTypeOfGuide(guide);
    engine::Panel* root = getRootPanel();
    if (kind < 0 || !root) return nullptr;
    for (const auto& child : root->getChildren()) {
        if (child->getName() == kButtonName && child->getTag() == kind) return child.get();
    }
    return nullptr;
}

void ArchitectureKeyHUD::showTaskGuildEffect(const DataStruct::targetGuideTypes& guide) {
    // The old marks go even if no button is found for the new guide, so at most one pair is ever
    // on the ring.
    removeTaskGuildEffect();
    engine::Node* button = getButtonByTaskGuildType(guide);
    if (!button) return;
    auto* panel = findWidget<engine::Widget>(button, "panel_iconRotation");
    if (!panel) return;
    const engine::Size size = panel->getContentSize();
    const engine::Vec2 centre{size.width / 2, size.height / 2};
    m_guideCircle = Utils::createSkeletonAnimation("Yuanhuan", "", 1);
    if (m_guideCircle) {
        m_guideCircle->setAnimation(0, "idle", true);
        m_guideCircle->setPosition(centre);
        panel->addChild(m_guideCircle);
    }
    m_guideArrow = Utils::createSkeletonAnimation("Jiantou", "", 1);
    if (m_guideArrow) {
        m_guideArrow->setName("Jiantou");
        m_guideArrow->setAnimation(0, "idle", true);
        m_guideArrow->setPosition(centre);
        panel->addChild(m_guideArrow);
    }
    // The marks are children of the icon panel, so they shrink together with the icon, from 1.8
    // times its size to normal within 0.6 seconds.
    panel->setScale(kGuideMarkScale);
    panel->runAction(engine::ScaleTo::create(kGuideMarkSettle, 1.0f));
}

void ArchitectureKeyHUD::removeTaskGuildEffect() {
    // Either mark may be null, since its animation may not have been created; a call without marks
    // changes nothing.
    if (m_guideArrow) m_guideArrow->removeFromParent();
    if (m_guideCircle) m_guideCircle->removeFromParent();
    m_guideArrow = nullptr;
    m_guideCircle = nullptr;
}

void ArchitectureKeyHUD::removeSelf(bool animate) {
    // The building is told while the pointer is still held, and clearing it afterwards keeps a
    // second call from telling it again. Leaving the parent comes last, since that may release the
    // final reference to this ring.
    if (m_buildWidget) m_buildWidget->removeArchHud(animate);
    m_buildWidget = nullptr;
    removeFromParent();
}

void ArchitectureKeyHUD::setScale(float s) {
    // A zoom of 0.8 gives a scale of 1.6. The base class has to be named, because the one-value
    // setScale here hides its two-value form.
    BaseLayer::setScale(2 * s, 2 * s);
}

void ArchitectureKeyHUD::setScaleX(float s) {
    // getScaleY already returns the doubled value, so it goes in unchanged; doubling it again
    // would stretch the ring with every call.
    BaseLayer::setScale(2 * s, getScaleY());
}

void ArchitectureKeyHUD::setScaleY(float s) {
    BaseLayer::setScale(getScaleX(), 2 * s);
}
