// The mail screens' rules: the text a mail shows, the red-point tag and the title of a mail type, and which of the
// selected mails each manage button acts on.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "social/state/EmailRecords.h"

namespace EmailRules {

// A text-table look-up that gives the key itself for a key it lacks.
using LookUp = std::function<std::string(const std::string&)>;

// Fills each "%s" in order, from the start, with the next parameter's text (the parameter itself when it names
// no text), searching on after the inserted text; parameters beyond the slots are left out.
std::string fillParams(std::string text, const std::vector<std::string>& params, const LookUp& lookUp);
// Every backslash followed by "n" becomes a line break.
std::string breakLines(std::string text);
// What the detail shows: the content, for a local mail its text with the parameters filled, lines broken.
std::string content(const DataStruct::EmailInfo& mail, const LookUp& lookUp);
// Each run of line breaks becomes one blank, so that a name or a title is drawn on the one line its row has.
std::string oneLine(const std::string& text);
// The title and the sender name, looked up for a local mail, on one line.
std::string title(const DataStruct::EmailInfo& mail, const LookUp& lookUp);
std::string senderName(const DataStruct::EmailInfo& mail, const LookUp& lookUp);

// The red-point tag of a mail type: 8 system, 9 guild, 10 event; 0 for another type. And back.
int redPointTag(int mailType);
int mailTypeOfTag(int tag);
// The detail's title key for the tab's type ("SystemName.Email" ...); empty for another type.
std::string detailTitleKey(int mailType);

// Attachments that wait to be taken.
bool attachmentsWaiting(const DataStruct::EmailInfo& mail);

// The ids of the selected mails that each button sends: attachments to take, unread ones to read, and the ones
// that may be deleted (`heldBack` tells whether a mail with waiting attachments was left out).
std::vector<int> toCollect(const std::vector<DataStruct::EmailInfo>& selected);
std::vector<int> toRead(const std::vector<DataStruct::EmailInfo>& selected);
std::vector<int> toDelete(const std::vector<DataStruct::EmailInfo>& selected, bool& heldBack);

}  // namespace EmailRules
