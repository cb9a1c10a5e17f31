/*
 * Turns a card's text into a single register record through the people reader and the import
 * planner, and compares comments with the spaces at their ends set aside. Extra lines that the
 * note already holds are removed before planning, because the person is moved into the planner.
 */
#include "exchange/CardText.h"

#include "exchange/ImportPlan.h"
#include "exchange/ImportedContact.h"
#include "exchange/PersonVCard.h"

#include <QList>

namespace {

QByteArrayView TrimmedSpaces(QByteArrayView bytes) {
    while (!bytes.isEmpty() && bytes.front() == ' ')
        bytes = bytes.sliced(1);
    while (!bytes.isEmpty() && bytes.back() == ' ')
        bytes.chop(1);
    return bytes;
}

bool NoteHasLine(QByteArrayView note, QByteArrayView line) {
    qsizetype at = 0;
    // The bound includes the note's size, so an empty note, or one ending in CR LF, still yields a
    // last empty line.
    while (at <= note.size()) {
        qsizetype end = note.indexOf("\r\n", at);
        if (end < 0)
            end = note.size();
        if (TrimmedSpaces(note.sliced(at, end - at)) == line)
            return true;
        at = end + 2;
    }
    return false;
}

} // namespace

std::variant<CardRecord, QString> ReadCardPerson(QByteArrayView utf8) {
    auto read = ReadPeopleVCard(utf8);
    if (const auto* fault = std::get_if<ReadFault>(&read))
        return fault->what;
    ReadPeople& people = std::get<ReadPeople>(read);
    if (!people.skipped.isEmpty())
        return people.skipped.first().what;
    // An empty text stands for a count of people other than one, for which the reader gave no
    // reason.
    if (people.people.size() != 1)
        return QString();
    ReadPerson& person = people.people.first();
    person.extras.removeIf([&](const QString& extra) {
        qsizetype replaced = 0;
        return NoteHasLine(person.comment, TrimmedSpaces(CommentBytes(extra, &replaced)));
    });
    ImportPlan plan = PlanImport({std::move(person)});
    CardRecord record;
    // If the planner keeps no record, the fields and the comment stay at their defaults.
    if (!plan.records.isEmpty()) {
        record.fields = plan.records.first().record;
        record.comment = std::move(plan.records.first().comment);
    }
    return record;
}

QByteArrayView NoteForCard(QByteArrayView comment) {
    return comment;
}

bool SameComment(QByteArrayView a, QByteArrayView b) {
    return TrimmedSpaces(a) == TrimmedSpaces(b);
}
