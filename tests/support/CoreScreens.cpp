#include "support/CoreScreens.h"

#include "core/UIFactory.h"
#include "core/popup/AlertLayer.h"
#include "core/popup/CommonPopupBoxLayer.h"
#include "core/popup/PropmtLayer.h"
#include "core/popup/TipsPopupLayer.h"
#include "core/popup/VersionNoticeLayer.h"

void registerCoreScreens(UIFactory& factory) {
    factory.registerLayer<AlertLayer>();
    factory.registerLayer<CommonPopupBoxLayer>();
    factory.registerLayer<PropmtLayer>();
    factory.registerLayer<TipsPopupLayer>();
    factory.registerLayer<VersionNoticeLayer>();
}
