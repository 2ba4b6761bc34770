/*
 * Builds the rows, input box and table that the chat windows share, with a style choosing the
 * template and measures for each window. A row's height is worked out from its text ahead of the
 * cell, and fillCell later takes a bubble from the template, sizes it to the text and stacks the
 * time line above. Both paths go through buildRichText, which splits the marked-up message into
 * names, positions and plain text. The rest handles table replacement and scrolling, tells taps
 * from drags, and jumps to a shared position or a sender's details.
 */
#include "social/screens/ChatCells.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/PlayerImageItem.h"
#include "config/rows/ResPathItem.h"
#include "core/EventManager.h"
#include "core/Param.h"
#include "core/UIManager.h"
#include "core/message/BigMapAction.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/util/FigureText.h"
#include "core/util/NodeLayout.h"
#include "core/util/Popups.h"
#include "core/util/TimeFormat.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/LayoutRoot.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "net/connection/ErrorManager.h"
#include "net/connection/NetworkManager.h"
#include "player/state/RoleProxy.h"
#include "social/screens/ChatMarkup.h"
#include "social/state/ChatRecords.h"

namespace ChatCells {

// The values are matched to the fields by position, so a field added to the style or moved within
// it has to be followed here and in the private style.
const Style kChannelStyle{500,
                          30,
                          640,
                          "csd/ChatItemLayer.csb",
                          "panel_chat_item_my",
                          "panel_chat_item_other",
                          "panel_time",
                          {255, 132, 0, 255},
                          false};
// The panel names differ from the channel's and must match this template: fillCell leaves the cell
// empty when it cannot find the bubble's panel. Names are outlined in this style.
const Style kPrivateStyle{320,
                          28,
                          462,
                          "csd/ChatItemPrivateLayer.csb",
                          "panel_chat_item_my_private",
                          "panel_chat_item_other_private",
                          "panel_time_private",
                          {250, 250, 100, 255},
                          true};

namespace {

constexpr const char* kBigMapChannel = "BigMapLayer";
// The home base's world-map notice opens the map from a chat message.
constexpr int kFromChat = 7;
constexpr float kOutlineWidth = 1;

// The label is a node of its own, so it can carry an outline or underline inside the rich text,
// which the plain text elements are not given.
engine::Ref<engine::Text> label(const std::string& text, engine::Color colour) {
    engine::Ref<engine::Text> node = engine::Text::create(text, {}, kFontSize);
    node->setTextColor(colour);
    return node;
}

// Takes a named panel out of the template, keeping it alive.
engine::Ref<engine::Widget> detach(engine::Node& root, const char* name) {
    auto* found = dynamic_cast<engine::Widget*>(root.findDescendant(name));
    if (!found) return nullptr;
    // The handle is taken before the panel leaves its parent; otherwise the parent's reference
    // could be the last one and the panel would be destroyed on removal.
    engine::Ref<engine::Widget> kept(found);
    kept->removeFromParent(false);
    return kept;
}

}  // namespace

// Starts from the style's limit and narrows it by the room the template leaves around the bubble.
// If the layout or one of the nested panels is missing, the style's limit stands, raised to the
// minimum if need be.
float maxTextWidth(const Style& style, bool own) {
    // Measured once from the cell template, for each window and side.
    static std::map<std::pair<const Style*, bool>, float> measured;
    const auto known = measured.find({&style, own});
    if (known != measured.end()) return known->second;
    float widest = style.maxTextWidth;
    const engine::Ref<engine::LayoutRoot> layout = engine::LayoutLoader::shared().load(style.templateKey);
    const auto* item =
        layout ? dynamic_cast<engine::Widget*>(layout->findDescendant(own ? style.ownPanel : style.otherPanel))
               : nullptr;
    const auto* back = item ? dynamic_cast<engine::Widget*>(item->findDescendant("img_chat_background")) : nullptr;
    const auto* panel = back ? dynamic_cast<engine::Widget*>(back->findDescendant("panel_content")) : nullptr;
    if (panel) {
        // The bubble grows from its anchor; the room on each side of the anchor bounds its width.
        const float row = item->getContentSize().width;
        const float x = back->getPosition().x;
        const float anchor = back->getAnchorPoint().x;
        float bubble = row;
        // The anchor splits the bubble's width between both sides. In a 500-wide row with a margin
        // of 10, a bubble at x 200 with anchor 0.5 has (200 - 10) / 0.5 = 380 on the left and (500
        // - 10 - 200) / 0.5 = 580 on the right, so 380 is the limit. The checks on the anchor also
        // avoid dividing by zero.
        if (anchor > 0) bubble = std::min(bubble, (x - kRowMargin) / anchor);
        if (anchor < 1) bubble = std::min(bubble, (row - kRowMargin - x) / (1 - anchor));
        // What is left for the text is the bubble less the inset before the content panel and the
        // padding after it.
        widest = std::min(widest, bubble - panel->getPosition().x - style.bubblePadding);
    }
    widest = std::max(widest, kMinTextWidth);
    // Stored only when the template loaded, so a failed load is tried again on the next call and
    // does not fix the fallback for good.
    if (layout) measured[{&style, own}] = widest;
    return widest;
}

float textWidth(const Style& style, const std::string& text, bool own) {
    // maxTextWidth never returns less than kMinTextWidth, which keeps the bounds in the order
    // std::clamp requires.
    return std::clamp(Utils::calculateStringLabelWidth(kFontSize, text), kMinTextWidth, maxTextWidth(style, own));
}

// Turns a message into laid-out rich text of a fixed width, so that long text wraps and the caller
// can read the height from the result. `onPosition` runs during the build, once for each shared
// position in the message, and not when the player touches it.
engine::Ref<engine::RichText> buildRichText(const Style& style, const std::string& text, float width,
                                            engine::Color plain, const std::function<void()>& onPosition) {
    engine::Ref<engine::RichText> rich = engine::RichText::create();
    rich->setSizeFollowsContent(false);
    // The width has to be set before formatText, which breaks the lines by it. The height of 5 is
    // just a starting value.
    rich->setContentSize({width + kRichTextPadding, 5});
    // A copy, because insertLabel edits its argument in place and the caller's text has to stay as
    // it was.
    std::string marked = text;
    ChatMarkup::insertLabel(marked);
    std::vector<ChatMarkup::MarkupSegment> segments;
    ChatMarkup::splitContentString(segments, marked);
    constexpr int kTextTag = 2;
    for (const auto& segment : segments) {
        for (const auto& [kind, value] : segment) {
            switch (kind) {
                case ChatMarkup::SK_name: {
                    engine::Ref<engine::Text> name = label(value, style.nameColour);
                    if (style.outlineNames) name->enableOutline(style.nameColour, kOutlineWidth);
                    rich->pushBackElement(engine::RichText::Element::makeNode(kTextTag, style.nameColour, 255, name));
                    break;
                }
                case ChatMarkup::SK_position: {
                    engine::Ref<engine::Text> position = label(value, kPositionColour);
                    position->enableUnderline();
                    rich->pushBackElement(
                        engine::RichText::Element::makeNode(kTextTag, kPositionColour, 255, position));
                    // fillCell uses this to learn that a locate button is needed; rowHeight passes
                    // no callback, so measuring creates no button.
                    if (onPosition) onPosition();
                    break;
                }
                default:
                    rich->pushBackElement(
                        engine::RichText::Element::makeText(kTextTag, plain, 255, value, {}, kFontSize));
                    break;
            }
        }
    }
    rich->formatText();
    return rich;
}

// Measures by building the rich text and throwing it away. The row height already covers one line,
// so only the excess is added: text 40 taller than kOneLineHeight gives 40 + kRowHeight, plus
// kTimeLineHeight when the time is shown.
float rowHeight(const Style& style, const std::string& text, bool showTime, bool own) {
    const std::string shown = DataStruct::shownChatText(text);
    const engine::Ref<engine::RichText> rich = buildRichText(style, shown, textWidth(style, shown, own), kPlainColour);
    const float lines = rich->getContentSize().height;
    return std::max(0.0f, lines - kOneLineHeight) + (showTime ? kTimeLineHeight : 0) + kRowHeight;
}

// Keeps the heights in step with the messages. At the front the index is ignored; an index inside
// the list replaces, and one beyond it appends at the end. With two heights, index 1 replaces the
// second, while index 5 becomes the third and not the sixth.
void addCellHeight(std::vector<float>& heights, std::size_t index, bool atFront, float height) {
    if (atFront) {
        heights.insert(heights.begin(), height);
    } else if (index < heights.size()) {
        heights[index] = height;
    } else {
        heights.push_back(height);
    }
}

engine::Ref<engine::Button> createButton(const std::string& normal, const std::string& pressed,
                                         engine::Widget::TouchCallback handler) {
    engine::Ref<engine::Button> button = engine::Button::create(normal, pressed, {}, engine::ImageSource::frame);
    button->setPressedActionEnabled(true);
    button->setZoomScale(kButtonZoom);
    button->setTouchEnabled(true);
    // Touches are passed on to what lies below, so a drag that begins on the button can still
    // scroll the table.
    button->setSwallowTouches(false);
    button->addTouchEventListener(std::move(handler));
    return button;
}

// Follows the avatar id to its image row and from there to the resource path. A gap anywhere gives
// an empty string, which fillCell takes as no picture.
std::string avatarPath(std::uint32_t avatar) {
    auto items = ItemManager::getInstance();
    const auto* image = items->getItem<PlayerImageItem>(Item::IT_playerimage, static_cast<int>(avatar));
    if (!image) return {};
    const auto* path = items->getItem<ResPathItem>(Item::IT_respath, image->m_picture);
    if (!path || path->m_Icon.empty()) return {};
    std::string name = "normal/" + path->m_Icon;
    // The extension is added only if the name does not contain it: "head_3" becomes
    // "normal/head_3.png", and "head_3.png" just gets the folder.
    if (name.find("png") == std::string::npos) name += ".png";
    return name;
}

// Order matters throughout: the text is built first, its height then stretches bubble and row, and
// the button, time line and cell are placed from the final sizes. Expects a cell without children,
// as emptyCell supplies, since it only adds.
void fillCell(engine::TableViewCell& cell, const Style& style, const DataStruct::ChatInfo& info, bool own,
              const RowContent& content, const engine::Widget::TouchCallback& onAvatar,
              const engine::Widget::TouchCallback& onPosition) {
    const engine::Ref<engine::LayoutRoot> layout = engine::LayoutLoader::shared().load(style.templateKey);
    if (!layout) return;
    const engine::Ref<engine::Widget> item = detach(*layout, own ? style.ownPanel : style.otherPanel);
    if (!item) return;
    // Avatar and button carry the message's id as their tag, so one handler can serve every row
    // and look up the message it was touched for.
    const int tag = static_cast<int>(info.id);

    if (auto* icon = dynamic_cast<engine::Widget*>(item->findDescendant("panel_icon"))) {
        icon->setTag(tag);
        icon->setTouchEnabled(true);
        icon->setSwallowTouches(false);
        icon->addTouchEventListener(onAvatar);
        if (!content.avatar.empty()) {
            engine::Ref<engine::ImageView> image =
                engine::ImageView::create(content.avatar, engine::ImageSource::frame);
            const engine::Size panel = icon->getContentSize();
            const float width = image->getContentSize().width;
            // Scaled by width alone, so the picture keeps its proportions; an image without a
            // width is left unscaled to avoid dividing by zero.
            if (width > 0) image->setScale(panel.width / width);
            image->setAnchorPoint({0.5f, 0.5f});
            image->setPosition({panel.width / 2, panel.height / 2});
            icon->addChild(image);
        }
    }
    if (auto* name = dynamic_cast<engine::Text*>(item->findDescendant("text_name"))) {
        name->setString(DataStruct::shownChatName(content.name));
        name->enableOutline(name->getTextColor(), kOutlineWidth);
    }

    auto* panel = dynamic_cast<engine::Widget*>(item->findDescendant("panel_content"));
    auto* back = dynamic_cast<engine::Widget*>(item->findDescendant("img_chat_background"));
    auto* node = item->findDescendant("panel_node");
    auto* buttonPanel = item->findDescendant("panel_button");
    // Nothing has been added to the cell yet, so a template lacking either part leaves the cell
    // empty and not half built.
    if (!panel || !back) return;

    const std::string shown = DataStruct::shownChatText(content.text);
    const float widest = maxTextWidth(style, own);
    float width = Utils::calculateStringLabelWidth(kFontSize, shown);
    // Short text is widened to the template's panel, long text is cut to the limit and wraps. With
    // a panel of 200 and a limit of 400, text 120 wide gets 200, 300 stays 300 and 700 gets 400.
    width = width > widest ? widest : std::max(width, panel->getContentSize().width);

    engine::Ref<engine::Button> action;
    if (!content.buttonImage.empty())
        action = createButton(content.buttonImage, content.buttonImage, content.buttonHandler);
    // The callback runs inside this call, so a shared position replaces the button made from the
    // content, and the choice is settled before the tag is set below.
    const engine::Ref<engine::RichText> rich = buildRichText(style, shown, width, content.colour, [&] {
        action = createButton(kCoordinateButton, kCoordinateButton, onPosition);
    });
    if (action) action->setTag(tag);

    const float textHeight = rich->getContentSize().height;
    const float contentX = panel->getPosition().x;
    const engine::Size backSize = back->getContentSize();
    const float backWidth = width + contentX + style.bubblePadding;
    if (textHeight > panel->getContentSize().height) {
        // Bubble and row grow by the same amount: a panel 30 high with text 90 high adds 60 to
        // both. It has to be taken before the panel itself is resized further down.
        const float extra = textHeight - panel->getContentSize().height;
        back->setContentSize({backWidth, backSize.height + extra});
        panel->setPosition({contentX, back->getContentSize().height * 0.5f});
        const engine::Size itemSize = item->getContentSize();
        item->setContentSize({itemSize.width, itemSize.height + extra});
        // Keeps this node at the top edge of the row, which has just moved up.
        if (node) node->setPosition({node->getPosition().x, item->getContentSize().height});
    } else {
        back->setContentSize({backWidth, backSize.height});
    }
    // Set for short text too, since the rich text is hung from the panel's top edge below and
    // needs the final height.
    panel->setContentSize({width, textHeight});
    // The player's bubble is the other's mirrored: the layout's inset of the text is on the bubble's far side,
    // where a shared position's locate button stands, and the text keeps clear of it.
    if (own) panel->setPositionX(contentX + kOwnContentShift);
    if (buttonPanel) {
        const float backX = back->getPosition().x;
        // The button sits near the bubble's free end, to the left for the player and to the right
        // for others. With an inset of 20 and a bubble 300 wide, an own bubble at x 450 gives 170
        // and another's at x 50 gives 330.
        const float x = own ? backX - back->getContentSize().width + kButtonInset
                            : backX + back->getContentSize().width - kButtonInset;
        // The widest bubbles leave no room beside them: the button stays on the row, over the bubble's end.
        const float half = buttonPanel->getContentSize().width / 2;
        // This is the row's width and hides the text width of the same name. The check below keeps
        // the clamp's bounds in order when the row is narrower than the button's panel.
        const float width = item->getContentSize().width;
        buttonPanel->setPositionX(width > 2 * half ? std::clamp(x, half, width - half) : x);
    }
    // Hung by its top-left corner, so the lines run downwards from the panel's top.
    rich->setAnchorPoint({0, 1});
    rich->setPosition({0, panel->getContentSize().height});
    panel->addChild(rich);
    item->setVisible(true);
    item->setAnchorPoint({0.5f, 0.5f});

    float timeHeight = 0;
    engine::Ref<engine::Widget> timeLine;
    if (info.showTime) {
        // Comes from the same loaded template as the bubble. If the panel is missing, the height
        // stays 0 and the row is built without a time.
        timeLine = detach(*layout, style.timePanel);
        if (timeLine) {
            timeLine->setVisible(true);
            if (auto* time = dynamic_cast<engine::Text*>(timeLine->findDescendant("text_time")))
                time->setString(Utils::getDate(static_cast<long>(info.time), false) + "  ");
            timeHeight = timeLine->getContentSize().height;
        }
    }
    // A button is shown only if the template has a place for it; otherwise it is released when the
    // function returns.
    if (action && buttonPanel) {
        const engine::Size size = buttonPanel->getContentSize();
        action->setAnchorPoint({0.5f, 0.5f});
        action->setPosition({size.width / 2, size.height / 2});
        buttonPanel->addChild(action);
    }

    const float itemHeight = item->getContentSize().height;
    // The row lies at the bottom and the time line on top of it: a row of 120 and a time line of
    // 30 make a cell of 150, with the row centred at 60 and the time line starting at 120.
    cell.setContentSize({style.cellWidth, timeHeight + itemHeight});
    item->setPosition({style.cellWidth / 2, itemHeight / 2});
    cell.addChild(item);
    if (timeLine) {
        timeLine->setAnchorPoint({0.5f, 0});
        timeLine->setPosition({style.cellWidth / 2, itemHeight});
        cell.addChild(timeLine);
    }
}

engine::Ref<engine::EditBox> createInput(engine::Widget& panel, const std::string& background, engine::Color colour,
                                         engine::Color hintColour, engine::EditBoxDelegate* delegate) {
    const engine::Size size = panel.getContentSize();
    engine::Ref<engine::EditBox> box = engine::EditBox::create(size, background, engine::ImageSource::frame);
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition({size.width / 2, size.height / 2});
    box->setDelegate(delegate);
    box->setFontSize(kFontSize);
    // Rows that grew upwards would cover the tabs and the conversation over the box.
    box->setOneLine(true);
    // LengthNotice shows this same constant in its text, so limit and notice change together.
    box->setMaxLength(kInputLength);
    box->setFontColor(colour);
    box->setPlaceHolder(Localization::getInstance()->getLocalization("inputHint.chat"));
    box->setPlaceholderFontColor(hintColour);
    box->setClearsTextOnReturn(true);
    panel.addChild(box);
    return box;
}

void LengthNotice::tell(const std::string& kept) {
    // Repeated calls with the same kept text stay silent, so typing on against the limit does not
    // raise the notice each time; a different text raises it again.
    if (kept == m_toldFor) return;
    m_toldFor = kept;
    ErrorManager::getInstance()->showErrorPopup(
        Localization::getInstance()->getLocalization("toolong.chat", "%d", static_cast<int>(kInputLength)));
}

// Cuts the table's links to its owner. A table that something else still holds would otherwise
// call back into an owner that may be gone.
void releaseTable(engine::TableView* table) {
    if (!table) return;
    table->setDataSource(nullptr);
    table->setDelegate(nullptr);
}

engine::TableView* replaceTable(engine::TableView* old, engine::Node& parent, engine::Size size, engine::Vec2 position,
                                const char* name, engine::TableViewDataSource* source,
                                engine::TableViewDelegate* delegate) {
    if (old) {
        // The old table is unhooked before it is removed, so that its removal cannot call the
        // source or delegate.
        releaseTable(old);
        old->removeFromParent();
    }
    engine::Ref<engine::TableView> table = engine::TableView::create(source, size);
    table->setDirection(engine::TableView::Direction::vertical);
    table->setVerticalFillOrder(engine::TableView::FillOrder::topDown);
    table->setDelegate(delegate);
    table->setPosition(position);
    table->setName(name);
    // From here the parent keeps the table alive. The returned plain pointer owns nothing and is
    // valid only while the table stays in the scene, so callers have to store the new one in place
    // of `old`.
    parent.addChild(table);
    return table;
}

engine::Ref<engine::TableViewCell> emptyCell(engine::TableView& table) {
    engine::Ref<engine::TableViewCell> cell = table.dequeueCell();
    if (!cell) return engine::TableViewCell::create();
    // A reused cell still holds the row it showed last; without this the new message would be
    // drawn over the old one.
    cell->removeAllChildren();
    return cell;
}

engine::Size cellSize(const std::vector<float>& heights, std::ptrdiff_t index, float width) {
    // The sign is checked first, because -1 converted to an unsigned size would become a huge
    // number. An index without a height gives an empty size.
    if (index < 0 || static_cast<std::size_t>(index) >= heights.size()) return {0, 0};
    return {width, heights[static_cast<std::size_t>(index)]};
}

bool showsBottom(const engine::TableView* table) {
    constexpr float kTolerance = 1;
    // The offset reaches its maximum at the newest row. With a maximum of 0, an offset of -0.5
    // still counts as the bottom and -40 does not; the tolerance absorbs rounding. Without a table
    // the answer is false.
    return table && table->getContentOffset().y >= table->maxContainerOffset().y - kTolerance;
}

void scrollToBottomIfTaller(engine::TableView* table) {
    if (!table) return;
    // A conversation that fits into the view is left where it is; only a taller one has a bottom
    // to scroll to.
    if (table->getContainer()->getContentSize().height > table->getViewSize().height) table->setContentOffset({0, 0});
}

bool isOwnMessage(const DataStruct::ChatInfo& info) {
    return info.senderId == RoleProxy::getInstance()->m_roleInfo.m_roleId;
}

bool isBlank(const std::string& text) {
    // Empty text counts as blank, since the search finds nothing in it either. Only spaces are
    // ignored: a tab or line break counts as content.
    return text.find_first_not_of(' ') == std::string::npos;
}

bool isOffline() {
    return !NetworkManager::getInstance()->isConnect();
}

bool isDrag(engine::Vec2 began, engine::Vec2 now) {
    const float dx = now.x - began.x;
    const float dy = now.y - began.y;
    // The straight distance counts, not each axis: 3 across and 4 down is a distance of 5.
    return std::sqrt(dx * dx + dy * dy) >= kDragDistance;
}

// Has to see every event of a touch in order, because the answer at the end rests on what the
// moves recorded. Once the finger has gone far enough the touch stays a drag, even if it returns
// to its start.
bool JumpTouch::isTap(const engine::Widget* sender, engine::TouchEventType type) {
    switch (type) {
        case engine::TouchEventType::began: m_moved = false; return false;
        case engine::TouchEventType::moved:
            if (sender && isDrag(sender->getTouchBeganPosition(), sender->getTouchMovePosition())) m_moved = true;
            return false;
        case engine::TouchEventType::ended: return !m_moved;
        case engine::TouchEventType::cancelled: return false;
    }
    return false;
}

// Leaves quietly when the message holds no position. From the castle the home base is asked to
// open the map; elsewhere the map is told to centre on the spot and the popup closes to uncover
// it.
void jumpToPosition(const DataStruct::ChatInfo& info) {
    const auto position = ChatMarkup::positionOf(info.content);
    if (!position) return;
    const auto [x, y] = *position;
    if (UIManager::getInstance()->getCurSceneLocal() == DataStruct::SL_castle) {
        Utils::broadcastLayerMessage(LayerMessage::MT_goto_world_pos, Param::createParam(x, y, kFromChat));
        return;
    }
    BigMapAction action;
    action.action = BigMapAction::A_centre;
    // The map takes an area, so the single point is passed as a rectangle of size 1 by 1.
    action.rect = engine::Rect({static_cast<float>(x), static_cast<float>(y)}, {1, 1});
    action.id = 0;
    EventManager::getInstance()->dipatcherEvent(kBigMapChannel, action);
    Utils::removePopup(true);
}

std::string nameWithGuild(const std::string& name, const std::string& shortName) {
    // The helper takes the guild's short name first, the reverse of this function's order; both
    // are strings, so a mix-up would still compile.
    return Utils::guildTaggedName(shortName, name);
}

void jumpToRoleInfo(const DataStruct::ChatInfo& info, bool own) {
    // Sender id 0 belongs to no player, so there are no details to open.
    if (info.senderId == 0) return;
    const auto text = [](const char* key) { return Localization::getInstance()->getLocalization(key); };
    const std::string key(own ? Res::path_PlayerInfoLayer2 : Res::path_PlayerCheckLayer);
    const std::string title = own ? text("layerTitle.PlayerDetailInfoLayer")
                                  : DataStruct::shownChatName(nameWithGuild(info.senderName, info.guildShortName));
    // The parameter is a temporary that lives until the end of this statement, so the plain
    // pointer is valid for the whole call.
    Utils::createPopup(key, title, Param::createParam(static_cast<int>(info.senderId)).get(), false, true, false,
                       LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

}  // namespace ChatCells
