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
    const QString name = baseStyle()->name();
    m_baseDrawsFromOptions = name.compare(u"fusion", Qt::CaseInsensitive) == 0 ||
                             name.compare(u"windows", Qt::CaseInsensitive) == 0;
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

const QImage& CachingStyle::Cached(const QByteArray& key, QSize size,
                                   const std::function<void(QPainter&)>& draw) const {
    if (const QImage* image = m_images.object(key))
        return *image;
    auto* image = new QImage(size, QImage::Format_ARGB32_Premultiplied);
    image->fill(Qt::transparent);
    {
        QPainter painter(image);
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
    const QImage& image = Cached(key, option->rect.size(), [&](QPainter& p) {
        p.setRenderHints(painter->renderHints());
        p.setPen(painter->pen());
        p.setBrush(painter->brush());
        p.setFont(painter->font());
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
    // The groove from the image, which is the same wherever the slider is;
    // the slider and then the arrow buttons, which may overlap its ends,
    // drawn over it as the style orders them.
    QByteArray key = Key('s', *option, *painter);
    key += QByteArray::number(int(bar->orientation)) + ',' +
           QByteArray::number(int(bar->subControls)) + ',' +
           QByteArray::number(int(bar->activeSubControls)) + ',' +
           QByteArray::number(bar->sliderValue == bar->minimum) + ',' +
           QByteArray::number(bar->sliderValue == bar->maximum) + ',' +
           QByteArray::number(bar->minimum == bar->maximum);
    QStyleOptionSlider rest(*bar);
    rest.rect.moveTo(0, 0);
    rest.subControls &= ~(SC_ScrollBarSlider | SC_ScrollBarSubLine | SC_ScrollBarAddLine);
    const QImage& image = Cached(key, option->rect.size(), [&](QPainter& p) {
        p.setRenderHints(painter->renderHints());
        p.setPen(painter->pen());
        p.setBrush(painter->brush());
        p.setFont(painter->font());
        baseStyle()->drawComplexControl(control, &rest, &p, widget);
    });
    painter->drawImage(option->rect.topLeft(), image);
    QStyleOptionSlider over(*bar);
    over.subControls = SC_ScrollBarSlider;
    baseStyle()->drawComplexControl(control, &over, painter, widget);
    over.subControls = bar->subControls & (SC_ScrollBarSubLine | SC_ScrollBarAddLine);
    if (over.subControls)
        baseStyle()->drawComplexControl(control, &over, painter, widget);
}
