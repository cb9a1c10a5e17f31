// The vCard and CSV readers on arbitrary bytes: they must never crash, and
// whatever they accept must come back the same through the writers. The same
// bytes, taken as a stored comment, must export alike by either path.
#include "exchange/Cp1252Utf8.h"
#include "exchange/Csv.h"
#include "exchange/ImportPlan.h"
#include "exchange/ImportText.h"
#include "exchange/PersonCsv.h"
#include "exchange/PersonVCard.h"
#include "exchange/Utf8Input.h"
#include "exchange/VCard.h"
#include "register/Cp1252.h"

#include <cstdio>
#include <cstdlib>

namespace {

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz_formats: %s\n", what);
        std::abort();
    }
}

bool SameTexts(const ReadPerson& a, const ReadPerson& b) {
    const AdressPost& x = a.fields;
    const AdressPost& y = b.fields;
    return x.EfterNamn == y.EfterNamn && x.FörNamn == y.FörNamn && x.Adress == y.Adress &&
           x.PostNr == y.PostNr && x.Ort == y.Ort && x.Tel == y.Tel && x.Email == y.Email &&
           a.comment == b.comment;
}

void CheckPeople(const QList<ReadPerson>& people, const QList<ReadPerson>& again,
                 const char* what) {
    Check(people.size() == again.size(), what);
    for (qsizetype i = 0; i < people.size(); ++i)
        Check(SameTexts(people[i], again[i]), what);
    (void)PlanImport(people);
}

// Notes kept over the part of the text already read must read as notes in
// memory of their own do, and leave the rest of the text as it was; a text
// read in parts side by side must read as it does whole, lines included.
template <class Read>
void CheckKept(const QString& text, const std::variant<ReadPeople, ReadFault>& own, Read read,
               const char* what) {
    ImportText kept(ReaderUtf8(text));
    const std::variant<ReadPeople, ReadFault> again = read(kept);
    Check(own.index() == again.index(), what);
    if (const auto* fault = std::get_if<ReadFault>(&own)) {
        Check(std::get<ReadFault>(again).line == fault->line, what);
        return;
    }
    const ReadPeople& people = std::get<ReadPeople>(own);
    const ReadPeople& keptPeople = std::get<ReadPeople>(again);
    Check(people.skipped.size() == keptPeople.skipped.size(), what);
    for (qsizetype i = 0; i < people.skipped.size(); ++i) {
        Check(people.skipped[i].line == keptPeople.skipped[i].line, what);
        Check(people.skipped[i].begins == keptPeople.skipped[i].begins, what);
    }
    CheckPeople(people.people, keptPeople.people, what);
    for (qsizetype i = 0; i < people.people.size(); ++i)
        Check(people.people[i].line == keptPeople.people[i].line, what);
}

void Csv(const QString& text) {
    auto parsed = ParseCsv(text);
    if (auto* records = std::get_if<QList<CsvRecord>>(&parsed)) {
        QString out;
        for (const CsvRecord& r : *records)
            AppendCsvRecord(out, r.texts());
        auto again = ParseCsv(out);
        Check(std::holds_alternative<QList<CsvRecord>>(again), "written CSV does not read");
        const auto& back = std::get<QList<CsvRecord>>(again);
        Check(back.size() == records->size(), "written CSV has another number of records");
        for (qsizetype i = 0; i < back.size(); ++i)
            Check(back[i].texts() == (*records)[i].texts(), "written CSV reads other fields");
    } else {
        Check(std::get<ReadFault>(parsed).line >= 1, "CSV fault without a line");
    }

    auto people = ReadPeopleCsv(text);
    CheckKept(
        text, people, [](ImportText& t) { return ReadPeopleCsv(t, 3); },
        "CSV read in parts differs");
    if (auto* read = std::get_if<ReadPeople>(&people)) {
        for (const CsvForm form : {CsvForm::Rfc4180, CsvForm::Spreadsheet}) {
            QString out = DecodeImportText(CsvFileStart(form)).text;
            for (const ReadPerson& p : read->people)
                AppendPersonCsvRow(out, Person{p.fields, FromCp1252(p.comment)}, form);
            auto again = ReadPeopleCsv(out);
            Check(std::holds_alternative<ReadPeople>(again), "written people CSV does not read");
            Check(std::get<ReadPeople>(again).skipped.isEmpty(), "written people CSV skips a row");
            CheckPeople(read->people, std::get<ReadPeople>(again).people, "people CSV differs");
        }
    }
}

void VCard(const QString& text) {
    auto people = ReadPeopleVCard(text);
    CheckKept(
        text, people, [](ImportText& t) { return ReadPeopleVCard(t, 3); },
        "vCard read in parts differs");
    if (auto* read = std::get_if<ReadPeople>(&people)) {
        for (const ReadFault& skipped : read->skipped)
            Check(skipped.line >= 1, "vCard card skipped without a line");
        for (const VCardVersion version : {VCardVersion::V3, VCardVersion::V4}) {
            QByteArray out;
            for (const ReadPerson& p : read->people) {
                bool dropped = false;
                AppendPersonVCard(out, Person{p.fields, FromCp1252(p.comment)}, version,
                                  "urn:uuid:0", &dropped);
                Check(!dropped, "the reader gave a character the writer cannot write");
            }
            const auto decoded = DecodeUtf8(out);
            Check(decoded.has_value(), "written vCard is not UTF-8");
            auto again = ReadPeopleVCard(*decoded);
            Check(std::holds_alternative<ReadPeople>(again), "written vCard does not read");
            Check(std::get<ReadPeople>(again).skipped.isEmpty(), "written vCard skips a card");
            CheckPeople(read->people, std::get<ReadPeople>(again).people, "people vCard differs");
        }
    } else {
        Check(std::get<ReadFault>(people).line >= 1, "vCard fault without a line");
    }
}

// Export's direct path from stored bytes must write what the path through
// QString writes.
void StoredBytes(const QByteArray& bytes) {
    const QString text = FromCp1252(bytes);
    bool droppedText = false;
    bool droppedBytes = false;
    QByteArray direct;
    AppendVCardTextFromCp1252(direct, bytes, &droppedBytes);
    Check(direct == EscapeText(text, &droppedText).toUtf8() && droppedBytes == droppedText,
          "vCard text from stored bytes differs");
    for (const CsvForm form : {CsvForm::Rfc4180, CsvForm::Spreadsheet}) {
        const bool sheet = form == CsvForm::Spreadsheet;
        const char separator = sheet ? ';' : ',';
        bool droppedCell = false;
        bool droppedField = false;
        QByteArray field;
        AppendCsvFieldFromCp1252(field, bytes, separator, sheet, &droppedField);
        QString row;
        AppendCsvRecord(row, {CsvCell(text, form, &droppedCell), QString()}, QChar(separator));
        Check(field + separator + "\r\n" == row.toUtf8() && droppedField == droppedCell,
              "CSV field from stored bytes differs");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    // Any bytes are a text: UTF-8, or Windows-1252 when they are not.
    const QByteArray input(reinterpret_cast<const char*>(bytes), qsizetype(size));
    const QString text = DecodeImportText(input).text;
    Csv(text);
    VCard(text);
    StoredBytes(input);
    return 0;
}
