// The private chat window as another player's card opens it, on a partner with a conversation: the partner's
// questions, the player's answers with a position in one of them, and a second partner with unread messages. The
// world chat as the HUD's strip opens it, with the last messages of the channel in the player's language.
#include <string>

#include "config/Localization.h"
#include "config/LocalizationManager.h"
#include "core/Param.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "engine/platform/Settings.h"
#include "journeys/GallerySamples.h"
#include "player/state/RoleProxy.h"
#include "social/screens/ChatLayer.h"
#include "social/screens/ChatPrivateLayer.h"
#include "social/state/ChatProxy.h"
#include "support/Journey.h"

namespace {

constexpr std::uint32_t kPartner = 10003;
constexpr std::uint32_t kPartnerAvatar = 3;
constexpr std::uint32_t kOther = 10004;
// A little before the gallery's clock (09:30), so that the separators read as times of day.
constexpr std::uint32_t kTime = 1773479237;

DataStruct::ChatInfo line(std::uint32_t id, bool own, const char* text, bool showTime) {
    const auto& role = RoleProxy::getInstance()->m_roleInfo;
    DataStruct::ChatInfo info;
    info.type = DataStruct::ChatInfo::TT_private;
    info.id = id;
    info.time = kTime + id * 60;
    info.showTime = showTime;
    info.content = text;
    if (own) {
        info.senderId = role.m_roleId;
        info.senderName = role.m_name.empty() ? "Commander" : role.m_name;
        info.senderAvatar = 1;
        info.receiverId = kPartner;
    } else {
        info.senderId = kPartner;
        info.senderName = "Lyra Stone";
        info.guildShortName = "NVA";
        info.senderAvatar = kPartnerAvatar;
        info.receiverId = role.m_roleId;
    }
    return info;
}

bool inChinese() {
    return engine::Settings::shared().getInt("localization") == LocalizationManager::LANG_chinese;
}

void openConversation() {
    const bool chinese = inChinese();
    auto chat = ChatProxy::getInstance();
    chat->clear();
    chat->insertPrivateRoleInfo(kOther, 4, "Orin Kell", true);
    auto& conversation = chat->privateChatInfos[kPartner];
    conversation.push_back(
        line(1, false, chinese ? "指挥官，遗迹今晚开放。" : "Commander, the relic opens tonight.", true));
    conversation.push_back(
        line(2, true, chinese ? "好。开始前在 601:598 集合。" : "Good. Rally at 601:598 before it starts.", false));
    conversation.push_back(line(3, false,
                                chinese ? "我带两支舰队过来，侦察舰先去看看是谁守着大门。"
                                        : "I will bring two fleets, and the scouts will go ahead of us to see who "
                                          "holds the gate.",
                                false));
    conversation.push_back(line(4, true, chinese ? "到时见。" : "See you there.", true));
    Utils::createPopup(
        ChatPrivateLayer::getKey(), Localization::getInstance()->getLocalization("layerTitle.PrivateChatLayer"),
        Param::createParam(kPartner, kPartnerAvatar, std::string("Lyra Stone")).get(), false, true, false,
        LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, true);
}

const GallerySample::Add kPrivateSample{ChatPrivateLayer::getKey(), {[](Journey&) { openConversation(); }}};

// A world message from another commander, or the player's own.
DataStruct::ChatInfo worldLine(std::uint32_t id, bool own, const std::string& text) {
    DataStruct::ChatInfo info = line(id, own, text.c_str(), id == 1);
    info.type = DataStruct::ChatInfo::TT_world;
    info.receiverId = 0;
    if (!own) {
        info.senderId = kOther;
        info.senderName = "Orin Kell";
        info.guildShortName = "SOL";
        info.senderAvatar = 4;
    }
    return info;
}

void openWorldChat() {
    const bool chinese = inChinese();
    auto chat = ChatProxy::getInstance();
    chat->clear();
    chat->worldChatInfos.push_back(
        worldLine(1, false, chinese ? "有人知道遗迹什么时候开放吗？" : "Does anyone know when the relic opens?"));
    chat->worldChatInfos.push_back(
        worldLine(2, true, chinese ? "今晚八点，我们在那里集合。" : "Tonight at eight. We rally there."));
    chat->worldChatInfos.push_back(
        worldLine(3, false, chinese ? "好的，我带两支舰队过来。" : "Good, I will bring two fleets."));
    // As the HUD's chat strip and the banners' chat line open it: no banner over it.
    Utils::createPopup(ChatLayer::getKey(), "", nullptr, false, false, false, LayerPush::kDefaultBannerType,
                       LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

const GallerySample::Add kWorldSample{ChatLayer::getKey(), {[](Journey&) { openWorldChat(); }}};

}  // namespace
