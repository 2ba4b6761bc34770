#include "app/ScreenTable.h"

#include "core/UIFactory.h"
#include "core/popup/AlertLayer.h"
#include "core/popup/CommonPopupBoxLayer.h"
#include "core/popup/PropmtLayer.h"
#include "core/popup/TipsPopupLayer.h"
#include "core/popup/VersionNoticeLayer.h"
#include "net/connection/NetworkLoadingLayer.h"

void registerScreenTable(UIFactory& factory) {
    // ---- The core's popups ----
    factory.registerLayer<AlertLayer>();
    factory.registerLayer<CommonPopupBoxLayer>();
    factory.registerLayer<PropmtLayer>();
    factory.registerLayer<TipsPopupLayer>();
    factory.registerLayer<VersionNoticeLayer>();

    // ---- The connection ----
    factory.registerLayer<NetworkLoadingLayer>();

    // ---- The account: loading, developer login, opening show, system menu, account screen, GM console ----
}
