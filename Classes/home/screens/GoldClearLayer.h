// The confirmation that finishes a running job at once for gold: a construction or upgrade, a research, a
// training, a healing or a revival. The time left and the price follow the job's countdown every second (for
// buildings the free time is not charged), and the popup closes itself when the job ends.
#pragma once

#include <string>

#include "core/BaseLayer.h"
#include "home/screens/GoldClearType.h"

namespace DataStruct {
struct TimerItem;
}

class GoldClearLayer : public BaseLayer {
public:
    static const std::string& getKey();

    // The seconds left of a job's timer, rounded up: its total less its whole seconds when it counts up.
    static unsigned remainingOf(const DataStruct::TimerItem& timer);
    // The gold for finishing `remaining` seconds of a job of that kind, the free time aside for buildings.
    static unsigned priceOf(DataStruct::GoldClearType type, unsigned remaining, int freeTime);

    GoldClearLayer();
    ~GoldClearLayer() override;

    // Fails without a timer name or a running timer of that name; the popup then does not open.
    bool init() override;
    void transferDataByClearType();
    void setUI();
    void updateTimer(const DataStruct::TimerItem& timer);
    void confirmClickHandler(engine::Widget* sender);
    void closeLayer();

    unsigned getPrice() const { return m_price; }

private:
    DataStruct::GoldClearType m_clearType = DataStruct::GCT_none;
    int m_targetId = 0;
    std::string m_timerName;
    std::string m_title;
    std::string m_explanation;
    int m_targetType = -1;
    unsigned m_price = 0;
    bool m_watching = false;
};
