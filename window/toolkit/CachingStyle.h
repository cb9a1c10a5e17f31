#pragma once

#include <QBrush>
#include <QCache>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QProxyStyle>

#include <array>
#include <functional>

// The application's style, but the frame of a text box and the groove and
// arrows of a scroll bar are drawn once and then copied from an image. A
// search keystroke that selects another person repaints every record box and
// the list's scroll bar; in Fusion their antialiased rounded frames and
// gradients cost more than the texts in them. What is copied is what the
// style drew, for the same size, state and palette, so nothing looks
// different: the images are used only where a copy lands on whole pixels
// (no scaling, no rotation, a device pixel ratio of 1) and only over the
// styles that draw from the option alone (Fusion, Windows); with any other
// style, or where a copy would not be exact, the style draws as before.
// Whether style is one of Qt's styles built on its common painting (Fusion,
// Windows), which draw each part from its option alone.
bool DrawsFromOptionsAlone(const QStyle& style);

class CachingStyle final : public QProxyStyle {
    Q_OBJECT
public:
    // One for the application, made on first use.
    static CachingStyle* Instance();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;

    // What an image was drawn for, as plain numbers. Serialising the option
    // and the painter's state into bytes, as a key, cost as much as copying
    // the image; these are built and hashed in a fraction of that.
    struct Key {
        std::array<qint64, 24> values{};
        int used = 0;
        void Add(qint64 value) { values.at(size_t(used++)) = value; }
        friend bool operator==(const Key& a, const Key& b) {
            return a.used == b.used && a.values == b.values;
        }
        friend size_t qHash(const Key& key, size_t seed = 0) {
            return qHashBits(key.values.data(), sizeof(qint64) * size_t(key.used), seed);
        }
    };

private:
    // The painter's pen, brush and font an image was drawn with count in
    // the key by their hashes alone, and are compared in full here.
    struct Entry {
        QImage image;
        QPen pen;
        QBrush brush;
        QFont font;
    };

    CachingStyle();
    bool Caches(const QPainter* painter) const;
    // The image under key, drawn by draw on a painter set up as like is
    // when it is not there yet.
    const QImage& Cached(const Key& key, QSize size, const QPainter& like,
                         const std::function<void(QPainter&)>& draw) const;

    bool m_baseDrawsFromOptions;
    mutable QCache<Key, Entry> m_images;
};
