#include "AppIcon.h"

#include <QPixmap>

#include "AdressIcon.xpm"

QIcon AppIcon() {
    return QIcon(QPixmap(AdressIconXpm));
}
