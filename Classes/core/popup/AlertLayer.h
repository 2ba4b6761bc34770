// The modal alert dialog: a title, a message (plain or rich text), one button or a row of two whose captions follow
// from the alert's type, and a close button. Its button functions wait in AlertProxy under the dialog's own name
// and each runs at most once; every open alert hears the updates on the channel "AlertLayer".
#pragma once

#include <string>

#include "core/BaseLayer.h"
#include "core/popup/AlertData.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class AlertLayer : public BaseLayer {
public:
    static constexpr const char* kEventName = "AlertLayer";
    // The rich-text message is narrower than the content text by this much.
    static constexpr float kRichTextMargin = 14;
    static constexpr int kRichTextTag = 1000;
    // The close button's shrink.
    static constexpr float kCloseSeconds = 0.2f;
    static constexpr float kOpenSeconds = 0.35f;

    static const std::string& getKey();

    AlertLayer();
    ~AlertLayer() override;

    bool init() override;
    // Shows the record: texts, buttons by type, and the functions put into AlertProxy.
    void initUI();
    // An update (MT_alert_update) replaces the record and shows it again.
    void handleEvent(BaseMessage& message) override;

    void onOneBtnClick();
    void onSecondBtnClick();
    void onCloseBtnClick();
    // The shrink of the close button, then effectComplete, which closes the dialog.
    void closeEffect();
    void effectComplete();

    // The name the dialog's functions are kept under in AlertProxy.
    const std::string& getCallbackName() const { return m_name; }
    const DataStruct::AlertData& getAlertData() const { return m_data; }

private:
    // Forgets the functions of the shown record that have not been used.
    void removeUnusedCallbacks();
    void wireButtons();

    engine::Text* m_title = nullptr;
    engine::Text* m_content = nullptr;
    engine::Button* m_btnExit = nullptr;
    engine::Button* m_btnConfirm = nullptr;
    DataStruct::AlertData m_data;
    bool m_isFirstUsed = false;
    bool m_isSecondUsed = false;
    std::string m_name;
};
