#pragma once

class QWidget;

// Puts a window in the middle of the screen it is on, as dialogs whose
// position is "centred on the screen" expect, whatever window opened them;
// its left and top edges stay at 0 or more.
void centreOnScreen(QWidget *window);
