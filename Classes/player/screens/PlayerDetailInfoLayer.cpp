/*
 * Fills a player's attribute screen by joining a fixed table of groups and lines with the
 * attribute sheet the server sends back. init() settles whose sheet is wanted, takes the two row
 * templates out of the list and sends the request; the answer reaches refresh() through a listener
 * held by BuffProxy. onEnter() shows the own player's avatar, name and server from local state
 * without waiting, while another player's heading comes with the answer. The listener points at
 * this object, so it is registered before the request goes out and cleared in the destructor.
 */
#include "player/screens/PlayerDetailInfoLayer.h"

#include <Protocol/MsgDefine.pb.h>

#include "account/state/LoginProxy.h"
#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/PictureItem.h"
#include "config/rows/PlayerImageItem.h"
#include "core/message/Request.h"
#include "core/util/FigureText.h"
#include "core/util/ImageLookup.h"
#include "core/widget/ClippedNode.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "guild/state/GuildProxy.h"
#include "home/state/BuffProxy.h"
#include "player/state/RoleProxy.h"

namespace {

using Num = MsgProto::CityAllNumDef;

constexpr const char* kAvatarMask = "frame/frame_train_cover.png";
// The masked avatar is drawn at 49 points of its 60.
constexpr float kAvatarScale = 49.0f / 60.0f;
// Percentages arrive as whole hundredths. Dividing by a double keeps the decimals that an integer
// division would drop: 1234 becomes 12.34.
constexpr double kPercentHundredths = 100.0;

// One figure of the list: the localization key of its label, the id under which the sheet holds
// it, and whether the record's percentage or its whole value is printed.
struct Line {
    const char* name;
    int attribute;
    bool percent;
};
// A title with the lines below it. Groups marked ownOnly are left out of another player's list.
struct Group {
    const char* title;
    bool ownOnly;
    std::vector<Line> lines;
};

// The table is built on the first call and kept, so references into it stay valid. Its order is
// the order on screen and does not follow the ids: 19 stands between 14 and 15. The ids must match
// the keys of the server's sheet, since an unknown one shows as zero without any error.
const std::vector<Group>& groups() {
    static const std::vector<Group> table = {
        {"power.attribute",
         true,
         {{"totalpower.attribute", 0, false},
          {"lordpower.attribute", 1, false},
          {"armypower.attribute", 2, false},
          {"buildpower.attribute", 3, false},
          {"sciencepower.attribute", 4, false},
          {"trappower.attribute", 5, false},
          {"equippower.attribute", 6, false}}},
        {"combatstates.attribute",
         false,
         {{"wintime.attribute", 7, false},
          {"losetime.attribute", 8, false},
          {"attwintime.attribute", 9, false},
          {"attlosetime.attribute", 10, false},
          {"defwintime.attribute", 11, false},
          {"winrate.attribute", 12, true},
          {"spytime.attribute", 13, false},
          {"killcount.attribute", 14, false},
          {"trainedcount.attribute", 19, false},
          {"revivecount.attribute", 15, false},
          {"treatcount.attribute", 16, false}}},
        {"military.attribute",
         true,
         {{"marchcount.attribute", 17, false},      {"marcharmycount.attribute", 18, false},
          {"trainedspeed.attribute", 20, true},     {"marchspeed.attribute", 21, true},
          {"attmonsterspeed.attribute", 22, true},  {"berserkeratt.attribute", 23, true},
          {"berserkerdef.attribute", 24, true},     {"berserkerhp.attribute", 25, true},
          {"berserkeraddhert.attribute", 26, true}, {"berserkerlosthert.attribute", 27, true},
          {"observeratt.attribute", 28, true},      {"observerdef.attribute", 29, true},
          {"observerhp.attribute", 30, true},       {"observeraddhert.attribute", 31, true},
          {"observerlosthert.attribute", 32, true}, {"marineatt.attribute", 33, true},
          {"marinedef.attribute", 34, true},        {"marinehp.attribute", 35, true},
          {"marineaddhert.attribute", 36, true},    {"marinelosthert.attribute", 37, true},
          {"masteratt.attribute", 38, true},        {"masterdef.attribute", 39, true},
          {"masterhp.attribute", 40, true},         {"masteraddhert.attribute", 41, true},
          {"masterlosthert.attribute", 42, true}}},
        {"resource.attribute",
         true,
         {{"alloyprospeed.attribute", 43, false},
          {"alloycolspeed.attribute", 44, false},
          {"particleprospeed.attribute", 45, false},
          {"particlecolspeed.attribute", 46, false},
          {"crystalprospeed.attribute", 47, false},
          {"crystalcolspeed.attribute", 48, false},
          {"alloyprotect.attribute", 49, false},
          {"particleprotect.attribute", 50, false},
          {"crystalprotect.attribute", 51, false}}},
        {"citydevelop.attribute",
         true,
         {{"buildspeed.attribute", 52, true},
          {"sciencespeed.attribute", 53, true},
          {"armyweight.attribute", 54, true},
          {"hospitalcount.attribute", 55, false},
          {"treatspeed.attribute", 56, true}}},
        {"citydefense.attribute",
         true,
         {{"citydefvalue.attribute", 57, false},
          {"laserturret.attribute", 58, false},
          {"plasmacannon.attribute", 59, false},
          {"psiturret.attribute", 60, false},
          {"gatlingturret.attribute", 61, false},
          {"garrisonatt.attribute", 62, true},
          {"garrisondef.attribute", 63, true}}},
    };
    return table;
}

// An attribute absent from the sheet reads as "0", so callers can ask for an id without checking
// that the answer holds it.
std::string valueOf(const std::unordered_map<int, DataStruct::AttributeInfo>& attributes, int attribute) {
    const auto found = attributes.find(attribute);
    return found == attributes.end() ? "0" : std::to_string(found->second.m_value);
}

// "(short name)name" for a player in a guild with a short name, else the bare name.
std::string taggedName(const std::string& shortName, const std::string& name) {
    return Utils::guildTaggedName(shortName, name);
}

}  // namespace

const std::string& PlayerDetailInfoLayer::getKey() {
    static const std::string key(Res::path_PlayerInfoLayer2);
    return key;
}

// Flattens the groups into one run of entries, each title followed by its lines. For another
// player the combat group alone remains: one title and eleven lines, twelve entries in all.
std::vector<ListItemData> PlayerDetailInfoLayer::buildList(bool own) {
    std::vector<ListItemData> list;
    for (const Group& group : groups()) {
        if (group.ownOnly && !own) continue;
        // This reference holds only until the next emplace_back, which may move the elements, so
        // the title is filled in completely before its lines are added.
        ListItemData& title = list.emplace_back();
        title.m_name = group.title;
        title.m_type = ListItemData::K_title;
        for (const Line& line : group.lines) {
            ListItemData& entry = list.emplace_back();
            entry.m_name = line.name;
            entry.m_type = ListItemData::K_value;
            entry.m_attrId = line.attribute;
            entry.m_isPercent = line.percent ? 1 : 0;
        }
    }
    return list;
}

// Percent lines read m_percent and the others m_value of the same kind of record. A stored 1250
// prints as "12.50%"; a missing attribute gives "0.00%", so it keeps the format of its neighbours.
std::string PlayerDetailInfoLayer::figureOf(const ListItemData& line,
                                            const std::unordered_map<int, DataStruct::AttributeInfo>& attributes) {
    if (!line.m_isPercent) return valueOf(attributes, line.m_attrId);
    const auto found = attributes.find(line.m_attrId);
    if (found == attributes.end()) return "0.00%";
    return formatText("%.2f%%", static_cast<double>(found->second.m_percent) / kPercentHundredths);
}

PlayerDetailInfoLayer::PlayerDetailInfoLayer() : BaseLayer(getKey()) {}

PlayerDetailInfoLayer::~PlayerDetailInfoLayer() {
    // A late answer finds no listener and is dropped.
    BuffProxy::getInstance()->setAttributeSheetListener(nullptr);
}

bool PlayerDetailInfoLayer::init() {
    if (!BaseLayer::init()) return false;
    // Registered ahead of the request at the end of init(), so that the answer finds it. It
    // captures this, which is why the destructor has to take it back.
    BuffProxy::getInstance()->setAttributeSheetListener(
        [this](const DataStruct::BriefAttributeInfo& brief,
               const std::unordered_map<int, DataStruct::AttributeInfo>& attributes) { refresh(brief, attributes); });
    int roleId = 0;
    // Opened without a player, the list shows the own one.
    if (!Param::read(getParam(), roleId)) roleId = static_cast<int>(RoleProxy::getInstance()->m_roleInfo.m_roleId);
    // Must be settled before requestAttrDetailInfo() and onEnter(), as both choose their path by
    // isOwn().
    m_roleId = static_cast<std::uint32_t>(roleId);
    engine::ListView& list = widget<engine::ListView>(kListPanel);
    // Both templates are looked up while they still sit in the list, and the members hold them
    // from here on. Emptying the list first would leave nothing to find by name, and without the
    // references nothing here would keep the widgets for refresh() to clone.
    m_titleModel = &widget(&list, "item_title");
    m_contentModel = &widget(&list, "item_content");
    list.removeAllItems();
    m_titleModel->removeFromParent();
    m_contentModel->removeFromParent();
    requestAttrDetailInfo();
    return true;
}

// Only the ids are compared, so the own player opened by id is treated the same as a screen opened
// without a player.
bool PlayerDetailInfoLayer::isOwn() const {
    return m_roleId == RoleProxy::getInstance()->m_roleInfo.m_roleId;
}

// The type tells the server whether the own sheet or another player's is asked for; the id goes
// along in both cases.
void PlayerDetailInfoLayer::requestAttrDetailInfo() {
    MsgProto::MsgC2SReqAttrInfo request;
    request.set_m_type(isOwn() ? MsgProto::MsgC2SReqAttrInfo::at_myinfo : MsgProto::MsgC2SReqAttrInfo::at_dstinfo);
    request.set_m_dst_rid(m_roleId);
    sendRequest(std::move(request));
}

// Goes from the avatar id to its image row and from there to the picture row that names the icon.
// If either row is missing, the panel keeps what it showed before.
void PlayerDetailInfoLayer::showAvatar(std::uint32_t avatarId) {
    const auto items = ItemManager::getInstance();
    const auto* avatar = items->getItem<PlayerImageItem>(Item::IT_playerimage, static_cast<int>(avatarId));
    const auto* picture = avatar ? items->getItem<PictureItem>(Item::IT_picture, avatar->m_picture) : nullptr;
    if (!picture) return;
    engine::Widget& icon = widget(&widget("panel_baseinfo"), "panel_icon");
    // The own avatar or a repeated answer can bring this method here again, so the previous
    // picture is removed instead of being covered by a second one.
    icon.removeAllChildren();
    engine::Ref<ClippedNode> masked = ClippedNode::createWithFile(Utils::getImagePath(picture->m_Icon), kAvatarMask);
    if (!masked) return;
    const engine::Size size = icon.getContentSize();
    masked->setPosition({size.width / 2, size.height / 2});
    masked->setScale(kAvatarScale);
    icon.addChild(masked);
    icon.setTouchEnabled(false);
}

// The own heading needs no answer from the server. Level, power and kills are left to refresh(),
// for the own player too.
void PlayerDetailInfoLayer::onEnter() {
    BaseLayer::onEnter();
    if (!isOwn()) return;
    const auto& role = RoleProxy::getInstance()->m_roleInfo;
    showAvatar(role.m_avatar);
    const auto guilds = GuildProxy::getInstance();
    engine::Widget& base = widget("panel_baseinfo");
    widget<engine::Text>(&base, "word_name")
        .setString(
            taggedName(guilds->hasGuild() ? guilds->m_guildInfo.m_baseInfo.m_shortName : std::string(), role.m_name));
    widget<engine::Text>(&base, "word_server_name")
        .setString(Localization::getInstance()->getLocalization("serverid.PlayerDetailInfoLayer", "%d",
                                                                LoginProxy::getInstance()->m_serverId));
}

void PlayerDetailInfoLayer::refresh(const DataStruct::BriefAttributeInfo& brief,
                                    const std::unordered_map<int, DataStruct::AttributeInfo>& attributes) {
    const std::vector<ListItemData> lines = buildList(isOwn());
    const auto texts = Localization::getInstance();
    engine::Widget& base = widget("panel_baseinfo");
    // For the own player onEnter() has already filled these three from local state.
    if (!isOwn()) {
        showAvatar(brief.m_avatarId);
        widget<engine::Text>(&base, "word_name").setString(taggedName(brief.m_guildShortName, brief.m_name));
        widget<engine::Text>(&base, "word_server_name")
            .setString(
                texts->getLocalization("serverid.PlayerDetailInfoLayer", "%d", LoginProxy::getInstance()->m_serverId));
    }
    // The level comes from the brief record, while power and kills are taken from the attribute
    // sheet and show "0" if it lacks them.
    widget<engine::Text>(&base, "word_lv").setString(texts->getLocalization("level.main", "%d", brief.m_level));
    widget<engine::Text>(&base, "word_strength")
        .setString(texts->getLocalization("battlepower.PlayerDetailInfoLayer") + valueOf(attributes, Num::E_power_sum));
    widget<engine::Text>(&base, "word_kills")
        .setString(texts->getLocalization("killcount.PlayerDetailInfoLayer") +
                   valueOf(attributes, Num::E_fight_kill_num));

    auto& list = widget<engine::ListView>(kListPanel);
    // The heading is filled by now; without templates the list below it stays untouched.
    if (!m_titleModel || !m_contentModel) return;
    engine::Widget& contentModel = *m_contentModel;
    engine::Widget& titleModel = *m_titleModel;
    list.setItemModel(&contentModel);
    list.setScrollBarEnabled(false);
    list.setClippingEnabled(true);
    list.setBounceEnabled(true);
    list.setSwallowTouches(false);
    // Each answer fills the list anew: one that comes again must not add its rows a second time.
    list.removeAllItems();
    for (const ListItemData& line : lines) {
        const bool title = line.m_type == ListItemData::K_title;
        // The template itself is never added to the list, so the next answer can clone it again.
        // The local reference keeps the row alive until the list has taken it.
        engine::Ref<engine::Widget> row = (title ? titleModel : contentModel).clone();
        row->setVisible(true);
        if (title) {
            widget<engine::Text>(row.get(), "word_menber_name").setString(texts->getLocalization(line.m_name));
        } else {
            widget<engine::Text>(row.get(), "word_content_name").setString(texts->getLocalization(line.m_name));
            widget<engine::Text>(row.get(), "word_content_number").setString(figureOf(line, attributes));
        }
        list.pushBackCustomItem(row.get());
    }
}
