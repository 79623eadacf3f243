// The game's key bindings, installed at every start: the actions a world
// asks for, each on its key.
#pragma once

// Replaces every binding of the input manager with the default pairs.
void setDefaultKeyMap();
