#pragma once

#include <QIcon>

// The window's own 32 x 32, 16-colour icon, also shown in the record frame.
QIcon AppIcon();
