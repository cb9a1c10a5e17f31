#include "window/toolkit/LightPalette.h"

#include <QStyle>
#include <QStyleFactory>

#include <memory>

QPalette LightSystemPalette() {
    // Qt's own light palette, the same on every desktop and in every Qt
    // build (the Fusion style is always there), rather than colours of ours.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    if (!fusion)
        return QPalette(QColor(239, 239, 239));
    return fusion->standardPalette();
}
