#include "support/ScreenReach.h"

#include <algorithm>

#include "core/BaseLayer.h"
#include "core/UIFactory.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

// The table's key of a screen: its layout's key, else the name the UI manager gave it (a screen whose factory key
// is not its layout's), else none. A layer without a key is none of the table's, whichever screen the table keeps
// under the empty key.
const std::string* tableKeyOf(const BaseLayer& layer) {
    const auto factory = UIFactory::getInstance();
    if (!layer.getLayerKey().empty() && factory->hasLayer(layer.getLayerKey())) return &layer.getLayerKey();
    if (!layer.getName().empty() && factory->hasLayer(layer.getName())) return &layer.getName();
    return nullptr;
}

struct Found {
    const engine::Node* node;
    std::string key;
    bool shown;
};

// Every screen of the table in the tree, shown or not (under a hidden node, or hidden itself).
void collect(const engine::Node& node, bool shown, std::vector<Found>& screens) {
    shown = shown && node.isVisible();
    if (const auto* layer = dynamic_cast<const BaseLayer*>(&node)) {
        if (const std::string* key = tableKeyOf(*layer)) screens.push_back({&node, *key, shown});
    }
    for (const auto& child : node.getChildren()) collect(*child, shown, screens);
}

// Whether the node still hangs in a scene: the running one, or one under it that may come back.
bool inAScene(const engine::Node& node) {
    const engine::Node* top = &node;
    while (top->getParent()) top = top->getParent();
    return dynamic_cast<const engine::Scene*>(top) != nullptr;
}

}  // namespace

void ScreenReach::note(Way way, const engine::Node* scene) {
    std::vector<Found> screens;
    if (scene) collect(*scene, true, screens);
    std::set<const engine::Node*> here;
    for (const Found& found : screens) here.insert(found.node);
    // A screen that has gone, or has left every scene (a node the game keeps to add again), is forgotten: it comes
    // anew when it is next added. One in a scene below keeps its way for when that scene comes back.
    std::erase_if(m_seen, [&here](const auto& entry) {
        const engine::Node* node = entry.second.node.get();
        return !node || (!here.contains(node) && !inAScene(*node));
    });
    for (auto& [node, seen] : m_seen) {
        if (!here.contains(node)) seen.shown = false;
    }
    for (const Found& found : screens) {
        auto seen = m_seen.find(found.node);
        // The notice strip and the like, which the UI manager moves into each new scene, come with that scene.
        const bool carried = seen != m_seen.end() && seen->second.scene != scene && found.node->getParent() == scene;
        // (A node of another key where a closed one was is a new screen.)
        if (seen == m_seen.end() || seen->second.key != found.key || carried) {
            seen = m_seen.insert_or_assign(found.node, Seen{found.node, found.key, way, scene, false}).first;
        }
        if (found.shown && !seen->second.shown) m_reached[index(seen->second.way)].insert(found.key);
        seen->second.scene = scene;
        seen->second.shown = found.shown;
    }
}

std::vector<std::string> ScreenReach::missing(Way way) const {
    std::vector<std::string> keys;
    for (std::string& key : UIFactory::getInstance()->getKeys()) {
        if (!m_reached[index(way)].contains(key)) keys.push_back(std::move(key));
    }
    return keys;
}

std::string ScreenReach::summary() const {
    const std::size_t table = UIFactory::getInstance()->getKeys().size();
    std::string told = "reached " + std::to_string(reached(Way::taps)) + " of " + std::to_string(table) +
                       " screens by taps, " + std::to_string(reached(Way::key)) + " by key, " +
                       std::to_string(reached(Way::itself)) + " by the game itself";
    const auto untapped = missing(Way::taps);
    if (!untapped.empty()) {
        told += "; never by taps:";
        for (const std::string& key : untapped) told += " " + (key.empty() ? std::string("\"\"") : key);
    }
    return told;
}
