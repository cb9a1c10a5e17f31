#pragma once

// List texts that collations disagree on: Swedish å, ä, ö and their Danish,
// Norwegian and German look-alikes, v and w, ü and y, German ß and umlauts,
// French accents and ligatures, apostrophes, hyphens and particles, digits,
// blank names, and the same names in every case. In a fixed shuffled order,
// with many texts that compare equal but for case.

#include <QString>
#include <QStringList>

inline QStringList AwkwardListTexts() {
    const QStringList surnames = {
        "Åberg",      "Ångström",  "Ärlig",      "Öberg",        "Östen",      "Aberg",
        "Zorro",      "zebra",     "Wahlström",  "Vik",          "Wik",        "Ødegaard",
        "Æbeltoft",   "Müller",    "Mueller",    "Muller",       "Myller",     "Møller",
        "Lindqvist",  "Lindkvist", "de la Cruz", "De Geer",      "d'Artagnan", "O'Brien",
        "Mac Donald", "McDonald",  "Straße",     "Strasse",      "Göbel",      "Goebel",
        "Côte",       "cote",      "coté",       "côté",         "Œuvre",      "Oeuvre",
        "Éric",       "Eric",      "Çelik",      "Šimek",        "Simek",      "Łukasz",
        "Anna-Lena",  "Anna Lena", "Annalena",   "van der Berg", "Post 10",    "Post 9",
        "",           " Berg",     "Þór",        "Ðorđe",        "Ÿves",       "Ab",
    };
    const QStringList firstNames = {"Anna", "anna",     "Åsa", "Örjan", "",      "Émile",
                                    "Zoé",  "Per-Olof", "Bo",  "Ulf",   "Yngve", "Üwe"};
    QStringList texts;
    quint32 state = 12345;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return state >> 8;
    };
    for (const QString& surname : surnames) {
        for (const QString& first : firstNames) {
            const QString text = surname + QStringLiteral(", ") + first;
            texts << text;
            // The same name again in another case, for some.
            switch (next() % 4) {
            case 0:
                texts << text.toUpper();
                break;
            case 1:
                texts << text.toLower();
                break;
            case 2:
                texts << text;
                break;
            default:
                break;
            }
        }
    }
    for (qsizetype i = texts.size() - 1; i > 0; --i)
        texts.swapItemsAt(i, qsizetype(next() % quint32(i + 1)));
    return texts;
}
