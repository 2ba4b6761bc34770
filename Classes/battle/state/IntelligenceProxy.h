// The store of the player's reports: one list of short entries per report kind, filled page by page from the
// server's answers, the single-slot hand-over of a full battle or scout report to the screen waiting for it, the
// deletions, and the detail of an incoming army for the attack warning.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "base/LoginReset.h"
#include "base/Singleton.h"
#include "battle/state/ReportRecords.h"

class IntelligenceProxy : public Singleton<IntelligenceProxy> {
public:
    using PageCallBack = std::function<void()>;
    using FightReportCallBack = std::function<void(const DataStruct::FightReportInfo&)>;
    using ScoutReportCallBack = std::function<void(const DataStruct::InvestigateDetailReport&)>;

    ~IntelligenceProxy() override = default;

    // Requests. The page request stores the kind whatever it is and sends for kinds 1 to 4 only.
    void getReport(DataStruct::BriefReportType kind, int index);
    // The largest id held in the kind's list (the next page's index); 0 when empty or for another kind.
    int getCurpageMinID(DataStruct::BriefReportType kind) const;
    void getReportDetail(DataStruct::BriefReportType kind, int id, int roleId);
    void delReport(DataStruct::BriefReportType kind, const std::vector<int>& ids, bool all);
    void getBattleWarning(int armyId);

    // The lists and every callback go; the requested kind and the manage mode stay.
    void clear();

    // The page callback of a kind, set by the list page `owner`. A page that leaves empties it only while it is
    // still its own: the page that replaced it (the same tab shown again within the slide) keeps its callback.
    void setPageCallBack(DataStruct::BriefReportType kind, const void* owner, PageCallBack callBack);
    void releasePageCallBack(DataStruct::BriefReportType kind, const void* owner);
    // The four page callbacks empty, as a tab switch wants them.
    void clearPageCallBacks();

    // The answer to a read mark of the battle (red-point tag 1) or scout (2) reports: the named entries, or all of
    // that list, become read and are no longer selected.
    void markRead(int redPointTag, const std::vector<int>& ids, bool all);

    // Server messages.
    void handleMsgS2CAckReport(const unsigned char* body, unsigned short length);
    void handleMsgS2CAckFightReport(const unsigned char* body, unsigned short length);
    void handleMsgS2CAckInvestReport(const unsigned char* body, unsigned short length);
    void handleMsgS2CAckDelReport(const unsigned char* body, unsigned short length);
    void handleMsgS2CAckIntelligenceDetail(const unsigned char* body, unsigned short length);

    // By report id, ascending; the pages show them from the largest id down. An entry once held is never changed by
    // a later page; the pages and the hub write the read and selected flags.
    std::map<int, DataStruct::FightReportBriefInfo> m_battleReports;
    std::map<int, DataStruct::InvestageReportBriefInfo> m_scoutReports;
    std::map<int, DataStruct::CollectionReportInfo> m_gatheringReports;
    std::map<int, DataStruct::FightReportBriefInfo> m_pveReports;

    // Set by the open list page of each kind.
    PageCallBack m_battleCallBack;
    PageCallBack m_scoutCallBack;
    PageCallBack m_gatheringCallBack;
    PageCallBack m_pveCallBack;
    // Set by the screen waiting for a full report.
    FightReportCallBack m_fightReportCallBack;
    ScoutReportCallBack m_scoutDetailCallBack;

    int m_requestedKind = 0;
    // The report pages show their selection boxes.
    bool m_manageMode = false;

private:
    void callPageCallBacks() const;
    PageCallBack* pageCallBackOf(int kind);

    // Beside each page callback, the page that set it; by kind 1 to 4.
    const void* m_pageOwners[DataStruct::BRT_pve + 1] = {};
    LoginResetEntry m_loginReset{LoginResetStep::intelligence, [this] { clear(); }};
};
