// The window speaks Swedish whatever the desktop's language: Qt's own texts
// in the dialogs and menus it draws, and the program's own messages, which
// also tell the user what to do.
#include "tests/LinuxOnly.h"
#include "tests/WindowFixture.h"
#include "window/toolkit/QtServices.h"
#include "window/toolkit/Translations.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <memory>

namespace {

QStringList ActionTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts << action->text().section(u'\t', 0, 0); // without the shortcut
    return texts;
}

QStringList WidgetTexts(const QWidget& root) {
    QStringList texts{root.windowTitle()};
    for (const QLabel* label : root.findChildren<QLabel*>())
        texts << label->text();
    for (const QAbstractButton* button : root.findChildren<QAbstractButton*>())
        texts << button->text();
    return texts;
}

// The texts a user meets on each of the surfaces Qt draws for the window.
QStringList SurfaceTexts(const QString& surface) {
    if (surface == QStringLiteral("delete warning")) {
        QMessageBox box;
        SetUpMessageBox(box, QStringLiteral("Varning du håller på att ta bort en rad !"),
                        QStringLiteral("AdressLista"), MsgButtons::OkCancel, MsgIcon::Stop);
        return {box.button(QMessageBox::Ok)->text(), box.button(QMessageBox::Cancel)->text()};
    }
    if (surface == QStringLiteral("open dialog") || surface == QStringLiteral("save dialog")) {
        QFileDialog dialog;
        FileDialogRequest request;
        request.form = surface == QStringLiteral("open dialog") ? FileDialogRequest::Form::Open
                                                                : FileDialogRequest::Form::Save;
        request.filter = QStringLiteral("DATA FILE|*.DAT");
        SetUpFileDialog(dialog, request);
        QStringList texts = WidgetTexts(dialog);
        for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
            texts << button->toolTip();
        return texts;
    }
    if (surface == QStringLiteral("GNOME buttons")) {
        return {QCoreApplication::translate("QGnomeTheme", "&OK"),
                QCoreApplication::translate("QGnomeTheme", "&Cancel")};
    }
    if (surface == QStringLiteral("text box menu")) {
        TextBox box(nullptr);
        const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
        return ActionTexts(*menu);
    }
    if (surface == QStringLiteral("comments box menu")) {
        CommentBox box(nullptr);
        const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
        return ActionTexts(*menu);
    }
    // The question the save dialog asks before replacing a file, and its buttons.
    QMessageBox question;
    question.setText(QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                         .arg(QStringLiteral("adress.DAT")));
    question.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    return {question.text(), question.button(QMessageBox::Yes)->text(),
            question.button(QMessageBox::No)->text()};
}

QString SourceDir() {
    return QStringLiteral(ADRESS_SOURCE_DIR);
}

struct TsMessage {
    QString context;
    QString source;
    QString translation; // empty for a message whose words follow a count
    QStringList numerus; // its forms, for one and for more than one ("1 plats", "2 platser")
    bool finished = false;
};

QList<TsMessage> ReadTs(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    QList<TsMessage> messages;
    QXmlStreamReader xml(&file);
    QString context;
    bool numerus = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QStringLiteral("message")) {
            numerus = xml.attributes().value(QStringLiteral("numerus")) == QStringLiteral("yes");
        } else if (xml.name() == QStringLiteral("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QStringLiteral("source")) {
            messages.append({context, xml.readElementText(), {}, {}, false});
        } else if (xml.name() == QStringLiteral("translation") && !messages.isEmpty()) {
            messages.last().finished = xml.attributes().value(QStringLiteral("type")).isEmpty();
            if (!numerus) // a count's forms follow as elements of their own
                messages.last().translation = xml.readElementText();
        } else if (xml.name() == QStringLiteral("numerusform") && !messages.isEmpty()) {
            messages.last().numerus << xml.readElementText();
        }
    }
    return messages;
}

QStringList Placeholders(const QString& text) {
    QStringList found;
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    for (const auto& match : placeholder.globalMatch(text))
        found << match.captured();
    found.sort();
    return found;
}

} // namespace

class TestSwedish : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The desktop's language must not matter: an English one here.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(InstallSwedishTranslations());
    }

    void qtTextsAreSwedish_data() {
        QTest::addColumn<QString>("surface");
        QTest::addColumn<QString>("expected");
        QTest::newRow("delete warning: OK") << "delete warning"
                                            << "OK";
        QTest::newRow("delete warning: Cancel") << "delete warning"
                                                << "Avbryt";
        QTest::newRow("open dialog: Look in") << "open dialog"
                                              << "Leta i:";
        QTest::newRow("open dialog: File name") << "open dialog"
                                                << "Fil&namn:";
        QTest::newRow("open dialog: Files of type") << "open dialog"
                                                    << "Filer av typen:";
        QTest::newRow("open dialog: Open") << "open dialog"
                                           << "&Öppna";
        QTest::newRow("open dialog: Cancel") << "open dialog"
                                             << "Avbryt";
        QTest::newRow("open dialog: Back") << "open dialog"
                                           << "Tillbaka";
        QTest::newRow("save dialog: Save") << "save dialog"
                                           << "&Spara";
        QTest::newRow("save dialog: title") << "save dialog"
                                            << "Spara som";
        QTest::newRow("overwrite question") << "overwrite question"
                                            << "adress.DAT finns redan. \nVill du ersätta den?";
        QTest::newRow("overwrite question: Yes") << "overwrite question"
                                                 << "&Ja";
        QTest::newRow("overwrite question: No") << "overwrite question"
                                                << "&Nej";
        // Under GNOME and the GTK platform theme the standard buttons are the
        // GNOME theme's texts.
        QTest::newRow("GNOME buttons: Cancel") << "GNOME buttons"
                                               << "&Avbryt";
        QTest::newRow("GNOME buttons: OK") << "GNOME buttons"
                                           << "&OK";
        QTest::newRow("text box menu: Undo") << "text box menu"
                                             << "&Ångra";
        QTest::newRow("text box menu: Paste") << "text box menu"
                                              << "Klistra &in";
        QTest::newRow("text box menu: Select All") << "text box menu"
                                                   << "Markera alla";
        QTest::newRow("comments box menu: Copy") << "comments box menu"
                                                 << "&Kopiera";
        QTest::newRow("comments box menu: Select All") << "comments box menu"
                                                       << "Markera alla";
    }

    void qtTextsAreSwedish() {
        QFETCH(QString, surface);
        QFETCH(QString, expected);
        const QStringList texts = SurfaceTexts(surface);
        QVERIFY2(texts.contains(expected), qPrintable(texts.join(QStringLiteral(" | "))));
    }

    // Every message of the program's own has a finished Swedish translation
    // that keeps its placeholders, so no message shows in English or loses
    // the value put into it.
    void ownMessagesAreTranslatedWhole_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("the program's messages") << "adressregister_sv.ts";
        QTest::newRow("Qt's texts") << "qt_sv_extra.ts";
    }

    void ownMessagesAreTranslatedWhole() {
        QFETCH(QString, file);
        const QList<TsMessage> messages =
            ReadTs(SourceDir() + QStringLiteral("/translations/") + file);
        QVERIFY(!messages.isEmpty());
        for (const TsMessage& m : messages) {
            const QByteArray where = (m.context + QStringLiteral(": ") + m.source).toUtf8();
            if (!m.numerus.isEmpty()) {
                // Swedish has a form for one and one for more; each keeps the count.
                QVERIFY2(m.finished && m.numerus.size() == 2, where.constData());
                for (int n : {1, 2, 0, 32767}) {
                    const QString form = m.numerus.at(n == 1 ? 0 : 1);
                    QVERIFY2(form.contains(QStringLiteral("%n")), where.constData());
                    QCOMPARE(QCoreApplication::translate(m.context.toUtf8().constData(),
                                                         m.source.toUtf8().constData(), nullptr, n),
                             QString(form).replace(QStringLiteral("%n"), QString::number(n)));
                }
                continue;
            }
            QVERIFY2(m.finished && !m.translation.isEmpty(), where.constData());
            QCOMPARE(Placeholders(m.translation), Placeholders(m.source));
            // What the program shows is what the file says.
            QCOMPARE(QCoreApplication::translate(m.context.toUtf8().constData(),
                                                 m.source.toUtf8().constData()),
                     m.translation);
        }
    }

    // Every message the code hands to the translation system is in the
    // Swedish file: one added without a translation would show in English.
    void everyMessageInTheCodeIsTranslated() {
        SKIP_ON_WINDOWS(LinuxOnly::HostTools);
        QTemporaryDir dir;
        const QString fresh = dir.filePath(QStringLiteral("fresh.ts"));
        QProcess lupdate;
        lupdate.setWorkingDirectory(SourceDir());
        lupdate.start(QStringLiteral(ADRESS_LUPDATE),
                      {QStringLiteral("-silent"), QStringLiteral("register"),
                       QStringLiteral("window"), QStringLiteral("app"), QStringLiteral("tool"),
                       QStringLiteral("-ts"), fresh});
        QVERIFY(lupdate.waitForFinished(60000));
        QCOMPARE(lupdate.exitCode(), 0);
        QSet<QPair<QString, QString>> translated;
        for (const TsMessage& m :
             ReadTs(SourceDir() + QStringLiteral("/translations/adressregister_sv.ts")))
            if (m.finished)
                translated.insert({m.context, m.source});
        const QList<TsMessage> inCode = ReadTs(fresh);
        QVERIFY(!inCode.isEmpty());
        for (const TsMessage& m : inCode) {
            const QByteArray what =
                (m.context + QStringLiteral(": ") + m.source +
                 QStringLiteral(
                     "\n(cmake --build <build dir> --target update_translations, then translate "
                     "it in translations/adressregister_sv.ts)"))
                    .toUtf8();
            QVERIFY2(translated.contains({m.context, m.source}), what.constData());
        }
    }

    // A second copy of the program on the same register is told to use the
    // first one's window.
    void secondCopySaysUseTheOtherWindow() {
        WindowFixture f;
        f.WriteDefaultRegister({{"Berg", "Anna"}});
        auto first = OpenRegisterFiles(f.DataPath(), f.CommentPath());
        QVERIFY(first);
        f.Start();
        QCOMPARE(f.services.boxes.size(), 1);
        const QString text = f.services.boxes.first().text;
        QVERIFY2(text.contains(QStringLiteral("redan öppet i ett annat fönster")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Använd det fönstret")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("Installera")), qPrintable(text));
        QCOMPARE(f.services.endStatus, std::optional<int>(1));
    }

    // A register that cannot be created beside the program: the program
    // must be installed in a folder the user can write to. (A folder below a
    // plain file cannot be written even by root, who runs CI.)
    void registerThatCannotBeCreatedSaysWhereToInstall() {
        WindowFixture f;
        WriteBytes(f.dir.filePath(QStringLiteral("fil")), "x");
        f.services.programDir = f.dir.filePath(QStringLiteral("fil/program"));
        f.Start();
        QCOMPARE(f.services.boxes.size(), 1);
        const QString text = f.services.boxes.first().text;
        QVERIFY2(text.contains(QStringLiteral("Programmet har sitt register bredvid sig")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("en mapp som du kan skriva i")), qPrintable(text));
        QCOMPARE(f.services.endStatus, std::optional<int>(1));
    }
};

QTEST_MAIN(TestSwedish)
#include "test_swedish.moc"
