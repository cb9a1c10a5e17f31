// The commands that only read: list, search and show.
#include "register/NameOrder.h"
#include "register/NameSort.h"
#include "register/RecordCodec.h"
#include "register/RecordFields.h"
#include "register/RecordStore.h"
#include "register/Register.h"
#include "register/SlotLayout.h"
#include "tool/Commands.h"
#include "tool/Messages.h"
#include "tool/RegisterToRead.h"

#include <QByteArray>
#include <QCoreApplication>

namespace {

// Turns a register into text on the console for three commands: listing entries, searching them by
// beginning, and showing one record. Each command opens the register for reading and returns
// Failed with a message if that fails. List and search collect text and slot pairs, put them in
// list order and hand them to one printer that knows three formats. Show takes a single slot,
// decodes its record and prints the fields followed by the comment.
struct Listed {
    QString text;
    qint32 slot = 0;
};

// Tabs and line breaks would split a TSV record: they, and the backslash
// itself, are written as backslash sequences.
void AppendTsvText(QString& out, const QString& text) {
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        default:
            out += c;
        }
    }
}

// Quotes, backslashes and control characters are escaped; all else, accented letters included,
// goes out unchanged and becomes UTF-8 when the whole output is written.
void AppendJsonString(QString& out, const QString& text) {
    out += u'"';
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'"' || u == u'\\') {
            out += u'\\';
            out += c;
        } else if (u < 0x20) {
            out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    out += u'"';
}

// The entries one line each, in the order given.
void PrintListed(const Console& console, const QList<Listed>& listed, ListFormat format,
                 bool withSlot) {
    QString out;
    out.reserve(listed.size() * 32 + 8);
    if (format == ListFormat::Json)
        out += u'[';
    bool first = true;
    for (const Listed& e : listed) {
        switch (format) {
        case ListFormat::Plain:
            // Only the plain format depends on withSlot; TSV and JSON carry the slot regardless.
            // The number is right-aligned in five places, so slot 42 gets three spaces before it
            // and two after.
            if (withSlot)
                out += QStringLiteral("%1  ").arg(e.slot, 5);
            out += e.text;
            out += u'\n';
            break;
        case ListFormat::Tsv:
            out += QString::number(e.slot);
            out += u'\t';
            AppendTsvText(out, e.text);
            out += u'\n';
            break;
        case ListFormat::Json:
            // The separator goes before an entry, not after it, so no comma trails the last one.
            // With no entries the output is an opening bracket, a line break and the closing
            // bracket, still valid JSON.
            out += first ? QStringLiteral("\n") : QStringLiteral(",\n");
            out += QStringLiteral("{\"slot\":%1,\"text\":").arg(e.slot);
            AppendJsonString(out, e.text);
            out += u'}';
            break;
        }
        first = false;
    }
    if (format == ListFormat::Json)
        out += QStringLiteral("\n]\n");
    console.out.write(out.toUtf8());
}

// In the list's order: the window's own sort, ties in slot order.
QList<Listed> InListOrder(QList<Listed> listed, const QCollator& collator) {
    QList<QString> texts;
    texts.reserve(listed.size());
    for (const Listed& e : listed)
        texts.append(e.text);
    // Indices are sorted instead of the entries, so that each text keeps its own slot. They start
    // as 0, 1, 2 and so on, which is the order the entries came in.
    std::vector<qsizetype> order(size_t(listed.size()));
    for (qsizetype i = 0; i < listed.size(); ++i)
        order[size_t(i)] = i;
    (void)SortIndicesByName(order, texts, collator);
    QList<Listed> sorted;
    sorted.reserve(listed.size());
    // Moving out of listed relies on order holding each index once; a repeated index would yield
    // an emptied text.
    for (const qsizetype i : order)
        sorted.append(std::move(listed[i]));
    return sorted;
}

Expected<QList<Listed>> LiveListed(Register& reg) {
    auto live = reg.List();
    if (!live)
        return live.error();
    QList<Listed> listed;
    listed.reserve(live->size());
    for (LiveEntry& e : *live)
        listed.append({std::move(e.text), e.slot});
    return listed;
}

Expected<QList<Listed>> DeletedListed(Register& reg) {
    QList<Listed> listed;
    auto walked = ForEachSlot(*reg.DataFile, reg.SlotCount, [&](qint32 slot, const char* bytes) {
        // A deleted slot still holds its name fields, so the entry text can be built from the raw
        // bytes without decoding the whole record.
        if (IsDeletedSlot(bytes))
            listed.append({ListEntryText(DecodeField(bytes, SlotLayout::EfterNamn),
                                         DecodeField(bytes, SlotLayout::FörNamn)),
                           slot});
        return true;
    });
    if (!walked)
        return walked.error();
    return listed;
}

// The comment as the window shows it: at most its first MaxCommentRead
// bytes, however long the slot says it is.
Expected<CommentText> ShownComment(const Register& files, const AdressPost& record) {
    // A position of zero or less means no comment. Without a comments file, position 1 with length
    // 0 also counts as empty, while position 1 with length 12 points at text that cannot be there
    // and gives the error below.
    if (record.CommentPos <= 0 ||
        (!files.CommentFile && record.CommentLen == 0 && record.CommentPos == 1))
        return CommentText{};
    if (!files.CommentFile)
        return FileError{
            files.CommentPath,
            QCoreApplication::translate("Register", "The comment lies outside the comments file.")};
    return ReadComment(*files.CommentFile, record.CommentPos, record.CommentLen);
}

int PrintRecord(const Console& console, const Register& reg, qint32 slot, const AdressPost& r) {
    auto comment = ShownComment(reg, r);
    QString out = Msg::ShowHeading(slot, IsDeletedRecord(r)) + u'\n';
    // The window's boxes, in their order and under their labels' captions.
    for (const RecordField& f : RecordFields)
        out += (QString::fromUtf8(f.caption) + u':').leftJustified(15) + r.*f.field + u'\n';
    out += Msg::LabelComment() + u':' + u'\n';
    if (comment && !comment->text.isEmpty()) {
        // Only CR LF pairs split the comment; each resulting line, blank ones included, is
        // indented by two spaces.
        for (const QString& line : comment->text.split(QStringLiteral("\r\n")))
            out += QStringLiteral("  ") + line + u'\n';
    }
    console.out.write(out.toUtf8());
    // The fields have already been printed by now, so an unreadable comment costs the caller the
    // Done result but not the rest of the record.
    if (!comment) {
        console.message(Msg::CommentUnreadable(slot, comment.error()));
        return Failed;
    }
    // A shortened comment is only a notice: the command still returns Done.
    if (comment->cut)
        console.message(Msg::CommentShownInPart(slot, r.CommentLen, MaxCommentRead));
    return Done;
}

} // namespace

int ListCommand(const Console& console, const QString& dataPath, bool deleted, ListFormat format) {
    auto reg = OpenToRead(console, dataPath);
    if (!reg) {
        console.message(Msg::Failure(reg.error()));
        return Failed;
    }
    auto listed = deleted ? DeletedListed(*reg) : LiveListed(*reg);
    if (!listed) {
        console.message(Msg::Failure(listed.error()));
        return Failed;
    }
    // deleted doubles as withSlot, so plain output shows slot numbers for deleted entries only. An
    // empty list is printed as such and counts as Done, unlike a search without hits.
    PrintListed(console, InListOrder(std::move(*listed), ListCollator()), format, deleted);
    return Done;
}

int SearchCommand(const Console& console, const QString& dataPath, const QString& text,
                  ListFormat format) {
    auto reg = OpenToRead(console, dataPath);
    if (!reg) {
        console.message(Msg::Failure(reg.error()));
        return Failed;
    }
    auto listed = LiveListed(*reg);
    if (!listed) {
        console.message(Msg::Failure(listed.error()));
        return Failed;
    }
    // As the window's search box: the typed text trimmed, every entry that
    // begins with it under the list's collator (case does not count, accents
    // do).
    const QCollator collator = ListCollator();
    const NameBeginning beginning(TrimSpaces(text));
    QList<Listed> found;
    for (Listed& e : *listed) {
        // An entry must pass both tests; the second runs only where the first compares equal.
        if (CompareBeginning(collator, e.text, beginning) == 0 &&
            NameBeginsWith(collator, e.text, beginning.text))
            found.append(std::move(e));
    }
    // Nothing goes to the output here, not even an empty JSON array; the caller gets the message
    // and Failed.
    if (found.isEmpty()) {
        console.message(Msg::NothingFound(text));
        return Failed;
    }
    PrintListed(console, InListOrder(std::move(found), collator), format, false);
    return Done;
}

int ShowCommand(const Console& console, const QString& dataPath, qint32 slot) {
    auto reg = OpenToRead(console, dataPath);
    if (!reg) {
        console.message(Msg::Failure(reg.error()));
        return Failed;
    }
    // The last slot equals SlotCount: with 120 slots, 120 is read and 121 refused. A deleted slot
    // is not refused, since the heading tells whether the record is deleted.
    if (slot > reg->SlotCount) {
        console.message(Msg::NoSuchSlot(reg->DataFile->fileName(), slot, reg->SlotCount));
        return Failed;
    }
    auto record = ReadSlot(*reg->DataFile, slot);
    if (!record) {
        console.message(Msg::Failure(record.error()));
        return Failed;
    }
    return PrintRecord(console, *reg, slot, *record);
}
