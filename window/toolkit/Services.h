#pragma once

#include <QString>

#include <optional>

class QWidget;

// AddCancel: a question whose yes adds something ("Lägg till", "Avbryt"),
// answered Ok or Cancel.
enum class MsgButtons { Ok, OkCancel, AddCancel };
enum class MsgIcon { None, Stop };
enum class MsgAnswer { Ok, Cancel };

// What the file dialog is asked to show. Filter is "description|pattern".
struct FileDialogRequest {
    enum class Form { Open, Save };
    Form form = Form::Open;
    QString filter;
    QString initDir;
    QString title;      // empty: the dialog's own title
    QString defaultExt; // empty: no extension is added
    QString fileName;
};

// The parts of the desktop the window talks to but does not draw itself.
// The program uses QtServices; tests give a fake that records and answers.
class Services {
public:
    virtual ~Services() = default;

    // Closing the box answers Cancel.
    virtual MsgAnswer MsgBox(QWidget* parent, const QString& text, const QString& title,
                             MsgButtons buttons, MsgIcon icon) = 0;
    virtual void Beep() = 0;
    // The chosen full path, or nothing when the user cancelled.
    virtual std::optional<QString> FileDialog(QWidget* parent,
                                              const FileDialogRequest& request) = 0;
    // The folder that holds the default register (beside the program, or in
    // the user's data folder for a system installation); the file dialogs
    // start there too.
    virtual QString RegisterDir() = 0;
    // Ends the program with the given exit status once the running handler
    // has returned.
    virtual void EndProgram(int status) = 0;
};
