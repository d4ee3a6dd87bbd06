#pragma once
// The menu: one key chooses a form, "4" leaves.

#include <cstdint>

// The last key read at the menu; 0 at start. Only "4" ends the loop.
extern std::uint8_t MenuChoice;

void StartMenu();

// Copies MenuScreen onto the screen and fades it up.
void ShowMenu();
// Shows the menu in the dark and runs the chosen form, until "4".
void MenuLoop();
