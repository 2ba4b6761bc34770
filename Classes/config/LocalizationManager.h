// Chooses the game's language and fills the text table from that language's two tables, the general one and the
// mail one, in the "localization/" folder.
#pragma once

#include <string_view>

#include "base/Singleton.h"
#include "config/Localization.h"

class LocalizationManager : public Singleton<LocalizationManager> {
public:
    // The stored setting "localization" numbers the languages; every value but these reads as English.
    enum Language : int { LANG_english = 0, LANG_chinese = 1 };

    // On the first start, stores the device's language as the choice; an existing choice is never overwritten.
    LocalizationManager();

    // Adds the chosen language's texts to the table; texts already there stay.
    void loadLanguage();
    // Replaces the table with the chosen language's texts, in one step: a look-up meanwhile sees the old texts.
    void reloadLanguage();

    // The texts of one language file: a key that occurs twice keeps its first text. A missing file gives none, a
    // damaged one the texts before the damage.
    static void readLanguageFile(std::string_view fileName, Localization::Texts& texts);
    // The texts of the chosen language: its general table, then its mail table.
    static Localization::Texts readChosenLanguage();
};
