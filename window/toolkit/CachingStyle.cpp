#include "window/toolkit/CachingStyle.h"

#include <QApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>

#include <cmath>

namespace {

// A few hundred frames of text boxes and scroll bars, in bytes.
constexpr int CacheBytes = 4 * 1024 * 1024;

// What the style's drawing of a part can depend on, besides the part. The
// painter's pen, brush and font count by their hashes here, and in full in
// the image's entry.
CachingStyle::Key KeyOf(char part, const QStyleOption& option, const QPainter& painter) {
    CachingStyle::Key key;
    key.Add(part);
    key.Add(option.rect.width());
    key.Add(option.rect.height());
    key.Add(quint32(option.state));
    key.Add(option.direction);
    key.Add(option.palette.cacheKey());
    key.Add(quint32(painter.renderHints()));
    const QPen& pen = painter.pen();
    key.Add(qint64(pen.color().rgba64()));
    key.Add(qint64(qHash(pen.widthF())) ^ (qint64(pen.style()) << 32));
    key.Add(qint64(painter.brush().color().rgba64()) ^ qint64(painter.brush().style()));
    key.Add(qint64(qHash(painter.font())));
    return key;
}

// Qt's raster engine hands a copy of 96 lines or more to its thread pool in
// bands and waits for them; waking the pool for one scroll bar costs more
// than the copy itself, and more still on a busy machine. Copies of fewer
// lines are done at once.
constexpr int BandLines = 64;

void DrawInBands(QPainter* painter, QPoint at, const QImage& image) {
    for (int y = 0; y < image.height(); y += BandLines)
        painter->drawImage(at + QPoint(0, y), image,
                           QRect(0, y, image.width(), qMin(BandLines, image.height() - y)));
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

const QImage& CachingStyle::Cached(const Key& key, QSize size, const QPainter& like,
                                   const std::function<void(QPainter&)>& draw) const {
    if (const Entry* entry = m_images.object(key); entry && entry->pen == like.pen() &&
                                                   entry->brush == like.brush() &&
                                                   entry->font == like.font())
        return entry->image;
    auto* entry = new Entry{QImage(size, QImage::Format_ARGB32_Premultiplied), like.pen(),
                            like.brush(), like.font()};
    entry->image.fill(Qt::transparent);
    {
        QPainter painter(&entry->image);
        painter.setRenderHints(like.renderHints());
        painter.setPen(like.pen());
        painter.setBrush(like.brush());
        painter.setFont(like.font());
        draw(painter);
    }
    const qsizetype bytes = entry->image.sizeInBytes();
    m_images.insert(key, entry, int(qMin<qsizetype>(bytes, CacheBytes)));
    return m_images.object(key)->image;
}

void CachingStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (element != PE_PanelLineEdit || !frame || !Caches(painter) || option->rect.isEmpty()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    Key key = KeyOf('e', *option, *painter);
    key.Add(frame->lineWidth);
    key.Add(frame->midLineWidth);
    key.Add(int(frame->features));
    QStyleOptionFrame at(*frame);
    at.rect.moveTo(0, 0);
    const QImage& image = Cached(key, option->rect.size(), *painter, [&](QPainter& p) {
        baseStyle()->drawPrimitive(element, &at, &p, widget);
    });
    DrawInBands(painter, option->rect.topLeft(), image);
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
    Key key = KeyOf('s', *option, *painter);
    key.Add(bar->orientation);
    key.Add(int(bar->activeSubControls));
    key.Add(bar->sliderValue == bar->minimum);
    key.Add(bar->sliderValue == bar->maximum);
    key.Add(bar->minimum == bar->maximum);
    QStyleOptionSlider part(*bar);
    part.rect.moveTo(0, 0);
    const auto draw = [&](SubControls controls, QRect area) {
        area &= option->rect;
        if (area.isEmpty())
            return;
        const QPoint offset = area.topLeft() - option->rect.topLeft();
        part.subControls = controls;
        Key partKey = key;
        partKey.Add(int(controls));
        partKey.Add(area.width());
        partKey.Add(area.height());
        const QImage& image = Cached(partKey, area.size(), *painter, [&](QPainter& p) {
            p.translate(-offset);
            baseStyle()->drawComplexControl(control, &part, &p, widget);
        });
        DrawInBands(painter, area.topLeft(), image);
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
