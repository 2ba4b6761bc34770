#include "progress/screens/TreeShift.h"

#include <cmath>

#include "core/UIManager.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Node.h"

namespace {

constexpr float kDefaultShift = 128;
constexpr float kRightLimit = 330;
constexpr const char* kHeadName = "panel_head";

}  // namespace

float TreeShift::forCell(float x, float width) {
    float shift = kDefaultShift;
    if (x - kDefaultShift < width / 2) shift = width / 2;
    if (x - shift > kRightLimit - width / 2) shift = x - (kRightLimit - width / 2);
    return shift;
}

float TreeShift::slideSeconds(float distance) {
    return std::fabs(distance) * kSlideSeconds / kPopupWidth;
}

void TreeShift::slideTree(engine::Node& tree, float x, float shift, float delay) {
    const float seconds = slideSeconds(shift);
    tree.runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::MoveTo::create(seconds, {x, tree.getPosition().y})}));
    if (engine::Node* banner = tree.getChildByTag(UIManager::kBannerTag)) {
        banner->stopAllActions();
        banner->runAction(engine::Sequence::create(
            {engine::DelayTime::create(delay), engine::MoveTo::create(seconds, {-x, banner->getPosition().y})}));
    }
    // So does the head that hangs under the banner (the points and the reset), which would otherwise be cut at the
    // screen's left edge; the popup covers its right part.
    if (engine::Node* head = tree.findDescendant(kHeadName)) {
        head->stopAllActions();
        head->runAction(engine::Sequence::create(
            {engine::DelayTime::create(delay), engine::MoveTo::create(seconds, {-x, head->getPosition().y})}));
    }
}
