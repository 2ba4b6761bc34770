// Copies of the server's mail node into the client's mail record.
#pragma once

namespace DataStruct {
struct EmailInfo;
}

namespace MsgProto {
class MailNode;
}

namespace Utils {

// Overwrites the record; the sender and receiver, the share flags and the template id only when the node carries
// them, so a refilled record keeps what the new node lacks.
void initializeEmailInfo(DataStruct::EmailInfo* info, const MsgProto::MailNode& mail);

}  // namespace Utils
