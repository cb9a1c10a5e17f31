#pragma once

#include "window/toolkit/Services.h"

class QFileDialog;
class QMessageBox;

// The real desktop: Qt's message box, beep and file dialog.
class QtServices final : public Services {
public:
    MsgAnswer MsgBox(QWidget* parent, const QString& text, const QString& title, MsgButtons buttons,
                     MsgIcon icon) override;
    void Beep() override;
    std::optional<QString> FileDialog(QWidget* parent, const FileDialogRequest& request) override;
    QString RegisterDir() override;
    void EndProgram(int status) override;
};

// Gives a message box the text, title, buttons (Return answers OK, Esc and
// closing Cancel) and icon asked for.
void SetUpMessageBox(QMessageBox& box, const QString& text, const QString& title,
                     MsgButtons buttons, MsgIcon icon);

// "DATA FILE|*.DAT" as a Qt name filter that matches the pattern whatever the
// case of the name: "DATA FILE (*.[dD][aA][tT])".
QString QtNameFilter(const QString& filter);

// Gives Qt's own file dialog the request's form, filter, folder, title (the
// dialog's own "Open" or "Save As" when the request has none), default
// extension and file name.
void SetUpFileDialog(QFileDialog& dialog, const FileDialogRequest& request);
