#include "window/toolkit/QtServices.h"

#include "register/RegisterHome.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <QStringList>

void SetUpMessageBox(QMessageBox& box, const QString& text, const QString& title,
                     MsgButtons buttons, MsgIcon icon) {
    box.setIcon(icon == MsgIcon::Stop ? QMessageBox::Critical : QMessageBox::NoIcon);
    box.setWindowTitle(title);
    box.setText(text);
    if (buttons == MsgButtons::OkCancel || buttons == MsgButtons::AddCancel) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Cancel);
        if (buttons == MsgButtons::AddCancel) {
            // The buttons say what they do, as the question asks it.
            box.button(QMessageBox::Ok)->setText(QCoreApplication::translate("QtServices", "Add"));
            box.button(QMessageBox::Cancel)
                ->setText(QCoreApplication::translate("QtServices", "Cancel"));
        }
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
}

MsgAnswer QtServices::MsgBox(QWidget* parent, const QString& text, const QString& title,
                             MsgButtons buttons, MsgIcon icon) {
    QMessageBox box(parent);
    SetUpMessageBox(box, text, title, buttons, icon);
    const int answer = box.exec();
    if (buttons == MsgButtons::Ok)
        return MsgAnswer::Ok;
    return answer == QMessageBox::Ok ? MsgAnswer::Ok : MsgAnswer::Cancel;
}

void QtServices::Beep() {
    QApplication::beep();
}

QString QtNameFilter(const QString& filter) {
    // Pairs of description and pattern, separated by "|".
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            QString any;
            for (const QChar c : pattern) {
                if (c.isLetter() && c.toLower() != c.toUpper())
                    any += u'[' + QString(c.toLower()) + QString(c.toUpper()) + u']';
                else
                    any += c;
            }
            patterns << any;
        }
        filters << parts[i] + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return filters.join(QStringLiteral(";;"));
}

void SetUpFileDialog(QFileDialog& dialog, const FileDialogRequest& request) {
    // Qt's own dialog behaves the same on every desktop (the GTK one ignores
    // the case of the filter's letters differently).
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The filter shows as its description, "DATA FILE", without the pattern
    // that makes it match whatever the case.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // Both forms take names of files that do not exist yet: the open form
    // also names new registers, and Open creates a register it does not find.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(request.form == FileDialogRequest::Form::Save ? QFileDialog::AcceptSave
                                                                       : QFileDialog::AcceptOpen);
    if (!request.title.isEmpty())
        dialog.setWindowTitle(request.title);
    if (!request.initDir.isEmpty())
        dialog.setDirectory(request.initDir);
    dialog.setNameFilter(QtNameFilter(request.filter));
    dialog.setDefaultSuffix(request.defaultExt);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
}

std::optional<QString> QtServices::FileDialog(QWidget* parent, const FileDialogRequest& request) {
    QFileDialog dialog(parent);
    SetUpFileDialog(dialog, request);
    // After a cancel selectedFiles() is not empty: only the answer tells.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.first();
}

QString QtServices::RegisterDir() {
    const RegisterPlace place = BuiltRegisterPlace();
    QString home = RegisterHome(place, QCoreApplication::applicationDirPath());
    // The user's data folder may not be there yet at the first start; the
    // program's own folder always is.
    if (place == RegisterPlace::UserData)
        MakeRegisterHome(home);
    return home;
}

void QtServices::EndProgram(int status) {
    // Queued, so that the handler that asked returns first.
    QMetaObject::invokeMethod(
        qApp, [status] { QCoreApplication::exit(status); }, Qt::QueuedConnection);
}
