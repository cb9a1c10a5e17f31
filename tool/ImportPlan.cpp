#include "tool/ImportPlan.h"

#include "register/Cp1252.h"
#include "register/NameOrder.h"
#include "register/RecordCodec.h"
#include "register/RegisterFiles.h"
#include "register/SlotLayout.h"
#include "tool/Messages.h"

namespace {

// The text as the code page holds it, with the number of characters that
// became "?".
QString Representable(const QString& text, int* replaced) {
    QString held = Cp1252Representable(text);
    *replaced = 0;
    // Both texts are walked by code point: a pair of surrogates is one
    // character and one "?".
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < text.size()) {
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const qsizetype width = pair ? 2 : 1;
        if (pair || held[j] != text[i])
            ++*replaced;
        i += width;
        ++j;
    }
    return held;
}

// The comments box holds its line breaks as CR LF; a file written elsewhere
// may break lines with a lone LF or CR.
QString WithWindowLineBreaks(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            out += QStringLiteral("\r\n");
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

bool IsEmpty(const ReadPerson& read) {
    for (const SlotLayout::TextField& field : SlotLayout::TextFields) {
        if (!TrimSpaces(read.person.fields.*field.member).isEmpty())
            return false;
    }
    return TrimSpaces(read.person.comment).isEmpty() && read.extras.isEmpty();
}

} // namespace

ImportPlan PlanImport(const QList<ReadPerson>& people) {
    ImportPlan plan;
    for (const ReadPerson& read : people) {
        if (IsEmpty(read)) {
            plan.skipped.append(read);
            continue;
        }
        PlannedRecord planned;
        planned.line = read.line;
        for (const SlotLayout::TextField& field : SlotLayout::TextFields) {
            int replaced = 0;
            QString text = Representable(TrimSpaces(read.person.fields.*field.member), &replaced);
            const QString name = QString::fromUtf8(field.name);
            if (replaced > 0)
                planned.changes.append(Msg::ChangeReplaced(name, replaced));
            if (text.size() > field.width) {
                text.truncate(field.width);
                planned.changes.append(Msg::ChangeCut(name, field.width, text));
            }
            // Cut here already, so that the list text below is the stored one.
            planned.record.*field.member = TrimSpaces(text);
        }
        int replaced = 0;
        planned.comment =
            Representable(TrimSpaces(WithWindowLineBreaks(read.person.comment)), &replaced);
        // What has no box of its own follows the card's note, one line each,
        // as long as the comment stays within what the window shows.
        QStringList kept;
        QStringList notKept;
        for (const QString& extra : read.extras) {
            int extraReplaced = 0;
            const QString line = Representable(WithWindowLineBreaks(extra), &extraReplaced);
            const qsizetype added = (planned.comment.isEmpty() ? 0 : 2) + line.size();
            if (planned.comment.size() + added > MaxCommentRead) {
                notKept.append(extra);
                continue;
            }
            if (!planned.comment.isEmpty())
                planned.comment += QStringLiteral("\r\n");
            planned.comment += line;
            replaced += extraReplaced;
            kept.append(extra.section(u':', 0, 0));
        }
        if (replaced > 0)
            planned.changes.append(Msg::ChangeReplaced(Msg::LabelComment(), replaced));
        if (!kept.isEmpty())
            planned.changes.append(Msg::KeptInComment(kept));
        if (!notKept.isEmpty())
            planned.changes.append(Msg::NotKeptInComment(notKept));
        planned.changes.append(read.notes);
        planned.listText = ListEntryText(planned.record.EfterNamn, planned.record.FörNamn);
        plan.records.append(std::move(planned));
    }
    return plan;
}
