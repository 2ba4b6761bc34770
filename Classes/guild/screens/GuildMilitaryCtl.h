// The pages of the guild military screen. A page is a controller that fills a layout inside the screen's content
// area, hears the guild's notifications through the screen and talks back to it only by layer message 184.
// GuildMilitaryLabel names the tab a page belongs to.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "engine/base/Object.h"
#include "engine/scene/Node.h"
#include "guild/state/GuildRecords.h"

namespace engine {
class TableView;
class TableViewDataSource;
class TableViewDelegate;
class Widget;
}  // namespace engine

// The widgets that a page or a row of the screen must find below a node: a missing one (or one of another type)
// logs one warning naming it and gives a detached stand-in that lives as long as this list (the same one at each
// look-up), so that the code needs no null checks.
class MilitaryWidgets {
public:
    explicit MilitaryWidgets(std::string owner) : m_owner(std::move(owner)) {}

    template <typename T = engine::Widget>
    T& get(engine::Node* parent, std::string_view name) {
        if (auto* found = parent ? dynamic_cast<T*>(parent->findDescendant(name)) : nullptr) return *found;
        engine::Ref<engine::Node>& standIn = m_standIns[std::string(name) + "/" + typeid(T).name()];
        if (!standIn) {
            reportMissing(name, typeid(T));
            standIn = engine::make<T>();
        }
        return static_cast<T&>(*standIn);
    }
    bool hasMissing() const { return !m_standIns.empty(); }

private:
    void reportMissing(std::string_view name, const std::type_info& type);

    std::string m_owner;
    std::map<std::string, engine::Ref<engine::Node>> m_standIns;
};

struct GuildMilitaryLabel {
    // The battles in progress, the finished ones, and the tab without a page.
    enum Index : int { L_new = 0, L_history = 1, L_closed = 2 };

    int m_index = L_new;
};

class GuildMilitaryCtl : public engine::Object {
public:
    // The channel of the military screen, to which the pages send layer message 184.
    static constexpr const char* kScreenChannel = "GuildMilitaryLayer";

    // A page on the layout, or null when its initialisation fails (a null layout).
    static engine::Ref<GuildMilitaryCtl> create(engine::Widget* layout, const GuildMilitaryLabel& label);
    ~GuildMilitaryCtl() override;

    // Fails on a null layout; otherwise keeps the layout (not owned: the content area holds it) and the label.
    virtual bool init(engine::Widget* layout, const GuildMilitaryLabel& label);
    virtual const GuildMilitaryLabel& getMilitaryLabel() const { return m_label; }
    virtual engine::Widget* getRootLayout() const { return m_rootLayout; }
    // The guild's notifications as the screen hears them; the base does nothing.
    virtual void updateGuildCallBack(DataStruct::GuildCallBackType type, void* data);
    // The page shows what the guild proxy holds now; the base does nothing.
    virtual void updateCtl();

    // A sub-layout's "panel_root", loaded apart, cloned with the text table's texts in place of the keys its
    // texts and captions name (as a screen's own layout gets them); null when the layout or the panel is missing.
    static engine::Ref<engine::Widget> loadPanelRoot(std::string_view key);

    // A vertical table filling `parent` from the top, at its origin, with the page as data source and delegate.
    template <typename Page>
    static engine::TableView* addTable(Page& page, engine::Widget& parent) {
        return addTable(parent, &page, &page);
    }
    // Lets the table forget a page that goes before it.
    static void detachTable(engine::TableView* table);

    // Whether a widget the page needed was missing from its layout.
    bool hasMissingWidget() const { return m_widgets.hasMissing(); }

protected:
    template <typename>
    friend class engine::Ref;
    GuildMilitaryCtl() = default;

    // Makes a page of type Ctl and runs its init.
    template <typename Ctl>
    static engine::Ref<Ctl> createPage(engine::Widget* layout, const GuildMilitaryLabel& label) {
        engine::Ref<Ctl> page = engine::make<Ctl>();
        if (!page->init(layout, label)) return nullptr;
        return page;
    }

    // A widget the page's layout must have below `parent` (MilitaryWidgets).
    template <typename T = engine::Widget>
    T& widget(engine::Node* parent, std::string_view name) {
        return m_widgets.template get<T>(parent, name);
    }

private:
    static engine::TableView* addTable(engine::Widget& parent, engine::TableViewDataSource* source,
                                       engine::TableViewDelegate* delegate);

    engine::Widget* m_rootLayout = nullptr;
    GuildMilitaryLabel m_label;
    MilitaryWidgets m_widgets{"guild military page"};
};
