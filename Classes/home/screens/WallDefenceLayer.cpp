/*
 * Builds and drives the wall defence screen, where the player repairs the wall, puts out its fire,
 * and unlocks or upgrades the defences picked from a row of items. The selected index and its
 * cached build row feed the carousel, the description and the cost panel, so chooseDefender sets
 * both before it redraws those three. Taps only send requests or change the selection; the figures
 * change when CastleProxy calls back with a new level, wall state or resources, or when the
 * cooldown timer ticks. The castle and timer callbacks are keyed by this layer, and the destructor
 * removes them.
 */
#include "home/screens/WallDefenceLayer.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "Protocol/MsgDefine.pb.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/BuildItem.h"
#include "config/rows/InitialItem.h"
#include "config/rows/PictureItem.h"
#include "core/SoundManager.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/UIManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/Request.h"
#include "core/util/ImageLookup.h"
#include "core/util/NumberFormat.h"
#include "core/util/SafeCast.h"
#include "core/util/SkeletonAnimation.h"
#include "core/util/StringUtils.h"
#include "core/util/TimeFormat.h"
#include "engine/base/Color.h"
#include "engine/scene/Actions.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "home/screens/HomeGuide.h"
#include "home/state/BuffProxy.h"
#include "home/state/CastleProxy.h"
#include "player/state/RoleProxy.h"

namespace {

using Build = DataStruct::BuildInfo;

constexpr std::string_view kChannel = "WallDefenceLayer";
// The defences have consecutive build types from here on: init stores kFirstDefence + k at index
// k, so index 2 is type 122. Handlers and panel names work with the index, and m_defenceTypes
// turns it back into a type.
constexpr Build::BuildType kFirstDefence = 120;
constexpr int kAttrMaxDefence = 125;
constexpr const char* kFirePriceKey = "City_Fire_Gold";
constexpr float kShowMessageSeconds = 1.0f;
constexpr int kGuideStepType = 6100;
constexpr int kGuideRepairKey = 6101;
constexpr int kGuideDefenceKey = 6102;
constexpr std::string_view kFixEffect = "Xiufu";
// The carousel's three pictures (previous, selected, next), the food, iron and crystal cost rows, and the repair
// cooldown: the wall's work timer.
constexpr int kPictureSlots = 3;
constexpr const char* kPictureSlotName = "panel_Build_%d";
constexpr const char* kCostRows[] = {"panel_res_0", "panel_res_1", "panel_res_2"};
// Filled with TK_build and the wall's build type. cooldownTimer is the one place that builds the
// name, so looking the timer up and removing the callback cannot drift apart.
constexpr const char* kCooldownTimerName = "%d_%d_work";
constexpr float kFadeSeconds = 0.3f;
constexpr float kMoveSeconds = 0.2f;
// Room kept between the description block and the bottom panel, and inside the block below the text.
constexpr float kInfoGap = 8.0f;
constexpr float kDescriptionInset = 24.0f;
// The height the layout is drawn for, and the blocks under the title bar, from the top, that a taller frame spreads.
constexpr float kLayoutHeight = 960.0f;
constexpr const char* kSpreadBlocks[] = {"panel_citydef", "panel_defBuild", "panel_items", "img_info"};

constexpr engine::Color kFirePriceColor{255, 244, 180};
constexpr engine::Color kEnoughColor{226, 196, 111};
constexpr engine::Color kShortColor{185, 185, 185};
constexpr engine::Color kNotBuiltColor = engine::colors::kGrey;

std::string text(std::string_view key) {
    return Localization::getInstance()->getLocalization(key);
}

void showText(const std::string& message) {
    UIManager::getInstance()->showAutoPopMsg(message, kShowMessageSeconds);
}

// A missing record counts as not built, so callers may pass the result of a lookup unchecked. The
// test relies on the order of the state values: S_update and everything after it is built.
bool isBuilt(const Build* record) {
    return record && record->m_state >= Build::S_update;
}

const BuildItem* buildRow(int id) {
    return ItemManager::getInstance()->getItem<BuildItem>(Item::IT_build, id);
}

const PictureItem* picture(int id) {
    return ItemManager::getInstance()->getItem<PictureItem>(Item::IT_picture, id);
}

// A missing row or a value of zero or less gives a price of 0. The price label and the tap handler
// both read the price here, so the sum displayed is the sum checked.
unsigned firePrice() {
    const auto* row = ItemManager::getInstance()->getItem<InitialItem>(Item::IT_initial, kFirePriceKey);
    return row && row->m_Value > 0 ? static_cast<unsigned>(row->m_Value) : 0;
}

// The seconds a timer has left: a count-up runs towards its total.
int secondsLeft(const DataStruct::TimerItem& timer) {
    // With a total of 60 and a current value of 45, a count-up has 15 seconds left, while a
    // countdown has 45. The cast drops the fraction, so less than one second left already reads as
    // 0, and a timer past its end is held at 0.
    const double left = timer.m_isCountUp ? timer.m_total - timer.m_curSecond : timer.m_curSecond;
    return static_cast<int>(std::max(0.0, left));
}

std::string pictureSlot(int slot) {
    char name[32];
    std::snprintf(name, sizeof name, kPictureSlotName, slot);
    return name;
}

std::string cooldownTimer() {
    char name[32];
    std::snprintf(name, sizeof name, kCooldownTimerName, static_cast<int>(TK_build), static_cast<int>(Build::kWall));
    return name;
}

bool guideStep() {
    return HomeGuide::isActive() && HomeGuide::stepType() == kGuideStepType;
}

// A condition row is met by the player's building of its type once that building stands past the row: above its
// id, or at it and finished.
bool conditionMet(int conditionId, const BuildItem*& required) {
    // The out parameter names the building to blame. It stays null when there is no condition or
    // its row is missing, and it is set even when the player has no such building, so the caller
    // can still name it.
    required = nullptr;
    if (conditionId == 0) return true;
    required = buildRow(conditionId);
    if (!required) return false;
    const Build* record = RoleProxy::getInstance()->getBuildInfo(required->m_BuildType);
    if (!record) return false;
    const auto id = static_cast<std::uint32_t>(conditionId);
    // For a condition id of 5, a building at id 6 passes in any state, while one at id 5 passes
    // only once its state is beyond S_new.
    return record->m_buildId > id || (record->m_buildId == id && record->m_state > Build::S_new);
}

}  // namespace

// The string is a function-local static, so the returned reference stays valid and the constructor
// can hand it to BaseLayer before the layer's own members exist.
const std::string& WallDefenceLayer::getKey() {
    static const std::string key = "csd/DefenceLayer.csb";
    return key;
}

WallDefenceLayer::WallDefenceLayer() : BaseLayer(getKey()) {}

WallDefenceLayer::~WallDefenceLayer() {
    // The effect's complete listener captures this layer, so the effect is taken out of the scene
    // first.
    if (m_fixEffect) m_fixEffect->removeFromParent();
    CastleProxy::getInstance()->removeCallBack(this);
    // The flag is set only where updateWallDefInfo has registered on the timer, so a layer that
    // never met a running cooldown has nothing to remove. The key must be the same address that
    // was used to register.
    if (m_watchingCooldown) {
        TimerManager::getInstance()->removeItemCallBack(cooldownTimer(), Utils::getMemoryAddress(this));
    }
}

bool WallDefenceLayer::init() {
    if (!BaseLayer::init()) return false;
    // The order of these steps matters. setUI indexes m_defenceTypes and stores the fix button
    // pointers that updateWallDefInfo uses, and showPanelWithAni takes the positions left by setUI
    // as the places to slide back to. The castle callback comes after them, so that it finds the
    // widgets and the selection ready.
    for (int k = 0; k < kDefenderCount; ++k) m_defenceTypes.push_back(kFirstDefence + k);
    setUI();
    updateWallDefInfo();
    chooseDefender(0);
    showPanelWithAni();
    CastleProxy::getInstance()->addCallBack(
        [this](const DataStruct::CastleCallBackType& kind, void* record) { updateBuildInfoCallBack(kind, record); },
        this);
    setEventName(std::string(kChannel), Broadcasts::yes);
    return true;
}

void WallDefenceLayer::setUI() {
    // All buttons share one click handler, which tells them apart by tag alone. A widget that
    // passes through here must therefore not have its tag used for anything else.
    auto clickable = [this](engine::Widget& target, int tag) {
        target.setTag(tag);
        target.setTouchEnabled(true);
        target.addClickEventListener([this](engine::Widget* sender) { btnClickedHandler(sender); });
    };
    m_fixButton = &widget("panel_fix");
    m_cooldownText = &widget(m_fixButton, "word_cd");
    m_fixLabel = &widget(m_fixButton, "txt_fix");
    clickable(*m_fixButton, BT_fix);
    clickable(widget("panel_outfire"), BT_outfire);
    // This tag is only a starting value. updSelectedDefInfo switches it between BT_unlock and
    // BT_upgrade with each selection, and that decides which request a tap sends.
    clickable(widget("btn_levelup"), BT_unlock);
    clickable(widget("panel_forward"), BT_forward);
    clickable(widget("panel_back"), BT_back);

    auto& items = widget("panel_items");
    for (int k = 0; k < kDefenderCount; ++k) {
        auto& item = widget(&items, "panel_item_" + std::to_string(k));
        // The tag is the defence's index, which defenderClickedHandler passes straight to
        // chooseDefender.
        item.setTag(k);
        item.setTouchEnabled(true);
        // The grey of a defence that is not built is set on the item, and cascading carries it to
        // the icon inside.
        item.setCascadeColorEnabled(true);
        item.addClickEventListener([this](engine::Widget* sender) { defenderClickedHandler(sender); });
        const Build* record = RoleProxy::getInstance()->getBuildInfo(m_defenceTypes[static_cast<std::size_t>(k)]);
        const BuildItem* row = record ? buildRow(static_cast<int>(record->m_buildId)) : nullptr;
        item.setColor(isBuilt(record) ? engine::colors::kWhite : kNotBuiltColor);
        auto& icon = widget<engine::ImageView>(&item, "panel_icon");
        if (const PictureItem* pic = row ? picture(row->m_PicID) : nullptr) {
            icon.loadTexture(Utils::getImagePath(pic->m_Icon), engine::ImageSource::frame);
        }
    }

    // A frame taller than the layout's spreads the four blocks under the title bar down its height, a like share of
    // the extra room above each block and below the last; the back and the description then reach down to just
    // above the bottom panel, however tall the frame is; both hang from their top edge.
    const float extra = widget("panel_top").getParent()->getContentSize().height - kLayoutHeight;
    // With a frame 1160 high, the extra is 200 and the share is 40. The four blocks move down by
    // 40, 80, 120 and 160, which adds 40 above each of them and leaves 40 below the last. A frame
    // no taller than the layout keeps its positions.
    if (extra > 0) {
        const float share = extra / static_cast<float>(std::size(kSpreadBlocks) + 1);
        float moved = 0;
        for (const char* name : kSpreadBlocks) {
            moved += share;
            auto& block = widget(name);
            block.setPosition({block.getPosition().x, block.getPosition().y - moved});
        }
    }
    // This has to follow the spreading, because the top edges measured here move with their
    // blocks. World space makes the heights comparable although the widgets have different
    // parents. With a top at 400 and the bottom panel's top at 250, img_bg gets a height of 142
    // and txt_des 126; a negative room becomes 0.
    if (engine::Panel* bottom = getBottomPanel()) {
        const float bottomTop = bottom->convertToWorldSpace({0, bottom->getContentSize().height}).y;
        for (std::string_view name : {"img_bg", "txt_des"}) {
            auto& target = widget(name);
            const float top = target.convertToWorldSpace({0, target.getContentSize().height}).y;
            const float inset = name == "txt_des" ? kDescriptionInset : kInfoGap;
            const float room = std::max(0.0f, top - bottomTop - inset);
            target.setContentSize({target.getContentSize().width, room});
        }
    }

    if (guideStep()) HomeGuide::checkGuide(kGuideRepairKey, m_fixButton);
}

// Gives null for an index outside the list as well as for a defence without a record, so each
// caller has to cope with null.
DataStruct::BuildInfo* WallDefenceLayer::selectedRecord() const {
    if (m_selected < 0 || m_selected >= static_cast<int>(m_defenceTypes.size())) return nullptr;
    return RoleProxy::getInstance()->getBuildInfo(m_defenceTypes[static_cast<std::size_t>(m_selected)]);
}

void WallDefenceLayer::updateWallDefInfo() {
    const Build* wall = RoleProxy::getInstance()->getBuildInfo(Build::kWall);
    const DataStruct::BuildWallDef* def = wall ? wall->m_wallDef.get() : nullptr;
    const unsigned current = def ? def->defnum : 0;
    const auto maximum = Utils::toUnsignedSaturated<unsigned>(
        BuffProxy::getInstance()->getBuffFixedAttribute(0, kAttrMaxDefence, false, false));
    char figures[48];
    std::snprintf(figures, sizeof figures, "%u/%u", current, maximum);
    widget<engine::Text>("txt_citydef").setString(figures);

    // The three looks exclude each other and are tested in this order: full, burning, damaged. A
    // maximum of 0 counts as full, since the current figure is unsigned.
    const bool full = current >= maximum;
    widget("panel_full").setVisible(full);
    widget("img_fullBg").setVisible(full);
    widget("img_damaged").setVisible(!full);
    widget("panel_damaged").setVisible(!full);
    if (full) {
        m_fixButton->setVisible(false);
        return;
    }
    auto& bar = widget<engine::LoadingBar>("bar_citydef");
    // With 30 of 120 the ratio is 0.25: the bar stands at 25 percent and the cursor at a quarter
    // of the bar's width.
    const float ratio = maximum > 0 ? static_cast<float>(current) / static_cast<float>(maximum) : 0.0f;
    bar.setPercent(ratio * 100.0f);
    if (engine::Node* cursor = findWidget<engine::Node>(&bar, "img_cursor")) {
        cursor->setPositionX(ratio * bar.getContentSize().width);
    }

    auto& outfire = widget("panel_outfire");
    // While the wall burns, the fix button gives way to the put-out-fire panel. The price turns
    // red under the same comparison that makes btnClickedHandler refuse the request.
    if (def && def->fireLeft > 0) {
        outfire.setVisible(true);
        const unsigned price = firePrice();
        auto& cost = widget<engine::Text>(&outfire, "word_cost");
        cost.setString(std::to_string(price));
        cost.setTextColor(RoleProxy::getInstance()->m_roleInfo.m_gold < price ? engine::colors::kRed : kFirePriceColor);
        m_fixButton->setVisible(false);
        return;
    }
    outfire.setVisible(false);
    m_fixButton->setVisible(true);
    if (DataStruct::TimerItem* timer = TimerManager::getInstance()->getTimerItem(cooldownTimer())) {
        m_cooldownText->setVisible(true);
        m_fixLabel->setVisible(false);
        m_fixButton->setEnabled(false);
        // Later ticks go to updateTimingBar, registered under this layer's address. The direct
        // call below fills in the time at once, without waiting for the first tick.
        timer->addCallBack(Utils::getMemoryAddress(this),
                           [this](const DataStruct::TimerItem& item) { updateTimingBar(item); });
        m_watchingCooldown = true;
        updateTimingBar(*timer);
    } else {
        m_cooldownText->setVisible(false);
        m_fixLabel->setVisible(true);
        m_fixButton->setEnabled(true);
    }
}

void WallDefenceLayer::updateTimingBar(const DataStruct::TimerItem& timer) {
    // The timer goes on ticking after the wall has become full or caught fire. The button is
    // hidden then, and its parts are left alone until updateWallDefInfo shows it again.
    if (!m_fixButton->isVisible()) return;
    const int left = secondsLeft(timer);
    auto* cooldown = dynamic_cast<engine::Text*>(m_cooldownText);
    if (left > 0) {
        if (cooldown) cooldown->setString(Utils::getTimeFormt(left));
        m_cooldownText->setVisible(true);
        m_fixLabel->setVisible(false);
        m_fixButton->setEnabled(false);
    } else {
        // At zero the button switches itself back to its ready look, so the end of the cooldown
        // needs no message from the server.
        m_cooldownText->setVisible(false);
        m_fixLabel->setVisible(true);
        m_fixButton->setEnabled(true);
    }
}

void WallDefenceLayer::btnClickedHandler(engine::Widget* sender) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    if (!sender) return;
    switch (sender->getTag()) {
        case BT_fix:
            showFixEffect();
            sendRequest(MsgProto::MsgC2SReqAddCityDef());
            break;
        case BT_outfire:
            if (RoleProxy::getInstance()->m_roleInfo.m_gold < firePrice()) {
                showText(text("NotEnoughGold.Common"));
                break;
            }
            sendRequest(MsgProto::MsgC2SReqFireCtrl());
            break;
        case BT_unlock:
        case BT_upgrade: {
            if (!m_selectedRow) break;
            // Unmet building conditions leave the button enabled, so that a tap can explain what
            // is required. Missing resources are handled differently: updSelectedDefResInfo
            // disables the button.
            if (!m_conditionMessage.empty()) {
                showText(m_conditionMessage);
                break;
            }
            // Both requests carry the id of the defence's current row. For an upgrade this is not
            // the row whose cost is on display, which is the next level's.
            const auto id = static_cast<unsigned>(m_selectedRow->m_id);
            if (sender->getTag() == BT_unlock) {
                MsgProto::MsgC2SReqBuildUnlock request;
                request.set_m_buildid(id);
                sendRequest(std::move(request));
            } else {
                MsgProto::MsgC2SReqBuildUpdate request;
                request.set_m_buildid(id);
                sendRequest(std::move(request));
            }
            break;
        }
        case BT_forward:
            // Forward goes to the lower index and back to the higher one. Both stop at the ends of
            // the list instead of wrapping round.
            if (m_selected > 0) chooseDefender(m_selected - 1);
            break;
        case BT_back:
            if (m_selected + 1 < static_cast<int>(m_defenceTypes.size())) chooseDefender(m_selected + 1);
            break;
        default: break;
    }
}

void WallDefenceLayer::defenderClickedHandler(engine::Widget* sender) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    // Tapping the defence that is already selected plays the sound but redraws nothing.
    if (sender && sender->getTag() != m_selected) chooseDefender(sender->getTag());
}

void WallDefenceLayer::showFixEffect() {
    auto& layout = widget("effectLayout");
    // The layout takes touches from here until fixEffectComplete turns them off. If the effect
    // cannot be created, no completion will ever come, so the touches are turned off again right
    // below.
    layout.setTouchEnabled(true);
    if (!m_fixEffect) {
        m_fixEffect = Utils::createSkeletonAnimation(std::string(kFixEffect));
        if (!m_fixEffect) {
            layout.setTouchEnabled(false);
            return;
        }
        // The button's centre goes through world space into the layout's own space, as the two do
        // not share a parent's coordinates. This is done once; later repairs reuse the same effect
        // and position.
        const engine::Vec2 where = layout.convertToNodeSpace(m_fixButton->convertToWorldSpace(
            {m_fixButton->getContentSize().width / 2, m_fixButton->getContentSize().height / 2}));
        m_fixEffect->setPosition(where);
        m_fixEffect->setCompleteListener([this](engine::TrackEntry& /*entry*/, int /*loops*/) { fixEffectComplete(); });
        layout.addChild(m_fixEffect.get());
    }
    m_fixEffect->setVisible(true);
    // Played without looping, so that the complete listener ends each run by hiding the effect and
    // releasing the layout.
    m_fixEffect->setAnimation(0, "idle", false);
}

void WallDefenceLayer::fixEffectComplete() {
    if (m_fixEffect) m_fixEffect->setVisible(false);
    widget("effectLayout").setTouchEnabled(false);
}

void WallDefenceLayer::chooseDefender(int index) {
    if (index < 0 || index >= static_cast<int>(m_defenceTypes.size())) return;
    // The index comes first because selectedRecord reads it and updateDefenderUI works out its
    // picture slots from it. The row must be refreshed before the two description updates, which
    // read m_selectedRow.
    m_selected = index;
    const Build* record = selectedRecord();
    m_selectedRow = record ? buildRow(static_cast<int>(record->m_buildId)) : nullptr;
    auto& items = widget("panel_items");
    auto& item = widget(&items, "panel_item_" + std::to_string(index));
    widget(&items, "img_selected").setPositionX(item.getPosition().x);
    // Selecting index 0 also passes -1, and selecting the last one passes an index past the end.
    // updateDefenderUI needs those calls to empty the outer picture left over from the previous
    // selection.
    for (int k = index - 1; k <= index + 1; ++k) updateDefenderUI(k);
    updSelectedDefInfo();
    updSelectedDefResInfo();
}

void WallDefenceLayer::updateDefenderUI(int index) {
    const bool valid = index >= 0 && index < static_cast<int>(m_defenceTypes.size());
    const Build* record =
        valid ? RoleProxy::getInstance()->getBuildInfo(m_defenceTypes[static_cast<std::size_t>(index)]) : nullptr;
    if (valid) {
        widget(&widget("panel_items"), "panel_item_" + std::to_string(index))
            .setColor(isBuilt(record) ? engine::colors::kWhite : kNotBuiltColor);
    }
    // With index 2 selected, indexes 1, 2 and 3 fall into slots 0, 1 and 2. Index 5 would give
    // slot 4 and stop here, but only after its item in the row has been recoloured.
    const int slot = index - m_selected + 1;
    if (slot < 0 || slot >= kPictureSlots) return;
    auto& holder = widget(pictureSlot(slot));
    if (!record) {
        holder.removeAllChildren();
        holder.setTag(0);
        return;
    }
    const auto id = static_cast<int>(record->m_buildId);
    // The holder's tag remembers the build id whose picture it holds, with 0 for empty, so an
    // unchanged picture is not created again.
    if (holder.getTag() == id) return;
    holder.removeAllChildren();
    holder.setTag(id);
    const BuildItem* row = buildRow(id);
    const PictureItem* pic = row ? picture(row->m_PicID) : nullptr;
    if (!pic) return;
    engine::Ref<engine::ImageView> image = engine::ImageView::create();
    image->loadTexture(Utils::getImagePath(pic->m_Subclass), engine::ImageSource::frame);
    image->setPosition({holder.getContentSize().width / 2, holder.getContentSize().height / 2});
    if (!isBuilt(record)) image->setColor(kNotBuiltColor);
    holder.addChild(image.get());
}

void WallDefenceLayer::updSelectedDefInfo() {
    const Build* record = selectedRecord();
    const bool built = isBuilt(record);
    auto& info = widget("img_info");
    widget<engine::Text>(&info, "txt_name").setString(m_selectedRow ? text(m_selectedRow->m_BuildName) : std::string());
    auto& level = widget<engine::Text>(&info, "txt_lv");
    level.setString("Lv " + std::to_string(record ? record->m_level : 0));
    level.setVisible(built);
    widget<engine::Text>(&info, "txt_des").setString(m_selectedRow ? text(m_selectedRow->m_BuildDes) : std::string());
    auto& button = widget("btn_levelup");
    // The tag and the label must change together: the tag picks the request, the label tells the
    // player which one it is.
    button.setTag(built ? BT_upgrade : BT_unlock);
    widget<engine::Text>(&button, "txt_levelup")
        .setString(text(built ? "upgrade.BuildUpgrade" : "unlock.BuildUpgrade"));
}

void WallDefenceLayer::updSelectedDefResInfo() {
    const Build* record = selectedRecord();
    // A defence that is not built yet is charged by its own row, a built one by the row of its
    // next level. Without such a row there is nothing to buy, so the panel is hidden and any old
    // condition message is dropped.
    const BuildItem* cost =
        isBuilt(record) ? CastleProxy::getInstance()->getNextLvBuildItem(m_selectedRow) : m_selectedRow;
    auto& panel = widget("panel_levelup");
    if (!cost) {
        panel.setVisible(false);
        m_conditionMessage.clear();
        return;
    }
    panel.setVisible(true);
    const auto& city = RoleProxy::getInstance()->m_roleInfo.m_castle;
    const std::uint64_t needs[] = {cost->m_Food, cost->m_Iron, cost->m_Crystal};
    const std::uint64_t stock[] = {city.m_food, city.m_iron, city.m_crystal};
    bool enough = true;
    for (std::size_t k = 0; k < std::size(kCostRows); ++k) {
        auto& row = widget(&panel, kCostRows[k]);
        // A resource that is not needed hides its row and does not count. With 500 food needed,
        // 300 in stock and no iron needed, the food row shows the short colour and img_no, the
        // iron row disappears, and the button is disabled.
        if (needs[k] == 0) {
            row.setVisible(false);
            continue;
        }
        row.setVisible(true);
        const bool has = stock[k] >= needs[k];
        enough = enough && has;
        auto& figure = widget<engine::Text>(&row, "txt_num");
        figure.setString(Utils::convertNum(needs[k]));
        figure.setTextColor(has ? kEnoughColor : kShortColor);
        widget(&row, "img_yes").setVisible(has);
        widget(&row, "img_no").setVisible(!has);
    }
    widget("btn_levelup").setEnabled(enough);

    m_conditionMessage.clear();
    const BuildItem* required = nullptr;
    // The second condition is looked at only when the first is met, so required ends up as the
    // first building that falls short, and the message names that one.
    bool met = conditionMet(cost->m_ConditionId1, required);
    if (met) met = conditionMet(cost->m_ConditionId2, required);
    if (!met && m_selectedRow) {
        m_conditionMessage = Localization::getInstance()->getLocalization(
            "limitBuildLv.wallDefence", "ss", text(m_selectedRow->m_BuildName),
            required ? text(required->m_BuildName) : std::string());
    }
}

void WallDefenceLayer::updateBuildInfoCallBack(DataStruct::CastleCallBackType kind, void* building) {
    // The pointer is read as a build record only for the level and function kinds, which test it
    // for null first. The resource kind ignores it.
    const auto* record = static_cast<const Build*>(building);
    switch (kind) {
        case DataStruct::CB_level_changed: {
            if (!record) return;
            const auto at = std::find(m_defenceTypes.begin(), m_defenceTypes.end(), record->m_type);
            if (at == m_defenceTypes.end()) return;
            const auto index = static_cast<int>(at - m_defenceTypes.begin());
            // Reaching level 1 is announced as an unlock, any other level as an upgrade.
            showText(text(record->m_level == 1 ? "WallUnlock.wallDefence" : "WallLvUp.wallDefence"));
            updateDefenderUI(index);
            if (index == m_selected) {
                const Build* selected = selectedRecord();
                // The cached row is looked up again because the record may now carry another build
                // id. The texts and costs below would otherwise still describe the previous level.
                m_selectedRow = selected ? buildRow(static_cast<int>(selected->m_buildId)) : nullptr;
                updSelectedDefInfo();
                updSelectedDefResInfo();
            }
            if (guideStep()) HomeGuide::startNextStep(kGuideDefenceKey);
            break;
        }
        case DataStruct::CB_function_changed:
            if (!record || record->m_type != Build::kWall) return;
            // This is how the screen learns the outcome of a repair or of putting out the fire, as
            // the tap handler changes no figures itself.
            updateWallDefInfo();
            if (guideStep()) HomeGuide::startNextStep(kGuideRepairKey);
            break;
        case DataStruct::CB_resources_changed: updSelectedDefResInfo(); break;
        default: break;
    }
}

void WallDefenceLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage || layerMessage->type != LayerMessage::MT_guide_step_clicked) return;
    auto& button = widget("btn_levelup");
    // The guide points at the button only while it stands for an unlock; with an already built
    // defence selected, the message has no effect.
    if (guideStep() && button.getTag() == BT_unlock) HomeGuide::checkGuide(kGuideDefenceKey, &button);
}

void WallDefenceLayer::showPanelWithAni() {
    auto& build = widget("panel_defBuild");
    build.setOpacity(0);
    build.runAction(engine::FadeIn::create(kFadeSeconds));
    auto slideBack = [](engine::Widget& target, engine::Vec2 offset) {
        // The current position is taken as the resting place before the widget is shifted, so this
        // must run once the layout is final. Running it again during the slide would take a
        // halfway point as home.
        const engine::Vec2 home = target.getPosition();
        target.setPosition({home.x + offset.x, home.y + offset.y});
        target.runAction(engine::MoveTo::create(kMoveSeconds, home));
    };
    auto& forward = widget(&build, "panel_forward");
    auto& back = widget(&build, "panel_back");
    slideBack(forward, {-forward.getContentSize().width, 0});
    slideBack(back, {back.getContentSize().width, 0});
    for (std::string_view name : {"panel_items", "img_info"}) {
        auto& target = widget(name);
        target.setOpacity(0);
        target.runAction(engine::FadeIn::create(kFadeSeconds));
    }
    // The vertical blocks wait 0.2 seconds, until the side arrows have arrived, then fade in and
    // move for another 0.2, so they rest after 0.4 seconds. A positive dy starts the block above
    // its place, a negative one below it.
    auto dropIn = [](engine::Widget& target, float dy) {
        const engine::Vec2 home = target.getPosition();
        target.setPosition({home.x, home.y + dy});
        target.setOpacity(0);
        target.runAction(
            engine::Sequence::create({engine::DelayTime::create(kMoveSeconds),
                                      engine::Spawn::create({engine::FadeIn::create(kMoveSeconds),
                                                             engine::MoveTo::create(kMoveSeconds, home)})}));
    };
    auto& citydef = widget("panel_citydef");
    dropIn(citydef, citydef.getContentSize().height);
    auto& levelup = widget("panel_levelup");
    dropIn(levelup, -levelup.getContentSize().height);
}
