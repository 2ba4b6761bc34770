// The life and guidance around the home base: the main-task panel and its idle arrow, the builder-row and
// online-reward arrows, the online-reward chest, the attack-warning light, the event icon, the opening of the
// builder rows, and the meteor, flyers and ship of the sky.
#include <algorithm>

#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/EventBaseItem.h"
#include "config/rows/ResPathItem.h"
#include "config/rows/TaskItem.h"
#include "config/rows/WeeklyActivityItem.h"
#include "core/SoundManager.h"
#include "core/TimerItem.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/UIManager.h"
#include "core/message/LayerPush.h"
#include "core/util/ImageLookup.h"
#include "core/util/Popups.h"
#include "core/util/SkeletonAnimation.h"
#include "core/util/TimeFormat.h"
#include "engine/base/Clock.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "home/screens/BuildProcessComponent.h"
#include "home/screens/CastleLayer.h"
#include "home/screens/CastleServices.h"
#include "home/screens/HomeGuide.h"
#include "player/state/RoleProxy.h"

namespace {

// The idle arrow is a child of the scene, so this order counts among the scene's children and not
// among this layer's.
constexpr int kTaskArrowZ = 3;
constexpr float kArrowStartScale = 1.7f;
constexpr float kArrowGrowSeconds = 0.6f;
constexpr float kFadeSeconds = 0.3f;
constexpr float kMoveSeconds = 0.3f;
// The logo's start pose: restTaskEffect sets this turn and scale, and showTaskEffect brings them
// back to 0 and 1.
constexpr float kLogoTurn = 180;
constexpr float kLogoScale = 1.6f;
constexpr float kRewardIconSize = 80;
constexpr float kRewardFontSize = 18;
constexpr const char* kRewardTextBack = "item_main_packageTxtBg.png";
// The online reward's chest stands in front of everything else over the city; the attack warning's sign just behind.
constexpr int kWarningSignZ = INT_MAX - 1;
constexpr const char* kTaskArrowName = "taslArrow";
// These two names also act as the "already shown" mark: addArrow gives up when the parent has a
// child of that name, and the hiding branches find the arrow by it. They must differ, as both
// arrows live in panel_top.
constexpr const char* kBuilderArrowName = "arrowAniNode";
constexpr const char* kRewardArrowName = "OnlineRewardArrowAniNode";
// Where the builder rows wait before the opening brings them in.
constexpr float kRowsHiddenX = -200;
// restUIEffect shifts a row's bar 20 to the left and its speed-up button 25 up. The shifts
// themselves are not undone by arithmetic, since showOpenEffect moves back to the saved positions.
constexpr float kBarBackShift = 20;
constexpr float kSpeedUpShift = 25;

// Gives null when the animation can't be made, so callers test it before adding it. The result has
// no parent yet, and the returned reference holds it until it is added.
engine::Ref<engine::SkeletonAnimation> loopingAnimation(const char* name) {
    auto animation = Utils::createSkeletonAnimation(name);
    if (animation) animation->setAnimation(0, "idle", true);
    return animation;
}

// Accepts a null parent, so lookups can be nested, as in child(child(city, "panel_event"),
// "panel_start"), with one test at the end. It searches all levels below the parent, unlike
// getChildByName.
engine::Node* child(engine::Node* parent, const char* name) {
    return parent ? parent->findDescendant(name) : nullptr;
}

// An arrow over a point: a ring and an arrow, growing in.
void addArrow(engine::Node* parent, const char* nodeName, const char* ringName, const char* arrowName,
              engine::Vec2 position) {
    // A second call while the arrow stands does nothing, so callers may repeat it without stacking
    // arrows or restarting the scaling.
    if (!parent || parent->getChildByName(nodeName)) return;
    auto node = engine::Node::create();
    node->setName(nodeName);
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(position);
    if (auto ring = loopingAnimation("Yuanhuan")) node->addChild(ring.get(), 0, ringName);
    if (auto arrow = loopingAnimation("Jiantou")) node->addChild(arrow.get(), 1, arrowName);
    // The node begins at 1.7 times its size and settles to 1 within 0.6 seconds. The scale is set
    // on the common node, so ring and arrow change together.
    node->setScale(kArrowStartScale);
    node->runAction(engine::ScaleTo::create(kArrowGrowSeconds, 1.0f));
    parent->addChild(node.get());
}

}  // namespace

// ---- The task panel ----

void CastleLayer::updateTaskPanel() {
    engine::Widget* quest = findWidget<engine::Widget>("panel_quest");
    if (!quest) return;
    const auto task = CastleServices::getInstance()->mainTask();
    // A running guide hides the panel but does not end the method: the contents are still brought
    // up to date behind it. Only a missing task stops here.
    quest->setVisible(task.has_value() && !HomeGuide::isActive());
    if (!task) return;
    const auto* row = ItemManager::getInstance()->getItem<TaskItem>(Item::IT_task, task->id);
    auto* complete = findWidget<engine::Widget>(quest, "panel_complete");
    auto* incomplete = findWidget<engine::Widget>(quest, "panel_incomplete");
    engine::Node* aniLayout = child(quest, "aniLayout");
    if (!complete || !incomplete) return;
    const bool waiting = task->state == CastleServices::kTaskRewardWaiting;
    // Both states start from the complete part hidden and deaf to touches. When a reward waits, it
    // comes back at the end of the animation below, or at once when there is no animation.
    if (aniLayout) aniLayout->setVisible(false);
    complete->setVisible(false);
    complete->setTouchEnabled(false);
    incomplete->setVisible(!waiting);
    incomplete->setTouchEnabled(!waiting);
    if (auto* name = dynamic_cast<engine::Text*>(child(waiting ? complete : incomplete, "word_quest")); name && row) {
        name->setString(Localization::getInstance()->getLocalization(row->m_name));
    }
    // Both parts can share one listener because taskTouchHandler asks for the task again at the
    // tap and decides by its state then.
    const auto onTouch = [this](engine::Widget* sender, engine::TouchEventType type) {
        taskTouchHandler(sender, type);
    };
    complete->addTouchEventListener(onTouch);
    incomplete->addTouchEventListener(onTouch);
    // A run started by an earlier call may still be playing. Its listener would show the complete
    // part when it ends, even if the task now on the panel has no reward waiting.
    if (m_taskEffect) m_taskEffect->setCompleteListener(nullptr);
    if (!waiting) {
        // The order matters: the first call makes the parts transparent and turns the logo, the
        // second starts the actions that undo this. The fade-in therefore replays at each update
        // of an unfinished task.
        restTaskEffect();
        showTaskEffect();
        return;
    }
    // Made at the first waiting reward and then kept, so later rewards replay the same animation.
    // It sits inside aniLayout, which is why that layout has to be shown before the run and hidden
    // after it.
    if (!m_taskEffect && aniLayout) {
        m_taskEffect = Utils::createSkeletonAnimation("Task");
        if (m_taskEffect) {
            m_taskEffect->setPosition({2, 8});
            aniLayout->addChild(m_taskEffect.get());
        }
    }
    if (aniLayout) aniLayout->setVisible(true);
    incomplete->setVisible(false);
    incomplete->setTouchEnabled(false);
    // Without the animation no completion would ever be reported, so the complete part is opened
    // directly and the reward can still be claimed.
    if (!m_taskEffect) {
        complete->setVisible(true);
        complete->setTouchEnabled(true);
        return;
    }
    // Played once, not looped, as its end is the signal to swap in the complete part. Until then
    // neither part takes touches, so the reward can't be claimed during the run.
    m_taskEffect->setAnimation(0, "idle", false);
    m_taskEffect->setCompleteListener([this, complete, aniLayout](engine::TrackEntry&, int) {
        complete->setVisible(true);
        complete->setTouchEnabled(true);
        if (aniLayout) aniLayout->setVisible(false);
        // Cleared after this call: the animation is not changed while it calls.
        scheduleOnce(
            [this](float) {
                if (m_taskEffect) m_taskEffect->setCompleteListener(nullptr);
            },
            0, "clearTaskEffectListener");
    });
}

// Sets the start pose for showTaskEffect: after this call the listed parts stay invisible until
// that method fades them in. Both panels are prepared, whichever is shown, and the names are
// looked up within each panel because the two use the same ones.
void CastleLayer::restTaskEffect() {
    engine::Node* quest = findWidget<engine::Widget>("panel_quest");
    for (const char* panelName : {"panel_complete", "panel_incomplete"}) {
        engine::Node* panel = child(quest, panelName);
        if (!panel) continue;
        if (engine::Node* logo = child(panel, "img_logo")) {
            logo->setRotation(kLogoTurn);
            logo->setScale(kLogoScale);
        }
        for (const char* name : {"img_logo", "img_bgdown", "img_bgup", "Image_3", "Image_3_0", "word_quest"}) {
            if (engine::Node* part = child(panel, name)) part->setOpacity(0);
        }
    }
}

// Plays the parts in one after another: the logo and the two images start at 0.5 seconds, then the
// lower and upper backgrounds at 0.7 and 0.9, and the name at 1.1. The logo's fade, turn and
// scaling follow each other, so it ends at 0.5 + 3 × 0.3 = 1.4 seconds, together with the name at
// 1.1 + 0.3.
void CastleLayer::showTaskEffect() {
    engine::Node* quest = findWidget<engine::Widget>("panel_quest");
    const auto fadeAfter = [](engine::Node* node, float wait) {
        if (!node) return;
        node->runAction(
            engine::Sequence::create({engine::DelayTime::create(wait), engine::FadeIn::create(kFadeSeconds)}));
    };
    for (const char* panelName : {"panel_complete", "panel_incomplete"}) {
        engine::Node* panel = child(quest, panelName);
        if (!panel) continue;
        if (engine::Node* logo = child(panel, "img_logo")) {
            logo->runAction(engine::Sequence::create(
                {engine::DelayTime::create(0.5f), engine::FadeIn::create(kFadeSeconds),
                 engine::RotateTo::create(kFadeSeconds, 0), engine::ScaleTo::create(kFadeSeconds, 1.0f)}));
        }
        fadeAfter(child(panel, "Image_3"), 0.5f);
        fadeAfter(child(panel, "Image_3_0"), 0.5f);
        fadeAfter(child(panel, "img_bgdown"), 0.7f);
        fadeAfter(child(panel, "img_bgup"), 0.9f);
        fadeAfter(child(panel, "word_quest"), 1.1f);
    }
}

// Acts on the release of the finger only. A waiting reward is claimed; otherwise the player is
// sent to the place named by the task's row, and a task without a row leads nowhere.
void CastleLayer::taskTouchHandler(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::ended) return;
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    // Starts the idle count again, so the task arrow is hidden at the next updateTaskArrow that
    // gets past its checks.
    resetIdle();
    const auto task = CastleServices::getInstance()->mainTask();
    if (!task) return;
    if (task->state == CastleServices::kTaskRewardWaiting) {
        CastleServices::getInstance()->taskReward(task->id);
        return;
    }
    const auto* row = ItemManager::getInstance()->getItem<TaskItem>(Item::IT_task, task->id);
    if (row) CastleServices::getInstance()->jump(row->m_id, row->m_target_jump);
}

// ---- Arrows ----

void CastleLayer::createTaskArrow() {
    // The arrow hangs in the scene and not in this layer, so taking the layer away does not by
    // itself take the arrow along. The test of m_taskArrow keeps it to one.
    engine::Scene* scene = UIManager::getInstance()->getCurrentScene();
    engine::Widget* quest = findWidget<engine::Widget>("panel_quest");
    if (!scene || !quest || m_taskArrow) return;
    m_taskArrow = engine::Node::create();
    m_taskArrow->setName(kTaskArrowName);
    const engine::Size size = quest->getContentSize();
    // A quarter of the way across the panel and half way up: for a panel of 200 by 80, the local
    // point (50, 40). It is turned into world coordinates because the parent is the scene, and it
    // is worked out once, so the arrow does not follow a panel that moves later.
    m_taskArrow->setPosition(quest->convertToWorldSpace({size.width / 4, size.height / 2}));
    if (auto arrow = loopingAnimation("Zhiyin_1")) m_taskArrow->addChild(arrow.get());
    // Hidden until updateTaskArrow finds the player idle for long enough.
    m_taskArrow->setVisible(false);
    scene->addChild(m_taskArrow.get(), kTaskArrowZ);
}

void CastleLayer::updateTaskArrow(float seconds) {
    // Counted before the checks, so idle time also builds up while the panel is hidden or the
    // arrow is not yet made.
    m_idleSeconds += seconds;
    const engine::Widget* quest = findWidget<engine::Widget>("panel_quest");
    if (!m_taskArrow || !quest || !quest->isVisible()) return;
    // The limit itself is not enough: at exactly 10 seconds the arrow is still hidden. A running
    // guide keeps it hidden however long the player waits.
    m_taskArrow->setVisible(!HomeGuide::isActive() && m_idleSeconds > kIdleArrowSeconds);
}

// Handles the arrow over the second builder row, a child of panel_top, and not m_taskArrow, which
// updateTaskArrow shows and hides. Hiding needs neither the row nor its map, so it comes before
// those lookups.
void CastleLayer::showTaskArrow(bool show) {
    engine::Node* top = findWidget<engine::Widget>("panel_top");
    if (!top) return;
    if (!show) {
        if (engine::Node* node = top->getChildByName(kBuilderArrowName)) node->removeFromParent();
        return;
    }
    const engine::Widget* row = findWidget<engine::Widget>("panel_process_2");
    const engine::Node* map = row ? child(const_cast<engine::Widget*>(row), "anime_base_map") : nullptr;
    if (!row) return;
    // Aims at the middle of the map picture by adding half its size to the row's position: a row
    // at (10, 300) with a map of 60 by 60 gives (40, 330). Without the map the arrow stands at the
    // row's own position.
    const engine::Size half =
        map ? engine::Size{map->getContentSize().width / 2, map->getContentSize().height / 2} : engine::Size{};
    addArrow(top, kBuilderArrowName, "m_yuanhuan", "arrowAni",
             row->getPosition() + engine::Vec2(half.width, half.height));
}

void CastleLayer::showOnlineRewardArrow(bool show) {
    engine::Node* top = findWidget<engine::Widget>("panel_top");
    const engine::Widget* quest = findWidget<engine::Widget>("panel_quest");
    if (!top) return;
    // Removal comes before the test of the quest panel, so an arrow can be taken away even when
    // that panel is not found.
    if (!show) {
        if (engine::Node* node = top->getChildByName(kRewardArrowName)) node->removeFromParent();
        return;
    }
    if (!quest) return;
    addArrow(top, kRewardArrowName, "OnlineRewardArrowAniYuanhuan", "OnlineRewardArrowAni",
             quest->getPosition() + engine::Vec2(60, -30));
}

// ---- The online reward ----

void CastleLayer::createOnlineRewardIcon(bool show) {
    // The chest, plate and label are children of the icon and leave with it. m_rewardText and
    // m_rewardTextBack are plain pointers that own nothing, so they must be cleared here;
    // updateOnlineReward relies on a null label to know there is nothing to write.
    if (!show) {
        if (m_rewardIcon) m_rewardIcon->removeFromParent();
        m_rewardIcon = nullptr;
        m_rewardChest = nullptr;
        m_rewardText = nullptr;
        m_rewardTextBack = nullptr;
        return;
    }
    const auto services = CastleServices::getInstance();
    engine::Widget* quest = findWidget<engine::Widget>("panel_quest");
    engine::Node* parent = getRootPanel();
    if (m_rewardChest || services->onlineRewardState() == CastleServices::OR_none_left || !quest || !parent) return;
    m_rewardIcon = engine::Panel::create();
    m_rewardIcon->setName("panel_online_reward");
    m_rewardIcon->setContentSize({kRewardIconSize, kRewardIconSize});
    m_rewardIcon->setTouchEnabled(true);
    m_rewardIcon->addTouchEventListener(
        [this](engine::Widget* sender, engine::TouchEventType type) { onlineRewardTouchHandler(sender, type); });
    // Placed from the quest panel: 10 to the right and 40 above its height. With the panel at y
    // 100 and 80 high, the icon's y is 220.
    m_rewardIcon->setPosition(quest->getPosition() + engine::Vec2(10, quest->getContentSize().height + 40));
    m_rewardChest = loopingAnimation("Baoxiang_1");
    if (m_rewardChest) {
        m_rewardChest->setPosition({45, 45});
        m_rewardIcon->addChild(m_rewardChest.get());
    }
    // The plate's frame is named as it stands, in no group.
    auto back = Utils::createImageView(kRewardTextBack);
    back->setPosition({48, -1});
    // Mirrors the plate left to right; the label is a sibling, not a child, so its text is not
    // mirrored.
    back->setScaleX(-1);
    m_rewardIcon->addChild(back.get());
    m_rewardTextBack = back.get();
    auto text = engine::Text::create("", "", kRewardFontSize);
    text->setName("word_online_reward");
    text->setPosition({45, 0});
    m_rewardIcon->addChild(text.get());
    m_rewardText = text.get();
    // The countdown and "Claim" on their plate straddle the chest's foot: the half below it claims as the chest does.
    for (engine::Widget* label : {static_cast<engine::Widget*>(back.get()), static_cast<engine::Widget*>(text.get())}) {
        label->setTouchEnabled(true);
        label->addTouchEventListener(
            [this](engine::Widget* sender, engine::TouchEventType type) { onlineRewardTouchHandler(sender, type); });
    }
    parent->addChild(m_rewardIcon.get(), INT_MAX);
    // The label was created empty; this writes the countdown or the claim text at once instead of
    // at the next update. It has to come after m_rewardText is set.
    updateOnlineReward();
}

// Changes only the label's text, and does nothing while no icon stands, so it may be called at any
// time. In states other than counting and claimable the last text stays; removing the icon is left
// to createOnlineRewardIcon(false).
void CastleLayer::updateOnlineReward() {
    if (!m_rewardText) return;
    const auto services = CastleServices::getInstance();
    switch (services->onlineRewardState()) {
        case CastleServices::OR_counting: {
            // The timer is found by the gift's id, so each gift has its own countdown. When there
            // is none, the label shows zeros.
            const DataStruct::TimerItem* timer = TimerManager::getInstance()->getTimerItem(
                TimerKeys::of(TK_online_reward, services->onlineRewardGiftId()));
            m_rewardText->setString(timer ? Utils::getTimeFormt(timer->m_curSecond) : "00:00:00");
            break;
        }
        case CastleServices::OR_claimable:
            m_rewardText->setString(Localization::getInstance()->getLocalization("getreward.quest"));
            break;
        default: break;
    }
}

// Opens the same popup whether the reward is still counting or ready: the state is not tested
// here, and nothing is claimed by the tap itself.
void CastleLayer::onlineRewardTouchHandler(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::ended) return;
    resetIdle();
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    Utils::createPopup(std::string(Res::path_GetRewardAlert), "", nullptr, false, false, false,
                       LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

// ---- The attack warning ----

void CastleLayer::showAttackWaringEffect(bool on) {
    // Each piece is taken from its parent and its reference dropped. The null references are what
    // lets a later call with true build the pieces again.
    if (!on) {
        if (m_warningLight) m_warningLight->removeFromParent();
        if (m_warningIcon) m_warningIcon->removeFromParent();
        if (m_warningCatch) m_warningCatch->removeFromParent();
        m_warningLight = nullptr;
        m_warningIcon = nullptr;
        m_warningCatch = nullptr;
        return;
    }
    engine::Node* parent = getRootPanel();
    const engine::Widget* top = findWidget<engine::Widget>("panel_top");
    const engine::Widget* back = findWidget<engine::Widget>("panel_bg");
    const engine::Widget* quest = findWidget<engine::Widget>("panel_quest");
    if (!parent) return;
    // Light and sign are tested separately, so repeated calls with true add nothing twice, and a
    // call that found a panel missing can be completed by a later one.
    if (!m_warningLight && top && back) {
        m_warningLight = loopingAnimation("warning_light");
        if (m_warningLight) {
            // Centred across panel_top and, upwards, half way between the positions of panel_bg
            // and panel_top, less half the light's height. With these at y 100 and 900 and a light
            // 300 high, the result is 100 + 400 - 150 = 350.
            const float height = m_warningLight->getContentSize().height;
            m_warningLight->setPosition(
                {top->getContentSize().width / 2,
                 back->getPosition().y + (top->getPosition().y - back->getPosition().y) / 2 - height / 2});
            parent->addChild(m_warningLight.get(), INT_MAX - 1);
        }
    }
    if (!m_warningIcon && quest) {
        m_warningIcon = loopingAnimation("warning_icon");
        if (m_warningIcon) {
            m_warningIcon->setPosition(
                {quest->getPosition().x + 24, quest->getPosition().y + quest->getContentSize().height + 25});
            // A sign, not a button: it stands behind the online reward's chest, whose label it would hide and whose
            // tap it would take, and in front of the city, from which it keeps the finger (which would otherwise
            // open the ring of the building under it or move the city).
            parent->addChild(m_warningIcon.get(), kWarningSignZ);
            // The rectangle of the pose is measured from the icon's own position, and its origin
            // can be negative, so it is added to that position: an icon at (124, 205) with an
            // origin of (-30, -10) puts the panel's corner at (94, 195). This needs the panel's
            // anchor at (0, 0). It is measured once and does not follow the animation.
            const engine::Rect pose = m_warningIcon->getSkeletonBounds();
            m_warningCatch = engine::Panel::create();
            m_warningCatch->setName("panel_warning_icon");
            m_warningCatch->setAnchorPoint({0, 0});
            m_warningCatch->setContentSize(pose.size);
            m_warningCatch->setPosition(m_warningIcon->getPosition() + pose.origin);
            // Enabled without a listener on purpose: taking the touch is all this panel has to do.
            m_warningCatch->setTouchEnabled(true);
            parent->addChild(m_warningCatch.get(), kWarningSignZ);
        }
    }
}

// ---- The event icon ----

void CastleLayer::showEventIcon() {
    // Shows the picture of one event, drawn at random at each call, or hides the panel when there
    // are no events.
    engine::Node* start = m_city ? child(child(m_city.get(), "panel_event"), "panel_start") : nullptr;
    if (!start) return;
    // Held in a local vector, so the reference to the picked event below stays valid to the end of
    // the method.
    const std::vector<DataStruct::EventData> events = RoleProxy::getInstance()->m_events;
    if (events.empty()) {
        start->setVisible(false);
        return;
    }
    start->setVisible(true);
    // Both ends of the draw are included, hence the size less 1: three events give an index from 0
    // to 2. The empty list must be dealt with before this, as it would ask for a number between 0
    // and -1.
    const auto& picked =
        events[static_cast<std::size_t>(engine::random::between(0, static_cast<int>(events.size()) - 1))];
    auto items = ItemManager::getInstance();
    // Weekly events and the others have their rows in different tables, but both rows give an id
    // into the picture table and not a path. With no row the id stays 0, and if that finds no
    // picture the icon keeps the texture it had.
    int pictureId = 0;
    if (picked.m_eventType == DataStruct::EventData::ET_weekly) {
        if (const auto* row =
                items->getItem<WeeklyActivityItem>(Item::IT_weeklyactivity, static_cast<int>(picked.m_eventId))) {
            pictureId = row->m_Icons;
        }
    } else if (const auto* row =
                   items->getItem<EventBaseItem>(Item::IT_eventbase, static_cast<int>(picked.m_eventId))) {
        pictureId = row->m_Icons;
    }
    const auto* picture = items->getItem<ResPathItem>(Item::IT_respath, pictureId);
    if (auto* icon = dynamic_cast<engine::ImageView*>(child(start, "img_icon")); icon && picture) {
        icon->loadTexture(Utils::getImagePath(picture->m_Icon), engine::ImageSource::frame);
    }
}

// ---- The opening of the builder rows ----

void CastleLayer::restUIEffect() {
    // Puts the builder rows in their start pose and remembers where they belong. The six saved
    // places are used in pairs by row index: 0 and 1 for the rows, 2 and 3 for the bars, 4 and 5
    // for the speed-up buttons. showOpenEffect must run before this is called again, otherwise the
    // shifted places, such as x = -200, would be saved as the proper ones.
    for (int index = 0; index < 2; ++index) {
        engine::Widget* row = m_builderRows[index] ? m_builderRows[index]->getRow() : nullptr;
        if (!row) continue;
        engine::Node* back = child(row, "img_barback");
        engine::Node* speedup = row->getChildByName("btn_speedup");
        engine::Node* time = child(row, "word_time");
        m_savedPositions[index] = row->getPosition();
        row->setPositionX(kRowsHiddenX);
        if (back) {
            m_savedPositions[2 + index] = back->getPosition();
            back->setPositionX(back->getPosition().x - kBarBackShift);
        }
        if (speedup) {
            m_savedPositions[4 + index] = speedup->getPosition();
            speedup->setPositionY(speedup->getPosition().y + kSpeedUpShift);
            speedup->setOpacity(0);
        }
        if (time) time->setOpacity(0);
    }
    // Tells showOpenEffect that the saved positions are filled and the rows are waiting to come
    // in.
    m_effectSaved = true;
    restTaskEffect();
}

void CastleLayer::showOpenEffect() {
    // Runs its steps in turn, not together: wait, then the fade if asked for, then the move. A
    // missing node is passed over, so the callers need not test their lookups.
    const auto moveBack = [](engine::Node* node, float wait, engine::Vec2 to, bool fade) {
        if (!node) return;
        std::vector<engine::Ref<engine::ActionInterval>> steps{engine::DelayTime::create(wait)};
        if (fade) steps.push_back(engine::FadeIn::create(kFadeSeconds));
        steps.push_back(engine::Ease::create(engine::EaseCurve::SineOut, engine::MoveTo::create(kMoveSeconds, to)));
        node->runAction(engine::Sequence::create(std::move(steps)));
    };
    // Without a preceding restUIEffect the saved positions mean nothing for the rows, and the
    // moves would carry them to wrong places.
    if (m_effectSaved) {
        for (int index = 0; index < 2; ++index) {
            engine::Widget* row = m_builderRows[index] ? m_builderRows[index]->getRow() : nullptr;
            if (!row) continue;
            // The second row follows 0.2 seconds behind the first. Its button, for example, waits
            // 1.2 + 0.2 = 1.4 seconds, is fully visible at 1.7 and in place at 2.0.
            const float step = 0.2f * static_cast<float>(index);
            moveBack(row, 0.3f + step, m_savedPositions[index], false);
            moveBack(child(row, "img_barback"), 0.6f + step, m_savedPositions[2 + index], false);
            // The time is only faded in, since restUIEffect changed its opacity but not its
            // position.
            if (engine::Node* time = child(row, "word_time")) {
                time->runAction(engine::Sequence::create(
                    {engine::DelayTime::create(0.9f + step), engine::FadeIn::create(kFadeSeconds)}));
            }
            moveBack(row->getChildByName("btn_speedup"), 1.2f + step, m_savedPositions[4 + index], true);
        }
        m_effectSaved = false;
    }
    // Outside the test above, so the task panel plays its entrance even when the rows have nothing
    // to undo.
    showTaskEffect();
}

// ---- The sky ----

void CastleLayer::randomCreateMeteorAnimation() {
    // The first call creates the meteor with its animation looping; later calls keep that node and
    // restart the animation as a single run.
    if (m_meteor) {
        m_meteor->setAnimation(0, "idle", false);
        return;
    }
    engine::Node* picture = m_city ? child(m_city.get(), "panel_citypic") : nullptr;
    if (!picture) return;
    m_meteor = loopingAnimation("Liuxing");
    if (!m_meteor) return;
    const engine::Size size = picture->getContentSize();
    m_meteor->setPosition({size.width / 2, size.height / 2});
    // The negative order draws it behind those children of the city picture that have order 0 or
    // more.
    picture->addChild(m_meteor.get(), -1);
}

// Adds two flyers to one panel, four to the next and the ship to a third. Nothing marks them as
// made, so a second call on the same city would add another set.
void CastleLayer::creatEffect() {
    if (!m_city) return;
    const std::pair<const char*, int> flyers[] = {{"panel_effect_0", 2}, {"panel_effect_1", 4}};
    for (const auto& [name, count] : flyers) {
        engine::Node* panel = child(m_city.get(), name);
        if (!panel) continue;
        // Positions and speeds inside the panel are in its own units, so this doubles both the
        // flyers' size and the distance they cover on the city.
        panel->setScale(2);
        for (int i = 0; i < count; ++i) {
            auto flyer = loopingAnimation("Xiaofeixingwu.json");
            if (!flyer) continue;
            // Must come before randomMoveAct, which reads the parent's size and returns without
            // starting a flight if there is no parent.
            panel->addChild(flyer.get(), 0);
            randomMoveAct(flyer.get());
        }
    }
    engine::Node* shipPanel = child(m_city.get(), "panel_effect_2");
    if (!shipPanel) return;
    auto ship = Utils::createSkeletonAnimation("Feichuan.json");
    if (!ship) return;
    ship->setAnimation(0, "idle", false);
    // The listener is kept by the ship itself, so it captures a plain pointer: a counted reference
    // there would let the ship keep itself alive.
    engine::SkeletonAnimation* shown = ship.get();
    ship->setCompleteListener([this, shown](engine::TrackEntry&, int) { playFlyerAgain(shown); });
    shipPanel->addChild(ship.get());
}

void CastleLayer::playFlyerAgain(engine::SkeletonAnimation* ship) {
    // A pause of 3 to 10 seconds; a draw of 0.5 gives (30 + 35) × 0.1 = 6.5.
    const float pause = (30 + engine::random::unit() * 70) * 0.1f;
    // The restart is put into an action so that the animation is not changed inside its own
    // completion call. As the run is not looped, its end calls this method again, which keeps the
    // ship flying at uneven intervals.
    ship->runAction(engine::Sequence::create({engine::DelayTime::create(pause), engine::CallFunc::create([ship] {
                                                  ship->setAnimation(0, "idle", false);
                                              })}));
}

void CastleLayer::randomMoveAct(engine::Node* node) {
    // Sends the node from a random side edge of its parent straight across to the other at one
    // height, then calls itself for the next flight with a new side, height, wait and speed.
    engine::Node* parent = node ? node->getParent() : nullptr;
    if (!parent) return;
    const int side = engine::random::between(0, 1);
    const float share = engine::random::unit();
    const engine::Size size = parent->getContentSize();
    node->setPosition({static_cast<float>(side) * size.width, share * size.height});
    // A wait of 1 to 6 seconds at the edge, drawn for each node separately, so flyers started
    // together drift apart.
    const float wait = (10 + engine::random::unit() * 50) * 0.1f;
    // Between 192 and 208 units a second. A draw of 0.5 gives 188 + 12 = 200, so a parent 1000
    // wide is crossed in 5 seconds; dividing the width by the speed keeps the pace alike on panels
    // of different width.
    const float speed = 188 + (40 + engine::random::unit() * 160) * 0.1f;
    const engine::Vec2 to{static_cast<float>(1 - side) * size.width, share * size.height};
    // The next flight starts from an action at the end of this one, so the calls do not nest
    // however long it goes on. Being static, the method needs no layer, just the node.
    node->runAction(
        engine::Sequence::create({engine::DelayTime::create(wait), engine::MoveTo::create(size.width / speed, to),
                                  engine::CallFunc::create([node] { randomMoveAct(node); })}));
}
