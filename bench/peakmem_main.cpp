// Starts the window on the register in a directory, as the program starts on
// the one beside it, waits until it is listed and painted, and prints the
// process's peak memory: "<VmHWM KiB> <entries listed>", the list in order
// whole.
#include "bench/PeakMemory.h"
#include "bench/Settle.h"
#include "tests/FakeServices.h"
#include "window/frmAdr.h"

#include <QApplication>
#include <QDeadlineTimer>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));

    FakeServices services;
    services.programDir = QString::fromLocal8Bit(argv[1]);
    frmAdr window(services);
    window.show();
    window.activateWindow();
    QDeadlineTimer deadline(30'000);
    while (!window.Activated && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    Settle();
    if (!window.Activated || !services.boxes.isEmpty()) {
        std::fprintf(stderr, "the window did not start: %s\n",
                     services.boxes.isEmpty() ? "no activation"
                                              : qPrintable(services.boxes.first().text));
        return 1;
    }
    // A long list's order from its thread is put in place at the first read
    // of a row between its ends: its peak counts too.
    window.AdressLista->FinishOrder();
    Settle();
    std::printf("%lld %d\n", static_cast<long long>(PeakResidentKiB()),
                window.AdressLista->ListCount());
    return 0;
}
