/*
 * Turns people into vCard 4.0 cards, and the cards of a file back into people. Both public writers
 * end in AppendCard and differ in how the comment becomes escaped UTF-8: one starts from a
 * QString, the other from code-page bytes. Reading starts with ParseVCards, which splits the text
 * into cards and properties; ReadPeopleVCard then picks the properties a record has room for and
 * gathers notes on what it left out. A fault from the parser ends the read, with no people
 * returned.
 */
#include "tool/PersonVCard.h"

#include "tool/Cp1252Utf8.h"
#include "tool/Messages.h"
#include "tool/VCard.h"

#include <QMap>

namespace {

// Properties that say something about the card rather than the person: not
// worth a note when passed over.
bool IsAboutTheCard(const QString& name) {
    // The X- test takes in any extension property, whatever follows the prefix.
    return name == u"PRODID" || name == u"UID" || name == u"REV" || name == u"KIND" ||
           name == u"SOURCE" || name.startsWith(u"X-");
}

// An index past the end gives an empty string, as QStringList::value does, so an N or ADR with too
// few components reads as if the missing ones were empty.
QString Component(const QStringList& components, qsizetype i) {
    return components.value(i);
}

} // namespace

namespace {

// Everything of the card but its NOTE (given escaped, as UTF-8) and END.
void AppendCard(QByteArray& out, const AdressPost& f, QByteArrayView note, bool* dropped) {
    // Texts are escaped one by one before they are joined, so that the semicolons added below stay
    // bare and still separate the components.
    const auto e = [dropped](const QString& text) { return EscapeText(text, dropped); };
    out.append("BEGIN:VCARD\r\nVERSION:4.0\r\n");
    QString fn = f.FörNamn;
    // The space goes in only between two names: "Eva" with no surname gives "Eva", not "Eva ".
    if (!fn.isEmpty() && !f.EfterNamn.isEmpty())
        fn += u' ';
    fn += f.EfterNamn;
    AppendContentLine(out, u"FN", e(fn));
    // The surname comes first here, unlike in FN. The three semicolons at the end leave the other
    // components empty, which makes five.
    AppendContentLine(out, u"N", e(f.EfterNamn) + u';' + e(f.FörNamn) + QStringLiteral(";;;"));
    if (!f.Adress.isEmpty() || !f.Ort.isEmpty() || !f.PostNr.isEmpty()) {
        // ADR has seven components, counted from 0: the street is 2, the town 3 and the postal
        // code 5, the same places ReadPeopleVCard takes them from. The empty ones must stay, or
        // the later ones would shift.
        AppendContentLine(out, u"ADR",
                          QStringLiteral(";;") + e(f.Adress) + u';' + e(f.Ort) + u';' + u';' +
                              e(f.PostNr) + u';');
    }
    if (!f.Tel.isEmpty())
        AppendContentLine(out, u"TEL;VALUE=text", e(f.Tel));
    if (!f.Email.isEmpty())
        AppendContentLine(out, u"EMAIL", e(f.Email));
    // The note came in escaped; putting it through e as well would escape its backslashes a second
    // time.
    if (!note.isEmpty())
        AppendContentLineUtf8(out, "NOTE", note);
    out.append("END:VCARD\r\n");
}

} // namespace

void AppendPersonVCard(QByteArray& out, const Person& person, bool* dropped) {
    // The temporary UTF-8 bytes live until AppendCard has returned, so the view of them holds for
    // the whole call.
    AppendCard(out, person.fields, EscapeText(person.comment, dropped).toUtf8(), dropped);
}

void AppendRecordVCard(QByteArray& out, const AdressPost& fields, QByteArrayView commentCp1252,
                       bool* dropped) {
    QByteArray note;
    AppendVCardTextFromCp1252(note, commentCp1252, dropped);
    AppendCard(out, fields, note, dropped);
}

std::variant<QList<ReadPerson>, ReadFault> ReadPeopleVCard(QStringView text) {
    auto parsed = ParseVCards(text);
    if (auto* fault = std::get_if<ReadFault>(&parsed))
        return *fault;
    QList<ReadPerson> people;
    for (const VCardCard& card : std::get<QList<VCardCard>>(parsed)) {
        ReadPerson read;
        read.line = card.line;
        AdressPost& f = read.person.fields;
        QString fn;
        bool hasN = false;
        QMap<QString, int> seen;
        QStringList passedOver;
        for (const VCardProperty& p : card.properties) {
            // Counted before the name is looked at, so the first of a name has count 1. The totals
            // are used again after the loop.
            const int count = ++seen[p.name];
            if (p.name == u"N") {
                if (count > 1)
                    continue;
                const QStringList c = SplitComponents(p.value);
                hasN = true;
                // "Berg;Eva;Maria;;" gives the surname "Berg" and the first name "Eva Maria".
                f.EfterNamn = Component(c, 0);
                f.FörNamn = Component(c, 1);
                // Middle names belong with the first name.
                if (const QString more = Component(c, 2); !more.isEmpty())
                    f.FörNamn += (f.FörNamn.isEmpty() ? QString() : QStringLiteral(" ")) + more;
                if (!Component(c, 3).isEmpty() || !Component(c, 4).isEmpty())
                    read.notes.append(Msg::NoteNamePartsLeftOut());
            } else if (p.name == u"FN") {
                if (count == 1)
                    fn = UnescapeText(p.value);
            } else if (p.name == u"ADR") {
                if (count > 1)
                    continue;
                const QStringList c = SplitComponents(p.value);
                f.Adress = Component(c, 2);
                f.Ort = Component(c, 3);
                f.PostNr = Component(c, 5);
                if (!Component(c, 0).isEmpty() || !Component(c, 1).isEmpty() ||
                    !Component(c, 4).isEmpty() || !Component(c, 6).isEmpty())
                    read.notes.append(Msg::NoteAddressPartsLeftOut());
            } else if (p.name == u"TEL") {
                if (count == 1)
                    f.Tel = UnescapeText(p.value);
            } else if (p.name == u"EMAIL") {
                if (count == 1)
                    f.Email = UnescapeText(p.value);
            } else if (p.name == u"NOTE") {
                if (count == 1)
                    read.person.comment = UnescapeText(p.value);
            } else if (!IsAboutTheCard(p.name) && !passedOver.contains(p.name)) {
                // A name is listed once, however many lines of the card carry it.
                passedOver.append(p.name);
            }
        }
        // Three TEL lines leave the first in the record and give one note with the count 3.
        for (const char* name : {"ADR", "TEL", "EMAIL", "NOTE"}) {
            const int count = seen.value(QLatin1String(name));
            if (count > 1)
                read.notes.append(Msg::NoteFirstOfSeveral(QLatin1String(name), count));
        }
        // FN is a fallback for a card without N. It goes whole into the surname, since nothing in
        // it says where a first name would end.
        if (!hasN && !fn.isEmpty()) {
            f.EfterNamn = fn;
            read.notes.append(Msg::NoteNameFromFn());
        }
        if (!passedOver.isEmpty())
            read.notes.append(Msg::NotePropertiesLeftOut(passedOver));
        people.append(std::move(read));
    }
    return people;
}
