// Table rows built from a row template of the layout: the cell the table hands back for reuse, or a new cell that
// holds a visible copy of the template.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Widget.h"

namespace Utils {

struct TemplateCell {
    engine::Ref<engine::TableViewCell> cell;
    // The template's copy in the cell, found by its tag; null when a handed-back cell no longer holds it.
    engine::Widget* row = nullptr;
    // The cell is new: what every new row needs once is added by the caller now.
    bool created = false;
};

// The copy is tagged, placed at `position` with `anchor`, and shown.
TemplateCell templateCell(engine::TableView& table, const engine::Widget& rowTemplate, int tag,
                          engine::Vec2 anchor = {0, 0}, engine::Vec2 position = {0, 0});

}  // namespace Utils
