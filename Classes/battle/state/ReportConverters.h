// Copies of the server's report structures into the client's report records.
#pragma once

namespace DataStruct {
struct CollectionReportInfo;
struct FightReportBriefInfo;
struct FightReportInfo;
struct FightReportPVEInfo;
struct InvestageReportBriefInfo;
struct InvestigateArmy;
struct InvestigateDetailReport;
}  // namespace DataStruct

namespace MsgProto {
class ArmyInvestReport;
class FightReport;
class FightReportMini;
class FightReportPVE;
class InvestigationReport;
class InvestReportMini;
class ResReport;
}  // namespace MsgProto

namespace Utils {

void initializeCollectionReport(DataStruct::CollectionReportInfo& info, const MsgProto::ResReport& report);
// The kind follows the monster: PVE when the PVE part names one, else battle.
void initializeFightReportBrief(DataStruct::FightReportBriefInfo& info, const MsgProto::FightReportMini& report);
void initializeInvestReportBrief(DataStruct::InvestageReportBriefInfo& info, const MsgProto::InvestReportMini& report);
void initializeFightReport(DataStruct::FightReportInfo& info, const MsgProto::FightReport& report);
void initializeInvestigateDetailReport(DataStruct::InvestigateDetailReport& info,
                                       const MsgProto::InvestigationReport& report);
// `withExp`: list entries carry the experience, full reports do not.
void initializeFightReportPVE(DataStruct::FightReportPVEInfo& info, const MsgProto::FightReportPVE& pve, bool withExp);
void initializeInvestigateArmy(DataStruct::InvestigateArmy& army, const MsgProto::ArmyInvestReport& report);

}  // namespace Utils
