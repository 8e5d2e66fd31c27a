#pragma once

class MainContext;
class QMenu;

// Fills the 题型 menu for the tab on show from its items, each choice checked as its options
// stand, then 常用题型 ▸ 我的题型 and the commands that keep, mix and manage own presets.
void fillFormMenu(MainContext& window, QMenu& menu);

// The menu of the window's 按钮_题型, made the first time it is asked for (the button's first
// press, not start-up) and filled on every show.
QMenu& formMenu(MainContext& window);
