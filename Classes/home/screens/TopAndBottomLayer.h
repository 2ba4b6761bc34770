// The main HUD: the frame that stays over the home base and the world map. Its top bar shows the player (avatar,
// level, experience, VIP, power, gold and the three resources), its bottom bar the report, guild, task and mail
// buttons, the home/world switch and a one-line chat strip; side buttons and a column of gift entrances sit at
// the edges. It owns the switch between the two scenes, run under a curtain animation.
//
// The UI manager creates it once after login and carries it from scene to scene. It has no channel of its own:
// it hears broadcasts only (its channel is its address).
//
// The class is split by topic: the frame and its displays (TopAndBottomLayer.cpp), the broadcasts it reacts to
// (...Events.cpp), the scene switch (...Transfer.cpp), the chat strip (...Chat.cpp), the buttons (...Buttons.cpp),
// the gift entrances (...Entrances.cpp) and the opening and fire effects (...Effects.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "commerce/state/GiftRecords.h"
#include "core/BaseLayer.h"
#include "core/data/FromTypes.h"
#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/ui/Widget.h"

namespace DataStruct {
struct RoleInfo;
struct TimerItem;
}  // namespace DataStruct

namespace engine {
class Panel;
class SkeletonAnimation;
class Text;
class ImageView;
class TrackEntry;
}  // namespace engine

class TopAndBottomLayer : public BaseLayer {
public:
    // The tags of the HUD's buttons; onClick acts on them.
    enum Tag : int {
        T_switch = 0,
        T_player_info = 1,
        T_gold = 2,
        T_reports = 3,
        T_guild = 4,
        T_quest = 5,
        T_mail = 6,
        T_vip = 7,
        T_food = 8,
        T_iron = 9,
        T_crystal = 10,
        T_platform = 11,
        T_process = 12,
        T_speedup = 13,
        T_battle_warning = 14,
        T_skill = 15,
        T_monthly_card = 16,
        T_event_packs = 17,
        T_bind_gift = 18,
        T_like_gift = 19,
        T_packs = 20,
        T_first_pay_gift = 21,
        T_add_troops = 1000,
        T_refresh_res = 1001,
        T_boss = 1002,
        T_switch_language = 1003,
        T_gm = 1004,
    };
    // The scene-change curtain: idle, closing over the old scene, covering, opening over the new one.
    enum TransferState : int { TS_idle = 0, TS_closing = 1, TS_covered = 2, TS_opening = 3 };
    // Where a change goes; kNoTransfer before the first.
    static constexpr int kNoTransfer = -1;
    // Chat channels the strip can follow: world and guild.
    static constexpr int kChatChannels = 2;
    // Widths of the preview line in the HUD and in the banner.
    static constexpr float kHudChatWidth = 400;
    static constexpr float kBannerChatWidth = 580;
    // Positions the opening effect saves and restores.
    static constexpr std::size_t kSavedPositions = 15;

    static std::string getKey();

    TopAndBottomLayer();

    ~TopAndBottomLayer() override;

    bool init() override;
    void update(float dt) override;
    void handleEvent(BaseMessage& message) override;

    // ---- The player's displays (refreshed from the player record) ----
    void updateRoleInfo(const DataStruct::RoleInfo& info);
    void setPlayerHeadIcon();
    void setPlayerExpBar();
    void setVipExpBar();
    void setMonthCardAni();
    void setProcessMark();
    // Opens the monthly card's information popup (the card's item popup hands this on).
    static void openMonthlyCardInfo();
    // What the monthly-card entrance opens, from which of the cards 1000002 (a), 1000001 (b) and 1000003 (c) were
    // bought and whether a card is active: the card's information, the offers, or the item popup of the goods row
    // `goods`, whose use leads on to the information.
    struct MonthlyCardChoice {
        enum Screen { info, offers, item } screen = offers;
        int goods = 0;
    };
    static MonthlyCardChoice chooseMonthlyCard(bool a, bool b, bool c, bool active);

    // ---- The scene switch ----
    // What the switch button (tag 0) does: to the world map centred on the own city, or back home.
    void switchScene();
    void startTransfer();
    void endTransfer();
    void completeAnimation(int track, int loopCount);
    void transferToBigMap(engine::Vec2 focus, DataStruct::fromTypes origin);
    void transferToCastle();
    // Back to the home-base face with a new curtain (a new login).
    void reset();
    // The world-face buttons.
    void moveToCastle();
    void smallMapClickHandler();
    void searchCoordinate();
    void openBookmarks();
    void openWorldSearch();

    // ---- The chat strip ----
    // Selects the strip's channel in the chat state (unless `noFlash`) and relabels the badge and markers.
    void SetChildRemind(bool noFlash, bool unused);
    void OnChatPanTouch(engine::Widget* sender, engine::TouchEventType type);
    void openPrivateChat();
    void openChat();
    void chatbackBgMoveComplete();
    // Rebuilds the preview line from the newest message of the chat's current channel.
    void refreshChatPreview();

    // ---- The buttons ----
    using BaseLayer::onClick;
    void onClick(engine::Widget* sender);
    void onTouched(engine::Widget* sender, engine::TouchEventType type);

    // ---- The gift entrances ----
    void setSuggestGiftPack();
    void setFirPayGiftInfo();
    void setFBGiftInfo();
    void setFBLikeGiftInfo();
    void setHolidayGiftInfo();
    void SetCanShowEntranceBtn(bool show);
    void SetEntrancePosition();
    void giftEffectComplete(engine::Node* node);

    // ---- The opening, reset and fire effects ----
    void resetUIEffect();
    void showOpenEffect();
    void startDisplayAnimation();
    void showFireEffect(bool on);
    void fireEffectComplete(int track, int loopCount);
    void createParticle(const std::string& file);
    void startParticle(const DataStruct::TimerItem& timer);
    void stopParticle(const DataStruct::TimerItem& timer);
    void removeParticle();

    // ---- The frame's own touches ----
    // What the HUD holds over the scene: the rectangle of each of its groups (a band, the map tools, a column),
    // from its first shown element to its last with the gaps between them, and the covers of all its elements, but
    // not of its passing effects (the snow, the lightning and its glow), which the finger goes through.
    std::vector<engine::Rect> drawnAreas() const override;
    // A touch inside those areas that no button of the HUD took stops here, short of the scene under it; only the
    // open middle leaves it to the city or the map.
    bool onTouchBegan(const engine::Touch& touch) override;

    // ---- Readers (the tests and the guide look) ----
    bool isInHomeBase() const { return inHomeBase; }
    int getTransferState() const { return m_transferState; }
    int getTransferTarget() const { return transferTarget; }
    int getSceneTarget() const { return sceneTarget; }
    DataStruct::fromTypes getTransferOrigin() const { return transferOrigin; }
    engine::Vec2 getTransferFocus() const { return transferFocus; }
    int getPendingJumpTarget() const { return pendingJumpTarget; }
    int getPendingGuideType() const { return pendingGuideType; }
    int getCityDistance() const { return cityDistance; }
    int getChatChannel() const { return chatChannel; }
    engine::Panel* getCurrentTopPanel() const { return currentTopPanel; }
    engine::SkeletonAnimation* getTransferAnimation() const { return transferAnimation; }

private:
    // The handlers of the broadcasts, by topic.
    void handleResourceMessage(int type, const Param* param);
    void handleSceneMessage(int type, const Param* param);
    void switchSceneOnRequest(int target, DataStruct::fromTypes origin);
    void pressTouchedDebugButton(engine::Vec2 point);
    void refreshRedPoints();
    void refreshBattleWarning();
    void refreshBossButton();
    void refreshResourcePanels(const DataStruct::RoleInfo& info);
    // The count-downs of the gift entrances, once a second.
    void refreshEntranceTimes();
    // Presses a button of the HUD as a click would.
    void press(std::string_view name);
    void bindWidgets();
    void bindGroups();
    void createLoopingAnimations();
    engine::Ref<engine::SkeletonAnimation> createCurtain();
    void showChatBadge(bool flash);
    void switchChatChannel(float dx);

    // The members of each group of the HUD, all of them at once, and with them the passing effects (compared by
    // address only).
    std::vector<std::vector<engine::WeakRef<const engine::Widget>>> m_groups;
    std::vector<const engine::Node*> m_groupMembers;
    std::vector<const engine::Node*> m_outsideGroups;

    // The widgets of the face in use.
    engine::Panel* currentTopPanel = nullptr;
    engine::ImageView* m_questStar = nullptr;
    float secondAccumulator = 0;

    // The scene switch.
    engine::Vec2 transferFocus;
    int pendingJumpTarget = 0;
    int pendingGuideType = 0;
    engine::Ref<engine::SkeletonAnimation> transferAnimation;
    int cityDistance = 0;
    bool inHomeBase = true;
    int sceneTarget = 0;
    int transferTarget = kNoTransfer;
    DataStruct::fromTypes transferOrigin = DataStruct::FT_none;
    int m_transferState = TS_idle;

    // The gift entrances: copies of the records shown, none while there is nothing to show.
    std::optional<DataStruct::GiftInfo> m_firstPayGift;
    std::optional<DataStruct::GiftInfo> m_bindGift;
    std::optional<DataStruct::GiftInfo> m_likeGift;
    std::optional<DataStruct::GiftInfo> m_holidayGift;
    std::optional<DataStruct::GiftPackInfo> m_suggestedPack;
    engine::Vec2 m_entranceOrigin;
    engine::Size m_entranceSize;
    bool m_entrancesAllowed = true;
    bool m_entranceRelayout = true;

    // The effects.
    int m_fireEffectIndex = 1;
    // Where each widget of the opening stood when the reset ran, by name; the entrances keep only their x.
    std::map<std::string, engine::Vec2, std::less<>> m_savedPositions;
    std::map<std::string, float, std::less<>> m_savedEntranceX;

    // The chat strip.
    int chatChannel = 0;
    int chatChannelCount = kChatChannels;
    bool m_chatTap = false;
    bool m_chatSwipe = false;
};
