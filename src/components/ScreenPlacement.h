#pragma once

class QWidget;

// Puts a window in the middle of the screen it is on, as dialogs whose
// position is "centred on the screen" expect, whatever window opened them.
void centreOnScreen(QWidget *window);
