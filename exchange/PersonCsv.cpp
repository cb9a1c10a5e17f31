/*
 * Writes people as CSV rows and reads people from CSV files, this program's own as well as
 * Outlook's, Google's and mail programs'. On reading, the first record becomes a list of Columns,
 * which tell PersonOf where the cell at the same index goes. PersonOf puts names straight into an
 * ImportedContact, gathers cells that belong together in Groups, and hands the result to
 * FinishContact. A bad header ends the reading, while a bad row is noted in skipped and the next
 * is read. Writing takes CsvFileStart first, then AppendRecordCsvRow for a person, with the same
 * form.
 */
#include "exchange/PersonCsv.h"

#include "exchange/Csv.h"
#include "exchange/CsvColumnNames.h"
#include "exchange/FormatMessages.h"
#include "exchange/ImportedContact.h"
#include "register/Cp1252.h"
#include "register/RecordCodec.h"
#include "register/SlotLayout.h"

#include <QHash>
#include <QRegularExpression>

#include <array>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Written as the last heading; Recognise knows its lower-case form as a note column, so a rename
// here needs the same change there.
const QString CommentColumn = u"Anteckningar"_s;

// Header and rows must be written with the same form, or their separators differ. Reading takes no
// form: CsvSeparatorOf works the separator out from the file's bytes.
char SeparatorOf(CsvForm form) {
    return form == CsvForm::Spreadsheet ? ';' : ',';
}

// What a column of an import file holds.
enum class Role {
    Family,
    Given,
    Middle,
    Formatted,
    Prefix,
    Suffix,
    Note,
    Phone,     // a value, or with a group: the value or the kind of a numbered one
    Email,     // the same
    Address,   // a part of the address of its group
    Extra,     // a labelled line; with a group, its value or kind
    Groups,    // the contact's groups, without the exporter's own
    Ignore,    // repeats what another column holds
    WholeName, // the whole name in one column, split as a Swedish reader would
    Birth,     // a part (year, month, day) of the birthday
};

// What Recognise makes of one heading. The list of these runs parallel to a record's fields, so a
// column to be passed over still has its entry, with Role::Ignore.
struct Column {
    Role role = Role::Extra;
    QString label;     // of an extra
    QString group;     // columns that belong together: "Phone 1", "Home"
    QString part;      // within the group: "value", "type", "street", ...
    QStringList kinds; // of a phone, e-mail or address without a kind column
    // Goes with a phone, e-mail or address to FinishContact. This program's own headings get -1,
    // Outlook's start at 1, and Google's are 10 plus their number, so "Phone 3 - Value" gets 13.
    int rank = 1000;
};

// Outlook's phones, in the order its own "primary" rule would take them.
struct NamedPhone {
    QStringView name;
    QStringList kinds;
    int rank;
};
// Recognise compares these names with a heading already in lower case, so a new entry must be
// written in lower case too or it will not match.
const QList<NamedPhone>& OutlookPhones() {
    static const QList<NamedPhone> phones = {
        {u"primary phone", {}, 1},
        {u"mobile phone", {u"mobil"_s}, 2},
        {u"home phone", {u"hem"_s}, 3},
        {u"business phone", {u"arbete"_s}, 4},
        {u"home phone 2", {u"hem"_s}, 5},
        {u"business phone 2", {u"arbete"_s}, 6},
        {u"company main phone", {u"växel"_s}, 7},
        {u"other phone", {u"annat"_s}, 8},
        {u"car phone", {u"bil"_s}, 20},
        {u"home fax", {u"hem"_s, u"fax"_s}, 20},
        {u"business fax", {u"arbete"_s, u"fax"_s}, 20},
        {u"other fax", {u"fax"_s}, 20},
        {u"pager", {u"personsökare"_s}, 20},
        {u"assistant's phone", {u"assistent"_s}, 20},
        {u"callback", {u"återuppringning"_s}, 20},
        {u"isdn", {u"ISDN"_s}, 20},
        {u"radio phone", {u"radio"_s}, 20},
        {u"tty/tdd phone", {u"texttelefon"_s}, 20},
        {u"telex", {u"telex"_s}, 20},
    };
    return phones;
}

// A column the table of Swedish and mail-program headings knows.
Column ColumnOf(const ColumnName& named, const QString& name) {
    using H = ColumnHolds;
    Column c;
    c.label = named.label.isEmpty() ? name : named.label;
    c.kinds = named.kinds;
    c.rank = named.rank;
    // Address columns the table gives no group share "own", the group this program's own address
    // columns use, so that street, code and town end up in one address.
    const auto address = [&](const QString& part) {
        c.role = Role::Address;
        c.group = named.group.isEmpty() ? u"own"_s : named.group;
        c.part = part;
        return c;
    };
    switch (named.holds) {
    case H::Family:
        c.role = Role::Family;
        return c;
    case H::Given:
        c.role = Role::Given;
        return c;
    case H::Middle:
        c.role = Role::Middle;
        return c;
    case H::WholeName:
        c.role = Role::WholeName;
        return c;
    case H::DisplayName:
        c.role = Role::Formatted;
        return c;
    case H::Prefix:
        c.role = Role::Prefix;
        return c;
    case H::Phone:
        c.role = Role::Phone;
        return c;
    case H::Email:
        c.role = Role::Email;
        return c;
    case H::Street:
        return address(u"street"_s);
    case H::Street2:
        return address(u"street 2"_s);
    case H::Locality:
        return address(u"city"_s);
    case H::Region:
        return address(u"region"_s);
    case H::PostalCode:
        return address(u"postal code"_s);
    case H::Country:
        return address(u"country"_s);
    case H::Note:
        c.role = Role::Note;
        return c;
    case H::Extra:
        c.role = Role::Extra;
        return c;
    case H::Ignore:
        c.role = Role::Ignore;
        return c;
    case H::BirthYear:
    case H::BirthMonth:
    case H::BirthDay:
        c.role = Role::Birth;
        c.group = u"birth"_s;
        // PersonOf picks the slot in Group::birth by these words, and takes whatever is neither
        // "year" nor "month" as the day.
        c.part = named.holds == H::BirthYear    ? u"year"_s
                 : named.holds == H::BirthMonth ? u"month"_s
                                                : u"day"_s;
        c.label = Label::Birthday;
        return c;
    }
    // Reached only by a value of holds that the switch does not list; the column is then an extra
    // under its label.
    return c;
}

// A heading as it names the lines of its column in the comment, which holds
// no controls but tab and the line breaks.
QString HeadingText(const QString& header) {
    QString name = header.trimmed();
    name.removeIf([](QChar ch) {
        const char16_t u = ch.unicode();
        return (u < 0x20 && u != u'\t' && u != u'\r' && u != u'\n') || u == 0x7F;
    });
    return name;
}

// The tests run from the most particular source to the most general, and the first that fits
// decides: this program's field names, the table behind NamedColumn, single headings, Outlook's
// patterns, Google's numbered groups. A heading nothing fits stays an extra under its own name, so
// its values end up as labelled lines instead of being lost. ColumnsOf relies on that last form to
// tell whether a file has a heading it knows.
Column Recognise(const QString& header) {
    const QString name = HeadingText(header);
    const QString n = name.toLower();
    Column c;
    c.label = name;
    // This program's own columns: the field names and the window's labels.
    for (const SlotLayout::TextField& field : SlotLayout::TextFields) {
        // Field names match whatever their case. The four named below have a role of their own,
        // and the remaining ones are parts of the "own" address, with the postal code as the last
        // choice, so a field added to TextFields would be taken for a postal code unless it is
        // named here.
        if (n == QString::fromUtf8(field.name).toLower()) {
            const QString f = QString::fromUtf8(field.name);
            if (f == u"EfterNamn")
                c.role = Role::Family;
            else if (f == u"FörNamn")
                c.role = Role::Given;
            else if (f == u"Tel")
                c.role = Role::Phone, c.rank = -1;
            else if (f == u"Email")
                c.role = Role::Email, c.rank = -1;
            else
                c.role = Role::Address, c.group = u"own"_s, c.rank = -1,
                c.part = f == u"Adress" ? u"street"_s
                         : f == u"Ort"  ? u"city"_s
                                        : u"postal code"_s;
            return c;
        }
    }
    if (const std::optional<ColumnName> named = NamedColumn(name))
        return ColumnOf(*named, name);
    if (n == u"anteckningar" || n == u"notes" || n == u"note") {
        c.role = Role::Note;
        return c;
    }
    // These two are window labels that differ from the field names, given the same role and rank
    // as the fields "Tel" and the postal code.
    if (n == u"telefon")
        return Column{Role::Phone, {}, {}, {}, {}, -1};
    if (n == u"postnummer")
        return Column{Role::Address, {}, u"own"_s, u"postal code"_s, {}, -1};

    // Keys are in lower case, as n is. The e-mail types and display names are listed so that they
    // are passed over rather than becoming extras.
    static const QHash<QString, Role> names = {
        {u"first name"_s, Role::Given},
        {u"given name"_s, Role::Given},
        {u"middle name"_s, Role::Middle},
        {u"additional name"_s, Role::Middle},
        {u"last name"_s, Role::Family},
        {u"family name"_s, Role::Family},
        {u"surname"_s, Role::Family},
        {u"name"_s, Role::Formatted},
        {u"display name"_s, Role::Formatted},
        {u"full name"_s, Role::Formatted},
        {u"title"_s, Role::Prefix},
        {u"name prefix"_s, Role::Prefix},
        {u"suffix"_s, Role::Suffix},
        {u"name suffix"_s, Role::Suffix},
        {u"categories"_s, Role::Groups},
        {u"labels"_s, Role::Groups},
        {u"group membership"_s, Role::Groups},
        {u"e-mail type"_s, Role::Ignore},
        {u"e-mail 2 type"_s, Role::Ignore},
        {u"e-mail 3 type"_s, Role::Ignore},
        {u"e-mail display name"_s, Role::Ignore},
        {u"e-mail 2 display name"_s, Role::Ignore},
        {u"e-mail 3 display name"_s, Role::Ignore},
        {u"initials"_s, Role::Ignore},
    };
    if (const auto it = names.constFind(n); it != names.cend()) {
        c.role = *it;
        return c;
    }
    static const QHash<QString, QString> extras = {
        {u"nickname"_s, Label::Nickname},
        {u"company"_s, Label::Organisation},
        {u"organization"_s, Label::Organisation},
        {u"organization name"_s, Label::Organisation},
        {u"department"_s, Label::Department},
        {u"organization department"_s, Label::Department},
        {u"job title"_s, Label::Title},
        {u"organization title"_s, Label::Title},
        {u"birthday"_s, Label::Birthday},
        {u"anniversary"_s, Label::Anniversary},
        {u"web page"_s, Label::Web},
        {u"website"_s, Label::Web},
        {u"gender"_s, Label::Gender},
    };
    if (const auto it = extras.constFind(n); it != extras.cend()) {
        c.label = *it;
        return c;
    }
    for (const NamedPhone& phone : OutlookPhones()) {
        if (n == phone.name)
            return Column{Role::Phone, {}, {}, {}, phone.kinds, phone.rank};
    }
    // "E-mail Address" has no number and gets rank 1, "E-mail 2 Address" gets 2.
    static const QRegularExpression outlookEmail(u"^e-mail(?: (\\d))? address$"_s);
    if (const auto m = outlookEmail.match(n); m.hasMatch())
        return Column{Role::Email, {}, {},
                      {},          {}, m.captured(1).isEmpty() ? 1 : m.captured(1).toInt()};
    // Outlook's three addresses: Home, Business and Other Street, City, ...
    static const QRegularExpression outlookAddress(
        u"^(home|business|other) (street|street 2|street 3|address po box|city|state|postal code|"
        "country|country/region|address)$"_s);
    // "Business State" gives group "business" and part "region", so it joins "Business City" in
    // one address. The part names are changed here to those SetAddressPart compares with; a part
    // it does not know would be dropped there.
    if (const auto m = outlookAddress.match(n); m.hasMatch()) {
        const QString kind = m.captured(1);
        QString part = m.captured(2);
        if (part == u"state")
            part = u"region"_s;
        else if (part.startsWith(u"country"))
            part = u"country"_s;
        else if (part == u"address po box")
            part = u"po box"_s;
        else if (part == u"address")
            part = u"formatted"_s;
        return Column{Role::Address,
                      {},
                      kind,
                      part,
                      {KindWord(kind)},
                      kind == u"home" ? 1 : kind == u"business" ? 2 : 3};
    }
    // Google's numbered groups: "Phone 1 - Value", "Address 2 - City", ...
    static const QRegularExpression google(
        u"^(phone|e-mail|address|website|organization|relation|event|im|custom field) (\\d+) - (.+)$"_s);
    // "Phone 2 - Value" gives group "phone 2", part "value" and rank 12. "Phone 2 - Type" or
    // "Phone 2 - Label" gives the same group with part "type", which is how PersonOf brings a
    // number and its kind together.
    if (const auto m = google.match(n); m.hasMatch()) {
        const QString kind = m.captured(1);
        QString part = m.captured(3);
        if (part == u"label")
            part = u"type"_s;
        c.group = kind + u' ' + m.captured(2);
        c.part = part;
        c.rank = 10 + m.captured(2).toInt();
        if (kind == u"phone")
            c.role = Role::Phone;
        else if (kind == u"e-mail")
            c.role = Role::Email;
        else if (kind == u"address")
            c.role = Role::Address;
        else if (kind == u"organization") {
            // Without a group the name, title and department are separate extras with labels of
            // their own; kept together they would all get the label of the first filled one. The
            // type of an organisation becomes an empty label here, which turns the column into one
            // to ignore.
            c.group.clear();
            c.label = part == u"name"         ? Label::Organisation
                      : part == u"title"      ? Label::Title
                      : part == u"department" ? Label::Department
                      : part == u"type"       ? QString()
                                              : name;
            if (c.label.isEmpty())
                c.role = Role::Ignore;
        } else {
            // A custom field gets an empty label, which PersonOf takes as the sign to use the type
            // cell of the group as the label instead.
            c.label = kind == u"website"    ? Label::Web
                      : kind == u"relation" ? Label::Related
                      : kind == u"event"    ? Label::Date
                      : kind == u"im"       ? Label::Chat
                                            : QString();
        }
        return c;
    }
    return c; // an extra under its own name
}

// Outlook fills columns the user never set with these.
bool IsUnsetValue(const QString& value) {
    // Asked for extras alone, so a phone, name or note that happens to read "Normal" is kept.
    return value == u"0/0/00" || value == u"00.00.00" || value == u"Unspecified" ||
           value == u"Normal" || value == u"False";
}

// The cells of one record that share a key, gathered until the whole row is read, since a type may
// stand before or after its value. Role, label, kinds and rank are those of the first filled
// column of the group.
struct Group {
    Role role = Role::Extra;
    QString label;
    QString type;
    QStringList values;
    ContactAddress address;
    QStringList streets; // street, street 2, street 3
    QStringList kinds;
    int rank = 1000;
    std::array<QString, 3> birth; // year, month, day
};

// Street lines are collected in column order and joined later by PersonOf; for the other parts a
// later cell of the same group replaces an earlier one.
void SetAddressPart(Group& g, const QString& part, const QString& value) {
    ContactAddress& a = g.address;
    if (part == u"street" || part == u"street 2" || part == u"street 3")
        g.streets.append(value);
    else if (part == u"city")
        a.locality = value;
    else if (part == u"po box")
        a.box = value;
    else if (part == u"region")
        a.region = value;
    else if (part == u"postal code")
        a.code = value;
    else if (part == u"country")
        a.country = value;
    else if (part == u"extended address")
        a.extended = value;
    else if (part == u"formatted")
        a.formatted = value;
}

// Google writes several kinds in one cell, as in "Home ::: Fax"; parts KindWord gives no word for
// are left out, so the list may be empty.
QStringList KindsOfLabel(const QString& type) {
    QStringList kinds;
    for (const QString& t : type.split(u" ::: "_s)) {
        const QString word = KindWord(t);
        if (!word.isEmpty())
            kinds.append(word);
    }
    return kinds;
}

// A birthday given as year, month and day, as vCard writes a date
// ("1980-05-17", or "--05-17" without the year); the parts as they are when
// they do not read as one.
QString BirthDate(const QString& year, const QString& month, const QString& day) {
    // "1980", "5", "17" gives "1980-05-17", and the same without the year gives "--05-17". "1980"
    // alone has no month or day that reads as a number, so it falls through to the end and stays
    // "1980".
    if (year.isEmpty() && month.isEmpty() && day.isEmpty())
        return QString();
    // A whole date in the day's column ("Birthday", which reads as
    // Thunderbird's "Birth Day" once its space is passed over).
    if (year.isEmpty() && month.isEmpty())
        return day;
    bool yearOk = false, monthOk = false, dayOk = false;
    const int y = year.toInt(&yearOk);
    const int m = month.toInt(&monthOk);
    const int d = day.toInt(&dayOk);
    // An empty year is allowed, but one that is filled must be a number above zero. Otherwise the
    // text the user had is kept as it is, not turned into another date.
    if (monthOk && dayOk && m >= 1 && m <= 12 && d >= 1 && d <= 31 &&
        (year.isEmpty() || (yearOk && y > 0))) {
        const QString md =
            QStringLiteral("%1-%2").arg(m, 2, 10, QChar(u'0')).arg(d, 2, 10, QChar(u'0'));
        return year.isEmpty() ? u"--"_s + md
                              : QStringLiteral("%1-").arg(y, 4, 10, QChar(u'0')) + md;
    }
    // Empty parts go first, so that a missing month leaves no double hyphen.
    QStringList parts{year, month, day};
    parts.removeAll(QString());
    return parts.join(u'-');
}

// The record must have as many fields as there are columns, since both are read by the same index;
// ReadPeopleCsv sees to that before the call. The first loop sorts the cells, the second turns the
// gathered groups into phones, e-mails, addresses and extras.
ReadPerson PersonOf(const QList<Column>& columns, const CsvRecord& record) {
    ImportedContact c;
    // The hash has no order of its own, so the keys are kept here as they first appear, and lines
    // come out in the order of the file's columns.
    QList<QString> order;
    QHash<QString, Group> groups;
    bool hasNote = false;
    QString wholeName;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const Column& col = columns[i];
        // The blank test comes after WithoutFormulaGuard, on what is left of the cell. An empty
        // cell counts as blank too, so it neither wipes a value from an earlier column with the
        // same role nor starts a group; an address with no filled cell is never made.
        const QByteArrayView bytes = WithoutFormulaGuard(QByteArrayView(record.fields[i]));
        if (col.role == Role::Ignore ||
            std::all_of(bytes.begin(), bytes.end(), [](char b) { return b == ' '; }))
            continue;
        const QString value = QString::fromUtf8(bytes);
        if (col.role == Role::Note && !hasNote) {
            c.setNote(value);
            hasNote = true;
            continue;
        }
        // In this switch continue means the cell is done with, and break sends it on to the groups
        // below.
        switch (col.role) {
        case Role::Family:
            c.family = value;
            continue;
        case Role::Given:
            c.given = value;
            continue;
        case Role::Middle:
            c.middle = value;
            continue;
        case Role::Formatted:
            c.formatted = value;
            continue;
        case Role::Prefix:
            c.prefix = value;
            continue;
        case Role::Suffix:
            c.suffix = value;
            continue;
        case Role::WholeName:
            wholeName = value;
            continue;
        case Role::Birth:
            break; // read with the other parts of its group
        case Role::Note:
            // A first note was already set above, so a second note column becomes a labelled line
            // and does not replace it.
            c.addExtra(Label::Note, value);
            continue;
        case Role::Groups: {
            QStringList kept;
            // "* myContacts ::: Friends ::: Work" becomes "Friends, Work".
            for (const QString& g : value.split(u" ::: "_s)) {
                const QString t = g.trimmed();
                if (t != u"* myContacts" && t != u"* starred" && !t.isEmpty())
                    kept.append(t);
            }
            c.addExtra(Label::Groups, kept.join(u", "));
            continue;
        }
        default:
            break;
        }
        // A column of its own, or a part of a group.
        const QString key = col.group.isEmpty() ? u"#"_s + QString::number(i) : col.group;
        if (!groups.contains(key)) {
            order.append(key);
            Group g;
            g.role = col.role;
            g.label = col.label;
            g.kinds = col.kinds;
            g.rank = col.rank;
            groups.insert(key, g);
        }
        Group& g = groups[key];
        if (col.role == Role::Birth)
            g.birth[col.part == u"year" ? 0 : col.part == u"month" ? 1 : 2] = value.trimmed();
        else if (col.part == u"type")
            g.type = value;
        else if (col.role == Role::Address)
            SetAddressPart(g, col.part, value);
        else if (col.role == Role::Extra && IsUnsetValue(value.trimmed()))
            continue;
        else
            g.values.append(value);
    }
    // One column of the whole name gives the parts when no other does, and
    // is the name as shown when they do.
    if (!wholeName.trimmed().isEmpty()) {
        // Blank parts count as missing. A shown name the file gives in a column of its own is not
        // replaced by the whole name.
        if (c.family.trimmed().isEmpty() && c.given.trimmed().isEmpty()) {
            const NameParts parts = SplitWholeName(wholeName);
            c.family = parts.family;
            c.given = parts.given;
        } else if (c.formatted.trimmed().isEmpty()) {
            c.formatted = wholeName;
        }
    }
    for (const QString& key : order) {
        Group& g = groups[key];
        // A type cell in the row outweighs the kinds that came with the heading.
        const QStringList kinds = g.type.isEmpty() ? g.kinds : KindsOfLabel(g.type);
        if (g.role == Role::Birth) {
            c.addExtra(Label::Birthday, BirthDate(g.birth[0], g.birth[1], g.birth[2]));
            continue;
        }
        if (g.role == Role::Address) {
            // Three street columns with "Storgatan 1", nothing and "Lgh 2" give "Storgatan 1, Lgh
            // 2", as the blank one was never added.
            g.address.street = g.streets.join(u", ");
            g.address.kinds = kinds;
            g.address.rank = g.rank;
            c.addresses.append(g.address);
            continue;
        }
        // Google puts several values of one kind in one cell, between " ::: ".
        QStringList values;
        // A phone cell "070-1 ::: 070-2" gives two phones with the same kinds and rank. An extra
        // is kept whole, since its text may hold the same mark.
        for (const QString& v : g.values)
            values += g.role == Role::Extra ? QStringList{v} : v.split(u" ::: "_s);
        for (const QString& v : values) {
            if (g.role == Role::Phone)
                c.phones.append({v, kinds, g.rank});
            else if (g.role == Role::Email)
                c.emails.append({v, kinds, g.rank});
            else if (g.label.isEmpty())
                c.addExtra(g.type.isEmpty() ? key : g.type, v); // a custom field: its own label
            else if (!g.type.isEmpty() && !KindsOfLabel(g.type).isEmpty())
                c.addExtra(g.label + u" ("_s + KindsOfLabel(g.type).join(u", ") + u')', v);
            else
                c.addExtra(g.label, v);
        }
    }
    return FinishContact(std::move(c), record.line);
}

} // namespace

// The order of the fields here must be that of the cells in AppendRecordCsvRow, with the comment
// last in both.
QStringList PersonCsvHeader() {
    QStringList header;
    for (const SlotLayout::TextField& field : SlotLayout::TextFields)
        header.append(QString::fromUtf8(field.name));
    header.append(CommentColumn);
    return header;
}

QByteArray CsvFileStart(CsvForm form) {
    // Without the mark a spreadsheet reads the file in its own code page.
    QByteArray start = form == CsvForm::Spreadsheet ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    QList<QByteArray> names;
    for (const QString& name : PersonCsvHeader())
        names.append(ToCp1252(name));
    // The views point into names, which therefore has to live until the call is done.
    AppendCsvRecord(start, QList<QByteArrayView>(names.cbegin(), names.cend()), SeparatorOf(form),
                    form == CsvForm::Spreadsheet, nullptr);
    return start;
}

void AppendRecordCsvRow(QByteArray& out, const AdressPost& fields, QByteArrayView commentCp1252,
                        CsvForm form, bool* dropped) {
    // The cells are views, so the converted bytes are held here until the row is written. The
    // comment is added without conversion, as it comes in the code page's bytes already.
    std::array<QByteArray, SlotLayout::TextFields.size()> texts;
    QList<QByteArrayView> cells;
    cells.reserve(qsizetype(texts.size()) + 1);
    for (size_t i = 0; i < texts.size(); ++i) {
        texts[i] = ToCp1252(fields.*SlotLayout::TextFields[i].member);
        cells.append(texts[i]);
    }
    cells.append(commentCp1252);
    AppendCsvRecord(out, cells, SeparatorOf(form), form == CsvForm::Spreadsheet, dropped);
}

namespace {

// The columns of a file's first record.
std::variant<QList<Column>, ReadFault> ColumnsOf(const CsvRecord& first) {
    // One entry is added for each heading, blank ones included, so that the indexes keep matching
    // those of the fields.
    QList<Column> columns;
    bool anyKnown = false;
    QStringList seen;
    for (const QString& name : first.texts()) {
        const Column column = Recognise(name);
        const QString key = name.trimmed().toLower();
        // Case and outer spaces do not count, so "Email" and " email" are the same column twice.
        // Blank headings may repeat.
        if (!key.isEmpty() && seen.contains(key))
            return ReadFault{first.line, Msg::CsvColumnTwice(name.trimmed())};
        seen.append(key);
        // A heading is unknown when Recognise gave back its last resort: an ungrouped extra
        // labelled with the heading itself. If all are like that, the first record is probably a
        // person and not a header, and the file is refused.
        anyKnown |= !(column.role == Role::Extra && column.group.isEmpty() &&
                      column.label == HeadingText(name));
        columns.append(column);
    }
    if (!anyKnown)
        return ReadFault{first.line, Msg::CsvNoKnownColumn(PersonCsvHeader())};
    return columns;
}

} // namespace

// The callback returns false to stop and true to go on. A file without a single record never sets
// columns, and gives an empty result unless ForEachCsvRecord itself reports a fault.
std::variant<ReadPeople, ReadFault> ReadPeopleCsv(QByteArrayView utf8) {
    ReadPeople read;
    std::optional<QList<Column>> columns; // once the header is read
    std::optional<ReadFault> headerFault;
    const auto fault = ForEachCsvRecord(utf8, CsvSeparatorOf(utf8), [&](CsvRecord&& record) {
        if (!columns) {
            auto header = ColumnsOf(record);
            if (auto* bad = std::get_if<ReadFault>(&header)) {
                headerFault = *bad;
                return false;
            }
            columns = std::get<QList<Column>>(std::move(header));
            return true;
        }
        // A row with too few or too many fields cannot be matched to the headings, so it is left
        // out whole and reported with its line.
        if (record.fields.size() != columns->size()) {
            read.skipped.append(
                {record.line, Msg::CsvFieldCount(int(record.fields.size()), int(columns->size())),
                 record.line});
            return true;
        }
        if (std::any_of(record.fields.cbegin(), record.fields.cend(),
                        [](const QByteArray& f) { return HasControlCharacter(f); })) {
            read.skipped.append({record.line, Msg::VCardControlCharacter(), record.line});
            return true;
        }
        read.people.append(PersonOf(*columns, record));
        return true;
    });
    // Looked at first, because stopping at the header is this function's own doing and its reason
    // is kept here, not in fault.
    if (headerFault)
        return *headerFault;
    // A fault in the file as a whole gives up the people read so far as well; the caller gets
    // either the people or the fault.
    if (fault)
        return *fault;
    return read;
}
