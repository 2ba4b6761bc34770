// The local server's mother ships: one is built from exactly the number of pieces its row asks, once.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <gtest/gtest.h>

#include "PlayerServerTest.h"

namespace {

class MotherShipFeatureTest : public PlayerServerTest {};

TEST_F(MotherShipFeatureTest, AMotherShipIsBuiltFromExactlyTheNumberOfPiecesItsRowAsks) {
    constexpr std::uint32_t kDreadnoughtPiece = 103102, kLeviathanPiece = 103103;
    const auto use = [this](std::uint32_t id, std::uint32_t count) {
        MsgProto::MsgC2SUseItem request;
        request.set_m_itemid(id);
        request.set_m_itemnum(count);
        send(request);
        return updates(drain());
    };
    ASSERT_EQ(held(kDreadnoughtPiece), 20u);
    ASSERT_EQ(held(kLeviathanPiece), 12u);
    // Too few pieces, or more than the row asks, build nothing and take nothing.
    EXPECT_TRUE(use(kLeviathanPiece, 12).empty());
    EXPECT_TRUE(use(kDreadnoughtPiece, 19).empty());
    give(kDreadnoughtPiece, 5);
    EXPECT_TRUE(use(kDreadnoughtPiece, 25).empty());
    EXPECT_EQ(held(kDreadnoughtPiece), 25u);

    const auto built = use(kDreadnoughtPiece, 20);
    ASSERT_TRUE(built.count(Update::E_AircraftData));
    const auto ships = parsed<MsgProto::AircraftData>(built.at(Update::E_AircraftData));
    ASSERT_EQ(ships.m_aircrafts_size(), 1);
    EXPECT_EQ(ships.m_aircrafts(0).m_tableid(), 2u);
    EXPECT_EQ(held(kDreadnoughtPiece), 5u);
    EXPECT_EQ(snapshot().m_city().m_aircraft_data().m_aircrafts_size(), 1);
    // A ship is built once.
    give(kDreadnoughtPiece, 15);
    EXPECT_TRUE(use(kDreadnoughtPiece, 20).empty());
}

}  // namespace
