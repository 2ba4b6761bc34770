// One player update (the server's role-info update) filled pair by pair, and the gold rules the features charge
// by: the time price and the price of missing resources, from table rows the server does not load.
#pragma once

#include <Protocol/MsgDefine.pb.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "server/SampleServer.h"

namespace sample {

class PlayerUpdate {
public:
    using Update = MsgProto::MsgS2CUpdateRoleInfo;

    void add(Update::EType kind, const google::protobuf::Message& value) {
        m_message.add_m_types(kind);
        m_message.add_m_values(value.SerializeAsString());
    }
    template <typename Number>
    void addNumber(Update::EType kind, Number value) {
        // Raw little-endian bytes, as the kind's note says (the hosts we build for are little-endian).
        std::string bytes(sizeof value, '\0');
        std::memcpy(bytes.data(), &value, sizeof value);
        m_message.add_m_types(kind);
        m_message.add_m_values(bytes);
    }
    void send(SampleServer& server) const {
        if (m_message.m_types_size() > 0) server.send(m_message);
    }
    const Update& message() const { return m_message; }

private:
    Update m_message;
};

// The gold table: gold per 1000 seconds, by the range the time lies in.
struct GoldRate {
    std::uint32_t upTo;
    std::uint32_t perThousandSeconds;
};
inline constexpr GoldRate kGoldRates[] = {{59, 20}, {3599, 15}, {86399, 10}, {UINT32_MAX, 8}};

inline std::uint64_t goldForSeconds(std::uint64_t seconds) {
    for (const auto& rate : kGoldRates) {
        if (seconds <= rate.upTo) return (seconds * rate.perThousandSeconds + 999) / 1000;
    }
    return 0;
}

// The rows "Food_Value", "Iron_Value" and "Crystal_Value" of the initial-value table: the gold for each started
// 1000 units that the player lacks.
inline constexpr std::uint64_t kUnitsPerPrice = 1000;
inline constexpr std::uint64_t kFoodPrice = 20;
inline constexpr std::uint64_t kIronPrice = 50;
inline constexpr std::uint64_t kCrystalPrice = 100;

inline std::uint64_t goldForShortfall(std::uint64_t need, std::uint64_t held, std::uint64_t price) {
    if (held >= need) return 0;
    return (need - held + kUnitsPerPrice - 1) / kUnitsPerPrice * price;
}

// The resources as goods and a march's load number them: food, iron, crystal and gold.
inline constexpr std::uint32_t kCreditFood = 1;
inline constexpr std::uint32_t kCreditIron = 2;
inline constexpr std::uint32_t kCreditCrystal = 3;
inline constexpr std::uint32_t kCreditGold = 4;

// What is held with the amount added, stopping at the largest figure the holding's type counts rather than
// wrapping round to a few.
template <typename Number>
Number addSaturating(Number held, std::uint64_t amount) {
    constexpr std::uint64_t largest = std::numeric_limits<Number>::max();
    return static_cast<Number>(amount >= largest - held ? largest : held + amount);
}

// Adds the amount of one resource to the player's city (gold to the role as well), each held to the largest figure
// it counts, and reports the new amount; false, with nothing changed, for a kind that is none of the four.
inline bool creditResource(MsgProto::MsgS2CAckRoleInfo& player, std::uint32_t kind, std::uint64_t amount,
                           PlayerUpdate& updates) {
    using Update = PlayerUpdate::Update;
    auto& c = *player.mutable_m_city();
    switch (kind) {
        case kCreditFood:
            c.set_m_food(addSaturating(c.m_food(), amount));
            updates.addNumber(Update::E_food, static_cast<std::uint64_t>(c.m_food()));
            return true;
        case kCreditIron:
            c.set_m_iron(addSaturating(c.m_iron(), amount));
            updates.addNumber(Update::E_Iron, static_cast<std::uint64_t>(c.m_iron()));
            return true;
        case kCreditCrystal:
            c.set_m_crystal(addSaturating(c.m_crystal(), amount));
            updates.addNumber(Update::E_Crystal, static_cast<std::uint64_t>(c.m_crystal()));
            return true;
        case kCreditGold: {
            auto& role = *player.mutable_m_role();
            role.set_m_gold(addSaturating(role.m_gold(), amount));
            c.set_m_gold(role.m_gold());
            updates.addNumber(Update::E_Gold, role.m_gold());
            return true;
        }
        default: return false;
    }
}

// Adds that many of the goods to the player's bag; the goods' new count, for the update.
inline MsgProto::SKeyValuePair giveGoods(MsgProto::RoleCity& city, std::uint32_t id, std::uint32_t count) {
    auto& bag = *city.mutable_m_bag();
    for (auto& pair : *bag.mutable_m_items()) {
        if (pair.m_ukey() != id) continue;
        pair.set_m_uvalue(pair.m_uvalue() + count);
        return pair;
    }
    auto& pair = *bag.add_m_items();
    pair.set_m_ukey(id);
    pair.set_m_uvalue(count);
    return pair;
}

// Adds a new piece of equipment of that base row to the player's equipment bag, under the next free id; the
// piece, for the update.
inline MsgProto::Equip giveEquipment(MsgProto::RoleCity& city, std::uint32_t baseId) {
    auto& pieces = *city.mutable_m_equipbag()->mutable_m_equips();
    std::uint64_t last = 0;
    for (const auto& piece : pieces) last = std::max(last, piece.m_equipid());
    auto& piece = *pieces.Add();
    piece.set_m_equipid(last + 1);
    piece.set_m_equipbaseid(baseId);
    return piece;
}

// Takes that many of the goods from the player's bag and reports the new count (a stack used up leaves the bag);
// false, with nothing taken, when the bag holds fewer.
inline bool takeGoods(MsgProto::RoleCity& city, std::uint32_t id, std::uint32_t count, PlayerUpdate& updates) {
    auto* items = city.mutable_m_bag()->mutable_m_items();
    for (int i = 0; i < items->size(); ++i) {
        auto& pair = *items->Mutable(i);
        if (pair.m_ukey() != id) continue;
        if (pair.m_uvalue() < count) return false;
        pair.set_m_uvalue(pair.m_uvalue() - count);
        updates.add(PlayerUpdate::Update::E_Item, pair);
        if (pair.m_uvalue() == 0) items->DeleteSubrange(i, 1);
        return true;
    }
    return false;
}

// Takes the gold from the player, whose role and city hold the same sum, and reports the new sum; false, with
// nothing taken, when the player holds less.
inline bool payGold(SampleServer& server, std::uint64_t gold, PlayerUpdate& updates) {
    auto& player = *server.state().player;
    auto& role = *player.mutable_m_role();
    if (role.m_gold() < gold) return false;
    role.set_m_gold(static_cast<std::uint32_t>(role.m_gold() - gold));
    player.mutable_m_city()->set_m_gold(role.m_gold());
    updates.addNumber(PlayerUpdate::Update::E_Gold, role.m_gold());
    return true;
}

}  // namespace sample
