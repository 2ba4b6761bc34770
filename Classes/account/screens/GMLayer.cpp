/*
 * Turns one typed line into requests to the game server. sendMessage() splits the line at spaces
 * and either expands a shortcut into one request per table row or passes the words on as typed.
 * Both ways end in sendGM(), and the field is emptied afterwards for the next line.
 */
#include "account/screens/GMLayer.h"

#include "Protocol/MsgDefine.pb.h"
#include "config/ItemManager.h"
#include "config/rows/GoodsItem.h"
#include "core/message/Request.h"
#include "core/util/Popups.h"
#include "core/util/StringUtils.h"
#include "engine/ui/TextField.h"

namespace {

constexpr char kWordSeparator = ' ';
constexpr const char* kDefaultCount = "1";

}  // namespace

bool GMLayer::init() {
    if (!BaseLayer::init()) return false;
    widget<engine::TextField>(kCommandField);
    BaseLayer::onClick(kCloseButton, [this] { onClick(); });
    BaseLayer::onClick(kSendButton, [this] { sendMessage(); });
    return true;
}

void GMLayer::onClick() {
    Utils::removePopupSelf(this);
}

void GMLayer::sendGM(const std::vector<std::string>& words) {
    MsgProto::MsgC2SReqGM request;
    if (!words.empty()) request.set_m_gm_command(words.front());
    for (std::size_t word = 1; word < words.size(); ++word) request.add_m_params(words[word]);
    sendRequest(std::move(request), false);
}

void GMLayer::sendMessage() {
    auto& field = widget<engine::TextField>(kCommandField);
    const std::string line = field.getString();
    if (line.empty()) return;
    std::vector<std::string> words;
    Utils::splitString(line, kWordSeparator, words);
    const std::string command = words.empty() ? std::string() : words.front();
    // For the shortcuts the second word is the amount: "allitem 50" sends "additem", the row's id
    // and "50" for each row, while "allitem" alone sends "1".
    const std::string count = words.size() > 1 ? words[1] : std::string(kDefaultCount);

    auto items = ItemManager::getInstance();
    auto grant = [&](std::string_view grantCommand, const Item& row) {
        sendGM({std::string(grantCommand), std::to_string(row.m_id), count});
    };
    if (command == kAllItems) {
        for (const auto& [id, row] : items->getTableWithId(Item::IT_item)) grant(kAddItem, *row);
    } else if (command == kAllEquipment) {
        for (const auto& [id, row] : items->getTableWithId(Item::IT_equipbase)) grant(kAddEquipment, *row);
    } else if (command == kAllSpeedUps) {
        for (const auto& [id, row] : items->getTableWithId(Item::IT_item)) {
            // The cast relies on the IT_item table holding GoodsItem rows. Both ends of the range
            // count, so kinds 2 and 7 are granted while 1 and 8 are not.
            const int kind = static_cast<const GoodsItem*>(row)->m_FunType;
            if (kind >= kFirstSpeedUpKind && kind <= kLastSpeedUpKind) grant(kAddItem, *row);
        }
    } else {
        sendGM(words);
    }
    field.setString({});
}
