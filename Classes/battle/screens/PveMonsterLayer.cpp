#include "battle/screens/PveMonsterLayer.h"

#include <Protocol/MsgDefine.pb.h>

#include "base/ResourceNames.h"
#include "battle/screens/BattleScreenKit.h"
#include "battle/screens/PveRules.h"
#include "battle/state/PVEProxy.h"
#include "config/ItemManager.h"
#include "config/TextFormat.h"
#include "config/rows/ArmyItem.h"
#include "config/rows/DropFirstItem.h"
#include "config/rows/MonsterItem.h"
#include "config/rows/SoldierItem.h"
#include "core/Param.h"
#include "core/message/Request.h"
#include "core/util/ImageLookup.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "progress/state/NewGuideProxy.h"
#include "world/screens/WorldPopupHeads.h"

namespace {

constexpr float kPictureScale = 41.0f / 60.0f;
constexpr float kTroopScale = 22.0f / 53.0f;
constexpr const char* kTroopMask = "items/item_skill_mask.png";
// The grade panels: not beaten, then S, A and B.
constexpr const char* kGradePanels = "0sab";

bool guideAtAttack() {
    auto& guide = *NewGuideProxy::getInstance();
    return guide.getCurGuideStepType() == PveMonsterLayer::kGuideStepType &&
           guide.getCurGuideStepKey() == PveMonsterLayer::kGuideStepKey;
}

}  // namespace

const std::string& PveMonsterLayer::getKey() {
    static const std::string key(Res::path_PveMonsterLayer);
    return key;
}

PveMonsterLayer::PveMonsterLayer() : BaseLayer(getKey()) {}

PveMonsterLayer::~PveMonsterLayer() {
    PVEProxy::getInstance()->m_firstHolderCallBack = nullptr;
    PVEProxy::getInstance()->m_monsterRecordCallBack = nullptr;
}

bool PveMonsterLayer::init() {
    if (!BaseLayer::init()) return false;
    Param::read(getParam(), m_dungeonId, m_monsterId, m_x, m_y);
    PVEProxy::getInstance()->m_firstHolderCallBack = [this](std::vector<DataStruct::PveRoleInfo> holders) {
        updatePveRankInfo(std::move(holders));
    };
    // After a fight the monster's grade, score and first holders change while the screen is open.
    PVEProxy::getInstance()->m_monsterRecordCallBack = [this] {
        initPanel();
        requestPveRank();
    };
    initPanel();
    requestPveRank();
    return true;
}

void PveMonsterLayer::initPanel() {
    const auto* monster = ItemManager::getInstance()->getItem<MonsterItem>(Item::IT_monster, m_monsterId);
    const DataStruct::MonsterInfo* record = PVEProxy::getInstance()->getMonsterInfoByMonsterID(m_monsterId);
    engine::Widget& info = widget("panel_info");
    engine::Widget& picture = widget(&info, "panel_icon");
    picture.removeAllChildren();
    picture.setTouchEnabled(false);
    for (int i = 1; i <= kTroopPanels; ++i) widget(formatText("panel_troop_%d", i)).setVisible(false);
    BattleScreenKit::resetFirstHolders(*this);

    engine::Widget& rates = widget("panel_rates");
    const char letter = PveRules::gradeLetter(record ? record->killLevel : 0);
    for (const char* grade = kGradePanels; *grade; ++grade) {
        const bool shown = *grade == '0' ? record == nullptr : letter == *grade;
        widget(&rates, formatText("panel_rates_%c", *grade)).setVisible(shown);
    }
    auto& attack = widget<engine::Button>(&rates, "btn_attack");
    engine::Widget& loot = widget("panel_loot");
    auto& sweep = widget<engine::Button>(&loot, "btn_sweep");
    attack.setTag(kAttackTag);
    sweep.setTag(kSweepTag);
    sweep.setEnabled(record != nullptr);
    BaseLayer::onClick(attack, [this, &attack] { onClick(attack); });
    BaseLayer::onClick(sweep, [this, &sweep] { onClick(sweep); });
    BaseLayer::onClick("btn_rank", [this] { onRankClick(); });
    widget<engine::Text>("word_myrank").setString(formatText("%d", record ? record->killScore : 0u));
    if (!monster) {
        attack.setEnabled(false);
        return;
    }
    BattleScreenKit::putPicture(picture, monster->m_Picture, BattleScreenKit::kHeadMask, kPictureScale);
    widget<engine::Text>(&info, "word_monster_name").setString(BattleScreenKit::text(monster->m_Name));
    widget<engine::Text>(&info, "word_level").setString(formatText("%d", monster->m_Level));
    fillTroops(monster->m_AmyId);
    widget<engine::Text>(&rates, "word_point").setString(formatText("%d", monster->m_Advise_Value));
    attack.setEnabled(monster->m_Front_Id == 0 ||
                      PVEProxy::getInstance()->getMonsterInfoByMonsterID(monster->m_Front_Id) != nullptr);
    if (guideAtAttack()) NewGuideProxy::getInstance()->checkGuide(kGuideStepKey, &attack);
    if (!record) fillFirstKillReward(monster->m_FirstKill);
    m_minPower = monster->m_Min_Value;
    widget<engine::Text>(&loot, "txt_minpoint").setString(formatText("%d", m_minPower));
    fillLoot(monster->m_Probably_Item);
}

void PveMonsterLayer::fillTroops(int armyId) {
    const auto* army = ItemManager::getInstance()->getItem<ArmyItem>(Item::IT_army, armyId);
    if (!army) return;
    const std::size_t shown = std::min<std::size_t>(army->m_Soldier.size(), kTroopPanels);
    for (std::size_t i = 0; i < shown; ++i) {
        engine::Widget& panel = widget(formatText("panel_troop_%d", static_cast<int>(i + 1)));
        panel.setVisible(true);
        engine::Widget& head = widget(&panel, "panel_icon");
        head.removeAllChildren();
        head.setTouchEnabled(false);
        const int soldierId = army->m_Soldier[i];
        WorldPopupHeads::putMasked(head, WorldPopupHeads::soldierHeadPath(soldierId), kTroopMask, kTroopScale);
        const int count = i < army->m_SoldierNum.size() ? army->m_SoldierNum[i] : 0;
        widget<engine::Text>(&panel, "word_amount").setString(formatText("%d", count));
        const auto* soldier = ItemManager::getInstance()->getItem<SoldierItem>(Item::IT_soldier, soldierId);
        if (soldier) {
            widget<engine::ImageView>(&panel, "img_level")
                .loadTexture(Utils::getImagePath(formatText("img_levels_%d", soldier->m_Level)),
                             engine::ImageSource::frame);
        }
    }
}

void PveMonsterLayer::fillFirstKillReward(int dropFirstId) {
    const auto* drop = ItemManager::getInstance()->getItem<DropFirstItem>(Item::IT_dropfirst, dropFirstId);
    if (!drop) return;
    engine::Widget& unbeaten = widget(&widget("panel_rates"), "panel_rates_0");
    for (int k = 1; k <= kSlots; ++k) {
        engine::Widget& slot = widget(&unbeaten, formatText("panel_item_%d", k));
        engine::Widget& icon = widget(&slot, "panel_icon");
        icon.removeAllChildren();
        BattleScreenKit::putItemIcon(icon, drop->getFucReturnByName(formatText("getItem%dtype", k)),
                                     drop->getFucReturnByName(formatText("getItem%d", k)));
        widget<engine::Text>(&slot, "word_amount")
            .setString(formatText("%d", drop->getFucReturnByName(formatText("getItem%dcount", k))));
    }
}

void PveMonsterLayer::fillLoot(const std::vector<int>& goods) {
    engine::Widget& loot = widget("panel_loot");
    for (int k = 1; k <= kSlots; ++k) {
        engine::Widget& icon = widget(&widget(&loot, formatText("panel_item_%d", k)), "panel_icon");
        icon.removeAllChildren();
        if (static_cast<std::size_t>(k) <= goods.size())
            BattleScreenKit::putItemIcon(icon, 0, goods[static_cast<std::size_t>(k - 1)]);
    }
}

void PveMonsterLayer::requestPveRank() {
    MsgProto::MsgC2SReqPveFirst request;
    request.set_m_dungeonid(static_cast<std::uint32_t>(m_dungeonId));
    request.set_m_monsterid(static_cast<std::uint32_t>(m_monsterId));
    request.set_m_ranktype(MsgProto::E_Monster);
    sendRequest(request, false);
}

void PveMonsterLayer::updatePveRankInfo(std::vector<DataStruct::PveRoleInfo> holders) {
    BattleScreenKit::fillFirstHolders(*this, holders);
}

void PveMonsterLayer::onClick(engine::Button& button) {
    BattleScreenKit::click();
    if (guideAtAttack()) NewGuideProxy::getInstance()->startNextStep(kGuideStepKey);
    const bool challenge = button.getTag() == kAttackTag;
    BattleScreenKit::openPopup(std::string(Res::path_ArmyAttackLayer), "Army.layerTitle",
                               Param::createParam(challenge, m_monsterId, m_x, m_y, m_minPower));
}

void PveMonsterLayer::onRankClick() {
    BattleScreenKit::click();
    BattleScreenKit::openPopup(std::string(Res::path_PveRankingPopup), "pverank.layerTitle",
                               Param::createParam(m_dungeonId, m_monsterId));
}
