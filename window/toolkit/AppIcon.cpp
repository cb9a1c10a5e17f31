#include "window/toolkit/AppIcon.h"

#include <QSize>
#include <QString>

QIcon AppIcon() {
    // Drawn at each size from icons/adressregister.svg, so that small sizes
    // stay sharp and large ones are not blown up from a small picture.
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/adressregister-%1.png").arg(size), QSize(size, size));
    return icon;
}
