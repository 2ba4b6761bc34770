// Base of every configuration row. A row is built once from its table record and never changes afterwards.
#pragma once

#include <string>
#include <vector>

class Item {
public:
    // The table ids, named after their table files of the "data/" folder. The picture file is read as two tables:
    // 15 (`ResPathItem` rows) and 31 (`PictureItem` rows). The store files no rows of 27 (the sound manager reads
    // that file itself), and only loadTipsItems loads 66.
    enum ItemType : int {
        IT_build = 1,
        IT_city = 2,
        IT_soldier = 3,
        IT_exp = 4,
        IT_resources = 5,
        IT_turret = 6,
        IT_boss = 7,
        IT_initial = 8,
        IT_gold = 9,
        IT_property = 10,
        IT_item = 11,
        IT_magic = 12,
        IT_talent = 13,
        IT_talentskill = 14,
        IT_respath = 15,
        IT_dropequip = 16,
        IT_dropfirst = 17,
        IT_droprandom = 18,
        IT_dungeons = 19,
        IT_monster = 20,
        IT_army = 21,
        IT_allianceexp = 22,
        IT_mapitem = 23,
        IT_equipbase = 24,
        IT_equipstrength = 25,
        IT_equipattr = 26,
        IT_sound = 27,
        IT_task = 28,
        IT_recharge = 29,
        IT_guidestep = 30,
        IT_picture = 31,
        IT_error = 32,
        IT_bossreward = 33,
        IT_train = 34,
        IT_soldierskill = 35,
        IT_shop = 36,
        IT_playerimage = 37,
        IT_citybuff = 38,
        IT_thirdaccount = 39,
        IT_rechargeshop = 40,
        IT_speedup = 41,
        IT_vip = 42,
        IT_vipdes = 43,
        IT_scorepackage = 44,
        IT_nationality = 45,
        IT_blwords = 46,
        IT_notice = 47,
        IT_onlinereward = 48,
        IT_packageholiday = 49,
        IT_eventbase = 50,
        IT_relic = 51,
        IT_weeklyactivity = 52,
        IT_weeklychild = 53,
        IT_weeklyranking = 54,
        IT_weeklyscore = 55,
        IT_specialmap = 56,
        IT_alliancebuild = 57,
        IT_aircraft = 58,
        IT_alliancmagic = 59,
        IT_allianccontribution = 60,
        IT_alliancreset = 61,
        IT_search = 62,
        IT_planet = 63,
        IT_planetreward = 64,
        IT_activescorereward = 65,
        IT_tips = 66,
        IT_fbshare = 67,
        IT_bankcycle = 68,
        IT_bankguild = 69,
        IT_banklimit = 70,
        IT_sayhi_reward = 71,
        IT_sayhi_ui = 72,
    };

    virtual ~Item() = default;

    // Appends the number of every non-empty comma-separated piece of `text` (as atoi reads it) to `numbers`.
    static void parseGid(const std::string& text, std::vector<int>& numbers);

    int m_id = 0;
    // Only rows filed by key (the initial values) have one.
    std::string m_key;
};
