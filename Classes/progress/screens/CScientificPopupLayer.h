// The research popup of the technology tree: a panel 320 points wide that slides in from the right while the
// tree steps aside, showing one technology kind (ResearchPopupBase) until a request goes out or a touch outside
// closes it; then both slide back and the tree hears that the popup has gone.
#pragma once

#include <string>

#include "engine/base/Object.h"
#include "progress/screens/ResearchPopupBase.h"

class CScientificPopupLayer : public ResearchPopupBase {
public:
    static const std::string& getKey();
    static constexpr const char* kChannel = "CScientificPopupLayer";
    // The popup's panel runs from x = 0 to kWidth on the popup; it waits this long before each slide.
    static constexpr float kWidth = 320;
    static constexpr float kSlideDelay = 0.1f;

    CScientificPopupLayer();

    bool init() override;
    void openAnimation();
    void closeAnimation();
    void eventOnCloseBtn();

    bool isOpenFinished() const { return m_openFinished; }
    float getShift() const { return m_shift; }

protected:
    void afterRequest() override { closeAnimation(); }
    void openResources(const engine::Widget& button, ResearchRules::Resource resource) override;
    engine::Color runningColour(bool counting) const override;
    void onOutsideTouch() override;

private:
    int m_category = 0;
    // The tree screen that stepped aside; it may close before the popup does.
    engine::WeakRef<engine::Node> m_tree;
    float m_shift = 0;
    bool m_openFinished = false;
};
