// The newbie guide's tips popup as the guide opens it, with the talent tips; the gathering tips are pictured by the
// guide's journey (guide/tips-res.png).
#include <string>

#include "core/Param.h"
#include "core/util/Popups.h"
#include "journeys/GallerySamples.h"
#include "progress/screens/GuideTipsLayer.h"
#include "support/Journey.h"

namespace {

const GallerySample::Add kTipsSample{GuideTipsLayer::getKey(), {[](Journey&) {
                                         Utils::createPopup(
                                             GuideTipsLayer::getKey(), "",
                                             Param::createParam(std::string(GuideTipsLayer::kKindTalent)).get(), true,
                                             false, false, 1, 1, 0, false, false);
                                     }}};

}  // namespace
