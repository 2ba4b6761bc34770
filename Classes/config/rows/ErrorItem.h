// The text key shown for one error code of the server.
#pragma once

#include <string>

#include "config/Item.h"

namespace TableProto {
class error;
}

class ErrorItem : public Item {
public:
    explicit ErrorItem(const TableProto::error& record);

    std::string m_content;
};
