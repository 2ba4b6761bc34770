// The rows of the bookmark list, on the editable list: a row per bookmark with its comment, its tile and a share
// button for players in a guild; a swipe opens its delete button, manage mode its check box.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/widget/EditableListViewLayer.h"
#include "world/state/WorldRecords.h"

class BookMarkEditListViewLayer : public EditableListViewLayer {
public:
    static const std::string& getKey();

    BookMarkEditListViewLayer();
    ~BookMarkEditListViewLayer() override;

    using EditableListViewLayer::onClick;
    // A row was tapped: the base, then the row-tap callback.
    void onClick(engine::Widget* row) override;
    void initEvent(engine::Size size, engine::Vec2 position) override;
    // One row per bookmark, in order; each row and its share button carry the bookmark's index as tag.
    void refreshEmail(const std::vector<DataStruct::BookMark>& marks);
    void btnClicked(engine::Widget* button);

    std::function<void(engine::Widget*)> m_cellClickedCallBack;
    std::function<void(engine::Widget*)> m_shareCallBack;
};
