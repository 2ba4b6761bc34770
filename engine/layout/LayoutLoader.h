// Loads layouts by key ("csd/Name.csb" reads csd/Name.xml through the resource search), builds fresh nodes for
// every load from a tree that is parsed once, and applies the shared styles and includes.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Object.h"
#include "engine/layout/LayoutRoot.h"

namespace engine {

namespace layout {
struct LayoutDocument;
class LayoutStyles;
}  // namespace layout

class LayoutLoader {
public:
    static constexpr std::string_view kDefaultStylesFile = "csd/styles.xml";

    static LayoutLoader& shared();

    // A new tree for the layout, its root sized as the layout says. A missing or damaged layout (or one whose
    // style or include is) gives null and one warning that names the file.
    Ref<LayoutRoot> load(std::string_view key);

    // The parsed layout, read on first use; null with the reason in `error`.
    std::shared_ptr<const layout::LayoutDocument> getDocument(std::string_view key, std::string& error);
    // The shared styles, read on first use; null with the reason in `error`.
    std::shared_ptr<const layout::LayoutStyles> getStyles(std::string& error);

    // Where the shared styles are read from.
    void setStylesFile(std::string file);
    // Forgets what was parsed, so the next loads read the files again (after a hot update, or in tests).
    void purge();

private:
    std::string m_stylesFile{kDefaultStylesFile};
    std::map<std::string, std::shared_ptr<const layout::LayoutDocument>, std::less<>> m_documents;
    std::shared_ptr<const layout::LayoutStyles> m_styles;
};

}  // namespace engine
