// What the two chat windows share in their message tables: the rich text of a message with its names and
// positions, the height of a message's row, the row itself from the window's cell template, the action buttons,
// the touch rule of the jump controls and the jumps that do not depend on the window (a world position, a
// player's profile).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Object.h"
#include "engine/ui/Widget.h"

namespace engine {
class Button;
class EditBox;
class EditBoxDelegate;
class RichText;
class TableView;
class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;
}  // namespace engine

namespace DataStruct {
struct ChatInfo;
}

namespace ChatCells {

inline constexpr float kFontSize = 20;
// A text narrower than this is measured at this width.
inline constexpr float kMinTextWidth = 32;
// The rich text is this much wider than the measured text.
inline constexpr float kRichTextPadding = 10;
// The height of one line of text in a bubble, of a row without extra lines and of its time line.
inline constexpr float kOneLineHeight = 32;
inline constexpr float kRowHeight = 110;
inline constexpr float kTimeLineHeight = 35;
// A touch that moves this far from where it began is a drag, not a tap.
inline constexpr float kDragDistance = 8;
// The bubble's own text moves this far from its mirrored place.
inline constexpr float kOwnContentShift = 5;
// The action button stands this far inside the bubble's outer end.
inline constexpr float kButtonInset = 5;
inline constexpr float kButtonZoom = -0.05f;

inline constexpr engine::Color kPlainColour{163, 186, 190, 255};
inline constexpr engine::Color kYellow{255, 255, 0, 255};
inline constexpr engine::Color kPositionColour{100, 250, 100, 255};

inline constexpr const char* kCoordinateButton = "normal/icon_chat_coordinate.png";

// What sets one window's table apart.
struct Style {
    // The widest a bubble's text is laid out.
    float maxTextWidth;
    // The bubble is wider than its text by the text's offset and this.
    float bubblePadding;
    // The width of a row's cell.
    float cellWidth;
    const char* templateKey;
    const char* ownPanel;
    const char* otherPanel;
    const char* timePanel;
    engine::Color nameColour;
    // Names are drawn with an outline of their colour.
    bool outlineNames;
};

// The world and guild window, and the private window.
extern const Style kChannelStyle;
extern const Style kPrivateStyle;

// A bubble keeps this far from the edge of its row on the side away from its avatar, however long its text.
inline constexpr float kRowMargin = 16;
// The widest a bubble's text is laid out on that side: the style's widest, or less where the bubble would come
// nearer than kRowMargin to its row's far edge (the player's bubble sets its text further in than the others').
float maxTextWidth(const Style& style, bool own);
// The width of the text at the font size, held within [kMinTextWidth, maxTextWidth].
float textWidth(const Style& style, const std::string& text, bool own);
// A rich text `width` + kRichTextPadding wide, laid out, holding the text's segments after its first coordinate
// pair was marked: plain runs in `plain`, names in the style's colour, positions green and underlined.
// `onPosition` runs once for each position segment.
engine::Ref<engine::RichText> buildRichText(const Style& style, const std::string& text, float width,
                                            engine::Color plain, const std::function<void()>& onPosition = {});
// The height of the row of a message that shows `text`, cut as the chat shows a received text, on the player's
// side or the others'.
float rowHeight(const Style& style, const std::string& text, bool showTime, bool own);
// At the front the height goes first; otherwise it replaces the one at `index`, or is appended past the end.
void addCellHeight(std::vector<float>& heights, std::size_t index, bool atFront, float height);

// A button of one picture (sprite frames) that zooms a little when pressed, takes touches without swallowing
// them and hands them to `handler`.
engine::Ref<engine::Button> createButton(const std::string& normal, const std::string& pressed,
                                         engine::Widget::TouchCallback handler);

// The avatar picture of an avatar id through the avatar and picture rows; empty when a row is missing.
std::string avatarPath(std::uint32_t avatar);
inline constexpr const char* kSystemAvatar = "normal/icon_system.png";

// What one row shows.
struct RowContent {
    std::string text;
    std::string name;
    engine::Color colour = kPlainColour;
    std::string avatar;
    // The action button's picture and handler; none when the picture is empty.
    std::string buttonImage;
    engine::Widget::TouchCallback buttonHandler;
};

// Fills the cell with the row of message `info`: the template's own or other panel, the avatar (a tap on it goes
// to `onAvatar`), the name, the bubble sized to the text, the action button (a position in the text replaces it by
// a coordinate button going to `onPosition`), and the time line when the message shows one. The controls carry
// the message's id as their tag. The text is cut as the chat shows a received text, and laid out once.
void fillCell(engine::TableViewCell& cell, const Style& style, const DataStruct::ChatInfo& info, bool own,
              const RowContent& content, const engine::Widget::TouchCallback& onAvatar,
              const engine::Widget::TouchCallback& onPosition);

// The input box of a window over its panel: centred in it, the hint shown while it is empty, the text and the hint
// at the size of the messages' text, at most kInputLength characters on one row that keeps its height (a longer
// line slides within it, clear of what lies above the box), the text cleared on return.
inline constexpr std::size_t kInputLength = 120;
engine::Ref<engine::EditBox> createInput(engine::Widget& panel, const std::string& background, engine::Color colour,
                                         engine::Color hintColour, engine::EditBoxDelegate* delegate);
// Tells the player that a message was cut to the kInputLength characters that may be sent, before it goes: once
// for each text that typing cut, so that a key held down at the limit does not repeat it.
class LengthNotice {
public:
    void tell(const std::string& kept);

private:
    std::string m_toldFor;
};
// A vertical table filled from the top, `name`d, in `parent` at `position`; the old one (may be null) is taken away
// first and hears nothing more.
engine::TableView* replaceTable(engine::TableView* old, engine::Node& parent, engine::Size size, engine::Vec2 position,
                                const char* name, engine::TableViewDataSource* source,
                                engine::TableViewDelegate* delegate);
// Lets go of a table's source and delegate, for a window that ends before its table.
void releaseTable(engine::TableView* table);
// The cell the table hands back, emptied, or a new one.
engine::Ref<engine::TableViewCell> emptyCell(engine::TableView& table);
// The stored height of a row, with the cell's width; no size while it has none.
engine::Size cellSize(const std::vector<float>& heights, std::ptrdiff_t index, float width);
// Whether the table shows its last row; and scrolling there when the rows are taller than the view.
bool showsBottom(const engine::TableView* table);
void scrollToBottomIfTaller(engine::TableView* table);
// The player's own message; and a text of blanks only, or none, which the chat state refuses by itself.
bool isOwnMessage(const DataStruct::ChatInfo& info);
bool isBlank(const std::string& text);
// No connection to the server: a text sent now would be dropped on the way, so the windows keep it in the box
// for the player to send once the connection is back.
bool isOffline();

// The touch rule of the jump controls: a touch acts when it ends without having moved kDragDistance from where it
// began; a cancelled touch does nothing.
class JumpTouch {
public:
    // True when the touch is a tap that ended now.
    bool isTap(const engine::Widget* sender, engine::TouchEventType type);
    bool moved() const { return m_moved; }

private:
    bool m_moved = true;
};

// A drag of `distance` points or more is no tap.
bool isDrag(engine::Vec2 began, engine::Vec2 now);

// Jumps to the position in the message's text: from the home base the world map opens there; elsewhere the map
// moves there and every popup closes. A text without a position does nothing.
void jumpToPosition(const DataStruct::ChatInfo& info);
// The sender's card, or the own profile for the player's own message; nothing for a sender id 0.
void jumpToRoleInfo(const DataStruct::ChatInfo& info, bool own);
// "(" short name ")" before the name when the short name is not empty.
std::string nameWithGuild(const std::string& name, const std::string& shortName);

}  // namespace ChatCells
