/*
 * Loads a layout by key and builds its node tree. LayoutLoader reads and caches the parsed
 * documents and the styles, and for each load a Builder walks the document's elements, merges
 * style and attributes, creates the nodes and sets what all elements have in common. Includes send
 * the Builder back to the loader for another document, whose elements are built under a holder
 * node. A problem ends the whole load: the reason is kept in the Builder, load() logs it, and the
 * caller gets null instead of a partial tree.
 */
#include "engine/layout/LayoutLoader.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/base/Log.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/LayoutElements.h"
#include "engine/layout/LayoutStyles.h"
#include "engine/layout/LayoutValues.h"
#include "engine/render/ResourcePath.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {

using layout::Attributes;
using layout::Element;

// Percentages are written as 0 to 100 but handed to nodes as fractions, so 50% becomes 0.5.
constexpr float kPercent = 100;

// No value means the file was not found or did not open; an empty file gives an empty string and
// fails later, in the parser. Binary mode keeps the bytes as they are on disk.
std::optional<std::string> readFile(const std::string& name) {
    const std::string path = resolveResource(name);
    if (path.empty()) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Has to run before the document's elements are built, because their builders look up sprite
// frames by name.
void loadSheets(const layout::LayoutDocument& document) {
    for (const std::string& sheet : document.sheets) SpriteFrameCache::shared().addSpriteFramesWithFile(sheet);
}

// Builds the nodes of one load; the first problem ends it.
class Builder {
public:
    Builder(LayoutLoader& loader, LayoutRoot& root, std::string key) : m_loader(loader), m_root(root) {
        // The outermost file goes in first, so a layout that includes itself is caught too.
        m_including.push_back(layout::layoutFileFor(key));
    }

    bool buildAll(const std::vector<Element>& elements, Node& parent) {
        // Builds in written order and stops at the first failure. An empty list succeeds, which
        // ends the recursion at leaf elements.
        return std::all_of(elements.begin(), elements.end(),
                           [&](const Element& element) { return build(element, parent); });
    }

    const std::string& error() const { return m_error; }

private:
    // An attribute's value, empty when the element and its style leave it out; looking up adds nothing.
    static const std::string& valueOf(const Attributes& attributes, std::string_view name) {
        [[clang::no_destroy]] static const std::string kNone;
        const auto found = attributes.find(name);
        return found == attributes.end() ? kNone : found->second;
    }

    // Names the file only inside an include; for the outermost layout load() puts it in front. A
    // later call overwrites the reason, so callers further up must only pass the false on.
    bool fail(const Element& element, const std::string& reason) {
        m_error = m_including.size() > 1 ? concat(m_including.back(), " line ", element.line, ": ", reason)
                                         : concat("line ", element.line, ": ", reason);
        return false;
    }

    bool build(const Element& element, Node& parent) {
        Attributes attributes;
        if (const std::string* style = element.find("style")) {
            std::string problem;
            // The styles file is read only once an element names a style, so layouts without
            // styles work without it.
            const auto styles = m_loader.getStyles(problem);
            if (!styles) return fail(element, concat("style ", *style, " needs the styles file: ", problem));
            const Attributes* found = styles->find(*style);
            if (found == nullptr) return fail(element, concat("unknown style ", *style));
            attributes = *found;
        }
        // The element's own attributes go over the style's: with fontsize 30 in the style and 24
        // on the element, the node gets 24. The style was copied, so the shared one stays
        // unchanged.
        for (const auto& [name, value] : element.attributes) attributes[name] = value;

        Ref<Node> node;
        if (element.type == "include") {
            node = buildInclude(element, attributes.at("file"));
            // buildInclude() has already stored the reason, with the right file and line.
            if (!node) return false;
        } else {
            const LayoutElementBuilder* builder = LayoutElements::find(element.type);
            if (builder == nullptr) return fail(element, concat("no widget class builds <", element.type, ">"));
            node = (*builder)(attributes);
            // A builder may return null when a resource is missing. A plain node takes its place
            // so that the name, position and children still have somewhere to go.
            if (!node) node = Node::create();
        }
        // The node joins its parent first, then gets its common attributes, and only then its
        // children, who thus find a parent that has been set up.
        parent.addChild(node, layout::readInteger(valueOf(attributes, "z")).value_or(0));
        applyCommon(*node, attributes);
        return buildAll(element.children, *node);
    }

    Ref<Node> buildInclude(const Element& element, const std::string& key) {
        const std::string file = layout::layoutFileFor(key);
        // Only files still being built are listed, so including one file twice side by side is
        // fine. If A includes B and B includes A, the list is A, B when A comes up again, and the
        // build fails.
        if (std::find(m_including.begin(), m_including.end(), file) != m_including.end()) {
            fail(element, concat("the include of ", key, " goes round in a circle"));
            return nullptr;
        }
        std::string problem;
        const auto document = m_loader.getDocument(key, problem);
        if (!document) {
            fail(element, concat("cannot include ", key, ": ", problem));
            return nullptr;
        }
        loadSheets(*document);
        Ref<Widget> holder = Widget::create();
        // Puts the anchor at 0,0 and takes the included layout's design size. Both are defaults:
        // the include's own anchor and size are applied later by applyCommon().
        holder->setAnchorPoint({});
        holder->setContentSize(document->size);
        m_including.push_back(file);
        const bool built = buildAll(document->elements, *holder);
        // Must follow on failure as well as success, so the list matches the files still open. The
        // error text was made before this and keeps the inner file's name.
        m_including.pop_back();
        return built ? Ref<Node>(holder) : nullptr;
    }

    // Sets only what is written, so a node otherwise keeps what its builder gave it. This relies
    // on the readers giving no value for the empty string that valueOf() returns.
    void applyCommon(Node& node, const Attributes& attributes) {
        const auto number = [&](std::string_view name) { return layout::readNumber(valueOf(attributes, name)); };
        const auto boolean = [&](std::string_view name) { return layout::readBoolean(valueOf(attributes, name)); };
        if (const auto found = attributes.find("name"); found != attributes.end()) node.setName(found->second);
        if (const auto tag = layout::readInteger(valueOf(attributes, "tag"))) node.setTag(*tag);
        if (const auto anchor = layout::readVec2(valueOf(attributes, "anchor"))) node.setAnchorPoint(*anchor);
        auto* widget = dynamic_cast<Widget*>(&node);

        std::optional<layout::LengthPair> placedSize;
        std::optional<layout::LengthPair> placedPosition;
        // Three cases: "50%,100%" on a widget becomes the fractions 0.5 and 1; "200,40" is set
        // directly in points; a mix such as "100%,40", or percentages on a node that is no widget,
        // is left to the root.
        if (const auto size = layout::readLengthPair(valueOf(attributes, "size"))) {
            if (size->allPercent() && widget) {
                widget->setSizePercent({size->x.value / kPercent, size->y.value / kPercent});
            } else if (size->anyPercent()) {
                placedSize = size;
            } else {
                node.setContentSize({size->x.value, size->y.value});
            }
        }
        if (const auto position = layout::readLengthPair(valueOf(attributes, "pos"))) {
            // "50%,90%" becomes the normalized position 0.5, 0.9, for any node and not just
            // widgets. Only a mix such as "50%,120" goes to the root.
            if (position->allPercent()) {
                node.setNormalizedPosition({position->x.value / kPercent, position->y.value / kPercent});
            } else if (position->anyPercent()) {
                placedPosition = position;
            } else {
                node.setPosition({position->x.value, position->y.value});
            }
        }
        // Called for each node, even when both values are empty.
        m_root.addPlacement(&node, placedPosition, placedSize);

        if (const auto scale = layout::readScale(valueOf(attributes, "scale"))) node.setScale(scale->x, scale->y);
        if (const auto rotation = number("rotation")) node.setRotation(*rotation);
        if (const auto visible = boolean("visible")) node.setVisible(*visible);
        // The colour's alpha is replaced by 255, since transparency has its own attribute,
        // opacity.
        if (const auto color = layout::readColor(valueOf(attributes, "color"))) node.setColor(color->withAlpha(255));
        if (const auto opacity = layout::readInteger(valueOf(attributes, "opacity"))) {
            // Clamped before the cast, which would otherwise wrap: 300 becomes 255 and not 44.
            node.setOpacity(static_cast<std::uint8_t>(std::clamp(*opacity, 0, 255)));
        }
        if (const auto cascade = boolean("cascade")) {
            node.setCascadeOpacityEnabled(*cascade);
            node.setCascadeColorEnabled(*cascade);
        }
        // Touch attributes on a node that is no widget are ignored without an error.
        if (widget) {
            if (const auto touch = boolean("touch")) widget->setTouchEnabled(*touch);
            if (const auto swallow = boolean("swallow")) widget->setSwallowTouches(*swallow);
            if (const auto enabled = boolean("enabled")) widget->setEnabled(*enabled);
        }
    }

    LayoutLoader& m_loader;
    LayoutRoot& m_root;
    // The files being built, outermost first, to find includes that go round.
    std::vector<std::string> m_including;
    std::string m_error;
};

}  // namespace

LayoutLoader& LayoutLoader::shared() {
    [[clang::no_destroy]] static LayoutLoader loader;
    return loader;
}

// Cached under the file name, so "csd/Cell.csb" and "csd/Cell.xml" share one document. Failures
// are not cached, so the next call reads the file again. The error is written only when the result
// is null.
std::shared_ptr<const layout::LayoutDocument> LayoutLoader::getDocument(std::string_view key, std::string& error) {
    const std::string file = layout::layoutFileFor(key);
    if (const auto found = m_documents.find(file); found != m_documents.end()) return found->second;
    const std::optional<std::string> text = readFile(file);
    if (!text) {
        error = "not found";
        return nullptr;
    }
    auto document = layout::LayoutDocument::parse(*text, error);
    if (document) m_documents.emplace(file, document);
    return document;
}

std::shared_ptr<const layout::LayoutStyles> LayoutLoader::getStyles(std::string& error) {
    if (m_styles) return m_styles;
    const std::optional<std::string> text = readFile(m_stylesFile);
    if (!text) {
        error = concat(m_stylesFile, " not found");
        return nullptr;
    }
    std::string problem;
    // A failed parse leaves the cache null, so the next call tries again.
    m_styles = layout::LayoutStyles::parse(*text, problem);
    if (!m_styles) error = concat(m_stylesFile, ": ", problem);
    return m_styles;
}

// The document is held here during the build, so its elements stay alive even if the cache is
// purged meanwhile. On failure the root goes out of scope with whatever was built under it.
Ref<LayoutRoot> LayoutLoader::load(std::string_view key) {
    const std::string file = layout::layoutFileFor(key);
    std::string problem;
    const auto document = getDocument(key, problem);
    if (!document) {
        logWarning("cannot load the layout ", file, ": ", problem);
        return nullptr;
    }
    loadSheets(*document);
    Ref<LayoutRoot> root = LayoutRoot::create(std::string(key), document);
    Builder builder(*this, *root, std::string(key));
    if (!builder.buildAll(document->elements, *root)) {
        logWarning("cannot load the layout ", file, ": ", builder.error());
        return nullptr;
    }
    return root;
}

void LayoutLoader::setStylesFile(std::string file) {
    m_stylesFile = std::move(file);
    // Drops the styles of the former file; the next element with a style reads the new one.
    m_styles.reset();
}

// Forgets the loader's references only. Documents and styles held elsewhere live on, and sprite
// sheets already added stay in their cache.
void LayoutLoader::purge() {
    m_documents.clear();
    m_styles.reset();
}

}  // namespace engine
