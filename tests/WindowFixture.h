#pragma once

// A real frmAdr on the offscreen platform, with fake services and a register
// directory of its own.

#include "FakeServices.h"
#include "RegisterFixture.h"
#include "frmAdr.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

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
