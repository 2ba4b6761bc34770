// The rows of a folding section (a title over rows copied from a hidden template, tagged upwards from a first tag),
// as the detail screens of a scouting and of an attack warning build them.
#pragma once

namespace engine {
class Widget;
}

namespace Utils {

// Removes the rows tagged firstTag, firstTag + 1, ... up to the first tag missing.
void clearSectionRows(engine::Widget& section, int firstTag);
// Adds a shown copy of the template to the section, anchored at its lower left and tagged `nextTag` (which moves
// on); `rowsHeight` grows by the copy's height.
engine::Widget& addSectionRow(engine::Widget& section, const engine::Widget& rowTemplate, int& nextTag,
                              float& rowsHeight);

}  // namespace Utils
