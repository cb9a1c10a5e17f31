#pragma once

#include <QPalette>

// The light values of the system colours (window and button face, window
// text, and the rest), whatever the desktop's theme. The window mixes fixed
// colours of its own (navy labels, the teal background, the boxes' beige)
// with the system's, and those stay readable only beside light system
// colours: navy labels on a dark theme's grey frames are barely legible.
QPalette LightSystemPalette();
