// The names of resources and event channels that many parts of the game share: screen keys (each the path of a
// layout file), table and language files, icons, folders, a few result texts and the design size.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Res {

// Event channels. Only "ui", "network" and "LoginProxy" have listeners.
inline constexpr std::string_view channel_ui = "ui";
// The view covers a whole string literal, which lives as long as the program does. A copy of the
// view can therefore be kept anywhere without owning the text, and data() ends in a zero byte. A
// piece cut out with substr() need not end in one and has to be copied into a std::string before
// it goes to a C function.
inline constexpr std::string_view channel_network = "network";
inline constexpr std::string_view channel_bigmap = "bigmap";
// A channel name, not a screen key: path_TopAndBottomLayer below holds
// "csd/TopAndBottomLayer.csb". The two strings differ, so neither can stand in for the other, and
// since both are string_view the compiler accepts a mix-up.
inline constexpr std::string_view channel_TopAndBottomLayer = "TopAndBottomLayer";
inline constexpr std::string_view channel_LoginProxy = "LoginProxy";

// Where an image that is no file is looked for as a sprite frame, first group first. "guildtech" stands twice.
inline constexpr std::array<std::string_view, 27> spriteGroups = {
    "army",      "bars",    "button", "city", "effect",  "frame", "imgs",     "items",     "items1",
    "guildtech", "items2",  "items3", "task", "world",   "equip", "normal",   "guildtech", "monster",
    "skill",     "talents", "tech",   "tool", "package", "vip",   "package1", "items4",    "newGuide"};

// Screen keys. The opening show has no layout file; the two lifting-speed keys share one layout.
inline constexpr std::string_view path_openingShowLayer = "path_openingShowLayer";
// From here on the value does two jobs, as the key a screen is registered under and as the path of
// its layout, so a renamed layout file means a changed key as well. Declaring a constant opens no
// screen by itself; the key also has to be in the screen table. The usual pattern is path_X for
// "csd/X.csb", and the exceptions are the opening show above and the two lifting-speed keys.
inline constexpr std::string_view path_FightAniGuideLayer = "csd/FightAniGuideLayer.csb";
inline constexpr std::string_view path_LoginLayer = "csd/LoginLayer.csb";
inline constexpr std::string_view path_CastleLayer = "csd/CastleLayer.csb";
inline constexpr std::string_view path_TopAndBottomLayer = "csd/TopAndBottomLayer.csb";
inline constexpr std::string_view path_BigMapLayer = "csd/BigMapLayer.csb";
inline constexpr std::string_view path_NetworkLoadingLayer = "csd/NetworkLoadingLayer.csb";
inline constexpr std::string_view path_TopBannerLayer = "csd/TopBannerLayer.csb";
inline constexpr std::string_view path_ArmyAttackLayer = "csd/ArmyAttackLayer.csb";
inline constexpr std::string_view path_BuildingSignLayer = "csd/BuildingSignLayer.csb";
inline constexpr std::string_view path_ReportsLayer = "csd/ReportsLayer.csb";
inline constexpr std::string_view path_PvpReportLayer = "csd/PvpReportLayer.csb";
inline constexpr std::string_view path_PvpReportDetailLayer = "csd/PvpReportDetailLayer.csb";
inline constexpr std::string_view path_PvpReportArmyDetailLayer = "csd/PvpReportArmyDetailLayer.csb";
inline constexpr std::string_view path_ScoutReportLayer = "csd/ScoutReportLayer.csb";
inline constexpr std::string_view path_ScoutReportDetailLayer = "csd/ScoutReportDetailLayer.csb";
inline constexpr std::string_view path_CollectionReportLayer = "csd/CollectionReportLayer.csb";
// This key and path_PvpReportLayer differ in a single letter, "Pve" against "Pvp". Both are valid,
// so a slip between them compiles and shows up when the wrong screen opens.
inline constexpr std::string_view path_PveReportLayer = "csd/PveReportLayer.csb";
inline constexpr std::string_view path_CampaignLine = "csd/CampaignLine.csb";
inline constexpr std::string_view path_MarchTimeLayer = "csd/MarchTimeLayer.csb";
inline constexpr std::string_view path_BossPanelLayer = "csd/BossPanelLayer.csb";
inline constexpr std::string_view path_WorldBossInfoLayer = "csd/WorldBossInfoLayer.csb";
inline constexpr std::string_view path_DistanceLayer = "csd/DistanceLayer.csb";
inline constexpr std::string_view path_PromptLayer = "csd/PromptLayer.csb";
// Not the same key as path_UseItemLayer further down: "csd/ItemUseLayer.csb" and
// "csd/UseItemLayer.csb" hold the same words in another order and name two layouts.
inline constexpr std::string_view path_ItemUseLayer = "csd/ItemUseLayer.csb";
inline constexpr std::string_view path_InvestigationOfCrimesSignLayer = "csd/InvestigationOfCrimesSignLayer.csb";
// The digit stands before the extension here, so this key and the next name two separate layout
// files. In the lifting-speed keys it stands after the extension and marks two keys for one
// layout.
inline constexpr std::string_view path_ArchitectureDetailedLayer1 = "csd/ArchitectureDetailedLayer1.csb";
inline constexpr std::string_view path_ArchitectureDetailedLayer2 = "csd/ArchitectureDetailedLayer2.csb";
inline constexpr std::string_view path_BuildingUpgrade = "csd/BuildingUpgrade.csb";
inline constexpr std::string_view path_BuildingBarLayer = "csd/BuildingBarLayer.csb";
inline constexpr std::string_view path_ScientificLayer = "csd/ScientificLayer.csb";
inline constexpr std::string_view path_ScientificLayer_1 = "csd/ScientificLayer_1.csb";
inline constexpr std::string_view path_ScientificLayer_2 = "csd/ScientificLayer_2.csb";
// The 4 is declared before the 3, here and in the ResearchLayer2 group below. Each name still
// matches its own value, and the order of separate constants has no effect. Code that picks a page
// by number should go by the name and not by the position in this list.
inline constexpr std::string_view path_ScientificLayer_4 = "csd/ScientificLayer_4.csb";
inline constexpr std::string_view path_ScientificLayer_3 = "csd/ScientificLayer_3.csb";
inline constexpr std::string_view path_ScientificPopup = "csd/ScientificPopup.csb";
inline constexpr std::string_view path_TreatmentLayer = "csd/TreatmentLayer.csb";
inline constexpr std::string_view path_ResearchLayer = "csd/ResearchLayer.csb";
inline constexpr std::string_view path_ResearchLayer2 = "csd/ResearchLayer2.csb";
// The suffix is added to ResearchLayer2, not to ResearchLayer: the 2 belongs to the base name and
// the number after the underscore tells the four variants apart. "csd/ResearchLayer_1.csb" is no
// key of this list.
inline constexpr std::string_view path_ResearchLayer2_1 = "csd/ResearchLayer2_1.csb";
inline constexpr std::string_view path_ResearchLayer2_2 = "csd/ResearchLayer2_2.csb";
inline constexpr std::string_view path_ResearchLayer2_4 = "csd/ResearchLayer2_4.csb";
inline constexpr std::string_view path_ResearchLayer2_3 = "csd/ResearchLayer2_3.csb";
inline constexpr std::string_view path_ScienceUpgrade = "csd/ScienceUpgrade.csb";
inline constexpr std::string_view path_TrainingLayer = "csd/TrainingLayer.csb";
inline constexpr std::string_view path_TraininginfoLayer = "csd/TraininginfoLayer.csb";
inline constexpr std::string_view path_ArmyCheckLayer = "csd/ArmyCheckLayer.csb";
inline constexpr std::string_view path_GuildSearchLayer = "csd/GuildSearchLayer.csb";
inline constexpr std::string_view path_GuildSearchLayer_2 = "csd/GuildSearchLayer_2.csb";
// The GuildLayer_ numbers run from 2 to 4, declared as 3, 2, 4, and there is no constant for a 1
// or for a plain GuildLayer. The number is a part of the file name, so a loop that builds the
// names from 0 or 1 would ask for layouts that are not listed.
inline constexpr std::string_view path_GuildLayer_3 = "csd/GuildLayer_3.csb";
inline constexpr std::string_view path_GuildEstablishLayer = "csd/GuildEstablishLayer.csb";
inline constexpr std::string_view path_GuildLayer_2 = "csd/GuildLayer_2.csb";
inline constexpr std::string_view path_GuildLayerApprovalLayer = "csd/GuildLayerApprovalLayer.csb";
inline constexpr std::string_view path_GuildLayer_4 = "csd/GuildLayer_4.csb";
inline constexpr std::string_view path_GuildAdministrationLayer = "csd/GuildAdministrationLayer.csb";
inline constexpr std::string_view path_GuildFightingLayer = "csd/GuildFightingLayer.csb";
inline constexpr std::string_view path_GroupFightLayer = "csd/GroupFightLayer.csb";
inline constexpr std::string_view path_GroupTimePopup = "csd/GroupTimePopup.csb";
// The numbered keys stand beside the plain path_GuildFightingLayer and do not replace it: all
// three are different strings, and so is the GuildFightingGroupLayer key that follows them.
inline constexpr std::string_view path_GuildFightingLayer_1 = "csd/GuildFightingLayer_1.csb";
inline constexpr std::string_view path_GuildFightingLayer_2 = "csd/GuildFightingLayer_2.csb";
inline constexpr std::string_view path_GuildFightingGroupLayer = "csd/GuildFightingGroupLayer.csb";
inline constexpr std::string_view path_LackResourcesLayer2 = "csd/LackResourcesLayer2.csb";
inline constexpr std::string_view path_GuidePopup = "csd/GuidePopup.csb";
inline constexpr std::string_view path_GuideTipsLayer = "csd/GuideTipsLayer.csb";
inline constexpr std::string_view path_GuildSettingLayer = "csd/GuildSettingLayer.csb";
inline constexpr std::string_view path_TransferLayer = "csd/TransferLayer.csb";
inline constexpr std::string_view path_SmallMapLayer = "csd/SmallMapLayer.csb";
inline constexpr std::string_view path_TipsPopup = "csd/TipsPopup.csb";
inline constexpr std::string_view path_GuildSayHiLayer = "csd/GuildSayHiLayer.csb";
inline constexpr std::string_view path_IntergalacticBankLayer = "csd/IntergalacticBankLayer.csb";
inline constexpr std::string_view path_Velmara_Layer = "csd/Velmara_Layer.csb";
inline constexpr std::string_view path_Alliance_Technology_Layer = "csd/Alliance_Technology_Layer.csb";
inline constexpr std::string_view path_ChatLayer = "csd/ChatLayer.csb";
inline constexpr std::string_view path_ChatItemLayer = "csd/ChatItemLayer.csb";
inline constexpr std::string_view path_ChatItemPrivateLayer = "csd/ChatItemPrivateLayer.csb";
inline constexpr std::string_view path_ChatMenuLayer = "csd/ChatMenuLayer.csb";
inline constexpr std::string_view path_MapSearchPopup = "csd/MapSearchPopup.csb";
inline constexpr std::string_view path_MailMainLayer = "csd/MailMainLayer.csb";
inline constexpr std::string_view path_MailItemLayer = "csd/MailItemLayer.csb";
inline constexpr std::string_view path_MaiContentLayer = "csd/MaiContentLayer.csb";
inline constexpr std::string_view path_GroundManagementHUD = "csd/GroundManagementHUD.csb";
inline constexpr std::string_view path_ArchitectureKeyLayer = "csd/ArchitectureKeyLayer.csb";
inline constexpr std::string_view path_WarpConfirmPopup = "csd/WarpConfirmPopup.csb";
inline constexpr std::string_view path_TalentLayer = "csd/TalentLayer.csb";
// The case of the letters counts, since strings are compared byte by byte. "Basics" has a capital
// while commander, produce and vanguard have none, so a key put together from a lower-case word,
// "csd/TalentLayer_basics.csb", would not equal this one.
inline constexpr std::string_view path_TalentLayer_Basics = "csd/TalentLayer_Basics.csb";
inline constexpr std::string_view path_TalentLayer_commander = "csd/TalentLayer_commander.csb";
inline constexpr std::string_view path_TalentLayer_produce = "csd/TalentLayer_produce.csb";
inline constexpr std::string_view path_TalentLayer_vanguard = "csd/TalentLayer_vanguard.csb";
inline constexpr std::string_view path_TalentUpPopup = "csd/TalentUpPopup.csb";
inline constexpr std::string_view path_PlayerInfoLayer = "csd/PlayerInfoLayer.csb";
inline constexpr std::string_view path_PlayerInfoLayer2 = "csd/PlayerInfoLayer2.csb";
inline constexpr std::string_view path_PlayerCheckLayer = "csd/PlayerCheckLayer.csb";
inline constexpr std::string_view path_PlayerImageLayer = "csd/PlayerImageLayer.csb";
inline constexpr std::string_view path_PlayerChangeNamePopup = "csd/PlayerChangeNamePopup.csb";
inline constexpr std::string_view path_PveFirstkillLayer = "csd/PveFirstkillLayer.csb";
inline constexpr std::string_view path_PveInstanceLayer = "csd/PveInstanceLayer.csb";
inline constexpr std::string_view path_PveMonsterLayer = "csd/PveMonsterLayer.csb";
inline constexpr std::string_view path_PveRankingPopup = "csd/PveRankingPopup.csb";
// The plain path_PackageLayer comes four lines further down, after the ranking keys, so these two
// numbered ones are easily taken for the whole group.
inline constexpr std::string_view path_PackageLayer_2 = "csd/PackageLayer_2.csb";
inline constexpr std::string_view path_PackageLayer_3 = "csd/PackageLayer_3.csb";
inline constexpr std::string_view path_RankingListLayer = "csd/RankingListLayer.csb";
inline constexpr std::string_view path_RankingListLayer_2 = "csd/RankingListLayer_2.csb";
inline constexpr std::string_view path_PackageLayer = "csd/PackageLayer.csb";
inline constexpr std::string_view path_ItemPopup = "csd/ItemPopup.csb";
inline constexpr std::string_view path_CommonPopup = "csd/CommonPopup.csb";
inline constexpr std::string_view path_QuestLayer = "csd/QuestLayer.csb";
inline constexpr std::string_view path_BossLayer = "csd/BossLayer.csb";
inline constexpr std::string_view path_BossDropLayer = "csd/BossDropLayer.csb";
inline constexpr std::string_view path_BossRankingLayer = "csd/BossRankingLayer.csb";
inline constexpr std::string_view path_ShopLayer = "csd/ShopLayer.csb";
inline constexpr std::string_view path_GmLayer = "csd/GmLayer.csb";
inline constexpr std::string_view path_UseItemLayer = "csd/UseItemLayer.csb";
inline constexpr std::string_view path_UseBuffLayer = "csd/UseBuffLayer.csb";
inline constexpr std::string_view path_CityBuffLayer = "csd/CityBuffLayer.csb";
inline constexpr std::string_view path_PaymentPopup = "csd/PaymentPopup.csb";
// The digit after ".csb" is what keeps the two keys apart, as one string could not stand for two
// entries of a table. Without its last character either value is "csd/UseLiftingSpeedLayer.csb".
// Code that takes a key for a ready file path, or tests whether it ends in ".csb", has to treat
// these two separately.
inline constexpr std::string_view path_UseLiftingSpeedLayer1 = "csd/UseLiftingSpeedLayer.csb1";
inline constexpr std::string_view path_UseLiftingSpeedLayer2 = "csd/UseLiftingSpeedLayer.csb2";
inline constexpr std::string_view path_DefenceLayer = "csd/DefenceLayer.csb";
inline constexpr std::string_view path_SkillPopup = "csd/SkillPopup.csb";
inline constexpr std::string_view path_ReinforcementPopup = "csd/ReinforcementPopup.csb";
inline constexpr std::string_view path_ReinforcementInfoLayer = "csd/ReinforcementInfoLayer.csb";
inline constexpr std::string_view path_ReinforcementHistoryLayer = "csd/ReinforcementHistoryLayer.csb";
inline constexpr std::string_view path_PackContentLayer = "csd/PackContentLayer.csb";
// "Pack" and "Package" are separate families: this value is "csd/PackLayer.csb", while
// path_PackageLayer is "csd/PackageLayer.csb". Shortening one name to the other gives a valid key
// for a different screen.
inline constexpr std::string_view path_PackLayer = "csd/PackLayer.csb";
inline constexpr std::string_view path_FirstPayGift = "csd/FirstPayGift.csb";
inline constexpr std::string_view path_FBBindGiftLayer = "csd/FBBindGiftLayer.csb";
inline constexpr std::string_view path_PackHoliday = "csd/PackHoliday.csb";
// A different key from path_NetworkLoadingLayer near the top of the list. It also lacks the
// "Layer" ending, so the ending of a name is no test for whether it is a screen key.
inline constexpr std::string_view path_Loading = "csd/Loading.csb";
inline constexpr std::string_view path_SystemLayer = "csd/SystemLayer.csb";
inline constexpr std::string_view path_SystemSettingLayer = "csd/SystemSettingLayer.csb";
inline constexpr std::string_view path_SystemAccountLayer = "csd/SystemAccountLayer.csb";
inline constexpr std::string_view path_SpeedUpListLayer = "csd/SpeedUpListLayer.csb";
inline constexpr std::string_view path_UseSpeedUpLayer = "csd/UseSpeedUpLayer.csb";
inline constexpr std::string_view path_VipLayer = "csd/VipLayer.csb";
inline constexpr std::string_view path_MonthlyCardLayer = "csd/MonthlyCardLayer.csb";
inline constexpr std::string_view path_MonthlyCardInfoLayer = "csd/MonthlyCardInfoLayer.csb";
inline constexpr std::string_view path_VersionLayer = "csd/VersionLayer.csb";
// Starts with a small letter in the name and in the value alike, as do the taskTipsPopup and
// taskRewardPopup keys below. Changing the capital on one side leaves the constant and the layout
// file apart wherever file names are case-sensitive, as they are among Android's packaged assets.
inline constexpr std::string_view path_processMgrLayer = "csd/processMgrLayer.csb";
inline constexpr std::string_view path_ScrollingNoticeLayer = "csd/ScrollingNoticeLayer.csb";
inline constexpr std::string_view path_GetRewardAlert = "csd/GetRewardAlert.csb";
inline constexpr std::string_view path_BookmarkPopup = "csd/BookmarkPopup.csb";
inline constexpr std::string_view path_BookmarkLayer = "csd/BookmarkLayer.csb";
inline constexpr std::string_view path_BookmarkItemLayer = "csd/BookmarkItemLayer.csb";
inline constexpr std::string_view path_EventLayer = "csd/EventLayer.csb";
// The _1 is a part of the name although no other number of this layout is listed; there is no
// constant for a plain EventDetailLayer either.
inline constexpr std::string_view path_EventDetailLayer_1 = "csd/EventDetailLayer_1.csb";
inline constexpr std::string_view path_RelicInfoLayer = "csd/RelicInfoLayer.csb";
inline constexpr std::string_view path_EventWeekLayer = "csd/EventWeekLayer.csb";
inline constexpr std::string_view path_EventWeekWarmLayer = "csd/EventWeekWarmLayer.csb";
inline constexpr std::string_view path_EventWeekRankingsLayer = "csd/EventWeekRankingsLayer.csb";
inline constexpr std::string_view path_CapitalPopup = "csd/CapitalPopup.csb";
inline constexpr std::string_view path_SuperMineInfo = "csd/SuperMineInfo.csb";
inline constexpr std::string_view path_RelicInspireLayer = "csd/RelicInspireLayer.csb";
inline constexpr std::string_view path_PlanetExploreLayer = "csd/PlanetExploreLayer.csb";
inline constexpr std::string_view path_GuildBuildingLayer = "csd/GuildBuildingLayer.csb";
inline constexpr std::string_view path_MotherShipLayer = "csd/MotherShipLayer.csb";
inline constexpr std::string_view path_EveryDayTask = "csd/EveryDayTask.csb";
inline constexpr std::string_view path_taskTipsPopup = "csd/taskTipsPopup.csb";
inline constexpr std::string_view path_taskRewardPopup = "csd/taskRewardPopup.csb";
// The Popup and the Layer are two keys with two layouts. The same pairing occurs with
// BookmarkPopup and BookmarkLayer, so the last word of the name has to be checked when one of them
// is opened.
inline constexpr std::string_view path_BattleWarningPopup = "csd/BattleWarningPopup.csb";
inline constexpr std::string_view path_BattleWarningLayer = "csd/BattleWarningLayer.csb";
inline constexpr std::string_view path_CollectingInfoLayer = "csd/CollectingInfoLayer.csb";
inline constexpr std::string_view path_GuildQuickJoinLayer = "csd/GuildQuickJoinLayer.csb";
inline constexpr std::string_view path_GuildBagLayer = "csd/GuildBagLayer.csb";
inline constexpr std::string_view path_GuildBagHistoryLayer = "csd/GuildBagHistoryLayer.csb";
inline constexpr std::string_view path_GuildBagDistributeLayer = "csd/GuildBagDistributeLayer.csb";

// Configuration table files, read through the search paths. The picture file is read twice, as two tables.
inline constexpr std::string_view data_bankcycle = "data/bankcycle.pb";
// These paths are relative, with forward slashes and no leading one, so they mean nothing until a
// search path is put in front. The part of the name after data_ is the file name without its
// extension, with data_respath as the one exception. Tables, screens and text keys are all
// string_view, so a table path passed where a screen key is wanted still compiles.
inline constexpr std::string_view data_bankguild = "data/bankguild.pb";
inline constexpr std::string_view data_banklimit = "data/banklimit.pb";
inline constexpr std::string_view data_build = "data/build.pb";
inline constexpr std::string_view data_soldier = "data/soldier.pb";
inline constexpr std::string_view data_exp = "data/exp.pb";
inline constexpr std::string_view data_city = "data/city.pb";
inline constexpr std::string_view data_resources = "data/resources.pb";
inline constexpr std::string_view data_turret = "data/turret.pb";
inline constexpr std::string_view data_boss = "data/boss.pb";
inline constexpr std::string_view data_initial = "data/initial.pb";
inline constexpr std::string_view data_gold = "data/gold.pb";
inline constexpr std::string_view data_property = "data/property.pb";
inline constexpr std::string_view data_item = "data/item.pb";
inline constexpr std::string_view data_magic = "data/magic.pb";
inline constexpr std::string_view data_talent = "data/talent.pb";
inline constexpr std::string_view data_talentskill = "data/talentskill.pb";
// Has the same value as data_picture below, "data/picture.pb". The two constants compare equal, so
// a map keyed by file name would hold one entry for both; code that has to tell the two tables
// apart needs something besides the path. If the file is renamed, both lines change together.
inline constexpr std::string_view data_respath = "data/picture.pb";
inline constexpr std::string_view data_dropequip = "data/dropequip.pb";
inline constexpr std::string_view data_dropfirst = "data/dropfirst.pb";
inline constexpr std::string_view data_droprandom = "data/droprandom.pb";
inline constexpr std::string_view data_dungeons = "data/dungeons.pb";
inline constexpr std::string_view data_monster = "data/monster.pb";
inline constexpr std::string_view data_army = "data/army.pb";
inline constexpr std::string_view data_allianceexp = "data/allianceexp.pb";
inline constexpr std::string_view data_mapitem = "data/mapitem.pb";
inline constexpr std::string_view data_equipbase = "data/equipbase.pb";
inline constexpr std::string_view data_equipstrength = "data/equipstrength.pb";
inline constexpr std::string_view data_equipattr = "data/equipattr.pb";
inline constexpr std::string_view data_sound = "data/sound.pb";
inline constexpr std::string_view data_task = "data/task.pb";
inline constexpr std::string_view data_recharge = "data/recharge.pb";
inline constexpr std::string_view data_guidestep = "data/guidestep.pb";
// The second name of the file behind data_respath. Each reading makes a table of its own, so a
// change to the layout of the rows in this file concerns both readers.
inline constexpr std::string_view data_picture = "data/picture.pb";
inline constexpr std::string_view data_error = "data/error.pb";
inline constexpr std::string_view data_bossreward = "data/bossreward.pb";
inline constexpr std::string_view data_train = "data/train.pb";
inline constexpr std::string_view data_soldierskill = "data/soldierskill.pb";
inline constexpr std::string_view data_shop = "data/shop.pb";
inline constexpr std::string_view data_playerimage = "data/playerimage.pb";
inline constexpr std::string_view data_citybuff = "data/citybuff.pb";
inline constexpr std::string_view data_thirdaccount = "data/thirdaccount.pb";
inline constexpr std::string_view data_rechargeshop = "data/rechargeshop.pb";
inline constexpr std::string_view data_speedup = "data/speedup.pb";
inline constexpr std::string_view data_vip = "data/vip.pb";
inline constexpr std::string_view data_vipdes = "data/vipdes.pb";
inline constexpr std::string_view data_scorepackage = "data/scorepackage.pb";
inline constexpr std::string_view data_nationality = "data/nationality.pb";
inline constexpr std::string_view data_blwords = "data/blwords.pb";
inline constexpr std::string_view data_notice = "data/notice.pb";
inline constexpr std::string_view data_onlinereward = "data/onlinereward.pb";
inline constexpr std::string_view data_packageholiday = "data/packageholiday.pb";
inline constexpr std::string_view data_eventbase = "data/eventbase.pb";
inline constexpr std::string_view data_relic = "data/relic.pb";
inline constexpr std::string_view data_weeklyactivity = "data/weeklyactivity.pb";
inline constexpr std::string_view data_weeklychild = "data/weeklychild.pb";
inline constexpr std::string_view data_weeklyranking = "data/weeklyranking.pb";
inline constexpr std::string_view data_weeklyscore = "data/weeklyscore.pb";
inline constexpr std::string_view data_specialmap = "data/specialmap.pb";
inline constexpr std::string_view data_alliancebuild = "data/alliancebuild.pb";
inline constexpr std::string_view data_aircraft = "data/aircraft.pb";
inline constexpr std::string_view data_allianccontribution = "data/allianccontribution.pb";
inline constexpr std::string_view data_alliancmagic = "data/alliancmagic.pb";
inline constexpr std::string_view data_alliancreset = "data/alliancreset.pb";
inline constexpr std::string_view data_search = "data/search.pb";
inline constexpr std::string_view data_planet = "data/planet.pb";
inline constexpr std::string_view data_planetreward = "data/planetreward.pb";
inline constexpr std::string_view data_activescorereward = "data/activescorereward.pb";
inline constexpr std::string_view data_tips = "data/tips.pb";
inline constexpr std::string_view data_fbshare = "data/fbshare.pb";
// In this name and the next the underscore is part of the file name too: "sayhi_reward.pb" and
// "sayhi_ui.pb" are two tables.
inline constexpr std::string_view data_sayhi_reward = "data/sayhi_reward.pb";
inline constexpr std::string_view data_sayhi_ui = "data/sayhi_ui.pb";

// Icons and images. img_levels_ is a prefix to which a level number and an extension are added.
inline constexpr std::string_view icon_food = "normal/icon_food.png";
// The part before the slash, here and in the army, bars and world pictures below, is also the name
// of a group in spriteGroups. Moving a picture to another folder therefore means changing its
// value here and seeing that the new folder name is among those groups.
inline constexpr std::string_view icon_iron = "normal/icon_iron.png";
inline constexpr std::string_view icon_crystal = "normal/icon_crystal.png";
// Eight separate constants, numbered from 1000 to 8000 in steps of 1000, with 4000 standing before
// 3000. They form no array, so nothing here can be indexed by the number, and a ninth picture
// needs both its own constant and a place in the code that chooses between them.
inline constexpr std::string_view icon_train_1000 = "army/icon_train_1000.png";
inline constexpr std::string_view icon_train_2000 = "army/icon_train_2000.png";
inline constexpr std::string_view icon_train_4000 = "army/icon_train_4000.png";
inline constexpr std::string_view icon_train_3000 = "army/icon_train_3000.png";
inline constexpr std::string_view icon_train_5000 = "army/icon_train_5000.png";
inline constexpr std::string_view icon_train_6000 = "army/icon_train_6000.png";
inline constexpr std::string_view icon_train_7000 = "army/icon_train_7000.png";
inline constexpr std::string_view icon_train_8000 = "army/icon_train_8000.png";
inline constexpr std::string_view img_scrollbar_bg1 = "bars/img_scrollbar_bg1.png";
inline constexpr std::string_view img_map_attack = "normal/img_map_attack.png";
inline constexpr std::string_view img_map_group = "normal/iimg_map_group.png";
inline constexpr std::string_view img_map_help = "normal/iimg_map_help.png";
inline constexpr std::string_view img_map_scout = "normal/img_map_scout.png";
// No picture by itself: for level 3 and the extension ".png" the full name becomes
// "img_levels_3.png". The prefix has no folder, unlike its neighbours. A string_view cannot be
// joined with + to a std::string before C++26, so the prefix has to be turned into a std::string
// first or added with append().
inline constexpr std::string_view img_levels_ = "img_levels_";
inline constexpr std::string_view icon_gold = "normal/icon_gold.png";
inline constexpr std::string_view img_world_arrow = "world/arrow.png";

// Language files: the general table and the mail table of each language.
inline constexpr std::string_view lang_en = "localization/en.pb";
// The constant says cn but the file says zh_cn, so the file name cannot be derived from the
// constant's short form.
inline constexpr std::string_view lang_cn = "localization/zh_cn.pb";
// The "_mail" goes before the extension: "en.pb" becomes "en_mail.pb". Adding it to the end of
// lang_en would give "localization/en.pb_mail". A further language needs two constants, one for
// each table.
inline constexpr std::string_view lang_en_mail = "localization/en_mail.pb";
inline constexpr std::string_view lang_cn_mail = "localization/zh_cn_mail.pb";

// Resource folders.
inline constexpr std::string_view folder_normal = "normal/";
// Every folder ends in its slash, so that a file name can be added directly: folder_items +
// "a.png" gives "items/a.png". A folder without the slash would run the two together as
// "itemsa.png".
inline constexpr std::string_view folder_items = "items/";
inline constexpr std::string_view folder_equip = "equip/";
inline constexpr std::string_view folder_sound = "sound/";
inline constexpr std::string_view folder_frame = "frame/";
inline constexpr std::string_view folder_fonts = "fonts/";

// A map in the TMX format of the Tiled editor. The name has no folder, unlike the tables and
// layouts above.
inline constexpr std::string_view worldMapFile = "WorldMap1.tmx";
// Gives "normal/img_common.png". The std::string around the folder is needed because a string_view
// has no + with a literal. Unlike the constexpr views, this object is built at start-up and
// destroyed at exit, so code that runs during the static set-up or tear-down of another source
// file must not count on it. Its own initialiser may use folder_normal, which is a compile-time
// constant.
inline const std::string img_common = std::string(folder_normal) + "img_common.png";

// Text keys of results shown by several screens.
inline constexpr std::string_view text_researching_technology = "researching.technology";
// The value is a key to look up, not the text itself; shown directly, the player would read
// "notenoughfood.technology". The name follows from the value with the dot turned into an
// underscore, because an identifier cannot hold a dot. Food, iron and crystal have one key each.
inline constexpr std::string_view text_notenoughfood_technology = "notenoughfood.technology";
inline constexpr std::string_view text_notenoughiron_technology = "notenoughiron.technology";
inline constexpr std::string_view text_notenoughcrystal_technology = "notenoughcrystal.technology";
inline constexpr std::string_view text_repeatedgroupfight_GroundManagementHUD =
    "repeatedgroupfight.GroundManagementHUD";
inline constexpr std::string_view text_allspace_chat = "allspace.chat";
inline constexpr std::string_view text_sendfast_chat = "sendfast.chat";
// The part after the dot groups the keys, and the "channelmanager" group runs from here to
// userbindtheplatform. The values are written without any separator between the words, so they
// must be copied exactly: a key with one letter changed still compiles.
inline constexpr std::string_view text_nopermission_channelmanager = "nopermission.channelmanager";
inline constexpr std::string_view text_devicehasregister_channelmanager = "devicehasregister.channelmanager";
inline constexpr std::string_view text_openuserdisabled_channelmanager = "openuserdisabled.channelmanager";
inline constexpr std::string_view text_cnmasternotexist_channelmanager = "cnmasternotexist.channelmanager";
inline constexpr std::string_view text_openuserhasbind_channelmanager = "openuserhasbind.channelmanager";
inline constexpr std::string_view text_openusernotbind_channelmanager = "openusernotbind.channelmanager";
inline constexpr std::string_view text_usercnmasternotmatch_channelmanager = "usercnmasternotmatch.channelmanager";
inline constexpr std::string_view text_usernotexist_channelmanager = "usernotexist.channelmanager";
inline constexpr std::string_view text_userbindtheplatform_channelmanager = "userbindtheplatform.channelmanager";
inline constexpr std::string_view text_changeavatarsucceeded_PlayerImageLayer =
    "changeavatarsucceeded.PlayerImageLayer";
// The group is PlayerImageLayer, the same as for the avatar text above, although there is a
// separate path_PlayerChangeNamePopup screen. The part after the dot belongs to the text key and
// need not name the screen that shows it.
inline constexpr std::string_view text_changenamesucceeded_PlayerImageLayer = "changenamesucceeded.PlayerImageLayer";
inline constexpr std::string_view text_bindaccountsucceeded_SystemAccountLayer =
    "bindaccountsucceeded.SystemAccountLayer";
// Differs from the key above by the leading "un" alone, and the two report opposite results.
inline constexpr std::string_view text_unbindaccountsucceeded_SystemAccountLayer =
    "unbindaccountsucceeded.SystemAccountLayer";
inline constexpr std::string_view text_getscorerewardsucceeded_MonthlyCardInfoLayer =
    "getscorerewardsucceeded.MonthlyCardInfoLayer";

// The design size is upright, 2 wide to 3 high. Both numbers are int, so designWidth /
// designHeight gives 0 and designHeight / designWidth gives 1; convert one side to float first to
// get 0.667 or 1.5. A 1080 x 1920 display needs a scale of 1.6875 across and 2.0 down, so a single
// factor cannot fit both directions there.
inline constexpr int designWidth = 640;
inline constexpr int designHeight = 960;

}  // namespace Res
