#include "engine/layout/LayoutSchema.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "engine/layout/LayoutValues.h"

namespace engine::layout {
namespace {

// Most forms stand for a reader in LayoutValues, and a value fits when that reader returns
// something. The exceptions are text, which takes any string, and choice, which compares with a
// list of words.
enum class Form { text, number, integer, boolean, lengths, vec2, scale, color, edges, choice };

struct AttributeForm {
    Form form = Form::text;
    std::vector<std::string_view> choices;  // for Form::choice
};

using Names = std::set<std::string_view, std::less<>>;

// An attribute has one form wherever it is used, so a choice list has to hold the words of all its
// users: direction serves loadingbar, scrollview and listview. A new attribute needs an entry here
// as well as in the name sets below, or checkForm() reports it as unknown.
const std::map<std::string_view, AttributeForm, std::less<>>& attributeForms() {
    static const std::map<std::string_view, AttributeForm, std::less<>> forms = {
        // Every element.
        {"name", {Form::text}},
        {"tag", {Form::integer}},
        {"style", {Form::text}},
        {"pos", {Form::lengths}},
        {"size", {Form::lengths}},
        {"anchor", {Form::vec2}},
        {"scale", {Form::scale}},
        {"rotation", {Form::number}},
        {"visible", {Form::boolean}},
        {"color", {Form::color}},
        {"opacity", {Form::integer}},
        {"z", {Form::integer}},
        {"cascade", {Form::boolean}},
        {"touch", {Form::boolean}},
        {"swallow", {Form::boolean}},
        {"enabled", {Form::boolean}},
        // Pictures.
        {"image", {Form::text}},
        {"pressed", {Form::text}},
        {"disabled", {Form::text}},
        {"selected_image", {Form::text}},
        {"cross", {Form::text}},
        {"bar", {Form::text}},
        {"thumb", {Form::text}},
        {"source", {Form::choice, {"frame", "file"}}},
        {"nineslice", {Form::edges}},
        {"flipx", {Form::boolean}},
        {"flipy", {Form::boolean}},
        {"grey", {Form::boolean}},
        // Panels and lists.
        {"background", {Form::color}},
        {"clip", {Form::boolean}},
        {"layout", {Form::choice, {"absolute", "column", "row"}}},
        {"direction", {Form::choice, {"vertical", "horizontal", "both", "left", "right"}}},
        {"inner", {Form::lengths}},
        {"bounce", {Form::boolean}},
        {"spacing", {Form::number}},
        {"gravity", {Form::choice, {"left", "right", "center", "top", "bottom"}}},
        // Texts.
        {"text", {Form::text}},
        {"caption", {Form::text}},
        {"placeholder", {Form::text}},
        {"font", {Form::text}},
        {"fontsize", {Form::number}},
        {"textcolor", {Form::color}},
        {"align", {Form::choice, {"left", "center", "right"}}},
        {"valign", {Form::choice, {"top", "center", "bottom"}}},
        {"area", {Form::lengths}},
        {"outline", {Form::color}},
        {"outline_width", {Form::number}},
        {"shadow", {Form::color}},
        {"maxlength", {Form::integer}},
        {"password", {Form::boolean}},
        {"digits", {Form::boolean}},
        // Values.
        {"percent", {Form::number}},
        {"max", {Form::integer}},
        {"selected", {Form::boolean}},
        {"type", {Form::choice, {"radial", "bar"}}},
        {"reverse", {Form::boolean}},
        {"midpoint", {Form::vec2}},
        {"rate", {Form::vec2}},
        {"file", {Form::text}},
    };
    return forms;
}

// Accepted on every element in addition to its own set, so these names need no repeating in
// elementAttributes().
const Names& commonAttributes() {
    static const Names names = {"name",    "tag",   "style",   "pos", "size",    "anchor", "scale",   "rotation",
                                "visible", "color", "opacity", "z",   "cascade", "touch",  "swallow", "enabled"};
    return names;
}

// The keys are also the list of known elements that isElement() asks, so an element with nothing
// of its own, such as node, still needs its empty entry. The picture and text sets must come
// before the map, which copies them while it is being built.
const std::map<std::string_view, Names, std::less<>>& elementAttributes() {
    static const Names picture = {"image", "source", "nineslice", "flipx", "flipy", "grey"};
    static const Names text = {"text",   "font", "fontsize", "textcolor",     "align",
                               "valign", "area", "outline",  "outline_width", "shadow"};
    static const std::map<std::string_view, Names, std::less<>> elements = {
        {"node", {}},
        {"panel", {"image", "source", "nineslice", "background", "clip", "layout"}},
        {"image", picture},
        {"sprite", {"image", "source", "flipx", "flipy", "grey"}},
        {"button", {"image", "pressed", "disabled", "source", "nineslice", "caption", "font", "fontsize", "textcolor"}},
        {"text", text},
        {"bmtext", {"text", "font"}},
        {"richtext", {"text", "font", "fontsize", "textcolor"}},
        {"checkbox", {"image", "selected_image", "cross", "source", "selected"}},
        {"loadingbar", {"image", "source", "nineslice", "percent", "direction"}},
        {"slider", {"bar", "image", "thumb", "source", "nineslice", "percent", "max"}},
        {"textfield",
         {"text", "placeholder", "font", "fontsize", "textcolor", "maxlength", "password", "align", "valign"}},
        {"editbox",
         {"text", "placeholder", "font", "fontsize", "textcolor", "maxlength", "password", "digits", "image",
          "source"}},
        {"scrollview", {"direction", "inner", "bounce", "clip", "background"}},
        {"listview", {"direction", "spacing", "gravity", "bounce", "clip", "background"}},
        {"progress", {"image", "source", "type", "percent", "reverse", "midpoint", "rate"}},
        {"particle", {"file"}},
        {"include", {"file"}},
    };
    return elements;
}

// Judges the value alone, not whether an element takes the attribute. Text skips the test and
// leaves `fits` true, so an empty string passes too.
std::string checkForm(std::string_view attribute, std::string_view value) {
    const auto& forms = attributeForms();
    const auto found = forms.find(attribute);
    if (found == forms.end()) return "unknown attribute \"" + std::string(attribute) + "\"";
    const AttributeForm& form = found->second;
    bool fits = true;
    switch (form.form) {
        case Form::text: break;
        case Form::number: fits = readNumber(value).has_value(); break;
        case Form::integer: fits = readInteger(value).has_value(); break;
        case Form::boolean: fits = readBoolean(value).has_value(); break;
        case Form::lengths: fits = readLengthPair(value).has_value(); break;
        case Form::vec2: fits = readVec2(value).has_value(); break;
        case Form::scale: fits = readScale(value).has_value(); break;
        case Form::color: fits = readColor(value).has_value(); break;
        case Form::edges: fits = readEdges(value).has_value(); break;
        case Form::choice:
            // The comparison is exact, including case: align accepts "left" but not "Left".
            fits = std::find(form.choices.begin(), form.choices.end(), value) != form.choices.end();
            break;
    }
    // Opacity has a range besides its form: "300" is an integer but fails because it is above 255.
    // Testing `fits` first matters, since the optional is dereferenced below and would be empty
    // for a value that is no integer.
    if (attribute == "opacity" && fits) {
        const int opacity = *readInteger(value);
        fits = opacity >= 0 && opacity <= 255;
    }
    if (fits) return {};
    return "bad value \"" + std::string(value) + "\" for " + std::string(attribute);
}

}  // namespace

bool isElement(std::string_view element) {
    return elementAttributes().contains(element);
}

// The order of the tests decides the message. A caption on a sprite is refused as an attribute the
// sprite does not take, before its value is looked at, while opacity "300" on the same sprite
// passes the name test and comes back as a bad value.
std::string checkAttribute(std::string_view element, std::string_view attribute, std::string_view value) {
    const auto& elements = elementAttributes();
    const auto found = elements.find(element);
    if (found == elements.end()) return "unknown element <" + std::string(element) + ">";
    if (!commonAttributes().contains(attribute) && !found->second.contains(attribute)) {
        return "<" + std::string(element) + "> takes no attribute \"" + std::string(attribute) + "\"";
    }
    return checkForm(attribute, value);
}

// A style may hold attributes that only some elements take, so the element tables are not asked.
// "name" identifies the style itself and "style" would nest one in another; inheritance goes
// through "extends", which LayoutStyles::parse() handles before calling this.
std::string checkStyleAttribute(std::string_view attribute, std::string_view value) {
    if (attribute == "name" || attribute == "style") return "a style cannot set \"" + std::string(attribute) + "\"";
    return checkForm(attribute, value);
}

// These names must match the branches of LayoutTimeline::showTrack(), which does nothing for a
// property it does not know.
bool isTimelineProperty(std::string_view property) {
    static const Names properties = {"position", "scale", "rotation", "opacity", "visible", "frame"};
    return properties.contains(property);
}

// Expects a property that isTimelineProperty() accepts, because a name matching none of the tests
// gives an empty answer. "frame" is deliberately among those without a test: its value is a
// picture name, and whether the picture exists is not checked here.
std::string checkTimelineValue(std::string_view property, std::string_view value) {
    bool fits = true;
    if (property == "position") fits = readVec2(value).has_value();
    if (property == "scale") fits = readScale(value).has_value();
    if (property == "rotation") fits = readNumber(value).has_value();
    if (property == "opacity") {
        const auto opacity = readInteger(value);
        // The first operand guards the two dereferences, so text that is no integer is refused
        // without reading an empty optional.
        fits = opacity && *opacity >= 0 && *opacity <= 255;
    }
    if (property == "visible") fits = readBoolean(value).has_value();
    if (fits) return {};
    return "bad key value \"" + std::string(value) + "\" for " + std::string(property);
}

}  // namespace engine::layout
