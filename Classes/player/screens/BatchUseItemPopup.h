// The popup that chooses how many pieces of one goods to use from the bag, or to buy for gold, with a slider, plus
// and minus buttons and a number field. The bag, the resource screen, the avatar gallery and the rename screen open
// it with a DataStruct::BatchUsePopupData; it closes when the bag changes.
#pragma once

#include <optional>
#include <string>

#include "core/BaseLayer.h"
#include "engine/ui/EditBoxDelegate.h"
#include "player/state/BatchUsePopupData.h"

namespace engine {
class EditBox;
class Slider;
class Text;
}  // namespace engine

class BatchUseItemPopup : public BaseLayer, public engine::EditBoxDelegate {
public:
    // The goods that rename the player and change the avatar.
    static constexpr int kRenameGoods = 103050;
    static constexpr int kAvatarGoods = 103051;
    static constexpr int kSliderMax = 1000;

    static const std::string& getKey();

    BatchUseItemPopup();
    ~BatchUseItemPopup() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;
    void closeLayerByLapTouch() override;

    void editBoxReturn(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;

    int getCount() const { return m_count; }
    int getMaxCount() const { return m_maxCount; }

    void updateCountTxt(int count);
    void updateSliderNum(int count, bool moveSlider);
    void sliderEventHandler(int percent);
    // The number field was finished: a count of digits only is taken, anything else keeps the count.
    void numTextFieldHandler(const std::string& typed);
    void clickButtonHandler(int tag);
    void onUseBtnClick();
    void onBuyBtnClick();
    void onCloseBtnClick();

private:
    void initData();
    void initUI();
    void closeHandler();

    DataStruct::BatchUsePopupData m_data;
    int m_maxCount = 0;
    int m_count = 1;
    // The price per piece in buy mode; absent without a shop row or with a price of 0 (nothing to divide by).
    std::optional<int> m_price;
    // Set once this popup sent its use or purchase: only then does a bag change count as its result.
    bool m_acted = false;
    engine::Slider* m_slider = nullptr;
    engine::Ref<engine::EditBox> m_edit;
    engine::Text* m_gold = nullptr;
};
