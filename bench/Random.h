#pragma once

#include <QtGlobal>

#include <iterator>

// SplitMix64: tiny, and its output is fixed by its definition, unlike the
// standard library's distributions: the generated files are the same bytes
// on every machine.
class Random {
public:
    explicit Random(quint64 seed) : m_state(seed) {}

    quint64 Next() {
        quint64 z = (m_state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    int Below(int n) { return int(Next() % quint64(n)); }
    bool Percent(int p) { return Below(100) < p; }
    template <class List> const auto& Pick(const List& list) {
        return list[Below(int(std::size(list)))];
    }

private:
    quint64 m_state;
};
