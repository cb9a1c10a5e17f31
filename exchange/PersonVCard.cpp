#include "exchange/PersonVCard.h"

#include "exchange/FormatMessages.h"
#include "exchange/ImportedContact.h"
#include "exchange/NoteProperties.h"
#include "exchange/PropertyNames.h"
#include "exchange/VCard.h"
#include "register/Cp1252.h"
#include "register/RecordCodec.h"

#include <QUuid>

using namespace Qt::StringLiterals;

namespace {

// The namespace of the records' UIDs: fixed, so that they stay the same.
const QUuid UidNamespace(u"6f1d3c52-8a0e-4e37-9b9f-2c4d1a7e5b80"_s);

// A stored text as a vCard text value, escaped, UTF-8.
QByteArray Escaped(QByteArrayView cp1252, bool* dropped) {
    QByteArray value;
    AppendVCardText(value, cp1252, dropped);
    return value;
}
QByteArray Escaped(const QString& text, bool* dropped) {
    return Escaped(QByteArrayView(ToCp1252(text)), dropped);
}

// The properties a comment's labelled lines become, each escaped; a kind of
// the user's own is the label of a group (itemN.X-ABLabel).
void AppendNoteProperties(QByteArray& out, const QList<NoteProperty>& properties, bool v4,
                          int& group, bool* dropped) {
    for (const NoteProperty& p : properties) {
        QByteArray values;
        for (qsizetype i = 0; i < p.components.size(); ++i) {
            if (i > 0)
                values += ';';
            values += Escaped(p.components[i], dropped);
        }
        QByteArray name = p.name.toLatin1();
        QStringList types = p.types;
        if (p.name == u"EMAIL" && !v4)
            types.prepend(u"INTERNET"_s);
        if (!types.isEmpty())
            name += ";TYPE=" + types.join(u',').toLatin1();
        if (p.name == u"TEL" && v4)
            name += ";VALUE=text";
        const QByteArray prefix =
            p.label.isEmpty() ? QByteArray() : "item" + QByteArray::number(++group) + '.';
        AppendContentLine(out, prefix + name, values);
        if (!p.label.isEmpty())
            AppendContentLine(out, prefix + "X-ABLabel", Escaped(p.label, dropped));
    }
}

bool HasAddress(const AdressPost& f) {
    return !f.Adress.isEmpty() || !f.Ort.isEmpty() || !f.PostNr.isEmpty();
}

} // namespace

QByteArray RecordUid(QStringView registerIdentity, qint32 slot) {
    const QString name = registerIdentity.toString() + u'#' + QString::number(slot);
    return "urn:uuid:" + QUuid::createUuidV5(UidNamespace, name).toByteArray(QUuid::WithoutBraces);
}

void AppendRecordVCard(QByteArray& out, const AdressPost& f, QByteArrayView commentCp1252,
                       VCardVersion version, QByteArrayView uid, bool* dropped) {
    const auto e = [dropped](const QString& text) { return Escaped(text, dropped); };
    const bool v4 = version == VCardVersion::V4;
    // What import kept as labelled lines goes out as properties of its own;
    // a comment without any goes to the note straight from its bytes.
    CommentAsCard extras;
    QByteArray note;
    if (MayHoldLabelledLines(commentCp1252)) {
        extras = SplitComment(FromCp1252(commentCp1252.data(), commentCp1252.size()), f);
        note = Escaped(extras.note, dropped);
    } else {
        note = Escaped(commentCp1252, dropped);
    }
    out.append(v4 ? "BEGIN:VCARD\r\nVERSION:4.0\r\n" : "BEGIN:VCARD\r\nVERSION:3.0\r\n");
    if (!uid.isEmpty())
        AppendContentLine(out, "UID", uid);
    QString fn = f.FörNamn;
    if (!fn.isEmpty() && !f.EfterNamn.isEmpty())
        fn += u' ';
    fn += f.EfterNamn;
    // Some programs pass over a card whose FN is empty: a person without a
    // name gets a blank one, which reads back as no name.
    if (fn.isEmpty())
        fn = u" "_s;
    AppendContentLine(out, "FN", e(fn));
    AppendContentLine(out, "N", e(f.EfterNamn) + ';' + e(f.FörNamn) + ";;;");
    // Further addresses come first, the record's own marked preferred: a
    // program that keeps one address keeps the last, and import the
    // preferred one.
    QList<NoteProperty> addresses = extras.properties;
    addresses.removeIf([](const NoteProperty& p) { return p.name != u"ADR"; });
    QList<NoteProperty> others = extras.properties;
    others.removeIf([](const NoteProperty& p) { return p.name == u"ADR"; });
    int group = 0;
    AppendNoteProperties(out, addresses, v4, group, dropped);
    if (HasAddress(f)) {
        const QByteArrayView adr = addresses.isEmpty() ? "ADR"
                                   : v4                ? "ADR;PREF=1"
                                                       : "ADR;TYPE=pref";
        AppendContentLine(out, adr,
                          ";;" + e(f.Adress) + ';' + e(f.Ort) + ';' + e(extras.region) + ';' +
                              e(f.PostNr) + ';' + e(extras.country));
    }
    // 4.0 reads a TEL as a URI unless told otherwise; 3.0 has it as text, and
    // programs that read 3.0 skip a TEL with a VALUE parameter.
    if (!f.Tel.isEmpty())
        AppendContentLine(out, v4 ? "TEL;VALUE=text" : "TEL", e(f.Tel));
    if (!f.Email.isEmpty())
        AppendContentLine(out, v4 ? "EMAIL" : "EMAIL;TYPE=INTERNET", e(f.Email));
    AppendNoteProperties(out, others, v4, group, dropped);
    if (!note.isEmpty())
        AppendContentLine(out, "NOTE", note);
    out.append("END:VCARD\r\n");
}

namespace {

// Properties about the card rather than the person, or that repeat what
// other properties hold (LABEL is ADR formatted): passed over without a word.
bool IsAboutTheCard(const QString& name) {
    static const QStringList names = {u"PRODID"_s,
                                      u"UID"_s,
                                      u"REV"_s,
                                      u"KIND"_s,
                                      u"SOURCE"_s,
                                      u"NAME"_s,
                                      u"PROFILE"_s,
                                      u"CLASS"_s,
                                      u"SORT-STRING"_s,
                                      u"MAILER"_s,
                                      u"CLIENTPIDMAP"_s,
                                      u"XML"_s,
                                      u"X-ABUID"_s,
                                      u"X-ABLABEL"_s,
                                      u"X-ABSHOWAS"_s,
                                      u"X-ABADR"_s, // the country whose form an address is shown in
                                      u"X-ADDRESSBOOKSERVER-KIND"_s};
    return names.contains(name);
}

// Instant-messaging properties as programs wrote them before IMPP.
bool IsChat(const QString& name) {
    static const QStringList names = {u"IMPP"_s,     u"X-AIM"_s,   u"X-ICQ"_s,
                                      u"X-JABBER"_s, u"X-MSN"_s,   u"X-YAHOO"_s,
                                      u"X-SKYPE"_s,  u"X-GTALK"_s, u"X-SKYPE-USERNAME"_s};
    return names.contains(name);
}

// How strongly a phone, e-mail or address is preferred: 4.0's PREF=1 to 100,
// 3.0's TYPE=pref and 2.1's bare PREF as the first.
int PrefRank(const VCardProperty& p) {
    bool ok = false;
    const int pref = p.param(u"PREF").toInt(&ok);
    if (ok && pref >= 1 && pref <= 100)
        return pref;
    return p.hasType(u"pref") ? 1 : 1000;
}

// The label Apple's programs give a grouped property in a property of its
// own (item1.TEL with item1.X-ABLabel), their own labels written as
// "_$!<Mobile>!$_", the user's as typed.
QString GroupLabel(const VCardCard& card, const QString& group) {
    if (group.isEmpty())
        return QString();
    for (const VCardProperty& p : card.properties) {
        if (p.name == u"X-ABLABEL" && p.group.compare(group, Qt::CaseInsensitive) == 0) {
            QString label = UnescapeText(QString::fromUtf8(p.value)).trimmed();
            if (label.startsWith(u"_$!<") && label.endsWith(u">!$_"))
                label = label.mid(4, label.size() - 8);
            return label;
        }
    }
    return QString();
}

QStringList KindsOf(const VCardProperty& p, const VCardCard& card) {
    QStringList kinds;
    QStringList types = p.types();
    if (const QString label = GroupLabel(card, p.group); !label.isEmpty())
        types.prepend(label);
    for (const QString& t : types) {
        const QString word = KindWord(t);
        if (!word.isEmpty() && !kinds.contains(word))
            kinds.append(word);
    }
    return kinds;
}

QString WithoutScheme(const QString& value, QStringView scheme) {
    const QString v = TrimSpaces(value);
    return v.startsWith(scheme, Qt::CaseInsensitive) ? v.mid(scheme.size()) : v;
}

// A card of a group of contacts (4.0's KIND:group), not a person: skipped,
// and named in the report.
struct GroupCard {
    QString name;
};

// The card's KIND, lower case; empty without one.
QString KindOf(const VCardCard& card) {
    for (const VCardProperty& p : card.properties) {
        // iCloud writes its groups as 3.0 cards with a KIND of its own.
        if (p.name == u"KIND" || p.name == u"X-ADDRESSBOOKSERVER-KIND")
            return UnescapeText(QString::fromUtf8(p.value)).trimmed().toLower();
    }
    return QString();
}

// Whether the card says it is of a company: KIND:org, or Apple's
// X-ABShowAs:COMPANY.
bool IsOrganisationCard(const VCardCard& card) {
    for (const VCardProperty& p : card.properties) {
        const QString value = QString::fromUtf8(p.value).trimmed();
        if ((p.name == u"KIND" && value.compare(u"org", Qt::CaseInsensitive) == 0) ||
            (p.name == u"X-ABSHOWAS" && value.compare(u"company", Qt::CaseInsensitive) == 0))
            return true;
    }
    return false;
}

QString GroupName(const VCardCard& card) {
    for (const VCardProperty& p : card.properties) {
        if (p.name == u"FN")
            return UnescapeText(DecodedValue(p), card.isVersion21()).trimmed();
    }
    return QString();
}

// The person of one card, or the group it is of.
std::variant<ReadPerson, GroupCard> PersonOf(const VCardCard& card) {
    const bool v21 = card.isVersion21();
    if (KindOf(card) == u"group")
        return GroupCard{GroupName(card)};
    ImportedContact c;
    c.isOrganisation = IsOrganisationCard(card);
    QStringList unreadable;
    bool hasN = false;
    bool hasAdr = false;
    bool hasNote = false;
    QStringList labels;
    QStringList leftOut;
    for (const VCardProperty& p : card.properties) {
        if (p.isBinary() || p.name == u"PHOTO" || p.name == u"LOGO" || p.name == u"SOUND" ||
            p.name == u"KEY") {
            if (!leftOut.contains(PropertyWord(p.name)))
                leftOut.append(PropertyWord(p.name));
            continue;
        }
        // A control character, in the line as written or in quoted-printable's
        // encoded form: that one property is left out, and named; the rest of
        // the card is the person.
        const QString raw = DecodedValue(p);
        if (p.control || (p.isQuotedPrintable() && HasControlCharacter(raw.toUtf8()))) {
            if (!unreadable.contains(PropertyWord(p.name)))
                unreadable.append(PropertyWord(p.name));
            continue;
        }
        const auto text = [&] { return UnescapeText(raw, v21); };
        const auto parts = [&] { return SplitComponents(raw, v21); };
        if (p.name == u"N") {
            if (hasN) {
                c.addExtra(Label::Name, text());
                continue;
            }
            hasN = true;
            const QStringList n = parts();
            c.family = n.value(0);
            c.given = n.value(1);
            c.middle = n.value(2);
            c.prefix = n.value(3);
            c.suffix = n.value(4);
        } else if (p.name == u"FN") {
            if (c.formatted.isEmpty())
                c.formatted = text();
            else
                c.addExtra(Label::Name, text());
        } else if (p.name == u"TEL") {
            c.phones.append({WithoutScheme(text(), u"tel:"), KindsOf(p, card), PrefRank(p)});
        } else if (p.name == u"EMAIL") {
            c.emails.append({WithoutScheme(text(), u"mailto:"), KindsOf(p, card), PrefRank(p)});
        } else if (p.name == u"ADR") {
            hasAdr = true;
            const QStringList a = parts();
            ContactAddress address;
            address.kinds = KindsOf(p, card);
            address.rank = PrefRank(p);
            address.box = a.value(0);
            address.extended = a.value(1);
            address.street = a.value(2);
            address.locality = a.value(3);
            address.region = a.value(4);
            address.code = a.value(5);
            address.country = a.value(6);
            c.addresses.append(address);
        } else if (p.name == u"LABEL") {
            labels.append(text());
        } else if (p.name == u"NOTE") {
            if (!hasNote)
                c.setNote(text());
            else
                c.addExtra(Label::Note, text());
            hasNote = true;
        } else if (p.name == u"ORG") {
            QStringList units = parts();
            units.removeIf([](const QString& u) { return u.trimmed().isEmpty(); });
            c.addExtra(Label::Organisation, units.join(u", "));
        } else if (p.name == u"TITLE") {
            c.addExtra(Label::Title, text());
        } else if (p.name == u"ROLE") {
            c.addExtra(Label::Role, text());
        } else if (p.name == u"NICKNAME") {
            c.addExtra(Label::Nickname, text());
        } else if (p.name == u"BDAY") {
            c.addExtra(Label::Birthday, text());
        } else if (p.name == u"ANNIVERSARY" || p.name == u"X-ANNIVERSARY") {
            c.addExtra(Label::Anniversary, text());
        } else if (p.name == u"URL") {
            const QStringList kinds = KindsOf(p, card);
            c.addExtra(kinds.isEmpty() ? Label::Web
                                       : Label::Web + u" ("_s + kinds.join(u", ") + u')',
                       text());
        } else if (p.name == u"CATEGORIES") {
            // Without the groups Google gives every contact of its own.
            QStringList groups = parts().join(u',').split(u',');
            groups.removeIf([](const QString& g) {
                const QString t = g.trimmed();
                return t.isEmpty() || t.compare(u"myContacts", Qt::CaseInsensitive) == 0 ||
                       t.compare(u"starred", Qt::CaseInsensitive) == 0;
            });
            for (QString& g : groups)
                g = g.trimmed();
            c.addExtra(Label::Groups, groups.join(u", "));
        } else if (p.name == u"GENDER") {
            c.addExtra(Label::Gender, parts().join(u' ').trimmed());
        } else if (p.name == u"RELATED") {
            c.addExtra(Label::Related, text());
        } else if (p.name == u"X-ABDATE") {
            // Apple's dates of its own, labelled: "_$!<Anniversary>!$_".
            const QStringList kinds = KindsOf(p, card);
            c.addExtra(kinds.isEmpty() ? Label::Date
                                       : Label::Date + u" ("_s + kinds.join(u", ") + u')',
                       text());
        } else if (IsChat(p.name)) {
            c.addExtra(Label::Chat, text());
        } else if (IsAboutTheCard(p.name)) {
            continue;
        } else if (p.name.startsWith(u"X-")) {
            // A program's own property: its meaning is the program's.
            if (!leftOut.contains(PropertyWord(p.name)))
                leftOut.append(PropertyWord(p.name));
        } else {
            c.addExtra(PropertyWord(p.name), text());
        }
    }
    // A printed address label is the address again; kept only when the card
    // has no address of its own.
    if (!hasAdr) {
        for (const QString& label : labels) {
            ContactAddress address;
            address.formatted = label;
            c.addresses.append(address);
        }
    }
    c.leftOut = leftOut;
    c.unreadable = unreadable;
    return FinishContact(std::move(c), card.line);
}

} // namespace

std::variant<ReadPeople, ReadFault> ReadPeopleVCard(QByteArrayView utf8) {
    ReadPeople read;
    const auto fault = WalkVCards(
        utf8,
        [&read](VCardCard&& card) {
            auto person = PersonOf(card);
            if (auto* group = std::get_if<GroupCard>(&person))
                read.skipped.append({card.line, Msg::VCardGroupCard(group->name), card.line});
            else
                read.people.append(std::get<ReadPerson>(std::move(person)));
        },
        read.skipped);
    if (fault)
        return *fault;
    return read;
}

int PreferenceRank(const VCardProperty& property) {
    return PrefRank(property);
}
