// What the two research popups share: the header of a technology kind, its time, price and research buttons, the
// requirement list with the running research's line, and the refusal or the request on a tap, all drawn from
// ResearchRules. Each popup keeps its own entry and exit, the colours of its running line and what its resource
// buttons open.
#pragma once

#include <cstdint>
#include <string>

#include "core/BaseLayer.h"
#include "engine/base/Geometry.h"
#include "engine/base/Subscription.h"
#include "progress/screens/ResearchRules.h"

namespace DataStruct {
struct TimerItem;
}

class ResearchPopupBase : public BaseLayer {
public:
    // The white and red of the instant price.
    static constexpr engine::Color kPriceColour{255, 255, 255, 255};
    static constexpr engine::Color kPriceShortColour{255, 0, 0, 255};
    // A requirement line not met.
    static constexpr engine::Color kNotMetColour{255, 67, 67, 255};

    void handleEvent(BaseMessage& message) override;

    // ---- What journeys and the gallery read ----
    int getKind() const { return m_kind; }
    bool isResearching() const { return m_researching; }
    const ResearchRules::Enough& getEnough() const { return m_enough; }
    std::uint32_t getPrice() const { return m_price; }
    engine::Widget* getRunningLine() const { return m_runningLine; }

    // The speed-up dialog for the running research; nothing when none runs.
    static void openSpeedUp();

protected:
    ResearchPopupBase(std::string key, std::string channel);

    // Reads the kind from the chain (done by the popup), joins its channel and draws it.
    bool initResearch(int kind);
    void updateUI();
    void researchNormal();
    void researchByGold();
    void updateTime(const DataStruct::TimerItem& timer);

    // After 701 or a confirmed 702 went out.
    virtual void afterRequest() = 0;
    // A resource line's button.
    virtual void openResources(const engine::Widget& button, ResearchRules::Resource resource) = 0;
    // The running line's colour while the timer counts (`counting`) and once it has run out.
    virtual engine::Color runningColour(bool counting) const = 0;
    // The touch block outside the panel.
    virtual void onOutsideTouch() {}

private:
    void drawHeader(const ResearchRules& rules);
    void drawCosts(const ResearchRules& rules);
    void drawLines(const ResearchRules& rules);
    engine::Widget* addLine(engine::Widget& list, engine::Widget& model);
    void markNotMet(engine::Widget& line);
    // A line whose button is hidden lets its text run on to the mark of its state.
    void widenInfo(engine::Widget& line);

    std::string m_channel;
    int m_kind = 0;
    bool m_researching = false;
    ResearchRules::Enough m_enough;
    std::uint32_t m_price = 0;
    engine::Widget* m_runningLine = nullptr;
    engine::Subscription m_watch;
};
