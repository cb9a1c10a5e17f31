#include "QtServices.h"
#include "frmAdr.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QtServices services;
    frmAdr window(services);
    window.show();
    window.activateWindow();
    return app.exec();
}
