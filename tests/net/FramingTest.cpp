// The wire frame both ways: framing outgoing messages, and cutting the received stream into frames.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Protocol/MsgDefine.pb.h"
#include "net/connection/ReceiveBuffer.h"
#include "net/connection/WireFrame.h"

namespace {

using Bytes = std::vector<unsigned char>;

// A frame as the server would write it: length field, id, body.
Bytes frame(std::uint16_t id, const Bytes& body) {
    const auto length = static_cast<std::uint16_t>(body.size() + 2);
    Bytes bytes{static_cast<unsigned char>(length & 0xFF), static_cast<unsigned char>(length >> 8),
                static_cast<unsigned char>(id & 0xFF), static_cast<unsigned char>(id >> 8)};
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

Bytes join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Feeds the chunks one read at a time and collects what comes out, each packet as its id and body bytes.
std::vector<Bytes> cut(ReceiveBuffer& buffer, const std::vector<Bytes>& chunks) {
    std::vector<Bytes> packets;
    for (const Bytes& chunk : chunks) {
        const auto space = buffer.freeSpace();
        EXPECT_LE(chunk.size(), space.size());
        std::copy(chunk.begin(), chunk.end(), space.begin());
        buffer.commit(chunk.size(), [&packets](NetworkPacket packet) {
            packets.emplace_back(packet.m_bytes.get(), packet.m_bytes.get() + packet.m_length);
        });
    }
    return packets;
}

// A frame as the socket hands it on: without its length field.
Bytes packetOf(std::uint16_t id, const Bytes& body) {
    const Bytes whole = frame(id, body);
    return Bytes(whole.begin() + 2, whole.end());
}

Bytes bytesOf(const NetworkPacket& packet) {
    return Bytes(packet.m_bytes.get(), packet.m_bytes.get() + packet.m_length);
}

TEST(WireFrame, FramesMessagesLittleEndianWithTheirLengthAndId) {
    EXPECT_EQ(bytesOf(*WireFrame::encode(107, MsgProto::MsgC2SHeartBeat())), (Bytes{0x02, 0x00, 0x6B, 0x00}));

    MsgProto::MsgC2SReqGM command;
    command.set_m_gm_command("a");  // field 1, length 1: a body of three bytes
    EXPECT_EQ(bytesOf(*WireFrame::encode(1501, command)), (Bytes{0x05, 0x00, 0xDD, 0x05, 0x0A, 0x01, 'a'}));
}

TEST(WireFrame, TakesBodiesUpToTheLargestThatFitsOneFrameAndDropsLargerOnes) {
    // Tag, three bytes of length, then the text: a body of text + 4 bytes.
    MsgProto::MsgC2SReqGM command;
    command.set_m_gm_command(std::string(WireFrame::kMaxBodySize - 4, 'x'));
    const auto largest = WireFrame::encode(2101, command);
    ASSERT_TRUE(largest);
    EXPECT_EQ(largest->m_length, 65535);
    EXPECT_EQ(WireFrame::readU16(largest->m_bytes.get()), 65533);

    command.set_m_gm_command(std::string(WireFrame::kMaxBodySize - 3, 'x'));
    EXPECT_FALSE(WireFrame::encode(2101, command));
}

TEST(ReceiveBuffer, DeliversFramesWholeAndInOrderWhereverTheStreamIsSplit) {
    const Bytes stream = join({frame(102, {1, 2, 3}), frame(108, {}), frame(1502, {9, 8, 7, 6, 5})});
    const std::vector<Bytes> expected{packetOf(102, {1, 2, 3}), packetOf(108, {}), packetOf(1502, {9, 8, 7, 6, 5})};
    for (std::size_t first = 0; first <= stream.size(); ++first) {
        for (std::size_t second = first; second <= stream.size(); ++second) {
            ReceiveBuffer buffer;
            const auto packets = cut(buffer, {Bytes(stream.begin(), stream.begin() + first),
                                              Bytes(stream.begin() + first, stream.begin() + second),
                                              Bytes(stream.begin() + second, stream.end())});
            EXPECT_EQ(packets, expected) << "split at " << first << " and " << second;
            EXPECT_EQ(buffer.size(), 0u);
        }
    }
}

TEST(ReceiveBuffer, HoldsAnUnfinishedFrameAndItsLoneLengthByteForTheNextRead) {
    ReceiveBuffer buffer;
    const Bytes next = frame(103, {4, 4});
    EXPECT_EQ(cut(buffer, {join({frame(102, {1}), Bytes{next[0]}})}), std::vector<Bytes>{packetOf(102, {1})});
    EXPECT_EQ(buffer.size(), 1u);
    EXPECT_EQ(cut(buffer, {Bytes(next.begin() + 1, next.end())}), std::vector<Bytes>{packetOf(103, {4, 4})});
}

TEST(ReceiveBuffer, ConsumesAndDropsFramesTooShortForAnId) {
    ReceiveBuffer buffer;
    const Bytes stream = join({Bytes{0x00, 0x00}, frame(102, {1}), Bytes{0x01, 0x00, 0x66}, frame(108, {})});
    EXPECT_EQ(cut(buffer, {stream}), (std::vector<Bytes>{packetOf(102, {1}), packetOf(108, {})}));
    EXPECT_EQ(buffer.size(), 0u);
}

TEST(ReceiveBuffer, AFrameOfLength65534FillsItExactlyAndOneOf65535NeverCompletes) {
    ReceiveBuffer buffer;
    Bytes largest = frame(102, Bytes(65532, 0x5A));
    ASSERT_EQ(largest.size(), WireFrame::kReceiveBufferSize);
    const auto packets = cut(buffer, {largest});
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].size(), 65534u);

    Bytes tooLong = frame(102, Bytes(65532, 0x5A));
    tooLong[0] = 0xFF;  // length field 65,535: one byte more than the buffer holds
    EXPECT_TRUE(cut(buffer, {tooLong}).empty());
    EXPECT_TRUE(buffer.isFull());
}

// Cutting must not move the rest of the buffer after every frame: a full buffer of small frames would then cost
// its size squared. What is moved is only the unfinished frame at the end, once per read.
TEST(ReceiveBuffer, CutsABufferFullOfFramesMovingOnlyTheUnfinishedRest) {
    const Bytes one = frame(108, {});
    const Bytes next = frame(102, {1, 2, 3});
    Bytes stream;
    while (stream.size() + one.size() + 3 <= WireFrame::kReceiveBufferSize)
        stream.insert(stream.end(), one.begin(), one.end());
    const std::size_t frames = stream.size() / one.size();
    stream.insert(stream.end(), next.begin(), next.begin() + 3);

    ReceiveBuffer buffer;
    std::size_t delivered = 0;
    std::copy(stream.begin(), stream.end(), buffer.freeSpace().begin());
    buffer.commit(stream.size(), [&delivered](NetworkPacket) { ++delivered; });
    EXPECT_EQ(delivered, frames);
    EXPECT_EQ(buffer.size(), 3u);
    EXPECT_EQ(buffer.bytesMoved(), 3u) << "only the three bytes of the unfinished frame move to the front";

    // The rest of that frame completes it in place; a read that ends on a frame's end moves nothing.
    EXPECT_EQ(cut(buffer, {Bytes(next.begin() + 3, next.end())}), std::vector<Bytes>{packetOf(102, {1, 2, 3})});
    EXPECT_EQ(buffer.size(), 0u);
    EXPECT_EQ(buffer.bytesMoved(), 3u);
}

}  // namespace
