// What the weekly screens build alike: a reward row (the goods icon fitted to its panel, the name, "X count"), a
// rank-reward section stacked upwards from its bottom, the detail panel mounted in its scroll view, and the
// ranking popup their buttons open. Every weekly layout names the sheet of the weekly pictures.
#pragma once

#include <string>
#include <string_view>

#include "core/BaseLayer.h"

class WeeklyrankingItem;

namespace engine {
class ScrollView;
}

namespace EventWeek {

inline constexpr const char* kSheet = "art/activity.plist";
inline constexpr const char* kBarFrame = "activity/img_event_progress_fg.png";
inline constexpr const char* kLowRankFrame = "activity/img_event_for_pos_bg.png";

// Rank-reward kinds of the weeklyranking rows.
inline constexpr int kStageRanking = 1;
inline constexpr int kTotalRanking = 2;

// Places a node so that its bottom edge sits at y, whatever its anchor; x stays.
void placeBottomAt(engine::Node& node, float y);
// Places the node's bottom at y and moves y past its height.
void stack(engine::Node& node, float& y);

// Fills a reward row: the goods icon fitted to "panel_icon" (left empty without a goods row), the goods name in
// the text `nameWidget` and the count as "X %d" in "word_amount".
void fillRewardRow(BaseLayer& layer, engine::Widget& row, std::string_view nameWidget, int goodsId, int count);

// The first rank-reward row of the kind, in id order, that starts at rank 1; null when there is none.
const WeeklyrankingItem* firstPlaceRow(int kind);

// Builds a rank-reward section from its bottom up: "button_root", the rewards of the kind's first place (the
// first goods on top), the description `desKey` and the image `imageName` behind it. Rows of an earlier build are
// replaced. The section becomes as high as its content; that height is returned.
float buildRankSection(BaseLayer& layer, engine::Widget& section, int kind, std::string_view desKey,
                       std::string_view imageName);

// Empties the scroll view and mounts the detail panel in it, scrolled to its top.
void mountDetail(engine::ScrollView& scroll, engine::Widget& detail);
// Gives the detail panel and the scroll view's content that height, scrolled to the top; a detail shorter than the
// view sits at its top.
void setDetailHeight(engine::ScrollView& scroll, engine::Widget& detail, float height);

// Opens the ranking popup: 0 the history, 1 the stage's rank rewards, 2 the total rank rewards.
void openRankings(int kind);

}  // namespace EventWeek
