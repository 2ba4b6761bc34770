/*
 * Turns mail records into display text and into lists of ids without keeping any state: the
 * record, the selection and the text table, as a look-up, come in as arguments. Only a mail
 * flagged isLocal goes through the look-up; another mail's stored text is used as it is. Content
 * is filled first and then broken into lines, while titles and sender names go the other way and
 * are flattened by oneLine. The button filters keep the order of the selection.
 */
#include "social/screens/EmailRules.h"

namespace EmailRules {

namespace {
constexpr std::string_view kSlot = "%s";
constexpr std::string_view kEscapedBreak = "\\n";
}  // namespace

std::string fillParams(std::string text, const std::vector<std::string>& params, const LookUp& lookUp) {
    std::size_t from = 0;
    for (const std::string& param : params) {
        const std::size_t at = text.find(kSlot, from);
        if (at == std::string::npos) break;
        const std::string value = lookUp(param);
        text.replace(at, kSlot.size(), value);
        // Going on behind the inserted value keeps a "%s" inside it from being taken for the next
        // slot: "%s hit %s" with "A%s" and "B" gives "A%s hit B".
        from = at + value.size();
    }
    return text;
}

std::string breakLines(std::string text) {
    for (std::size_t at = text.find(kEscapedBreak); at != std::string::npos; at = text.find(kEscapedBreak, at + 1))
        text.replace(at, kEscapedBreak.size(), "\n");
    return text;
}

std::string content(const DataStruct::EmailInfo& mail, const LookUp& lookUp) {
    if (mail.content.empty()) return {};
    std::string text = mail.content;
    if (mail.isLocal) text = fillParams(lookUp(text), mail.params, lookUp);
    // Breaking lines after the parameters are in also turns an escaped break that came with a
    // parameter.
    return breakLines(std::move(text));
}

std::string oneLine(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool inBreak = false;
    for (const char c : text) {
        const bool lineBreak = c == '\n' || c == '\r';
        if (!lineBreak)
            out += c;
        else if (!inBreak)
            out += ' ';
        // Remembering the last character makes "A\r\n\nB" come out as "A B", with one blank for
        // three break characters.
        inBreak = lineBreak;
    }
    return out;
}

std::string title(const DataStruct::EmailInfo& mail, const LookUp& lookUp) {
    return oneLine(mail.isLocal ? lookUp(mail.title) : mail.title);
}

std::string senderName(const DataStruct::EmailInfo& mail, const LookUp& lookUp) {
    return oneLine(mail.isLocal ? lookUp(mail.senderName) : mail.senderName);
}

int redPointTag(int mailType) {
    switch (mailType) {
        case DataStruct::EmailInfo::ET_system: return 8;
        case DataStruct::EmailInfo::ET_guild: return 9;
        case DataStruct::EmailInfo::ET_event: return 10;
        default: return 0;
    }
}

int mailTypeOfTag(int tag) {
    for (const int type :
         {DataStruct::EmailInfo::ET_system, DataStruct::EmailInfo::ET_guild, DataStruct::EmailInfo::ET_event})
        if (redPointTag(type) == tag) return type;
    return 0;
}

std::string detailTitleKey(int mailType) {
    switch (mailType) {
        case DataStruct::EmailInfo::ET_system: return "SystemName.Email";
        case DataStruct::EmailInfo::ET_guild: return "GuildName.Email";
        case DataStruct::EmailInfo::ET_event: return "EventName.Email";
        default: return {};
    }
}

bool attachmentsWaiting(const DataStruct::EmailInfo& mail) {
    // A mail without attachments never waits, whatever its state, so toDelete lets it go even
    // while it is unread.
    return mail.hasAttach() && mail.state != DataStruct::EmailInfo::ST_taken;
}

std::vector<int> toCollect(const std::vector<DataStruct::EmailInfo>& selected) {
    std::vector<int> ids;
    for (const auto& mail : selected)
        if (attachmentsWaiting(mail)) ids.push_back(mail.mailId);
    return ids;
}

std::vector<int> toRead(const std::vector<DataStruct::EmailInfo>& selected) {
    std::vector<int> ids;
    for (const auto& mail : selected)
        if (mail.state == DataStruct::EmailInfo::ST_new) ids.push_back(mail.mailId);
    return ids;
}

std::vector<int> toDelete(const std::vector<DataStruct::EmailInfo>& selected, bool& heldBack) {
    // Cleared first, so that a value left from the caller's earlier use cannot survive a run that
    // holds nothing back.
    heldBack = false;
    std::vector<int> ids;
    for (const auto& mail : selected) {
        // A mail whose attachments wait (state below 3) is kept.
        if (attachmentsWaiting(mail)) {
            heldBack = true;
            continue;
        }
        ids.push_back(mail.mailId);
    }
    return ids;
}

}  // namespace EmailRules
