// Where the default register is kept: beside the program for a portable
// installation, in each user's own data folder for a system one.
#include "register/RegisterHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TestRegisterHome : public QObject {
    Q_OBJECT
private slots:
    void home_data() {
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("xdgDataHome"); // relative to the test's folder; "-": unset
        QTest::addColumn<QString>("home");        // relative to the test's folder
        QTest::addColumn<QString>("expected");    // relative to the test's folder
        const int beside = int(RegisterPlace::BesideProgram);
        [[maybe_unused]] const int user = int(RegisterPlace::UserData); // Linux rows only
        QTest::newRow("beside the program") << beside << "data"
                                            << "anna"
                                            << "program/bin";
#ifndef Q_OS_WIN
        // A system installation is a Linux one: XDG_DATA_HOME names the folder.
        QTest::newRow("XDG_DATA_HOME") << user << "data"
                                       << "anna"
                                       << "data/Adress Register";
        // Two users of one machine have two registers.
        QTest::newRow("no XDG_DATA_HOME") << user << "-"
                                          << "anna"
                                          << "anna/.local/share/Adress Register";
        QTest::newRow("another user") << user << "-"
                                      << "bo"
                                      << "bo/.local/share/Adress Register";
#endif
    }
    void home() {
        QFETCH(int, place);
        QFETCH(QString, xdgDataHome);
        QFETCH(QString, home);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldData = qgetenv("XDG_DATA_HOME");
        qputenv("HOME", QFile::encodeName(dir.filePath(home)));
        if (xdgDataHome == u"-")
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(xdgDataHome)));
        const QString found = RegisterHome(RegisterPlace(place), dir.filePath("program/bin"));
        qputenv("HOME", oldHome);
        qputenv("XDG_DATA_HOME", oldData);
        QCOMPARE(found, dir.filePath(expected));

        // Made at the first start, with the folders above it.
        QVERIFY(MakeRegisterHome(found));
        QVERIFY(QFileInfo(found).isDir());
        QVERIFY(MakeRegisterHome(found));
    }
};

QTEST_GUILESS_MAIN(TestRegisterHome)
#include "test_register_home.moc"
