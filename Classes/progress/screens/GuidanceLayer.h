// What the player sees of a running newbie guide: the screen darkened but for a hole over the step's target, a
// ring and an arrow on it, a tip panel with the guide character and the step's text, and a touch area that lets
// only the target (or, on a dialog step, the overlay itself) be used. The guide controller drives it step by step;
// the UI manager takes it off and puts it back over the current scene whenever the screens change.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/platform/AudioEngine.h"
#include "progress/state/GuideStepOverlay.h"

class FocusClipCtl;
class GuideStepItem;

namespace engine {
class LayoutRoot;
class Node;
class SkeletonAnimation;
class Widget;
}  // namespace engine

class GuidanceLayer : public GuideStepOverlay {
public:
    // The overlay's z order in the scene.
    static constexpr int kSceneZOrder = 8;
    // The ring's node, and how much larger than the hole it starts before it shrinks onto it.
    static constexpr float kRingSide = 112;
    static constexpr float kRingStartFactor = 1.8f;
    static constexpr float kRingShrinkSeconds = 0.6f;
    static constexpr const char* kHoleFrame = "newGuide/guide_focusCricle.png";
    static constexpr const char* kRingSkeleton = "Yuanhuan";
    static constexpr const char* kArrowSkeleton = "Jiantou";
    // The picture row whose skeleton is the guide character.
    static constexpr int kCharacterPicture = 19001;
    static constexpr const char* kShowSound = "UI_03";
    static constexpr const char* kHideSound = "UI_04";

    GuidanceLayer();
    ~GuidanceLayer() override;

    // Builds the overlay; false when its layout does not load.
    bool init();
    engine::Node* getRootNode() const;

    void setClickedCallBack(ClickedCallBack callBack) override { clickedCallBack = std::move(callBack); }
    void registerGuide(bool reset) override;
    void unregisterGuide() override;
    bool isShowingDialog() const override;
    void resetGuide() override;
    bool canJumpToNext() const override;

    // Shows the row's tip, or hides the panel for a row without one. The continue marker of a step without a
    // target shows after the row's stay time.
    void setMsgTip(const GuideStepItem* row, bool hasTarget);
    // Points at the node (null: none, the whole screen dark and every tap to the controller), dressed by the row.
    void setTouchNode(engine::Node* node, const GuideStepItem* row);
    // A step that plays a scene of its own: no mask, ring, arrow or tip, and no touch taken, until the next step's
    // reset.
    void standAside();
    bool isStandingAside() const { return standingAside; }

    // Places the tip panel in its parent by the row's position.
    static void setTipPos(engine::Node* panel, int pos);
    void setTouchArea(const engine::Rect& rect, bool takeInside);
    void updateTouchArea();
    void update(float delta);
    void onClickedHandler();

    engine::Node* getTargetNode() const { return targetNode.get(); }
    engine::Widget* getTouchWidget() const { return touchWidget.get(); }
    engine::Node* getTipPanel() const { return tipPanel; }
    engine::Node* getNextMarker() const { return nextMarker; }
    engine::Node* getFocusRing() const { return focusRing.get(); }
    FocusClipCtl* getFocusClip() const { return focusClip.get(); }
    float getArrowAngle() const { return arrowAngle; }

private:
    void setUI();
    void stopVoice();

    engine::Ref<engine::LayoutRoot> rootNode;
    engine::Ref<FocusClipCtl> focusClip;
    engine::Ref<engine::Widget> touchWidget;
    ClickedCallBack clickedCallBack;
    engine::Node* tipPanel = nullptr;
    std::string voiceFile;
    engine::AudioId voiceEffectId = 0;
    engine::Node* nextMarker = nullptr;
    engine::Ref<engine::Node> targetNode;
    engine::Ref<engine::Node> focusRing;
    float arrowAngle = 0;
    engine::SkeletonAnimation* arrowSpine = nullptr;
    // The frame update runs on this object, paused while the overlay is detached.
    engine::Ref<engine::Node> ticker;
    bool standingAside = false;
};
