// A test's hold on the built res/: while it lives, files are looked up there only and layouts are read afresh from
// there; when it goes, the layouts it read are dropped and the search paths are as they were.
#pragma once

#include <string>
#include <vector>

#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"

class BuiltResources {
public:
    BuiltResources() : m_searchPaths(engine::FileUtils::shared().getSearchPaths()) {
        engine::FileUtils::shared().setSearchPaths({"res"});
        engine::LayoutLoader::shared().purge();
    }
    ~BuiltResources() {
        engine::LayoutLoader::shared().purge();
        engine::FileUtils::shared().setSearchPaths(m_searchPaths);
    }
    BuiltResources(const BuiltResources&) = delete;
    BuiltResources& operator=(const BuiltResources&) = delete;

private:
    std::vector<std::string> m_searchPaths;
};
