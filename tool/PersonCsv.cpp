/*
 * Turns people into CSV rows and CSV text back into people, with one column for each entry of
 * SlotLayout::TextFields and the comment last. The header and both row writers walk that table in
 * the same order, so a change to it moves all three together. Reading goes by the column names
 * instead, so columns may come in any order, and the first fault ends it with no people returned.
 */
#include "tool/PersonCsv.h"

#include "register/SlotLayout.h"
#include "tool/Cp1252Utf8.h"
#include "tool/Csv.h"
#include "tool/Messages.h"

namespace {

const QString CommentColumn = QStringLiteral("Anteckningar");

} // namespace

QStringList PersonCsvHeader() {
    QStringList header;
    for (const SlotLayout::TextField& field : SlotLayout::TextFields)
        header.append(QString::fromUtf8(field.name));
    header.append(CommentColumn);
    return header;
}

void AppendPersonCsvRow(QString& out, const Person& person) {
    QStringList row;
    row.reserve(SlotLayout::TextFields.size() + 1);
    for (const SlotLayout::TextField& field : SlotLayout::TextFields)
        row.append(person.fields.*field.member);
    row.append(person.comment);
    AppendCsvRecord(out, row);
}

void AppendRecordCsvRow(QByteArray& out, const AdressPost& fields, QByteArrayView commentCp1252) {
    QStringList row;
    row.reserve(SlotLayout::TextFields.size() + 1);
    for (const SlotLayout::TextField& field : SlotLayout::TextFields)
        row.append(fields.*field.member);
    // The comment's place, filled in below: an empty last field ends the
    // row with ",\r\n".
    row.append(QString());
    QString text;
    AppendCsvRecord(text, row);
    // Only the line end goes: a row ending in "x,\r\n" becomes "x,", so the comment lands after
    // its separator.
    text.chop(2);
    out += text.toUtf8();
    AppendCsvFieldFromCp1252(out, commentCp1252);
    out += "\r\n";
}

std::variant<QList<ReadPerson>, ReadFault> ReadPeopleCsv(QStringView text) {
    auto parsed = ParseCsv(text);
    if (auto* fault = std::get_if<ReadFault>(&parsed))
        return *fault;
    const QList<CsvRecord>& records = std::get<QList<CsvRecord>>(parsed);
    // Text without any record gives an empty list, not a fault.
    if (records.isEmpty())
        return QList<ReadPerson>{};

    // Where each column goes: a text field, the comment (-2) or nowhere (-1).
    constexpr int Comment = -2;
    constexpr int Nowhere = -1;
    const CsvRecord& header = records.first();
    // Runs parallel to the header's columns: for "Anteckningar" followed by an unknown "X" it
    // holds -2 and -1.
    QList<int> target;
    QStringList passedOver;
    bool anyKnown = false;
    for (const QString& column : header.fields) {
        int to = Nowhere;
        const QString name = column.trimmed();
        if (name.compare(CommentColumn, Qt::CaseInsensitive) == 0)
            to = Comment;
        for (int f = 0; f < int(SlotLayout::TextFields.size()); ++f) {
            if (name.compare(QString::fromUtf8(SlotLayout::TextFields[f].name),
                             Qt::CaseInsensitive) == 0)
                to = f;
        }
        // Unknown columns are exempt, so several may share -1; a second column for the same field
        // would overwrite the first one's value.
        if (to != Nowhere && target.contains(to))
            return ReadFault{header.line, Msg::CsvColumnTwice(name)};
        if (to == Nowhere)
            passedOver.append(name);
        anyKnown |= to != Nowhere;
        target.append(to);
    }
    if (!anyKnown)
        return ReadFault{header.line, Msg::CsvNoKnownColumn(PersonCsvHeader())};

    QList<ReadPerson> people;
    for (qsizetype r = 1; r < records.size(); ++r) {
        const CsvRecord& record = records[r];
        // The equal count also keeps target[c] within its bounds in the loop below.
        if (record.fields.size() != header.fields.size())
            return ReadFault{record.line, Msg::CsvFieldCount(int(record.fields.size()),
                                                             int(header.fields.size()))};
        ReadPerson read;
        read.line = record.line;
        for (qsizetype c = 0; c < record.fields.size(); ++c) {
            if (target[c] == Comment)
                read.person.comment = record.fields[c];
            else if (target[c] >= 0)
                read.person.fields.*SlotLayout::TextFields[target[c]].member = record.fields[c];
        }
        // The note concerns the whole file, so only the first person carries it; a file with just
        // a header row yields no note.
        if (!passedOver.isEmpty() && people.isEmpty())
            read.notes.append(Msg::NoteColumnsLeftOut(passedOver));
        people.append(std::move(read));
    }
    return people;
}
