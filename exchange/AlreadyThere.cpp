/*
 * Splits the planned import records into those to add and those whose person is already known. The
 * register's live slots are decoded and indexed by name first; each planned record is then
 * compared with its namesakes there and, if none match, with namesakes earlier in the import.
 * Names only narrow the candidates, and SamePerson decides. Results gather in local lists and move
 * into the plan at the end, so a failed read returns its error with the plan untouched.
 */
#include "exchange/AlreadyThere.h"

#include "exchange/PeopleByName.h"
#include "exchange/SamePerson.h"
#include "register/NameOrder.h"
#include "register/RecordCodec.h"
#include "register/RecordStore.h"

#include <optional>

namespace {

struct Stored {
    qint32 slot = 0;
    AdressPost record;
};

bool CommentLiesInside(const Register& reg, const AdressPost& record) {
    if (record.CommentPos <= 0)
        return true;
    // CommentPos counts from 1, so position 1 with length 10 needs a file of at least 10 bytes.
    // The sum is made in 64 bits so that a large position cannot overflow.
    return reg.CommentFile &&
           qint64(record.CommentPos) - 1 + record.CommentLen <= reg.CommentFile->size();
}

} // namespace

Expected<void> SetAsideKnown(ImportPlan& plan, const Register* reg, bool addAnyway) {
    const QCollator collator = ListCollator();
    PeopleByName inRegister(collator);
    QList<Stored> stored;
    if (reg && reg->DataFile) {
        auto walked =
            ForEachSlot(*reg->DataFile, reg->SlotCount, [&](qint32 slot, const char* bytes) {
                if (IsDeletedSlot(bytes))
                    return true;
                stored.append({slot, DecodeSlot(bytes)});
                // The id given to the index is the record's place in stored, not its slot number:
                // deleted slots are skipped, so the two can differ.
                inRegister.add(stored.last().record, stored.size() - 1);
                return true;
            });
        if (!walked)
            return walked.error();
    }
    // Only the few records with the same names have their comments read:
    // the rule compares them when nothing else tells two people apart.
    const auto inRegisterAs = [&](const PlannedRecord& p) -> Expected<std::optional<Stored>> {
        // With a null or unopened register the index is empty, so the body of this loop, which
        // dereferences reg, does not run.
        for (const qsizetype id : inRegister.sameNames(p.record)) {
            const Stored& s = stored[id];
            // A comment that lies outside the comments file (check names
            // it) cannot be equal to any: two comments that differ leave the
            // rule the telephone and the e-mail address.
            if (!CommentLiesInside(*reg, s.record)) {
                if (SamePerson(collator, p.record, "a", s.record, "b"))
                    return std::optional<Stored>(s);
                continue;
            }
            auto comment = reg->CommentBytes(s.record);
            if (!comment)
                return comment.error();
            const bool same = SamePerson(collator, p.record, p.comment, s.record, *comment);
            if (same)
                return std::optional<Stored>(s);
        }
        return std::optional<Stored>();
    };

    PeopleByName inFile(collator);
    QList<PlannedRecord> kept;
    QList<KnownPerson> known;
    kept.reserve(plan.records.size());
    for (qsizetype i = 0; i < plan.records.size(); ++i) {
        const PlannedRecord& p = plan.records[i];
        auto there = inRegisterAs(p);
        if (!there)
            return there.error();
        std::optional<KnownPerson> same;
        if (*there) {
            same = KnownPerson{p.line, p.listText, (*there)->slot, 0,
                               ListEntryText((*there)->record.EfterNamn, (*there)->record.FörNamn)};
        } else {
            for (const qsizetype earlier : inFile.sameNames(p.record)) {
                const PlannedRecord& e = plan.records[earlier];
                if (SamePerson(collator, p.record, p.comment, e.record, e.comment)) {
                    same = KnownPerson{p.line, p.listText, 0, e.line, e.listText};
                    break;
                }
            }
        }
        // Known records are indexed as well. The ids are places in plan.records, which must
        // therefore stay unchanged until the loop ends.
        inFile.add(p.record, i);
        if (same)
            known.append(*same);
        if (!same || addAnyway)
            kept.append(p);
    }
    plan.records = std::move(kept);
    plan.known = std::move(known);
    plan.knownAdded = addAnyway;
    return {};
}
