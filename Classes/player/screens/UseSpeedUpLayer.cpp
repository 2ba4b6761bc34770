/*
 * Shows how long a running timer still has and offers to shorten it from the common pool, from the
 * pool of its own kind, or with gold. init reads the target, the clear type and the timer key, and
 * two tables turn them into pool types, titles and icons. Each tick of the watched timer then
 * moves the bar, recomputes the gold price and closes the dialog at the end. All three buttons try
 * a free finish first; a pool is spent after a confirmation, and gold is handed on to another
 * popup. Messages about pools, goods and purchases refresh the copied pools and the button texts.
 */
#include "player/screens/UseSpeedUpLayer.h"

#include <array>
#include <cmath>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/PictureItem.h"
#include "config/rows/SpeedUpItem.h"
#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "core/TimerItem.h"
#include "core/TimerManager.h"
#include "core/UIManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/popup/AlertData.h"
#include "core/popup/AlertLayer.h"
#include "core/util/Alerts.h"
#include "core/util/GoldEstimate.h"
#include "core/util/IconBuilder.h"
#include "core/util/ImageLookup.h"
#include "core/util/NodeLayout.h"
#include "core/util/Popups.h"
#include "core/util/StringUtils.h"
#include "core/util/TimeFormat.h"
#include "engine/base/Color.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "home/state/CastleProxy.h"
#include "net/connection/ErrorManager.h"
#include "player/state/BagProxy.h"
#include "player/state/RoleProxy.h"
#include "player/state/SpeedUpProxy.h"

namespace {

constexpr const char* kChannel = "UseSpeedUpLayer";
constexpr const char* kShopKey = "csd/ShopLayer.csb";
constexpr const char* kGoldClearKey = "csd/LackResourcesLayer2.csb";
constexpr const char* kPoolListKey = "csd/SpeedUpListLayer.csb";
constexpr const char* kNoTime = "00:00:00";
// Banner type of the shop.
constexpr int kShopBanner = 3;
constexpr int kSecondsPerMinute = 60;
// Turns the elapsed share, 0 to 1, into the bar's 0 to 100.
constexpr float kPercent = 100;
constexpr engine::Color kPriceTooHigh{255, 92, 108};

// By timer kind 1 to 5: the title of the specific panel and the speedup row of its icon (its pool is kind + 2).
struct KindRow {
    const char* title;
    int iconRow;
};
// Indexed by kind - 1, so kind 3 reads the third row, the training title with icon row 4. Callers
// check hasKind first, as a kind outside 1 to 5 has no row.
constexpr std::array<KindRow, 5> kKinds = {{
    {"levelUp.speedUp", 2},
    {"techUp.speedUp", 3},
    {"trainUp.speedUp", 4},
    {"healUp.speedUp", 5},
    {"reliveUp.speedUp", 6},
}};
constexpr int kPoolTypeOffset = 2;
// The speedup row whose icon the common panel shows.
constexpr int kCommonIconRow = 1;

// By clear type 0 to 5: the target type sent with a pool and the specific pool's speed-up type.
struct ClearRow {
    int dstType;
    int speedUpType;
};
// Indexed by the clear type itself. The first two types share the building pool and differ in the
// target type alone.
constexpr std::array<ClearRow, 6> kClears = {{
    {0, SpeedUpProxy::EST_Build},
    {1, SpeedUpProxy::EST_Build},
    {2, SpeedUpProxy::EST_Tech},
    {3, SpeedUpProxy::EST_Soldier_Train},
    {4, SpeedUpProxy::EST_Soldier_Heal},
    {5, SpeedUpProxy::EST_Soldier_Relive},
}};

std::string text(std::string_view key) {
    return Localization::getInstance()->getLocalization(key);
}

void playClick() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
}

// A pool the player does not have reads the same as an empty one.
std::string poolTime(const std::optional<DataStruct::SpeedUpInfo>& pool) {
    return pool ? Utils::getTimeFormt(static_cast<int>(pool->m_seconds)) : kNoTime;
}

// A pool that exists but has run down to 0 seconds counts as having no time, so the button falls
// back to goods from the bag.
bool hasTime(const std::optional<DataStruct::SpeedUpInfo>& pool) {
    return pool && pool->m_seconds >= 1;
}

// A missing row gives 0, which fillIcon takes as no picture.
std::uint32_t iconOfRow(int speedUpRow) {
    const SpeedUpItem* row = SpeedUpProxy::getInstance()->getSpeedUpPoById(speedUpRow);
    return row ? static_cast<std::uint32_t>(row->m_Icon) : 0U;
}

// Clears the panel first, so filling it again does not stack icons, and picture id 0 leaves it
// empty.
void fillIcon(engine::Node& panel, std::uint32_t pictureId) {
    panel.removeAllChildren();
    if (pictureId == 0) return;
    const PictureItem* picture = Utils::getPicItem(static_cast<int>(pictureId));
    engine::Ref<engine::Node> icon = Utils::createIcon(1, picture ? picture->m_Icon : std::string());
    Utils::fillNode(icon.get(), &panel, 0);
}

}  // namespace

const std::string& UseSpeedUpLayer::getKey() {
    static const std::string key = "csd/UseSpeedUpLayer.csb";
    return key;
}

// m_self is a shared handle to this layer. The confirmation's callbacks keep weak copies, which
// can no longer be locked once the layer is gone.
UseSpeedUpLayer::UseSpeedUpLayer() : BaseLayer(getKey()), m_self(std::make_shared<UseSpeedUpLayer*>(this)) {}

UseSpeedUpLayer::~UseSpeedUpLayer() = default;

bool UseSpeedUpLayer::init() {
    if (!BaseLayer::init()) return false;
    if (const Param* chain = getParam()) {
        DataStruct::ItemAccType accType = DataStruct::IAT_build;
        DataStruct::GoldClearType clearType = DataStruct::GCT_none;
        // The two types are read into locals first, so the members take them over only when the
        // whole chain could be read.
        if (chain->getParam(m_buildType, accType, clearType, m_targetId, m_timerKey)) {
            m_accType = accType;
            m_clearType = clearType;
        }
    }
    // Clear types after GCT_build_upgrade get no free finish. This is set before initUI, which
    // hides the free-time texts by it.
    m_noFreeFinish = m_clearType > DataStruct::GCT_build_upgrade;
    // Without a key there is nothing to watch, and timerState stays empty.
    if (!m_timerKey.empty()) {
        keep(TimerManager::getInstance()->watchTimer(m_timerKey, Utils::getMemoryAddress(this),
                                                     [this](const DataStruct::TimerItem& item) { updateTime(item); }));
    }
    setEventName(kChannel, Broadcasts::yes);
    initUI();
    return true;
}

std::optional<UseSpeedUpLayer::TimerState> UseSpeedUpLayer::timerState() const {
    if (m_timerKey.empty()) return std::nullopt;
    const DataStruct::TimerItem* timer = TimerManager::getInstance()->getTimerItem(m_timerKey);
    if (!timer) return std::nullopt;
    TimerState state;
    const int whole = timer->m_curSecond;
    if (timer->m_isCountUp) {
        // Rounded up, so that a last fraction of a second does not yet read as ended.
        state.secondsLeft = static_cast<int>(std::ceil(timer->m_total - whole));
        // A total of 0 is skipped here and below, since it would be a divisor.
        if (timer->m_total > 0) state.elapsed = static_cast<float>(whole / timer->m_total);
    } else {
        state.secondsLeft = whole;
        if (timer->m_total > 0) state.elapsed = static_cast<float>((timer->m_total - whole) / timer->m_total);
    }
    // A timer that has run past its total reads as 0 left, never as a negative time.
    if (state.secondsLeft < 0) state.secondsLeft = 0;
    return state;
}

// Guards the index into kKinds and the pool type derived from the kind.
bool UseSpeedUpLayer::hasKind() const {
    return m_accType >= DataStruct::IAT_build && m_accType <= DataStruct::IAT_revival;
}

int UseSpeedUpLayer::freeTime() const {
    return m_noFreeFinish ? 0 : CastleProxy::getInstance()->getFreeTime();
}

// True once the time left is within the free time: with 300 free seconds, 300 left is free and 301
// is not. Without a timer it is false, so the buttons do not ask for a free finish.
bool UseSpeedUpLayer::isFree() const {
    if (m_noFreeFinish) return false;
    const auto state = timerState();
    return state && freeTime() >= state->secondsLeft;
}

void UseSpeedUpLayer::initUI() {
    onClick("btn_exit", [this] { exitBtnClick(); });
    widget<engine::LoadingBar>("bar_timeleft").setPercent(0);
    // Kept before updateTime first moves the light, because each later position is computed from
    // this starting place.
    m_lightPos = widget("img_progress_light").getPosition();

    // Whole minutes, rounded down: 300 and 359 seconds both show 5.
    const int minutes = CastleProxy::getInstance()->getFreeTime() / kSecondsPerMinute;
    widget<engine::Text>("word_freetime")
        .setString(Localization::getInstance()->getLocalization("freeTime.AccelerateTime", "%d", minutes));
    widget("word_freetime").setVisible(!m_noFreeFinish);
    widget("txt_freetime").setVisible(!m_noFreeFinish);

    // Shows the present state at once, without waiting for the timer's next tick.
    if (const auto state = timerState()) {
        widget<engine::LoadingBar>("bar_timeleft").setPercent(state->elapsed * kPercent);
        widget<engine::Text>("word_timeleft").setString(Utils::getTimeFormt(state->secondsLeft));
    }

    // The whole panel reacts like the button inside it; both ways end in the same click method.
    engine::Widget& common = widget("panel_common");
    engine::Widget& specific = widget("panel_specify");
    engine::Widget& gold = widget("panel_gold");
    common.setTouchEnabled(true);
    common.addTouchEventListener(
        [this](engine::Widget* sender, engine::TouchEventType type) { commonBtnHandler(sender, type); });
    specific.setTouchEnabled(true);
    specific.addTouchEventListener(
        [this](engine::Widget* sender, engine::TouchEventType type) { specifyBtnHandler(sender, type); });
    gold.setTouchEnabled(true);
    gold.addTouchEventListener(
        [this](engine::Widget* sender, engine::TouchEventType type) { goldBtnHandler(sender, type); });
    onClick(widget(&common, "btn_use"), [this] { commonSubBtnClicked(); });
    onClick(widget(&specific, "btn_use"), [this] { specifySubBtnClicked(); });
    onClick(widget(&gold, "btn_use"), [this] { goldSubBtnClicked(); });

    // The next three calls fill the title, the icon, the types and the pools that the lines below
    // display, so they have to come first.
    transformToOtherTypeByAccType();
    transferDataByClearType();
    fetchPools();
    widget<engine::Text>(&specific, "word_type").setString(m_typeTitle);

    fillIcon(widget(&common, "panel_icon"), iconOfRow(kCommonIconRow));
    if (m_specificIcon != 0) fillIcon(widget(&specific, "panel_icon"), m_specificIcon);
    widget<engine::Text>(&specific, "txt_use").setString(text("title.speedup"));
    showPoolTimes();

    onClick("btn_packs", [this] { gotoSpeedUpListBtnClicked(); });
    // The order matters: checkSpeedVo writes the usual texts of the pool buttons, and
    // checkGoldSpeed then replaces them when the finish is free.
    checkSpeedVo();
    checkGoldSpeed();
}

void UseSpeedUpLayer::transformToOtherTypeByAccType() {
    m_typeTitle.clear();
    m_specificIcon = 0;
    if (!hasKind()) return;
    const KindRow& kind = kKinds[static_cast<std::size_t>(m_accType - 1)];
    m_typeTitle = text(kind.title);
    m_specificIcon = iconOfRow(kind.iconRow);
}

// Both values start at 0 and stay so for a clear type outside the table. specifySubBtnClicked
// reads a speed-up type of 0 as no goods to look for. Clear type 2, for example, gives target type
// 2 and the research pool.
void UseSpeedUpLayer::transferDataByClearType() {
    m_dstType = 0;
    m_speedUpType = 0;
    if (m_clearType < DataStruct::GCT_new_build || m_clearType >= DataStruct::GCT_none) return;
    const ClearRow& row = kClears[static_cast<std::size_t>(m_clearType)];
    m_dstType = row.dstType;
    m_speedUpType = row.speedUpType;
}

// Takes copies of the pools. Both are reset first, so a pool that has vanished does not linger
// with its old time. Kind 3 reads pool type 3 + 2 = 5; without a valid kind the specific pool
// stays empty.
void UseSpeedUpLayer::fetchPools() {
    auto pools = SpeedUpProxy::getInstance();
    m_commonPool.reset();
    m_specificPool.reset();
    if (const auto* common = pools->getSpeedUpVoByType(SpeedUpProxy::EST_Common)) m_commonPool = *common;
    if (hasKind()) {
        if (const auto* own = pools->getSpeedUpVoByType(m_accType + kPoolTypeOffset)) m_specificPool = *own;
    }
}

void UseSpeedUpLayer::showPoolTimes() {
    widget<engine::Text>(&widget("panel_common"), "word_timeleft").setString(poolTime(m_commonPool));
    widget<engine::Text>(&widget("panel_specify"), "word_timeleft").setString(poolTime(m_specificPool));
}

// A pool with time offers the speed-up itself; otherwise the text points to the bag, matching the
// fallback in the click methods.
void UseSpeedUpLayer::checkSpeedVo() {
    widget<engine::Text>(&widget("panel_common"), "txt_use")
        .setString(text(hasTime(m_commonPool) ? "title.speedup" : "gotoBag.speedUp"));
    widget<engine::Text>(&widget("panel_specify"), "txt_use")
        .setString(text(hasTime(m_specificPool) ? "title.speedup" : "gotoBag.speedUp"));
}

// Prices the rest of the timer and keeps the result in m_goldPrice, which goldSubBtnClicked relies
// on. Without a timer the panel and the price stay as they were.
void UseSpeedUpLayer::checkGoldSpeed() {
    const auto state = timerState();
    if (!state) return;
    engine::Widget& gold = widget("panel_gold");
    auto& label = widget<engine::Text>(&gold, "txt_use");
    auto& cost = widget<engine::Text>(&gold, "word_goldcost");
    engine::Widget& icon = widget(&gold, "img_icon");
    if (isFree()) {
        m_goldPrice = 0;
        label.setVisible(true);
        label.setString(text("useFree.speedUp"));
        cost.setVisible(false);
        icon.setVisible(false);
        widget<engine::Text>(&widget("panel_common"), "txt_use").setString(text("useFree.speedUp"));
        widget<engine::Text>(&widget("panel_specify"), "txt_use").setString(text("useFree.speedUp"));
    } else {
        const int free = freeTime();
        // Gold pays just for the time beyond the free part: 1000 seconds left with 300 free are
        // priced as 700.
        const int left = state->secondsLeft - free;
        // Held at 0 before the cast, since a negative value would turn into a huge unsigned one.
        m_goldPrice = Utils::estimateGoldByTime(left > 0 ? static_cast<unsigned>(left) : 0U);
        const bool shortOfGold = RoleProxy::getInstance()->m_roleInfo.m_gold < m_goldPrice;
        // With too little gold, the text leading to the shop takes the place of price and coin.
        label.setVisible(shortOfGold);
        if (shortOfGold) label.setString(text("gotoShop.speedUp"));
        cost.setVisible(!shortOfGold);
        icon.setVisible(!shortOfGold);
    }
    cost.setString(std::to_string(m_goldPrice));
    cost.setTextColor(RoleProxy::getInstance()->m_roleInfo.m_gold >= m_goldPrice ? engine::colors::kWhite
                                                                                 : kPriceTooHigh);
}

// Reads the timer again through timerState and not from the argument. A timer that no longer
// exists counts as fully elapsed with 0 left, so it closes the dialog like one that ran out.
void UseSpeedUpLayer::updateTime(const DataStruct::TimerItem& /*timer*/) {
    // After closing has begun, a further tick must not close the dialog again.
    if (m_closing) return;
    const auto state = timerState();
    const float elapsed = state ? state->elapsed : 1.0f;
    auto& bar = widget<engine::LoadingBar>("bar_timeleft");
    bar.setPercent(elapsed * kPercent);
    engine::Widget& light = widget("img_progress_light");
    // Centres the light on the bar's moving end. Starting at 100, with a bar 400 wide, a light 20
    // wide and a quarter elapsed, x is 100 + 100 - 10 = 190.
    light.setPosition(
        {m_lightPos.x + elapsed * bar.getContentSize().width - light.getContentSize().width / 2, m_lightPos.y});
    const int left = state ? state->secondsLeft : 0;
    widget<engine::Text>("word_timeleft").setString(Utils::getTimeFormt(left));
    checkGoldSpeed();
    if (left > 0) return;
    // The timer has ended: this dialog goes with its own confirmation, and whatever opened over it stays.
    m_closing = true;
    // The confirmation goes first: it asks about a timer that has ended, and would otherwise stay
    // open without its dialog.
    closeOwnAlert();
    m_confirming = false;
    Utils::removePopupSelf(this);
}

// Tries the cheapest way first: the free finish, then the pool after a confirmation, then goods
// from the bag. The error appears when none of them is available.
void UseSpeedUpLayer::commonSubBtnClicked() {
    playClick();
    if (isFree()) {
        SpeedUpProxy::getInstance()->useFreeSpeedUp(m_targetId);
        return;
    }
    if (hasTime(m_commonPool)) return openPoolConfirmation(true);
    if (BagProxy::getInstance()->getGoodsByFunType(SpeedUpProxy::EST_Common)) {
        BagProxy::getInstance()->useGoodsByFunType(SpeedUpProxy::EST_Common);
        return;
    }
    ErrorManager::getInstance()->showErrorPopup("speedUpItemLess.speedup");
}

void UseSpeedUpLayer::specifySubBtnClicked() {
    playClick();
    if (isFree()) {
        SpeedUpProxy::getInstance()->useFreeSpeedUp(m_targetId);
        return;
    }
    if (hasTime(m_specificPool)) return openPoolConfirmation(false);
    // The type is 0 when the clear type had no row, and then the bag is not asked.
    if (m_speedUpType != 0 && BagProxy::getInstance()->getGoodsByFunType(m_speedUpType)) {
        BagProxy::getInstance()->useGoodsByFunType(m_speedUpType);
        return;
    }
    ErrorManager::getInstance()->showErrorPopup("speedUpItemLess.speedup");
}

void UseSpeedUpLayer::commonBtnHandler(engine::Widget* /*sender*/, engine::TouchEventType type) {
    // Acts on the release alone, so one tap does not fire at its start and again at its end.
    if (type == engine::TouchEventType::ended) commonSubBtnClicked();
}

void UseSpeedUpLayer::specifyBtnHandler(engine::Widget* /*sender*/, engine::TouchEventType type) {
    if (type == engine::TouchEventType::ended) specifySubBtnClicked();
}

void UseSpeedUpLayer::goldBtnHandler(engine::Widget* /*sender*/, engine::TouchEventType type) {
    if (type == engine::TouchEventType::ended) goldSubBtnClicked();
}

void UseSpeedUpLayer::openPoolConfirmation(bool common) {
    // Remembers which pool was chosen until confirmClickHandler needs it.
    m_useCommon = common;
    m_confirming = true;
    std::weak_ptr<UseSpeedUpLayer*> self = m_self;
    auto confirm = [self] {
        if (auto alive = self.lock()) (*alive)->confirmClickHandler();
    };
    auto closed = [self] {
        if (auto alive = self.lock()) (*alive)->closeConfirmClickHandler();
    };
    // Both confirmations clear the flag when they go, by either button.
    Utils::createAlertDialog(text("confirm.speedUp"), text("speedUpConfirm.speedUp"), DataStruct::AlertData::AT_confirm,
                             confirm, nullptr, false, true, closed, true, false, false);
    // Finds the alert just opened by searching from the end of the popup list, and keeps its
    // callback name so closeOwnAlert can tell it from other alerts. If no alert is found, the name
    // stays empty and closeOwnAlert does nothing.
    m_alertName.clear();
    const auto popups = UIManager::getInstance()->getPopups();
    for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
        if (const auto* alert = dynamic_cast<const AlertLayer*>(*it)) {
            m_alertName = alert->getCallbackName();
            break;
        }
    }
}

void UseSpeedUpLayer::closeOwnAlert() {
    if (m_alertName.empty()) return;
    for (BaseLayer* popup : UIManager::getInstance()->getPopups()) {
        const auto* alert = dynamic_cast<const AlertLayer*>(popup);
        if (alert && alert->getCallbackName() == m_alertName) Utils::removePopupSelf(popup);
    }
    m_alertName.clear();
}

// The alert's name is forgotten, as this confirmation is over and the timer's end has nothing left
// to close.
void UseSpeedUpLayer::confirmClickHandler() {
    m_confirming = false;
    m_alertName.clear();
    // The common pool is sent under its own type, the specific one under the type found from the
    // clear type.
    SpeedUpProxy::getInstance()->useSpeedUp(m_targetId, m_dstType, false,
                                            m_useCommon ? static_cast<int>(SpeedUpProxy::EST_Common) : m_speedUpType);
}

void UseSpeedUpLayer::closeConfirmClickHandler() {
    m_confirming = false;
    m_alertName.clear();
}

// Gold is not spent here. Too little of it opens the shop; otherwise the clear popup gets the
// clear type, the target and the timer key.
void UseSpeedUpLayer::goldSubBtnClicked() {
    playClick();
    if (isFree()) {
        SpeedUpProxy::getInstance()->useFreeSpeedUp(m_targetId);
        return;
    }
    // The price is 0 until checkGoldSpeed has found a cost, and then there is nothing to pay for.
    if (m_goldPrice == 0) return;
    if (RoleProxy::getInstance()->m_roleInfo.m_gold < m_goldPrice) {
        Utils::createPopup(kShopKey, text("layerTitle.ShopLayer"), nullptr, false, true, false, kShopBanner,
                           LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
        return;
    }
    m_useCommon = false;
    // The clear popup needs both a clear type and a timer to work on.
    if (m_clearType == DataStruct::GCT_none || m_timerKey.empty()) return;
    auto chain = Param::createParam(m_clearType, m_targetId, m_timerKey);
    Utils::createPopup(kGoldClearKey, std::string(), chain.get(), true, false, false, LayerPush::kDefaultBannerType,
                       LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

void UseSpeedUpLayer::gotoSpeedUpListBtnClicked() {
    Utils::createPopup(kPoolListKey, text("SpeedUpListLayer.speedUp"), nullptr, false, true, false,
                       LayerPush::kDefaultBannerType, LayerPush::M_new_scene, LayerPush::kDefaultZOrder, false, false);
}

void UseSpeedUpLayer::exitBtnClick() {
    playClick();
    close();
}

void UseSpeedUpLayer::close() {
    Utils::removePopupSelf(this);
}

// Handled messages fall through to the two checks at the end, so button texts and price follow the
// new pools; others return early.
void UseSpeedUpLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage) return;
    switch (layerMessage->type) {
        case LayerMessage::MT_speedup_changed:
            // The pools have changed, so no confirmation counts as pending any more.
            m_confirming = false;
            fetchPools();
            showPoolTimes();
            break;
        case LayerMessage::MT_role_info_init:
            // The login snapshot has replaced the pools.
            fetchPools();
            showPoolTimes();
            break;
        case LayerMessage::MT_goods_changed:
        case LayerMessage::MT_shop_buy_answered: fetchPools(); break;
        default: return;
    }
    checkSpeedVo();
    checkGoldSpeed();
}
