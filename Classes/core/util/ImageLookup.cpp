#include "core/util/ImageLookup.h"

#include <cstdint>
#include <string>
#include <unordered_set>

#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/rows/PictureItem.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"

namespace Utils {
namespace {

// The stand-in picture: packed into a sheet as a rule ("normal/img_common.png"), or a loose file of that name.
constexpr const char* kCommonImageFile = "img_common.png";

std::string withSuffix(const std::string& name) {
    return name.find("png") == std::string::npos ? name + ".png" : name;
}

bool isFrame(const std::string& name) {
    return engine::SpriteFrameCache::shared().getSpriteFrameByName(name) != nullptr;
}

// Whether a picture of that name is a file. Most names asked are frames of a sheet under some group, and each
// group tried before it would be looked for in every search folder, each time: the names that are no file are
// remembered while the file cache stands.
bool isFile(const std::string& name) {
    static std::unordered_set<std::string> missing;
    static std::uint64_t generation = 0;
    const engine::FileUtils& files = engine::FileUtils::shared();
    if (files.cacheGeneration() != generation) {
        missing.clear();
        generation = files.cacheGeneration();
    }
    if (missing.contains(name)) return false;
    if (files.isFileExist(name)) return true;
    missing.insert(name);
    return false;
}

std::string inGroup(std::string_view group, const std::string& name) {
    return std::string(group) + "/" + name;
}

// An image of the name as it stands, else of the first group that has it; null when nothing has it.
engine::Ref<engine::ImageView> findImage(const std::string& file) {
    if (isFrame(file)) return engine::ImageView::create(file, engine::ImageSource::frame);
    if (isFile(file)) return engine::ImageView::create(file, engine::ImageSource::file);
    for (const std::string_view group : Res::spriteGroups) {
        const std::string candidate = inGroup(group, file);
        if (isFrame(candidate)) return engine::ImageView::create(candidate, engine::ImageSource::frame);
        if (isFile(candidate)) return engine::ImageView::create(candidate, engine::ImageSource::file);
    }
    return {};
}

}  // namespace

std::string getImagePath(const std::string& name, engine::ImageSource) {
    if (name.empty()) return Res::img_common;
    const std::string file = withSuffix(name);
    for (const std::string_view group : Res::spriteGroups) {
        const std::string candidate = inGroup(group, file);
        if (isFrame(candidate) || isFile(candidate)) return candidate;
    }
    return Res::img_common;
}

engine::Ref<engine::ImageView> createImageView(const std::string& name, engine::ImageSource) {
    if (auto image = findImage(withSuffix(name))) return image;
    // The stand-in is searched as any picture, so that the sheets' frame is found.
    if (auto common = findImage(kCommonImageFile)) return common;
    return engine::ImageView::create(kCommonImageFile, engine::ImageSource::file);
}

const PictureItem* getPicItem(int id) {
    const auto store = ItemManager::getInstance();
    if (const auto* row = store->getItem<PictureItem>(Item::IT_picture, id)) return row;
    return store->getItem<PictureItem>(Item::IT_picture, kFallbackPictureId);
}

engine::Ref<engine::ImageView> createImageViewByPicId(const int& id, PictureItemType column, engine::ImageSource kind) {
    const PictureItem* row = getPicItem(id);
    if (!row) return {};
    switch (column) {
        case PIT_Class: return createImageView(row->m_Class, kind);
        case PIT_Subclass: return createImageView(row->m_Subclass, kind);
        case PIT_Icon: return createImageView(row->m_Icon, kind);
        case PIT_Image: return createImageView(row->m_Image, kind);
    }
    return {};
}

}  // namespace Utils
