// The gallery's samples of the mailbox, the mail detail, the ranking list and the notice strip: each opened as its
// caller opens it, over data handed to the stores as the server's answers would hand it.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <cstdint>
#include <string>

#include "config/Localization.h"
#include "core/EventManager.h"
#include "core/Param.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "journeys/GallerySamples.h"
#include "player/state/RoleProxy.h"
#include "social/screens/EmailDetailLayer.h"
#include "social/screens/EmailLayer.h"
#include "social/screens/RankListLayer.h"
#include "social/screens/ScrollingNoticeLayer.h"
#include "social/state/EmailProxy.h"
#include "social/state/RankProxy.h"
#include "social/state/ScrollingNoticeProxy.h"
#include "support/Journey.h"

namespace {

// Opens the mailbox, a mail, the power ranking and the notice strip over data passed as serialised
// messages to the stores' own handlers. The order of opening and seeding differs: the mail detail
// needs its mail in the store beforehand, the mailbox is seeded before and again after opening,
// and the ranking and the notice arrive once their screens have been opened. The role, mail and
// timer-free notice data live in shared singletons, which is why seedMail clears its store first.
constexpr std::uint32_t kWelcomeMail = 40;
// Set both as the player's role id and on the player's own ranking entries, so the two match. The
// other entries use 10003 to 10011 and cannot collide with it.
constexpr std::uint32_t kOwnRole = 100245;
// The first time of the sample mails, an hour apart.
constexpr std::uint32_t kFirstMailTime = 1717113600;

// The title is a localization key, not the text itself; a null title gives an empty one.
void open(const std::string& key, const char* title, engine::Ref<Param> param = nullptr) {
    Utils::createPopup(key, title ? Localization::getInstance()->getLocalization(title) : std::string(), param.get(),
                       false, true, false, LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder,
                       false, false);
}

// The handler gets a pointer into the local string, valid only during the call. The size is
// narrowed to an unsigned short, so a sample must stay within 65535 bytes.
template <typename Answer, typename Handler>
void hand(const Answer& answer, Handler handler) {
    const std::string body = answer.SerializeAsString();
    handler(reinterpret_cast<const unsigned char*>(body.data()), static_cast<unsigned short>(body.size()));
}

// A page of system mail: the local welcome with goods and equipment, a commander's plain mail, and read ones.
MsgProto::MsgS2CAckMail systemPage() {
    MsgProto::MsgS2CAckMail answer;
    answer.set_m_type(MsgProto::mt_sys);
    auto& welcome = *answer.add_m_mails();
    welcome.set_m_mid(kWelcomeMail);
    welcome.set_m_type(MsgProto::mt_sys);
    welcome.set_m_state(MsgProto::MailNode::e_new);
    // Mail times grow by an hour per id, here 40 hours after the first time. The welcome has the
    // highest id and so is also the newest mail.
    welcome.set_m_time(kFirstMailTime + 40 * 3600);
    // For this local mail the sender, title, content and parameters are keys ending in .localmail,
    // while the mails below carry their text as it is.
    welcome.set_m_is_local(true);
    welcome.set_m_send_name("sender_command.localmail");
    welcome.set_m_title("title_welcome.localmail");
    welcome.set_m_info("content_welcome.localmail");
    welcome.add_m_parms("param_sector.localmail");
    welcome.add_m_parms("param_crate.localmail");
    welcome.set_m_send_avatar(8003);
    // Calling mutable_m_bag creates the bag, so a mail for which it is never called has none.
    auto& goods = *welcome.mutable_m_bag()->add_m_items();
    goods.set_m_ukey(101002);
    goods.set_m_uvalue(1);
    welcome.mutable_m_equip()->add_m_equips()->set_m_equipbaseid(1);
    // Runs from 39 down to 35, five mails. The id is unsigned, so the lower bound, kWelcomeMail -
    // 6, must not fall below zero.
    for (std::uint32_t id = kWelcomeMail - 1; id > kWelcomeMail - 6; --id) {
        auto& mail = *answer.add_m_mails();
        mail.set_m_mid(id);
        mail.set_m_type(MsgProto::mt_sys);
        // Even ids are read: 38 and 36; 39, 37 and 35 are still new.
        mail.set_m_state(id % 2 == 0 ? MsgProto::MailNode::e_read : MsgProto::MailNode::e_new);
        mail.set_m_time(kFirstMailTime + id * 3600);
        // One sender wrote line breaks into the name and the title: the row draws them on one line.
        const bool broken = id == kWelcomeMail - 2;
        mail.set_m_send_name(broken ? "Lyra\nStone" : "Lyra Stone");
        mail.set_m_title(broken ? "Rally at\r\nthe\nfortress" : "Rally at the fortress");
        mail.set_m_info("Gather at the fortress before the relic fight.");
        // Gives a crate to mails 39 and 36 and leaves the other three without a bag, so rows with
        // and without goods both appear.
        if (id % 3 == 0) {
            auto& crate = *mail.mutable_m_bag()->add_m_items();
            crate.set_m_ukey(101001);
            crate.set_m_uvalue(2);
        }
    }
    return answer;
}

// Clears the store before handing over the page, so a second call, as in kMailboxSample, does not
// build on the mails of the first.
void seedMail() {
    EmailProxy::getInstance()->clear();
    hand(systemPage(), [](auto body, auto length) { EmailProxy::getInstance()->handleMsgS2CGetMail(body, length); });
}

void seedPowerRanking() {
    // Set before the answer is handled, so that the player's own entry can be told from the others
    // by its role id.
    RoleProxy::getInstance()->m_roleInfo.m_roleId = kOwnRole;
    MsgProto::MsgS2CAckRankInfo answer;
    answer.set_m_type(MsgProto::rt_player_power);
    const char* names[] = {"Ilsa Varn", "Nova Reyes", "Vega Maren", "Lyra Stone", "Tarin Vosk",
                           "Dag Horne", "Kade Orion", "Mira Solen", "Orin Kell"};
    // Runs parallel to names: the loop counts by names and reads the tag at the same index, so
    // both arrays need the same length. An empty tag stands for a player without a guild.
    const char* tags[] = {"", "SOL", "RAX", "NVA", "NVA", "NVA", "", "NVA", ""};
    std::uint64_t score = 188200;
    std::uint32_t place = 1;
    for (std::size_t i = 0; i < std::size(names); ++i) {
        auto& entry = *answer.add_m_lst_player();
        entry.set_m_rid(10002 + place);
        entry.set_m_name(names[i]);
        entry.set_m_guild_short_name(tags[i]);
        // Cycles through avatars 1 to 4: places 1, 2, 3 and 4 get 2, 3, 4 and 1.
        entry.set_m_avatar(place % 4 + 1);
        entry.set_m_score(score);
        // The increment belongs here, after the role id and avatar have used the current place.
        // When the loop ends, place is 10, the player's own rank.
        entry.set_m_rank(place++);
        // Each score is four fifths of the one above, rounded down: 188200, 150560, 120448, 96358
        // and so on to 31573 in ninth place. The player's 9200 therefore fits below them all.
        score = score * 4 / 5;
    }
    // The player's entry goes in twice, as tenth in the order and again as a copy at the end,
    // eleven entries in all. The reference survives the second add, because protobuf does not move
    // the messages of a repeated field.
    auto& own = *answer.add_m_lst_player();
    own.set_m_rid(kOwnRole);
    own.set_m_name("Commander Vega");
    own.set_m_guild_short_name("NVA");
    own.set_m_avatar(3);
    own.set_m_score(9200);
    own.set_m_rank(place);
    *answer.add_m_lst_player() = own;
    hand(answer, [](auto body, auto length) { RankProxy::getInstance()->handleMsgS2CAckRankInfo(body, length); });
}

const GallerySample::Add kMailboxSample{EmailLayer::getKey(), {[](Journey&) {
                                            // The first seeding gives the mailbox its mails while
                                            // it is being opened.
                                            seedMail();
                                            open(EmailLayer::getKey(), "Email.layerTitle");
                                            // The page the mailbox asks for comes.
                                            seedMail();
                                        }}};

const GallerySample::Add kMailSample{
    EmailDetailLayer::getKey(), {[](Journey&) {
        // The popup is given only the mail's type and id, so the mail itself must already be in
        // the store.
        seedMail();
        open(EmailDetailLayer::getKey(), "SystemName.Email",
             Param::createParam(DataStruct::EmailInfo::ET_system, static_cast<int>(kWelcomeMail)));
    }}};

const GallerySample::Add kRankingSample{RankListLayer::getKey(), {[](Journey&) {
                                            open(RankListLayer::getKey(), "RoleAttackPowerRank.rank",
                                                 Param::createParam(static_cast<int>(RankProxy::RT_player_power)));
                                            // Comes after opening, so the list is already up when
                                            // its answer arrives. The answer's type,
                                            // rt_player_power, has to fit the RT_player_power the
                                            // screen was opened with.
                                            seedPowerRanking();
                                        }}};

// The strip with the server's notice of a guild founded (notice 7: a player's name, then the guild's), pictured
// once the whole line has scrolled into view.
constexpr unsigned kGuildFounded = 7;
const GallerySample::Add kNoticeSample{ScrollingNoticeLayer::getKey(),
                                       {[](Journey&) {
                                            // As the gallery opens a screen without a sample of its own.
                                            LayerPush push(ScrollingNoticeLayer::getKey());
                                            // Set before the dispatch, since the event carries
                                            // this push.
                                            push.showBanner = false;
                                            // The strip is asked for before the notice is handed
                                            // over below, so the line reaches a strip that has
                                            // been opened.
                                            EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, push);
                                            MsgProto::MsgS2CAckSysNotify notice;
                                            auto& node = *notice.mutable_m_node();
                                            node.set_m_notify_id(kGuildFounded);
                                            node.add_m_parms("Lyra Stone");
                                            node.add_m_parms("Nova Vanguard");
                                            hand(notice, [](auto body, auto length) {
                                                ScrollingNoticeProxy::getInstance()->handleMsgS2CAckSysNotify(body,
                                                                                                              length);
                                            });
                                        },
                                        "", std::chrono::duration<double>(3.5)}};

}  // namespace
