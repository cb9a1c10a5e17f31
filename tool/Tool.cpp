// The command line: which command, its options and arguments, checked before
// the command runs; wrong usage ends with status 2 and a hint.
#include "tool/Tool.h"

#include "register/DataFileKind.h"
#include "tool/Commands.h"
#include "tool/Messages.h"
#include "tool/SyncMessages.h"
#include "translations/TypedOption.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <functional>
#include <optional>

namespace {

struct Parsed {
    QCommandLineParser parser;
    QStringList positional;
};

// A required argument: its name in the help, and what it is.
struct Argument {
    QString name;
    QString description;
};

// What one command takes and how it runs once its arguments are checked.
struct Command {
    QString name;
    // A function, not a text, so that the summary is translated when the help asks for it.
    QString (*summary)();
    QList<Argument> arguments; // required, before DATAFILE
    // Left empty by commands without options of their own; RunAdress tests it before the call, as
    // calling an empty std::function throws.
    std::function<void(QCommandLineParser&)> options;
    // The list holds the positional arguments as typed, with DATAFILE still at its end if it was
    // given; dataPath is already settled. It may throw UsageError.
    std::function<int(const Console&, const QCommandLineParser&, const QStringList&,
                      const QString& dataPath)>
        run;
};

// Made when a command line is parsed, not before main: their descriptions
// are translated, and the translations are installed by then.
QCommandLineOption ListFormatOption() {
    // The last value is the default, so ListFormatOf gets "plain" without asking whether the
    // option was given.
    return {{QStringLiteral("format")},
            Msg::OptionListFormat(),
            QStringLiteral("plain|tsv|json"),
            QStringLiteral("plain")};
}
QCommandLineOption ExchangeFormatOption() {
    // Has no default, unlike the option above: ExchangeFormatOf must be able to tell that it was
    // not given.
    return {{QStringLiteral("format")}, Msg::OptionExchangeFormat(), QStringLiteral("vcard|csv")};
}
QCommandLineOption VCard4Option() {
    return {{QStringLiteral("vcard4")}, Msg::OptionVCard4()};
}
QCommandLineOption SpreadsheetOption() {
    return {{QStringLiteral("spreadsheet")}, Msg::OptionSpreadsheet()};
}
QCommandLineOption DeletedOption() {
    return {{QStringLiteral("deleted")}, Msg::OptionDeleted()};
}
QCommandLineOption DryRunOption() {
    return {{QStringLiteral("dry-run")}, Msg::OptionDryRun()};
}
QCommandLineOption AddExistingOption() {
    return {{QStringLiteral("add-existing")}, Msg::OptionAddExisting()};
}
QCommandLineOption OutputOption() {
    return {{QStringLiteral("o"), QStringLiteral("output")}, Msg::OptionOutput(), Msg::NameFile()};
}
// Has the name of DryRunOption but another description. A command may add just one of the two, as
// the parser refuses a second option of the same name.
QCommandLineOption SyncDryRunOption() {
    return {{QStringLiteral("dry-run")}, Msg::OptionSyncDryRun()};
}
QCommandLineOption ManyDeletionsOption() {
    return {{QStringLiteral("allow-many-deletions")}, Msg::OptionManyDeletions()};
}
QCommandLineOption AllChangedOption() {
    return {{QStringLiteral("allow-all-changed")}, Msg::OptionAllChanged()};
}
// Shares its names with OutputOption, so these two can't be added to the same command either.
QCommandLineOption NewRegisterOption() {
    return {{QStringLiteral("o"), QStringLiteral("output")},
            Msg::OptionNewRegister(),
            Msg::NameNewDataFile()};
}

// Thrown while a command's options and arguments are turned into values. It carries only the text;
// RunAdress adds the hint and the exit status.
struct UsageError {
    QString text;
};

// The option is made anew just to name it: the parser looks it up by its name. The comparison
// minds case, so "TSV" is refused.
ListFormat ListFormatOf(const QCommandLineParser& p) {
    const QString value = p.value(ListFormatOption());
    if (value == u"plain")
        return ListFormat::Plain;
    if (value == u"tsv")
        return ListFormat::Tsv;
    if (value == u"json")
        return ListFormat::Json;
    throw UsageError{Msg::BadFormat(value, QStringLiteral("plain, tsv, json"))};
}

// The format given, or else the one the file's name says.
ExchangeFormat ExchangeFormatOf(const QCommandLineParser& p, const QString& fileName) {
    // A format that was given wins over the name: --format csv with alla.vcf is CSV. The suffix is
    // taken in any case, so ALLA.VCF is a vCard file. An empty file name has no suffix and ends in
    // FormatNeeded.
    if (!p.isSet(ExchangeFormatOption())) {
        const QString suffix = QFileInfo(fileName).suffix().toLower();
        if (suffix == u"vcf" || suffix == u"vcard")
            return ExchangeFormat::VCard;
        if (suffix == u"csv")
            return ExchangeFormat::Csv;
        throw UsageError{Msg::FormatNeeded()};
    }
    const QString value = p.value(ExchangeFormatOption());
    if (value == u"vcard")
        return ExchangeFormat::VCard;
    if (value == u"csv")
        return ExchangeFormat::Csv;
    throw UsageError{Msg::BadFormat(value, QStringLiteral("vcard, csv"))};
}

// The suffixes must be kept the same as those ExchangeFormatOf knows.
bool IsContactFileName(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == u"vcf" || suffix == u"vcard" || suffix == u"csv";
}

// Slots count from 1. "0", "-3", "12a" and a number too large for 32 bits are all refused; whether
// the register has such a slot is left to the command.
qint32 SlotOf(const QString& text) {
    bool ok = false;
    const qint32 slot = text.toInt(&ok);
    if (!ok || slot < 1)
        throw UsageError{Msg::BadSlot(text)};
    return slot;
}

// The order here is the order in the help and in AdressCommandNames. The run functions are called
// after the number of arguments has been checked, so those that declare one argument may use a[0]
// without a test.
QList<Command> Commands() {
    using P = const QCommandLineParser&;
    using A = const QStringList&;
    return {
        {QStringLiteral("list"),
         Msg::SummaryList,
         {},
         [](QCommandLineParser& p) {
             p.addOption(DeletedOption());
             p.addOption(ListFormatOption());
         },
         [](const Console& c, P p, A, const QString& data) {
             // ListFormatOf is worked out before ListCommand is entered, so a bad format ends in a
             // usage error before the command has done anything.
             return ListCommand(c, data, p.isSet(DeletedOption()), ListFormatOf(p));
         }},
        {QStringLiteral("show"),
         Msg::SummaryShow,
         {{Msg::NameSlot(), Msg::ArgumentSlot()}},
         {},
         [](const Console& c, P, A a, const QString& data) {
             return ShowCommand(c, data, SlotOf(a[0]));
         }},
        {QStringLiteral("search"),
         Msg::SummarySearch,
         {{Msg::NameText(), Msg::ArgumentText()}},
         [](QCommandLineParser& p) { p.addOption(ListFormatOption()); },
         [](const Console& c, P p, A a, const QString& data) {
             return SearchCommand(c, data, a[0], ListFormatOf(p));
         }},
        {QStringLiteral("export"),
         Msg::SummaryExport,
         {},
         [](QCommandLineParser& p) {
             p.addOption(ExchangeFormatOption());
             p.addOption(OutputOption());
             p.addOption(VCard4Option());
             p.addOption(SpreadsheetOption());
         },
         [](const Console& c, P p, A, const QString& data) {
             // Export declares no arguments, so the alla.vcf of "export alla.vcf" lands in
             // DATAFILE. The name alone doesn't decide: a file that IsDataFile accepts goes on,
             // whatever its suffix.
             const QString output = p.value(OutputOption());
             // adress export alla.vcf, meant as -o alla.vcf.
             if (output.isEmpty() && IsContactFileName(data) && !IsDataFile(data))
                 throw UsageError{Msg::ExportOutputIsAnOption(data)};
             ExportForm form;
             // Goes by the name of the output, not of the data file. Without -o there is no name
             // to go by, and --format is needed.
             form.format = ExchangeFormatOf(p, output);
             form.vcard4 = p.isSet(VCard4Option());
             form.spreadsheet = p.isSet(SpreadsheetOption());
             // Tested once the format is settled, since that may have come from the file name:
             // --vcard4 with -o alla.csv is refused just as with --format csv.
             if ((form.vcard4 && form.format != ExchangeFormat::VCard) ||
                 (form.spreadsheet && form.format != ExchangeFormat::Csv))
                 throw UsageError{Msg::OptionNotForFormat()};
             return ExportCommand(c, data, form, output);
         }},
        {QStringLiteral("import"),
         Msg::SummaryImport,
         {{Msg::NameFile(), Msg::ArgumentImportFile()}},
         [](QCommandLineParser& p) {
             p.addOption(ExchangeFormatOption());
             p.addOption(DryRunOption());
             p.addOption(AddExistingOption());
         },
         [](const Console& c, P p, A a, const QString& data) {
             // The flags in braces go by position: dry run, then add existing. Both are bools, so
             // a swap would compile.
             return ImportCommand(c, data, ExchangeFormatOf(p, a[0]), a[0],
                                  {p.isSet(DryRunOption()), p.isSet(AddExistingOption())});
         }},
        {QStringLiteral("undelete"),
         Msg::SummaryUndelete,
         {{Msg::NameSlot(), Msg::ArgumentSlot()}},
         {},
         [](const Console& c, P, A a, const QString& data) {
             return UndeleteCommand(c, data, SlotOf(a[0]));
         }},
        {QStringLiteral("check"),
         Msg::SummaryCheck,
         {},
         {},
         [](const Console& c, P, A, const QString& data) { return CheckCommand(c, data); }},
        {QStringLiteral("sync"),
         Msg::SummarySync,
         {{Msg::NameFolder(), Msg::ArgumentFolder()}},
         [](QCommandLineParser& p) {
             p.addOption(SyncDryRunOption());
             p.addOption(ManyDeletionsOption());
             p.addOption(AllChangedOption());
         },
         [](const Console& c, P p, A a, const QString& data) {
             // Again by position: dry run, many deletions, all changed. A swap of the last two
             // would lift the wrong limit.
             return SyncCommand(c, a[0], data,
                                {p.isSet(SyncDryRunOption()), p.isSet(ManyDeletionsOption()),
                                 p.isSet(AllChangedOption())});
         }},
        {QStringLiteral("compact"),
         Msg::SummaryCompact,
         {},
         [](QCommandLineParser& p) { p.addOption(NewRegisterOption()); },
         [](const Console& c, P p, A, const QString& data) {
             // The test for an empty value also catches -o "", which counts as set.
             if (!p.isSet(NewRegisterOption()) || p.value(NewRegisterOption()).isEmpty())
                 throw UsageError{Msg::NewRegisterNeeded()};
             return CompactCommand(c, data, p.value(NewRegisterOption()));
         }},
    };
}

QString OverallHelp(const QList<Command>& commands, const QString& defaultDataPath) {
    QString text = Msg::OverallUsage(defaultDataPath) + u'\n';
    // Names are padded to ten characters: "list" gets six spaces, "undelete" two. A longer name is
    // not cut, but would run into its summary.
    for (const Command& command : commands)
        text += QStringLiteral("  %1%2\n").arg(command.name.leftJustified(10), command.summary());
    text += Msg::OverallFooter();
    return text;
}

// Takes the parser with its options already added, since their list comes from it. The brackets
// mark DATAFILE as the argument that may be left out.
QString CommandHelp(const Command& command, const QCommandLineParser& parser) {
    QString usage = QStringLiteral("adress ") + command.name + u' ' + Msg::CommandOptions();
    for (const Argument& argument : command.arguments)
        usage += u' ' + argument.name;
    usage += QStringLiteral(" [") + Msg::NameDataFile() + u']';
    // The parser's own text lists the options; its first line names the
    // program as it was started, which the line above replaces.
    QString options = parser.helpText();
    // Without a newline indexOf gives -1, and mid(0) keeps the whole text.
    options = options.mid(options.indexOf(u'\n') + 1);
    return usage + u'\n' + options;
}

} // namespace

// Taken from the command table, so a new command turns up here by itself.
QStringList AdressCommandNames() {
    QStringList names;
    for (const Command& command : Commands())
        names.append(command.name);
    return names;
}

// Works in steps, each of which may end the run: overall help and version, the command's name, its
// options, its own help, the number of arguments, and then the command. The result is the exit
// status. Help that was asked for goes to console.print, faults to console.message.
int RunAdress(const QStringList& arguments, QIODevice& out, QIODevice& err,
              const QString& defaultDataPath) {
    const Console console{out, err};
    const QList<Command> commands = Commands();
    // The same help as for --help, but given as a fault: a call without a command has the status
    // of wrong usage.
    if (arguments.isEmpty()) {
        console.message(OverallHelp(commands, defaultDataPath));
        return WrongUsage;
    }
    const QString& name = arguments.first();
    // Looks at the first argument only; "list --help" goes on to the parser and gives the help of
    // that command.
    if (name == u"--help" || name == u"-h" || name == u"help") {
        console.print(OverallHelp(commands, defaultDataPath));
        return Done;
    }
    if (name == u"--version" || name == u"-v") {
        console.print(Msg::Version(QStringLiteral(ADRESS_VERSION)));
        return Done;
    }
    const auto command = std::find_if(commands.cbegin(), commands.cend(),
                                      [&](const Command& c) { return c.name == name; });
    if (command == commands.cend()) {
        console.message(Msg::UnknownCommand(name));
        return WrongUsage;
    }

    // Used through parse() and not process(), which would print and end the program by itself;
    // here the texts go through the console and the status is returned.
    QCommandLineParser parser;
    // Makes -dry-run mean the same as --dry-run. Otherwise it would be read as a row of one-letter
    // options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(command->summary());
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, Msg::OptionHelp());
    parser.addOption(help);
    if (command->options)
        command->options(parser);
    for (const Argument& argument : command->arguments)
        parser.addPositionalArgument(argument.name, argument.description);
    parser.addPositionalArgument(Msg::NameDataFile(), Msg::ArgumentDataFile(defaultDataPath),
                                 QStringLiteral("[") + Msg::NameDataFile() + u']');

    // The parser wants the program's name first.
    if (!parser.parse(QStringList{QStringLiteral("adress")} + arguments.mid(1))) {
        // Empty when the fault is of another kind, such as an option without its value; the
        // parser's own text is shown then.
        const QStringList unknown = parser.unknownOptionNames();
        console.message(unknown.isEmpty()
                            ? Msg::UsageFault(parser.errorText())
                            : Msg::UnknownOption(TypedOption(arguments.mid(1), unknown.first())));
        console.message(Msg::HelpHint(command->name));
        return WrongUsage;
    }
    // Comes before the count of arguments, so that "show --help" works without a slot.
    if (parser.isSet(help)) {
        console.print(CommandHelp(*command, parser));
        return Done;
    }
    const QStringList positional = parser.positionalArguments();
    const qsizetype required = command->arguments.size();
    // One more than required is allowed, for DATAFILE: show takes one or two, list none or one.
    if (positional.size() < required || positional.size() > required + 1) {
        console.message(Msg::WrongArguments(CommandHelp(*command, parser)));
        return WrongUsage;
    }
    // "show 5" reads slot 5 of the default register. In "show 5 FILE" the last argument is the
    // data file; it stays in the list, but the commands count from the front and don't meet it.
    const QString dataPath = positional.size() > required ? positional.last() : defaultDataPath;
    // Catches UsageError and nothing else; other exceptions pass on to the caller.
    try {
        return command->run(console, parser, positional, dataPath);
    } catch (const UsageError& error) {
        console.message(error.text);
        console.message(Msg::HelpHint(command->name));
        return WrongUsage;
    }
}
