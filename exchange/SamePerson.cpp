/*
 * Decides whether two records are one person: the names must agree, and then either a telephone or
 * e-mail address in common or complete equality settles it.
 */
#include "exchange/SamePerson.h"

QString PhoneKey(QStringView telephone) {
    QString digits;
    digits.reserve(telephone.size());
    for (QChar c : telephone)
        if (c >= u'0' && c <= u'9')
            digits += c;
    const QStringView text = telephone.trimmed();
    // Where the national number begins in digits, or -1 without a country code. The plus sign is
    // looked for in the text because digits has lost it; a bare "46..." stays as it is.
    qsizetype national = -1;
    if (text.startsWith(u'+') && digits.startsWith(u"46"))
        national = 2;
    else if (digits.startsWith(u"0046"))
        national = 4;
    if (national < 0)
        return digits;
    // "+46 (0)70 ..." writes the 0 of the Swedish number as well.
    if (digits.size() > national && digits[national] == u'0')
        ++national;
    // "+46 (0)70-222 22 22" has the digits 460702222222; national goes from 2 to 3, and the key is
    // 0702222222.
    return u'0' + digits.mid(national);
}

namespace {

bool SameNames(const QCollator& collator, const AdressPost& a, const AdressPost& b) {
    return collator.compare(a.EfterNamn, b.EfterNamn) == 0 &&
           collator.compare(a.FörNamn, b.FörNamn) == 0;
}

bool SameContact(const AdressPost& a, const AdressPost& b) {
    // Two missing telephones must not count as a match, so an empty key is ruled out first; the
    // e-mail test below does the same.
    const QString phone = PhoneKey(a.Tel);
    if (!phone.isEmpty() && phone == PhoneKey(b.Tel))
        return true;
    return !a.Email.isEmpty() && a.Email.compare(b.Email, Qt::CaseInsensitive) == 0;
}

bool SameFields(const AdressPost& a, const AdressPost& b) {
    return a.EfterNamn == b.EfterNamn && a.FörNamn == b.FörNamn && a.Adress == b.Adress &&
           a.Tel == b.Tel && a.Email == b.Email && a.Ort == b.Ort && a.PostNr == b.PostNr;
}

} // namespace

bool SamePerson(const QCollator& collator, const AdressPost& a, QByteArrayView commentA,
                const AdressPost& b, QByteArrayView commentB) {
    if (!SameNames(collator, a, b))
        return false;
    // Full equality catches records with neither telephone nor e-mail address, which SameContact
    // never matches.
    return SameContact(a, b) || (SameFields(a, b) && commentA == commentB);
}
