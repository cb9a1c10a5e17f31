/*
 * Recognises column headings and splits a whole name into surname and given name. A heading is
 * reduced to a key and looked up in a table built on first use; the entry found tells what the
 * column holds or under which label its text goes, and for telephones, e-mail and addresses also a
 * rank, with kinds and a group where they apply. The table's own spellings pass through the same
 * reduction, so they can be written as people write them.
 */
#include "exchange/CsvColumnNames.h"

#include "exchange/ImportedContact.h"

#include <QHash>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// A heading as the table holds it: lower case, without spaces, hyphens,
// underscores and dots ("E-post", "e post" and "EPOST" are one).
QString Key(QStringView heading) {
    // "E-post 2 adress" becomes "epost2adress". Parentheses and slashes stay, so "Telefon 2 (hem)"
    // and "Telefon 2 hem" give different keys and the table lists both.
    QString key;
    for (const QChar c : heading.trimmed()) {
        if (c != u' ' && c != u'-' && c != u'_' && c != u'.' && c != QChar(0xA0))
            key += c.toLower();
    }
    return key;
}

using H = ColumnHolds;

ColumnName Of(H holds) {
    ColumnName c;
    c.holds = holds;
    return c;
}
ColumnName Extra(const QString& label) {
    ColumnName c;
    c.label = label;
    return c;
}
// The group ties together the columns of one address: a home street and a home city carry the same
// one, a work street another. Telephones and e-mail leave it empty.
ColumnName Part(H holds, const QStringList& kinds, int rank, const QString& group) {
    ColumnName c;
    c.holds = holds;
    c.kinds = kinds;
    c.rank = rank;
    c.group = group;
    return c;
}
ColumnName Phone(const QStringList& kinds, int rank) {
    return Part(H::Phone, kinds, rank, {});
}
ColumnName Email(int rank) {
    return Part(H::Email, {}, rank, {});
}

const QHash<QString, ColumnName>& Table() {
    static const QHash<QString, ColumnName> table = [] {
        QHash<QString, ColumnName> t;
        // insert replaces an existing entry, so if two spellings reduce to the same key, the later
        // call wins without notice. Check a new spelling against the whole table.
        const auto add = [&t](std::initializer_list<const char16_t*> keys, const ColumnName& c) {
            for (const char16_t* k : keys)
                t.insert(Key(QStringView(k)), c);
        };
        const QStringList mobile{u"mobil"_s};
        const QStringList home{u"hem"_s};
        const QStringList work{u"arbete"_s};
        // Names.
        add({u"efternamn", u"släktnamn"}, Of(H::Family));
        add({u"förnamn", u"tilltalsnamn"}, Of(H::Given));
        add({u"mellannamn"}, Of(H::Middle));
        add({u"namn", u"fullständigt namn", u"hela namnet", u"kontaktperson"}, Of(H::WholeName));
        add({u"visningsnamn", u"visat namn"}, Of(H::DisplayName));
        add({u"tilltal"}, Of(H::Prefix));
        add({u"smeknamn"}, Extra(Label::Nickname));
        // Telephones, the one for the box first.
        add({u"telefon", u"telefonnummer", u"telnr", u"tel", u"telefonnr"}, Phone({}, 0));
        add({u"primär telefon"}, Phone({}, 1));
        add({u"mobil", u"mobiltelefon", u"mobilnummer", u"mobilnr", u"mobile number", u"mobil tel"},
            Phone(mobile, 2));
        add({u"hemtelefon", u"telefon hem", u"home phone number"}, Phone(home, 3));
        add({u"arbetstelefon", u"telefon arbete", u"work phone", u"jobbtelefon"}, Phone(work, 4));
        add({u"telefon 2 (hem)", u"telefon 2 hem"}, Phone(home, 5));
        add({u"telefon 2 (arbete)", u"telefon 2 arbete"}, Phone(work, 6));
        add({u"företagets växel", u"växel"}, Phone({u"växel"_s}, 7));
        add({u"annan telefon"}, Phone({u"annat"_s}, 8));
        // Fax, pager and car phone numbers share rank 20, behind the telephones at 0 to 8; their
        // kinds tell them apart.
        add({u"fax", u"faxnummer", u"fax number", u"telefax"}, Phone({u"fax"_s}, 20));
        add({u"fax (arbete)"}, Phone({u"arbete"_s, u"fax"_s}, 20));
        add({u"fax (hem)"}, Phone({u"hem"_s, u"fax"_s}, 20));
        add({u"personsökare", u"pager number"}, Phone({u"personsökare"_s}, 20));
        add({u"biltelefon"}, Phone({u"bil"_s}, 20));
        // E-mail.
        add({u"e-post", u"e-postadress", u"mejl", u"mejladress", u"mail", u"mailadress",
             u"primary email", u"primär e-post", u"e-post 1", u"e-postadress 1"},
            Email(1));
        add({u"secondary email", u"sekundär e-post", u"e-post 2", u"e-post 2 adress",
             u"e-postadress 2"},
            Email(2));
        add({u"e-post 3", u"e-post 3 adress", u"e-postadress 3"}, Email(3));
        // The address: the register's own, and the home and work addresses
        // of the mail programs.
        add({u"gatuadress", u"postadress", u"gata", u"utdelningsadress", u"adress 1",
             u"adressrad 1"},
            Part(H::Street, {}, -1, {}));
        // The plain address columns carry rank -1 and an empty group, which sets them apart from
        // the home, work and other addresses at 1, 2 and 3 below.
        add({u"adress 2", u"adressrad 2", u"c/o", u"co"}, Part(H::Street2, {}, -1, {}));
        add({u"postort", u"stad", u"ort", u"kommun"}, Part(H::Locality, {}, -1, {}));
        add({u"postnummer", u"postnr"}, Part(H::PostalCode, {}, -1, {}));
        add({u"land"}, Part(H::Country, {}, -1, {}));
        add({u"län"}, Part(H::Region, {}, -1, {}));
        // Enters the six columns of one address with the same kinds, rank and group. The lists all
        // have the same type, so two passed in the wrong order would still compile and put a
        // city's headings, say, under the region.
        const auto addressOf = [&add](const QString& group, const QStringList& kinds, int rank,
                                      std::initializer_list<const char16_t*> street,
                                      std::initializer_list<const char16_t*> street2,
                                      std::initializer_list<const char16_t*> city,
                                      std::initializer_list<const char16_t*> region,
                                      std::initializer_list<const char16_t*> code,
                                      std::initializer_list<const char16_t*> country) {
            add(street, Part(H::Street, kinds, rank, group));
            add(street2, Part(H::Street2, kinds, rank, group));
            add(city, Part(H::Locality, kinds, rank, group));
            add(region, Part(H::Region, kinds, rank, group));
            add(code, Part(H::PostalCode, kinds, rank, group));
            add(country, Part(H::Country, kinds, rank, group));
        };
        addressOf(u"home"_s, home, 1, {u"home address", u"hemadress", u"gatuadress (hem)"},
                  {u"home address 2", u"hemadress 2", u"gatuadress 2 (hem)"},
                  {u"home city", u"ort (hem)", u"hemort", u"postort (hem)"},
                  {u"home state", u"region (hem)", u"län (hem)"},
                  {u"home zipcode", u"postnummer (hem)"},
                  {u"home country", u"land (hem)", u"land/region (hem)"});
        addressOf(u"work"_s, work, 2, {u"work address", u"arbetsadress", u"gatuadress (arbete)"},
                  {u"work address 2", u"arbetsadress 2", u"gatuadress 2 (arbete)"},
                  {u"work city", u"ort (arbete)", u"postort (arbete)"},
                  {u"work state", u"region (arbete)", u"län (arbete)"},
                  {u"work zipcode", u"postnummer (arbete)"},
                  {u"work country", u"land (arbete)", u"land/region (arbete)"});
        addressOf(u"other"_s, {u"annat"_s}, 3, {u"gatuadress (annan)"}, {u"gatuadress 2 (annan)"},
                  {u"ort (annan)"}, {u"region (annan)"}, {u"postnummer (annan)"},
                  {u"land/region (annan)", u"land (annan)"});
        // The note.
        add({u"anteckning", u"anteckningar", u"kommentar", u"kommentarer", u"övrigt", u"noteringar",
             u"notering", u"anmärkning"},
            Of(H::Note));
        // What has no box, under a Swedish label.
        add({u"företag", u"organisation", u"firma", u"bolag"}, Extra(Label::Organisation));
        add({u"avdelning"}, Extra(Label::Department));
        add({u"befattning", u"titel", u"yrkestitel", u"yrke", u"jobbtitel"}, Extra(Label::Title));

        add({u"webbsida", u"webbplats", u"hemsida", u"webbadress", u"web page 1", u"webbsida 1"},
            Extra(Label::Web));
        // Both web pages go under the same label; nothing in the entry tells the first from the
        // second.
        add({u"web page 2", u"webbsida 2"}, Extra(Label::Web));
        add({u"screen name", u"chattnamn", u"användarnamn för chatt"}, Extra(Label::Chat));
        add({u"photo", u"foto", u"bild"}, Extra(Label::Photo));
        // These headings are listed so that they are recognised; without an entry NamedColumn
        // would report them as unknown.
        add({u"e-posttyp", u"e-post 2 typ", u"e-post 3 typ", u"e-post visningsnamn",
             u"e-post 2 visningsnamn", u"e-post 3 visningsnamn", u"initialer"},
            Of(H::Ignore));
        add({u"grupp", u"grupper", u"kategori", u"kategorier"}, Extra(Label::Groups));
        add({u"birth year", u"födelseår"}, Of(H::BirthYear));
        add({u"birth month", u"födelsemånad"}, Of(H::BirthMonth));
        // A date whole, or Thunderbird's day of the month beside its month
        // and year columns.
        add({u"birth day", u"födelsedag", u"födelsedatum", u"född"}, Of(H::BirthDay));
        return t;
    }();
    return table;
}

} // namespace

// Only a whole key matches: "Telefonnr." finds the telephone entry, while "Telefon privat" gives
// nullopt. The entry is returned as a copy, so a caller can change it without touching the shared
// table.
std::optional<ColumnName> NamedColumn(QStringView heading) {
    const auto it = Table().constFind(Key(heading));
    // Both calls of Table() return the same static object, so the iterator may be compared with
    // this end.
    if (it == Table().cend())
        return std::nullopt;
    return *it;
}

NameParts SplitWholeName(QStringView name) {
    // Tabs and runs of spaces become single spaces here, which the split at a space further down
    // relies on.
    const QString text = name.toString().simplified();
    // A comma settles the order: what stands before the first one is the surname and the rest the
    // given name, so "von Essen, Hans" needs no particle rule. Further commas stay in the given
    // name.
    if (const qsizetype comma = text.indexOf(u','); comma >= 0)
        return {text.left(comma).trimmed(), text.mid(comma + 1).trimmed()};
    QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    // A single word, or an empty text, is returned as the surname with an empty given name.
    if (words.size() < 2)
        return {text, QString()};
    // The surname's particles go with it: "Hans von Essen", "Eva af Klint".
    static const QStringList particles = {u"von"_s, u"af"_s, u"de"_s, u"van"_s, u"der"_s, u"den"_s,
                                          u"du"_s,  u"da"_s, u"di"_s, u"la"_s,  u"zu"_s};
    qsizetype first = words.size() - 1;
    // Steps back over the particles before the last word, which always belongs to the surname. In
    // "Hans von Essen" first goes from 2 to 1, giving "von Essen" and "Hans"; in "von Essen" it
    // reaches 0 and the given name is empty. The comparison is case-sensitive, so a capitalised
    // "Von" stops the walk and stays with the given name.
    while (first > 0 && particles.contains(words[first - 1]))
        --first;
    return {words.mid(first).join(u' '), words.mid(0, first).join(u' ')};
}
