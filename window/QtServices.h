#pragma once

#include "Services.h"

// The real desktop: Qt's message box, beep and file dialog.
class QtServices final : public Services {
public:
    MsgAnswer MsgBox(QWidget* parent, const QString& text, const QString& title,
                     MsgButtons buttons, MsgIcon icon) override;
    void Beep() override;
    std::optional<QString> FileDialog(QWidget* parent, const FileDialogRequest& request) override;
    QString ProgramDir() override;
    void EndProgram(int status) override;
};

// "DATA FILE|*.DAT" as a Qt name filter that matches the pattern whatever the
// case of the name: "DATA FILE (*.[dD][aA][tT])".
QString QtNameFilter(const QString& filter);
