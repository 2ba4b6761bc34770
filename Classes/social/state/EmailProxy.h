// The client's copy of the mailbox: one list per mail type, newest first, merged from the server's pages and kept
// current by its answers and by read marks. The mail screens hear of changes through the observer list; the data
// of every notification points to a DataStruct::EmailNotice, valid during the call.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "base/LoginReset.h"
#include "base/Singleton.h"
#include "core/CallBackProxy.h"
#include "social/state/EmailRecords.h"

class EmailProxy : public Singleton<EmailProxy>, public CallBackProxy<DataStruct::EmailCallBackType> {
public:
    using EmailList = std::vector<std::unique_ptr<DataStruct::EmailInfo>>;

    // The mailbox keeps this many of each type when it closes.
    static constexpr std::size_t kKeptMails = 30;

    ~EmailProxy() override = default;

    // Created empty on first access; the screens read and copy it.
    EmailList& getEmailVecByType(DataStruct::EmailInfo::EmailType type);
    void reserveSomeEmail();
    void clear();
    // The read-mark answer for a mail red-point tag (8 system, 9 guild, 10 event).
    void updEmailReadState(int tag, const std::vector<int>& ids, bool all);

    void handleMsgS2CGetMail(const unsigned char* body, unsigned short length);
    void handleMsgS2CGetMailItem(const unsigned char* body, unsigned short length);
    void handleMsgS2CDelMail(const unsigned char* body, unsigned short length);
    void handleMsgS2CMailOneKey(const unsigned char* body, unsigned short length);
    void handleMsgS2CMailShared(const unsigned char* body, unsigned short length);

private:
    void notify(DataStruct::EmailCallBackType kind, int type, const std::vector<int>* ids);

    std::unordered_map<int, EmailList> m_emails;
    LoginResetEntry m_loginReset{LoginResetStep::mail, [this] { clear(); }};
};
