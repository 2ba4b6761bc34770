// The screens of the core, registered as the application's screen table registers every screen. The journeys use
// it until the application's table exists; then they take that table, which holds these screens too.
#pragma once

class UIFactory;

void registerCoreScreens(UIFactory& factory);
