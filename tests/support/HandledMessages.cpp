/*
 * Walks the generated message index to pair bound ids with their protobuf descriptors, and builds
 * packets of id plus body in memory for the same registry, with no connection needed.
 */
#include "support/HandledMessages.h"

#include <google/protobuf/descriptor.h>

#include <Protocol/MsgIndex.pb.h>

#include <string_view>

#include "net/connection/MessageHandle.h"
#include "net/connection/NetworkPacket.h"
#include "net/connection/WireFrame.h"

std::vector<HandledMessage> handledMessages() {
    std::vector<HandledMessage> handled;
    const google::protobuf::EnumDescriptor& index = *MsgProto::MsgIndex_descriptor();
    const auto& pool = *google::protobuf::DescriptorPool::generated_pool();
    const auto registry = MessageHandle::getInstance();
    constexpr std::string_view kPrefix = "MSG_";
    for (int value = 0; value < index.value_count(); ++value) {
        const google::protobuf::EnumValueDescriptor& entry = *index.value(value);
        const auto id = static_cast<std::uint16_t>(entry.number());
        if (!registry->isBound(id) || !entry.name().starts_with(kPrefix)) continue;
        // An entry MSG_Foo looks up MsgProto.Foo; when the generated pool has no type of that name
        // the result is null and the entry is left out.
        const auto* type = pool.FindMessageTypeByName("MsgProto." + entry.name().substr(kPrefix.size()));
        if (type) handled.push_back({id, type});
    }
    return handled;
}

void handToRegistry(std::uint16_t id, const std::string& body) {
    std::string frame(WireFrame::kIdSize, '\0');
    WireFrame::writeU16(reinterpret_cast<unsigned char*>(frame.data()), id);
    frame += body;
    // The size is passed in 16 bits, so id and body together must not exceed 65535 bytes.
    const NetworkPacket packet(reinterpret_cast<const unsigned char*>(frame.data()),
                               static_cast<std::uint16_t>(frame.size()));
    MessageHandle::getInstance()->handSocketPacket(packet);
}
