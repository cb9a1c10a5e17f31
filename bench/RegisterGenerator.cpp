/*
 * Makes an address register out of random people drawn from a seed and writes it as a pair of
 * files. GenerateRegister builds one record at a time, appends its comment, if it gets one, to the
 * comment bytes, notes position and length in the record and only then encodes the record into the
 * slot bytes. The helpers draw from the same generator, so a change in the number or order of
 * draws alters the records after it. Writing is a separate step that takes the finished pair.
 */
#include "bench/RegisterGenerator.h"

#include "bench/Random.h"
#include "register/AdressPost.h"
#include "register/Cp1252.h"
#include "register/RecordCodec.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <array>

namespace {

const QStringList CommonSurnames = {
    "Andersson", "Johansson", "Karlsson",   "Nilsson",    "Eriksson",    "Larsson",    "Olsson",
    "Persson",   "Svensson",  "Gustafsson", "Pettersson", "Jonsson",     "Jansson",    "Hansson",
    "Bengtsson", "Jönsson",   "Lindberg",   "Jakobsson",  "Magnusson",   "Lindström",  "Olofsson",
    "Lindqvist", "Lindgren",  "Berg",       "Axelsson",   "Bergström",   "Lundberg",   "Lind",
    "Lundgren",  "Lundqvist", "Mattsson",   "Berglund",   "Fredriksson", "Sandberg",   "Henriksson",
    "Forsberg",  "Sjöberg",   "Wallin",     "Engström",   "Eklund",      "Danielsson", "Lundin",
    "Håkansson", "Björk",     "Bergman",    "Gunnarsson", "Holm",        "Wikström",   "Samuelsson",
    "Isaksson",  "Fransson",  "Bergqvist",  "Nyström",    "Holmberg",    "Arvidsson",  "Löfgren",
    "Söderberg", "Nyberg",    "Blomqvist",  "Claesson",   "Nordström",   "Mårtensson", "Lundström",
    "Viklund",   "Björklund", "Eliasson",   "Pålsson",    "Berggren",    "Sandström",  "Nordin",
    "Ström",     "Åberg",     "Hermansson", "Ekström",    "Holmgren",    "Sundberg",   "Hedlund",
    "Dahlberg",  "Sjögren",   "Öberg",      "Månsson",    "Åkesson",     "Dahl",       "Ågren",
    "Öhman",     "Ekman",     "Sjöström",   "Åström",     "Lindén",      "Rosén",      "Lidén",
    "Sundén",    "Hedén",     "Forsén",     "Ängström",   "Östlund",     "Älmqvist",   "Ödman",
    "Ståhl",     "Bäckström", "Hägg",       "Fält",       "Kröger",      "Nääs",       "Björn",
    "Grönlund",  "Möller",    "Müller",     "Éklund",     "Lefèvre",     "Ahmed",      "Ali",
    "Hussein",   "Nguyen",    "Kovačević",  "Virtanen",   "Korhonen",    "Mäkinen",    "Çelik",
    "O'Brien"};

const QStringList SurnameStarts = {"Berg", "Lind",  "Sjö",  "Ek",   "Ås",    "Ström", "Öst",
                                   "Häll", "Dal",   "Fors", "Sand", "Nord",  "Löv",   "Ask",
                                   "Al",   "Björk", "Gran", "Hag",  "Kvarn", "Mal",   "Ny",
                                   "Rönn", "Sten",  "Säf",  "Tall", "Vik",   "Åker",  "Älv",
                                   "Ör",   "Hed",   "Lund", "Palm", "Ros",   "Sjö",   "Sol"};
const QStringList SurnameEnds = {"ström", "berg", "qvist", "gren", "lund", "man",  "sson",
                                 "én",    "holm", "dahl",  "blad", "vall", "ling", "stedt",
                                 "bäck",  "å",    "näs",   "by",   "öö",   "ér",   "ander"};
const QStringList Particles = {"af", "von", "de", "van der", "de la"};

const QStringList FirstNames = {
    "Anna",     "Eva",     "Maria",  "Karin", "Kristina", "Lena",   "Sara",    "Kerstin", "Emma",
    "Ingrid",   "Marie",   "Malin",  "Jenny", "Birgitta", "Hanna",  "Inger",   "Linnéa",  "Elin",
    "Ida",      "Johanna", "Märta",  "Åsa",   "Agnès",    "Zoé",    "Chloé",   "Renée",   "Signe",
    "Solveig",  "Gunnel",  "Ulla",   "Britt", "Astrid",   "Lars",   "Mikael",  "Anders",  "Johan",
    "Per",      "Erik",    "Karl",   "Peter", "Jan",      "Thomas", "Daniel",  "Fredrik", "Hans",
    "Stefan",   "Bengt",   "Mats",   "Åke",   "Örjan",    "Östen",  "Gösta",   "Björn",   "Göran",
    "Håkan",    "Mårten",  "Jöns",   "Sölve", "André",    "René",   "Jérôme",  "Olle",    "Axel",
    "Nils",     "Sven",    "Ragnar", "Tor",   "Ulf",      "Yngve",  "Åsmund",  "Ämma",    "Øyvind",
    "Mohammed", "Fatima",  "Ahmed",  "Leyla", "Ivan",     "Dragan", "Mirjana", "Pekka"};

const QStringList Streets = {
    "Storgatan",           "Kungsgatan",    "Drottninggatan", "Östra Hamngatan",
    "Vasagatan",           "Åsögatan",      "Götgatan",       "Sveavägen",
    "Hornsgatan",          "Järnvägsgatan", "Skolgatan",      "Kyrkvägen",
    "Björkvägen",          "Ängsvägen",     "Strandvägen",    "Älvsborgsgatan",
    "Södra Förstadsgatan", "Lilla Nygatan", "Bäckvägen",      "Ekbacken"};

// Keeps a town together with its own dialling code and postcodes, so that the fields of one
// generated address agree.
struct Town {
    const char* name;
    // Text rather than a number, because the leading zero belongs to the code.
    const char* areaCode;
    // Lowest first part of the postcode; Record adds 0 to 49 to it.
    int postBase;
};

const std::array<Town, 16> Towns = {{{"STOCKHOLM", "08", 111},
                                     {"GÖTEBORG", "031", 411},
                                     {"MALMÖ", "040", 211},
                                     {"UPPSALA", "018", 751},
                                     {"UMEÅ", "090", 901},
                                     {"LULEÅ", "0920", 971},
                                     {"VÄSTERÅS", "021", 721},
                                     {"ÖREBRO", "019", 701},
                                     {"LINKÖPING", "013", 581},
                                     {"JÖNKÖPING", "036", 551},
                                     {"NORRKÖPING", "011", 601},
                                     {"GÄVLE", "026", 801},
                                     {"SUNDSVALL", "060", 851},
                                     {"ÖSTERSUND", "063", 831},
                                     {"KÖPING", "0221", 731},
                                     {"HÄRNÖSAND", "0611", 871}}};

// The en dash and the curly quotes exist in CP1252 but not in Latin-1, so the comments also try
// the characters in which the two differ.
const QStringList CommentLines = {"Träffades på mässan i Älvsjö.",
                                  "Ring efter 17, aldrig på söndagar.",
                                  "Julkort varje år.",
                                  "Har flyttat, ny adress från 1 juni.",
                                  "Faktura skickas till arbetet.",
                                  "Barnen: Olle och Märta.",
                                  "Föredrar e-post framför telefon.",
                                  "Kund sedan 1998. Betalar alltid i tid.",
                                  "Medlem i föreningen, avgift betald.",
                                  "Allergisk mot nötter – tänk på det vid fikat!",
                                  "Sommarstuga på Öland, nås ej juli.",
                                  "Svärfar till Åsa på jobbet.",
                                  "Beställde 3 st. ”Röda boken”, levererat.",
                                  "Kontakt via växeln, ankn. 214."};

// On average 60 names in 100 are common ones, 28 are put together from a start and an end (Lind +
// gren), 7 are double names with a hyphen and 5 have a particle in front. The limits are
// cumulative: a draw of 87 still gives a composed name, 88 a double one.
QString Surname(Random& rnd) {
    QString name;
    const int kind = rnd.Below(100);
    if (kind < 60)
        name = rnd.Pick(CommonSurnames);
    else if (kind < 88)
        name = rnd.Pick(SurnameStarts) + rnd.Pick(SurnameEnds);
    else if (kind < 95)
        name = rnd.Pick(CommonSurnames) + u'-' + rnd.Pick(CommonSurnames);
    else
        name = rnd.Pick(Particles) + u' ' + rnd.Pick(CommonSurnames);
    // Some users type whole names in capitals, some never press Shift.
    const int casing = rnd.Below(100);
    // This draw is apart from the one for the kind, so casing strikes each kind of name alike: 4
    // in 100 in capitals, 3 in small letters.
    if (casing < 4)
        name = name.toUpper();
    else if (casing < 7)
        name = name.toLower();
    return name;
}

// One draw decides the form: 0 and 1 give no name at all, 2 to 7 a pair with a hyphen, 8 to 13 a
// pair with a space, the rest a single name. The halves of a pair are drawn independently, so both
// can be the same name.
QString FirstName(Random& rnd) {
    const int kind = rnd.Below(100);
    if (kind < 2)
        return {};
    QString name = rnd.Pick(FirstNames);
    if (kind < 8)
        name += u'-' + rnd.Pick(FirstNames);
    else if (kind < 14)
        name += u' ' + rnd.Pick(FirstNames);
    if (rnd.Percent(3))
        name = name.toLower();
    return name;
}

QString Ascii(QString text) {
    text = text.toLower();
    text.replace(u'å', u'a').replace(u'ä', u'a').replace(u'ö', u'o').replace(u'é', u'e');
    text.replace(u' ', u'.').replace(u'\'', QString());
    return text;
}

// Built as text so that leading zeros survive: draws of 0 and 7 give "07".
QString Digits(Random& rnd, int count) {
    QString out;
    for (int i = 0; i < count; ++i)
        out += QChar(u'0' + rnd.Below(10));
    return out;
}

// Leaves the comment's position and length untouched; GenerateRegister sets them, as only it knows
// how many comment bytes came before.
AdressPost Record(Random& rnd) {
    AdressPost post;
    post.EfterNamn = Surname(rnd);
    post.FörNamn = FirstName(rnd);
    post.Adress = rnd.Pick(Streets) + u' ' + QString::number(1 + rnd.Below(140));
    if (rnd.Percent(20))
        post.Adress += QStringLiteral(" lgh ") + QString::number(1001 + rnd.Below(400));
    const Town& town = Towns[rnd.Below(int(Towns.size()))];
    post.Ort = QString::fromUtf8(town.name);
    // For STOCKHOLM the first part lies between 111 and 160, as in "134 07".
    post.PostNr = QString::number(town.postBase + rnd.Below(50)) + u' ' + Digits(rnd, 2);
    post.Tel = QString::fromUtf8(town.areaCode) + u'-' + Digits(rnd, 3) + u' ' + Digits(rnd, 2) +
               u' ' + Digits(rnd, 2);
    if (rnd.Percent(70)) {
        // Cuts the first name at its first space or hyphen, so Anna-Karin Berg gets anna.berg.
        // Without a first name cut stays 0 and the surname stands alone, with no dot before it.
        qsizetype cut = 0;
        while (cut < post.FörNamn.size() && post.FörNamn[cut] != u' ' && post.FörNamn[cut] != u'-')
            ++cut;
        const QString first = post.FörNamn.left(cut);
        post.Email = Ascii(first.isEmpty() ? post.EfterNamn : first + u'.' + post.EfterNamn) +
                     QStringLiteral("@") +
                     (rnd.Percent(50) ? QStringLiteral("telia.se") : QStringLiteral("example.se"));
    }
    return post;
}

// Each of the one to four lines is drawn on its own, so a line can come twice. CRLF stands between
// the lines and not after the last.
QString Comment(Random& rnd) {
    QStringList lines;
    const int count = 1 + rnd.Below(4);
    for (int i = 0; i < count; ++i)
        lines << rnd.Pick(CommentLines);
    return lines.join(QStringLiteral("\r\n"));
}

// Replaces whatever the file held. A failed open or a short write ends the process through qFatal,
// so callers have no result to test.
void WriteWhole(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s: %s", qPrintable(path), qPrintable(file.errorString()));
}

} // namespace

GeneratedRegister GenerateRegister(int records, quint64 seed) {
    Random rnd(seed);
    GeneratedRegister reg;
    reg.data.reserve(qsizetype(records) * SlotLayout::SlotSize);
    for (int i = 0; i < records; ++i) {
        AdressPost post = Record(rnd);
        if (rnd.Percent(35)) {
            // Converted before it is measured, because position and length count bytes of the
            // comment file, not characters of the QString.
            const QByteArray comment = ToCp1252(Comment(rnd));
            // Positions count from 1 and must be taken before the append: a first comment of 30
            // bytes gets position 1 and length 30, the next one position 31. A record without a
            // comment keeps the values AdressPost starts with.
            post.CommentPos = qint32(reg.comments.size()) + 1;
            post.CommentLen = qint32(comment.size());
            reg.comments += comment;
        }
        // Encoded last, since the slot is a copy and would miss comment fields set after it.
        const SlotBytes slot = EncodeSlot(post);
        reg.data.append(slot.data(), slot.size());
    }
    return reg;
}

// The directory must exist, as QFile creates files but no folders. The two files belong together:
// the slots hold positions into exactly these comments.
void WriteRegisterTo(const QString& dir, const GeneratedRegister& reg) {
    WriteWhole(QDir(dir).filePath(QStringLiteral("Adress.dat")), reg.data);
    WriteWhole(QDir(dir).filePath(QStringLiteral("Adress.cmt")), reg.comments);
}

const GeneratedRegister& FullRegister() {
    // Initialised once, even if several threads ask at the same time, and kept to the end of the
    // process, so the reference stays valid for its callers.
    static const GeneratedRegister reg = GenerateRegister(FullRegisterRecords);
    return reg;
}
