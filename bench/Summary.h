#pragma once

// The figures each target is judged by are ratios between benchmarks of one
// run. This reporter prints the usual table and keeps each benchmark's median
// time and counters, from which PrintSummary prints the ratios and targets.

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>

struct BenchResult {
    double realMs = 0;
    std::map<std::string, double> counters;
    std::string label;
    bool failed = false;
    std::string error;
};

class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // By the benchmark's name as the table shows it, without aggregate suffix.
    const BenchResult* Find(const std::string& name) const;

private:
    std::map<std::string, BenchResult> m_results;
};

void PrintSummary(const SummaryReporter& results, std::ostream& out);
