// The gallery's sample of the resource goods screen as the HUD's food counter opens it: on the food tab, under its
// title.
#include "config/Localization.h"
#include "core/Param.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "journeys/GallerySamples.h"

namespace {

constexpr int kFoodTab = 1;

const GallerySample::Add kResourceGoodsSample{
    "csd/UseItemLayer.csb", {[](Journey&) {
        Utils::createPopup("csd/UseItemLayer.csb", Localization::getInstance()->getLocalization("res.layerTitle"),
                           Param::createParam(kFoodTab), false, true, false, LayerPush::kDefaultBannerType,
                           LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
    }}};

}  // namespace
