// The "Arkiv" menu: new register, open, copy under another name, quit.
#include "frmAdr.h"

void frmAdr::FileNew_Click() {}
void frmAdr::FileOpen_Click() {}
void frmAdr::FileSaveAs_Click() {}
void frmAdr::FileQuit_Click() { close(); }
