#pragma once

#include "register/AdressPost.h"

#include <QCollator>
#include <QList>
#include <QString>

#include <map>
#include <utility>

// People indexed by surname and first name as the list compares them, so
// that a person is looked up among those of the same names (SamePerson's
// first test) rather than compared with everyone: 5000 people imported into
// a full register would be 160 million comparisons. Ordered by the collator's
// own comparison, not its sort keys: on Windows Qt makes none for some texts,
// and in the C locale they do not ignore case.
class PeopleByName {
public:
    explicit PeopleByName(QCollator collator);
    // The index's order refers to its own collator.
    PeopleByName(const PeopleByName&) = delete;
    PeopleByName& operator=(const PeopleByName&) = delete;

    // The person under id; the names are taken trimmed of spaces.
    void add(const AdressPost& person, qsizetype id);
    // The ids added with the same names, in the order added.
    QList<qsizetype> sameNames(const AdressPost& person) const;

private:
    using Key = std::pair<QString, QString>;
    struct Before {
        const QCollator* collator;
        bool operator()(const Key& a, const Key& b) const;
    };
    static Key keyOf(const AdressPost& person);

    QCollator m_collator;
    std::multimap<Key, qsizetype, Before> m_ids;
};
