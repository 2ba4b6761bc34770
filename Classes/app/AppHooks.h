// Plugs the layers above into the small interfaces that the lower ones declare: the screen foundation's hooks, the
// tab bar's guide, the home base's guide and the HUD's services, the readers of the channel id and the map size,
// the network's message table, the error notices' prompt and the hot update's host. Called once at launch, before
// any of them is used; a hook whose owner is not part of the game yet stays empty, which reads as "nothing there".
#pragma once

void plugHooks();
