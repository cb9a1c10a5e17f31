#include "CachingStyle.h"

#include <QApplication>
#include <QDataStream>
#include <QIODevice>
#include <QPaintDevice>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>

#include <cmath>

namespace {

// A few hundred frames of text boxes and scroll bars, in bytes.
constexpr int CacheBytes = 4 * 1024 * 1024;

// What the style's drawing of a part can depend on, besides the part.
QByteArray Key(char part, const QStyleOption& option, const QPainter& painter) {
    QByteArray key;
    QDataStream out(&key, QIODevice::WriteOnly);
    out << qint8(part) << option.rect.size() << quint32(option.state) << qint8(option.direction)
        << option.palette.cacheKey() << quint32(painter.renderHints()) << painter.pen()
        << painter.brush() << painter.font();
    return key;
}

} // namespace

bool DrawsFromOptionsAlone(const QStyle& style) {
    const QString name = style.name();
    return name.compare(u"fusion", Qt::CaseInsensitive) == 0 ||
           name.compare(u"windows", Qt::CaseInsensitive) == 0;
}

CachingStyle* CachingStyle::Instance() {
    static QPointer<CachingStyle> instance;
    if (!instance) {
        instance = new CachingStyle;
        instance->setParent(qApp);
    }
    return instance;
}

CachingStyle::CachingStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), m_images(CacheBytes) {
    m_baseDrawsFromOptions = DrawsFromOptionsAlone(*baseStyle());
}

bool CachingStyle::Caches(const QPainter* painter) const {
    if (!m_baseDrawsFromOptions || !painter->isActive())
        return false;
    const QTransform& t = painter->worldTransform();
    return painter->device()->devicePixelRatio() == 1.0 && t.type() <= QTransform::TxTranslate &&
           t.dx() == std::round(t.dx()) && t.dy() == std::round(t.dy()) &&
           painter->opacity() == 1.0 &&
           painter->compositionMode() == QPainter::CompositionMode_SourceOver;
}

const QImage& CachingStyle::Cached(const QByteArray& key, QSize size, const QPainter& like,
                                   const std::function<void(QPainter&)>& draw) const {
    if (const QImage* image = m_images.object(key))
        return *image;
    auto* image = new QImage(size, QImage::Format_ARGB32_Premultiplied);
    image->fill(Qt::transparent);
    {
        QPainter painter(image);
        painter.setRenderHints(like.renderHints());
        painter.setPen(like.pen());
        painter.setBrush(like.brush());
        painter.setFont(like.font());
        draw(painter);
    }
    const qsizetype bytes = image->sizeInBytes();
    m_images.insert(key, image, int(qMin<qsizetype>(bytes, CacheBytes)));
    return *m_images.object(key);
}

void CachingStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (element != PE_PanelLineEdit || !frame || !Caches(painter) || option->rect.isEmpty()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    QByteArray key = Key('e', *option, *painter);
    key += QByteArray::number(frame->lineWidth) + ',' + QByteArray::number(frame->midLineWidth) +
           ',' + QByteArray::number(int(frame->features));
    QStyleOptionFrame at(*frame);
    at.rect.moveTo(0, 0);
    const QImage& image = Cached(key, option->rect.size(), *painter, [&](QPainter& p) {
        baseStyle()->drawPrimitive(element, &at, &p, widget);
    });
    painter->drawImage(option->rect.topLeft(), image);
}

void CachingStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar || !Caches(painter) || option->rect.isEmpty() ||
        !(bar->subControls & SC_ScrollBarSlider)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // Each part from an image of its own, in the style's order: the groove,
    // the same wherever the slider is; the slider, the same at any place of
    // the same length; then the arrow buttons, which may overlap its ends.
    // Each image holds a part drawn over nothing, with a margin for what the
    // style draws past the part's edges, so that copying it over the parts
    // before it gives what drawing it there gives.
    const QByteArray key = Key('s', *option, *painter) + QByteArray::number(int(bar->orientation)) +
                           ',' + QByteArray::number(int(bar->activeSubControls)) + ',' +
                           QByteArray::number(bar->sliderValue == bar->minimum) + ',' +
                           QByteArray::number(bar->sliderValue == bar->maximum) + ',' +
                           QByteArray::number(bar->minimum == bar->maximum);
    QStyleOptionSlider part(*bar);
    part.rect.moveTo(0, 0);
    const auto draw = [&](SubControls controls, QRect area) {
        area &= option->rect;
        if (area.isEmpty())
            return;
        const QPoint offset = area.topLeft() - option->rect.topLeft();
        part.subControls = controls;
        const QByteArray partKey = key + ',' + QByteArray::number(int(controls)) + ',' +
                                   QByteArray::number(area.width()) + ',' +
                                   QByteArray::number(area.height());
        const QImage& image = Cached(partKey, area.size(), *painter, [&](QPainter& p) {
            p.translate(-offset);
            baseStyle()->drawComplexControl(control, &part, &p, widget);
        });
        painter->drawImage(area.topLeft(), image);
    };
    const auto around = [&](SubControl control) {
        constexpr int Margin = 2;
        return subControlRect(CC_ScrollBar, bar, control, widget)
            .adjusted(-Margin, -Margin, Margin, Margin);
    };
    draw(bar->subControls & ~(SC_ScrollBarSlider | SC_ScrollBarSubLine | SC_ScrollBarAddLine),
         option->rect);
    for (const SubControl over : {SC_ScrollBarSlider, SC_ScrollBarSubLine, SC_ScrollBarAddLine})
        if (bar->subControls & over)
            draw(over, around(over));
}
