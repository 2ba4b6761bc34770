/*
 * Supplies what guild pages built on a layout share: loading a panel with its texts translated,
 * keeping the root layout and label handed to init, and adding or detaching a table. The update
 * hooks do nothing here. A table is tied to its source and delegate by plain pointers, so it
 * should be detached before either goes away.
 */
#include "guild/screens/GuildMilitaryCtl.h"

#include <string>

#include "config/Localization.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace {

// Walks the whole tree and replaces each text or button title, taken as a key, by its translation.
// Run it once per tree, since a second pass would look up translated words as keys; empty texts
// are skipped.
void putTexts(engine::Node& node) {
    const auto shown = [](const std::string& key) { return Localization::getInstance()->getLocalization(key); };
    if (auto* text = dynamic_cast<engine::Text*>(&node)) {
        if (!text->getString().empty()) text->setString(shown(text->getString()));
    } else if (auto* button = dynamic_cast<engine::Button*>(&node)) {
        if (!button->getTitleText().empty()) button->setTitleText(shown(button->getTitleText()));
    }
    for (const auto& child : node.getChildren()) putTexts(*child);
}

}  // namespace

engine::Ref<GuildMilitaryCtl> GuildMilitaryCtl::create(engine::Widget* layout, const GuildMilitaryLabel& label) {
    return createPage<GuildMilitaryCtl>(layout, label);
}

GuildMilitaryCtl::~GuildMilitaryCtl() = default;

engine::Ref<engine::Widget> GuildMilitaryCtl::loadPanelRoot(std::string_view key) {
    engine::Ref<engine::LayoutRoot> node = engine::LayoutLoader::shared().load(key);
    auto* root = node ? dynamic_cast<engine::Widget*>(node->getChildByName("panel_root")) : nullptr;
    if (!root) {
        if (node) engine::logWarning("layout ", key, ": no widget \"panel_root\"");
        return nullptr;
    }
    // Translating a copy leaves the keys in the loaded layout as they were.
    engine::Ref<engine::Widget> copy = root->clone();
    putTexts(*copy);
    return copy;
}

bool GuildMilitaryCtl::init(engine::Widget* layout, const GuildMilitaryLabel& label) {
    if (!layout) return false;
    m_rootLayout = layout;
    m_label = label;
    return true;
}

engine::TableView* GuildMilitaryCtl::addTable(engine::Widget& parent, engine::TableViewDataSource* source,
                                              engine::TableViewDelegate* delegate) {
    engine::Ref<engine::TableView> table = engine::TableView::create(source, parent.getContentSize());
    table->setDirection(engine::TableView::Direction::vertical);
    table->setVerticalFillOrder(engine::TableView::FillOrder::topDown);
    table->setDelegate(delegate);
    table->setPosition({0, 0});
    parent.addChild(table);
    // The caller gets a plain pointer; the parent holds the table from addChild on and keeps it
    // alive.
    return table;
}

// Cuts both links, so a table that outlives its page no longer calls into it. Null is accepted.
void GuildMilitaryCtl::detachTable(engine::TableView* table) {
    if (!table) return;
    table->setDelegate(nullptr);
    table->setDataSource(nullptr);
}

void GuildMilitaryCtl::updateGuildCallBack(DataStruct::GuildCallBackType /*type*/, void* /*data*/) {}

void GuildMilitaryCtl::updateCtl() {}

void MilitaryWidgets::reportMissing(std::string_view name, const std::type_info& type) {
    engine::logWarning(m_owner, ": no widget \"", name, "\" (", type.name(), ")");
}
