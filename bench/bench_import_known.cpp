// Finding the people of an import who are in the register already: 5000
// people, half of them there, against a full register. The tool's import and
// a dropped file both do this before their question or their report.
#include "bench/RegisterGenerator.h"
#include "exchange/AlreadyThere.h"
#include "register/RecordCodec.h"
#include "register/Register.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int ImportedPeople = 5000;

// Every sixth record of the register as import would plan it, every other
// one of them under a new name.
ImportPlan PlanOf(const GeneratedRegister& reg) {
    ImportPlan plan;
    for (int i = 0; i < ImportedPeople; ++i) {
        const int slot = 1 + (i * 6) % FullRegisterRecords;
        PlannedRecord p;
        p.record = DecodeSlot(reg.data.constData() + qsizetype(slot - 1) * 200);
        if (p.record.CommentPos > 0)
            p.comment = reg.comments.mid(p.record.CommentPos - 1, p.record.CommentLen);
        p.record.CommentPos = 0;
        p.record.CommentLen = 0;
        if (i % 2 == 1)
            p.record.EfterNamn = QStringLiteral("Ny%1").arg(i);
        p.line = i + 2;
        plan.records.append(p);
    }
    return plan;
}

void BM_ImportKnownPeople(benchmark::State& state) {
    QTemporaryDir dir;
    WriteRegisterTo(dir.path(), FullRegister());
    auto reg = Register::OpenForReading(QDir(dir.path()).filePath(QStringLiteral("Adress.dat")));
    if (!reg) {
        state.SkipWithError("cannot open the register");
        return;
    }
    const ImportPlan planned = PlanOf(FullRegister());
    qsizetype known = 0;
    for (auto _ : state) {
        ImportPlan plan = planned;
        if (!SetAsideKnown(plan, &*reg, false)) {
            state.SkipWithError("cannot read the register");
            return;
        }
        known = plan.known.size();
        benchmark::DoNotOptimize(plan);
    }
    state.counters["known"] = double(known);
}

} // namespace

BENCHMARK(BM_ImportKnownPeople)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
