// The commands that only read: list, search and show.
#include "register/NameOrder.h"
#include "register/NameSort.h"
#include "register/RecordCodec.h"
#include "register/RecordStore.h"
#include "register/RegisterFiles.h"
#include "register/SlotLayout.h"
#include "tool/Commands.h"
#include "tool/Messages.h"
#include "tool/OpenRegister.h"

#include <QByteArray>
#include <QCoreApplication>

namespace {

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
    std::vector<qsizetype> order(size_t(listed.size()));
    for (qsizetype i = 0; i < listed.size(); ++i)
        order[size_t(i)] = i;
    (void)SortIndicesByName(order, texts, collator);
    QList<Listed> sorted;
    sorted.reserve(listed.size());
    for (const qsizetype i : order)
        sorted.append(std::move(listed[i]));
    return sorted;
}

Expected<QList<Listed>> LiveListed(RegisterFiles& files) {
    auto count = CountSlots(*files.DataFile);
    if (!count)
        return count.error();
    auto live = ReadLiveEntries(*files.DataFile, *count);
    if (!live)
        return live.error();
    QList<Listed> listed;
    listed.reserve(live->size());
    for (LiveEntry& e : *live)
        listed.append({std::move(e.text), e.slot});
    return listed;
}

Expected<QList<Listed>> DeletedListed(RegisterFiles& files) {
    auto count = CountSlots(*files.DataFile);
    if (!count)
        return count.error();
    QList<Listed> listed;
    auto walked = ForEachSlot(*files.DataFile, *count, [&](qint32 slot, const char* bytes) {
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
Expected<CommentText> ShownComment(const RegisterFiles& files, const AdressPost& record) {
    if (record.CommentPos <= 0 ||
        (!files.CommentFile && record.CommentLen == 0 && record.CommentPos == 1))
        return CommentText{};
    if (!files.CommentFile)
        return FileError{
            files.CommentPath,
            QCoreApplication::translate("Register", "The comment lies outside the comments file.")};
    return ReadComment(*files.CommentFile, record.CommentPos, record.CommentLen);
}

int PrintRecord(const Console& console, const RegisterFiles& files, qint32 slot,
                const AdressPost& r) {
    auto comment = ShownComment(files, r);
    QString out = Msg::ShowHeading(slot, IsDeletedRecord(r)) + u'\n';
    // The boxes' order on screen, under the window's labels.
    const std::pair<QString, const QString*> rows[] = {
        {Msg::LabelEfterNamn(), &r.EfterNamn},
        {Msg::LabelFörNamn(), &r.FörNamn},
        {Msg::LabelAdress(), &r.Adress},
        {Msg::LabelPostNr(), &r.PostNr},
        {Msg::LabelOrt(), &r.Ort},
        {Msg::LabelTel(), &r.Tel},
        {Msg::LabelEmail(), &r.Email},
    };
    for (const auto& [label, text] : rows)
        out += (label + u':').leftJustified(15) + *text + u'\n';
    out += Msg::LabelComment() + u':' + u'\n';
    if (comment && !comment->text.isEmpty()) {
        for (const QString& line : comment->text.split(QStringLiteral("\r\n")))
            out += QStringLiteral("  ") + line + u'\n';
    }
    console.out.write(out.toUtf8());
    if (!comment) {
        console.message(Msg::CommentUnreadable(slot, comment.error()));
        return Failed;
    }
    if (comment->cut)
        console.message(Msg::CommentShownInPart(slot, r.CommentLen, MaxCommentRead));
    return Done;
}

} // namespace

int ListCommand(const Console& console, const QString& dataPath, bool deleted, ListFormat format) {
    auto files = OpenForReading(dataPath);
    if (!files) {
        console.message(Msg::Failure(files.error()));
        return Failed;
    }
    auto listed = deleted ? DeletedListed(*files) : LiveListed(*files);
    if (!listed) {
        console.message(Msg::Failure(listed.error()));
        return Failed;
    }
    PrintListed(console, InListOrder(std::move(*listed), ListCollator()), format, deleted);
    return Done;
}

int SearchCommand(const Console& console, const QString& dataPath, const QString& text,
                  ListFormat format) {
    auto files = OpenForReading(dataPath);
    if (!files) {
        console.message(Msg::Failure(files.error()));
        return Failed;
    }
    auto listed = LiveListed(*files);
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
        if (CompareBeginning(collator, e.text, beginning) == 0 &&
            NameBeginsWith(collator, e.text, beginning.text))
            found.append(std::move(e));
    }
    if (found.isEmpty()) {
        console.message(Msg::NothingFound(text));
        return Failed;
    }
    PrintListed(console, InListOrder(std::move(found), collator), format, false);
    return Done;
}

int ShowCommand(const Console& console, const QString& dataPath, qint32 slot) {
    auto files = OpenForReading(dataPath);
    if (!files) {
        console.message(Msg::Failure(files.error()));
        return Failed;
    }
    auto count = CountSlots(*files->DataFile);
    if (!count) {
        console.message(Msg::Failure(count.error()));
        return Failed;
    }
    if (slot > *count) {
        console.message(Msg::NoSuchSlot(files->DataFile->fileName(), slot, *count));
        return Failed;
    }
    auto record = ReadSlot(*files->DataFile, slot);
    if (!record) {
        console.message(Msg::Failure(record.error()));
        return Failed;
    }
    return PrintRecord(console, *files, slot, *record);
}
