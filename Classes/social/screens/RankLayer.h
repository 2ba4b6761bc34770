// The rankings' category menu: seven categories under the podium's animations; the first six open their ranking
// list, the seventh is not open yet.
#pragma once

#include <string>

#include "core/BaseLayer.h"

class RankLayer : public BaseLayer {
public:
    static constexpr int kCategories = 7;
    // The category that opens nothing.
    static constexpr int kClosedCategory = 7;

    static const std::string& getKey();
    // The text key of a category by its tag (1 to 7); null for another tag.
    static const char* categoryText(int tag);
    // Plays "idle" of "Paihangbang1" to "Paihangbang3" in the children "a1" to "a3" of the holder.
    static void createAni(BaseLayer& layer, engine::Node& holder);

    RankLayer();
    bool init() override;

private:
    void initRankBtnList();
    void itemClickHandler(engine::Widget& sender);

    engine::Widget* m_entryTemplate = nullptr;
};
