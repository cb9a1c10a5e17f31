// Typing rules: type-to-edit, the town and postal-code filters, focus colours.
#include "frmAdr.h"

void frmAdr::Form_KeyPress(int&) {}
void frmAdr::Ort_KeyPress(int&) {}
void frmAdr::PostNr_KeyPress(int&) {}
void frmAdr::RecordBox_GotFocus(TextBox*) {}
void frmAdr::RecordBox_LostFocus(TextBox*) {}
