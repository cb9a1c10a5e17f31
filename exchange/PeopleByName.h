#pragma once

#include "register/AdressPost.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QList>

#include <map>
#include <utility>

// People indexed by surname and first name as the list compares them, so
// that a person is looked up among those of the same names (SamePerson's
// first test) rather than compared with everyone: 5000 people imported into
// a full register would be 160 million comparisons.
class PeopleByName {
public:
    explicit PeopleByName(QCollator collator);

    // The person under id; the names are taken trimmed of spaces.
    void add(const AdressPost& person, qsizetype id);
    // The ids added with the same names, in the order added.
    QList<qsizetype> sameNames(const AdressPost& person) const;

private:
    using Key = std::pair<QCollatorSortKey, QCollatorSortKey>;
    struct Before {
        bool operator()(const Key& a, const Key& b) const;
    };
    Key keyOf(const AdressPost& person) const;

    QCollator m_collator;
    std::multimap<Key, qsizetype, Before> m_ids;
};
