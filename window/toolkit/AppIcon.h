#pragma once

#include <QIcon>

// The program's icon, at every size from 16 to 256 pixels: the window's icon,
// also shown in the record frame, and the one the desktop entry names.
QIcon AppIcon();
