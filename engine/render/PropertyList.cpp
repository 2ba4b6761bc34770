/*
 * Turns property list XML into a tree of PropertyList values and converts their text on request.
 * load and parse both find the first element under plist and pass it to PropertyListReader, which
 * copies the whole tree, so the XML document can be dropped afterwards. Numbers, points and
 * rectangles stay as text until a reader method asks for them, and text that cannot be converted
 * then gives a default instead of a warning.
 */
#include "engine/render/PropertyList.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Up to four numbers from text such as "{{1,2},{3,4}}"; braces and spaces are skipped.
std::vector<float> numbersIn(const std::string& text) {
    std::vector<float> numbers;
    const char* at = text.c_str();
    while (*at) {
        if (std::strchr("{}, \t", *at)) {
            ++at;
            continue;
        }
        char* end = nullptr;
        const float value = std::strtof(at, &end);
        // No progress means the text here is not a number. Stopping avoids an endless loop and
        // keeps what was read so far: "{1,x}" gives just 1.
        if (end == at) break;
        numbers.push_back(value);
        at = end;
    }
    return numbers;
}

PropertyList::Kind kindOf(std::string_view tag) {
    using Kind = PropertyList::Kind;
    // Dates and data are kept as their raw text, undecoded.
    if (tag == "string" || tag == "date" || tag == "data") return Kind::string;
    if (tag == "real" || tag == "integer") return Kind::number;
    if (tag == "true" || tag == "false") return Kind::boolean;
    if (tag == "dict") return Kind::dictionary;
    if (tag == "array") return Kind::array;
    return Kind::none;
}

}  // namespace

// A friend of PropertyList, so that it can fill the private fields while the header stays free of
// pugixml types. It calls itself for nested dictionaries and arrays.
struct PropertyListReader {
    static PropertyList read(const pugi::xml_node& node) {
        PropertyList value;
        value.m_kind = kindOf(node.name());
        switch (value.m_kind) {
            case PropertyList::Kind::string:
            case PropertyList::Kind::number: value.m_text = node.text().get(); break;
            // A boolean element carries its value in its tag, so the tag name is stored and
            // boolean() compares it with "true".
            case PropertyList::Kind::boolean: value.m_text = node.name(); break;
            case PropertyList::Kind::dictionary:
                for (pugi::xml_node key = node.child("key"); key; key = key.next_sibling("key")) {
                    // The value is the node right after its key; pugixml's default parsing drops
                    // comments and blank text between them. A last key without a value is ignored,
                    // and a repeated key keeps its later value.
                    pugi::xml_node item = key.next_sibling();
                    if (!item) break;
                    value.m_entries[key.text().get()] = read(item);
                }
                break;
            case PropertyList::Kind::array:
                for (const pugi::xml_node& item : node.children()) {
                    if (item.type() == pugi::node_element) value.m_items.push_back(read(item));
                }
                break;
            case PropertyList::Kind::none: break;
        }
        return value;
    }
};

std::optional<PropertyList> PropertyList::parse(std::string_view xml, const std::string& nameForLog) {
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
    // A missing plist gives a null node, and pugixml lets null nodes be queried, so the one test
    // of root below covers every step here.
    pugi::xml_node root = document.child("plist").first_child();
    while (root && root.type() != pugi::node_element) root = root.next_sibling();
    // Both tests are needed: after a syntax error pugixml keeps the part of the tree it had built,
    // so root may exist although the parse failed.
    if (!result || !root) {
        logWarning("the property list ", nameForLog,
                   " is damaged: ", result ? "no plist element" : result.description());
        return std::nullopt;
    }
    return PropertyListReader::read(root);
}

std::optional<PropertyList> PropertyList::load(const std::string& path) {
    pugi::xml_document document;
    if (path.empty()) {
        logWarning("cannot read the property list: not found");
        return std::nullopt;
    }
    const pugi::xml_parse_result result = document.load_file(path.c_str());
    // Failing to open or read the file is reported apart from damaged content, which is handled
    // below.
    if (result.status == pugi::status_file_not_found || result.status == pugi::status_io_error) {
        logWarning("cannot read the property list ", path);
        return std::nullopt;
    }
    pugi::xml_node root = document.child("plist").first_child();
    while (root && root.type() != pugi::node_element) root = root.next_sibling();
    if (!result || !root) {
        logWarning("the property list ", path, " is damaged: ", result ? "no plist element" : result.description());
        return std::nullopt;
    }
    return PropertyListReader::read(root);
}

const PropertyList& PropertyList::operator[](std::string_view key) const {
    // One shared empty value lets lookups be chained: list["a"]["b"] works even when "a" is
    // missing or is no dictionary. Skipping its destruction keeps references to it valid during
    // program exit.
    [[clang::no_destroy]] static const PropertyList none;
    const auto found = m_entries.find(key);
    return found == m_entries.end() ? none : found->second;
}

double PropertyList::number(double fallback) const {
    // Strings count too, as numbers may be stored as text: "12" and "12px" both give 12, while
    // "abc" gives the fallback.
    if (m_kind != Kind::number && m_kind != Kind::string) return fallback;
    char* end = nullptr;
    const double value = std::strtod(m_text.c_str(), &end);
    return end == m_text.c_str() ? fallback : value;
}

bool PropertyList::boolean(bool fallback) const {
    if (m_kind == Kind::boolean) return m_text == "true";
    // Unreadable number text counts as 0 and so gives false, not the fallback. A string gives the
    // fallback even if it says "true".
    if (m_kind == Kind::number) return number() != 0;
    return fallback;
}

Vec2 PropertyList::point() const {
    const std::vector<float> numbers = numbersIn(m_text);
    return numbers.size() >= 2 ? Vec2(numbers[0], numbers[1]) : Vec2();
}

Rect PropertyList::rect() const {
    const std::vector<float> numbers = numbersIn(m_text);
    // Fewer than four numbers, as in "{1,2}", give a default rectangle rather than a half-filled
    // one.
    return numbers.size() >= 4 ? Rect(numbers[0], numbers[1], numbers[2], numbers[3]) : Rect();
}

}  // namespace engine
