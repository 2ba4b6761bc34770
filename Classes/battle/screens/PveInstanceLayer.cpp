/*
 * Shows the monsters of one dungeon with their grades and unlock state, together with the
 * dungeon's first holders. init reads the dungeon and position, hooks callbacks into PVEProxy and
 * then sends two requests; the replies arrive through those callbacks, which rebuild the list or
 * fill the holders. A finished challenge asks for the monster list again, so grades and unlocked
 * rows follow the fight. The callbacks capture this screen, so the destructor has to clear them.
 */
#include "battle/screens/PveInstanceLayer.h"

#include <Protocol/MsgDefine.pb.h>

#include "base/ResourceNames.h"
#include "battle/screens/BattleScreenKit.h"
#include "battle/screens/PveRules.h"
#include "battle/state/PVEProxy.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/DungeonItem.h"
#include "config/rows/MonsterItem.h"
#include "core/Param.h"
#include "core/message/Request.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "progress/state/NewGuideProxy.h"

namespace {

constexpr float kPictureScale = 41.0f / 60.0f;
// Each letter is the ending of an image widget's name, as in img_rank_s, and is also compared with
// the result of gradeLetter.
constexpr const char* kGrades = "sab";

const MonsterItem* monsterRow(int id) {
    return ItemManager::getInstance()->getItem<MonsterItem>(Item::IT_monster, id);
}

// A monster counts as beaten as soon as the proxy has a record of it, whatever the grade.
bool beaten(int monsterId) {
    return PVEProxy::getInstance()->getMonsterInfoByMonsterID(monsterId) != nullptr;
}

}  // namespace

const std::string& PveInstanceLayer::getKey() {
    static const std::string key(Res::path_PveInstanceLayer);
    return key;
}

PveInstanceLayer::PveInstanceLayer() : BaseLayer(getKey()) {}

// The proxy is shared and can outlive this screen; a callback left in place would run on a
// destroyed object.
PveInstanceLayer::~PveInstanceLayer() {
    auto proxy = PVEProxy::getInstance();
    proxy->m_monsterListCallBack = nullptr;
    proxy->m_challengeCallBack = nullptr;
    proxy->m_firstHolderCallBack = nullptr;
}

bool PveInstanceLayer::init() {
    if (!BaseLayer::init()) return false;
    // Values are read by position, so the order must match the one in which the opener packed
    // them; the first is read only to get past it.
    Param::read(getParam(), m_unused, m_dungeonId, m_x, m_y);
    auto& info = widget<engine::Text>("word_info");
    if (const auto* dungeon = ItemManager::getInstance()->getItem<DungeonItem>(Item::IT_dungeons, m_dungeonId))
        info.setString(BattleScreenKit::text(dungeon->m_Des));
    // The item is the model for the rows and stays hidden itself, which is why
    // updateMonsterListInfo makes each new row visible.
    widget("panel_item").setVisible(false);
    initPanel();
    auto proxy = PVEProxy::getInstance();
    // The callbacks are set before the requests are sent, so that a reply cannot find an empty
    // slot.
    proxy->m_monsterListCallBack = [this] { updateMonsterListInfo(); };
    // A fight changes what is beaten: the list is asked for again, for this screen and the monster's over it.
    proxy->m_challengeCallBack = [this] { requestMonsterList(); };
    proxy->m_firstHolderCallBack = [this](std::vector<DataStruct::PveRoleInfo> holders) {
        updatePveRankInfo(std::move(holders));
    };
    requestMonsterList();
    requestPveRank();
    return true;
}

void PveInstanceLayer::initPanel() {
    BattleScreenKit::resetFirstHolders(*this);
}

void PveInstanceLayer::requestMonsterList() {
    MsgProto::MsgC2SReqMonsterList request;
    request.mutable_m_pos()->set_m_x(static_cast<std::uint32_t>(m_x));
    request.mutable_m_pos()->set_m_y(static_cast<std::uint32_t>(m_y));
    request.set_m_tableid(static_cast<std::uint32_t>(m_dungeonId));
    sendRequest(request, false);
}

void PveInstanceLayer::requestPveRank() {
    MsgProto::MsgC2SReqPveFirst request;
    request.set_m_dungeonid(static_cast<std::uint32_t>(m_dungeonId));
    request.set_m_ranktype(MsgProto::E_Dungeon);
    sendRequest(request, false);
}

// Rebuilds the list from the config order of the dungeon's monsters; the proxy's records only
// decide grade and unlock state. For an unknown dungeon it returns after the list has been
// prepared, adding no rows.
void PveInstanceLayer::updateMonsterListInfo() {
    auto& list = widget<engine::ListView>("panel_list");
    BattleScreenKit::prepareList(list, widget("panel_item"));
    const auto* dungeon = ItemManager::getInstance()->getItem<DungeonItem>(Item::IT_dungeons, m_dungeonId);
    if (!dungeon) return;
    int unlockedRow = 0;
    int index = 0;
    for (const int monsterId : dungeon->m_Monster) {
        list.pushBackDefaultItem();
        engine::Widget* row = list.getItem(list.getItemCount() - 1);
        row->setVisible(true);
        bool unlocked = false;
        fillRow(*row, monsterId, unlocked);
        // The last unlocked row wins: with rows 0 and 1 open and row 2 locked this ends at 1. If
        // none is open it stays 0, still a valid index in a list that has rows.
        if (unlocked) unlockedRow = index;
        auto& guide = *NewGuideProxy::getInstance();
        // Only the first row can be the guide's target. Touch on the list is turned off so that
        // the button handed to the guide cannot be scrolled away.
        if (index == 0 && guide.getCurGuideStepType() == kGuideStepType &&
            guide.getCurGuideStepKey() == kGuideStepKey) {
            list.setTouchEnabled(false);
            guide.checkGuide(kGuideStepKey, &widget<engine::Button>(row, "btn_attack"));
        }
        ++index;
    }
    rest(list, index, unlockedRow);
}

// Writes unlocked only when the monster has a config row; otherwise the false set by the caller
// stands and the button is disabled.
void PveInstanceLayer::fillRow(engine::Widget& row, int monsterId, bool& unlocked) {
    const MonsterItem* monster = monsterRow(monsterId);
    auto& level = widget<engine::Text>(&row, "word_level");
    auto& power = widget<engine::Text>(&row, "word_power");
    auto& name = widget<engine::Text>(&row, "word_name");
    engine::Widget& icon = widget(&row, "panel_icon");
    auto& attack = widget<engine::Button>(&row, "btn_attack");
    icon.removeAllChildren();
    icon.setTouchEnabled(false);
    const DataStruct::MonsterInfo* record = PVEProxy::getInstance()->getMonsterInfoByMonsterID(monsterId);
    // No record is treated as kill level 0. A letter other than s, a or b hides all three images.
    const char letter = PveRules::gradeLetter(record ? record->killLevel : 0);
    for (const char* grade = kGrades; *grade; ++grade)
        widget(&row, formatText("img_rank_%c", *grade)).setVisible(letter == *grade);
    if (!monster) {
        attack.setEnabled(false);
        return;
    }
    level.setString(formatText("%d", monster->m_Level));
    power.setString(formatText("%d", monster->m_Advise_Value));
    name.setString(BattleScreenKit::text(monster->m_Name));
    BattleScreenKit::putPicture(icon, monster->m_Picture, BattleScreenKit::kHeadMask, kPictureScale);
    // A front id of 0 means no monster has to be beaten first. Otherwise the row opens once that
    // monster has a record: with front id 7, a record for monster 7 is what counts.
    unlocked = monster->m_Front_Id == 0 || beaten(monster->m_Front_Id);
    attack.setEnabled(unlocked);
    attack.setTag(monsterId);
    // Capturing the reference by reference binds to the button itself and not to the local name,
    // so it stays valid after this method returns for as long as the button exists.
    BaseLayer::onClick(attack, [this, &attack] { onClick(attack); });
}

// Scrolls so that the furthest unlocked row comes into view, leaving the choice of position to
// listRest. The height of that one row stands for all, so the rows must be equally high.
void PveInstanceLayer::rest(engine::ListView& list, int rows, int unlocked) {
    // An empty list has no item 0 to measure.
    if (rows == 0) return;
    const float rowHeight = list.getItem(static_cast<std::size_t>(unlocked))->getContentSize().height;
    const float viewHeight = list.getContentSize().height;
    const engine::Size inner = list.getInnerContainerSize();
    // The inner height is set before any scrolling because both moves below depend on it; 10 rows
    // of 120 give 1200. A result of neither kind leaves the position alone.
    list.setInnerContainerSize({inner.width, rowHeight * static_cast<float>(rows)});
    const PveRules::ListRest rest = PveRules::listRest(rows, unlocked, rowHeight, viewHeight);
    if (rest.kind == PveRules::ListRest::offset) {
        list.setInnerContainerPosition({list.getInnerContainerPosition().x, rest.y});
    } else if (rest.kind == PveRules::ListRest::bottom) {
        list.jumpToBottom();
    }
}

void PveInstanceLayer::updatePveRankInfo(std::vector<DataStruct::PveRoleInfo> holders) {
    BattleScreenKit::fillFirstHolders(*this, holders);
}

void PveInstanceLayer::onClick(engine::Button& button) {
    BattleScreenKit::click();
    auto& guide = *NewGuideProxy::getInstance();
    // The same test that put the guide on the first row; the step is moved on before the popup
    // opens.
    if (guide.getCurGuideStepType() == kGuideStepType && guide.getCurGuideStepKey() == kGuideStepKey)
        guide.startNextStep(kGuideStepKey);
    // The button's tag is the monster id stored by fillRow, and the popup reads these four values
    // in this order.
    BattleScreenKit::openPopup(std::string(Res::path_PveMonsterLayer), "pveMonster.layerTitle",
                               Param::createParam(m_dungeonId, button.getTag(), m_x, m_y));
}
