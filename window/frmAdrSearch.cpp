// The name search above the list.
#include "frmAdr.h"

int frmAdr::BSearch() { return -1; }
void frmAdr::SearchText_Change() {}
void frmAdr::SearchText_GotFocus() {}
void frmAdr::SearchText_LostFocus() {}
