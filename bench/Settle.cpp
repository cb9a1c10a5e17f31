#include "bench/Settle.h"

#include <QCoreApplication>

void Settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // What the first pass delivered may have posted more (a layout that
    // schedules a paint).
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}
