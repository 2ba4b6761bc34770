// Copies of the server's chat structures into the client's records. A received text leaves here with its blocked
// words masked, so every stored message is filtered once.
#pragma once

namespace DataStruct {
struct ChatInfo;
struct PrivateChatterInfo;
}  // namespace DataStruct

namespace MsgProto {
class TalkNode;
class ChatterInfo;
}  // namespace MsgProto

namespace Utils {

void initializeChatInfo(DataStruct::ChatInfo& info, const MsgProto::TalkNode& node);
void initializePrivateChatterInfo(DataStruct::PrivateChatterInfo& info, const MsgProto::ChatterInfo& chatter);

}  // namespace Utils
