// One sound the game plays by its key; the row's key is Item::m_key, its file lies below "sound/".
#pragma once

#include <string>

#include "config/Item.h"

namespace TableProto {
class sound;
}

class SoundItem : public Item {
public:
    explicit SoundItem(const TableProto::sound& record);

    std::string m_path;
};
