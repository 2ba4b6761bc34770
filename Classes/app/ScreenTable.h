// The table of screens: every screen class of the game under its layer key, registered into the layer factory at
// launch. Features add their screens here as they land; a key that is not in the table opens nothing.
#pragma once

class UIFactory;

void registerScreenTable(UIFactory& factory);
