#include "exchange/PeopleByName.h"

#include "register/RecordCodec.h"

PeopleByName::PeopleByName(QCollator collator) : m_collator(std::move(collator)) {}

bool PeopleByName::Before::operator()(const Key& a, const Key& b) const {
    // A sort key orders as its collator compares: equal keys, equal names.
    if (const int family = a.first.compare(b.first); family != 0)
        return family < 0;
    return a.second.compare(b.second) < 0;
}

PeopleByName::Key PeopleByName::keyOf(const AdressPost& person) const {
    return {m_collator.sortKey(TrimSpaces(person.EfterNamn)),
            m_collator.sortKey(TrimSpaces(person.FörNamn))};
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
