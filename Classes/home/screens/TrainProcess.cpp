/*
 * Binds one row of widgets to one training at a time. setUpTrainId looks up the training's timer,
 * subscribes to it and draws the row once; after that each timer report runs through
 * updateTimingBar. Two sources are joined here: the timer gives the progress, while the role's
 * training list gives the soldier and decides whether a tap may open the speed-up popup.
 */
#include "home/screens/TrainProcess.h"

#include <algorithm>
#include <cmath>

#include "config/ItemManager.h"
#include "config/rows/PictureItem.h"
#include "config/rows/SoldierItem.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/message/LayerPush.h"
#include "core/util/ImageLookup.h"
#include "core/util/Popups.h"
#include "core/util/StringUtils.h"
#include "core/util/TimeFormat.h"
#include "core/widget/ClippedNode.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "home/screens/GoldClearType.h"
#include "player/state/PlayerRecords.h"
#include "player/state/RoleProxy.h"

namespace {

constexpr const char* kIconMask = "frame/frame_train_cover.png";
constexpr const char* kSpeedUpKey = "csd/UseSpeedUpLayer.csb";
// The heads are drawn for a frame 2.4 times the row's icon.
constexpr float kIconScale = 0.4166667f;
constexpr float kFullPercent = 100.0f;

// Null when the role's list holds no training with this id. The pointer leads into the live list,
// so use it at once and do not keep it.
const DataStruct::TrainSoldierInfo* trainingOf(int trainId) {
    const auto& trainings = RoleProxy::getInstance()->m_roleInfo.m_castle.m_trainings;
    const auto found = std::find_if(trainings.begin(), trainings.end(), [trainId](const auto& train) {
        return train.m_trainId == static_cast<std::uint32_t>(trainId);
    });
    return found == trainings.end() ? nullptr : &*found;
}

}  // namespace

engine::Ref<TrainProcess> TrainProcess::create(engine::Widget* layout) {
    engine::Ref<TrainProcess> row = engine::make<TrainProcess>();
    if (!row->init(layout)) return {};
    return row;
}

TrainProcess::~TrainProcess() = default;

bool TrainProcess::init(engine::Widget* layout) {
    if (!layout) return false;
    m_layout = layout;
    // Either cast may give null; updateTimingBar tests both pointers, so a layout without these
    // widgets is accepted.
    m_bar = dynamic_cast<engine::LoadingBar*>(layout->findDescendant("bar_train_amount"));
    m_time = dynamic_cast<engine::Text*>(layout->findDescendant("word_time"));
    layout->setTouchEnabled(true);
    layout->addClickEventListener([this](engine::Widget*) { accelerateTrain(); });
    return true;
}

void TrainProcess::setUpTrainId(int trainId) {
    // The same id again is ignored, so the subscription and the picture are not rebuilt.
    if (trainId == m_trainId) return;
    // Ends the old watch first, so that reports for the former training no longer reach this row.
    m_watch.cancel();
    if (trainId == 0) {
        m_trainId = 0;
        m_layout->setVisible(false);
        return;
    }
    const std::string key = TimerKeys::train(trainId);
    DataStruct::TimerItem* timer = TimerManager::getInstance()->getTimerItem(key);
    if (!timer) {
        // Storing 0 rather than the id lets a later call with the same id try again once its timer
        // runs.
        m_trainId = 0;
        m_layout->setVisible(false);
        return;
    }
    m_trainId = trainId;
    m_watch = TimerManager::getInstance()->watchTimer(
        key, Utils::getMemoryAddress(this), [this](const DataStruct::TimerItem& item) { updateTimingBar(item); });
    showSoldierIcon();
    // A finished training leaves the row disabled, so it is enabled here, before updateTimingBar,
    // which may disable it again at once.
    m_layout->setEnabled(true);
    updateTimingBar(*timer);
    m_layout->setVisible(true);
}

void TrainProcess::showSoldierIcon() {
    const auto* train = trainingOf(m_trainId);
    const auto* soldier =
        train ? ItemManager::getInstance()->getItem<SoldierItem>(Item::IT_soldier, train->m_soldier.m_first) : nullptr;
    if (!soldier) return;
    auto* panel = dynamic_cast<engine::Widget*>(m_layout->findDescendant("panel_icon"));
    if (!panel) return;
    panel->removeAllChildren();
    const auto* picture = Utils::getPicItem(soldier->m_PicID);
    if (!picture) return;
    // The picture rows name the head with its folder; the group search only finds bare names.
    const std::string& name = picture->m_Icon;
    // A name found among the packed frames is used as it is; any other is turned into a file path.
    const bool packed = engine::SpriteFrameCache::shared().getSpriteFrameByName(name) != nullptr;
    engine::Ref<ClippedNode> icon = ClippedNode::createWithFile(packed ? name : Utils::getImagePath(name), kIconMask);
    if (!icon) return;
    const engine::Size size = panel->getContentSize();
    icon->setPosition({size.width / 2, size.height / 2});
    icon->setScale(kIconScale);
    panel->addChild(icon);
}

// Drops the fraction first, so bar and text agree: with m_time 45.7 and m_total 90 the bar stands
// at 50 percent and the text gets 45. A total of 0 counts as finished.
void TrainProcess::updateTimingBar(const DataStruct::TimerItem& timer) {
    const double whole = std::floor(timer.m_time);
    const float percent = timer.m_total > 0 ? static_cast<float>(whole / timer.m_total * kFullPercent) : kFullPercent;
    if (m_bar) m_bar->setPercent(std::min(percent, kFullPercent));
    if (m_time) m_time->setString(Utils::getTimeFormt(static_cast<int>(std::max(0.0, timer.m_total - whole))));
    // A full bar takes no more taps, as there is nothing left to speed up.
    if (percent >= kFullPercent) m_layout->setEnabled(false);
}

void TrainProcess::accelerateTrain() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    // The training may have left the role's list since the row was set up; then no popup opens.
    if (m_trainId == 0 || !trainingOf(m_trainId)) return;
    // Kind 3 is a training both for the speed-up items and for the gold finish.
    auto chain = Param::createParam(0, DataStruct::IAT_training, DataStruct::GCT_training, m_trainId,
                                    TimerKeys::train(m_trainId));
    Utils::createPopup(kSpeedUpKey, std::string(), chain.get(), true, false, false, LayerPush::kDefaultBannerType,
                       LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}
