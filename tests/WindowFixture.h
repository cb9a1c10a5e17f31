#pragma once

// A real frmAdr on the offscreen platform, with fake services and a register
// directory of its own.

#include "tests/FakeServices.h"
#include "tests/RegisterFixture.h"
#include "window/frmAdr.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

inline QStringList ListTexts(const ListBox& list) {
    QStringList texts;
    for (int i = 0; i < list.ListCount(); ++i)
        texts << list.List(i);
    return texts;
}

// A control of the window by its designer's name ("EfterNamn", "OkButton").
inline QWidget* ControlNamed(frmAdr& w, const QString& name) {
    return w.findChild<QWidget*>(name, Qt::FindChildrenRecursively);
}

// Add, Edit and Delete shown, OK and Cancel hidden, the file menu and its
// items enabled.
inline bool InBrowseMode(const frmAdr& w) {
    const QList<QAction*> items = w.FileMenu->actions();
    return w.AddButton->isVisible() && w.EditButton->isVisible() && w.DeleteButton->isVisible() &&
           !w.OkButton->isVisible() && !w.CancelButton->isVisible() &&
           w.FileMenu->menuAction()->isEnabled() &&
           std::all_of(items.cbegin(), items.cend(), [](QAction* a) { return a->isEnabled(); });
}

class WindowFixture {
public:
    WindowFixture() { services.programDir = dir.path(); }

    QString DataPath() const { return dir.filePath(QStringLiteral("Adress.dat")); }
    QString CommentPath() const { return dir.filePath(QStringLiteral("Adress.cmt")); }

    void WriteDefaultRegister(const QList<FixtureRecord>& records) {
        WriteRegister(DataPath(), CommentPath(), records);
    }

    // Creates, shows and activates the window, as the program does at start.
    frmAdr& Start() {
        window = std::make_unique<frmAdr>(services);
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("window did not become active");
        QCoreApplication::processEvents();
        return *window;
    }

    QTemporaryDir dir;
    FakeServices services;
    std::unique_ptr<frmAdr> window;
};
