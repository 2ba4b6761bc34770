/*
 * Passes one server object through the feature installers in a fixed sequence, so that each can
 * register its request handlers and HTTP paths on it.
 */
#include "server/Features.h"

namespace sample {

// The installers return nothing, so no result is checked between calls; an exception from one
// would leave the later ones uncalled. Declaring an installer in the header runs nothing by
// itself: it takes effect only once it is called.
void installFeatures(SampleServer& server) {
    installLogin(server);
    installClock(server);
    installUpdate(server);
    installTranslation(server);
    installHome(server);
    installTraining(server);
    installHospital(server);
    installPlayer(server);
    installItems(server);
    installGifts(server);
    installEquipment(server);
    installWorld(server);
    installGuild(server);
    installGuildBag(server);
    installGuildTech(server);
    installGuildHall(server);
    installGuildBuildings(server);
    installGuildMilitary(server);
    installGuildHelp(server);
    installGuildRallies(server);
    installGuildSearch(server);
    installGuildFounding(server);
    installGuildGreeting(server);
    installBookmarks(server);
    installMines(server);
    installRelic(server);
    installWarnings(server);
    installPve(server);
    installBosses(server);
    installReports(server);
    installChat(server);
    installMail(server);
    installRanks(server);
    installEvents(server);
    installResearch(server);
    installTasks(server);
    installTalents(server);
    installCard(server);
    installBank(server);
}

}  // namespace sample
