// One mail over the mailbox: its header (title, time, sender), its text with the parameters filled in, its
// attachments, and the collect (or share) and delete buttons. It unfolds when it opens and closes when its header
// is tapped. The screen keeps only the mail's type and id and looks the mail up at each use; it closes itself when
// the mail is deleted, taken away by a one-key answer, or already gone when it opens.
#pragma once

#include <string>

#include "core/BaseLayer.h"
#include "social/state/EmailRecords.h"

namespace engine {
class ScrollView;
}

class EmailDetailLayer : public BaseLayer {
public:
    static constexpr const char* kEventName = "EmailDetailLayer";
    static constexpr float kUnfoldSeconds = 0.3f;
    // The backdrop stands this much lower than the list back.
    static constexpr float kBackdropInset = 18;

    static const std::string& getKey();

    EmailDetailLayer();
    ~EmailDetailLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;

    // The mail in the proxy's list, or null once it is gone.
    const DataStruct::EmailInfo* mail() const;
    int getMailId() const { return m_mailId; }
    int getMailType() const { return m_type; }

private:
    void setUI(const DataStruct::EmailInfo& mail);
    void updateFunBtnState();
    void updateDelBtnState();
    void createEmailContent(const DataStruct::EmailInfo& mail);
    void showEmailWithAni();
    void actCall(float progress);
    void mailFunClicked();
    void delEmailClicked();
    void noticyShareSucc();
    void updateEmailCallBack(DataStruct::EmailCallBackType kind, void* data);
    void closeSelf();

    int m_type = 0;
    int m_mailId = 0;
    bool m_closing = false;
    engine::Ref<engine::Widget> m_itemTemplate;
    engine::Widget* m_bg = nullptr;
    engine::Widget* m_listBack = nullptr;
    engine::Widget* m_head = nullptr;
    engine::Widget* m_detail = nullptr;
    engine::ScrollView* m_list = nullptr;
    float m_detailHeight = 0;
};
