// A layout file as parsed, before any node is built: the element tree with its attributes as written, the
// root's design size and sprite sheets, and the named timelines. Parsed once and shared by every build.
//
// The format:
//   <layout size="640,960" sheets="art/ui.plist">
//     <panel name="panel_root" style="dim" size="100%,100%">
//       <text name="word_title" style="title" pos="50%,90%" text="title.common"/>
//       <include name="cell" file="csd/Cell.csb" pos="0,120"/>
//     </panel>
//     <timeline name="animation_ui" duration="1">
//       <track node="img_glow" property="opacity">
//         <key time="0" value="0"/> <key time="0.5" value="255"/> <key time="1" value="0"/>
//       </track>
//     </timeline>
//   </layout>
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine::layout {

using Attributes = std::map<std::string, std::string, std::less<>>;

struct Element {
    std::string type;
    Attributes attributes;
    std::vector<Element> children;
    int line = 0;

    // Null when the attribute is not written.
    const std::string* find(std::string_view attribute) const;
};

struct TimelineKey {
    float time = 0;
    std::string value;
};

// The key frames of one property of one named node, in time order.
struct TimelineTrack {
    std::string node;
    std::string property;
    std::vector<TimelineKey> keys;
};

struct TimelineData {
    std::string name;
    // Given, or the time of the last key.
    float duration = 0;
    std::vector<TimelineTrack> tracks;
};

struct LayoutDocument {
    // The design size of the root: the layout's size attribute, or the design size of the game.
    static constexpr Size kDefaultSize{640, 960};

    Size size = kDefaultSize;
    std::vector<std::string> sheets;
    // The children of <layout>, without the timelines.
    std::vector<Element> elements;
    std::vector<TimelineData> timelines;

    // Null, with the reason (and line) in `error`, when the text is not a well-formed layout.
    static std::shared_ptr<const LayoutDocument> parse(std::string_view xml, std::string& error);

    const TimelineData* findTimeline(std::string_view name) const;
    // Every file named by an include, at any depth of this document, as written.
    std::vector<std::string> includedKeys() const;
    // Every style named, at any depth.
    std::vector<std::string> styleNames() const;
};

// The file behind a layout key: "csd/Name.csb" is read from "csd/Name.xml"; other names stand as they are.
std::string layoutFileFor(std::string_view key);

}  // namespace engine::layout
