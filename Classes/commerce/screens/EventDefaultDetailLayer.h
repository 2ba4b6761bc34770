// The plain description popup of an ordinary event: its name and its full description.
#pragma once

#include <string>

#include "core/BaseLayer.h"

class EventDefaultDetailLayer : public BaseLayer {
public:
    static const std::string& getKey();

    EventDefaultDetailLayer();
    ~EventDefaultDetailLayer() override;

    bool init() override;
    void onCloseBtnClick();
};
