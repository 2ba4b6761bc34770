// The private chat window as another player's card opens it, on a partner with a conversation: the partner's
// questions, the player's answers with a position in one of them, and a second partner with unread messages.
#include <string>

#include "config/Localization.h"
#include "core/Param.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "journeys/GallerySamples.h"
#include "player/state/RoleProxy.h"
#include "social/screens/ChatPrivateLayer.h"
#include "social/state/ChatProxy.h"
#include "support/Journey.h"

namespace {

constexpr std::uint32_t kPartner = 10003;
constexpr std::uint32_t kPartnerAvatar = 3;
constexpr std::uint32_t kOther = 10004;
constexpr std::uint32_t kTime = 1717200000;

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

void openConversation() {
    auto chat = ChatProxy::getInstance();
    chat->clear();
    chat->insertPrivateRoleInfo(kOther, 4, "Orin Kell", true);
    auto& conversation = chat->privateChatInfos[kPartner];
    conversation.push_back(line(1, false, "Commander, the relic opens tonight.", true));
    conversation.push_back(line(2, true, "Good. Rally at 601:598 before it starts.", false));
    conversation.push_back(line(3, false,
                                "I will bring two fleets, and the scouts will go ahead of us to see who "
                                "holds the gate.",
                                false));
    conversation.push_back(line(4, true, "See you there.", true));
    Utils::createPopup(
        ChatPrivateLayer::getKey(), Localization::getInstance()->getLocalization("layerTitle.PrivateChatLayer"),
        Param::createParam(kPartner, kPartnerAvatar, std::string("Lyra Stone")).get(), false, true, false,
        LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, true);
}

const GallerySample::Add kPrivateSample{ChatPrivateLayer::getKey(), {[](Journey&) { openConversation(); }}};

}  // namespace
