/*
 * Runs the dialog that heals wounded soldiers or revives dead ones, the mode being fixed by the
 * bool parameter read at start. Opening it builds the widgets, fills one row per soldier pair of
 * the building's record and applies a suggested selection. Changes made through choose or a record
 * update end in NumChanged, which first recomputes the totals from the cells and then repaints, so
 * the member totals are current only after it has run. A click sends the chosen counts to the
 * server; the castle callback later refreshes the rows and closes the screen when the building's
 * function changes.
 */
#include "home/screens/BuildHospital.h"

#include <algorithm>
#include <cmath>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/InitialItem.h"
#include "config/rows/SoldierItem.h"
#include "core/SoundManager.h"
#include "core/UIManager.h"
#include "core/message/Request.h"
#include "core/util/GoldEstimate.h"
#include "core/util/NumberFormat.h"
#include "core/util/Popups.h"
#include "core/util/SafeCast.h"
#include "core/util/TimeFormat.h"
#include "engine/base/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "home/state/BuffProxy.h"
#include "home/state/BuildInfo.h"
#include "home/state/CastleProxy.h"
#include "player/state/RoleProxy.h"

namespace {

using Build = DataStruct::BuildInfo;

// Attribute ids asked of BuffProxy: the first two give the capacity for healing and for reviving,
// the third adjusts the healing time only.
constexpr int kAttrSoldierHurtMax = 118;
constexpr int kAttrGraveSaveMax = 172;
constexpr int kAttrSoldierTreatSpeed = 122;
// Resource types for the gold estimate. They are a separate number range from the attributes
// above, so 118 occurs in both with different meanings.
constexpr int kFoodType = 117;
constexpr int kIronType = 118;
constexpr int kCrystalType = 119;
constexpr float kRatioScale = 1000.0f;
constexpr std::uint64_t kPermille = 1000;
constexpr float kShowMessageSeconds = 1.0f;
// Room kept free between the top of the list and the title.
constexpr float kListGap = 10.0f;

std::string text(std::string_view key) {
    return Localization::getInstance()->getLocalization(key);
}

void showMessage(const std::string& message) {
    UIManager::getInstance()->showAutoPopMsg(message, kShowMessageSeconds);
}

// Gives null for a null parent, an unknown name or a node of another type, so callers test the
// result and simply leave that part of the dialog untouched.
template <typename T>
T* child(engine::Node* parent, std::string_view name) {
    return parent ? dynamic_cast<T*>(parent->findDescendant(name)) : nullptr;
}

// A template because the four requests are unrelated types that share the same m_soldiers field.
// Rows with a count of zero are left out of the message.
template <typename Request>
void addSoldiers(Request& request, const std::vector<engine::Ref<TreatListCell>>& cells) {
    for (const auto& cell : cells) {
        if (cell->getCount() == 0) continue;
        auto* pair = request.add_m_soldiers();
        pair->set_m_ukey(static_cast<std::uint32_t>(cell->getPair().m_first));
        pair->set_m_uvalue(cell->getCount());
    }
}

}  // namespace

const std::string& BuildHospital::getKey() {
    static const std::string key = "csd/TreatmentLayer.csb";
    return key;
}

// Both factors are widened before the multiplication: 3,000,000 soldiers at 2,000 each give
// 6,000,000,000, which 32 bits cannot hold. A price of zero or below counts as free, since a
// negative one would turn into a huge unsigned number.
std::uint64_t BuildHospital::treatCost(unsigned count, int perSoldier) {
    if (perSoldier <= 0) return 0;
    return static_cast<std::uint64_t>(count) * static_cast<std::uint64_t>(perSoldier);
}

BuildHospital::BuildHospital() : BaseLayer(getKey()) {}

// The callback captures this and is registered under it, so it has to be taken off before the
// object goes.
BuildHospital::~BuildHospital() {
    CastleProxy::getInstance()->removeCallBack(this);
    m_cells.clear();
}

// The order matters: setUpUI sets the row template that updatePanelData clones, and choose needs
// the cells that updatePanelData creates. The callback is added last, when everything it touches
// exists.
bool BuildHospital::init() {
    if (!BaseLayer::init()) return false;
    bool heal = true;
    // Without a parameter the screen heals.
    if (const Param* chain = getParam()) chain->getParam(heal);
    m_heal = heal;
    setUpUI();
    updatePanelData();
    choose(caculateSuggestCnt());
    CastleProxy::getInstance()->addCallBack(
        [this](const DataStruct::CastleCallBackType& kind, void* record) { updateBuildInfoCallBack(kind, record); },
        this);
    return true;
}

int BuildHospital::buildType() const {
    return m_heal ? Build::kHospital : Build::kGrave;
}

// Looked up anew on each call instead of being kept, because the record can change while the
// dialog is open. The result is still owned by the building and is null when the building or its
// treatment record is absent.
const DataStruct::BuildFunSoldierRelive* BuildHospital::relive() const {
    const Build* build = RoleProxy::getInstance()->getBuildInfo(buildType());
    return build ? build->m_relive.get() : nullptr;
}

// A missing or non-positive row counts as 0, which brings the resource costs to 0 but leaves the
// time as it is.
int BuildHospital::permille() const {
    const auto* row =
        ItemManager::getInstance()->getItem<InitialItem>(Item::IT_initial, m_heal ? "Treat_Percent" : "Revive_Percent");
    return row && row->m_Value > 0 ? row->m_Value : 0;
}

float BuildHospital::ratio() const {
    return static_cast<float>(permille()) / kRatioScale;
}

void BuildHospital::setUpUI() {
    m_number = child<engine::Text>(&widget("panel_title"), "txt_number");
    widget<engine::Text>("text_prompt").setString(text(m_heal ? "notreat.treatment" : "norelive.treatment"));
    m_list = &widget<engine::ListView>("panel_list");
    // The base stretches a list to the full screen between the bars; this list lives in the dialog, between the
    // resource row and the title, so it takes that room back. Stretched, its rows sat above the dialog, unseen.
    if (auto* title = child<engine::Widget>(getRootPanel(), "panel_title")) {
        const float room = title->getPosition().y - m_list->getPosition().y - kListGap;
        // Without positive room the list keeps the size it has.
        if (room > 0) m_list->setContentSize({m_list->getContentSize().width, room});
    }
    // The layout's first row holds the pictures of both modes. Those of the other mode are removed
    // before the row becomes the template, so no row made from it shows them.
    if (engine::Widget* model = m_list->getItem(0)) {
        for (const char* name : m_heal ? std::initializer_list<const char*>{"img_relive_bg", "frame_army_relive"}
                                       : std::initializer_list<const char*>{"img_treat_bg", "frame_army_treat"}) {
            if (engine::Node* gone = model->findDescendant(name)) gone->removeFromParent();
        }
        m_list->setItemModel(model);
    }
    // Comes after the template has been taken, since that template is the list's own first item.
    m_list->removeAllItems();
    m_resources = &widget("resources_number");
    engine::Widget& keys = widget("btn_key");
    // All buttons share one handler, which tells them apart by this tag.
    auto bind = [this](engine::Button* button, int tag) {
        if (!button) return;
        button->setTag(tag);
        button->addClickEventListener([this](engine::Widget* sender) { btnClickHandler(sender); });
    };
    engine::Widget& all = widget(&keys, "all");
    bind(child<engine::Button>(&all, "btn_all"), BT_all);
    engine::Widget& now = widget(&keys, "immediatelytreatment");
    bind(child<engine::Button>(&now, "btn_immediatelytreatment"), BT_treat_gold);
    if (auto* label = child<engine::Text>(&now, "text_immediatelytreatment"))
        label->setString(text(m_heal ? "healnow.treatment" : "relivenow.treatment"));
    m_goldText = child<engine::Text>(&now, "word_number_gold_1");
    // Both start buttons have the same node name, so each has to be searched for under its own
    // panel and not from the common parent.
    engine::Widget& slow = widget(&keys, "immediatelytreatment_0");
    bind(child<engine::Button>(&slow, "btn_immediatelytreatment"), BT_treat);
    if (auto* label = child<engine::Text>(&slow, "text_immediatelytreatment"))
        label->setString(text(m_heal ? "heal.treatment" : "relive.treatment"));
    m_timeText = child<engine::Text>(&slow, "word_time");
}

// Matches cells to the record's pairs by position, reusing existing rows, so a row whose pair is
// unchanged keeps its chosen count. Cell i belongs to list item i throughout. The totals are not
// recomputed here: the caller must follow with choose or NumChanged.
void BuildHospital::updatePanelData() {
    const auto* record = relive();
    // The attribute is asked for with a base of 0, and a fraction is rounded up: 100.2 becomes
    // 101.
    m_capacity = Utils::toUnsignedSaturated<unsigned>(std::ceil(BuffProxy::getInstance()->getBuffFixedAttribute(
        0, m_heal ? kAttrSoldierHurtMax : kAttrGraveSaveMax, false, false)));
    m_waiting = 0;
    std::size_t used = 0;
    if (record) {
        for (const auto& pair : record->soldierCollect) {
            if (used < m_cells.size()) {
                TreatListCell& cell = *m_cells[used];
                // A different kind or amount makes the old choice meaningless, so the row starts
                // again from zero.
                if (cell.getPair().m_first != pair.m_first || cell.getPair().m_second != pair.m_second) {
                    cell.setPair(pair);
                    cell.setSoliderInfo();
                    cell.setTreatNum(0, false);
                }
            } else {
                if (!m_list->getItemModel()) break;
                m_list->pushBackDefaultItem();
                engine::Ref<TreatListCell> cell =
                    TreatListCell::create(m_list->getItem(m_list->getItemCount() - 1), pair);
                // The list item was added before the cell could be made from it. When that fails
                // it is taken off again, otherwise list and m_cells would differ in length.
                if (!cell) {
                    m_list->removeLastItem();
                    break;
                }
                cell->setOwner(this);
                m_cells.push_back(std::move(cell));
            }
            ++used;
            // Negative amounts are left out, as the cast would turn them into huge ones.
            if (pair.m_second > 0) m_waiting += static_cast<unsigned>(pair.m_second);
        }
    }
    // Rows beyond the record's pairs go in step, one cell with one list item.
    while (m_cells.size() > used) {
        m_cells.pop_back();
        m_list->removeLastItem();
    }
}

// Tells whether the selection stays within capacity when one row goes from oldCount to newCount.
// With 50 selected and a capacity of 60, going from 10 to 30 gives 70 and is refused. The first
// test keeps the subtraction from going below zero, and m_selected must be up to date from the
// last caculateCost.
bool BuildHospital::trySetCnt(unsigned oldCount, unsigned newCount) {
    if (m_selected < oldCount) return false;
    return static_cast<std::uint64_t>(m_selected) - oldCount + newCount <= m_capacity;
}

// Hands the total out in row order. Each row is first set to all it has and then cut to what is
// left, reading the count back from the cell: for a total of 100 and rows of 60 and 70, the first
// takes 60, the second is cut to 40 and later rows get 0.
void BuildHospital::choose(unsigned total) {
    std::uint64_t sum = 0;
    for (const auto& cell : m_cells) {
        if (sum < total) {
            cell->setTreatNum(cell->getAvailable(), true);
            cell->setTreatNum(static_cast<unsigned>(std::min<std::uint64_t>(cell->getCount(), total - sum)), true);
            sum += cell->getCount();
        } else {
            cell->setTreatNum(0, true);
        }
    }
    NumChanged();
}

// Works in a fixed order: raw sums over the cells, then the time with its buff, then the resource
// share, and last the gold price, which is built from the adjusted time and resources.
void BuildHospital::caculateCost() {
    m_selected = 0;
    m_food = m_iron = m_crystal = 0;
    std::uint64_t time = 0;
    for (const auto& cell : m_cells) {
        const unsigned c = cell->getCount();
        if (c == 0) continue;
        if (const SoldierItem* soldier = cell->getSoldier()) {
            // Each product in 64 bits: a large treatment must not wrap to a small price.
            m_food += treatCost(c, soldier->m_Food);
            m_iron += treatCost(c, soldier->m_Iron);
            m_crystal += treatCost(c, soldier->m_Crystal);
            time += treatCost(c, m_heal ? soldier->m_RemedySpeed : soldier->m_ReviveSpeed);
        }
        m_selected += c;
    }
    // Only healing has a speed attribute; reviving keeps the plain sum.
    float seconds = static_cast<float>(time);
    if (m_heal)
        seconds = BuffProxy::getInstance()->getBuffFixedAttribute(seconds, kAttrSoldierTreatSpeed, false, false);
    m_time = Utils::toUnsignedSaturated<std::uint32_t>(seconds);
    // The share in whole numbers, rounded up: in floating point 0.3 of 900 came to 271.
    const auto share = static_cast<std::uint64_t>(permille());
    // Quotient and remainder are scaled apart, so the full cost is never multiplied by the share,
    // which could overflow. For 2,345 at a share of 300 this gives 2 * 300 + (103,500 + 999) /
    // 1000 = 600 + 104 = 704, the exact 703.5 rounded up; 900 gives exactly 270.
    auto scaled = [share](std::uint64_t cost) {
        return cost / kPermille * share + (cost % kPermille * share + kPermille - 1) / kPermille;
    };
    m_food = scaled(m_food);
    m_iron = scaled(m_iron);
    m_crystal = scaled(m_crystal);
    auto castle = CastleProxy::getInstance();
    std::uint64_t gold = Utils::estimateGoldByTime(m_time);
    gold += castle->estimateResGoldCost(static_cast<std::int64_t>(m_food), kFoodType);
    gold += castle->estimateResGoldCost(static_cast<std::int64_t>(m_iron), kIronType);
    gold += castle->estimateResGoldCost(static_cast<std::int64_t>(m_crystal), kCrystalType);
    // Capped, because a larger sum would wrap to a small price.
    m_gold = static_cast<std::uint32_t>(std::min<std::uint64_t>(gold, UINT32_MAX));
}

// Goes through the rows in order and takes each whole while the stocks last, stopping at the first
// that can be paid only in part. With a share of 0.5, a price of 10 food and 1,000 food in stock,
// a soldier costs 5: a row of 120 is taken whole and leaves 400, so the next row at that price can
// add 80. Other resources limit a row in the same way, and the scarcest decides.
unsigned BuildHospital::caculateSuggestCnt() const {
    const auto& city = RoleProxy::getInstance()->m_roleInfo.m_castle;
    std::uint64_t stock[3] = {city.m_food, city.m_iron, city.m_crystal};
    const float r = ratio();
    std::uint64_t suggestion = 0;
    for (const auto& cell : m_cells) {
        const SoldierItem* soldier = cell->getSoldier();
        const int amount[3] = {soldier ? soldier->m_Food : 0, soldier ? soldier->m_Iron : 0,
                               soldier ? soldier->m_Crystal : 0};
        // Stays at the maximum when the soldier has no price or no config row, and the row is then
        // taken whole.
        std::uint64_t n = UINT64_MAX;
        for (int k = 0; k < 3; ++k) {
            if (amount[k] == 0) continue;
            const float each = static_cast<float>(amount[k]) * r;
            // A share of zero would divide by zero; such a row counts as not payable and ends the
            // search.
            const float can = each > 0 ? static_cast<float>(stock[k]) / each : 0.0f;
            n = std::min(n, Utils::toUnsignedSaturated<std::uint64_t>(can));
        }
        if (n == 0) break;
        const unsigned h = cell->getAvailable();
        if (n <= h) {
            suggestion += n;
            break;
        }
        suggestion += h;
        for (int k = 0; k < 3; ++k) {
            const float left = static_cast<float>(stock[k]) - static_cast<float>(amount[k]) * static_cast<float>(h) * r;
            // A stock near the largest a server may send stays a stock past the cast's range.
            stock[k] = Utils::toUnsignedSaturated<std::uint64_t>(left);
        }
    }
    const int room = CastleProxy::getInstance()->countLeftSoliderCntToAdd();
    // Free room may be reported as negative, which has to become 0 before the cast. The minimum
    // with it also makes the result fit unsigned.
    return static_cast<unsigned>(std::min<std::uint64_t>(suggestion, room > 0 ? static_cast<unsigned>(room) : 0));
}

// Part of the interface the cells know their owner by, and also the last step of choose and of a
// record update. The costs come first because everything painted below reads them.
void BuildHospital::NumChanged() {
    caculateCost();
    widget("text_prompt").setVisible(m_cells.empty());
    if (m_number) m_number->setString(std::to_string(m_waiting) + "/" + std::to_string(m_capacity));
    const auto& role = RoleProxy::getInstance()->m_roleInfo;
    const auto& city = role.m_castle;
    const struct {
        const char* name;
        std::uint64_t cost;
        std::uint64_t stock;
    } rows[] = {{"food", m_food, city.m_food}, {"iron", m_iron, city.m_iron}, {"crystal", m_crystal, city.m_crystal}};
    bool enough = true;
    for (const auto& row : rows) {
        // Worked out before the panel is looked for, so a resource without a panel still counts
        // towards enough.
        const bool suffices = row.stock >= row.cost;
        enough = enough && suffices;
        auto* panel = child<engine::Widget>(m_resources, row.name);
        if (!panel) continue;
        if (auto* figure = child<engine::Text>(panel, "txt_num")) {
            figure->setString(Utils::convertNum(row.cost) + "/" + Utils::convertNum(row.stock));
            figure->setTextColor(suffices ? engine::colors::kWhite : engine::colors::kRed);
        }
        if (auto* yes = child<engine::Node>(panel, "img_bg_yes")) yes->setVisible(suffices);
        if (auto* no = child<engine::Node>(panel, "img_bg_no")) no->setVisible(!suffices);
    }
    engine::Widget& keys = widget("btn_key");
    // Paying with resources needs a selection and all three stocks. The gold button needs only a
    // selection; too little gold turns the price red and is reported on the click.
    if (auto* slow = child<engine::Button>(&widget(&keys, "immediatelytreatment_0"), "btn_immediatelytreatment"))
        slow->setEnabled(m_selected != 0 && enough);
    if (auto* now = child<engine::Button>(&widget(&keys, "immediatelytreatment"), "btn_immediatelytreatment"))
        now->setEnabled(m_selected != 0);
    if (m_goldText) {
        m_goldText->setString(std::to_string(m_gold));
        m_goldText->setTextColor(role.m_gold < m_gold ? engine::colors::kRed : engine::colors::kWhite);
    }
    if (m_timeText)
        m_timeText->setString(Utils::getTimeFormt(static_cast<int>(std::min<std::uint32_t>(m_time, INT32_MAX))));
}

// Returns true when the whole selection fits, and otherwise shows one of two messages. The test
// for no room comes first, since a negative number cast to unsigned would look like plenty; a
// selection that fills the room exactly is accepted.
bool BuildHospital::roomForSelection() const {
    const int room = CastleProxy::getInstance()->countLeftSoliderCntToAdd();
    if (room <= 0) {
        showMessage(text("FullSoldierNum.Common"));
        return false;
    }
    if (static_cast<unsigned>(room) < m_selected) {
        showMessage(Localization::getInstance()->getLocalization("LeftNumToAdd.Common", "d", room));
        return false;
    }
    return true;
}

void BuildHospital::btnClickHandler(engine::Widget* sender) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    if (!sender) return;
    const int tag = sender->getTag();
    if (tag == BT_all) {
        // The button alternates: m_selectAll holds what the next click does. It starts as true, so
        // the first click selects up to the smaller of free room and capacity, and the second
        // clears.
        if (m_selectAll) {
            const int room = CastleProxy::getInstance()->countLeftSoliderCntToAdd();
            choose(std::min(room > 0 ? static_cast<unsigned>(room) : 0u, m_capacity));
        } else {
            choose(0);
        }
        m_selectAll = !m_selectAll;
        return;
    }
    const auto* record = relive();
    // Nothing can be started without a record or while a treatment is running. Selecting was
    // handled above and stays possible.
    if (!record || record->state == DataStruct::BuildFunSoldierRelive::S_work) return;
    if (tag == BT_treat) {
        if (!roomForSelection()) return;
        if (m_heal) {
            MsgProto::MsgC2SReqHealSoldier request;
            addSoldiers(request, m_cells);
            sendRequest(std::move(request));
        } else {
            MsgProto::MsgC2SReqReliveSoldier request;
            addSoldiers(request, m_cells);
            sendRequest(std::move(request));
        }
        // Keeps a second tap from sending the same request again; the next NumChanged sets the
        // button's state anew.
        if (auto* button = dynamic_cast<engine::Button*>(sender)) button->setEnabled(false);
        return;
    }
    // A gold price of zero sends nothing.
    if (tag != BT_treat_gold || m_gold == 0) return;
    if (!roomForSelection()) return;
    if (RoleProxy::getInstance()->m_roleInfo.m_gold < m_gold) return showMessage(text("NotEnoughGold.Common"));
    if (m_heal) {
        MsgProto::MsgC2SReqHealAllByGold request;
        addSoldiers(request, m_cells);
        sendRequest(std::move(request));
    } else {
        MsgProto::MsgC2SReqReliveAllByGold request;
        addSoldiers(request, m_cells);
        sendRequest(std::move(request));
    }
}

// The untyped pointer is read as a building only after the kind of change has been checked.
// Changes to other buildings are ignored.
void BuildHospital::updateBuildInfoCallBack(DataStruct::CastleCallBackType type, void* building) {
    if (type != DataStruct::CB_level_changed && type != DataStruct::CB_function_changed) return;
    // A function change may come without a record.
    const auto* info = static_cast<const Build*>(building);
    if (!info || info->m_type != buildType()) return;
    updatePanelData();
    NumChanged();
    // Only this screen closes: a shop or chat opened over it from the banner stays.
    if (type == DataStruct::CB_function_changed) Utils::removePopupSelf(this);
}
