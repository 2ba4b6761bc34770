// The monthly card offer: the two cards and what they give, brought in by an intro of slides, turns and fades.
#pragma once

#include <string>

#include "core/BaseLayer.h"

class MonthlyCardLayer : public BaseLayer {
public:
    static const std::string& getKey();

    MonthlyCardLayer();
    ~MonthlyCardLayer() override;

    bool init() override;
    void showAction();
};
