// The commands and the search as the user gives them: key events sent to the
// real window, as the keyboard's arrive (the shortcut map, the key preview,
// the focused control), each timed to the window settled after it: the
// command done with its writes synced, and what the event loop does next,
// its repaint included. Every figure is a median of per-round ratios of two
// cases timed in turn: the full register against a small one, and Alt+O
// against the same click by mouse.
#include "bench/BenchWindow.h"
#include "bench/RegisterGenerator.h"
#include "bench/Rounds.h"
#include "register/RegisterFiles.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

constexpr int SmallRecords = 40;

BenchWindow& SmallWindow() {
    static const GeneratedRegister small = GenerateRegister(SmallRecords);
    return SharedWindow("small-keys", &small);
}

BenchWindow& FullKeysWindow() {
    return SharedWindow("full-keys", &FullRegister());
}

// Shortcuts and the key preview act in the active window only: the window
// is brought to the front as a click on it would, outside the timed part.
bool Activate(frmAdr& w) {
    if (QApplication::activeWindow() != &w) {
        w.activateWindow();
        QDeadlineTimer deadline(5'000);
        while (QApplication::activeWindow() != &w && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    w.AdressLista->FinishOrder();
    Settle();
    return QApplication::activeWindow() == &w;
}

// Waits until done() (a command may run from a timer), then lets the event
// loop do what it does next: the repaint.
void SettleWhen(const std::function<bool()>& done) {
    QDeadlineTimer deadline(10'000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::eventDispatcher()->processEvents(QEventLoop::WaitForMoreEvents);
    Settle();
}

void Press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QTest::sendKeyEvent(QTest::Press, target, key, text, modifiers);
    QTest::sendKeyEvent(QTest::Release, target, key, text, modifiers);
}

void AltKey(Qt::Key key) {
    Press(QApplication::focusWidget(), key, Qt::AltModifier, QString());
}

// Edit mode on the selected record with another surname typed, so that OK
// moves its entry.
void EditSelected(frmAdr& w, int turn) {
    w.EditButton->click();
    w.EfterNamn->setFocus();
    w.EfterNamn->SetText(turn % 2 ? QStringLiteral("Lindqvist") : QStringLiteral("Åström"));
    Settle();
}

enum class Way { Key, Mouse };

// One OK of an edited record, by Alt+O or by a click on the button.
double TimeOk(frmAdr& w, int turn, Way way) {
    EditSelected(w, turn);
    const auto start = Clock::now();
    if (way == Way::Key)
        AltKey(Qt::Key_O);
    else
        QTest::mouseClick(w.OkButton, Qt::LeftButton);
    SettleWhen([&w] { return w.OkButton->isHidden(); });
    return MsSince(start);
}

// Alt+O on an edited record of the full register, against the same click by
// mouse.
void BM_OkKeyAgainstMouse(benchmark::State& state) {
    frmAdr& w = FullKeysWindow().w();
    if (!Activate(w)) {
        state.SkipWithError("the window does not become active");
        return;
    }
    Rounds rounds;
    int turn = 0;
    for (auto _ : state) {
        // Alternately first, so that neither always follows the other.
        const bool keyFirst = turn % 2 == 0;
        double key = 0, mouse = 0;
        (keyFirst ? key : mouse) = TimeOk(w, turn++, keyFirst ? Way::Key : Way::Mouse);
        (keyFirst ? mouse : key) = TimeOk(w, turn++, keyFirst ? Way::Mouse : Way::Key);
        rounds.Add(key, mouse);
        state.SetIterationTime(key / 1e3);
    }
    rounds.Report(state);
}

// Alt+O and Alt+T (Delete, answered OK) on the full register against a small
// one.
double TimeDelete(BenchWindow& bench, int turn) {
    frmAdr& w = bench.w();
    ListBox& list = *w.AdressLista;
    list.SetListIndex(int((qint64(turn) * 7919) % list.ListCount()));
    list.setFocus();
    Settle();
    const int index = list.ListIndex();
    const QString text = list.List(index);
    const qint32 slot = list.ItemData(index);
    const auto record = ReadSlot(*w.DataFile, slot);
    const int listed = list.ListCount();
    bench.services.boxes.clear(); // the fake answers the question with Ok

    const auto start = Clock::now();
    AltKey(Qt::Key_T);
    SettleWhen([&] { return list.ListCount() != listed; });
    const double ms = MsSince(start);

    // The record comes back, so that every round deletes from the same list.
    if (list.ListCount() != listed - 1 || !record || !WriteSlot(*w.DataFile, slot, *record))
        return -1;
    list.SetItemData(list.AddItem(text), slot);
    return ms;
}

void BM_CommandKeyFullAgainstSmall(benchmark::State& state) {
    const bool ok = state.range(0) == 0;
    BenchWindow* windows[] = {&FullKeysWindow(), &SmallWindow()};
    Rounds rounds;
    int turn = 0;
    for (auto _ : state) {
        double ms[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
            const int which = (turn + i) % 2; // alternately first
            BenchWindow& bench = *windows[which];
            if (!Activate(bench.w())) {
                state.SkipWithError("the window does not become active");
                return;
            }
            ms[which] = ok ? TimeOk(bench.w(), turn, Way::Key) : TimeDelete(bench, turn);
            if (ms[which] < 0) {
                state.SkipWithError("the command changed nothing");
                return;
            }
        }
        ++turn;
        rounds.Add(ms[0], ms[1]);
        state.SetIterationTime(ms[0] / 1e3);
    }
    rounds.Report(state);
    state.SetLabel(ok ? "Alt+O, edited record" : "Alt+T, Delete");
}

// Keystrokes in the search box, by what they did: moved the selection to
// another entry (which reads and shows its record, and may scroll the list)
// or kept it.
struct Typing {
    double movedMs = 0, keptMs = 0;
    int moved = 0, kept = 0;
    double Ms() const { return moved + kept > 0 ? (movedMs + keptMs) / (moved + kept) : 0; }
    double MovedMs() const { return moved > 0 ? movedMs / moved : 0; }
    double KeptMs() const { return kept > 0 ? keptMs / kept : 0; }
};

// What a user types while looking people up: the first letters of an entry
// of the window's own list, one key each.
Typing TimeTyping(frmAdr& w, int turn) {
    const ListBox& list = *w.AdressLista;
    const QString entry = list.List(int((qint64(turn) * 7919 + 11) % list.ListCount()));
    const QString typed = entry.left(6).trimmed();
    w.SearchText->setFocus();
    w.SearchText->SetText(QString());
    Settle();
    Typing typing;
    for (const QChar c : typed) {
        const Qt::Key key = c == u' '   ? Qt::Key_Space
                            : c == u',' ? Qt::Key_Comma
                                        : Qt::Key(c.toUpper().unicode());
        const int before = list.ListIndex();
        const auto start = Clock::now();
        Press(w.SearchText, key, Qt::NoModifier, QString(c));
        Settle();
        const double ms = MsSince(start);
        if (list.ListIndex() != before) {
            typing.movedMs += ms;
            ++typing.moved;
        } else {
            typing.keptMs += ms;
            ++typing.kept;
        }
    }
    return typing;
}

void BM_SearchKeyFullAgainstSmall(benchmark::State& state) {
    BenchWindow* windows[] = {&FullKeysWindow(), &SmallWindow()};
    Rounds all, moved, kept;
    int turn = 0;
    for (auto _ : state) {
        Typing typing[2];
        for (int i = 0; i < 2; ++i) {
            const int which = (turn + i) % 2;
            frmAdr& w = windows[which]->w();
            if (!Activate(w)) {
                state.SkipWithError("the window does not become active");
                return;
            }
            typing[which] = TimeTyping(w, turn);
        }
        ++turn;
        if (typing[0].Ms() > 0 && typing[1].Ms() > 0)
            all.Add(typing[0].Ms(), typing[1].Ms());
        if (typing[0].moved > 0 && typing[1].moved > 0)
            moved.Add(typing[0].MovedMs(), typing[1].MovedMs());
        if (typing[0].kept > 0 && typing[1].kept > 0)
            kept.Add(typing[0].KeptMs(), typing[1].KeptMs());
        state.SetIterationTime(typing[0].Ms() / 1e3);
    }
    all.Report(state);
    moved.Report(state, "moved_");
    kept.Report(state, "kept_");
}

} // namespace

BENCHMARK(BM_OkKeyAgainstMouse)->Iterations(25)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_CommandKeyFullAgainstSmall)
    ->ArgName("delete")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(25)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_SearchKeyFullAgainstSmall)
    ->Iterations(60)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();
