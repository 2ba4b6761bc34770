// What a layout file may hold: the element names, the attributes each takes and the form of their values.
// The loader and the build step's check both ask here, so a layout that passes the build also loads.
#pragma once

#include <string>
#include <string_view>

namespace engine::layout {

// The widget and node elements, "include" among them (not "layout", "timeline" and their parts).
bool isElement(std::string_view element);

// Empty when `element` takes `attribute` and `value` has its form; otherwise why not.
std::string checkAttribute(std::string_view element, std::string_view attribute, std::string_view value);

// The same for a style, which may set any attribute that some element takes.
std::string checkStyleAttribute(std::string_view attribute, std::string_view value);

// The properties a timeline track can animate.
bool isTimelineProperty(std::string_view property);
// Empty when `value` has the form of the property's key frames.
std::string checkTimelineValue(std::string_view property, std::string_view value);

}  // namespace engine::layout
