// The popup of one gift pack (the one the HUD advertises): the pack's content view framed, with the popup's own
// price button, enabled while the pack has time left. Its parameter is the pack's gift id.
#pragma once

#include <string>

#include "core/BaseLayer.h"

class GiftPackContentLayer;

class GiftPackDetailInfoLayer : public BaseLayer {
public:
    static const std::string& getKey();

    GiftPackDetailInfoLayer();
    ~GiftPackDetailInfoLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;
    void handleGiftPackEvent(const int& type, void* data);

    GiftPackContentLayer* getContent() const { return m_content; }

private:
    void setUI();

    int m_giftId = 0;
    engine::Ref<GiftPackContentLayer> m_content;
};
