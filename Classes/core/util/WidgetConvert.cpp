/*
 * Builds a replacement widget from a layout widget by reading its properties, creating the new one
 * and copying over what both kinds share. Each conversion returns an owning reference to a widget
 * that has no parent yet. Only convertToEditBox also changes its sources: it empties the
 * background and overwrites the field's text.
 */
#include "core/util/WidgetConvert.h"

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace Utils {
namespace {

// What every converted widget takes over from the one it replaces.
void copyPlace(const engine::Node& from, engine::Node& to) {
    // Rotation, visibility, tag and opacity are not copied, so a caller that relies on them sets
    // them on the new widget.
    to.setName(from.getName());
    to.setAnchorPoint(from.getAnchorPoint());
    to.setPosition(from.getPosition());
    to.setLocalZOrder(from.getLocalZOrder());
    to.setScale(from.getScaleX(), from.getScaleY());
}

engine::TextHAlignment toLabel(engine::Text::HAlign align) {
    switch (align) {
        case engine::Text::HAlign::left: return engine::TextHAlignment::left;
        case engine::Text::HAlign::center: return engine::TextHAlignment::center;
        case engine::Text::HAlign::right: return engine::TextHAlignment::right;
    }
    // Reached only by a value outside the enumerators; the text then stands left, and top in the
    // vertical overload.
    return engine::TextHAlignment::left;
}

engine::TextVAlignment toLabel(engine::Text::VAlign align) {
    switch (align) {
        case engine::Text::VAlign::top: return engine::TextVAlignment::top;
        case engine::Text::VAlign::center: return engine::TextVAlignment::center;
        case engine::Text::VAlign::bottom: return engine::TextVAlignment::bottom;
    }
    return engine::TextVAlignment::top;
}

// The text a converted field is left with; its caller hides or removes it.
constexpr const char* kConvertedFieldText = "a";

}  // namespace

engine::Ref<engine::EditBox> convertToEditBox(engine::TextField* field, engine::ImageView* background) {
    if (!field || !background) return {};
    // Name and source are read before the background is emptied below, because the box is created
    // from them.
    const std::string picture = background->getImageName();
    const engine::ImageSource source = background->getImageSource();
    auto box = engine::EditBox::create(field->getContentSize(), picture, source);
    // The picture moves to the box: the background keeps its size but draws nothing any more.
    background->setSizeFollowsContent(false);
    background->loadTexture({}, source);

    box->setFontName(field->getDisplay()->getFontName());
    box->setFontSize(field->getFontSize());
    box->setPlaceHolder(field->getPlaceHolder());
    box->setFontColor(field->getTextColor());
    // A limit of 0 or less is not passed on, so the box keeps its own default length.
    if (field->getMaxLength() > 0) box->setMaxLength(field->getMaxLength());
    copyPlace(*field, *box);
    field->setString(kConvertedFieldText);
    return box;
}

engine::Ref<engine::Label> convertToLabel(engine::Text* text) {
    if (!text) return {};
    auto label = engine::Label::create(text->getString(), {}, text->getFontSize());
    label->setTextColor(text->getTextColor());
    label->setHorizontalAlignment(toLabel(text->getTextHorizontalAlignment()));
    label->setVerticalAlignment(toLabel(text->getTextVerticalAlignment()));
    label->setContentSize(text->getContentSize());
    copyPlace(*text, *label);
    return label;
}

engine::Ref<engine::ProgressSprite> convertToProgressTimer(engine::Sprite* sprite, engine::ProgressSprite::Type type) {
    if (!sprite) return {};
    auto timer = engine::ProgressSprite::create(sprite);
    timer->setType(type);
    timer->setPercentage(0);
    if (type == engine::ProgressSprite::Type::bar) {
        // The midpoint at the left edge and a change rate of 1 in x and 0 in y make the bar grow
        // in width only, from left to right: at 50 per cent the left half shows.
        timer->setMidpoint({0, 0});
        timer->setBarChangeRate({1, 0});
    }
    copyPlace(*sprite, *timer);
    return timer;
}

}  // namespace Utils
