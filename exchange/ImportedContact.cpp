#include "exchange/ImportedContact.h"

#include "exchange/FormatMessages.h"
#include "exchange/NoteProperties.h"
#include "register/Cp1252.h"
#include "register/RecordCodec.h"
#include "register/SlotLayout.h"

#include <algorithm>

namespace {

constexpr int AdressWidth = SlotLayout::TextFields[2].width;

bool HasLineBreak(const QString& text) {
    return text.contains(u'\n') || text.contains(u'\r');
}

// Line breaks in a box of one line: the address's lines read as one with
// commas between them, a name's with spaces. The text itself, not a copy,
// when it has none, as nearly every field has.
QString OneLine(const QString& text, QStringView joint) {
    if (!HasLineBreak(text))
        return text;
    QString out;
    out.reserve(text.size());
    bool inBreak = false;
    for (const QChar c : text) {
        if (c == u'\r' || c == u'\n') {
            inBreak = true;
            continue;
        }
        if (inBreak && !out.isEmpty())
            out += joint;
        inBreak = false;
        out += c;
    }
    return out;
}

QString Joined(std::initializer_list<QString> parts, QStringView joint) {
    QString out;
    for (const QString& p : parts) {
        // Spaces only, as the register trims: a no-break space is text.
        const QString t = TrimSpaces(OneLine(p, u", "));
        if (t.isEmpty())
            continue;
        if (out.isEmpty()) {
            out = t;
        } else {
            out += joint;
            out += t;
        }
    }
    return out;
}

// Whether Joined leaves nothing of a part.
bool JoinsToNothing(const QString& part) {
    if (!HasLineBreak(part))
        return std::all_of(part.begin(), part.end(), [](QChar c) { return c == u' '; });
    return TrimSpaces(OneLine(part, u", ")).isEmpty();
}

QString Labelled(QStringView label, const QStringList& kinds) {
    QStringList words;
    for (const QString& k : kinds) {
        if (!k.isEmpty() && !words.contains(k))
            words.append(k);
    }
    if (words.isEmpty())
        return label.toString();
    return label.toString() + QStringLiteral(" (") + words.join(QStringLiteral(", ")) + u')';
}

// The preferred one: the lowest rank, the first of equals.
template <class T> qsizetype Preferred(const QList<T>& list) {
    qsizetype best = -1;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (best < 0 || list[i].rank < list[best].rank)
            best = i;
    }
    return best;
}

QString WholeAddress(const ContactAddress& a) {
    if (a.box.isEmpty() && a.extended.isEmpty() && a.street.isEmpty() && a.locality.isEmpty() &&
        a.code.isEmpty() && a.region.isEmpty() && a.country.isEmpty())
        return OneLine(a.formatted, u", ");
    const QString town = Joined({a.code, a.locality}, u" ");
    return Joined({a.box, a.extended, a.street, town, a.region, a.country}, u", ");
}

// The first organisation among the labelled lines, without its label.
QString OrganisationOf(const QStringList& extras) {
    const QString prefix = Label::Organisation + QStringLiteral(": ");
    for (const QString& line : extras) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed();
    }
    return QString();
}

// Whether a name as shown is only one of the contact's e-mail addresses.
bool IsEmailAddressOf(const QString& name, const QList<ContactValue>& emails) {
    return std::any_of(emails.cbegin(), emails.cend(), [&name](const ContactValue& e) {
        return TrimSpaces(e.value).compare(name, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

bool ContactAddress::isEmpty() const {
    // What WholeAddress would say, without putting it together.
    if (box.isEmpty() && extended.isEmpty() && street.isEmpty() && locality.isEmpty() &&
        code.isEmpty() && region.isEmpty() && country.isEmpty())
        return OneLine(formatted, u", ").isEmpty();
    return JoinsToNothing(box) && JoinsToNothing(extended) && JoinsToNothing(street) &&
           JoinsToNothing(code) && JoinsToNothing(locality) && JoinsToNothing(region) &&
           JoinsToNothing(country);
}

void ImportedContact::setNote(QStringView text) {
    noteReplaced = 0;
    note = CommentBytes(text, &noteReplaced);
}

void ImportedContact::addExtra(QStringView label, QStringView value) {
    const QString text = value.trimmed().toString();
    if (!text.isEmpty())
        extras.append(label.toString() + QStringLiteral(": ") + text);
}

QString KindWord(QStringView type) {
    QString t = type.trimmed().toString().toLower();
    if (t.startsWith(u'*'))
        t = t.mid(1).trimmed(); // Google marks its own labels: "* Home"
    static const QList<std::pair<QStringView, QStringView>> words = {
        {u"home", u"hem"},
        {u"work", u"arbete"},
        {u"business", u"arbete"},
        {u"cell", u"mobil"},
        {u"mobile", u"mobil"},
        {u"iphone", u"mobil"},
        {u"fax", u"fax"},
        {u"pager", u"personsökare"},
        {u"car", u"bil"},
        {u"video", u"video"},
        {u"text", u"sms"},
        {u"msg", u"meddelanden"},
        {u"main", u"växel"},
        {u"isdn", u"ISDN"},
        {u"textphone", u"texttelefon"},
        {u"other", u"annat"},
        {u"homefax", u"hemfax"},
        {u"workfax", u"arbetsfax"},
        {u"homepage", u"hemsida"},
        {u"school", u"skola"},
        {u"postal", u"post"},
        {u"parcel", u"paket"},
        {u"dom", u"inrikes"},
        {u"intl", u"utrikes"},
        {u"anniversary", u"årsdag"},
        {u"birthday", u"födelsedag"},
        {u"stuga", u"stuga"},
    };
    for (const auto& [from, to] : words) {
        if (t == from)
            return to.toString();
    }
    // Kinds a program adds to every line say nothing; an unknown one is kept
    // as written, since it is the user's own label.
    if (t.isEmpty() || t == u"voice" || t == u"internet" || t == u"pref" || t == u"x400" ||
        t == u"mycontacts" || t.startsWith(u"x-"))
        return QString();
    return type.trimmed().toString();
}

QByteArray CommentBytes(QStringView text, qsizetype* replaced) {
    // The code page keeps CR and LF as they are, one byte each: the breaks
    // are mended in its bytes, where nearly every one is a CR LF already.
    QByteArray bytes = ToCp1252(text, replaced);
    const char* const b = bytes.constData();
    const qsizetype n = bytes.size();
    const auto lone = [b, n](qsizetype i) {
        return b[i] == '\r' ? i + 1 == n || b[i + 1] != '\n'
                            : b[i] == '\n' && (i == 0 || b[i - 1] != '\r');
    };
    qsizetype lones = 0;
    for (qsizetype i = 0; i < n; ++i)
        lones += lone(i);
    if (lones == 0)
        return bytes;
    QByteArray lines;
    lines.reserve(n + lones);
    for (qsizetype i = 0; i < n; ++i) {
        if (lone(i))
            lines += "\r\n";
        else
            lines += b[i];
    }
    return lines;
}

bool HasControlCharacter(QByteArrayView utf8) {
    return std::any_of(utf8.begin(), utf8.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u < 0x20 && u != '\t' && u != '\r' && u != '\n') || u == 0x7F;
    });
}

ReadPerson FinishContact(ImportedContact c, int line) {
    ReadPerson read;
    read.line = line;
    AdressPost& f = read.fields;
    QStringList extras;
    const auto extra = [&extras](const QString& label, const QString& value) {
        const QString text = value.trimmed();
        if (!text.isEmpty())
            extras.append(label + QStringLiteral(": ") + text);
    };

    f.EfterNamn = OneLine(c.family, u" ");
    f.FörNamn = Joined({c.given, c.middle}, u" ");
    const QString formatted = OneLine(c.formatted, u" ").simplified();
    if (f.EfterNamn.trimmed().isEmpty() && f.FörNamn.trimmed().isEmpty()) {
        // Without the parts of a name: the name as shown, unless it is only
        // the e-mail address (Thunderbird shows that); else the company, as
        // the contact programs list such a contact. A company's card names
        // the company first.
        const QString organisation = OrganisationOf(c.extras);
        const bool onlyAnAddress = !formatted.isEmpty() && IsEmailAddressOf(formatted, c.emails);
        if (!organisation.isEmpty() &&
            (c.isOrganisation || formatted.isEmpty() || onlyAnAddress ||
             formatted.compare(organisation, Qt::CaseInsensitive) == 0)) {
            f.EfterNamn = organisation;
            read.notes.append(Msg::NoteNamedAfterOrganisation());
        } else if (onlyAnAddress) {
            // Shown by its e-mail address alone: the address is in its box,
            // and what comes before the "@" names the contact in the list.
            f.EfterNamn = formatted.left(formatted.indexOf(u'@'));
            read.notes.append(Msg::NoteNamedAfterEmail());
        } else if (!formatted.isEmpty()) {
            f.EfterNamn = formatted;
            read.notes.append(Msg::NoteNameWhole());
        }
    } else if (!formatted.isEmpty()) {
        // A shown name that only puts the parts together says nothing new.
        const QString family = f.EfterNamn.simplified();
        const QString given = f.FörNamn.simplified();
        // Put together only as far as needed: nearly every card's is the first.
        const auto is = [&formatted](const QString& usual) {
            return formatted.compare(usual, Qt::CaseInsensitive) == 0;
        };
        const bool usual =
            is(Joined({given, family}, u" ")) || is(Joined({family, given}, u" ")) ||
            is(Joined({family, given}, u", ")) ||
            is(Joined({c.prefix, given, family, c.suffix}, u" ")) ||
            is(Joined({c.prefix, given, family}, u" ")) ||
            is(Joined({given, family, c.suffix}, u" ")) ||
            is(Joined({given, family}, u" ") + QStringLiteral(", ") + c.suffix.trimmed());
        if (!usual)
            extra(Label::Name, formatted);
    }
    extra(Label::NamePrefix, OneLine(c.prefix, u" "));
    extra(Label::NameSuffix, OneLine(c.suffix, u" "));

    if (const qsizetype best = Preferred(c.phones); best >= 0) {
        f.Tel = TrimSpaces(OneLine(c.phones[best].value, u" "));
        for (qsizetype i = 0; i < c.phones.size(); ++i) {
            if (i != best)
                extra(Labelled(Label::Phone, c.phones[i].kinds), c.phones[i].value);
        }
    }
    if (const qsizetype best = Preferred(c.emails); best >= 0) {
        f.Email = TrimSpaces(OneLine(c.emails[best].value, u" "));
        for (qsizetype i = 0; i < c.emails.size(); ++i) {
            if (i != best)
                extra(Labelled(Label::Email, c.emails[i].kinds), c.emails[i].value);
        }
    }
    c.addresses.removeIf([](const ContactAddress& a) { return a.isEmpty(); });
    if (const qsizetype best = Preferred(c.addresses); best >= 0) {
        const ContactAddress& a = c.addresses[best];
        const bool parts = !(a.box.isEmpty() && a.extended.isEmpty() && a.street.isEmpty() &&
                             a.locality.isEmpty() && a.code.isEmpty() && a.region.isEmpty() &&
                             a.country.isEmpty());
        if (!parts) {
            // Only the whole address as one text: it goes into the box as it is.
            f.Adress = OneLine(a.formatted, u", ");
        } else {
            // The box, the extended part (c/o, a first line) and the street
            // read as one address line, when they fit; otherwise the street
            // stands alone and the rest goes with the comment.
            const QString street = Joined({a.street}, u", ");
            const QString whole = Joined({a.box, a.extended, a.street}, u", ");
            if (street.isEmpty() || whole.size() <= AdressWidth) {
                f.Adress = whole;
            } else {
                f.Adress = street;
                extra(Label::AddressMore, Joined({a.box, a.extended}, u", "));
            }
            f.Ort = OneLine(a.locality, u" ");
            f.PostNr = OneLine(a.code, u" ");
            extra(Label::Region, OneLine(a.region, u" "));
            extra(Label::Country, OneLine(a.country, u" "));
        }
        for (qsizetype i = 0; i < c.addresses.size(); ++i) {
            if (i != best)
                extra(Labelled(Label::Address, c.addresses[i].kinds), WholeAddress(c.addresses[i]));
        }
    }
    read.comment = std::move(c.note);
    read.commentReplaced = c.noteReplaced;
    // The lines a card carries as properties of their own come last, in the
    // order a card writes them: an export gives them their properties again,
    // and its import writes them back here as they were.
    read.extras = extras + c.extras;
    QList<std::pair<int, QString>> carried;
    QStringList kept;
    for (QString& line : read.extras) {
        if (const int rank = CarriedRank(line, f); rank >= 0)
            carried.append({rank, std::move(line)});
        else
            kept.append(std::move(line));
    }
    std::stable_sort(carried.begin(), carried.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [rank, line] : carried)
        kept.append(std::move(line));
    read.extras = std::move(kept);
    if (!c.leftOut.isEmpty())
        read.notes.append(Msg::NotePropertiesLeftOut(c.leftOut));
    if (!c.unreadable.isEmpty())
        read.notes.append(Msg::NotePropertiesUnreadable(c.unreadable));
    return read;
}
