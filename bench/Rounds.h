#pragma once

// Two cases timed in turn, once each per round, so that both see the same
// machine: the figure is the median of the per-round ratios, with their
// spread, which does not drift with the load of a shared machine the way a
// ratio of two separate medians does.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

class Rounds {
public:
    void Add(double aMs, double bMs) {
        m_a.push_back(aMs);
        m_b.push_back(bMs);
        if (bMs > 0)
            m_ratios.push_back(aMs / bMs);
    }

    // Counters <prefix>ratio (median), <prefix>ratio_p25, <prefix>ratio_p75,
    // <prefix>ratio_min, <prefix>ratio_max, <prefix>a_ms and <prefix>b_ms
    // (medians) and <prefix>rounds.
    void Report(benchmark::State& state, const std::string& prefix = {}) const {
        if (m_ratios.empty())
            return;
        state.counters[prefix + "ratio"] = Quantile(m_ratios, 0.5);
        state.counters[prefix + "ratio_p25"] = Quantile(m_ratios, 0.25);
        state.counters[prefix + "ratio_p75"] = Quantile(m_ratios, 0.75);
        state.counters[prefix + "ratio_min"] = Quantile(m_ratios, 0);
        state.counters[prefix + "ratio_max"] = Quantile(m_ratios, 1);
        state.counters[prefix + "a_ms"] = Quantile(m_a, 0.5);
        state.counters[prefix + "b_ms"] = Quantile(m_b, 0.5);
        state.counters[prefix + "rounds"] = double(m_ratios.size());
    }

    static double Quantile(std::vector<double> values, double q) {
        if (values.empty())
            return 0;
        std::sort(values.begin(), values.end());
        const double at = q * double(values.size() - 1);
        const auto below = size_t(at);
        const size_t above = std::min(below + 1, values.size() - 1);
        return values[below] + (values[above] - values[below]) * (at - double(below));
    }

private:
    std::vector<double> m_a, m_b, m_ratios;
};
