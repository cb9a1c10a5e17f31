#include "register/NameOrder.h"

#include <QLocale>
#include <QTextBoundaryFinder>

QCollator ListCollator() {
    // The program's own language, Swedish, whatever the user's: the list reads
    // the same on every system, with Å, Ä and Ö after Z also under an English
    // Windows or desktop, and a locale without a language (C or POSIX, usual
    // in containers) does not compare code points (Ärlig before Åberg).
    QCollator collator{QLocale(QLocale::Swedish, QLocale::Sweden)};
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

QString PastAllBeginnings(const QString& typed) {
    return typed + QStringLiteral("\uFFFF\U0010FFFF");
}

int CompareBeginning(const QCollator& collator, const QString& entry,
                     const NameBeginning& beginning) {
    if (collator.compare(entry, beginning.text) < 0)
        return 1;
    if (collator.compare(entry, beginning.pastEnd) >= 0)
        return -1;
    return 0;
}

bool NameBeginsWith(const QCollator& collator, const QString& entry, const QString& typed) {
    const QStringView whole(entry);
    const qsizetype length = typed.size();
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, entry);
    // The beginning as long as the text is the one that matches unless
    // ligatures or characters the collation ignores make the lengths differ.
    if (length <= entry.size()) {
        letters.setPosition(length);
        if (letters.isAtBoundary() && collator.compare(whole.left(length), typed) == 0)
            return true;
        letters.toStart();
    }
    for (qsizetype at = 0; at >= 0; at = letters.toNextBoundary()) {
        const int order = collator.compare(whole.left(at), typed);
        if (order == 0)
            return true;
        // A longer beginning sorts at or after this one: none can equal the
        // text.
        if (order > 0)
            return false;
    }
    return false;
}
