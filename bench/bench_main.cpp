// Runs the benchmarks inside one application object on the offscreen
// platform, then prints the ratios the targets are stated in.
#include "bench/BenchWindow.h"
#include "bench/Summary.h"

#include <QApplication>
#include <QLocale>

#include <benchmark/benchmark.h>

#include <iostream>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QApplication app(argc, argv);
    // The register's users sort by Swedish rules; the machine's own locale
    // would make the figures depend on where they are taken.
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));

    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintSummary(reporter, std::cout);

    ReleaseSharedWindows();
    benchmark::Shutdown();
    return 0;
}
