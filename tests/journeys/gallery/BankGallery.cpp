// The bank as the bank building's ring menu opens it: the registered sample shows the gold tab with a matured and a
// running deposit; the test below pictures both tabs in both languages under gallery/bank/.
#include <string>

#include "commerce/screens/CIntergalacticBankLayer.h"
#include "config/Localization.h"
#include "config/LocalizationManager.h"
#include "core/Param.h"
#include "core/UIManager.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "journeys/BankSeed.h"
#include "journeys/GallerySamples.h"
#include "support/Journey.h"

namespace {

void openBank(int tab) {
    bank_test::seedBank();
    Utils::createPopup(CIntergalacticBankLayer::getKey(), Localization::getInstance()->getLocalization("title.bank"),
                       Param::createParam(tab), false, true, false, LayerPush::kDefaultBannerType, LayerPush::M_popup,
                       LayerPush::kDefaultZOrder, false, false);
}

const GallerySample::Add kBankSample{CIntergalacticBankLayer::getKey(), {[](Journey&) { openBank(0); }, {}}};

class BankGallery : public Journey {
protected:
    void pictureBothTabs(const std::string& folder) {
        for (const int tab : {0, 1}) {
            SCOPED_TRACE(tab);
            UIManager::getInstance()->reset();
            while (director().getSceneDepth() > 0) director().popScene();
            UIManager::getInstance()->startGame(engine::Scene::create());
            openBank(tab);
            advance(1.0);
            ASSERT_TRUE(isShown(CIntergalacticBankLayer::getKey()));
            savePicture(folder + (tab == 0 ? "gold.png" : "time.png"));
        }
    }
};

TEST_F(BankGallery, BothTabs) {
    pictureBothTabs("bank/");
}

TEST_F(BankGallery, BothTabsInChinese) {
    engine::Settings::shared().setInt("localization", LocalizationManager::LANG_chinese);
    LocalizationManager::getInstance()->reloadLanguage();
    pictureBothTabs("bank/zh/");
}

}  // namespace
