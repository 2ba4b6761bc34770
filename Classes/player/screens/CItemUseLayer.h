// The overlay on the top layer that shows the goods and resources just granted: their icons with the counts, up to
// five at a time in a row, each flying to the overlay's end point. Items arriving meanwhile wait their turn (at most
// 15); nothing plays over the first-kill and reward alerts. The overlay goes when nothing is left.
#pragma once

#include <deque>
#include <string>

#include "core/BaseLayer.h"
#include "core/data/SItemAndResData.h"
#include "engine/base/Geometry.h"

class CItemUseLayer : public BaseLayer {
public:
    static constexpr std::size_t kMaxPending = 15;
    static constexpr int kBatchSize = 5;
    static constexpr float kFirstRunSeconds = 0.5f;
    static constexpr float kRunSeconds = 2.5f;
    static constexpr float kRowY = 100;
    static constexpr float kIconWidth = 120;
    static constexpr float kDesignWidth = 640;

    static const std::string& getKey();

    CItemUseLayer();
    ~CItemUseLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;
    void update(float delta) override;

    bool CannotPlayEffect() const;
    void DoFlyActionHelp();

    std::size_t getPendingCount() const { return m_pending.size(); }

private:
    void add(const DataStruct::SItemAndResData& item);

    std::deque<DataStruct::SItemAndResData> m_pending;
    // Set when a reward popup closed and the batch ran at once: the next scheduled run is skipped.
    bool m_rewardClosed = false;
    engine::Widget* m_panel = nullptr;
    engine::Vec2 m_target;
};
