// The list of incoming attacks and scouting runs: who comes, from where, and when, counting down every second.
// An attack opens its detail; a position jumps the world map there. Every rebuild marks the warnings as seen, so
// that the home base's alarm stops.
#pragma once

#include <cstddef>
#include <string>

#include "core/BaseLayer.h"
#include "core/util/ShownRows.h"
#include "world/screens/TapTracker.h"

namespace engine {
class ListView;
class Widget;
}  // namespace engine

namespace DataStruct {
struct BattleWarningBrief;
}

class BattleWarningPopup : public BaseLayer {
public:
    // The list shows at most this many warnings, the first ones the server gave: more than anyone can answer,
    // few enough to lay out and count down every second.
    static constexpr std::size_t kMostRows = Utils::kMostShownRows;

    static const std::string& getKey();
    // The attacker as the warnings name him: "(short name)name", or the bare name without a guild.
    static std::string attackerName(const DataStruct::BattleWarningBrief& brief);
    // The seconds until the arrival, never below 0.
    static int secondsLeft(std::uint32_t arrival, std::int64_t now);

    BattleWarningPopup();
    ~BattleWarningPopup() override;

    bool init() override;
    void initPanel();
    void setListView(bool fromTop);
    void updateTimer(float seconds);
    void onTouch(engine::Widget* sender, engine::TouchEventType type);
    void onClick(engine::Widget* item);
    void handleEvent(BaseMessage& message) override;

    engine::ListView* getList() const { return m_list; }

private:
    void jumpTo(const DataStruct::BattleWarningBrief& brief);

    engine::ListView* m_list = nullptr;
    TapTracker m_tap;
};
