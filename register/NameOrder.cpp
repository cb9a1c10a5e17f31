#include "NameOrder.h"

#include <QLocale>

QCollator ListCollator() {
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

QString ListEntryText(QStringView surname, QStringView firstName) {
    static constexpr QStringView Separator = u", ";
    // One allocation of the exact size: a full register builds 32767 of these
    // before its first paint.
    QString text(surname.size() + Separator.size() + firstName.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (QStringView part : {surname, Separator, firstName}) {
        std::copy(part.begin(), part.end(), out);
        out += part.size();
    }
    return text;
}
