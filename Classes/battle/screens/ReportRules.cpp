#include "battle/screens/ReportRules.h"

#include <cmath>

#include "config/ItemManager.h"
#include "config/TextFormat.h"
#include "config/rows/TurretItem.h"
#include "core/util/FigureText.h"

namespace ReportRules {

namespace {

enum Result { kAttackWon = 1, kAttackLost = 2, kDefenceWon = 3, kDefenceLost = 4 };

}  // namespace

std::optional<ResultLook> rowResult(int result) {
    switch (result) {
        case kAttackWon: return ResultLook{"AttackWin.fightReportInfo", kRowWin, "getresource.FightReportLayer", true};
        case kAttackLost:
            return ResultLook{"AttackLose.fightReportInfo", kRowLoss, "getresource.FightReportLayer", false};
        case kDefenceWon: return ResultLook{"DefWin.fightReportInfo", kRowWin, "loseresource.FightReportLayer", true};
        case kDefenceLost:
            return ResultLook{"DefLose.fightReportInfo", kRowLoss, "loseresource.FightReportLayer", false};
    }
    return std::nullopt;
}

std::optional<ResultLook> detailResult(int result) {
    switch (result) {
        case kAttackWon: return ResultLook{"AttackWin.fightReportInfo", kDetailWin, "Gain.fightReportInfo", true};
        case kAttackLost: return ResultLook{"AttackLose.fightReportInfo", kDetailLoss, "Gain.fightReportInfo", false};
        case kDefenceWon: return ResultLook{"DefWin.fightReportInfo", kDetailWin, "Lose.fightReportInfo", true};
        case kDefenceLost: return ResultLook{"DefLose.fightReportInfo", kDetailLoss, "Lose.fightReportInfo", false};
    }
    return std::nullopt;
}

bool ownSideIsAttacker(int result) {
    return result != kDefenceWon && result != kDefenceLost;
}

const char* fightTypeText(int fightType) {
    switch (fightType) {
        case 1: return "CastleAttack.fightReportInfo";
        case 2: return "WildAttack.fightReportInfo";
        case 3: return "BossAttack.fightReportInfo";
    }
    return nullptr;
}

namespace {

constexpr const char* kFoodIcon = "normal/icon_food.png";
constexpr const char* kIronIcon = "normal/icon_iron.png";
constexpr const char* kCrystalIcon = "normal/icon_crystal.png";
constexpr const char* kGoldIcon = "normal/icon_gold.png";
// The super mines of the three resources come after the five plain kinds.
constexpr int kFirstSuperMine = 8;

}  // namespace

ResourceLook scoutResourceLook(int resourceType) {
    switch (resourceType) {
        case 1: return {"eth.warreport", "eth.warreport", kFoodIcon};
        case 2: return {"pra.warreport", "pra.warreport", kIronIcon};
        case 3: return {"psi.warreport", "psi.warreport", kCrystalIcon};
        case 4: return {"crystal.warreport", "crystal.warreport", kGoldIcon};
        case 5: return {"Bullet.warreport", "Bullet.warreport", kCrystalIcon};
    }
    return {{}, {}, kCrystalIcon};
}

ResourceLook gatheringLook(int resourceType, const std::string& rowName) {
    if (resourceType >= kFirstSuperMine && resourceType < kFirstSuperMine + 3) {
        ResourceLook plain = scoutResourceLook(resourceType - kFirstSuperMine + 1);
        plain.name = rowName;
        return plain;
    }
    return scoutResourceLook(resourceType);
}

const char* scoutFailureText(int failureType) {
    switch (failureType) {
        case 1: return "reportfailedprotted.InvestigateReportLayer";
        case 2: return "reportfailedstopinvest.InvestigateReportLayer";
    }
    return "reportfailedradarLv.InvestigateReportLayer";
}

int redPointOfKind(int kind) {
    switch (kind) {
        case 2: return 1;
        case 3: return 2;
        case 1: return 3;
        case 4: return 4;
    }
    return 0;
}

SectionPlan sectionsOfSpyType(int spyType) {
    switch (spyType) {
        case 1: return {{"resources", "troops", "reinforcement", "tower", "troops_attributes", "skill"}, {}, false};
        case 2:
            return {
                {"resources", "troops", "troops_attributes", "skill"}, {"reinforcement", "tower", "defence_hp"}, true};
        case 3:
        case 4:
            return {
                {"reinforcement"}, {"resources", "troops", "troops_attributes", "skill", "tower", "defence_hp"}, false};
    }
    return {};
}

std::string nameWithTag(const std::string& name, const std::string& guildShortName) {
    return Utils::guildTaggedName(guildShortName, name);
}

std::string placeName(const std::string& sent, int x, int y) {
    for (const Item* row : ItemManager::getInstance()->getSortedTableWithId(Item::IT_turret)) {
        const auto* turret = static_cast<const TurretItem*>(row);
        if (turret->m_PosX == x && turret->m_PosY == y && !turret->m_TurretName.empty()) return turret->m_TurretName;
    }
    return sent;
}

std::string attributeText(int value) {
    return formatText("+%.2f%%", static_cast<double>(value) / 100.0);
}

std::string lossText(long long lost) {
    return lost == 0 ? std::string("0") : formatText("-%lld", lost);
}

bool stillATap(engine::Vec2 began, engine::Vec2 now) {
    return std::hypot(now.x - began.x, now.y - began.y) < kTapSlop;
}

bool sectionIsOpen(float sectionHeight, float titleHeight) {
    return std::abs(sectionHeight - titleHeight) > kFoldedSlack;
}

std::optional<std::size_t> entryOfRow(std::size_t count, std::ptrdiff_t row) {
    if (row < 0 || static_cast<std::size_t>(row) >= count) return std::nullopt;
    return count - 1 - static_cast<std::size_t>(row);
}

std::vector<PveReward> pveRewards(const std::map<int, int>& goods, const std::map<int, int>& equipment) {
    std::vector<PveReward> rewards;
    for (const auto& [id, count] : goods) {
        if (rewards.size() == kMaxPveRewards) return rewards;
        rewards.push_back({false, id, count});
    }
    for (const auto& [id, count] : equipment) {
        if (rewards.size() == kMaxPveRewards) return rewards;
        rewards.push_back({true, id, count});
    }
    return rewards;
}

}  // namespace ReportRules
