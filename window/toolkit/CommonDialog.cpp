/*
 * Copies the properties into a request, has the services show it and keeps the chosen name.
 */
#include "window/toolkit/CommonDialog.h"

void CommonDialog::SetAction(int action) {
    if (action == 1)
        ShowOpen();
    else if (action == 2)
        ShowSave();
}

void CommonDialog::Show(FileDialogRequest::Form form) {
    // Set before the dialog is shown, so Action() changes even on a cancel.
    m_action = form == FileDialogRequest::Form::Open ? 1 : 2;
    FileDialogRequest request;
    request.form = form;
    request.filter = Filter;
    request.initDir = InitDir;
    request.title = DialogTitle;
    request.defaultExt = DefaultExt;
    request.fileName = FileName;
    if (auto chosen = m_services.FileDialog(m_parent, request))
        FileName = *chosen;
}
