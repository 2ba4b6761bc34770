// Creates every screen from its layer key (the path of its layout, such as "csd/CastleLayer.csb"). The table of
// screens belongs to the application, which registers each screen class as it lands; a key without a screen gives
// null. A screen whose initialisation fails (its layout did not load, a required widget is missing) does not open:
// it is released, the key is logged and the result is null. The table also knows the title that each screen's banner
// shows when it opens under one: the banner is named after the screen, however the screen was opened.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/Singleton.h"
#include "core/BaseLayer.h"
#include "core/Param.h"

class UIFactory : public Singleton<UIFactory> {
public:
    // Builds the screen with its default constructor; the factory then hands it the chain and initialises it.
    using Creator = std::function<engine::Ref<BaseLayer>()>;

    // Adds a screen for a key, with the text key of its banner's title (empty for a screen that never opens under a
    // banner). A key registered twice keeps its first screen (with a warning).
    void registerLayer(std::string key, Creator creator, std::string titleKey = {});
    // The screen class T under its own key T::getKey().
    template <typename T>
    void registerLayer(std::string titleKey = {}) {
        registerLayer(
            std::string(T::getKey()), [] { return engine::Ref<BaseLayer>(engine::make<T>()); }, std::move(titleKey));
    }
    bool hasLayer(std::string_view key) const;
    // The text key of the title that the screen's banner shows when its opener names none; empty when the table
    // gives none (or knows no such screen).
    std::string titleKeyOf(std::string_view key) const;
    // Every registered key, in text order: the table that the screen gallery walks.
    std::vector<std::string> getKeys() const;

    // The initialised screen of the key, holding the chain (which may be empty), or null. Keys are compared as
    // whole texts, case and ending included.
    engine::Ref<BaseLayer> createLayer(std::string_view key, engine::Ref<Param> param = nullptr) const;

    // Puts another screen under a key, registered or not: tests stand a light screen in for a heavy one.
    void replaceLayer(std::string key, Creator creator);
    // Forgets every registration (tests).
    void clear();

private:
    std::map<std::string, Creator, std::less<>> m_creators;
    std::map<std::string, std::string, std::less<>> m_titleKeys;
};
