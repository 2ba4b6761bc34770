// The local server's crediting of resources: each of the four stops at the largest figure it counts instead of
// wrapping round, and reports what is held.
#include <Protocol/MsgDefine.pb.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "server/PlayerUpdate.h"

namespace {

using Update = MsgProto::MsgS2CUpdateRoleInfo;

// Food, iron and crystal are counted in 64 bits and gold in 32, so the cases below have two
// ceilings.
constexpr std::uint64_t kMax64 = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint64_t kMax32 = std::numeric_limits<std::uint32_t>::max();

// Any kind other than the three named reads as gold, and gold is read from the role, not from the
// copy that hold() also puts into the city.
std::uint64_t held(const MsgProto::MsgS2CAckRoleInfo& player, std::uint32_t kind) {
    switch (kind) {
        case sample::kCreditFood: return player.m_city().m_food();
        case sample::kCreditIron: return player.m_city().m_iron();
        case sample::kCreditCrystal: return player.m_city().m_crystal();
        default: return player.m_role().m_gold();
    }
}

// Gold stands in two places, the role and the city, and both are set so that the record starts out
// agreeing with itself. The amount is cut to 32 bits there, so a gold case has to start at kMax32
// or below.
void hold(MsgProto::MsgS2CAckRoleInfo& player, std::uint32_t kind, std::uint64_t amount) {
    auto& city = *player.mutable_m_city();
    switch (kind) {
        case sample::kCreditFood: city.set_m_food(amount); break;
        case sample::kCreditIron: city.set_m_iron(amount); break;
        case sample::kCreditCrystal: city.set_m_crystal(amount); break;
        default:
            player.mutable_m_role()->set_m_gold(static_cast<std::uint32_t>(amount));
            city.set_m_gold(static_cast<std::uint32_t>(amount));
    }
}

TEST(CreditResource, EachResourceStopsAtTheLargestFigureItCounts) {
    // A plain sum would wrap in several rows: kMax64 - 10 plus 11 comes to 0, and gold's 7 plus
    // kMax64 comes to 6 even in 64 bits. The row with 10 instead of 11 lands on the ceiling
    // exactly.
    const struct {
        std::uint32_t kind;
        std::uint64_t before;
        std::uint64_t amount;
        std::uint64_t after;
    } cases[] = {
        {sample::kCreditFood, 1000, 500, 1500},         {sample::kCreditFood, kMax64 - 10, 10, kMax64},
        {sample::kCreditFood, kMax64 - 10, 11, kMax64}, {sample::kCreditIron, kMax64 - 1, kMax64, kMax64},
        {sample::kCreditCrystal, kMax64, 1, kMax64},    {sample::kCreditCrystal, 0, kMax64, kMax64},
        {sample::kCreditGold, kMax32 - 5, 6, kMax32},   {sample::kCreditGold, 7, kMax64, kMax32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", " << c.before << " + " << c.amount);
        MsgProto::MsgS2CAckRoleInfo player;
        hold(player, c.kind, c.before);
        sample::PlayerUpdate updates;
        ASSERT_TRUE(sample::creditResource(player, c.kind, c.amount, updates));
        EXPECT_EQ(held(player, c.kind), c.after);
        // The update reports what is held now, in the kind's own width.
        ASSERT_EQ(updates.message().m_values_size(), 1);
        const std::string& told = updates.message().m_values(0);
        // Starting from zero lets a value shorter than eight bytes fill the low ones, on a
        // little-endian machine, and still compare as a whole number.
        std::uint64_t reported = 0;
        std::memcpy(&reported, told.data(), std::min(told.size(), sizeof reported));
        EXPECT_EQ(reported, c.after);
    }
}

}  // namespace
