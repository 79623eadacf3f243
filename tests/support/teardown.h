// The one end of every test that made engines.
#pragma once

class CGameObject;

// What the engines' scenario lists still hold goes as at a scenario change,
// then every singleton in the shut-down's order (those never made are
// skipped), and the pointer state is reset.
void tearDownEngines();
// Takes a world out of the game and graphics engines and deletes it, as a
// scenario change does.
void deleteWorldObject(CGameObject* world);
