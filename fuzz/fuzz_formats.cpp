// The vCard and CSV readers on arbitrary bytes, as import reads a file: they
// must never crash, and whatever they accept must come back the same through
// the writers export uses. The same bytes, taken as a stored comment, must
// come back from export through import as they were.
#include "exchange/Csv.h"
#include "exchange/ImportPlan.h"
#include "exchange/ImportedContact.h"
#include "exchange/PersonCsv.h"
#include "exchange/PersonVCard.h"
#include "exchange/Utf8Input.h"
#include "register/Cp1252.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Aborting ends the process, so libFuzzer reports the input as a crash; nothing after a failed
// Check runs, and the code below relies on that before it indexes a list or unwraps a result.
void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz_formats: %s\n", what);
        std::abort();
    }
}

// A person's comment as import stores it: the note, then each labelled line
// of what has no box (which an export may carry as properties of their own).
QByteArray WholeComment(const ReadPerson& p) {
    QByteArray whole = p.comment;
    for (const QString& extra : p.extras) {
        if (!whole.isEmpty())
            whole += "\r\n";
        whole += CommentBytes(extra, nullptr);
    }
    return whole;
}

// The same texts, as the code page holds them: the writers write a record's.
bool SameTexts(const ReadPerson& a, const ReadPerson& b) {
    const AdressPost& x = a.fields;
    const AdressPost& y = b.fields;
    const auto same = [](const QString& read, const QString& again) {
        return Cp1252Representable(read) == again;
    };
    return same(x.EfterNamn, y.EfterNamn) && same(x.FörNamn, y.FörNamn) &&
           same(x.Adress, y.Adress) && same(x.PostNr, y.PostNr) && same(x.Ort, y.Ort) &&
           same(x.Tel, y.Tel) && same(x.Email, y.Email) && WholeComment(a) == WholeComment(b);
}

// The sizes must match before the loop, which uses one index for both lists. PlanImport is run
// only to see that it gets through these people; its result is dropped.
void CheckPeople(const QList<ReadPerson>& people, const QList<ReadPerson>& again,
                 const char* what) {
    Check(people.size() == again.size(), what);
    for (qsizetype i = 0; i < people.size(); ++i)
        Check(SameTexts(people[i], again[i]), what);
    (void)PlanImport(people);
}

bool IsCsvControl(char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b < 0x20 && b != '\t' && b != '\r' && b != '\n') || b == 0x7F;
}

void Csv(const QByteArray& utf8) {
    // Each record's texts, as the code page holds them, written as export
    // writes a record and read back: the same texts, but for the controls
    // left out and the guards taken off.
    QList<CsvRecord> records;
    const auto fault = ForEachCsvRecord(utf8, CsvSeparatorOf(utf8), [&records](CsvRecord&& r) {
        records.append(std::move(r));
        return true;
    });
    if (fault) {
        Check(fault->line >= 1, "CSV fault without a line");
    } else {
        QByteArray out;
        QList<QByteArray> expected;
        for (const CsvRecord& r : records) {
            QList<QByteArray> cells;
            for (const QString& text : r.texts()) {
                cells.append(ToCp1252(text));
                QByteArray kept = cells.last();
                kept.removeIf(IsCsvControl);
                expected.append(FromCp1252(kept).toUtf8());
            }
            AppendCsvRecord(out, QList<QByteArrayView>(cells.cbegin(), cells.cend()), ',', false,
                            nullptr);
        }
        QList<QByteArray> again;
        const auto written = ForEachCsvRecord(out, ',', [&again](CsvRecord&& r) {
            for (const QByteArray& f : r.fields)
                again.append(WithoutFormulaGuard(f).toByteArray());
            return true;
        });
        Check(!written, "written CSV does not read");
        Check(again == expected, "written CSV reads other fields");
    }

    auto people = ReadPeopleCsv(utf8);
    if (auto* read = std::get_if<ReadPeople>(&people)) {
        for (const CsvForm form : {CsvForm::Rfc4180, CsvForm::Spreadsheet}) {
            QByteArray out = CsvFileStart(form);
            for (const ReadPerson& p : read->people)
                AppendRecordCsvRow(out, p.fields, WholeComment(p), form, nullptr);
            auto again = ReadPeopleCsv(DecodeImportText(out).utf8);
            Check(std::holds_alternative<ReadPeople>(again), "written people CSV does not read");
            Check(std::get<ReadPeople>(again).skipped.isEmpty(), "written people CSV skips a row");
            CheckPeople(read->people, std::get<ReadPeople>(again).people, "people CSV differs");
        }
    } else {
        Check(std::get<ReadFault>(people).line >= 1, "CSV people fault without a line");
    }
}

void VCard(const QByteArray& utf8) {
    auto people = ReadPeopleVCard(utf8);
    if (auto* read = std::get_if<ReadPeople>(&people)) {
        for (const ReadFault& skipped : read->skipped)
            Check(skipped.line >= 1, "vCard card skipped without a line");
        for (const VCardVersion version : {VCardVersion::V3, VCardVersion::V4}) {
            QByteArray out;
            for (const ReadPerson& p : read->people) {
                bool dropped = false;
                AppendRecordVCard(out, p.fields, WholeComment(p), version, "urn:uuid:0", &dropped);
                Check(!dropped, "the reader gave a character the writer cannot write");
            }
            Check(QByteArrayView(out).isValidUtf8(), "written vCard is not UTF-8");
            auto again = ReadPeopleVCard(out);
            Check(std::holds_alternative<ReadPeople>(again), "written vCard does not read");
            Check(std::get<ReadPeople>(again).skipped.isEmpty(), "written vCard skips a card");
            CheckPeople(read->people, std::get<ReadPeople>(again).people, "people vCard differs");
        }
    } else {
        Check(std::get<ReadFault>(people).line >= 1, "vCard fault without a line");
    }
}

// The bytes as a stored comment, exported in each form and imported again:
// the same bytes, but for the controls no reader takes, and line breaks as
// CR LF.
void StoredBytes(const QByteArray& bytes) {
    const bool anyControl = std::any_of(bytes.cbegin(), bytes.cend(), IsCsvControl);
    // vCard writes each line break as \n before it leaves the controls out;
    // CSV leaves them out first.
    QByteArray vcardRead;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            vcardRead += "\r\n";
        } else if (!IsCsvControl(bytes[i])) {
            vcardRead += bytes[i];
        }
    }
    QByteArray kept = bytes;
    kept.removeIf(IsCsvControl);
    QByteArray csvRead = CommentBytes(FromCp1252(kept), nullptr);
    if (std::all_of(csvRead.cbegin(), csvRead.cend(), [](char c) { return c == ' '; }))
        csvRead.clear(); // a cell of spaces alone is passed over
    AdressPost record;
    record.EfterNamn = QStringLiteral("Berg");
    for (int form = 0; form < 4; ++form) {
        bool dropped = false;
        QByteArray out;
        if (form < 2) {
            AppendRecordVCard(out, record, bytes, form == 1 ? VCardVersion::V4 : VCardVersion::V3,
                              "urn:uuid:1", &dropped);
        } else {
            const CsvForm csv = form == 3 ? CsvForm::Spreadsheet : CsvForm::Rfc4180;
            out = CsvFileStart(csv);
            AppendRecordCsvRow(out, record, bytes, csv, &dropped);
        }
        Check(dropped == anyControl, "a control left out unsaid, or one said that was not");
        const QByteArray utf8 = DecodeImportText(out).utf8;
        auto read = form < 2 ? ReadPeopleVCard(utf8) : ReadPeopleCsv(utf8);
        Check(std::holds_alternative<ReadPeople>(read), "an exported comment does not read");
        const ReadPeople& people = std::get<ReadPeople>(read);
        Check(people.people.size() == 1 && people.skipped.isEmpty(),
              "an exported comment reads as another number of people");
        Check(WholeComment(people.people[0]) == (form < 2 ? vcardRead : csvRead),
              "an exported comment reads back other bytes");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    // Any bytes are a text: UTF-8, or Windows-1252 when they are not.
    const QByteArray input(reinterpret_cast<const char*>(bytes), qsizetype(size));
    const QByteArray utf8 = DecodeImportText(input).utf8;
    Csv(utf8);
    VCard(utf8);
    StoredBytes(input);
    return 0;
}
