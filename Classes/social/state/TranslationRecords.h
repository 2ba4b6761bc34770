// One translated chat message of the translation caches.
#pragma once

#include <cstdint>
#include <string>

#include "base/BaseData.h"

namespace DataStruct {

struct TraslationInfo : BaseData {
    std::uint32_t chatId = 0;
    // Never filled: the caches keep only the translation.
    std::string sourceText;
    std::string translatedText;
};

}  // namespace DataStruct
