/*
 * Hands the UI factory one registration per screen class, as a flat run of calls with no
 * condition, loop or result carried from one call to the next. The class travels as the template
 * argument, so its header has to be included above, and the optional string argument is a title
 * key. The function keeps nothing itself: whatever is registered lives in the factory passed by
 * reference. Calls are grouped by where a screen appears in the game, which is not always the
 * folder its header comes from.
 */
#include "app/ScreenTable.h"
#include "account/screens/GMLayer.h"
#include "account/screens/LoadingLayer.h"
#include "account/screens/LoginLayer.h"
#include "account/screens/OpeningShowLayer.h"
#include "account/screens/SystemAccountLayer.h"
#include "account/screens/SystemLayer.h"
#include "account/screens/SystemSettingLayer.h"
#include "battle/screens/BossInfoLayer.h"
#include "battle/screens/BossRewardListLayer.h"
#include "battle/screens/CPveFirstKillLayer.h"
#include "battle/screens/CollectionReportLayer.h"
#include "battle/screens/FightAniGuideLayer.h"
#include "battle/screens/FightReportInfoLayer.h"
#include "battle/screens/FightReportLayer.h"
#include "battle/screens/IntelligenceLayer.h"
#include "battle/screens/InvestigateReportDetail.h"
#include "battle/screens/InvestigateReportLayer.h"
#include "battle/screens/PVEReportLayer.h"
#include "battle/screens/PveInstanceLayer.h"
#include "battle/screens/PveMonsterLayer.h"
#include "battle/screens/PveRankingPopupLayer.h"
#include "battle/screens/WarDetailLayer.h"
#include "battle/screens/WorldBossLayer.h"
#include "battle/screens/WorldBossRankLayer.h"
#include "commerce/screens/CIntergalacticBankLayer.h"
#include "commerce/screens/EventDefaultDetailLayer.h"
#include "commerce/screens/EventLayer.h"
#include "commerce/screens/EventWeekLayer.h"
#include "commerce/screens/EventWeekRankingsLayer.h"
#include "commerce/screens/EventWeekWarmLayer.h"
#include "commerce/screens/FBBindGiftLayer.h"
#include "commerce/screens/FirstPayGiftLayer.h"
#include "commerce/screens/GiftPackContentLayer.h"
#include "commerce/screens/GiftPackDetailInfoLayer.h"
#include "commerce/screens/MonthlyCardInfoLayer.h"
#include "commerce/screens/MonthlyCardLayer.h"
#include "commerce/screens/PackHolidayLayer.h"
#include "commerce/screens/RewardPopupLayer.h"
#include "commerce/screens/ShopLayer.h"
#include "core/UIFactory.h"
#include "core/popup/AlertLayer.h"
#include "core/popup/CommonPopupBoxLayer.h"
#include "core/popup/PropmtLayer.h"
#include "core/popup/TipsPopupLayer.h"
#include "core/popup/VersionNoticeLayer.h"
#include "guild/screens/CAllianceTechnologyLayer.h"
#include "guild/screens/GuildApprovalLayer.h"
#include "guild/screens/GuildBagDistributeLayer.h"
#include "guild/screens/GuildBagHistoryLayer.h"
#include "guild/screens/GuildBagLayer.h"
#include "guild/screens/GuildBuildingLayer.h"
#include "guild/screens/GuildCreateLayer.h"
#include "guild/screens/GuildGroupFightLayer.h"
#include "guild/screens/GuildGroupFightPopupLayer.h"
#include "guild/screens/GuildLayer.h"
#include "guild/screens/GuildManagerLayer.h"
#include "guild/screens/GuildMemManagerLayer.h"
#include "guild/screens/GuildMilitaryLayer.h"
#include "guild/screens/GuildQuickJoinLayer.h"
#include "guild/screens/GuildSayHiLayer.h"
#include "guild/screens/GuildSearchDetailLayer.h"
#include "guild/screens/GuildSearchLayer.h"
#include "guild/screens/GuildSettingLayer.h"
#include "guild/screens/HelpHistoryLayer.h"
#include "guild/screens/HelpInfoLayer.h"
#include "guild/screens/HelpLayer.h"
#include "home/screens/ArchitectureKeyHUD.h"
#include "home/screens/BuildBarLayout.h"
#include "home/screens/BuildHospital.h"
#include "home/screens/BuildInfoDetailLayer.h"
#include "home/screens/BuildInfoLayer.h"
#include "home/screens/BuildTrainingLayer.h"
#include "home/screens/BuildUpgradeLayer.h"
#include "home/screens/CastleLayer.h"
#include "home/screens/CityBuffLayer.h"
#include "home/screens/GoldClearLayer.h"
#include "home/screens/HireWorkerLayer.h"
#include "home/screens/ProcessMgrLayer.h"
#include "home/screens/SoldierDetailInfoLayer.h"
#include "home/screens/SoldierStatisticalInfoLayer.h"
#include "home/screens/TopAndBottomLayer.h"
#include "home/screens/TopBannerLayer.h"
#include "home/screens/TransferLayer.h"
#include "home/screens/WallDefenceLayer.h"
#include "net/connection/NetworkLoadingLayer.h"
#include "player/screens/AccelerateMarchLayer.h"
#include "player/screens/BagLayer.h"
#include "player/screens/BatchUseItemPopup.h"
#include "player/screens/CItemUseLayer.h"
#include "player/screens/EquipBagLayer.h"
#include "player/screens/PlayerChangeNamePopup.h"
#include "player/screens/PlayerCheckLayer.h"
#include "player/screens/PlayerDetailInfoLayer.h"
#include "player/screens/PlayerImageLayer.h"
#include "player/screens/PlayerInfoLayer.h"
#include "player/screens/SelectEquipLayer.h"
#include "player/screens/SpeedUpListLayer.h"
#include "player/screens/UseItemLayer.h"
#include "player/screens/UseResLayer.h"
#include "player/screens/UseSpeedUpLayer.h"
#include "player/screens/VipLayer.h"
#include "progress/screens/CScientificLayer.h"
#include "progress/screens/CScientificPopupLayer.h"
#include "progress/screens/EveryDayTaskInfoLayer.h"
#include "progress/screens/EveryDayTaskLayer.h"
#include "progress/screens/EveryDayTaskRewardTipsLayer.h"
#include "progress/screens/GuideTipsLayer.h"
#include "progress/screens/TalentLayer.h"
#include "progress/screens/TalentSkillLayer.h"
#include "progress/screens/TalentUpPopupLayer.h"
#include "progress/screens/TaskLayer.h"
#include "progress/screens/TechnologyLayer.h"
#include "progress/screens/TechnologyTreeLayer.h"
#include "progress/screens/TechnologyUpgradeLayer.h"
#include "social/screens/ChatLayer.h"
#include "social/screens/ChatPrivateLayer.h"
#include "social/screens/EmailDetailLayer.h"
#include "social/screens/EmailLayer.h"
#include "social/screens/RankLayer.h"
#include "social/screens/RankListLayer.h"
#include "social/screens/ScrollingNoticeLayer.h"
#include "world/screens/ArmyAttackLayer.h"
#include "world/screens/BattleWarningLayer.h"
#include "world/screens/BattleWarningPopup.h"
#include "world/screens/BigMapLayer.h"
#include "world/screens/BookMarkEditListViewLayer.h"
#include "world/screens/BookMarkListLayer.h"
#include "world/screens/BookMarkPopUpLayer.h"
#include "world/screens/BossLayer.h"
#include "world/screens/BuildingSignLayer.h"
#include "world/screens/CVelmaraLayer.h"
#include "world/screens/CampaignLineLayer.h"
#include "world/screens/CampaignTimeLayer.h"
#include "world/screens/CollectingInfoLayer.h"
#include "world/screens/CoordinateSearchPopup.h"
#include "world/screens/GroundManagementHUD.h"
#include "world/screens/InvestigatePopupLayer.h"
#include "world/screens/KingCastlePopup.h"
#include "world/screens/MapDistanceLayer.h"
#include "world/screens/MotherShipLayer.h"
#include "world/screens/PlanetExploreInfoLayer.h"
#include "world/screens/ReBackMarchLayer.h"
#include "world/screens/RelicInfoLayer.h"
#include "world/screens/RelicInspireLayer.h"
#include "world/screens/SmallMapLayer.h"
#include "world/screens/SuperMineDetialsLayer.h"
#include "world/screens/TrasferCityConfimPopup.h"

// A screen that opens under a banner is registered with the text key of its title, which the banner shows when the
// opener names none; a screen that opens bare has none.
void registerScreenTable(UIFactory& factory) {
    // ---- The core's popups ----
    factory.registerLayer<AlertLayer>();
    // The popups of this group pass no argument, which is how an entry says that it has no default
    // title. An opener that puts such a screen under a banner has to supply the title itself.
    factory.registerLayer<CommonPopupBoxLayer>();
    factory.registerLayer<PropmtLayer>();
    factory.registerLayer<TipsPopupLayer>();
    factory.registerLayer<VersionNoticeLayer>();

    // ---- The connection ----
    factory.registerLayer<NetworkLoadingLayer>();

    // ---- The account: loading, developer login, opening show, system menu, account screen, GM console ----
    factory.registerLayer<LoadingLayer>();
    factory.registerLayer<LoginLayer>();
    factory.registerLayer<OpeningShowLayer>();
    // The string is a key into the game's texts, not the wording itself. Opened under a banner
    // without a title, this screen is headed by the text stored for system.layerTitle; a title
    // named by the opener takes its place.
    factory.registerLayer<SystemLayer>("system.layerTitle");
    // A key cannot be worked out from the class name: this settings screen takes sound.setting,
    // while the account screen below takes systemaccount.layerTitle. Look the key up here before
    // changing a text.
    factory.registerLayer<SystemSettingLayer>("sound.setting");
    factory.registerLayer<SystemAccountLayer>("systemaccount.layerTitle");
    factory.registerLayer<GMLayer>();

    // ---- The frame around every scene: the main HUD, the banner of secondary screens, the empty scene between
    // the home base and the world map, the notice strip ----
    factory.registerLayer<TopAndBottomLayer>();
    // The banner is a registered screen like the others, but has no key of its own: the titles it
    // shows come from the entries of the screens opened under it, or from their openers.
    factory.registerLayer<TopBannerLayer>();
    factory.registerLayer<TransferLayer>();
    // Its header comes from the social folder, yet it is listed here because the notice strip
    // belongs to the frame around the scenes. Search by class name rather than by folder when
    // looking for an entry.
    factory.registerLayer<ScrollingNoticeLayer>();

    // ---- The home base: the city and its gauges, ring menu, queue overview, second builder, finish for gold, city
    // buffs ----
    factory.registerLayer<CastleLayer>();
    factory.registerLayer<BuildBarLayout>();
    factory.registerLayer<ArchitectureKeyHUD>();
    factory.registerLayer<ProcessMgrLayer>();
    factory.registerLayer<HireWorkerLayer>();
    factory.registerLayer<GoldClearLayer>();
    // The one entry of the home base group with a title key; the city, its gauges, the ring menu
    // and the other entries around it are registered bare.
    factory.registerLayer<CityBuffLayer>("citybuff.layerTitle");
    // Comes from the player folder, although it stands in the home base group, and has no default
    // title.
    factory.registerLayer<BatchUseItemPopup>();

    // ---- The player: the bag, the city-buff and resource goods, the fly-out of granted goods ----
    factory.registerLayer<BagLayer>("bag.layerTitle");
    factory.registerLayer<UseItemLayer>("useItem.layerTitle");
    factory.registerLayer<UseResLayer>("res.layerTitle");
    // Not to be confused with UseItemLayer above: the two are separate classes with separate
    // entries, that one titled by useItem.layerTitle and this one bare.
    factory.registerLayer<CItemUseLayer>();

    // ---- The buildings: upgrade, hospital, wall, soldiers, information, level table ----
    factory.registerLayer<BuildUpgradeLayer>("BuildUpgrade.layerTitle");
    factory.registerLayer<BuildHospital>("Hospital.layerTitle");
    factory.registerLayer<BuildTrainingLayer>("BuildTraining.layerTitle");
    // Takes its title from a key of the defence system's texts instead of one ending in
    // layerTitle, so a search for that ending does not list every titled screen.
    factory.registerLayer<WallDefenceLayer>("defencesystem.defence");
    // The only screen of the buildings group without a key. The statistics screen on the next line
    // does have one, so the two soldier screens differ in how they get a heading.
    factory.registerLayer<SoldierDetailInfoLayer>();
    factory.registerLayer<SoldierStatisticalInfoLayer>("checkSoldier.layerTitle");
    factory.registerLayer<BuildInfoLayer>("BuildInfo.layerTitle");
    factory.registerLayer<BuildInfoDetailLayer>("BuildInfoDetail.layerTitle");

    // ---- The player: the own profile and its attributes, another player's card, the avatar gallery, renaming ----
    factory.registerLayer<PlayerInfoLayer>("playerInfo.layerTitle");
    // Keys come in two word orders: here layerTitle stands first and the class name second, while
    // playerInfo.layerTitle above has it the other way round. The string is passed on as written,
    // so neither form can be swapped for the other.
    factory.registerLayer<PlayerDetailInfoLayer>("layerTitle.PlayerDetailInfoLayer");
    // Shares its key with PlayerInfoLayer, so the own profile and another player's card have the
    // same default heading, and an edit to that text changes both. Entries are told apart by
    // class, which lets a key repeat.
    factory.registerLayer<PlayerCheckLayer>("playerInfo.layerTitle");
    factory.registerLayer<PlayerImageLayer>("layerTitle.PlayerImageLayer");
    factory.registerLayer<PlayerChangeNamePopup>();
    // ---- Speed-ups: one timer, the march, the list of pools ----
    factory.registerLayer<UseSpeedUpLayer>();
    factory.registerLayer<AccelerateMarchLayer>("AccMarch.layerTitle");
    // The key's first part is the class name and its second is speedUp, a third form beside the
    // two word orders used above.
    factory.registerLayer<SpeedUpListLayer>("SpeedUpListLayer.speedUp");
    // ---- The player: the equipment bag and the pieces of one body part, the VIP screen ----
    factory.registerLayer<EquipBagLayer>("selectEquip.layerTitle");
    // Has the same key as the equipment bag, so the list for one body part is headed like the
    // whole bag unless its opener names a title.
    factory.registerLayer<SelectEquipLayer>("selectEquip.layerTitle");
    factory.registerLayer<VipLayer>("VipLayer.layerTitle");
    // ---- The world map: the map screen and its distance panel ----
    factory.registerLayer<BigMapLayer>();
    factory.registerLayer<MapDistanceLayer>();

    // ---- The world map: the element signs, the scout popup, the boss marker and the king castle ----
    factory.registerLayer<BuildingSignLayer>();
    factory.registerLayer<InvestigatePopupLayer>();
    factory.registerLayer<BossLayer>();
    factory.registerLayer<KingCastlePopup>();
    // ---- The world map: the army selection, the placement frame's confirmation, the coordinate search ----
    factory.registerLayer<ArmyAttackLayer>("Army.layerTitle");
    // Of the world map groups, from the map screen down to the march time bars, ArmyAttackLayer
    // just above is the only entry with a key. This popup and the rest are registered bare.
    factory.registerLayer<TrasferCityConfimPopup>();
    factory.registerLayer<CoordinateSearchPopup>();
    // ---- The world map: the tile action menu ----
    factory.registerLayer<GroundManagementHUD>();

    // ---- The world map: march lines and march time bars ----
    factory.registerLayer<CampaignLineLayer>();
    factory.registerLayer<CampaignTimeLayer>();

    // ---- The world popups: warnings, bookmarks, gathering, recall, super mines, the search, the mother ships, the
    // planet, the relic and the mini map ----
    factory.registerLayer<BattleWarningPopup>();
    // Two warning screens with similar names: BattleWarningPopup above is bare, and this one
    // carries a title for the banner. Opening one in place of the other also changes whether a
    // default heading exists.
    factory.registerLayer<BattleWarningLayer>("layerTitle.BattleWarningLayer");
    factory.registerLayer<BookMarkListLayer>("bookmark.layerTitle");
    // Of the three bookmark screens only the list above has a title key; this one and the popup
    // after it have none.
    factory.registerLayer<BookMarkEditListViewLayer>();
    factory.registerLayer<BookMarkPopUpLayer>();
    factory.registerLayer<CollectingInfoLayer>("collecting.layerTitle");
    factory.registerLayer<ReBackMarchLayer>("RebackMarch.layerTitle");
    factory.registerLayer<SuperMineDetialsLayer>("mines.guildbuild");
    factory.registerLayer<CVelmaraLayer>();
    factory.registerLayer<MotherShipLayer>("montherShipCompose.layerTitle");
    // The planet screen borrows a key from the explore texts, as the super mines screen above
    // borrows mines.guildbuild. Check for other uses of such a general key before rewording its
    // text.
    factory.registerLayer<PlanetExploreInfoLayer>("explore.common");
    factory.registerLayer<RelicInfoLayer>("relicInfo.layerTitle");
    factory.registerLayer<RelicInspireLayer>();
    factory.registerLayer<SmallMapLayer>("smallMap.layerTitle");

    // ---- The guild hall, buildings, technology and storage ----
    factory.registerLayer<GuildBagLayer>("guildBag.layerTitle");
    factory.registerLayer<GuildBagDistributeLayer>("distribute.layerTitle");
    factory.registerLayer<GuildBagHistoryLayer>("guildBagHistory.layerTitle");
    factory.registerLayer<CAllianceTechnologyLayer>("layerTile.GuildTechlayer");
    factory.registerLayer<GuildLayer>("Guild.layerTitle");
    // This entry and the next are the two bare ones among the guild hall screens; the storage,
    // technology, hall, approval and building entries around them have title keys.
    factory.registerLayer<GuildManagerLayer>();
    factory.registerLayer<GuildMemManagerLayer>();
    factory.registerLayer<GuildApprovalLayer>("GuildApprove.layerTitle");
    factory.registerLayer<GuildBuildingLayer>("GuildBuildLayer.layerTitle");

    // ---- The guild's military, team fights, reinforcements, greeting, search and settings ----
    factory.registerLayer<GuildMilitaryLayer>("Military.Guild");
    // The main help screen is bare, while the information and history screens that follow have a
    // key each.
    factory.registerLayer<HelpLayer>();
    factory.registerLayer<HelpInfoLayer>("helpInfo.layerTitle");
    factory.registerLayer<HelpHistoryLayer>("helpHistory.layerTitle");
    // The popup and the titled GuildGroupFightLayer after it differ by one word in their names;
    // only the latter has a default heading.
    factory.registerLayer<GuildGroupFightPopupLayer>();
    factory.registerLayer<GuildGroupFightLayer>("groupfight.layerTitle");
    factory.registerLayer<GuildSearchLayer>("GuildSearch.layerTitle");
    factory.registerLayer<GuildSearchDetailLayer>("GuildDetailInfo.layerTitle");
    factory.registerLayer<GuildQuickJoinLayer>();
    factory.registerLayer<GuildSayHiLayer>();
    // Reuses the search screen's key, so creating a guild is headed by the search title by
    // default. An opener that wants another heading has to name it.
    factory.registerLayer<GuildCreateLayer>("GuildSearch.layerTitle");
    factory.registerLayer<GuildSettingLayer>("GuildSetting.layerTitle");

    // ---- Reports, dungeons, world bosses and the intro battle ----
    factory.registerLayer<PveInstanceLayer>("pveInstance.layerTitle");
    factory.registerLayer<PveMonsterLayer>("pveMonster.layerTitle");
    factory.registerLayer<CPveFirstKillLayer>();
    factory.registerLayer<PveRankingPopupLayer>("pverank.layerTitle");
    factory.registerLayer<WorldBossLayer>("worldboss.layerTitle");
    factory.registerLayer<WorldBossRankLayer>("worldbossRank.layerTitle");
    factory.registerLayer<BossRewardListLayer>("worldbossReward.layerTitle");
    // Bare, unlike the three world boss entries before it, which cover the boss screen, its
    // ranking and its reward list and have a key each.
    factory.registerLayer<BossInfoLayer>();
    factory.registerLayer<IntelligenceLayer>("intelligence.main");
    // This entry and the three after it, for the investigation, collection and dungeon reports,
    // have no title key. IntelligenceLayer before them and the three detail screens after them do,
    // so a heading for one of these four must come from its opener.
    factory.registerLayer<FightReportLayer>();
    factory.registerLayer<InvestigateReportLayer>();
    factory.registerLayer<CollectionReportLayer>();
    factory.registerLayer<PVEReportLayer>();
    factory.registerLayer<FightReportInfoLayer>("layerTitle.FightReportInfo");
    factory.registerLayer<InvestigateReportDetail>("InvestigateReportDetail.layerTitle");
    factory.registerLayer<WarDetailLayer>("layerTitle.WarDetailLayer");
    factory.registerLayer<FightAniGuideLayer>();

    // ---- Chat, mail and rankings ----
    factory.registerLayer<ChatLayer>();
    // The private chat has a key while the main chat above is bare, so only this one has a default
    // title to show under a banner.
    factory.registerLayer<ChatPrivateLayer>("layerTitle.PrivateChatLayer");
    factory.registerLayer<EmailLayer>("Email.layerTitle");
    // Mail list and single mail share one key: moving from one to the other keeps the same default
    // heading.
    factory.registerLayer<EmailDetailLayer>("Email.layerTitle");
    factory.registerLayer<RankLayer>("rank.layerTitle");
    // Shares rank.layerTitle with RankLayer above and with the weekly event's rankings further
    // down, so rewording that text alters three screens.
    factory.registerLayer<RankListLayer>("rank.layerTitle");

    // ---- Shop, rewards, events and the bank ----
    factory.registerLayer<ShopLayer>("layerTitle.ShopLayer");
    factory.registerLayer<GiftPackContentLayer>();
    factory.registerLayer<GiftPackDetailInfoLayer>();
    factory.registerLayer<PackHolidayLayer>("title.giftPack");
    // From here to RewardPopupLayer the entries are bare, whereas the holiday pack before them
    // takes title.giftPack.
    factory.registerLayer<FirstPayGiftLayer>();
    factory.registerLayer<FBBindGiftLayer>();
    factory.registerLayer<RewardPopupLayer>();
    factory.registerLayer<MonthlyCardInfoLayer>("layerTitle.MonthlyCardInfoLayer");
    factory.registerLayer<MonthlyCardLayer>("layerTitle.MonthlyCardLayer");
    factory.registerLayer<EventLayer>("layerTitle.EventLayer");
    // The only event screen here without a key; the event list and the weekly screens around it
    // have one.
    factory.registerLayer<EventDefaultDetailLayer>();
    factory.registerLayer<EventWeekLayer>("EventWeekLayer.layerTitle");
    factory.registerLayer<EventWeekWarmLayer>("EventWeekWarmLayer.layerTitle");
    factory.registerLayer<EventWeekRankingsLayer>("rank.layerTitle");
    factory.registerLayer<CIntergalacticBankLayer>("title.bank");

    // ---- Tasks, talents, research and the newbie guide ----
    factory.registerLayer<GuideTipsLayer>();
    factory.registerLayer<CScientificLayer>("Technology.layerTitle");
    factory.registerLayer<CScientificPopupLayer>();
    // A separate class from CScientificLayer with the same title key, so the heading on screen
    // does not tell which of the two is open. Check the class when tracing an opener.
    factory.registerLayer<TechnologyLayer>("Technology.layerTitle");
    factory.registerLayer<TechnologyTreeLayer>("TechnologyTree.layerTitle");
    // The upgrade screen is bare, like CScientificPopupLayer above, while the technology tree
    // between them has its own key.
    factory.registerLayer<TechnologyUpgradeLayer>();
    factory.registerLayer<TaskLayer>("task.layerTitle");
    factory.registerLayer<EveryDayTaskLayer>("everyDayTask.layerTitle");
    factory.registerLayer<EveryDayTaskInfoLayer>();
    factory.registerLayer<EveryDayTaskRewardTipsLayer>();
    factory.registerLayer<TalentLayer>("TalentLayer.layerTitle");
    // Of the three talent entries only TalentLayer has a key; this one and the next open without a
    // default title.
    factory.registerLayer<TalentSkillLayer>();
    // A new screen needs its header among the includes and a call in the group it belongs to, with
    // a text key if it is to open under a banner with a default title.
    factory.registerLayer<TalentUpPopupLayer>();
}
