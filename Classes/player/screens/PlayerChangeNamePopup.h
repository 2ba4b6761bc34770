// The rename popup: an edit box with the player's name, as long as the game allows names to be. Renaming uses a
// rename item, through the item popup, which buys one first when the bag has none.
#pragma once

#include <string>

#include "core/BaseLayer.h"

namespace engine {
class EditBox;
}

class PlayerChangeNamePopup : public BaseLayer {
public:
    // The goods used to rename.
    static constexpr int kRenameItem = 103050;

    static const std::string& getKey();

    PlayerChangeNamePopup();

    // The base's binding of clicks stays in reach beside this screen's own click handler.
    using BaseLayer::onClick;

    bool init() override;
    void initPanel();
    void onClick();
    void onCloseBtnClick();
    void closeHandler();

    engine::EditBox* getEditBox() const { return m_editBox; }

private:
    engine::EditBox* m_editBox = nullptr;
};
