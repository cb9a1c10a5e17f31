// Typing rules: type-to-edit, the town and postal-code filters, focus colours.
#include "window/frmAdr.h"

#include <QApplication>
#include <QPushButton>

void frmAdr::Form_KeyPress(int& KeyAscii) {
    const auto* box = qobject_cast<const TextBox*>(QApplication::focusWidget());
    if (box && box->Tag == QStringLiteral("SEARCHSTRING"))
        return;
    // The window is in edit mode exactly while OK is shown.
    if (!OkButton->isHidden())
        return;
    // Browsing: the first character typed starts editing and is not typed.
    KeyAscii = 0;
    EditCommand();
}

void frmAdr::Ort_KeyPress(int& KeyAscii) {
    // a-z, and the Windows-1252 small letters à-þ but for the division sign ÷.
    if ((KeyAscii >= 97 && KeyAscii <= 122) ||
        (KeyAscii >= 224 && KeyAscii <= 254 && KeyAscii != 247))
        KeyAscii -= 32;
}

void frmAdr::PostNr_KeyPress(int& KeyAscii) {
    const bool passes =
        KeyAscii == 8 || KeyAscii == 13 || KeyAscii == 32 || (KeyAscii >= 48 && KeyAscii <= 57);
    if (!passes)
        KeyAscii = 0;
}

void frmAdr::RecordBox_GotFocus(TextBox* box) {
    box->SetBackColor(FocusBackColor);
}

void frmAdr::RecordBox_LostFocus(TextBox* box) {
    box->SetBackColor(BoxBackColor);
}
