#include "home/screens/HudFloatLabel.h"

#include <string>

#include "engine/base/Object.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Text.h"

namespace {

constexpr float kFloatSeconds = 1.0f;
// The change moves this far, staying inside the slot that the figure sits in.
constexpr float kFloatPoints = 4;
constexpr engine::Color kGain{92, 214, 138, 255};
constexpr engine::Color kLoss{255, 92, 108, 255};
constexpr std::string_view kChangeName = "float_change";

}  // namespace

void showFloatLabel(bool up, std::uint64_t value, engine::Text* label) {
    if (!label || !label->isRunning() || !label->getParent()) return;
    engine::Node& slot = *label->getParent();
    // A change still showing gives way to the new one.
    if (engine::Node* earlier = slot.getChildByName(kChangeName)) earlier->removeFromParent();
    engine::Ref<engine::Text> figure = engine::Text::create();
    figure->setName(std::string(kChangeName));
    figure->setFontName(label->getFontName());
    figure->setFontSize(label->getFontSize());
    figure->setTextHorizontalAlignment(label->getTextHorizontalAlignment());
    figure->setTextVerticalAlignment(label->getTextVerticalAlignment());
    figure->setContentSize(label->getContentSize());
    figure->setString((up ? "+" : "-") + std::to_string(value));
    figure->setTextColor(up ? kGain : kLoss);
    figure->setAnchorPoint(label->getAnchorPoint());
    figure->setPosition(label->getPosition());
    figure->setLocalZOrder(label->getLocalZOrder());
    slot.addChild(figure);
    // The change stands in the figure's place while it shows, so that the two are never printed over each other.
    label->setVisible(false);
    const engine::WeakRef<engine::Text> shown(label);
    figure->runAction(
        engine::Sequence::create({engine::MoveBy::create(kFloatSeconds, {0, up ? kFloatPoints : -kFloatPoints}),
                                  engine::CallFunc::create([shown] {
                                      if (engine::Text* text = shown.get()) text->setVisible(true);
                                  }),
                                  engine::RemoveSelf::create()}));
}
