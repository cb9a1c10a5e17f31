/*
 * Reads a vCard file that holds one person, and writes a changed record back into it with the
 * other lines left byte for byte. ReadVdirCard cuts the file into content lines, noting where each
 * lies, then has WalkVCards tell which of them hold the register's fields and ReadCardPerson give
 * the values. CardForRecord compares those values with a record and copies or replaces line by
 * line. It needs the very bytes the VdirCard was read from, since the lines are positions in them.
 */
#include "exchange/VdirCard.h"

#include "exchange/CardText.h"
#include "exchange/FormatMessages.h"
#include "exchange/PersonVCard.h"
#include "exchange/VCard.h"
#include "register/Cp1252.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QHash>

namespace {

// The line being read: where it lies, and its bytes while they are few
// enough to be read as text.
struct Pending {
    CardLine line;
    QByteArray text;
    // Once set, text stays empty while line.size still grows, so the line can be copied back by
    // its position.
    bool tooLong = false;
    bool open = false;
};

QByteArray NameOf(QByteArrayView firstLine) {
    qsizetype end = 0;
    while (end < firstLine.size() && firstLine[end] != ':' && firstLine[end] != ';' &&
           firstLine[end] != '\r' && firstLine[end] != '\n')
        ++end;
    // "item1.tel;type=CELL:070" stops at the first ";" and loses its group, which leaves "TEL".
    QByteArrayView name = firstLine.first(end);
    if (const qsizetype dot = name.lastIndexOf('.'); dot >= 0)
        name = name.sliced(dot + 1);
    return name.toByteArray().trimmed().toUpper();
}

// A content line's bytes as one line: its folds undone, its line end gone.
QByteArray Unfolded(QByteArrayView raw) {
    QByteArray out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n')
                ++i;
            if (i + 1 < raw.size() && (raw[i + 1] == ' ' || raw[i + 1] == '\t'))
                ++i; // the fold's space or tab
            continue;
        }
        out += c;
    }
    return out;
}

// The boxes' properties that a card cannot be read without.
bool IsBoxProperty(QByteArrayView name) {
    return name == "N" || name == "FN" || name == "ADR" || name == "TEL" || name == "EMAIL" ||
           name == "NOTE";
}

bool AllComponentsEmpty(const QByteArray& value) {
    // A value such as ";;;;;;" counts as empty, so an ADR line without content is not taken for
    // the address, even if it is marked as preferred.
    for (const char c : value) {
        if (c != ';' && c != ' ')
            return false;
    }
    return true;
}

} // namespace

QByteArray CardDigest(QByteArrayView bytes) {
    // The same form as the digest ReadVdirCard gathers chunk by chunk, so the two are equal for
    // equal bytes.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

std::variant<VdirCard, CardUnreadable> ReadVdirCard(QIODevice& file) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    VdirCard card;
    QByteArray kept;            // the lines read as text, for the vCard reader
    QHash<int, int> lineOfKept; // the kept text's line number (from 1) -> card.lines index
    int keptLines = 0;
    bool anyCr = false;
    bool tooLongBox = false;
    bool unreadableUid = false;
    Pending pending;

    // Called when the next content line begins and once more at the end of the file: a line is
    // complete only when what follows it is no fold.
    const auto finish = [&] {
        if (!pending.open)
            return;
        const int index = int(card.lines.size());
        card.lines.append(pending.line);
        if (pending.tooLong) {
            // A long PHOTO only stays out of the kept text. A line the boxes need, or the UID,
            // cannot be passed over like that, so the card is refused further down.
            tooLongBox |= IsBoxProperty(pending.line.name) || pending.line.name == "UID";
        } else {
            // WalkVCards numbers a property by its first physical line in the kept text. With 4
            // lines kept, a NOTE folded over 3 lines is entered as 5 and the count goes to 7. A
            // long line left out shifts these numbers from the file's, hence the map.
            lineOfKept.insert(keptLines + 1, index);
            keptLines += int(pending.text.count('\n'));
            // Just the file's last line can lack a break. The one added here is in the kept text
            // alone: line.size, stored above, still matches the file.
            if (!pending.text.endsWith('\n')) {
                pending.text += '\n';
                ++keptLines;
            }
            if (pending.line.name == "UID") {
                const QByteArray line = Unfolded(pending.text);
                const qsizetype colon = ValueColon(line);
                if (colon < 0)
                    unreadableUid = true;
                else
                    card.uid = line.sliced(colon + 1).trimmed();
            }
            kept += pending.text;
        }
        pending = Pending();
    };

    qint64 offset = 0;
    bool atLineStart = true;
    QByteArray head; // the start of the physical line that begins a content line
    for (;;) {
        const QByteArray chunk = file.read(1 << 16);
        if (chunk.isEmpty()) {
            if (!file.atEnd())
                return CardUnreadable{file.errorString()};
            break;
        }
        hash.addData(chunk);
        qsizetype i = 0;
        while (i < chunk.size()) {
            if (atLineStart) {
                // Whether a line goes on is seen at the first byte of the next one, which may lie
                // in the next chunk, so atLineStart and pending outlive the chunk. A space or tab
                // at the very start of the file has no line to continue and begins one.
                const bool folded = chunk[i] == ' ' || chunk[i] == '\t';
                if (!folded || !pending.open) {
                    finish();
                    pending.open = true;
                    pending.line.at = offset + i;
                    head.clear();
                }
                atLineStart = false;
            }
            const qsizetype newline = chunk.indexOf('\n', i);
            const qsizetype end = newline < 0 ? chunk.size() : newline + 1;
            const QByteArrayView piece(chunk.constData() + i, end - i);
            // The name is taken once its end is in sight: if a chunk stops after "TE", naming the
            // line at once would lose the "L". The head is gathered apart from the text because a
            // line that is too long drops its text but still needs its name.
            if (pending.line.name.isEmpty() && head.size() < 256) {
                head += piece.first(qMin<qsizetype>(piece.size(), 256 - head.size()));
                if (head.contains(':') || head.contains(';') || newline >= 0)
                    pending.line.name = NameOf(head);
            }
            pending.line.size += piece.size();
            if (!pending.tooLong) {
                if (pending.text.size() + piece.size() > MaxReadCardLine) {
                    pending.tooLong = true;
                    pending.text.clear();
                } else {
                    pending.text += piece;
                }
            }
            if (newline >= 0) {
                anyCr |= newline > 0 && chunk[newline - 1] == '\r';
                atLineStart = true;
            }
            i = end;
        }
        offset += chunk.size();
    }
    // A last line without a colon, semicolon or break has not been named in the loop.
    if (pending.open && pending.line.name.isEmpty())
        pending.line.name = NameOf(head);
    finish();
    card.digest = hash.result().toHex();
    card.lfOnly = !anyCr;

    if (tooLongBox)
        return CardUnreadable{
            QCoreApplication::translate("adress", "A line of the card is too long to read.")};
    // Tested before anything is decoded, as a bad byte would otherwise turn into U+FFFD unnoticed.
    // Lines left out for their length are not tested.
    if (!QByteArrayView(kept).isValidUtf8())
        return CardUnreadable{QCoreApplication::translate("adress", "The card is not UTF-8.")};
    if (unreadableUid || card.uid.isEmpty())
        return CardUnreadable{QCoreApplication::translate("adress", "The card has no UID.")};

    // Which lines hold what the boxes show, as the import chooses them.
    QList<ReadFault> faults;
    int cards = 0;
    int phoneRank = 0;
    int emailRank = 0;
    int addressRank = 0;
    bool group = false;
    WalkVCards(
        kept,
        [&](VCardCard&& read) {
            // Further cards are counted for the refusal below, but must not move the line indexes
            // of the first.
            if (++cards > 1)
                return;
            card.version4 = read.version.startsWith(u'4');
            for (const VCardProperty& p : read.properties) {
                const int index = lineOfKept.value(p.line, -1);
                if (index < 0)
                    continue;
                const auto preferred = [&](int& line, int& rank) {
                    const int r = PreferenceRank(p);
                    // The lowest rank wins, and the first among equals: for ranks 2, 1, 1 the
                    // second line is taken.
                    if (line < 0 || r < rank) {
                        line = index;
                        rank = r;
                    }
                };
                // A contact group (DAVx5's, iCloud's) is a card of its own
                // that names no person.
                if ((p.name == u"KIND" || p.name == u"X-ADDRESSBOOKSERVER-KIND") &&
                    p.value.trimmed().compare("group", Qt::CaseInsensitive) == 0)
                    group = true;
                if (p.name == u"N" && card.nameLine < 0)
                    card.nameLine = index;
                else if (p.name == u"FN" && card.formattedLine < 0)
                    card.formattedLine = index;
                else if (p.name == u"NOTE" && card.noteLine < 0)
                    card.noteLine = index;
                else if (p.name == u"TEL")
                    preferred(card.phoneLine, phoneRank);
                else if (p.name == u"EMAIL")
                    preferred(card.emailLine, emailRank);
                else if (p.name == u"ADR" && !AllComponentsEmpty(p.value))
                    preferred(card.addressLine, addressRank);
            }
        },
        faults);
    // WalkVCards hands over just the cards that read without a fault, so a lone broken card gives
    // 0 here.
    if (cards != 1)
        return CardUnreadable{
            cards == 0
                ? QCoreApplication::translate("adress", "The file holds no card.")
                : QCoreApplication::translate("adress", "The file holds more than one card.")};
    // A stray line after END:VCARD, or a second card that is broken, refuses the file although one
    // card was read.
    if (!faults.isEmpty())
        return CardUnreadable{faults.first().what};
    if (group)
        return CardUnreadable{QCoreApplication::translate(
            "adress", "The card is a group of contacts, not a person.")};

    // The walk above found where the fields lie; their values come from a second reading of the
    // same kept text.
    auto person = ReadCardPerson(kept);
    if (const auto* fault = std::get_if<QString>(&person))
        return CardUnreadable{*fault};
    const CardRecord& record = std::get<CardRecord>(person);
    card.fields = record.fields;
    card.comment = record.comment;
    return card;
}

namespace {

// What a card writes for the record's boxes, as export writes them: the
// record's texts are the code page's, and escaped from its bytes.
QByteArray Escaped(const QString& text) {
    QByteArray out;
    bool dropped = false;
    AppendVCardText(out, ToCp1252(text), &dropped);
    return out;
}

QString FormattedName(const AdressPost& r) {
    QString fn = r.FörNamn;
    if (!fn.isEmpty() && !r.EfterNamn.isEmpty())
        fn += u' ';
    fn += r.EfterNamn;
    // With both names empty a single space stands in, so FN is not written without a value.
    return fn.isEmpty() ? QStringLiteral(" ") : fn;
}

// The name and parameters of a line as written, for the line that replaces
// it; a transfer encoding or character set of its own would no longer hold.
QByteArray PrefixOf(const QByteArray& unfolded, QByteArrayView fallback) {
    const qsizetype colon = ValueColon(unfolded);
    if (colon < 0)
        return fallback.toByteArray();
    // "item1.TEL;TYPE=CELL:070" gives "item1.TEL;TYPE=CELL", so the group and the types survive
    // the new value. The fallback keeps neither.
    QByteArray prefix = unfolded.first(colon);
    const QByteArray upper = prefix.toUpper();
    if (upper.contains("ENCODING") || upper.contains("CHARSET"))
        return fallback.toByteArray();
    return prefix;
}

// The components of a structured value, still escaped.
QList<QByteArray> RawComponents(QByteArrayView value) {
    QList<QByteArray> parts{QByteArray()};
    for (qsizetype i = 0; i < value.size(); ++i) {
        // An escaped pair goes over whole, so "a\;b;c" splits into "a\;b" and "c". The backslashes
        // stay, since the parts are written back without being escaped again.
        if (value[i] == '\\' && i + 1 < value.size()) {
            parts.last() += value[i];
            parts.last() += value[++i];
        } else if (value[i] == ';') {
            parts.append(QByteArray());
        } else {
            parts.last() += value[i];
        }
    }
    return parts;
}

QByteArray Line(QByteArrayView prefix, QByteArrayView value, bool lfOnly) {
    QByteArray out;
    AppendContentLine(out, prefix, value);
    // This changes the breaks of the folds as well as the last one; a break inside a text is
    // already escaped by now.
    if (lfOnly)
        out.replace("\r\n", "\n");
    return out;
}

} // namespace

// CardForRecord makes the same comparisons, so for a record that passes here it gives the old
// bytes back unchanged.
bool CardHolds(const VdirCard& card, const AdressPost& r, QByteArrayView comment) {
    const AdressPost& c = card.fields;
    return c.EfterNamn == r.EfterNamn && c.FörNamn == r.FörNamn && c.Adress == r.Adress &&
           c.Ort == r.Ort && c.PostNr == r.PostNr && c.Tel == r.Tel && c.Email == r.Email &&
           SameComment(card.comment, comment);
}

QByteArray CardForRecord(const AdressPost& record, QByteArrayView comment, QByteArrayView uid,
                         const VdirCard* old, QByteArrayView oldBytes) {
    // Only a new card uses uid; an old one keeps its own UID line.
    if (!old) {
        QByteArray out;
        bool dropped = false;
        AppendRecordVCard(out, record, NoteForCard(comment), VCardVersion::V3, uid, &dropped);
        return out;
    }
    const AdressPost& was = old->fields;
    // Changes are grouped by line rather than by field: a new Ort alone rewrites the ADR line, and
    // a new FörNamn both N and FN.
    const bool names = was.EfterNamn != record.EfterNamn || was.FörNamn != record.FörNamn;
    const bool address =
        was.Adress != record.Adress || was.Ort != record.Ort || was.PostNr != record.PostNr;
    const bool phone = was.Tel != record.Tel;
    const bool email = was.Email != record.Email;
    const bool note = !SameComment(old->comment, comment);
    const bool lf = old->lfOnly;
    const bool v4 = old->version4;

    const auto nameLine = [&](QByteArrayView prefix) {
        return Line(prefix, Escaped(record.EfterNamn) + ';' + Escaped(record.FörNamn) + ";;;", lf);
    };
    // Here "was" is the old line's components and hides the record of that name above. Counted
    // from 0, the region is 4 and the country 6; value() gives an empty text where they are
    // missing, as for a new line, which passes none.
    const auto addressLine = [&](QByteArrayView prefix, const QList<QByteArray>& was) {
        // The region and the country stay: the register has no box for them.
        return Line(prefix,
                    ";;" + Escaped(record.Adress) + ';' + Escaped(record.Ort) + ';' + was.value(4) +
                        ';' + Escaped(record.PostNr) + ';' + was.value(6),
                    lf);
    };
    const auto noteLine = [&](QByteArrayView prefix) {
        QByteArray value;
        bool dropped = false;
        AppendVCardText(value, NoteForCard(comment), &dropped);
        return Line(prefix, value, lf);
    };

    QByteArray out;
    out.reserve(oldBytes.size() + 256);
    const int last = int(old->lines.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        const CardLine& line = old->lines[i];
        const QByteArrayView raw = oldBytes.sliced(line.at, line.size);
        if (i == last && line.name == "END") {
            // What the card had no line for, before its end.
            if (names && old->nameLine < 0)
                out += nameLine("N");
            // N and FN are written even when the names are now empty; the other fields add no line
            // when they hold nothing.
            if (names && old->formattedLine < 0)
                out += Line("FN", Escaped(FormattedName(record)), lf);
            if (address && old->addressLine < 0 &&
                !(record.Adress.isEmpty() && record.Ort.isEmpty() && record.PostNr.isEmpty()))
                out += addressLine("ADR", {});
            if (phone && old->phoneLine < 0 && !record.Tel.isEmpty())
                out += Line(v4 ? "TEL;VALUE=text" : "TEL", Escaped(record.Tel), lf);
            if (email && old->emailLine < 0 && !record.Email.isEmpty())
                out += Line(v4 ? "EMAIL" : "EMAIL;TYPE=INTERNET", Escaped(record.Email), lf);
            if (note && old->noteLine < 0 && !comment.isEmpty())
                out += noteLine("NOTE");
            out += raw;
            continue;
        }
        // A field without a line has index -1, which no i equals.
        const bool replaced = (names && (i == old->nameLine || i == old->formattedLine)) ||
                              (address && i == old->addressLine) ||
                              (phone && i == old->phoneLine) || (email && i == old->emailLine) ||
                              (note && i == old->noteLine);
        if (!replaced) {
            out += raw;
            continue;
        }
        // Unfolded first, as a fold may fall inside the parameters, before the colon.
        const QByteArray unfolded = Unfolded(raw);
        const qsizetype colon = ValueColon(unfolded);
        const QByteArray value = colon < 0 ? QByteArray() : unfolded.sliced(colon + 1);
        if (i == old->nameLine) {
            out += nameLine(PrefixOf(unfolded, "N"));
        } else if (i == old->formattedLine) {
            out += Line(PrefixOf(unfolded, "FN"), Escaped(FormattedName(record)), lf);
        } else if (i == old->addressLine) {
            // An emptied field writes nothing, which removes its line from the card; phone, e-mail
            // and note do the same below.
            if (!(record.Adress.isEmpty() && record.Ort.isEmpty() && record.PostNr.isEmpty()))
                out += addressLine(PrefixOf(unfolded, "ADR"), RawComponents(value));
        } else if (i == old->phoneLine) {
            // The prefix may still say VALUE=uri, so a number that stood as "tel:070" is written
            // as a URI again.
            const bool uri = value.startsWith("tel:") || value.startsWith("TEL:");
            if (!record.Tel.isEmpty())
                out += Line(PrefixOf(unfolded, "TEL"),
                            (uri ? QByteArray("tel:") : QByteArray()) + Escaped(record.Tel), lf);
        } else if (i == old->emailLine) {
            if (!record.Email.isEmpty())
                out += Line(PrefixOf(unfolded, "EMAIL"), Escaped(record.Email), lf);
        } else if (i == old->noteLine) {
            if (!comment.isEmpty())
                out += noteLine(PrefixOf(unfolded, "NOTE"));
        }
        // A quoted-printable value (vCard 2.1) goes on past a line that ends
        // in "=": the lines that continue it go with it.
        if (colon > 0 && unfolded.first(colon).toUpper().contains("QUOTED-PRINTABLE")) {
            // ReadVdirCard made each continuing line that does not begin with a space or tab a
            // CardLine of its own. Copied, they would stand as loose text after the new value.
            // When the replaced line ends in "=" and "cd=" and "ef" follow it, i moves on by two.
            QByteArrayView tail = raw;
            // The bound keeps the file's last line from being skipped, so an END there is still
            // written.
            while (i + 1 < last && tail.trimmed().endsWith('=')) {
                ++i;
                tail = oldBytes.sliced(old->lines[i].at, old->lines[i].size);
            }
        }
    }
    return out;
}
