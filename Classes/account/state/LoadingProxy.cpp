#include "account/state/LoadingProxy.h"

#include "base/LoginReset.h"
#include "core/skeleton/SkeletonManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ResourcePath.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/FrameUpdate.h"

const std::array<std::string_view, LoadingProxy::kPreloadCount> LoadingProxy::kPreloadSheets = {
    "activity/activity.plist",
    "background/background_city.plist",
    "background/background_normal.plist",
    "bars/bars.plist",
    "button/button.plist",
    "city/city.plist",
    "city1/city1.plist",
    "city2/city2.plist",
    "city3/city3.plist",
    "city4/city4.plist",
    "frame/frame.plist",
    "frame1/frame1.plist",
    "frame2/frame2.plist",
    "icon/icon_army.plist",
    "icon/icon_equip.plist",
    "icon/icon_guildtech.plist",
    "icon/icon_monster.plist",
    "icon/icon_normal.plist",
    "icon/icon_skill.plist",
    "icon/icon_talents.plist",
    "icon/icon_task.plist",
    "icon/icon_tech.plist",
    "icon/icon_tool.plist",
    "icon/icon_vip.plist",
    "imgs/imgs.plist",
    "items/items.plist",
    "items1/items1.plist",
    "items2/items2.plist",
    "items3/items3.plist",
    "items4/items4.plist",
    "newGuide/newGuide.plist",
    "package/package.plist",
    "package1/package1.plist",
    "smallMap/smallMap.plist",
    "world/world_arrow_r.plist",
    "world/world_arrow_g.plist",
    "world/world_arrow_b.plist",
    "world/world_arrow_w.plist",
    "world/world_ship.plist",
};

const std::array<std::string_view, 5> LoadingProxy::kCitySheets = {
    "city/city.plist", "city1/city1.plist", "city2/city2.plist", "city3/city3.plist", "city4/city4.plist"};

const std::array<std::string_view, 5> LoadingProxy::kWorldCityBackgrounds = {
    "background/city.plist", "background/city1.plist", "background/city2.plist", "background/city3.plist",
    "background/city4.plist"};

const std::array<std::string_view, 6> LoadingProxy::kWorldSheets = {
    "world/world_arrow_r.plist", "world/world_arrow_g.plist", "world/world_arrow_b.plist",
    "world/world_arrow_w.plist", "world/world_ship.plist",    "world/world_range.plist"};

namespace {

// A sheet the build does not ship is no fault: its pictures are packed elsewhere, and asking for it would only
// warn.
void loadSheet(std::string_view sheet) {
    if (engine::resolveResource(sheet).empty()) return;
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(std::string(sheet));
}

template <std::size_t Count>
void dropSheets(const std::array<std::string_view, Count>& sheets) {
    for (std::string_view sheet : sheets) engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(sheet);
}

}  // namespace

LoadingProxy::~LoadingProxy() = default;

void LoadingProxy::startLoadResource() {
    m_frameUpdate.cancel();
    engine::TextureCache::shared().removeUnusedTextures();
    addPlistNames();
    m_frameUpdate = engine::scheduleFrameUpdate(0, [this](float dt) { update(dt); });
}

void LoadingProxy::addPlistNames() {
    m_plistNames.assign(kPreloadSheets.begin(), kPreloadSheets.end());
}

void LoadingProxy::update(float /*dt*/) {
    if (m_plistNames.empty()) return;
    const std::string sheet = std::move(m_plistNames.front());
    m_plistNames.erase(m_plistNames.begin());
    loadSheet(sheet);
}

void LoadingProxy::loadTransferResource(bool toCastle) {
    if (toCastle) {
        dropSheets(kWorldCityBackgrounds);
        return;
    }
    for (std::string_view sheet : kWorldSheets) loadSheet(sheet);
}

void LoadingProxy::unloadTransferResource(bool fromCastle) {
    if (fromCastle) {
        dropSheets(kCitySheets);
    } else {
        dropSheets(kWorldSheets);
    }
    SkeletonManager::getInstance()->clear();
    engine::TextureCache::shared().removeUnusedTextures();
}

void LoadingProxy::reset() {
    engine::FileUtils::shared().purgeCachedEntries();
    // Every holder of a login's state joined the reset when it was made, at its step (base/LoginReset.h).
    LoginReset::run();
}
