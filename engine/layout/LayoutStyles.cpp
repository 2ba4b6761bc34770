/*
 * Parses the styles file in two passes and folds every chain of bases into flat attribute sets.
 * The first pass checks each style and notes what it extends; the second follows those links.
 * Folding waits until all styles are read, so a base may stand after the styles that extend it.
 * Any problem fails the whole file, which leaves find() a plain lookup.
 */
#include "engine/layout/LayoutStyles.h"

#include <pugixml.hpp>
#include <set>

#include "engine/base/Log.h"
#include "engine/layout/LayoutSchema.h"

namespace engine::layout {

std::shared_ptr<const LayoutStyles> LayoutStyles::parse(std::string_view xml, std::string& error) {
    pugi::xml_document tree;
    const pugi::xml_parse_result result = tree.load_buffer(xml.data(), xml.size());
    if (!result) {
        error = result.description();
        return nullptr;
    }
    const pugi::xml_node root = tree.document_element();
    if (std::string_view(root.name()) != "styles") {
        error = "the root element must be <styles>";
        return nullptr;
    }
    // As written, and what each extends.
    std::map<std::string, Attributes, std::less<>> own;
    std::map<std::string, std::string, std::less<>> bases;
    for (const pugi::xml_node& node : root.children()) {
        if (node.type() != pugi::node_element) continue;
        const std::string name = node.attribute("name").value();
        if (std::string_view(node.name()) != "style" || name.empty()) {
            error = "a styles file holds only <style> elements with names";
            return nullptr;
        }
        // Checked before own[name] creates the entry; otherwise the second style would silently
        // add to the first.
        if (own.contains(name)) {
            error = concat("two styles named ", name);
            return nullptr;
        }
        Attributes& attributes = own[name];
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            const std::string_view key = attribute.name();
            if (key == "name") continue;
            if (key == "extends") {
                bases[name] = attribute.value();
                continue;
            }
            const std::string problem = checkStyleAttribute(key, attribute.value());
            if (!problem.empty()) {
                error = concat("style ", name, ": ", problem);
                return nullptr;
            }
            attributes.emplace(key, attribute.value());
        }
    }
    auto styles = std::make_shared<LayoutStyles>();
    for (const auto& [name, attributes] : own) {
        Attributes folded = attributes;
        // Starting with the style's own name catches a circle when it closes: if a extends b and b
        // extends a, b is added and then a is refused. A style that extends itself fails at the
        // first step.
        std::set<std::string, std::less<>> seen{name};
        // Walks from the nearest base to the farthest. With the example in the header, caption
        // keeps its fontsize of 18 and gains font and textcolor from body.
        for (auto base = bases.find(name); base != bases.end(); base = bases.find(base->second)) {
            const auto baseStyle = own.find(base->second);
            if (baseStyle == own.end()) {
                error = concat("style ", name, " extends ", base->second, ", which does not exist");
                return nullptr;
            }
            if (!seen.insert(base->second).second) {
                error = concat("style ", name, " extends itself through ", base->second);
                return nullptr;
            }
            // insert() keeps what is there, so nearer styles win.
            folded.insert(baseStyle->second.begin(), baseStyle->second.end());
        }
        styles->m_styles.emplace(name, std::move(folded));
    }
    return styles;
}

// The pointer leads into this object, so it is valid only while the caller keeps the LayoutStyles
// alive.
const Attributes* LayoutStyles::find(std::string_view name) const {
    const auto found = m_styles.find(name);
    return found == m_styles.end() ? nullptr : &found->second;
}

}  // namespace engine::layout
