#pragma once

class QMenu;
class QMenuBar;

// The menu bar by keyboard, as on other desktops: F10 opens the first menu
// (while it is enabled), and the item that the keyboard has made active,
// after Alt alone or F10, is drawn as active rather than left looking idle.
void GiveMenuBarKeys(QMenuBar* bar, QMenu* first);
