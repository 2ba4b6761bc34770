// The online reward's popup: the gift's countdown on its disabled button, or the claim once the gift is ready;
// after the server's answer the skeleton opens and, at its mark "event_ol", reveals the item, its count and
// multiple, and the button closes the popup. A tap on the root panel closes it, except while the reward pops in.
#pragma once

#include <string>

#include "commerce/state/OnlineRewardRecords.h"
#include "core/BaseLayer.h"

namespace engine {
class SkeletonAnimation;
}

class RewardPopupLayer : public BaseLayer {
public:
    static constexpr const char* kSkeleton = "Zaixianlingjiang";
    static constexpr const char* kIconMask = "items3/onlineIconMask.png";
    static constexpr const char* kRevealEvent = "event_ol";

    static const std::string& getKey();

    RewardPopupLayer();
    ~RewardPopupLayer() override;

    bool init() override;
    void initUI();
    void updateTimeTxt();
    void update(float dt) override;
    void handleEvent(BaseMessage& message) override;
    void onConfirmBtnClick(engine::Widget* sender);
    void removePopupLayer(engine::Widget* sender);
    void closeLayerByLapTouch() override;
    void closeHandler();
    void aniComplete();

    bool isAnimating() const { return m_animating; }
    const DataStruct::OnlineGift& getGift() const { return m_gift; }

private:
    void revealReward();

    bool m_animating = false;
    DataStruct::OnlineGift m_gift;
    engine::Ref<engine::SkeletonAnimation> m_skeleton;
};
