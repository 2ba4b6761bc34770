// Copies of the server's gift structures into the client's gift records.
#pragma once

namespace DataStruct {
struct GiftInfo;
struct GiftPackInfo;
}  // namespace DataStruct

namespace MsgProto {
class GiftNode;
class GiveGiftNode;
}  // namespace MsgProto

namespace Utils {

void initializeGiftPackInfo(DataStruct::GiftPackInfo* info, const MsgProto::GiftNode& gift);
void initializeGiftInfo(DataStruct::GiftInfo* info, const MsgProto::GiveGiftNode& gift);

}  // namespace Utils
