// Preloads the common sprite sheets, one a frame, while the loading screen runs; swaps the sheets that only the
// home base or only the world map needs when the HUD moves between them; and resets the game state when a new
// loading screen is built, so that the next login starts from nothing.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/Singleton.h"
#include "engine/base/Subscription.h"

class LoadingProxy : public Singleton<LoadingProxy> {
public:
    static constexpr std::size_t kPreloadCount = 39;
    static const std::array<std::string_view, kPreloadCount> kPreloadSheets;
    static const std::array<std::string_view, 5> kCitySheets;
    static const std::array<std::string_view, 5> kWorldCityBackgrounds;
    static const std::array<std::string_view, 6> kWorldSheets;

    ~LoadingProxy() override;

    // Drops unused textures and starts the preload over with the full list.
    void startLoadResource();
    void addPlistNames();
    // One sheet a frame; a sheet the build does not ship is passed over quietly.
    void update(float dt);
    bool isLoadComplete() const { return m_plistNames.empty(); }
    // True: drops the world map's city backgrounds. False: loads the world map's sheets.
    void loadTransferResource(bool toCastle);
    // True: drops the home base's sheets. False: drops the world map's. Then the animation cache and unused
    // textures.
    void unloadTransferResource(bool fromCastle);

    // Drops the cache of resolved paths, then closes the connection and clears every manager and proxy that holds
    // the data of a login (LoginReset::run), the speed-up pools and the guild storage with its goods included. The
    // login state itself is reset by LoginProxy::quitGame.
    void reset();

    const std::vector<std::string>& getPlistNames() const { return m_plistNames; }

private:
    std::vector<std::string> m_plistNames;
    engine::Subscription m_frameUpdate;
};
