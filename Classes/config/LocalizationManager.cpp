/*
 * Connects the stored language setting with the text table. The constructor makes sure that a
 * choice is stored; loading and reloading then both read the chosen language's two files into a
 * local table first and hand it over in one call. File reading and parsing therefore happen
 * outside the text table's lock.
 */
#include "config/LocalizationManager.h"

#include "Protocol/tables/localization.pb.h"
#include "base/ResourceNames.h"
#include "config/ConfigFiles.h"
#include "config/TableList.h"

namespace {

constexpr int noSetting = -1;

}  // namespace

LocalizationManager::LocalizationManager() {
    // Asking with -1 as the fallback tells an absent setting from a stored 0, which is English and
    // a valid choice.
    if (ConfigFiles::languageSetting(noSetting) == noSetting) {
        ConfigFiles::storeLanguageSetting(ConfigFiles::deviceLanguage());
    }
}

void LocalizationManager::loadLanguage() {
    Localization::getInstance()->addLocalizations(readChosenLanguage());
}

void LocalizationManager::reloadLanguage() {
    Localization::getInstance()->replaceLocalizations(readChosenLanguage());
}

void LocalizationManager::readLanguageFile(std::string_view fileName, Localization::Texts& texts) {
    const auto data = ConfigFiles::read(fileName);
    forEachRowRecord(data, TableProto::localizationvector::kMDatasFieldNumber,
                     [&](const std::uint8_t* bytes, int size) {
                         TableProto::localization record;
                         // Returning false ends the walk over the file; the texts added before
                         // this record stay in the map.
                         if (!record.ParseFromArray(bytes, size)) return false;
                         // An empty group still adds the full stop.
                         texts.try_emplace(record.m_key() + "." + record.m_context(), record.m_value());
                         return true;
                     });
}

Localization::Texts LocalizationManager::readChosenLanguage() {
    const bool chinese = ConfigFiles::languageSetting(LANG_english) == LANG_chinese;
    Localization::Texts texts;
    // The order matters: both files fill the same map and the first text of a key stays, so the
    // general table wins over the mail table.
    readLanguageFile(chinese ? Res::lang_cn : Res::lang_en, texts);
    readLanguageFile(chinese ? Res::lang_cn_mail : Res::lang_en_mail, texts);
    return texts;
}
