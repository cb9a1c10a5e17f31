// A vCard or CSV file dropped on the window, or named when the program is
// started, adds its people to the open register after a question, as the
// command-line tool's import does: the same reader, the same plan, and all the
// people saved together as OK saves new records.
#include "window/frmAdr.h"

#include "exchange/AlreadyThere.h"
#include "exchange/FormatMessages.h"
#include "exchange/ImportInput.h"
#include "exchange/ImportPlan.h"
#include "exchange/ImportReport.h"
#include "register/Register.h"
#include "window/toolkit/Services.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPushButton>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace {

// A report longer than this would push the box's button off the screen; the
// rest is what "adress import --dry-run" prints.
constexpr qsizetype MaxReportLines = 40;

QStringList ImportFilesOf(const QMimeData* data) {
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && frmAdr::ImportFormatOf(url.toLocalFile()))
            files << url.toLocalFile();
    return files;
}

// The tool's messages begin with its name; the window's boxes do not.
QString WithoutToolName(QString text) {
    if (text.startsWith(QStringLiteral("adress: ")))
        text.remove(0, 8);
    return text;
}

QString ReportText(const QString& summary, const QStringList& lines) {
    if (lines.isEmpty())
        return summary;
    QString text = summary + QStringLiteral("\n\n") + lines.mid(0, MaxReportLines).join(u'\n');
    if (lines.size() > MaxReportLines)
        text += u'\n' + frmAdr::tr("(%n more line(s) not shown; \"adress import --dry-run\" lists "
                                   "them all.)",
                                   nullptr, int(lines.size() - MaxReportLines));
    return text;
}

} // namespace

std::optional<ExchangeFormat> frmAdr::ImportFormatOf(const QString& path) {
    // By the name first, by the content when the name says nothing.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    if (type.inherits(QStringLiteral("text/vcard")) ||
        type.inherits(QStringLiteral("text/x-vcard")))
        return ExchangeFormat::VCard;
    if (type.inherits(QStringLiteral("text/csv")))
        return ExchangeFormat::Csv;
    return std::nullopt;
}

void frmAdr::AcceptDroppedFiles() {
    // The text boxes take drops of their own (a file's name as text): the
    // window sees a file first wherever it is dropped.
    setAcceptDrops(true);
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool frmAdr::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (ImportFilesOf(drag->mimeData()).isEmpty())
            break;
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList files = ImportFilesOf(drop->mimeData());
        if (files.isEmpty())
            break;
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        // After the drop has ended: the program the file came from waits
        // for it, and should not wait for the question to be answered.
        QMetaObject::invokeMethod(
            this,
            [this, files] {
                for (const QString& file : files)
                    ImportFile(file);
            },
            Qt::QueuedConnection);
        return true;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmAdr::ImportStartFile() {
    const QString file = std::exchange(FileToImport, QString());
    // Without an open register the start has failed and been reported.
    if (!file.isEmpty() && DataFile && CommentFile)
        ImportFile(file);
}

void frmAdr::ImportFile(const QString& path, std::optional<ExchangeFormat> format,
                        const QString& preface) {
    const auto stop = [this](const QString& text) {
        m_services.MsgBox(this, text, QStringLiteral("Adress Register"), MsgButtons::Ok,
                          MsgIcon::Stop);
    };
    // As the file menu: not while a record is being edited.
    if (!OkButton->isHidden()) {
        stop(tr("A file can only be imported while no record is being edited. Press Ok or Ångra, "
                "then drop the file again.\n\n%1")
                 .arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (!DataFile || !CommentFile) {
        stop(tr("No register is open."));
        return;
    }
    if (!format)
        format = ImportFormatOf(path);
    if (!format) {
        stop(tr("%1 is neither a vCard nor a CSV file.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    auto input = ReadImportInput(path, *format);
    if (const auto* failure = std::get_if<QString>(&input)) {
        stop(WithoutToolName(*failure));
        return;
    }
    ImportInput& file = std::get<ImportInput>(input);
    ImportPlan plan = PlanImport(std::move(file.read.people));
    // The people already in the register are not added again.
    if (auto known = SetAsideKnown(plan, &Opened, false); !known) {
        ReportAndEnd(known.error());
        return;
    }
    const qint32 count = qint32(plan.records.size());
    const QStringList report = ImportReportLines(path, file, plan);
    const QString knownLine = KnownSummaryLine(plan);
    if (count == 0) {
        const QString nobody =
            knownLine.isEmpty()
                ? tr("Nobody in %1 can be added.").arg(QDir::toNativeSeparators(path))
                : tr("Nobody in %1 is added.").arg(QDir::toNativeSeparators(path)) + u' ' +
                      knownLine;
        // Everyone there already is not a fault: said without the stop sign.
        m_services.MsgBox(
            this,
            ReportText(preface.isEmpty() ? nobody : preface + QStringLiteral("\n\n") + nobody,
                       report),
            QStringLiteral("Adress Register"), MsgButtons::Ok,
            plan.known.isEmpty() ? MsgIcon::Stop : MsgIcon::None);
        return;
    }
    // Refused whole before the first write, as import refuses it.
    if (qint64(SlotCount) + count > MaxSavedSlot) {
        stop(tr("%1 holds %n person(s), but the register already has %2 slots and records can "
                "only be saved in slots 1 to %3. Nothing was imported.",
                nullptr, count)
                 .arg(QDir::toNativeSeparators(path))
                 .arg(SlotCount)
                 .arg(MaxSavedSlot));
        return;
    }
    QString question = tr("Add %n person(s) from %1 to the register?", nullptr, count)
                           .arg(QDir::toNativeSeparators(path));
    if (!knownLine.isEmpty())
        question += u' ' + knownLine;
    if (!preface.isEmpty())
        question = preface + QStringLiteral("\n\n") + question;
    // Who is there already, named before the answer.
    question = ReportText(question, KnownLines(plan));
    const MsgAnswer answer = m_services.MsgBox(this, question, QStringLiteral("Adress Register"),
                                               MsgButtons::AddCancel, MsgIcon::None);
    if (answer == MsgAnswer::Cancel)
        return;

    const qint32 firstSlot = SlotCount + 1;
    const auto added = SaveImportedRecords(plan.records);
    if (!added) {
        if (!ReportRefusal(added.error(),
                           tr("The import stopped: %1 of %2 were saved.").arg(0).arg(count)))
            ReportAndEnd(added.error());
        return;
    }
    AdressLista->SetListIndex(*added);
    AdressLista->setFocus();
    const int changed =
        int(std::count_if(plan.records.cbegin(), plan.records.cend(),
                          [](const PlannedRecord& r) { return !r.changes.isEmpty(); }));
    m_services.MsgBox(
        this,
        ReportText(Msg::ImportSummary(count, firstSlot, SlotCount, changed,
                                      int(plan.skipped.size() + file.read.skipped.size())) +
                       (knownLine.isEmpty() ? QString() : u' ' + knownLine),
                   report),
        QStringLiteral("Adress Register"), MsgButtons::Ok, MsgIcon::None);
}

Expected<int> frmAdr::SaveImportedRecords(const QList<PlannedRecord>& planned) {
    // As OK saves new records: the next slots, the comments appended.
    const qint32 firstSlot = SlotCount + 1;
    QList<NewRecord> records;
    records.reserve(planned.size());
    for (const PlannedRecord& p : planned)
        records.append({p.record, p.comment});
    if (auto written = Opened.AppendNew(records); !written)
        return written.error();
    // Listed once they are safely stored.
    int added = -1;
    for (qsizetype i = 0; i < planned.size(); ++i) {
        added = AdressLista->AddItem(planned[i].listText);
        AdressLista->SetItemData(added, firstSlot + qint32(i));
    }
    return added;
}
