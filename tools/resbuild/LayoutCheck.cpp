/*
 * Checks the layouts under source/csd and copies that folder to the target only if all of them
 * pass. The styles are parsed first, since each layout's style names are looked up in them; then
 * every layout is parsed into a map, and the includes are followed through that map. Problems are
 * printed as they are found and only clear a flag, so one run reports as many as it can.
 */
#include "LayoutCheck.h"

#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>

#include "TextFile.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/LayoutStyles.h"

namespace resbuild {
namespace {

namespace fs = std::filesystem;
using engine::layout::LayoutDocument;

// Gives false in every case, so that a caller can report and mark the failure in one statement.
bool complain(const fs::path& file, const std::string& problem) {
    std::cerr << file.string() << ": " << problem << '\n';
    return false;
}

}  // namespace

bool copyLayouts(const fs::path& source, const fs::path& target) {
    const fs::path folder = source / "csd";
    // No layout folder counts as success, with nothing copied.
    if (!fs::is_directory(folder)) return true;
    bool fine = true;
    std::shared_ptr<const engine::layout::LayoutStyles> styles;
    const fs::path stylesFile = folder / "styles.xml";
    if (fs::exists(stylesFile)) {
        std::string problem;
        const auto text = readText(stylesFile);
        styles = text ? engine::layout::LayoutStyles::parse(*text, problem) : nullptr;
        if (!styles) fine = complain(stylesFile, problem.empty() ? "cannot be read" : problem);
    }
    // Keyed by the name a layout is included by, relative to the resource root ("csd/Cell.xml").
    std::map<std::string, std::shared_ptr<const LayoutDocument>> documents;
    // The styles file is skipped here because it is not a layout. Without usable styles, any style
    // that a layout names is reported as unknown.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".xml" || entry.path() == stylesFile) continue;
        const std::string name = fs::relative(entry.path(), source).generic_string();
        std::string problem;
        const auto text = readText(entry.path());
        auto document = text ? LayoutDocument::parse(*text, problem) : nullptr;
        if (!document) {
            fine = complain(entry.path(), problem.empty() ? "cannot be read" : problem);
            continue;
        }
        for (const std::string& style : document->styleNames()) {
            if (!styles || !styles->find(style)) fine = complain(entry.path(), "unknown style " + style);
        }
        // Only layouts that parsed get in, so an include of a broken one is also reported as
        // missing.
        documents.emplace(name, std::move(document));
    }
    // Includes: each must exist, and none may lead back to a file that includes it.
    std::function<bool(const std::string&, std::set<std::string>&)> walk = [&](const std::string& name,
                                                                               std::set<std::string>& path) {
        // `path` holds the chain of includes now being followed, not everything visited. A name
        // already in it closes a circle, and stopping here is what ends the recursion.
        if (!path.insert(name).second) return complain(source / name, "includes itself through its includes");
        bool ok = true;
        for (const std::string& key : documents.at(name)->includedKeys()) {
            const std::string included = engine::layout::layoutFileFor(key);
            if (!documents.contains(included)) {
                ok = complain(source / name, "includes " + key + ", which does not exist");
            } else if (!walk(included, path)) {
                ok = false;
            }
        }
        // Taken off again so that a layout may be reached twice by separate ways: A including B
        // and C, which both include D, is no circle.
        path.erase(name);
        return ok;
    };
    for (const auto& [name, document] : documents) {
        std::set<std::string> path;
        if (!walk(name, path)) fine = false;
    }
    if (!fine) return false;
    // Takes every regular file, the styles and files that are not XML included, and keeps the
    // subfolders: source/csd/a/Cell.xml goes to target/csd/a/Cell.xml.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const fs::path to = target / fs::relative(entry.path(), source);
        fs::create_directories(to.parent_path());
        fs::copy_file(entry.path(), to, fs::copy_options::overwrite_existing);
    }
    return true;
}

}  // namespace resbuild
