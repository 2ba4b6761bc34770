#include "home/screens/HudFloatLabel.h"

#include <string>

#include "engine/scene/Actions.h"
#include "engine/ui/Text.h"

namespace {

constexpr float kFloatSeconds = 1.0f;
constexpr engine::Color kGain{92, 214, 138, 255};
constexpr engine::Color kLoss{255, 92, 108, 255};

}  // namespace

void showFloatLabel(bool up, std::uint64_t value, engine::Text* label) {
    if (!label || !label->isRunning()) return;
    engine::Ref<engine::Text> figure = engine::Text::create();
    figure->setFontName(label->getFontName());
    figure->setFontSize(label->getFontSize());
    figure->setTextHorizontalAlignment(label->getTextHorizontalAlignment());
    figure->setTextVerticalAlignment(label->getTextVerticalAlignment());
    figure->setContentSize(label->getContentSize());
    figure->setString((up ? "+" : "-") + std::to_string(value));
    figure->setTextColor(up ? kGain : kLoss);
    figure->setPosition(label->getContentSize().center());
    label->addChild(figure);
    const float rise = up ? label->getContentSize().height : -label->getContentSize().height;
    figure->runAction(
        engine::Sequence::create({engine::MoveBy::create(kFloatSeconds, {0, rise}), engine::RemoveSelf::create()}));
}
