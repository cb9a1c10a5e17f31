#include "exchange/CardFileName.h"

namespace {

// Longer names are cut: some file systems take no more than 255 bytes.
constexpr qsizetype MaxStem = 100;

bool IsSafe(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'_' || c == u'-' || c == u'+' || c == u'.';
}

// Letters of other alphabets (Å, Ö) are kept in a person's name; only what
// a file system or a shell could read otherwise becomes "_".
QString SafeStem(const QString& text, bool letters) {
    QString stem = text.left(MaxStem);
    for (QChar& c : stem) {
        const bool keep =
            IsSafe(c) || (letters && (c.isLetterOrNumber() || c == u' ' || c == u','));
        if (!keep)
            c = u'_';
    }
    // No hidden file, no "." or "..".
    while (stem.startsWith(u'.'))
        stem[0] = u'_';
    return stem.trimmed();
}

} // namespace

QString CardFileName(QByteArrayView uid) {
    QString text = QString::fromUtf8(uid);
    if (text.startsWith(u"urn:uuid:", Qt::CaseInsensitive))
        text = text.mid(9);
    QString stem = SafeStem(text, false);
    if (stem.isEmpty())
        stem = QStringLiteral("kort");
    return stem + QStringLiteral(".vcf");
}

QString KeptCardFileName(const QString& listText, QByteArrayView digest) {
    QString stem = SafeStem(listText, true);
    if (stem.isEmpty() || stem == u",")
        stem = QStringLiteral("namnlös");
    return stem + QStringLiteral(" (") +
           QString::fromLatin1(digest.first(qMin<qsizetype>(8, digest.size()))) +
           QStringLiteral(").vcf");
}
