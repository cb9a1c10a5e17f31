/*
 * Picks the default register's folder from a compile-time choice and creates it on request;
 * working out the path creates nothing.
 */
#include "register/RegisterHome.h"

#include <QDir>
#include <QStandardPaths>

RegisterPlace BuiltRegisterPlace() {
#ifdef ADRESS_REGISTER_IN_USER_DATA
    return RegisterPlace::UserData;
#else
    return RegisterPlace::BesideProgram;
#endif
}

QString RegisterHome(RegisterPlace place, const QString& programDir) {
    if (place == RegisterPlace::BesideProgram)
        return QDir::cleanPath(QDir(programDir).absolutePath());
    // $XDG_DATA_HOME, else ~/.local/share (on Windows the user's AppData).
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir::cleanPath(data + QStringLiteral("/Adress Register"));
}

bool MakeRegisterHome(const QString& home) {
    // mkpath also makes missing parent folders and returns true when the folder already exists, so
    // repeated calls do no harm.
    return QDir().mkpath(home);
}
