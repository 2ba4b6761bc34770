// The training screen: opening, widget binding, the buttons, the two requests, the castle listener and the queue
// rows. The selection, the counts and the animations are in the other BuildTrainingLayer*.cpp files.
#include "home/screens/BuildTrainingLayer.h"

#include <algorithm>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/BuildItem.h"
#include "config/rows/TrainItem.h"
#include "core/SoundManager.h"
#include "core/UIManager.h"
#include "core/message/Request.h"
#include "core/popup/AlertData.h"
#include "core/util/Alerts.h"
#include "core/util/SkeletonAnimation.h"
#include "core/util/WidgetConvert.h"
#include "core/widget/CircleScrollCtl.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "home/screens/HomeGuide.h"
#include "home/state/BuildInfo.h"
#include "home/state/CastleProxy.h"
#include "player/state/RoleProxy.h"

namespace {

using Build = DataStruct::BuildInfo;

constexpr float kShowMessageSeconds = 1.0f;
constexpr std::string_view kButtonSound = "UI_40";
constexpr std::string_view kTrainNowSound = "UI_13";
// The carousel's step between two levels: 10 degrees.
constexpr float kCarouselStep = 0.17453292f;

std::string text(std::string_view key) {
    return Localization::getInstance()->getLocalization(key);
}

void showMessage(const std::string& message) {
    UIManager::getInstance()->showAutoPopMsg(message, kShowMessageSeconds);
}

// Fades of a panel reach every widget in it.
void cascadeOpacity(engine::Node& node) {
    // The flag covers a node's direct children, hence the walk through the whole tree. Widgets
    // added after the call are not reached by it.
    node.setCascadeOpacityEnabled(true);
    for (const auto& child : node.getChildren()) cascadeOpacity(*child);
}

}  // namespace

const std::string& BuildTrainingLayer::getKey() {
    static const std::string key = "csd/TrainingLayer.csb";
    return key;
}

BuildTrainingLayer::BuildTrainingLayer() : BaseLayer(getKey()) {}

BuildTrainingLayer::~BuildTrainingLayer() {
    // The castle's callback holds a plain pointer to this screen, so it is withdrawn first, under
    // the same owner that init registered.
    CastleProxy::getInstance()->removeCallBack(this);
    if (m_carousel) m_carousel->removeAllCircleCells();
    m_carousel = nullptr;
    m_cellTemplate = nullptr;
    m_rows.clear();
}

// The order matters. The selection is reset, setUI fills the widget pointers, and only then can a
// class be selected and the queue rows be filled, since both draw into those widgets. The castle
// listener comes after that, so that no callback meets a half-built screen.
bool BuildTrainingLayer::init() {
    if (!BaseLayer::init()) return false;
    int buildType = Build::kFirstTraining;
    if (const Param* chain = getParam()) chain->getParam(buildType);
    m_buildType = buildType;
    // The row id stands for the building at its present level; buildRow and trainRow both look up
    // by it.
    if (const BuildItem* row = CastleProxy::getInstance()->getBuildItemByBuildType(buildType)) m_buildRowId = row->m_id;
    m_curClass = SoldierItem::SC_none;
    m_curSubclass = SoldierItem::SS_none;
    // An index of -1 means that nothing is selected yet, and the page buttons do nothing in that
    // state.
    m_classIndex = -1;
    m_soldierIndex = -1;
    m_mayQueue = false;
    setUI();
    // This is the order in which the page buttons go through the classes. It has to be set before
    // the first class is selected.
    m_classes = {SoldierItem::SC_1, SoldierItem::SC_2, SoldierItem::SC_3, SoldierItem::SC_4};
    switchSoldierClass(firstClassOf(buildType));
    updateAllTrainProcess();
    CastleProxy::getInstance()->addCallBack(
        [this](const DataStruct::CastleCallBackType& kind, void* record) { updateBuildInfoCallBack(kind, record); },
        this);
    showPanelAni();
    // Asked at the very end, so that a failure reported at any step of the opening makes init
    // fail.
    return !hasReportedFailure();
}

// The classes do not follow the order of the building types: 103 opens the third class and 104 the
// second. Any type not listed opens SC_1.
SoldierItem::SoldierClass BuildTrainingLayer::firstClassOf(int buildType) {
    switch (buildType) {
        case 103: return SoldierItem::SC_3;
        case 104: return SoldierItem::SC_2;
        case 105: return SoldierItem::SC_4;
        default: return SoldierItem::SC_1;
    }
}

// The tag tells clickButtonHandler which button was pressed, so each tag must have a case there.
void BuildTrainingLayer::bindButton(engine::Widget& button, int tag) {
    button.setTag(tag);
    button.addClickEventListener([this](engine::Widget* sender) { clickButtonHandler(sender); });
}

// Looks up the widgets once and keeps pointers to those used later. The steps that measure the
// panels depend on their order: the clip is resized first, then the display and the centre are
// taken from it.
void BuildTrainingLayer::setUI() {
    engine::Widget& top = widget("panel_top");
    engine::Widget& subclasses = widget(&top, "panel_subClass");
    for (const char* name : {"panel_touch_subclass0", "panel_touch_subclass1"}) {
        engine::Widget& tile = widget(&subclasses, name);
        tile.setTouchEnabled(true);
        tile.addClickEventListener([this](engine::Widget* sender) { clickSoldierSubclassHandler(sender); });
    }
    engine::Widget& levels = widget(&top, "panel_level");
    engine::Widget& cell = widget(&levels, "panel_lv");
    // The reference has to be taken before the cell leaves its parent; otherwise the removal could
    // free it while it is still needed as a template.
    m_cellTemplate = engine::Ref<engine::Widget>(&cell);
    cell.removeFromParent();
    m_carousel = CircleScrollCtl::create(&levels, &widget(&levels, "panel_touch"), kCarouselStep);
    if (m_carousel)
        m_carousel->m_eventCallBack = [this](CircleScrollCtl* carousel) { clickSoldierLvHandler(carousel); };
    engine::Widget& queue = widget(&top, "panel_progress");
    for (int i = 0; i < kQueueRows; ++i) {
        engine::Ref<TrainProcess> row = TrainProcess::create(&widget(&queue, "panel_progress_" + std::to_string(i)));
        // A row that could not be made is left out, so m_rows holds no null and can be shorter
        // than kQueueRows.
        if (row) {
            row->getLayout()->setVisible(false);
            m_rows.push_back(std::move(row));
        }
    }

    engine::Widget& bottom = widget("panel_bottom");
    engine::Widget& force = widget(&bottom, "force_information");
    engine::Widget& clip = widget(&force, "panel_clip");
    m_display = &widget(&clip, "panel_soldierAni");
    m_hint = &widget<engine::Text>(&force, "word_hint");
    m_hint->setVisible(false);
    // The soldier display reaches up to the subclass tiles and is drawn over its neighbours.
    const float topOfClip = subclasses.convertToWorldSpace({0, 0}).y;
    // World coordinates make the two panels comparable, as they have different parents. With the
    // tiles' lower edge at 900 and the clip's at 400, the clip becomes 500 high. If the tiles are
    // not above it, it keeps its size.
    const float bottomOfClip = clip.convertToWorldSpace({0, 0}).y;
    if (topOfClip > bottomOfClip) clip.setContentSize({clip.getContentSize().width, topOfClip - bottomOfClip});
    clip.setLocalZOrder(1);
    // Copied after the resize, so that the display fills the taller clip.
    m_display->setContentSize(clip.getContentSize());
    m_display->setTag(-1);
    m_display->setTouchEnabled(true);
    m_display->addTouchEventListener(
        [this](engine::Widget* sender, engine::TouchEventType type) { pageSwitchHandler(sender, type); });
    // Uses the new height as well: a clip at y 100 that is 500 high puts the centre at 350. The
    // backdrop and the glow share this point.
    const engine::Vec2 centre{force.getContentSize().width / 2,
                              clip.getPosition().y + clip.getContentSize().height / 2};
    // The backdrop follows the display, whose height depends on the frame.
    if (engine::Node* back = findWidget<engine::Widget>(&force, "img_display_back")) back->setPosition(centre);
    if (auto glow = Utils::createSkeletonAnimation("Xunlianbeiguang")) {
        glow->setName("Xunlianbeiguang");
        glow->setPosition(centre);
        glow->setAnimation(0, "idle", true);
        force.addChild(glow);
    }

    engine::Widget& prev = widget(&bottom, "btn_switchpages_left");
    engine::Widget& next = widget(&bottom, "btn_switchpages_right");
    // The page buttons carry two listeners: the click turns the page, while onLayoutTouch gets the
    // single touch events.
    for (engine::Widget* page : {&prev, &next}) {
        bindButton(*page, page == &prev ? BT_prev_page : BT_next_page);
        page->addTouchEventListener(
            [this](engine::Widget* sender, engine::TouchEventType type) { onLayoutTouch(sender, type); });
    }
    engine::Widget& detail = widget(&bottom, "btn_detail");
    bindButton(detail, BT_detail);
    detail.setTouchEnabled(false);

    m_trainPanel = &widget(&bottom, "panel_train_info");
    engine::Widget& bar = widget(m_trainPanel, "panel_bar");
    m_slider = &widget<engine::Slider>(&bar, "bar_training_amount");
    // The range is set before the position, and positions are counted in steps up to kSliderMax.
    m_slider->setMaxPercent(kSliderMax);
    m_slider->setPercent(0);
    m_slider->addEventListener([this](engine::Slider* slider, engine::Slider::Event event) {
        sliderEventHandler(slider, static_cast<int>(event));
    });
    bindButton(widget(&bar, "btn_plus"), BT_plus);
    bindButton(widget(&bar, "btn_min"), BT_min);
    auto& field = widget<engine::TextField>(&bar, "word_army_number_1");
    auto& background = widget<engine::ImageView>(&bar, "img_wordback");
    m_edit = Utils::convertToEditBox(&field, &background);
    if (m_edit) {
        // A node can have one parent, so the box is added only if the conversion has not placed it
        // already.
        if (!m_edit->getParent() && field.getParent()) field.getParent()->addChild(m_edit);
        // The plain field is hidden only when a box has replaced it, so that the count still has a
        // place to show if the conversion fails.
        field.setVisible(false);
        m_edit->setInputMode(engine::EditBox::InputMode::digits);
        m_edit->setDelegate(this);
    }
    engine::Widget& now = widget(m_trainPanel, "btn_train_now");
    bindButton(now, BT_train_now);
    m_priceText = &widget<engine::Text>(&now, "txt_num");
    engine::Widget& train = widget(m_trainPanel, "btn_train");
    bindButton(train, BT_train);
    m_timeText = &widget<engine::Text>(&train, "txt_time");
    // Done last, so that the edit box added above fades along with the panel.
    cascadeOpacity(*m_trainPanel);
}

const BuildItem* BuildTrainingLayer::buildRow() const {
    return ItemManager::getInstance()->getItem<BuildItem>(Item::IT_build, m_buildRowId);
}

// The training table is read with the building's row id, so a change of m_buildRowId switches both
// rows together.
const TrainItem* BuildTrainingLayer::trainRow() const {
    return ItemManager::getInstance()->getItem<TrainItem>(Item::IT_train, m_buildRowId);
}

void BuildTrainingLayer::clickButtonHandler(engine::Widget* sender) {
    if (!sender) return;
    SoundManager::getInstance()->playEffect(kButtonSound);
    switch (sender->getTag()) {
        case BT_prev_page:
            // On the first page the button only makes its sound.
            if (m_classIndex > 0) switchSoldierClass(m_classes[static_cast<std::size_t>(m_classIndex - 1)]);
            break;
        case BT_next_page:
            // The test for 0 matters when nothing is selected: -1 + 1 is 0, which would pass the
            // upper bound and open the first class.
            if (m_classIndex >= 0 && m_classIndex + 1 < static_cast<int>(m_classes.size()))
                switchSoldierClass(m_classes[static_cast<std::size_t>(m_classIndex + 1)]);
            break;
        case BT_train: askToTrain(false); break;
        case BT_train_now: askToTrain(true); break;
        case BT_plus:
            // At the maximum the count stays put rather than wrapping round to the start.
            if (m_count + 1 <= m_maxCount) updateSliderNum(m_count + 1, true);
            break;
        case BT_min:
            // Stops at 0, so that the count is not taken below it.
            if (m_count > 0) updateSliderNum(m_count - 1, true);
            break;
        case BT_detail: showDetailInfo(true); break;
        default: break;
    }
}

// An empty result means that the training may be queued; otherwise it is the message to show. The
// answer is also kept in m_mayQueue. A building is busy when one of the castle's trainings has its
// type, so other training buildings do not block this one.
std::string BuildTrainingLayer::checkCanTrainProcessCnt() {
    const auto& trainings = RoleProxy::getInstance()->m_roleInfo.m_castle.m_trainings;
    m_mayQueue = std::none_of(trainings.begin(), trainings.end(),
                              [this](const auto& train) { return static_cast<int>(train.m_buildType) == m_buildType; });
    return m_mayQueue ? std::string() : text("OnlyOneProcess.TrainSoldier");
}

// Checks run from the cheapest to the final question: something is chosen, there is room for it,
// then either the queue is free or the gold suffices. Each refusal shows its message and ends the
// call.
void BuildTrainingLayer::askToTrain(bool atOnce) {
    const SoldierItem* soldier = selectedSoldier();
    if (m_count == 0 || !soldier) return;
    const int free = CastleProxy::getInstance()->countLeftSoliderCntToAdd();
    if (free <= 0) return showMessage(text("FullSoldierNum.Common"));
    // The cast is sound because 0 and negative values have returned above. With 500 chosen and
    // room for 120, the count drops to 120 and nothing is sent; the player has to press again with
    // the new number in view.
    if (static_cast<unsigned>(free) < m_count) {
        showMessage(Localization::getInstance()->getLocalization("LeftNumToAdd.Common", "d", free));
        updateSliderNum(static_cast<unsigned>(free), true);
        return;
    }
    // The queue is checked for timed training only; training at once takes no place in it.
    if (!atOnce) {
        const std::string refusal = checkCanTrainProcessCnt();
        if (!refusal.empty()) return showMessage(refusal);
        sendTraining(false, soldier->m_id, m_count);
        return;
    }
    if (RoleProxy::getInstance()->m_roleInfo.m_gold < m_gold) return showMessage(text("NotEnoughGold.Common"));
    // What is chosen when the player confirms is what is sent: the screen may change under the alert, or close.
    const engine::WeakRef<BuildTrainingLayer> self(this);
    Utils::createAlertDialog(
        "", text("ConfirmUseGold.Common"), DataStruct::AlertData::AT_confirm,
        [self] {
            // The weak reference gives null once the screen is gone, and the confirmation then
            // does nothing.
            BuildTrainingLayer* screen = self.get();
            const SoldierItem* chosen = screen ? screen->selectedSoldier() : nullptr;
            if (!chosen || screen->m_count == 0) return;
            screen->sendTraining(true, chosen->m_id, screen->m_count);
            // Played after the request has been handed over, so a confirmation that sends nothing
            // is silent.
            SoundManager::getInstance()->playEffect(kTrainNowSound);
        },
        nullptr, false, true, nullptr, true, false, false);
}

void BuildTrainingLayer::sendTraining(bool atOnce, int soldierId, unsigned count) const {
    // The two messages are separate types with the same setters, so a generic lambda fills either.
    // The building is named by its row id, not by its type.
    const auto fill = [&](auto& request) {
        request.set_m_bid(static_cast<std::uint32_t>(m_buildRowId));
        request.mutable_m_soldier()->set_m_ukey(static_cast<std::uint32_t>(soldierId));
        request.mutable_m_soldier()->set_m_uvalue(count);
    };
    if (atOnce) {
        MsgProto::MsgC2SReqTrainSoldierOneKey request;
        fill(request);
        sendRequest(std::move(request));
    } else {
        MsgProto::MsgC2SReqTrainSoldier request;
        fill(request);
        sendRequest(std::move(request));
    }
}

// Shows the idle soldiers and the total of the selected kind as two texts that read as one, such
// as "30/120". With no soldier selected both are emptied.
void BuildTrainingLayer::updateSoldierCntTip() {
    engine::Widget& counts = widget(&widget("panel_top"), "panel_count");
    auto& current = widget<engine::Text>(&counts, "txt_curCnt");
    auto& total = widget<engine::Text>(&counts, "word_troops_amount");
    const SoldierItem* soldier = selectedSoldier();
    if (!soldier) {
        current.setString("");
        total.setString("");
        return;
    }
    auto castle = CastleProxy::getInstance();
    current.setString(std::to_string(castle->getIdleSoldierCount(soldier->m_id)));
    total.setString("/" + std::to_string(castle->getSoldierTotalCount(soldier->m_id)));
    total.setAnchorPoint({0, current.getAnchorPoint().y});
    // The total starts at the right edge of the first text: x 200, width 40 and an anchor of 0.5
    // give 220. The width depends on the digits, so this has to follow setString.
    total.setPosition({current.getPosition().x + current.getContentSize().width * (1 - current.getAnchorPoint().x),
                       current.getPosition().y});
}

// Pairs rows and trainings by position. With two rows and one training, the second row gets the id
// 0; trainings beyond the last row are not shown.
void BuildTrainingLayer::updateAllTrainProcess() {
    const auto& trainings = RoleProxy::getInstance()->m_roleInfo.m_castle.m_trainings;
    auto train = trainings.begin();
    for (const auto& row : m_rows) {
        row->setUpTrainId(train != trainings.end() ? static_cast<int>(train->m_trainId) : 0);
        if (train != trainings.end()) ++train;
    }
}

void BuildTrainingLayer::updateBuildInfoCallBack(DataStruct::CastleCallBackType type, void* building) {
    // The record can be null for some kinds of change, so each case that reads it tests it first.
    const auto* info = static_cast<const Build*>(building);
    switch (type) {
        case DataStruct::CB_level_changed:
            if (info && info->m_type == m_buildType) {
                const BuildItem* row = CastleProxy::getInstance()->getBuildItemByBuildType(m_buildType);
                // A new level means a new row id. It must be stored before the subclass is
                // selected again, because the lookups for the new level go through it. An id of 0
                // stands for no row.
                m_buildRowId = row ? row->m_id : 0;
                switchSubsoldierClass(m_curSubclass, true);
            }
            break;
        case DataStruct::CB_function_changed:
        case DataStruct::CB_train_removed:
            if (!info) break;
            // The whole range of training buildings counts here, not just this screen's own,
            // because the queue rows list the trainings of all of them.
            if (info->m_type >= Build::kFirstTraining && info->m_type <= Build::kLastTraining) {
                updateSoldierCntTip();
                updateAllTrainProcess();
                if (HomeGuide::isStep(kGuideStepType, kGuideStepKey)) HomeGuide::startNextStep(kGuideStepKey);
            } else if (type == DataStruct::CB_function_changed &&
                       (info->m_type == Build::kHospital || info->m_type == Build::kGrave)) {
                updateSoldierCntTip();
            }
            break;
        case DataStruct::CB_soldiers_changed: updateSoldierCntTip(); break;
        case DataStruct::CB_resources_changed:
            // The count can only go down here: 50 chosen with 30 affordable becomes 30, while 20
            // with 45 affordable stays 20. The call is made even if the count stays the same, so
            // that what depends on it is refreshed.
            if (const SoldierItem* soldier = selectedSoldier())
                updateSliderNum(std::min(m_count, affordableCount(*soldier)), true);
            break;
        default: break;
    }
}
