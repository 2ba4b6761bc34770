/*
 * Reaches the managers and proxies through their singletons and keeps no state of its own. One
 * routine loads shader programs; the other runs an unconditional series of clears, with no result
 * checked between steps.
 */
#include "app/PretreatmentManager.h"

#include "app/ShaderManager.h"
#include "battle/state/IntelligenceProxy.h"
#include "battle/state/PVEProxy.h"
#include "commerce/state/ActivityProxy.h"
#include "config/ItemManager.h"
#include "core/EventManager.h"
#include "core/TimerManager.h"
#include "core/UIManager.h"
#include "core/effect/EffectManager.h"
#include "guild/state/GuildProxy.h"
#include "home/state/BuffProxy.h"
#include "player/state/RoleProxy.h"
#include "progress/state/NewGuideProxy.h"
#include "social/state/ChatProxy.h"
#include "social/state/EmailProxy.h"
#include "world/state/CampaignManager.h"

void PretreatmentManager::registerManager() {
    ShaderManager::getInstance()->loadGLPrograms();
}

void PretreatmentManager::clear() {
    EventManager::getInstance()->clear();
    ItemManager::getInstance()->removeAllItem();
    // Has to follow removeAllItem: with the two swapped, the items just loaded would be removed
    // again.
    ItemManager::getInstance()->loadData();
    CampaignManager::getInstance()->clear();
    TimerManager::getInstance()->clear();
    EffectManager::getInstance()->clear();
    RoleProxy::getInstance()->clear();
    ActivityProxy::getInstance()->clear();
    // Player and activity state is already cleared here, while guild, dungeon, mail, report, buff,
    // guide and chat state is cleared only afterwards.
    UIManager::getInstance()->clear();
    GuildProxy::getInstance()->clear();
    PVEProxy::getInstance()->clear();
    EmailProxy::getInstance()->clear();
    IntelligenceProxy::getInstance()->clear();
    BuffProxy::getInstance()->clear();
    NewGuideProxy::getInstance()->clear();
    ChatProxy::getInstance()->clear();
}
