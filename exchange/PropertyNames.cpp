/*
 * Turns a vCard property's name into the word shown for it, by a table lookup that ignores case
 * and two fallbacks for names the table lacks. The result is never empty for a non-empty name, so
 * callers can use it directly as a label or in a list of what was left out.
 */
#include "exchange/PropertyNames.h"

#include "exchange/ImportedContact.h"

#include <QCoreApplication>
#include <QHash>

using namespace Qt::StringLiterals;

// Several names may share one word: N and FN both give Label::Name, so a caller that gathers words
// in a list without repeats shows them once. The table is built on the first call and only read
// afterwards, which lets threads call this side by side.
QString PropertyWord(QStringView name) {
    // Stored in the comment with the text it labels: in Swedish, as every
    // label there is, whatever the program's language.
    static const QHash<QString, QString> words = {
        {u"PHOTO"_s, u"Foto"_s},
        {u"LOGO"_s, u"Logotyp"_s},
        {u"SOUND"_s, u"Ljud"_s},
        {u"KEY"_s, u"Krypteringsnyckel"_s},
        {u"LANG"_s, u"Språk"_s},
        {u"TZ"_s, u"Tidszon"_s},
        {u"GEO"_s, u"Plats"_s},
        {u"FBURL"_s, u"Kalender (ledig/upptagen)"_s},
        {u"CALURI"_s, u"Kalender"_s},
        {u"CALADRURI"_s, u"Kalender (inbjudningar)"_s},
        {u"MEMBER"_s, u"Gruppmedlem"_s},
        {u"NICKNAME"_s, Label::Nickname},
        {u"ANNIVERSARY"_s, Label::Anniversary},
        {u"BDAY"_s, Label::Birthday},
        {u"BIRTHPLACE"_s, u"Födelseort"_s},
        {u"DEATHDATE"_s, u"Dödsdag"_s},
        {u"DEATHPLACE"_s, u"Dödsort"_s},
        {u"EXPERTISE"_s, u"Kunnande"_s},
        {u"HOBBY"_s, u"Hobby"_s},
        {u"INTEREST"_s, u"Intresse"_s},
        {u"ORG-DIRECTORY"_s, u"Organisationens katalog"_s},
        {u"AGENT"_s, u"Ombud"_s},
        {u"MAILER"_s, u"E-postprogram"_s},
        {u"ORG"_s, Label::Organisation},
        {u"TITLE"_s, Label::Title},
        {u"ROLE"_s, Label::Role},
        {u"URL"_s, Label::Web},
        {u"NOTE"_s, Label::Note},
        {u"TEL"_s, Label::Phone},
        {u"EMAIL"_s, Label::Email},
        {u"ADR"_s, Label::Address},
        {u"LABEL"_s, u"Adressetikett"_s},
        {u"CATEGORIES"_s, Label::Groups},
        {u"GENDER"_s, Label::Gender},
        {u"RELATED"_s, Label::Related},
        {u"IMPP"_s, Label::Chat},
        {u"N"_s, Label::Name},
        {u"FN"_s, Label::Name},
        {u"SOURCE"_s, u"Källa"_s},
        {u"X-ABDATE"_s, Label::Date},
    };
    // The table's keys are upper case, so "tz" finds "Tidszon" too.
    const QString upper = name.toString().toUpper();
    // Looked up before the X- test below, as X-ABDATE has a word of its own.
    if (const auto it = words.constFind(upper); it != words.cend())
        return *it;
    // The prefix is tested in upper case, but the name is shown as it was passed in.
    if (upper.startsWith(u"X-"))
        return QCoreApplication::translate("adress", "unknown item %1").arg(name);
    // A property of a later vCard: its own name says the most.
    return name.toString();
}
