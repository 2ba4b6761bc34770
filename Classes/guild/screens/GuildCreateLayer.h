// The form in which a player outside any guild founds one: a name, a three-character short name and a manifesto,
// checked here before the founding request goes out. The server's guild update makes the player its leader; the
// screen that opened the form then moves on to the hall.
#pragma once

#include <string>

#include "core/BaseLayer.h"
#include "guild/state/GuildRecords.h"

namespace engine {
class EditBox;
class Widget;
}  // namespace engine

class GuildCreateLayer : public BaseLayer {
public:
    // The buttons' tags.
    enum ButtonTag : int { BT_establish = 0, BT_cancel = 1 };

    static const std::string& getKey();

    GuildCreateLayer();

    bool init() override;
    void clickedBtnHandler(engine::Widget* sender);
    // The form does not observe the guild; the scene change after founding closes it.
    void updateGuildCallBack(DataStruct::GuildCallBackType type, void* data);

private:
    // Replaces the field and its background with an edit box of one row in `panel`; null when either is missing.
    engine::EditBox* makeEditBox(engine::Widget& panel, const char* fieldName, const char* imageName, int maxLength);
    void establish();

    engine::EditBox* m_nameBox = nullptr;
    engine::EditBox* m_shortNameBox = nullptr;
    engine::EditBox* m_manifestoBox = nullptr;
};
