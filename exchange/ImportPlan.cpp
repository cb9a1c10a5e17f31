#include "exchange/ImportPlan.h"

#include "exchange/FormatMessages.h"
#include "exchange/ImportedContact.h"
#include "register/Cp1252.h"
#include "register/NameOrder.h"
#include "register/RecordCodec.h"
#include "register/RegisterFiles.h"
#include "register/SlotLayout.h"

#include <algorithm>

namespace {

// A field's text as the code page holds it, with the number of characters
// that became "?". The text itself when nothing changes, which is what nearly
// every imported field is.
QString Representable(const QString& text, int* replaced) {
    *replaced = 0;
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto holds = [](char16_t c) {
        return c < 0x80 || (c >= 0xA0 && c <= 0xFF) || UnicodeToCp1252(c) != Cp1252Unmappable;
    };
    // The ASCII runs, nearly all of any text, pass with one comparison each.
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    while (i < n && (p[i] < 0x80 || (!QChar::isSurrogate(p[i]) && holds(p[i]))))
        ++i;
    if (i == n)
        return text;
    // Walked by code point: a pair of surrogates is one character and one "?".
    QString held = text.first(i);
    held.reserve(n);
    while (i < n) {
        const char16_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
            held += u'?';
            ++*replaced;
            i += 2;
            continue;
        }
        if (!text[i].isSurrogate() && (c == u'?' || holds(c))) {
            held += QChar(c);
        } else {
            held += u'?';
            ++*replaced;
        }
        ++i;
    }
    return held;
}

bool IsSpaces(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u' '; });
}

// Code-page bytes trimmed of spaces, without a copy when there are none.
QByteArray Trimmed(QByteArray bytes) {
    const char* const b = bytes.constData();
    qsizetype end = bytes.size();
    while (end > 0 && b[end - 1] == ' ')
        --end;
    qsizetype start = 0;
    while (start < end && b[start] == ' ')
        ++start;
    if (start == 0 && end == bytes.size())
        return bytes;
    return bytes.sliced(start, end - start);
}

bool IsEmpty(const ReadPerson& read) {
    for (const SlotLayout::TextField& field : SlotLayout::TextFields) {
        if (!IsSpaces(read.fields.*field.member))
            return false;
    }
    const auto space = [](char c) { return c == ' '; };
    return std::all_of(read.comment.cbegin(), read.comment.cend(), space) && read.extras.isEmpty();
}

} // namespace

ImportPlan PlanImport(QList<ReadPerson> people) {
    ImportPlan plan;
    for (ReadPerson& read : people) {
        if (IsEmpty(read)) {
            plan.skipped.append(std::move(read));
            continue;
        }
        PlannedRecord planned;
        planned.line = read.line;
        for (const SlotLayout::TextField& field : SlotLayout::TextFields) {
            int replaced = 0;
            QString text = Representable(TrimSpaces(read.fields.*field.member), &replaced);
            if (replaced > 0)
                planned.changes.append(
                    Msg::ChangeReplaced(QString::fromUtf8(field.name), replaced));
            if (text.size() > field.width) {
                text.truncate(field.width);
                planned.changes.append(
                    Msg::ChangeCut(QString::fromUtf8(field.name), field.width, text));
            }
            // Cut here already, so that the list text below is the stored one.
            planned.record.*field.member = TrimSpaces(text);
        }
        // The readers give the note as code-page bytes already; taken over,
        // not copied: a full register's comments are 200 MB.
        qsizetype replaced = read.commentReplaced;
        planned.comment = Trimmed(std::move(read.comment));
        // What has no box of its own follows the card's note, one line each,
        // as long as the comment stays within what the window shows.
        QStringList kept;
        QStringList notKept;
        for (const QString& extra : read.extras) {
            qsizetype extraReplaced = 0;
            const QByteArray line = CommentBytes(extra, &extraReplaced);
            const qsizetype added = (planned.comment.isEmpty() ? 0 : 2) + line.size();
            if (planned.comment.size() + added > MaxCommentRead) {
                notKept.append(extra);
                continue;
            }
            if (!planned.comment.isEmpty())
                planned.comment += "\r\n";
            planned.comment += line;
            replaced += extraReplaced;
            kept.append(extra.section(u':', 0, 0));
        }
        if (replaced > 0)
            planned.changes.append(Msg::ChangeReplaced(Msg::LabelComment(), int(replaced)));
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
