// The screens that the journeys open: the application's screen table, as the launch registers it.
#pragma once

class UIFactory;

void registerCoreScreens(UIFactory& factory);
