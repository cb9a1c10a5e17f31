#include "exchange/NoteProperties.h"

#include "exchange/ImportedContact.h"
#include "register/RecordCodec.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

// The vCard TYPE each Swedish kind was read from (KindWord); the others are
// the user's own labels.
const QList<std::pair<QStringView, QStringView>>& TypeWords() {
    static const QList<std::pair<QStringView, QStringView>> words = {
        {u"hem", u"home"},
        {u"arbete", u"work"},
        {u"mobil", u"cell"},
        {u"fax", u"fax"},
        {u"personsökare", u"pager"},
        {u"bil", u"car"},
        {u"video", u"video"},
        {u"sms", u"text"},
        {u"meddelanden", u"msg"},
        {u"ISDN", u"isdn"},
        {u"texttelefon", u"textphone"},
    };
    return words;
}

// The kinds as TYPE values, and the rest as one label of the user's own.
void SetKinds(NoteProperty& p, const QStringList& kinds) {
    QStringList own;
    for (const QString& kind : kinds) {
        const auto it = std::find_if(TypeWords().cbegin(), TypeWords().cend(),
                                     [&kind](const auto& w) { return kind == w.first; });
        if (it != TypeWords().cend())
            p.types.append(it->second.toString());
        else
            own.append(kind);
    }
    p.label = own.join(u", ");
}

std::optional<NoteProperty> Plain(const LabelledLine& line, const QString& label,
                                  const QString& name, bool kinds) {
    if (line.label != label || line.value.isEmpty() || (!kinds && !line.kinds.isEmpty()))
        return std::nullopt;
    NoteProperty p;
    p.name = name;
    SetKinds(p, line.kinds);
    p.components = {line.value};
    return p;
}

} // namespace

std::optional<LabelledLine> ReadLabelledLine(QStringView line) {
    const qsizetype colon = line.indexOf(u": ");
    if (colon <= 0)
        return std::nullopt;
    LabelledLine read;
    QStringView head = line.first(colon);
    if (head.endsWith(u')')) {
        const qsizetype open = head.indexOf(u" (");
        if (open <= 0)
            return std::nullopt;
        for (const QStringView kind : head.sliced(open + 2, head.size() - open - 3).split(u", "))
            read.kinds.append(kind.toString());
        head = head.first(open);
    }
    read.label = head.toString();
    read.value = line.sliced(colon + 2).toString();
    return read;
}

std::optional<NoteProperty> PhoneOfLine(const LabelledLine& line) {
    return Plain(line, Label::Phone, u"TEL"_s, true);
}
std::optional<NoteProperty> EmailOfLine(const LabelledLine& line) {
    return Plain(line, Label::Email, u"EMAIL"_s, true);
}
std::optional<NoteProperty> AddressOfLine(const LabelledLine& line) {
    // The whole address as import wrote it, in the street's place: read
    // back, it is the same text.
    auto p = Plain(line, Label::Address, u"ADR"_s, true);
    if (p)
        p->components = {QString(), QString(), line.value, QString(),
                         QString(), QString(), QString()};
    return p;
}
std::optional<NoteProperty> BirthdayOfLine(const LabelledLine& line) {
    // A date as vCard writes one: a birthday in words stays in the note.
    static const QRegularExpression date(u"^(\\d{4}-\\d{2}-\\d{2}|--\\d{2}-\\d{2}|\\d{8})$"_s);
    if (!date.match(line.value).hasMatch())
        return std::nullopt;
    return Plain(line, Label::Birthday, u"BDAY"_s, false);
}
std::optional<NoteProperty> OrganisationOfLine(const LabelledLine& line) {
    return Plain(line, Label::Organisation, u"ORG"_s, false);
}
std::optional<NoteProperty> TitleOfLine(const LabelledLine& line) {
    return Plain(line, Label::Title, u"TITLE"_s, false);
}
std::optional<NoteProperty> WebOfLine(const LabelledLine& line) {
    return Plain(line, Label::Web, u"URL"_s, true);
}
std::optional<NoteProperty> NicknameOfLine(const LabelledLine& line) {
    return Plain(line, Label::Nickname, u"NICKNAME"_s, false);
}

namespace {

using Rule = std::optional<NoteProperty> (*)(const LabelledLine&);
// In the order a card writes them.
constexpr std::array<Rule, 8> Rules = {PhoneOfLine,        EmailOfLine,   AddressOfLine,
                                       OrganisationOfLine, TitleOfLine,   BirthdayOfLine,
                                       WebOfLine,          NicknameOfLine};

} // namespace

std::optional<NoteProperty> PropertyOfLine(const LabelledLine& line) {
    for (const Rule rule : Rules) {
        if (auto p = rule(line))
            return p;
    }
    return std::nullopt;
}

namespace {

// Ranks beside those of the rules: the region and country of the record's
// address come after the e-mails, as import writes them.
constexpr int RegionRank = 2;
constexpr int CountryRank = 3;
int RankOfRule(size_t rule) {
    return rule < 2 ? int(rule) : int(rule) + 2;
}

bool HasAddress(const AdressPost& r) {
    return !r.Adress.isEmpty() || !r.Ort.isEmpty() || !r.PostNr.isEmpty();
}

// Whether import writes the kinds back as they are written: its words for
// vCard's TYPE values after one label of the user's own, each once.
bool KindsComeBack(const QStringList& kinds, const NoteProperty& p) {
    QStringList back;
    if (!p.label.isEmpty()) {
        if (KindWord(p.label) != p.label || p.label.startsWith(u"_$!<"))
            return false;
        back.append(p.label);
    }
    for (const QString& type : p.types) {
        const QString word = KindWord(type);
        if (!back.contains(word))
            back.append(word);
    }
    return back.join(u", ") == kinds.join(u", ");
}

} // namespace

int CarriedRank(QStringView line, const AdressPost& record) {
    // A control or a line break of its own would not come back as it is.
    if (std::any_of(line.begin(), line.end(),
                    [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }))
        return -1;
    const std::optional<LabelledLine> read = ReadLabelledLine(line);
    // Import writes a value trimmed, and a URI's scheme it takes off.
    if (!read || read->value.isEmpty() || read->value != read->value.trimmed())
        return -1;
    if (read->label == Label::Region || read->label == Label::Country)
        return HasAddress(record) && read->kinds.isEmpty()
                   ? (read->label == Label::Region ? RegionRank : CountryRank)
                   : -1;
    for (size_t r = 0; r < Rules.size(); ++r) {
        const std::optional<NoteProperty> p = Rules[r](*read);
        if (!p)
            continue;
        if (!KindsComeBack(read->kinds, *p))
            return -1;
        if (p->name == u"TEL" && (TrimSpaces(record.Tel).isEmpty() ||
                                  read->value.startsWith(u"tel:", Qt::CaseInsensitive)))
            return -1;
        if (p->name == u"EMAIL" && (TrimSpaces(record.Email).isEmpty() ||
                                    read->value.startsWith(u"mailto:", Qt::CaseInsensitive)))
            return -1;
        if (p->name == u"ADR" && !HasAddress(record))
            return -1;
        return RankOfRule(r);
    }
    return -1;
}

CommentAsCard SplitComment(QStringView comment, const AdressPost& record) {
    CommentAsCard card;
    const QList<QStringView> lines = comment.split(u"\r\n");
    // The carried lines at the end, in their order; a region or a country
    // only once, as the address has one of each.
    qsizetype tail = lines.size();
    int rank = 1000;
    while (tail > 0) {
        const int r = CarriedRank(lines[tail - 1], record);
        if (r < 0 || r > rank || (r == rank && (r == RegionRank || r == CountryRank)))
            break;
        rank = r;
        --tail;
    }
    // The note before them comes back as it is only when it is not empty,
    // and does not end with a space, which import trims.
    const auto noteOf = [&lines](qsizetype end) {
        QStringList note;
        for (qsizetype i = 0; i < end; ++i)
            note.append(lines[i].toString());
        return note.join(u"\r\n");
    };
    while (tail > 0 && tail < lines.size()) {
        const QString note = noteOf(tail);
        if (!note.isEmpty() && !note.endsWith(u' '))
            break;
        ++tail;
    }
    card.note = noteOf(tail);
    for (qsizetype i = tail; i < lines.size(); ++i) {
        const LabelledLine read = *ReadLabelledLine(lines[i]);
        if (read.label == Label::Region)
            card.region = read.value;
        else if (read.label == Label::Country)
            card.country = read.value;
        else
            card.properties.append(*PropertyOfLine(read));
    }
    return card;
}

bool MayHoldLabelledLines(QByteArrayView commentCp1252) {
    // Every label is ASCII in its first letters: "Telefon", "E-post", ...
    static const std::array<QByteArrayView, 10> starts = {
        "Telefon", "E-post",     "Adress",   "Organisation", "Titel",
        "F",       "Webbadress", "Smeknamn", "Region",       "Land"};
    qsizetype at = 0;
    while (at < commentCp1252.size()) {
        const QByteArrayView rest = commentCp1252.sliced(at);
        if (std::any_of(starts.cbegin(), starts.cend(),
                        [&rest](QByteArrayView s) { return rest.startsWith(s); }))
            return true;
        const qsizetype next = rest.indexOf("\r\n");
        if (next < 0)
            break;
        at += next + 2;
    }
    return false;
}
