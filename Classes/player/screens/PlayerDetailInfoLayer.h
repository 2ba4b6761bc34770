// The attribute list of a player, the own or another's: the player's avatar, name, level, power and kills above a
// list of figures under group titles. It asks the server for the player's attribute sheet once per opening; the
// groups beyond combat are shown only for the own player.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/BaseLayer.h"
#include "home/state/HomeRecords.h"
#include "player/screens/ListItemData.h"

class PlayerDetailInfoLayer : public BaseLayer {
public:
    static const std::string& getKey();

    // The lines of the list for a player, own or not, in the order shown.
    static std::vector<ListItemData> buildList(bool own);
    // The figure of a line: a percentage in hundredths with two decimals, else the whole value.
    static std::string figureOf(const ListItemData& line,
                                const std::unordered_map<int, DataStruct::AttributeInfo>& attributes);

    PlayerDetailInfoLayer();
    ~PlayerDetailInfoLayer() override;

    bool init() override;
    void onEnter() override;
    void requestAttrDetailInfo();
    void refresh(const DataStruct::BriefAttributeInfo& brief,
                 const std::unordered_map<int, DataStruct::AttributeInfo>& attributes);

    std::uint32_t getRoleId() const { return m_roleId; }

private:
    bool isOwn() const;
    void showAvatar(std::uint32_t avatarId);

    std::uint32_t m_roleId = 0;
    // The row templates, out of the list: each row is a clone of one of them.
    engine::Ref<engine::Widget> m_titleModel;
    engine::Ref<engine::Widget> m_contentModel;
};
