// A producer slot of the home base (food, iron or crystal): the building widget with its collect icon, which is
// offered once 1 % of the storage has filled and when it is full, and the collect request.
#pragma once

#include <string>

#include "home/screens/BuildComponent.h"

namespace DataStruct {
struct TimerItem;
}

class BuildComponentResource : public BuildComponent {
public:
    // The share of the storage from which collecting is offered.
    static constexpr float kOfferShare = 0.01f;

    BuildComponentResource() = default;
    ~BuildComponentResource() override;

    void setupProductIcon() override;
    void updateProductInfo() override;
    void pickUpProduction() override;
    // The production timer's per-second callback.
    virtual void output(const DataStruct::TimerItem& timer);
    virtual void removeProductTimer();

    bool isRegistered() const { return m_registered; }

private:
    bool m_registered = false;
    // The production timer the callback is on: the building's type may change, or its record go, before the
    // callback is taken off again.
    std::string m_productTimer;
};
