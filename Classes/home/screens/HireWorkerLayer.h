// The popup that sells the second builder's hire time for gold: one hire unit when the builder is locked, or as
// many whole units as a building job needs beyond the hire time left. While open it follows the hire countdown,
// so the offer grows by a unit whenever the time left falls one unit further behind the job.
#pragma once

#include <cstdint>
#include <string>

#include "core/BaseLayer.h"

namespace DataStruct {
struct TimerItem;
}

namespace engine {
class Text;
}

class HireWorkerLayer : public BaseLayer {
public:
    static const std::string& getKey();
    // The hire time on offer for a job of `needed` seconds when `remaining` are left: whole units of `unit`
    // seconds covering the difference, or 0 when the time left covers the job.
    static std::uint64_t secondsToBuy(std::uint64_t needed, std::uint64_t remaining, unsigned unit);

    HireWorkerLayer();
    ~HireWorkerLayer() override;

    // Fails without the hire timer when a job's time is given; the popup then does not open.
    bool init() override;
    void setUI();
    void updateWorkerTimer(const DataStruct::TimerItem& timer);
    void updateContent(bool continuing);
    void confirmToHire(engine::Widget* sender);
    void closeLayerByLapTouch() override;

    std::uint64_t getSecondsToBuy() const { return m_secondsToBuy; }
    unsigned getPrice() const { return m_price; }

private:
    std::uint64_t m_neededTime = 0;
    int m_unitPrice = 0;
    unsigned m_unitLength = 0;
    std::uint64_t m_secondsToBuy = 0;
    unsigned m_price = 0;
    engine::Text* m_gold = nullptr;
    engine::Text* m_content = nullptr;
    engine::Text* m_timeLeft = nullptr;
    bool m_watching = false;
};
