// The record commands: add, edit, save, cancel and delete.
#include "frmAdr.h"

void frmAdr::AdressLista_DblClick() { EditCommand(); }
void frmAdr::AddButton_Click() {}
void frmAdr::EditButton_Click() { EditCommand(); }
void frmAdr::EditCommand() {}
void frmAdr::OkButton_Click() {}
void frmAdr::CancelButton_Click() {}
void frmAdr::DeleteButton_Click() {}
void frmAdr::ClearBoxes() {}
AdressPost frmAdr::GatherRecord() { return {}; }
void frmAdr::AddListEntry(qint32) {}
