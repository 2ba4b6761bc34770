/*
 * Hands the factory on to the application's own screen table registration.
 */
#include "support/CoreScreens.h"

#include "app/ScreenTable.h"

void registerCoreScreens(UIFactory& factory) {
    registerScreenTable(factory);
}
