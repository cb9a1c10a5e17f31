/*
 * Finds people whose trimmed surname and first name compare equal under one collator, by keeping
 * their ids in a multimap ordered by that collator and reading off an equal range.
 */
#include "exchange/PeopleByName.h"

#include "register/RecordCodec.h"

// The comparator points at the member, because the parameter is gone once the constructor returns.
PeopleByName::PeopleByName(QCollator collator)
    : m_collator(std::move(collator)), m_ids(Before{&m_collator}) {}

bool PeopleByName::Before::operator()(const Key& a, const Key& b) const {
    if (const int family = collator->compare(a.first, b.first); family != 0)
        return family < 0;
    return collator->compare(a.second, b.second) < 0;
}

PeopleByName::Key PeopleByName::keyOf(const AdressPost& person) {
    return {TrimSpaces(person.EfterNamn), TrimSpaces(person.FörNamn)};
}

void PeopleByName::add(const AdressPost& person, qsizetype id) {
    // Equal keys keep the order they were added in (multimap).
    m_ids.emplace(keyOf(person), id);
}

QList<qsizetype> PeopleByName::sameNames(const AdressPost& person) const {
    QList<qsizetype> ids;
    const auto [first, last] = m_ids.equal_range(keyOf(person));
    for (auto it = first; it != last; ++it)
        ids.append(it->second);
    return ids;
}
