#pragma once

class QPushButton;

// Makes button the window's cancel button: Esc presses it while it is shown
// and enabled, wherever the focus is in the window. (Qt has no such role, and
// a shortcut set on the button itself would replace its access key.)
void MakeCancelButton(QPushButton* button);
