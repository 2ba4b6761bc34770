/*
 * Turns layout XML into a LayoutDocument, or into a null result and an error text that starts with
 * a line number. LayoutDocument::parse() lets pugixml build a tree, then a Parser walks it,
 * copying names and values into plain structs and checking them against the schema on the way. The
 * walk ends at the first problem: the reader that meets it returns false and its callers pass that
 * straight up. The half-filled document is then dropped, so a caller gets a complete one or null.
 */
#include "engine/layout/LayoutDocument.h"

#include <algorithm>
#include <pugixml.hpp>

#include "engine/base/Log.h"
#include "engine/layout/LayoutSchema.h"
#include "engine/layout/LayoutValues.h"

namespace engine::layout {
namespace {

// Serves one text. It keeps a view of the XML and not a copy, so the text must outlive the parser.
class Parser {
public:
    explicit Parser(std::string_view xml) : m_xml(xml) {}

    int lineOf(const pugi::xml_node& node) const { return lineAt(node.offset_debug()); }
    int lineAt(std::ptrdiff_t offset) const {
        if (offset < 0) return 0;
        const auto end = m_xml.begin() + std::min<std::ptrdiff_t>(offset, static_cast<std::ptrdiff_t>(m_xml.size()));
        return 1 + static_cast<int>(std::count(m_xml.begin(), end, '\n'));
    }

    // Returns false so that a reader can report a problem and leave in one statement. Once a
    // reason is stored, later ones are ignored.
    bool fail(const pugi::xml_node& node, const std::string& reason) {
        if (m_error.empty()) m_error = concat("line ", lineOf(node), ": ", reason);
        return false;
    }
    const std::string& error() const { return m_error; }

    // Fills the element depth first: type and line, then attributes, then children. The line is
    // stored because the builder reports its own errors long after the XML tree is gone.
    bool readElement(const pugi::xml_node& node, Element& element) {
        element.type = node.name();
        element.line = lineOf(node);
        if (!isElement(element.type)) return fail(node, concat("unknown element <", element.type, ">"));
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            const std::string problem = checkAttribute(element.type, attribute.name(), attribute.value());
            if (!problem.empty()) return fail(node, problem);
            // The first value stays if a name is written twice, because emplace does not
            // overwrite.
            element.attributes.emplace(attribute.name(), attribute.value());
        }
        // The loader fetches an include's file with at(), which throws on a missing name, so this
        // check must stay ahead of it. It asks for the attribute on the element itself; a file
        // given by a style does not count.
        if (element.type == "include" && !element.find("file")) return fail(node, "<include> needs a file");
        if (element.type == "particle" && !element.find("file")) return fail(node, "<particle> needs a file");
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            if (element.type == "include") return fail(child, "<include> has no children");
            // The new child is filled in place. The recursion grows the child's own list and not
            // this one, so the reference stays valid.
            if (!readElement(child, element.children.emplace_back())) return false;
        }
        return true;
    }

    bool readTimeline(const pugi::xml_node& node, TimelineData& timeline) {
        timeline.name = node.attribute("name").value();
        if (timeline.name.empty()) return fail(node, "a timeline needs a name");
        // The latest key time over all tracks, not just the current one; it becomes the duration
        // when none is given.
        float last = 0;
        for (const pugi::xml_node& trackNode : node.children()) {
            if (trackNode.type() != pugi::node_element) continue;
            if (std::string_view(trackNode.name()) != "track") return fail(trackNode, "a timeline holds only tracks");
            TimelineTrack& track = timeline.tracks.emplace_back();
            track.node = trackNode.attribute("node").value();
            track.property = trackNode.attribute("property").value();
            if (track.node.empty()) return fail(trackNode, "a track needs a node");
            if (!isTimelineProperty(track.property)) {
                return fail(trackNode, concat("a track cannot animate \"", track.property, "\""));
            }
            for (const pugi::xml_node& keyNode : trackNode.children()) {
                if (keyNode.type() != pugi::node_element) continue;
                if (std::string_view(keyNode.name()) != "key") return fail(keyNode, "a track holds only keys");
                const auto time = readNumber(keyNode.attribute("time").value());
                if (!time || *time < 0) return fail(keyNode, "a key needs a time of 0 or more");
                // Equal times pass, so two keys may share a moment, for instance to make a value
                // jump.
                if (!track.keys.empty() && *time < track.keys.back().time) return fail(keyNode, "keys go back in time");
                const std::string value = keyNode.attribute("value").value();
                const std::string problem = checkTimelineValue(track.property, value);
                if (!problem.empty()) return fail(keyNode, problem);
                track.keys.push_back({*time, value});
                last = std::max(last, *time);
            }
            if (track.keys.empty()) return fail(trackNode, "a track needs a key");
        }
        timeline.duration = last;
        if (const pugi::xml_attribute given = node.attribute("duration")) {
            const auto duration = readNumber(given.value());
            // With a last key at 1, a duration of 1 or 2 is accepted and 0.8 is refused, so no key
            // lies beyond the end.
            if (!duration || *duration < last) return fail(node, "a timeline's duration must cover its keys");
            timeline.duration = *duration;
        }
        return true;
    }

    bool readLayout(const pugi::xml_node& root, LayoutDocument& document) {
        if (std::string_view(root.name()) != "layout") return fail(root, "the root element must be <layout>");
        for (const pugi::xml_attribute& attribute : root.attributes()) {
            const std::string_view name = attribute.name();
            if (name == "size") {
                const auto size = readVec2(attribute.value());
                if (!size || size->x < 0 || size->y < 0) return fail(root, "the layout's size must be two numbers");
                document.size = {size->x, size->y};
            } else if (name == "sheets") {
                std::string_view list = attribute.value();
                // Cuts the list at its commas, erasing the spaces in each piece and skipping empty
                // pieces: "a.plist, b.plist," gives a.plist and b.plist. When no comma is left,
                // the view is emptied to end the loop.
                while (!list.empty()) {
                    const auto comma = list.find(',');
                    std::string sheet(list.substr(0, comma));
                    std::erase(sheet, ' ');
                    if (!sheet.empty()) document.sheets.push_back(sheet);
                    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
                }
            } else {
                return fail(root, concat("<layout> takes no attribute \"", name, "\""));
            }
        }
        for (const pugi::xml_node& child : root.children()) {
            if (child.type() != pugi::node_element) continue;
            if (std::string_view(child.name()) == "timeline") {
                if (!readTimeline(child, document.timelines.emplace_back())) return false;
                const std::string& name = document.timelines.back().name;
                const auto same = [&name](const TimelineData& other) { return other.name == name; };
                // The timeline just read is already in the list and counts itself, so a second
                // match means a duplicate. findTimeline() returns the first match and depends on
                // names being unique.
                if (std::count_if(document.timelines.begin(), document.timelines.end(), same) > 1) {
                    return fail(child, concat("two timelines named ", name));
                }
            } else if (!readElement(child, document.elements.emplace_back())) {
                return false;
            }
        }
        return true;
    }

private:
    std::string_view m_xml;
    std::string m_error;
};

// Gathers one attribute's values, parents before children and in written order. Duplicates are
// kept. The includes-only switch matters for "file", which particles carry too.
void collect(const std::vector<Element>& elements, std::string_view attribute, bool onlyIncludes,
             std::vector<std::string>& into) {
    for (const Element& element : elements) {
        const std::string* value = element.find(attribute);
        if (value && (!onlyIncludes || element.type == "include")) into.push_back(*value);
        collect(element.children, attribute, onlyIncludes, into);
    }
}

}  // namespace

const std::string* Element::find(std::string_view attribute) const {
    const auto found = attributes.find(attribute);
    return found == attributes.end() ? nullptr : &found->second;
}

std::shared_ptr<const LayoutDocument> LayoutDocument::parse(std::string_view xml, std::string& error) {
    pugi::xml_document tree;
    const pugi::xml_parse_result result = tree.load_buffer(xml.data(), xml.size());
    Parser parser(xml);
    // A malformed text leaves no node to ask for a position, so the line comes from the offset in
    // pugixml's result.
    if (!result) {
        error = concat("line ", parser.lineAt(result.offset), ": ", result.description());
        return nullptr;
    }
    auto document = std::make_shared<LayoutDocument>();
    if (!parser.readLayout(tree.document_element(), *document)) {
        error = parser.error();
        return nullptr;
    }
    return document;
}

// The pointer leads into this document's own list, so it is good only while the document lives.
// Null when no timeline has the name.
const TimelineData* LayoutDocument::findTimeline(std::string_view name) const {
    const auto found = std::find_if(timelines.begin(), timelines.end(),
                                    [name](const TimelineData& timeline) { return timeline.name == name; });
    return found == timelines.end() ? nullptr : &*found;
}

std::vector<std::string> LayoutDocument::includedKeys() const {
    std::vector<std::string> keys;
    collect(elements, "file", true, keys);
    return keys;
}

std::vector<std::string> LayoutDocument::styleNames() const {
    std::vector<std::string> names;
    collect(elements, "style", false, names);
    return names;
}

// "csd/Cell.csb" has 12 characters; dropping the 4 of the suffix leaves "csd/Cell", and ".xml" is
// added. The loader uses the result as its cache key and to spot circular includes, so both
// spellings of a file count as one.
std::string layoutFileFor(std::string_view key) {
    constexpr std::string_view kKeySuffix = ".csb";
    if (key.ends_with(kKeySuffix)) return std::string(key.substr(0, key.size() - kKeySuffix.size())) + ".xml";
    return std::string(key);
}

}  // namespace engine::layout
