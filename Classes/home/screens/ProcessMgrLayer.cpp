/*
 * Fills a popup list with one row per queue and keeps the rows current while it is open. init()
 * takes the row template out of the list and has setItem() build each row; later broadcasts call
 * setItem() again for just the row concerned. usageOf() works the figures out anew from the role
 * and buff state on each draw, so no counts are kept here. The row number ties it together: it
 * indexes kRows, picks the case in usageOf(), and is the tag by which a list item is found and a
 * pressed jump button is recognised.
 */
#include "home/screens/ProcessMgrLayer.h"

#include <algorithm>
#include <array>

#include "base/ResourceNames.h"
#include "config/Localization.h"
#include "core/SoundManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/util/ImageLookup.h"
#include "core/util/Popups.h"
#include "core/util/SafeCast.h"
#include "core/widget/ClippedNode.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "home/state/BuffProxy.h"
#include "home/state/BuildInfo.h"
#include "player/state/RoleProxy.h"

namespace {

using Build = DataStruct::BuildInfo;

// The title and description are localization keys, and the icon is a name that
// Utils::getImagePath() turns into a path; none of them is shown as it stands.
struct RowLook {
    const char* icon;
    const char* title;
    const char* description;
};

// The entries must stay in the order of the Row enum, because setItem() indexes them by row. An
// array with too few entries would still compile and leave null pointers in the last ones.
constexpr std::array<RowLook, ProcessMgrLayer::kRowCount> kRows = {{
    {"img_build_attack", "armyProcessTitle.ProcessMgrLayer", "armyProcessDes.ProcessMgrLayer"},
    {"img_build_tech", "researchProcessTitle.ProcessMgrLayer", "researchProcessDes.ProcessMgrLayer"},
    {"img_build_train", "trainProcessTitle.ProcessMgrLayer", "trainProcessDes.ProcessMgrLayer"},
    {"img_build_collect", "buildProcessTitle.ProcessMgrLayer", "buildProcessDes.ProcessMgrLayer"},
    {"img_build_attack", "planetProcessTitle.ProcessMgrLayer", "planetProcessDes.ProcessMgrLayer"},
}};

constexpr const char* kAllBusy = "processallbusy.ProcessMgrLayer";
constexpr const char* kIconMask = "frame/frame_train_cover.png";
// The icons are drawn at 17/30 of their size.
constexpr float kIconScale = 17.0f / 30.0f;
// The attribute of the march limit.
constexpr int kAttrArmyMax = 115;
constexpr int kWorkerWorking = 1;
// An index into m_workers, counted from 0, so this is the second builder.
constexpr std::size_t kHiredWorker = 1;
// The order in which the training jump tries the training buildings.
constexpr std::array<int, 4> kTrainingJumpOrder = {102, 104, 103, 105};

// A building still in S_new does not count as built, and neither does a type without a record.
bool isBuilt(int buildType) {
    const Build* info = RoleProxy::getInstance()->getBuildInfo(buildType);
    return info && info->m_state > Build::S_new;
}

bool hasTrainingOf(int buildType) {
    const auto& trainings = RoleProxy::getInstance()->m_roleInfo.m_castle.m_trainings;
    return std::any_of(trainings.begin(), trainings.end(),
                       [buildType](const auto& train) { return static_cast<int>(train.m_buildType) == buildType; });
}

}  // namespace

const std::string& ProcessMgrLayer::getKey() {
    static const std::string key = "csd/processMgrLayer.csb";
    return key;
}

ProcessMgrLayer::ProcessMgrLayer() : BaseLayer(getKey()) {}

// The base's destructor takes the channel off the broadcast list.
ProcessMgrLayer::~ProcessMgrLayer() = default;

bool ProcessMgrLayer::init() {
    if (!BaseLayer::init()) return false;
    listenToBroadcastsOnly();
    initPanel();
    return true;
}

void ProcessMgrLayer::initPanel() {
    auto& list = widget<engine::ListView>("panel_pop_list");
    auto& item = widget<engine::Widget>("panel_pop_item");
    list.removeAllItems();
    list.setClippingEnabled(true);
    list.setBounceEnabled(true);
    list.setScrollBarEnabled(false);
    // The template leaves the tree: the list keeps it as its model.
    engine::Ref<engine::Widget> model(&item);
    // The reference above holds the template through this call; without it, leaving the parent
    // could destroy the item before the list has taken it as its model.
    item.removeFromParent(false);
    list.setItemModel(model);
    BaseLayer::onClick("btn_exit", [this] {
        SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
        Utils::removePopupSelf(this);
    });
    // The list is empty here, so drawing the rows in ascending order also puts them in the order
    // of the Row enum.
    for (int row = 0; row < kRowCount; ++row) setItem(row);
}

// Gives 0 of 0 for a row number it does not know.
ProcessMgrLayer::Usage ProcessMgrLayer::usageOf(int row) {
    auto role = RoleProxy::getInstance();
    const auto& castle = role->m_roleInfo.m_castle;
    Usage usage;
    switch (row) {
        case R_march:
            usage.inUse = role->getCampaignArmyCount();
            usage.available =
                Utils::toIntSaturated(BuffProxy::getInstance()->getBuffFixedAttribute(0, kAttrArmyMax, false, false));
            break;
        case R_research:
            // Research has a single slot: it is taken while a technology id other than 0 is set,
            // and exists only once the science building is built.
            usage.inUse = castle.m_technology.m_techId != 0 ? 1 : 0;
            usage.available = isBuilt(Build::kScience) ? 1 : 0;
            break;
        case R_training:
            // Running trainings are set against built training buildings: with three built and one
            // at work the row reads 1 of 3.
            usage.inUse = static_cast<int>(castle.m_trainings.size());
            for (int type = Build::kFirstTraining; type <= Build::kLastTraining; ++type) {
                if (isBuilt(type)) ++usage.available;
            }
            break;
        case R_builders:
            usage.inUse = static_cast<int>(std::count_if(castle.m_workers.begin(), castle.m_workers.end(),
                                                         [](const auto& w) { return w.m_state == kWorkerWorking; }));
            // The size is checked before the element is read, so a list without a second worker
            // counts as one builder, the same as a locked one.
            usage.available =
                castle.m_workers.size() > kHiredWorker && castle.m_workers[kHiredWorker].m_isUnlock ? 2 : 1;
            break;
        case R_planet:
            usage.inUse = role->getPlanetCampaignArmyCount();
            usage.available = 1;
            break;
        default: break;
    }
    return usage;
}

// Finds the row's item by its tag, or appends one on the first call, then refills it, so it serves
// both the first draw and each later refresh.
void ProcessMgrLayer::setItem(int row) {
    if (row < 0 || row >= kRowCount) return;
    auto& list = widget<engine::ListView>("panel_pop_list");
    engine::Widget* item = nullptr;
    for (const auto& existing : list.getItems()) {
        if (existing->getTag() == row) item = existing.get();
    }
    if (!item) {
        list.pushBackDefaultItem();
        item = list.getItem(list.getItemCount() - 1);
        if (!item) return;
        // The tag makes the next call for this row reuse the item instead of appending another.
        item->setTag(row);
    }
    const RowLook& look = kRows[row];

    auto& iconPanel = widget<engine::Widget>(item, "panel_icon");
    // A redraw would otherwise stack a new icon on the old one.
    iconPanel.removeAllChildren();
    if (auto icon = ClippedNode::createWithFile(Utils::getImagePath(look.icon), kIconMask)) {
        const engine::Size size = iconPanel.getContentSize();
        icon->setPosition({size.width / 2, size.height / 2});
        icon->setScale(kIconScale);
        iconPanel.addChild(icon);
    }

    const Usage usage = usageOf(row);
    auto texts = Localization::getInstance();
    widget<engine::Text>(item, "processTitle")
        .setString(texts->getLocalization(look.title, "d", usage.inUse, usage.available));
    widget<engine::Text>(item, "processDes").setString(texts->getLocalization(look.description));
    auto& condition = widget<engine::Text>(item, "processConditon");
    condition.setString(texts->getLocalization(kAllBusy));
    auto& jump = widget<engine::Widget>(item, "jumpBtn");

    // By default exactly one of the two shows: 1 of 2 gives the jump, 2 of 2 gives the note that
    // all are busy.
    bool jumpShown = usage.inUse < usage.available;
    bool conditionShown = !jumpShown;
    if (row == R_planet) {
        // The planet row goes by the armies out alone: none shows the jump, one or more shows the
        // note.
        jumpShown = usage.inUse == 0;
        conditionShown = usage.inUse >= 1;
    } else if (row != R_builders && usage.available == 0) {
        // A queue without slots, such as research before its building stands, is neither open nor
        // full, so both stay hidden.
        jumpShown = false;
        conditionShown = false;
    }
    jump.setVisible(jumpShown);
    condition.setVisible(conditionShown);

    // One handler serves all the jump buttons and tells them apart by this tag.
    jump.setTag(row);
    // Lets touches that begin on the button reach the list behind it as well.
    jump.setSwallowTouches(false);
    jump.addClickEventListener([this](engine::Widget* sender) { onClick(sender); });
}

// Messages of other classes and other layer message types leave the rows as they are.
void ProcessMgrLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage) return;
    switch (layerMessage->type) {
        case LayerMessage::MT_army_changed: setItem(R_march); break;
        case LayerMessage::MT_tech_changed: setItem(R_research); break;
        case LayerMessage::MT_train_changed: setItem(R_training); break;
        case LayerMessage::MT_build_lv_changed: setItem(R_builders); break;
        case LayerMessage::MT_planet_explore_changed: setItem(R_planet); break;
        default: break;
    }
}

void ProcessMgrLayer::onClick(engine::Widget* sender) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    // The jump may open a screen over this one, or change scenes: keep this popup until it has closed itself.
    engine::Ref<ProcessMgrLayer> self(this);
    // A null sender maps to -1, which matches no row: nothing is opened, but the popup still
    // closes.
    switch (sender ? sender->getTag() : -1) {
        case R_march:
        // Marches and planet exploration share this jump to the world.
        case R_planet: Utils::broadcastLayerMessage(LayerMessage::MT_task_goto_world); break;
        case R_research:
            Utils::createPopup(std::string(Res::path_ScientificLayer),
                               Localization::getInstance()->getLocalization("Technology.layerTitle"), nullptr, false,
                               true, false, LayerPush::kDefaultBannerType, LayerPush::M_new_scene,
                               LayerPush::kDefaultZOrder, false, false);
            break;
        case R_training: jumpToTrain(); break;
        case R_builders: Utils::broadcastLayerMessage(LayerMessage::MT_return_home); break;
        default: break;
    }
    // Closes the popup even when jumpToTrain() found no building to open.
    Utils::removePopupSelf(this);
}

// Stops at the first building that can take work: with 102 busy and 104 built and idle, it opens
// 104 and never looks at 103 or 105.
void ProcessMgrLayer::jumpToTrain() {
    for (const int type : kTrainingJumpOrder) {
        if (jumpToTrainingBuildingByType(type)) return;
    }
}

// Returns true once the training screen has been asked for, and false for a building that is not
// built or already trains, which sends jumpToTrain() on to the next type.
bool ProcessMgrLayer::jumpToTrainingBuildingByType(int buildType) {
    if (!isBuilt(buildType) || hasTrainingOf(buildType)) return false;
    Utils::createPopup("csd/TrainingLayer.csb",
                       Localization::getInstance()->getLocalization("BuildTraining.layerTitle"),
                       Param::createParam(buildType), false, true, false, LayerPush::kDefaultBannerType,
                       LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
    return true;
}
