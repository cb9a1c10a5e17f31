#include "exchange/NoteProperties.h"

#include "exchange/ImportedContact.h"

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

CommentAsCard SplitComment(QStringView comment, bool recordHasAddress) {
    CommentAsCard card;
    std::array<QList<NoteProperty>, Rules.size()> byRule;
    QStringList note;
    for (const QStringView line : comment.split(u"\r\n")) {
        const std::optional<LabelledLine> read = ReadLabelledLine(line);
        bool taken = false;
        if (read && recordHasAddress && read->kinds.isEmpty()) {
            if (read->label == Label::Region && card.region.isEmpty()) {
                card.region = read->value;
                taken = true;
            } else if (read->label == Label::Country && card.country.isEmpty()) {
                card.country = read->value;
                taken = true;
            }
        }
        for (size_t r = 0; read && !taken && r < Rules.size(); ++r) {
            if (auto p = Rules[r](*read)) {
                byRule[r].append(*p);
                taken = true;
            }
        }
        if (!taken)
            note.append(line.toString());
    }
    for (const QList<NoteProperty>& properties : byRule)
        card.properties += properties;
    card.note = note.join(u"\r\n");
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
