// What the guild search, the guild detail and the quick join share: the click sound, the short message, popups
// under the banner, the way to the create-guild form, the press feedback of a row and the table of a list panel.
#pragma once

#include <string>

#include "core/message/LayerPush.h"

class Localization;

namespace engine {
class TableView;
class TableViewDataSource;
class TableViewDelegate;
class Widget;
}  // namespace engine

namespace GuildSearchScreens {

Localization& texts();
void click();
// A self-closing message of a second.
void showMessage(const std::string& text);
// The screen of the key under the banner, titled with the text of `title`.
void titledPopup(const std::string& key, const char* title, int mode = LayerPush::M_popup);
// The create-guild form, once the main base has reached "Guild_NewLv"; before that the message that says so.
void openCreateForm();
// Scales a row down while a finger holds it.
void pressFeedback(engine::Widget& row);
// A vertical table the size of the panel, filled from the top, added to it at (0, 0).
engine::TableView* addVerticalTable(engine::Widget& list, engine::TableViewDataSource* source,
                                    engine::TableViewDelegate* delegate);

}  // namespace GuildSearchScreens
