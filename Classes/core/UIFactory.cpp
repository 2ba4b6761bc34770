/*
 * Keeps two tables under one layer key, one of functions that build screens and one of banner
 * titles, and turns a key into a ready screen on request. Registration and replacement only store
 * the functions; a screen object comes into being in createLayer alone, which builds it, hands it
 * the chain and initialises it, in that order.
 */
#include "core/UIFactory.h"

#include "engine/base/Log.h"

void UIFactory::registerLayer(std::string key, Creator creator, std::string titleKey) {
    if (!creator) return;
    if (m_creators.contains(key)) {
        engine::logWarning("screen table: the key \"", key, "\" has a screen already");
        return;
    }
    // Takes a copy of the key, since the line after moves the key away.
    if (!titleKey.empty()) m_titleKeys.emplace(key, std::move(titleKey));
    m_creators.emplace(std::move(key), std::move(creator));
}

std::string UIFactory::titleKeyOf(std::string_view key) const {
    const auto found = m_titleKeys.find(key);
    return found == m_titleKeys.end() ? std::string() : found->second;
}

// Leaves the title table alone, so a key keeps the title it was registered with.
void UIFactory::replaceLayer(std::string key, Creator creator) {
    if (!creator) return;
    m_creators.insert_or_assign(std::move(key), std::move(creator));
}

bool UIFactory::hasLayer(std::string_view key) const {
    return m_creators.find(key) != m_creators.end();
}

std::vector<std::string> UIFactory::getKeys() const {
    std::vector<std::string> keys;
    keys.reserve(m_creators.size());
    for (const auto& entry : m_creators) keys.push_back(entry.first);
    return keys;
}

engine::Ref<BaseLayer> UIFactory::createLayer(std::string_view key, engine::Ref<Param> param) const {
    const auto found = m_creators.find(key);
    if (found == m_creators.end()) return nullptr;
    engine::Ref<BaseLayer> layer = found->second();
    if (!layer) return nullptr;
    // Must come before initLayer, so that the chain is there while the screen initialises.
    layer->setParam(std::move(param));
    if (!layer->initLayer()) {
        // A half-built screen is never shown. When its layout or a missing widget was named already, one warning
        // is enough.
        if (layer->hasReportedFailure()) {
            engine::logInfo("screen ", key, " does not open");
        } else {
            engine::logWarning("screen ", key, " failed to initialise and does not open");
        }
        return nullptr;
    }
    return layer;
}

void UIFactory::clear() {
    m_creators.clear();
    m_titleKeys.clear();
}
