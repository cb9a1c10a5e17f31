// Writes a manual page from its template and the program's own help, so that
// the page says what --help says, word for word, in the same language:
//
//   make-manual adress|adressregister en|sv TEMPLATE OUTPUT REGISTERHOME
//
// The template holds the page's own prose and the marks @HELP@ (the
// program's help) and, for adress, @COMMANDS@ (each command's help);
// @VERSION@ and @REGISTERHOME@ (the register's folder as the page shows it)
// are filled in too.
#include "app/WindowArguments.h"
#include "tool/Tool.h"
#include "translations/ProgramTranslations.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include <cstdio>

namespace {

// A text as roff reads it: backslashes, dashes and quotes that it would turn
// into something else, and a line that would begin with a control character.
QString Escaped(const QString& text) {
    QString out;
    for (const QChar c : text) {
        if (c == u'\\')
            out += QStringLiteral("\\e");
        else if (c == u'-')
            out += QStringLiteral("\\-");
        else if (c == u'\'')
            out += QStringLiteral("\\(aq");
        else if (c == u'`')
            out += QStringLiteral("\\(ga");
        else
            out += c;
    }
    if (out.startsWith(u'.'))
        out.prepend(QStringLiteral("\\&"));
    return out;
}

// A help text as Qt's parser and the tool write it: paragraphs, headings
// ("Options:"), and entries indented by two spaces, an option or command and
// its description, continued on lines indented further.
QString Rendered(const QString& help) {
    static const QRegularExpression entry(QStringLiteral("^  (\\S.*?)(?:  +(\\S.*))?$"));
    static const QRegularExpression continued(QStringLiteral("^   +(\\S.*)$"));
    QString out;
    bool inParagraph = false;
    bool inEntry = false;
    for (const QString& line : help.split(u'\n')) {
        if (line.trimmed().isEmpty()) {
            inParagraph = inEntry = false;
            continue;
        }
        if (const auto more = continued.match(line); more.hasMatch() && inEntry) {
            out += Escaped(more.captured(1)) + u'\n';
            continue;
        }
        if (const auto item = entry.match(line); item.hasMatch()) {
            out +=
                QStringLiteral(".TP\n\\fB") + Escaped(item.captured(1)) + QStringLiteral("\\fR\n");
            if (!item.captured(2).isEmpty())
                out += Escaped(item.captured(2)) + u'\n';
            inEntry = true;
            inParagraph = false;
            continue;
        }
        // Each line of the help's own paragraphs is a line of its own.
        out += inParagraph ? QStringLiteral(".br\n") : QStringLiteral(".PP\n");
        out += Escaped(line) + u'\n';
        inParagraph = true;
        inEntry = false;
    }
    return out;
}

QString ToolHelp(const QStringList& arguments, const QString& defaultData) {
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    RunAdress(arguments, out, err, defaultData);
    return QString::fromUtf8(out.data());
}

// The tool's help, then each command's under a heading of its usage line.
QString AdressPage(const QString& home, QString page) {
    const QString data = home + QStringLiteral("/Adress.dat");
    QString commands;
    for (const QString& name : AdressCommandNames()) {
        const QString help = ToolHelp({name, QStringLiteral("--help")}, data);
        const qsizetype firstLineEnd = help.indexOf(u'\n');
        commands += QStringLiteral(".SS \"") + Escaped(help.left(firstLineEnd)) +
                    QStringLiteral("\"\n") + Rendered(help.mid(firstLineEnd + 1));
    }
    page.replace(QStringLiteral("@HELP@\n"), Rendered(ToolHelp({QStringLiteral("--help")}, data)));
    page.replace(QStringLiteral("@COMMANDS@\n"), commands);
    return page;
}

QString WindowPage(const QString& home, QString page) {
    QCommandLineParser parser;
    DescribeWindowArguments(parser, home);
    page.replace(QStringLiteral("@HELP@\n"), Rendered(parser.helpText()));
    return page;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 6) {
        std::fputs("usage: make-manual adress|adressregister en|sv TEMPLATE OUTPUT REGISTERHOME\n",
                   stderr);
        return 2;
    }
    const QString program = QString::fromLocal8Bit(argv[1]);
    // The window's help names the program as it was started.
    QByteArray name = program.toLocal8Bit();
    int appArgc = 1;
    char* appArgv[] = {name.data(), nullptr};
    QCoreApplication app(appArgc, appArgv);
    if (QString::fromLocal8Bit(argv[2]) == u"sv") {
        InstallQtTranslations();
        if (!InstallProgramTranslations()) {
            std::fputs("make-manual: the program's translations are missing\n", stderr);
            return 1;
        }
    }
    QFile templateFile(QString::fromLocal8Bit(argv[3]));
    if (!templateFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make-manual: %s: %s\n", argv[3],
                     templateFile.errorString().toLocal8Bit().constData());
        return 1;
    }
    QString page = QString::fromUtf8(templateFile.readAll());
    const QString home = QString::fromLocal8Bit(argv[5]);
    page = program == u"adress" ? AdressPage(home, page) : WindowPage(home, page);
    page.replace(QStringLiteral("@VERSION@"), QStringLiteral(ADRESS_VERSION));
    page.replace(QStringLiteral("@REGISTERHOME@"), Escaped(home));

    QFile output(QString::fromLocal8Bit(argv[4]));
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        output.write(page.toUtf8()) < 0 || !output.flush()) {
        std::fprintf(stderr, "make-manual: %s: %s\n", argv[4],
                     output.errorString().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
