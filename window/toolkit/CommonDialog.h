#pragma once

#include "window/toolkit/Services.h"

#include <QString>

class QWidget;

// The window's one file dialog. Its properties keep their values from one use
// to the next: whoever shows it sets what it needs and inherits the rest.
class CommonDialog {
public:
    CommonDialog(Services& services, QWidget* parent) : m_services(services), m_parent(parent) {}

    QString Filter;
    QString InitDir;
    QString DialogTitle;
    QString DefaultExt;
    QString FileName; // the chosen full path after a Show; untouched by a cancel

    void ShowOpen() { Show(FileDialogRequest::Form::Open); }
    void ShowSave() { Show(FileDialogRequest::Form::Save); }

    // 1 shows the open form, 2 the save form.
    int Action() const { return m_action; }
    void SetAction(int action);

private:
    void Show(FileDialogRequest::Form form);

    Services& m_services;
    QWidget* m_parent;
    int m_action = 0;
};
