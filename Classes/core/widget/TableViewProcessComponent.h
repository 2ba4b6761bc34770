// The countdown bar of a list cell that shows how long a city buff still runs: a bar, an icon and a text, shown
// while the buff's timer has time left and hidden otherwise.
#pragma once

#include "core/data/ItemBuffInfo.h"
#include "engine/scene/Node.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

class TableViewProcessComponent : public engine::Node {
public:
    static engine::Ref<TableViewProcessComponent> create() { return engine::make<TableViewProcessComponent>(); }
    ~TableViewProcessComponent() override;

    // Any of the three may be null.
    void initUI(engine::LoadingBar* bar, engine::Node* icon, engine::Text* text);
    // The buff is not owned: the caller keeps it alive while the component shows it. Starts the per-frame update.
    void setData(const DataStruct::ItemBuffInfo* buff);
    // Follows the buff's timer (kind 9 and the buff's type): the bar fills as the time runs, the text tells the
    // time left.
    void update(float elapsed) override;

protected:
    template <typename>
    friend class engine::Ref;
    TableViewProcessComponent() = default;

private:
    void show(bool shown);

    engine::WeakRef<engine::LoadingBar> m_bar;
    engine::WeakRef<engine::Node> m_icon;
    engine::WeakRef<engine::Text> m_text;
    const DataStruct::ItemBuffInfo* m_buff = nullptr;
};
