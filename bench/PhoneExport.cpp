/*
 * Builds the text of a vCard file with the wanted number of made-up people. One random generator,
 * seeded from that number, supplies names, telephone numbers and addresses, while the card's index
 * alone decides its vCard version and which optional properties it gets. All draws come from one
 * stream, so adding, dropping or moving one changes the cards after it as well. Zero people give
 * an empty result.
 */
#include "bench/PhoneExport.h"

#include "bench/Random.h"

#include <QString>
#include <QStringList>

#include <array>

namespace {

const QStringList Surnames = {"Andersson", "Johansson", "Karlsson",  "Nilsson",   "Eriksson",
                              "Larsson",   "Olsson",    "Persson",   "Svensson",  "Öberg",
                              "Åkesson",   "Ström",     "Lindqvist", "Bäckström", "Sjögren"};
const QStringList GivenNames = {"Anna", "Erik",  "Lars",   "Karin", "Åsa",  "Göran", "Märta", "Per",
                                "Olle", "Björn", "Ingrid", "Sören", "Lena", "Nils",  "Maja"};
const QStringList Streets = {"Storgatan", "Kungsgatan", "Drottninggatan", "Västra Långgatan",
                             "Ängsvägen", "Björkvägen", "Sjövägen",       "Industrigatan"};
const QStringList Towns = {"Stockholm", "Göteborg", "Malmö",  "Uppsala",
                           "Umeå",      "Luleå",    "Örebro", "Västerås"};

// Bytes from 33 to 126 except '=' stay as they are and the rest become =XX, spaces and line breaks
// too: "Åsa" gives =C3=85sa and a newline =0A.
QByteArray QuotedPrintable(const QString& text) {
    QByteArray out;
    for (const char c : text.toUtf8()) {
        // Where char is signed the bytes of Å are negative, but the range test and the hex number
        // need 0 to 255.
        const auto b = static_cast<unsigned char>(c);
        if (b > 32 && b < 127 && b != '=')
            out += c;
        else
            out += '=' + QByteArray::number(b, 16).toUpper().rightJustified(2, '0');
    }
    return out;
}

QByteArray Digits(Random& r, int count) {
    QByteArray digits;
    for (int i = 0; i < count; ++i)
        digits += char('0' + r.Below(10));
    return digits;
}

} // namespace

QByteArray PhoneExport(int people) {
    // The count is part of the seed, so an export of 500 people is not simply the beginning of one
    // of 5000.
    Random r(0x70'40'0e'78ULL + quint64(people));
    QByteArray photo;
    // 2000 base64 characters, as many as 1500 bytes of picture take. They are drawn once and
    // shared by the photos in the file.
    for (int i = 0; i < 1500 * 4 / 3; ++i)
        photo += "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"[r.Below(64)];
    QByteArray out;
    for (int i = 0; i < people; ++i) {
        const QString surname = r.Pick(Surnames);
        const QString given = r.Pick(GivenNames);
        const QByteArray tel =
            "07" + Digits(r, 1) + "-" + Digits(r, 3) + " " + Digits(r, 2) + " " + Digits(r, 2);
        // The index keeps the addresses apart when two people draw the same name.
        const QByteArray email = (given.toLower() + u'.' + surname.toLower()).toUtf8() +
                                 QByteArray::number(i) + "@example.se";
        const QString street = r.Pick(Streets) + u' ' + QString::number(1 + r.Below(80));
        const QString town = r.Pick(Towns);
        const QByteArray code = Digits(r, 3) + " " + Digits(r, 2);
        out += "BEGIN:VCARD\r\n";
        // Only multiples of 5 come in here, so i % 4 below means every 20th card, i % 2 every 10th
        // and i % 7 every 35th.
        if (i % 5 == 0) {
            out += "VERSION:2.1\r\nN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:" +
                   QuotedPrintable(surname) + ';' + QuotedPrintable(given) + ";;;\r\n";
            out += "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:" +
                   QuotedPrintable(given + u' ' + surname) + "\r\n";
            out += "TEL;CELL;PREF:" + tel + "\r\n";
            if (i % 4 == 0)
                out += "TEL;HOME:08-" + Digits(r, 3) + " " + Digits(r, 2) + "\r\n";
            out += "EMAIL;HOME:" + email + "\r\n";
            if (i % 2 == 0)
                out += "ADR;HOME;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:;;" +
                       QuotedPrintable(street) + ';' + QuotedPrintable(town) + ";;" + code +
                       ";Sverige\r\n";
            if (i % 7 == 0)
                out += "NOTE;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:" +
                       QuotedPrintable(QStringLiteral("Träffades på mässan.\nRing efter 17.")) +
                       "\r\n";
        } else {
            out += "VERSION:3.0\r\nN:" + surname.toUtf8() + ';' + given.toUtf8() + ";;;\r\n";
            out += "FN:" + (given + u' ' + surname).toUtf8() + "\r\n";
            out += "TEL;type=CELL:" + tel + "\r\n";
            if (i % 4 == 1)
                out += "item1.TEL:08-" + Digits(r, 3) + " " + Digits(r, 2) +
                       "\r\nitem1.X-ABLabel:_$!<Home>!$_\r\n";
            if (i % 3 != 0)
                out += "EMAIL;type=INTERNET:" + email + "\r\n";
            if (i % 3 == 1)
                out += "ADR;type=HOME:;;" + street.toUtf8() + ';' + town.toUtf8() + ";;" + code +
                       ";Sverige\r\n";
            if (i % 6 == 1)
                out += "ORG:" + surname.toUtf8() + " AB;Ekonomi\r\n";
            // Months 01 to 09 and days 10 to 19 exist in every year, so no draw makes an
            // impossible date.
            if (i % 8 == 1)
                out += "BDAY:19" + Digits(r, 2) + "-0" + QByteArray::number(1 + r.Below(9)) + "-1" +
                       Digits(r, 1) + "\r\n";
            // The doubled backslashes leave \n and \, in the file, the escapes of vCard 3.0 for a
            // line break and a comma.
            if (i % 9 == 1)
                out += "NOTE:Beställer semlor\\nvarje februari\\, alltid 12.\r\n";
            if (i % 400 == 1) {
                out += "PHOTO;ENCODING=b;TYPE=JPEG:" + photo.first(74) + "\r\n";
                // A continuation line starts with a space, which with 74 characters makes 75.
                // After the first 74 characters the photo takes 27 such lines, the last with 2
                // characters.
                for (qsizetype at = 74; at < photo.size(); at += 74)
                    out += ' ' + photo.mid(at, 74) + "\r\n";
            }
        }
        out += "END:VCARD\r\n";
    }
    return out;
}
