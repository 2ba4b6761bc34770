// The ring of action buttons over a tapped tile of the world map. The world map makes a fresh one for every tap,
// hangs it in its scroll container at the tile and calls updateInfo with the element's origin tile (or the tapped
// tile when it is empty). The menu offers what the element there allows the player (attack, scout, gather, help,
// details, a guild building's upgrades, a planet's exploration...), fans the buttons out over the tile, and on a
// click runs that action's checks and then opens a screen, sends a request or tells the world map; then, unless a
// check kept it, it closes.
//
// The menu keeps the tile only: the element is looked up again for every click, so a record that the world map
// replaced or dropped meanwhile is never touched.
#pragma once

#include <string>
#include <vector>

#include "core/BaseLayer.h"
#include "engine/base/Geometry.h"

namespace DataStruct {

struct BaseData;

// The ring buttons (the numbers are what the buttons carry as tags).
enum TagType : int {
    TT_MIGRATE = 0,
    TT_CREATE_METAL = 1,
    TT_CREATE_PARTICLE = 2,
    TT_CREATE_CRYSTAL = 3,
    TT_COLLECT = 4,
    TT_ATTACK = 5,
    TT_DETECT = 6,
    TT_RECALL = 7,
    TT_OCCUPY = 8,
    TT_PVE = 9,
    TT_GROUP_FIGHT = 10,
    TT_JOIN_GROUP_FIGHT = 11,
    TT_TRANSFER_CITY = 12,
    TT_HELP = 13,
    TT_CITY_BUFF = 14,
    TT_ROLE_INFO = 15,
    TT_GANK = 16,
    TT_BOOKMARK = 17,
    TT_RELIC_DETAILS = 18,
    TT_SUPER_MINE_DETAILS = 19,
    TT_COLLECT_SUPER_MINE_1 = 20,
    TT_COLLECT_SUPER_MINE_2 = 21,
    TT_COLLECT_SUPER_MINE_3 = 22,
    TT_INSPIRE = 23,
    TT_GUILD_BUILDING_DETAILS = 24,
    TT_BUILD_GUILD_BUILDING = 25,
    TT_REPLACE_GUILD_BUILDING = 26,
    TT_UPGRADE_GUILD_BUILDING = 27,
    TT_FIX_GUILD_BUILDING = 28,
    TT_EXPLORE = 29,
    TT_PLANET_DETAILS = 30,
    TT_COLLECTING_INFO = 31,
};
inline constexpr int kTagTypeCount = 32;

}  // namespace DataStruct

class GroundManagementHUD : public BaseLayer {
public:
    // The world map finds the open menu under this tag in its scroll container.
    static constexpr int kMenuTag = 1024;
    // Degrees between two neighbouring buttons of the fan.
    static constexpr float kButtonStep = 30;
    // The icon's picture state of a button that cannot be used.
    static constexpr int kIconNormal = 0;
    static constexpr int kIconGrey = 1;

    // One button of the ring: its tag, its own label (empty: the tag's label key), whether it takes touches and
    // its icon's state.
    struct RingButton {
        DataStruct::TagType tag;
        std::string label;
        bool enabled = true;
        int state = kIconNormal;

        bool operator==(const RingButton&) const = default;
    };

    static const std::string& getKey();

    // The label text key and the icon picture id of a tag; "" and 0 outside the table.
    static const char* labelOf(int tag);
    static int iconOf(int tag);
    // The rotation of button `index` of `count`: 30 degrees apart, the first at (k + 0.5) * 30 with
    // k = (count - 1) / 2, so that an odd count stands half a step right of the vertical.
    static float buttonAngle(int index, int count);
    // What the tile offers: the buttons of the element (null for an empty tile) at `tile`, in ring order.
    static std::vector<RingButton> buttonsFor(const DataStruct::BaseData* element, const engine::Vec2& tile);
    // The comment a new bookmark of the tile suggests, from what stands there.
    static std::string defaultBookmarkName(const DataStruct::BaseData* element, const engine::Vec2& tile);

    GroundManagementHUD();
    ~GroundManagementHUD() override;

    bool init() override;
    void onExit() override;

    // Shows the menu of the tile (an element's origin, or an empty tile).
    void updateInfo(const engine::Vec2& tile);
    // Moves the glow that marks the tile out of the menu into the map, at that depth (under the signs that the menu
    // stands over), where it stays on the tile while the menu is open.
    void lowerGlowInto(engine::Node& map, int z);
    engine::Widget* getGlow() const { return m_glow.get(); }
    void showArchitectureKeyHUD(const DataStruct::BaseData* element, bool animate);
    // The buttons of the element, with the bookmark button wired and the coordinate and mine panels filled.
    std::vector<RingButton> switchArchitectureFun(const DataStruct::BaseData* element);

    void onClick(engine::Widget* sender);
    void onPanelTouch(engine::Widget* sender, engine::TouchEventType type);

    // The actions; each looks the tile's element up itself.
    void showAttackArmyLayer(int tag);
    void showDetectLayer(int tag);
    void showGroupFightLayer(int tag);
    void doGank();
    void showBookMarkPopUp();
    void showCityBuffAlertLayer(int tag, const std::string& text);
    void confirmClickHandler();
    void SendFixguildBuild();
    void SendUpgradeGuildBuild();
    void SendReplaceGuildBuild();

    const engine::Vec2& getTile() const { return m_tile; }
    int getPendingTag() const { return m_pendingTag; }
    // The buttons on the ring, in order.
    const std::vector<RingButton>& getButtons() const { return m_buttons; }
    // Turns the whole fan about the menu's centre, clockwise by that many degrees from its place above the tile,
    // so that it opens towards the side clear of the HUD. The menu's foot (the coordinate or mine plate with the
    // bookmark star beside it) goes with it: the star stands on the side the fan turns to, and the foot stands
    // opposite the fan, above the tile while the fan opens below it, on the other side where the fan's end reaches
    // round to it; a part that would lie on the fan's end takes the other side.
    void turnFan(float degrees);
    float getFanTurn() const { return m_fanTurn; }
    // Where the menu lies on the window: its buttons (the fan's touch areas and the bookmark star), and what it
    // writes over the map (the buttons' names, the coordinate or mine plate and the star).
    std::vector<engine::Rect> buttonAreas() const;
    std::vector<engine::Rect> labelAreas() const;

    // The base's binding of clicks stays in reach beside the ring's own click handler.
    using BaseLayer::onClick;

private:
    // Runs the click of the tag; false when the menu stays open.
    bool runAction(int tag);
    // The checks before an action on the element: false when one refused (and told the player why).
    bool targetShieldAllows(const DataStruct::BaseData* element, const char* refusalKey);
    bool ownShieldAllows(int tag);
    void openGuildBuildingDetails();
    void fillPanels(const DataStruct::BaseData* element);
    void removeButtons();
    void turnButton(engine::Widget& button, int index, int count);
    // Mirrors the foot about the menu's centre to the sides the fan's turn leaves open.
    void placeFoot();
    void close();

    engine::Vec2 m_tile;
    int m_pendingTag = 0;
    engine::Ref<engine::Widget> m_template;
    // The glow lowered into the map, gone with the menu.
    engine::Ref<engine::Widget> m_glow;
    engine::Node* m_ring = nullptr;
    std::vector<RingButton> m_buttons;
    float m_fanTurn = 0;
    // The foot's places in the layout, with the fan above the tile.
    engine::Vec2 m_starHome;
    engine::Vec2 m_coordinateHome;
    engine::Vec2 m_mineHome;
};
