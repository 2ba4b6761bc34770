// The popup that bookmarks a tile: its position, an editable comment, the kind (mark, friend, enemy), how many
// bookmarks there are against the limit, and a confirm that asks the server to add it. It closes when the server
// has added the bookmark.
#pragma once

#include <string>

#include "core/BaseLayer.h"
#include "world/state/WorldRecords.h"

namespace engine {
class EditBox;
class Widget;
}  // namespace engine

class BookMarkPopUpLayer : public BaseLayer {
public:
    static constexpr const char* kLimitKey = "MAX_PLAYER_FAVORITES_SIZE";

    static const std::string& getKey();

    BookMarkPopUpLayer();
    ~BookMarkPopUpLayer() override;

    bool init() override;
    void setUI();
    void chooseBookMarkType(int kind);
    void bookmarkTypeClickedHandler(engine::Widget* panel);
    void confirmClickedHandler();
    void handleEvent(BaseMessage& message) override;

    const DataStruct::BookMark& getBookMark() const { return m_bookMark; }
    bool isFull() const { return m_isFull; }
    engine::EditBox* getEditBox() const { return m_editBox; }

private:
    DataStruct::BookMark m_bookMark;
    bool m_isFull = false;
    engine::EditBox* m_editBox = nullptr;
};
