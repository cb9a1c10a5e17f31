/*
 * Gathers benchmark results while the library reports them and afterwards prints a summary that
 * sets them against each other and against targets. ReportRuns stores one result for each key that
 * KeyOf builds; PrintSummary asks for results by those keys through a Printer. A benchmark that
 * did not run or failed comes back as an empty optional and its lines are passed over, so a
 * partial run gives a shorter summary. Keys and counter names are matched as plain text: renaming
 * one at its source silently drops its lines here. PrintSummary belongs after the last report.
 */
#include "bench/Summary.h"

#include <cstdio>
#include <optional>

namespace {

// Brings times reported in different units to one scale: 2500000 in nanoseconds gives 2.5.
double ToMs(double value, benchmark::TimeUnit unit) {
    switch (unit) {
    case benchmark::kNanosecond:
        return value / 1e6;
    case benchmark::kMicrosecond:
        return value / 1e3;
    case benchmark::kMillisecond:
        return value;
    case benchmark::kSecond:
        return value * 1e3;
    }
    // Reached only by a value that is none of the enumerators, which is passed on unchanged.
    return value;
}

// Takes only the function's name and its arguments, as in BM_Delete/sync:1/paint:0. What the
// library adds to a name for repetitions, time or threads stays out, so the key is the same
// whether the benchmark ran once or was repeated.
std::string KeyOf(const benchmark::BenchmarkReporter::Run& run) {
    std::string key = run.run_name.function_name;
    if (!run.run_name.args.empty())
        key += "/" + run.run_name.args;
    return key;
}

} // namespace

void SummaryReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // With repetitions the median stands for the benchmark, and the single repetitions, the
        // mean and the deviation are passed over. Without them there is no aggregate, so the one
        // iteration run counts.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        // A failed run is kept whatever its kind, so that its error is recorded.
        if (!median && !single && !run.error_occurred)
            continue;
        BenchResult result;
        // The adjusted time is per iteration and in the run's own unit, so it must be converted
        // before two benchmarks can be compared.
        result.realMs = ToMs(run.GetAdjustedRealTime(), run.time_unit);
        for (const auto& [name, counter] : run.counters)
            result.counters[name] = counter.value;
        result.label = run.report_label;
        result.failed = run.error_occurred;
        result.error = run.error_message;
        // A later run with the same key replaces the earlier one, so a median reported after a
        // failed repetition takes its place.
        m_results[KeyOf(run)] = std::move(result);
    }
}

// To the caller a failed run looks the same as one that never ran. The pointer leads into
// m_results, and reporting the key again changes what it points to.
const BenchResult* SummaryReporter::Find(const std::string& name) const {
    const auto it = m_results.find(name);
    return it == m_results.end() || it->second.failed ? nullptr : &it->second;
}

namespace {

// Turns results into aligned lines. Values travel as optionals: Ms and Counter return an empty one
// when there is nothing to show, and Time, Ratio, RoundRatio and Check then print nothing. Line
// has no such test, so its callers make sure of their value first. It holds references, so the
// results and the stream must outlive it.
class Printer {
public:
    Printer(const SummaryReporter& results, std::ostream& out) : m_results(results), m_out(out) {}

    std::optional<double> Ms(const std::string& name) const {
        const BenchResult* r = m_results.Find(name);
        return r ? std::optional<double>(r->realMs) : std::nullopt;
    }
    std::optional<double> Counter(const std::string& name, const std::string& counter) const {
        const BenchResult* r = m_results.Find(name);
        // Tested first because at would throw for a counter the benchmark did not set.
        if (!r || !r->counters.count(counter))
            return std::nullopt;
        return r->counters.at(counter);
    }
    // Empty both for a missing result and for one without a label.
    std::string Label(const std::string& name) const {
        const BenchResult* r = m_results.Find(name);
        return r ? r->label : std::string();
    }

    // Printed with the first line under it, so a section whose benchmarks
    // did not run leaves no trace.
    void Heading(const char* text) { m_heading = text; }

    // "  what ........ 12.345 ms"
    void Time(const char* what, std::optional<double> ms, const std::string& note = {}) {
        if (!ms)
            return;
        Line(what, Format(*ms), note);
    }

    // Divides two figures measured separately, unlike RoundRatio. With an empty targetText the
    // bare ratio is printed and target is ignored.
    void Ratio(const char* what, std::optional<double> a, std::optional<double> b, double target,
               const char* targetText) {
        // A divisor of 0 or less is passed over too, as it gives no meaningful ratio.
        if (!a || !b || *b <= 0)
            return;
        const double ratio = *a / *b;
        char text[64];
        std::snprintf(text, sizeof text, "%.2f", ratio);
        // The verdict goes by the unrounded ratio: 1.304 against a target of 1.3 is printed as
        // 1.30 and MISSED.
        if (*targetText)
            Line(what, text, std::string(targetText) + (ratio <= target ? "  met" : "  MISSED"));
        else
            Line(what, text, "");
    }

    // A median of per-round ratios (Rounds.h) with its spread.
    void RoundRatio(const char* what, const std::string& name, const std::string& prefix,
                    double target, const char* targetText) {
        // Rounds::Report sets the counters of a prefix together or not at all, so the ratio being
        // there stands for the others.
        const auto ratio = Counter(name, prefix + "ratio");
        if (!ratio)
            return;
        char text[160];
        std::snprintf(text, sizeof text, "[%.2f-%.2f] (%.2f-%.2f), %.0f rounds",
                      Counter(name, prefix + "ratio_p25").value_or(0),
                      Counter(name, prefix + "ratio_p75").value_or(0),
                      Counter(name, prefix + "ratio_min").value_or(0),
                      Counter(name, prefix + "ratio_max").value_or(0),
                      Counter(name, prefix + "rounds").value_or(0));
        std::string note = text;
        if (*targetText)
            note += std::string("  ") + targetText;
        // A verdict needs both a text and a target above 0; with a target of 0 the caller's text
        // is printed as a plain remark.
        if (*targetText && target > 0)
            note += *ratio <= target ? "  met" : "  MISSED";
        char value[32];
        std::snprintf(value, sizeof value, "%.2f", *ratio);
        Line(what, value, note);
    }

    void Check(const char* what, std::optional<double> ms, double limitMs, const char* targetText) {
        if (!ms)
            return;
        Line(what, Format(*ms), std::string(targetText) + (*ms <= limitMs ? "  met" : "  MISSED"));
    }

    void Line(const char* what, const std::string& value, const std::string& note) {
        // The first line under a heading prints and clears it, so it appears once.
        if (!m_heading.empty()) {
            m_out << "\n" << m_heading << "\n";
            m_heading.clear();
        }
        char text[256];
        // 52 and 12 are minimum widths: a longer description pushes the value to the right, and
        // snprintf cuts only what passes 255 bytes. The note is written straight to the stream and
        // so has no limit.
        std::snprintf(text, sizeof text, "  %-52s %12s", what, value.c_str());
        m_out << text;
        if (!note.empty())
            m_out << "   " << note;
        m_out << "\n";
    }

    // Below 0.1 ms the unit changes so that short times keep their digits: 0.0125 gives "12.50
    // us", while 0.1 gives "0.100 ms".
    static std::string Format(double ms) {
        char text[64];
        if (ms < 0.1)
            std::snprintf(text, sizeof text, "%.2f us", ms * 1e3);
        else
            std::snprintf(text, sizeof text, "%.3f ms", ms);
        return text;
    }

private:
    const SummaryReporter& m_results;
    std::ostream& m_out;
    // The heading still waiting for a line. A new Heading overwrites one under which nothing was
    // printed.
    std::string m_heading;
};

// Empty if either side is, so a missing measurement carries through to the printing method, which
// then skips the line.
std::optional<double> Minus(std::optional<double> a, std::optional<double> b) {
    if (!a || !b)
        return std::nullopt;
    return *a - *b;
}

constexpr double FrameMs = 16.0;

void Commands(Printer& p) {
    const auto repaint = p.Ms("BM_Repaint");
    // The cost of the syncs is found by difference, from the same writes with and without them:
    // 9.0 ms and 0.2 ms give 8.8 ms.
    const auto syncCost =
        Minus(p.Ms("BM_WriteSlotAndComment/sync:1"), p.Ms("BM_WriteSlotAndComment/sync:0"));
    p.Time("one plain repaint of the window (baseline)", repaint);
    p.Time("sync of both files after a save's writes", syncCost);
    struct Command {
        const char* name;
        const char* bench;
    };
    for (const Command& c :
         {Command{"OK, new record", "BM_OkNewRecord"},
          Command{"OK, edited record", "BM_OkEditedRecord"}, Command{"Delete", "BM_Delete"}}) {
        // The arguments must stand in the order the benchmark declares them, as the key is
        // compared as text.
        const std::string synced = std::string(c.bench) + "/sync:1/paint:1";
        const std::string unsynced = std::string(c.bench) + "/sync:0/paint:1";
        const std::string handler = std::string(c.bench) + "/sync:1/paint:0";
        const auto with = p.Ms(synced);
        const auto without = p.Ms(unsynced);
        // Without the figure with syncs the whole command is left out, its name line too.
        if (!with)
            continue;
        p.Line(c.name, "", p.Label(synced));
        if (const auto syncs = p.Counter(synced, "syncs_per_command")) {
            char text[32];
            std::snprintf(text, sizeof text, "%.0f", *syncs);
            p.Line("  syncs to disk per command", text, "");
        }
        p.Check("  with the syncs", with, FrameMs, "target <= 16 ms (one frame)");
        p.Time("  without the syncs (syncs skipped)", without);
        // An estimate to hold against the measured line above: 12 ms with the syncs, less a sync
        // cost of 9 ms, leaves 3 ms.
        p.Time("  with the syncs, less the measured sync cost", Minus(with, syncCost));
        p.Ratio("  ratio with the syncs / plain repaint", with, repaint, 0, "");
        p.Ratio("  ratio without the syncs / plain repaint", without, repaint, 0, "");
        p.Time("  the handler alone, with the syncs", p.Ms(handler), "its paint left out");
    }
}

// A record with a long comment shown, against one with a 1 KB comment; and
// the comments box alone given texts of growing length, which is what sets
// how much of a comment is read.
void Comments(Printer& p) {
    // The strings are values of the benchmark's lines argument: 1 for a comment broken into lines
    // of 80, 0 for one long line.
    for (const char* lines : {"1", "0"}) {
        const std::string shape = *lines == '1' ? "lines of 80" : "one line";
        const std::string key = std::string("/lines:") + lines;
        const auto small = p.Ms("BM_ShowComment/bytes:1024" + key);
        const auto limit = p.Ms("BM_ShowComment/bytes:16384" + key);
        const auto huge = p.Ms("BM_ShowComment/bytes:40000000" + key);
        p.Time(("1 KB comment, " + shape).c_str(), small, "click to paint");
        p.Time(("16 KB comment (all that is read), " + shape).c_str(), limit);
        p.Time(("40 MB comment, " + shape).c_str(), huge);
        p.Ratio("  ratio 40 MB / 1 KB", huge, small, 0, "");
        // The difference is judged and not the ratio: 3 ms and 30 ms are 27 ms apart and meet the
        // 32 ms, although the ratio is 10.
        p.Check("  40 MB less 1 KB", Minus(huge, small), 2 * FrameMs, "target < 2 frames (32 ms)");
    }
    for (const char* lines : {"1", "0"}) {
        for (int kb : {1, 8, 16, 32, 64, 256}) {
            // The argument counts bytes, so 16 KB is looked up as bytes:16384.
            const std::string name =
                "BM_CommentBoxText/bytes:" + std::to_string(kb * 1024) + "/lines:" + lines;
            const std::string what = "  box given " + std::to_string(kb) + " KB, " +
                                     (*lines == '1' ? "lines of 80" : "one line");
            p.Time(what.c_str(), p.Ms(name));
        }
    }
}

} // namespace

void PrintSummary(const SummaryReporter& results, std::ostream& out) {
    Printer p(results, out);
    out << "\n==== Summary (medians of this run) ====\n";

    p.Heading("Load of a full register (32767 live records, 6.5 MB), from opening the files");
    const std::string loadBench = "BM_LoadRegister";
    // The stages of a load are counters of one benchmark, already in milliseconds, so they are
    // read with Counter and not with Ms.
    const auto load = p.Counter(loadBench, "load_ms");
    const auto floor = p.Counter(loadBench, "floor_ms");
    const auto sort = p.Counter(loadBench, "sort_ms");
    p.Time("LoadRegister, to the first record shown", load);
    p.Time("LoadRegister and the first paint", p.Counter(loadBench, "load_paint_ms"));
    p.Time("LoadRegister to the whole list in order", p.Counter(loadBench, "ordered_ms"),
           "the rest ordered on a thread");
    p.Time("floor: one read, both names of every slot decoded", floor,
           "timed in turn with each load");
    p.Time("  one read of the data file", p.Ms("BM_FloorRead"));
    p.Time("  decoding both name fields of every slot", p.Ms("BM_FloorDecode"));
    p.Time("one sort by the list's comparison (on its thread)", sort,
           "timed in turn with each load");
    // The share is sort / (floor + sort): a floor of 30 ms and a sort of 10 ms give 25 %.
    if (floor && sort) {
        char text[64];
        std::snprintf(text, sizeof text, "%.0f %%", *sort / (*floor + *sort) * 100);
        p.Line("  its share of a load that sorted before painting", text, "");
    }
    p.RoundRatio("ratio LoadRegister / floor", loadBench, "load_", 0, "");
    p.RoundRatio("ratio LoadRegister and paint / floor", loadBench, "paint_", 0, "");
    p.RoundRatio("ratio LoadRegister to the list in order / floor", loadBench, "ordered_", 0, "");

    p.Heading("Peak memory of the started window (VmHWM)");
    const auto full = p.Counter("BM_PeakMemory", "full_MiB");
    const auto empty = p.Counter("BM_PeakMemory", "empty_MiB");
    // Both figures are needed, as the point is their ratio: 90 MiB full against 72 MiB empty is
    // 1.25 and meets 1.3.
    if (full && empty) {
        char text[64];
        std::snprintf(text, sizeof text, "%.1f MiB", *empty);
        p.Line("with an empty register", text, "");
        std::snprintf(text, sizeof text, "%.1f MiB", *full);
        p.Line("with the full register", text, "");
        p.Ratio("ratio full / empty", full, empty, 1.3, "target <= 1.3");
    }

    p.Heading("Commands with 32767 entries listed, each with its repaint");
    Commands(p);

    p.Heading("Keys sent to the window, to the window settled after them: medians of per-round\n"
              "ratios [IQR] (min-max)");
    const char* const keys = "BM_OkKeyAgainstMouse";
    p.Time("Alt+O on an edited record, full register", p.Counter(keys, "a_ms"));
    p.Time("  the same click by mouse", p.Counter(keys, "b_ms"));
    // The median of the ratios need not equal the quotient of the two medians above. Rounds of 10
    // and 5, 12 and 12, 30 and 20 ms have the ratios 2, 1 and 1.5, so 1.50 is printed, while both
    // medians are 12.
    p.RoundRatio("  ratio key / mouse", keys, "", 1.5, "target <= 1.5");
    const char* const ok = "BM_CommandKeyFullAgainstSmall/delete:0";
    p.Time("Alt+O, full register", p.Counter(ok, "a_ms"));
    p.Time("  the same with 40 records", p.Counter(ok, "b_ms"));
    p.RoundRatio("  ratio full / 40 records", ok, "", 0, "");
    const char* const del = "BM_CommandKeyFullAgainstSmall/delete:1";
    p.Time("Alt+T (Delete), full register", p.Counter(del, "a_ms"));
    p.Time("  the same with 40 records", p.Counter(del, "b_ms"));
    p.RoundRatio("  ratio full / 40 records", del, "", 0, "");
    const char* const search = "BM_SearchKeyFullAgainstSmall";
    p.Time("a search keystroke, full register", p.Counter(search, "a_ms"));
    p.Time("  the same with 40 records", p.Counter(search, "b_ms"));
    // Without an X server a keystroke that keeps the selection costs next to
    // nothing, so this ratio is mostly the share of keystrokes that select
    // another entry; the target is judged on keystrokes as the user feels
    // them, typed at the X server (adress_keywatch).
    p.RoundRatio("  ratio full / 40 records", search, "", 0,
                 "in-process; the target is judged at the X server");
    // The prefixes moved_ and kept_ pick out counters for part of the keystrokes, each part with
    // its own medians and ratio.
    p.Time("  keystrokes that selected another entry, full", p.Counter(search, "moved_a_ms"));
    p.Time("    the same with 40 records", p.Counter(search, "moved_b_ms"));
    p.RoundRatio("    ratio full / 40 records", search, "moved_", 1.1, "");
    p.Time("  keystrokes that kept the selected entry, full", p.Counter(search, "kept_a_ms"));
    p.Time("    the same with 40 records", p.Counter(search, "kept_b_ms"));
    p.RoundRatio("    ratio full / 40 records", search, "kept_", 1.1, "");

    p.Heading("Search with 32767 entries listed");
    // Far under a frame either way: the keystroke's target is judged at the
    // X server.
    p.Time("one keystroke: BSearch, select, show, repaint",
           p.Ms("BM_SearchKeystroke/far:0/paint:1"));
    // The counter is a share between 0 and 1: 0.25 is printed as 25 %.
    if (const auto moved = p.Counter("BM_SearchKeystroke/far:0/paint:1", "new_selection")) {
        char text[32];
        std::snprintf(text, sizeof text, "%.0f %%", *moved * 100);
        p.Line("  keystrokes that selected another entry", text, "names typed letter by letter");
    }
    p.Time("each keystroke selecting another entry", p.Ms("BM_SearchKeystroke/far:1/paint:1"));
    p.Time("the change handler alone, typing", p.Ms("BM_SearchKeystroke/far:0/paint:0"),
           "paint left out");
    p.Time("the change handler alone, another entry", p.Ms("BM_SearchKeystroke/far:1/paint:0"),
           "paint left out");
    p.Time("repaint of the list alone, nothing changed", p.Ms("BM_RepaintList"));
    for (int i = 0; i < 6; ++i) {
        const std::string name = "BM_BSearch/" + std::to_string(i);
        // The label supplies the text searched for. If the benchmark did not run the quotes stay
        // empty, but Time then gets no value and prints nothing.
        const std::string what = "BSearch alone, \"" + p.Label(name) + "\"";
        p.Time(what.c_str(), p.Ms(name));
    }

    p.Heading("Showing a record with a long comment (two records listed)");
    Comments(p);

    p.Heading("Command-line tool on a full register, a comment in every slot (200 MB)");
    for (const char* format : {"csv:0", "csv:1"}) {
        const std::string name = std::string("BM_ToolExport/") + format;
        // The argument works as a flag, so 0 means vCard. The comparisons with abook are printed
        // for that format only.
        const bool vcard = std::string(format) == "csv:0";
        p.Time(vcard ? "export as vCard" : "export as CSV", p.Counter(name, "a_ms"));
        p.Time("  floor: both files read once, the output written once", p.Counter(name, "b_ms"));
        p.RoundRatio("  ratio export / floor", name, "", 2, "target <= 2");
        if (vcard) {
            p.Time("  abook --convert of the same people, vCard to its own format",
                   p.Counter(name, "abook_b_ms"));
            p.RoundRatio("  ratio export / abook --convert", name, "abook_", 1, "target < 1");
        }
        p.Time(vcard ? "import of that vCard into a new register"
                     : "import of that CSV into a new register",
               p.Counter(name, "import_a_ms"));
        p.Time("  floor: the file read once, the register's two files written once",
               p.Counter(name, "import_b_ms"));
        p.RoundRatio("  ratio import / floor", name, "import_", 2, "target <= 2");
        if (vcard)
            p.RoundRatio("  ratio import / abook --convert", name, "import_abook_", 1,
                         "target < 1");
    }
    const std::string list = "BM_ToolList";
    p.Time("list", p.Counter(list, "a_ms"));
    p.Time("  the window's load to the whole list in order", p.Counter(list, "b_ms"));
    // The one time for list is set against two points of the window's load, each with its own
    // counters; only the whole list in order has a target.
    p.RoundRatio("  ratio list / window's load", list, "", 1.3, "target <= 1.3");
    p.Time("  the window's load to its first paint", p.Counter(list, "paint_b_ms"));
    p.RoundRatio("  ratio list / window's first paint", list, "paint_", 0, "");
    p.Heading("sync on a full register, against a folder of cards");
    const std::string sync = "BM_ToolSync";
    p.Time("sync, the first, into an empty folder", p.Counter(sync, "a_ms"));
    p.Time("  twice export plus one file per person", p.Counter(sync, "b_ms"));
    p.RoundRatio("  ratio first sync / that", sync, "", 1, "target <= 1");
    p.Time("sync with nothing to do", p.Counter(sync, "nothing_a_ms"));
    // The other side is half a second, so a ratio of 0.8 means 0.4 s.
    p.RoundRatio("  ratio to 0.5 s", sync, "nothing_", 1, "target <= 1");

    p.Heading("Import of a phone's export, each a whole adress process, syncs on");
    for (const char* people : {"500", "5000", "32767"}) {
        const std::string name = std::string("BM_ToolImportPhone/") + people;
        const std::string what = std::string(people) + " people";
        p.Time(what.c_str(), p.Counter(name, "a_ms"));
        p.Time("  the baseline tool (ADRESS_BENCH_BASELINE)", p.Counter(name, "b_ms"));
        p.RoundRatio("  ratio to the baseline", name, "", 1, "target <= 1");
        // Apart from the timing: a value above 0 means that the files were the same, and without
        // the counter no line is printed.
        if (const auto same = p.Counter(name, "same_files"))
            p.Line("  the same register files as the baseline", *same > 0 ? "yes" : "NO", "");
    }
    out << std::flush;
}
