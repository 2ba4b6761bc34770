#include "support/ScreenReach.h"

#include "core/BaseLayer.h"
#include "core/UIFactory.h"
#include "engine/scene/Node.h"

namespace {

// The table's key of a shown screen: its layout's key, else the name the UI manager gave it (a screen whose
// factory key is not its layout's), else none.
const std::string* tableKeyOf(const BaseLayer& layer) {
    const auto factory = UIFactory::getInstance();
    if (factory->hasLayer(layer.getLayerKey())) return &layer.getLayerKey();
    if (factory->hasLayer(layer.getName())) return &layer.getName();
    return nullptr;
}

void collect(const engine::Node& node, std::vector<std::pair<const engine::Node*, std::string>>& screens) {
    if (!node.isVisible()) return;
    if (const auto* layer = dynamic_cast<const BaseLayer*>(&node)) {
        if (const std::string* key = tableKeyOf(*layer)) screens.emplace_back(&node, *key);
    }
    for (const auto& child : node.getChildren()) collect(*child, screens);
}

}  // namespace

void ScreenReach::note(Way way, const engine::Node* scene) {
    std::set<std::pair<const engine::Node*, const engine::Node*>> shown;
    std::vector<std::pair<const engine::Node*, std::string>> screens;
    if (scene) collect(*scene, screens);
    for (const auto& [node, key] : screens) {
        if (!m_shown.contains({scene, node})) m_reached[index(way)].insert(key);
        shown.insert({scene, node});
    }
    m_shown = std::move(shown);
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
