// adress sync against the real thing: a Radicale server on 127.0.0.1 with
// its storage in a temporary folder, and vdirsyncer keeping two folders the
// same as one address book on it: the register's folder, and a second one
// that plays the phone. Each scenario is a row; the register is changed as
// the window changes it (through Register), the phone by writing its cards.
#include "exchange/ImportPlan.h"
#include "exchange/PersonVCard.h"
#include "register/Cp1252.h"
#include "register/NameOrder.h"
#include "register/Register.h"
#include "register/RegisterFiles.h"
#include "tests/RegisterFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <functional>
#include <map>
#include <optional>

#include <signal.h>
#include <sys/prctl.h>

namespace {

// How long RunProgram waits for one child program before it kills it, 60 seconds. A child that
// reaches the limit is reported with status -1 and fails the check of whoever ran it.
constexpr int ProcessTimeoutMs = 60'000;

// Any helper that fails a check ends its scenario there.
#define STEP(call)                                                                                 \
    do {                                                                                           \
        call;                                                                                      \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

// What a child program left behind. status is the exit code only when the program ended by itself,
// and stays -1 when it was ended by a signal, timed out or never started; killed tells the end by
// a signal from the other two.
struct Run {
    int status = -1;
    bool killed = false;
    QString out;
    QString err;
};

// A child of the test dies with it, however the test ends.
void DiesWithParent() {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
}

// Runs a program to its end and returns what it printed, blocking meanwhile. It checks nothing
// itself: a program that fails comes back as a Run, since some scenarios expect a failure. An
// empty workDir leaves the child in the test's own directory.
Run RunProgram(const QString& program, const QStringList& arguments,
               const QString& workDir = QString()) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LANG"), QStringLiteral("sv_SE.UTF-8"));
    // LC_ALL outranks LANG, so one inherited from the caller's shell would undo the Swedish set
    // above, and scenarios look for Swedish words in what the tool prints.
    env.remove(QStringLiteral("LC_ALL"));
    // The leak checker of a sanitized build stops the program it checks with
    // ptrace, which a program already traced cannot be.
    if (program == QLatin1String("strace") && env.contains(QStringLiteral("ASAN_OPTIONS")))
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    process.setProcessEnvironment(env);
    // Runs in the child between fork and exec. The setting outlives the exec, so it holds for the
    // program that is started.
    process.setChildProcessModifier(DiesWithParent);
    if (!workDir.isEmpty())
        process.setWorkingDirectory(workDir);
    process.start(program, arguments);
    Run run;
    // False both when the time is up and when the program could not be started, which is why the
    // message below names both.
    if (!process.waitForFinished(ProcessTimeoutMs)) {
        process.kill();
        // Waits for the killed child to be gone, so that the QProcess is not destroyed while its
        // program still runs.
        process.waitForFinished();
        run.err = QStringLiteral("timed out or did not start: ") + program;
        return run;
    }
    // strace ends the way the program it traces ended, so a kill inside it arrives here as an end
    // by a signal. A wrapper that instead exits with 128 plus the signal's number gives 137 for
    // SIGKILL, and that counts as well. CrashExit stands for an end by any signal.
    run.killed = process.exitStatus() == QProcess::CrashExit || process.exitCode() == 128 + SIGKILL;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Port 0 lets the system choose a free port. The probe stops listening when it goes out of scope,
// which leaves the number to the server that start() launches next.
quint16 FreePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The Radicale server of the whole test run.
class Server {
public:
    // Writes the configuration, launches the server and returns true only once its port takes a
    // connection, so that makeBook() can be called right after. folder must exist and outlive the
    // server, which keeps its storage there.
    bool start(const QString& folder) {
        m_port = FreePort();
        const QString config = folder + QStringLiteral("/radicale.conf");
        // With no authentication any name and password are accepted, but the rights still ask for
        // a user name. That is why both makeBook() and the vdirsyncer configuration send one.
        WriteBytes(config, QStringLiteral("[server]\nhosts = 127.0.0.1:%1\n"
                                          "[auth]\ntype = none\n"
                                          "[rights]\ntype = authenticated\n"
                                          "[storage]\nfilesystem_folder = %2/storage\n"
                                          "[logging]\nlevel = warning\n")
                               .arg(m_port)
                               .arg(folder)
                               .toUtf8());
        m_process.setChildProcessModifier(DiesWithParent);
        // The server's warnings go straight to the test's own error output, where they stand
        // beside the scenario that caused them.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("radicale"), {QStringLiteral("-C"), config});
        // Tells only that the process exists. It may still be reading its configuration, so the
        // loop below asks the port itself.
        if (!m_process.waitForStarted(10'000))
            return false;
        // Up once it answers.
        for (int tries = 0; tries < 150; ++tries) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, m_port);
            if (socket.waitForConnected(200))
                return true;
            // A server that has already ended will never answer, so the start fails here at once
            // instead of using up the 150 tries.
            if (m_process.state() != QProcess::Running)
                return false;
            // With the wait of up to 200 ms for a connection, a try takes 100 to 300 ms, so the
            // whole loop gives up after 15 to 45 seconds.
            QTest::qWait(100);
        }
        return false;
    }
    // Can be called more than once: cleanupTestCase() calls it and the destructor calls it again,
    // and the second call returns at the state check. A server that was never started is passed
    // over the same way.
    void stop() {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(10'000);
    }
    ~Server() { stop(); }

    // A new address book for one scenario: its URL.
    std::optional<QString> makeBook(const QString& name) {
        // A bare MKCOL would make a plain collection. The resource type in the body makes it an
        // address book, which the carddav storages of World need.
        const QByteArray body =
            "<?xml version=\"1.0\"?><D:mkcol xmlns:D=\"DAV:\" "
            "xmlns:C=\"urn:ietf:params:xml:ns:carddav\"><D:set><D:prop><D:resourcetype>"
            "<D:collection/><C:addressbook/></D:resourcetype></D:prop></D:set></D:mkcol>";
        // The first part of the path is the user name, the same one that World writes into the
        // vdirsyncer configuration. name goes in unescaped, so it must hold only characters that
        // can stand in a URL, such as book1 or kill-write.
        const QByteArray path = "/u/" + name.toUtf8() + "/";
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_port);
        if (!socket.waitForConnected(5'000))
            return std::nullopt;
        // The request is written by hand on the socket. Content-Length is counted from the body,
        // so the body can be edited freely, and Connection: close makes the server hang up after
        // its answer, which is what ends the read loop below.
        socket.write("MKCOL " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                     "Authorization: Basic dTpw\r\nContent-Type: application/xml\r\n" +
                     "Content-Length: " + QByteArray::number(body.size()) +
                     "\r\nConnection: close\r\n\r\n" + body);
        QByteArray answer;
        // Ends when the server closes the connection or is silent for 10 seconds. The readAll()
        // after the loop takes what arrived together with the close.
        while (socket.waitForReadyRead(10'000))
            answer += socket.readAll();
        answer += socket.readAll();
        // Only 201, Created, counts. A book that already exists gives another status and so no
        // URL, which is why each caller must use a new name. The server may answer in either
        // version of HTTP.
        if (!answer.startsWith("HTTP/1.1 201") && !answer.startsWith("HTTP/1.0 201")) {
            qWarning("MKCOL %s: %s", path.constData(), answer.left(300).constData());
            return std::nullopt;
        }
        return QStringLiteral("http://127.0.0.1:%1").arg(m_port) + QString::fromUtf8(path);
    }

private:
    QProcess m_process;
    quint16 m_port = 0;
};

// A person as the register or a card holds one, in one line for comparing.
QString PersonLine(const AdressPost& f, const QString& comment) {
    // Line breaks become a visible mark, so a person stays on one line and a failed comparison can
    // be read. Only CRLF is replaced: a comment that came back with a bare LF differs from the
    // expected line and fails the test.
    QString c = comment;
    c.replace(QStringLiteral("\r\n"), QStringLiteral("⏎"));
    return QStringList{f.EfterNamn, f.FörNamn, f.Adress, f.PostNr, f.Ort, f.Tel, f.Email, c}.join(
        u'|');
}

// A person as the user would type one. The rows of People() and the scenarios fill it by position,
// so moving a field shifts the values of every row. Lines of a comment are divided by CRLF.
struct Typed {
    QString efterNamn, förNamn, adress, postNr, ort, tel, email, comment;
};

// Copies the seven boxes but not the comment, which a record does not hold as text: it goes to
// Register::Save() as an argument of its own, and to PersonLine() likewise.
AdressPost PostOf(const Typed& t) {
    AdressPost p;
    p.EfterNamn = t.efterNamn;
    p.FörNamn = t.förNamn;
    p.Adress = t.adress;
    p.PostNr = t.postNr;
    p.Ort = t.ort;
    p.Tel = t.tel;
    p.Email = t.email;
    return p;
}

// People with Swedish letters, comments of several lines and the characters
// a card must escape.
const QList<Typed>& People() {
    // The order is part of the tests. Added to an empty register, the people get slots 1 to 4, so
    // edit(2) changes Åström and remove(3) deletes Öberg, while the expected lists use the indexes
    // 1 and 2 for the same two. A new person belongs at the end.
    static const QList<Typed> people = {
        {"Andersson", "Anna", "Storgatan 1", "123 45", "STOCKHOLM", "08-12 34 56",
         "anna@example.se", ""},
        {"Åström", "Åsa-Märta", "Ringvägen 2, 3 tr; port B", "903 26", "UMEÅ", "+46 90 12 34",
         "asa@example.se", "rad 1\r\nrad 2\r\n\r\nrad 4, med; tecken \\ \"x\""},
        {"Öberg", "Örjan", "Kyrkvägen 3", "981 31", "KIRUNA", "0980-123 45", "", "Ö-ö-ö."},
        {"Ek", "Eva", "", "", "LULEÅ", "070-111 22 33", "eva@example.se", "Träffas i juli"},
    };
    return people;
}

// One scenario's folders, register and vdirsyncer configuration.
class World {
public:
    // Makes the folders and the configuration but no register: add() creates one, and so does a
    // sync when the phone's people come first. book is the address from makeBook(), and both
    // folders are tied to it.
    World(Server& server, const QString& book, const QString& tool)
        : m_server(server), m_tool(tool) {
        root = m_dir.path();
        data = root + QStringLiteral("/reg/Adress.dat");
        mapp = root + QStringLiteral("/mapp");
        phone = root + QStringLiteral("/phone");
        for (const QString& d : {QStringLiteral("/reg"), QStringLiteral("/mapp"),
                                 QStringLiteral("/phone"), QStringLiteral("/status")})
            QDir().mkpath(root + d);
        m_config = root + QStringLiteral("/vdirsyncer.conf");
        QString text = QStringLiteral("[general]\nstatus_path = \"%1/status/\"\n").arg(root);
        for (const auto& [pair, folder] :
             {std::pair{QStringLiteral("mapp"), mapp}, std::pair{QStringLiteral("phone"), phone}}) {
            // Two pairs share one server address, so what one folder sends the other can fetch.
            // Null collections tie each folder to exactly that book. The three values are put in
            // with one arg() call, so a percent sign in a path is not taken for a place to fill.
            text += QStringLiteral("[pair %1]\na = \"%1_local\"\nb = \"%1_server\"\n"
                                   "collections = null\n"
                                   "[storage %1_local]\ntype = \"filesystem\"\npath = \"%2/\"\n"
                                   "fileext = \".vcf\"\n"
                                   "[storage %1_server]\ntype = \"carddav\"\nurl = \"%3\"\n"
                                   "username = \"u\"\npassword = \"p\"\n")
                        .arg(pair, folder, book);
        }
        WriteBytes(m_config, text.toUtf8());
    }

    // vdirsyncer refuses to sync a pair it has not discovered, so this must run once before the
    // first vdir() or round(). A scenario that only runs the tool can do without it.
    void discover() {
        for (const char* pair : {"mapp", "phone"}) {
            const Run run = RunProgram(QStringLiteral("vdirsyncer"),
                                       {QStringLiteral("-c"), m_config, QStringLiteral("discover"),
                                        QString::fromLatin1(pair)});
            QVERIFY2(run.status == 0, qPrintable(run.err));
        }
    }

    // vdirsyncer for one folder; its output.
    QString vdir(const char* pair) {
        const Run run = RunProgram(
            QStringLiteral("vdirsyncer"),
            {QStringLiteral("-c"), m_config, QStringLiteral("sync"), QString::fromLatin1(pair)});
        // QVERIFY2 returns without a value, which a function returning QString cannot do, so the
        // check sits in a lambda. A failure is recorded but does not leave vdir(): the caller has
        // to look at currentTestFailed(), as STEP and round() do.
        [&] { QVERIFY2(run.status == 0, qPrintable(run.out + run.err)); }();
        return run.out + run.err;
    }

    // Runs the tool, or a program that runs the tool. before holds that program and its own
    // options: {strace, -f} with the argument sync becomes strace -f, then the tool's path, then
    // sync.
    Run adress(QStringList arguments, const QStringList& before = {}) {
        if (before.isEmpty())
            return RunProgram(m_tool, arguments);
        return RunProgram(before.first(), before.mid(1) + QStringList{m_tool} + arguments);
    }
    // Reads data at each call, so a scenario that assigns another path to it has the next sync
    // work on that register with the same folder.
    Run sync(const QStringList& options = {}) {
        return adress(QStringList{QStringLiteral("sync")} + options + QStringList{mapp, data});
    }

    // One round as a timer runs it, with the phone's changes sent first and
    // the register's fetched last: the phone's changes reach the register,
    // the register's reach the phone. The sync's run.
    Run round(int expected = 0) {
        // A phone's edit goes from the phone to the server, to the folder and into the register; a
        // register's edit then goes the same way back, so one round is enough for both. The steps
        // sit in a lambda for the same reason as in vdir(), and a failed step skips the rest.
        Run run;
        [&] {
            vdir("phone");
            if (QTest::currentTestFailed())
                return;
            vdir("mapp");
            if (QTest::currentTestFailed())
                return;
            run = sync();
            // A scenario that expects a refusal passes its status, 1 for instance. The two
            // vdirsyncer runs after it still take place, as they would under a timer.
            QVERIFY2(run.status == expected, qPrintable(run.out + run.err));
            vdir("mapp");
            if (QTest::currentTestFailed())
                return;
            vdir("phone");
        }();
        return run;
    }

    // The register as the window changes it.
    void add(const QList<Typed>& people) {
        // The register is closed when this helper returns, and the same holds for edit() and
        // remove(). That matters because the tool refuses to sync a register that someone else
        // holds open.
        auto reg = Register::OpenForWriting(data, true);
        // The message may be built even when the check holds, and error() must not be asked of a
        // register that did open, hence the choice inside it.
        QVERIFY2(reg, qPrintable(reg ? QString() : reg.error().message()));
        for (const Typed& t : people) {
            AdressPost post = PostOf(t);
            // One past the last slot appends. SlotCount is read anew for each person, so the first
            // in an empty register gets slot 1 and the fourth slot 4.
            QVERIFY(reg->Save(reg->SlotCount + 1, post, SavedComment(t.comment)));
        }
    }
    // Reads the record and its comment, lets change alter either or both, and saves them to the
    // same slot. slot counts from 1 and must hold a record. What change leaves alone is saved as
    // it was read.
    void edit(qint32 slot, const std::function<void(AdressPost&, QString&)>& change) {
        auto reg = Register::OpenForWriting(data, false);
        QVERIFY(reg);
        auto post = ReadSlot(*reg->DataFile, slot);
        QVERIFY(post);
        auto comment = reg->Comment(*post);
        QVERIFY(comment);
        QString text = *comment;
        change(*post, text);
        QVERIFY(reg->Save(slot, *post, SavedComment(text)));
    }
    // Marks the slot as deleted and does not close the gap: after remove(3) the person in slot 4
    // is still there, and someone added later gets slot 5.
    void remove(qint32 slot) {
        auto reg = Register::OpenForWriting(data, false);
        QVERIFY(reg);
        auto post = ReadSlot(*reg->DataFile, slot);
        QVERIFY(post);
        QVERIFY(reg->Delete(slot, *post));
    }

    // The register's live people, sorted.
    QStringList registerPeople(const QString& path = QString()) const {
        // Trouble is returned as text instead of failing a check here, since the function returns
        // a value: a register that does not open gives one odd line and a comment that cannot be
        // read a question mark. Either makes the caller's comparison fail and shows why.
        QStringList lines;
        auto reg = Register::OpenForReading(path.isEmpty() ? data : path);
        if (!reg)
            return {QStringLiteral("unreadable register")};
        auto live = reg->List();
        for (const LiveEntry& e : *live) {
            auto post = ReadSlot(*reg->DataFile, e.slot);
            auto comment = reg->Comment(*post);
            lines.append(PersonLine(*post, comment ? *comment : QStringLiteral("?")));
        }
        lines.sort();
        return lines;
    }
    // The people of a folder's cards as an import reads them, sorted.
    static QStringList cardPeople(const QString& folder) {
        // Looks only at the folder itself, so cards kept in its subfolder Konflikter are not
        // counted as people. A card that cannot be read becomes a line with its file name, which
        // no expected list holds.
        QStringList lines;
        for (const QString& name : QDir(folder).entryList({QStringLiteral("*.vcf")}, QDir::Files)) {
            auto read = ReadPeopleVCard(ReadBytes(folder + u'/' + name));
            if (!std::holds_alternative<ReadPeople>(read)) {
                lines.append(QStringLiteral("unreadable ") + name);
                continue;
            }
            // As an import would store them: the note, then the labelled
            // lines of what has no box.
            const ImportPlan plan = PlanImport(std::get<ReadPeople>(read).people);
            // Each file is planned by itself, so the same person in two files gives two lines.
            // That is how a doubled card shows up in the comparisons.
            for (const PlannedRecord& p : plan.records)
                lines.append(PersonLine(p.record, FromCp1252(p.comment)));
        }
        lines.sort();
        return lines;
    }
    QStringList phonePeople() const { return cardPeople(phone); }
    QStringList folderPeople() const { return cardPeople(mapp); }

    // The phone's card file that holds text; empty when none does.
    QString phoneFileWith(const QString& text) const {
        // Searches the raw file, still folded and escaped, and returns the first match. text must
        // therefore be short enough to stand on one line of the card and occur in one person's
        // card only.
        for (const QString& name : QDir(phone).entryList({QStringLiteral("*.vcf")}, QDir::Files)) {
            if (QString::fromUtf8(ReadBytes(phone + u'/' + name)).contains(text))
                return phone + u'/' + name;
        }
        return QString();
    }
    // Edits the card in place as a phone would: the file name and the UID stay, so vdirsyncer sees
    // a changed card and not a new one. from and to are written as in the card, with its escapes,
    // and every occurrence of from is replaced. Must be called within STEP.
    void changePhoneCard(const QString& holding, const QString& from, const QString& to) {
        const QString path = phoneFileWith(holding);
        QVERIFY2(!path.isEmpty(), qPrintable(holding));
        QString text = QString::fromUtf8(ReadBytes(path));
        QVERIFY2(text.contains(from), qPrintable(text));
        text.replace(from, to);
        WriteBytes(path, text.toUtf8());
    }

    // Every card file of the register's folder with its bytes and time of
    // change: what a sync that should change nothing on the server must
    // leave alone. (The sync's own state may change: a compact moves every
    // comment.)
    std::map<QString, QByteArray> folderFiles() const {
        // The time of change stands beside the bytes, so a card written again with the same
        // content also counts as a difference. Subfolders and hidden files are included, so a card
        // newly kept in Konflikter shows too.
        std::map<QString, QByteArray> files;
        QDirIterator it(mapp, {QStringLiteral("*.vcf")}, QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files[path] = ReadBytes(path) + ' ' +
                          QByteArray::number(QFileInfo(path).lastModified().toMSecsSinceEpoch());
        }
        return files;
    }

    // Open to the scenarios, which build paths from them. data may be pointed at another register
    // midway; the folders may not, since the vdirsyncer configuration has their paths already.
    QString root, data, mapp, phone;

private:
    QTemporaryDir m_dir;
    Server& m_server;
    QString m_tool;
    QString m_config;
};

using Scenario = std::function<void(World&)>;

// The expected counterpart of registerPeople() and cardPeople(): the same line format and the same
// sorting, so the lists can be compared directly. A list to which a line is appended must be
// sorted again.
QStringList Lines(const QList<Typed>& people) {
    QStringList lines;
    for (const Typed& t : people)
        lines.append(PersonLine(PostOf(t), t.comment));
    lines.sort();
    return lines;
}

// A phone's own card, in the form a phone writes: CRLF, its own UID and
// properties the register has no box for.
QByteArray PhoneCard(const QByteArray& uid, const QByteArray& more) {
    // more is put in just before the end of the card and must consist of whole lines, each with
    // its CRLF. Two cards in one address book need different uids, or they would be the same card.
    return "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:" + uid + "\r\nN:Lind;Lisa;;;\r\nFN:Lisa Lind\r\n" +
           "TEL;TYPE=cell:070-555 66 77\r\nEMAIL;TYPE=INTERNET:lisa@example.se\r\n" +
           "ADR;TYPE=home:;;Sjövägen 9;GÄVLE;;802 22;Sverige\r\n" + more + "END:VCARD\r\n";
}

// Lisa's card as the register shows it when more is empty. The country has no box and ends up in
// the comment as a labelled line; the UID and the types of the phone number and address leave
// nothing here.
const QString LisaLine =
    QStringLiteral("Lind|Lisa|Sjövägen 9|802 22|GÄVLE|070-555 66 77|lisa@example.se|Land: Sverige");

// A base64 photo folded as phones fold it: large, past what a card is read for.
QByteArray PhotoLines(qsizetype bytes) {
    // The bytes are random and no real picture, as only the text of the property is compared. 400
    // KB of them become 546,136 characters of base64.
    QByteArray raw(bytes, Qt::Uninitialized);
    for (char& c : raw)
        c = char(QRandomGenerator::global()->generate());
    const QByteArray b64 = raw.toBase64();
    QByteArray out = "PHOTO;ENCODING=b;TYPE=JPEG:";
    // The column within the current line, so that no line passes 75. The property's name takes 27,
    // which leaves 48 characters of data on the first line; each later line begins with the space
    // that marks a fold and holds 74.
    qsizetype col = int(out.size());
    for (const char c : b64) {
        if (col >= 75) {
            out += "\r\n ";
            col = 1;
        }
        out += c;
        ++col;
    }
    return out + "\r\n";
}

QString Unfolded(QString text) {
    // CRLF has to go first: removing LF and space alone would leave a CR inside the value. Only
    // one space is taken, since a second one belongs to the text.
    text.replace(QStringLiteral("\r\n "), QString());
    text.replace(QStringLiteral("\n "), QString());
    return text;
}

// The value of a card's property line that begins with name, unfolded.
QString PropertyLine(const QString& path, const QString& name) {
    // Returns the first line that begins with name, with its name and parameters, or an empty
    // string. Since name is compared as a prefix, TEL;TYPE=work finds the work number only when
    // TYPE is the first parameter.
    const QStringList lines = Unfolded(QString::fromUtf8(ReadBytes(path))).split(u'\n');
    for (QString line : lines) {
        line.remove(u'\r');
        if (line.startsWith(name, Qt::CaseInsensitive))
            return line;
    }
    return QString();
}

} // namespace

// Lets addColumn and QFETCH carry a scenario as a column's value. The macro must stand outside
// every namespace.
Q_DECLARE_METATYPE(Scenario)

class TestSync : public QObject {
    Q_OBJECT

private slots:
    // A skip here skips the whole class, so a machine without these programs reports no failure.
    // When they are installed, a server that does not start is a failure.
    void initTestCase() {
        for (const char* tool : {"radicale", "vdirsyncer", "strace"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed (scripts/install-deps.sh)")
                                     .arg(QString::fromLatin1(tool))));
        }
        QVERIFY(m_serverDir.isValid());
        QVERIFY2(m_server.start(m_serverDir.path()), "Radicale did not start");
    }
    void cleanupTestCase() { m_server.stop(); }

    void scenario_data();
    void scenario();
    void killedAtEachStep_data();
    void killedAtEachStep();

private:
    // Declared before the server, so that it is destroyed after it: the server is stopped before
    // the folder with its storage is removed.
    QTemporaryDir m_serverDir;
    Server m_server;
    // Numbers the address books, so that each scenario gets one of its own and never sees
    // another's cards.
    int m_books = 0;
};

// Each row carries its steps as a function, which scenario() calls with a new World. A failed
// check returns only from the function it stands in, so calls to helpers that check something are
// wrapped in STEP.
void TestSync::scenario_data() {
    QTest::addColumn<Scenario>("run");

    QTest::newRow("first sync: the register's people reach the phone") << Scenario([](World& w) {
        STEP(w.add(People()));
        STEP(w.round());
        QCOMPARE(w.phonePeople(), Lines(People()));
        QCOMPARE(w.registerPeople(), Lines(People()));
        // Each card the register made has a random UUID of its own.
        QSet<QUuid> uids;
        for (const QString& name : QDir(w.mapp).entryList({QStringLiteral("*.vcf")}, QDir::Files)) {
            const QByteArray card = ReadBytes(w.mapp + u'/' + name);
            constexpr QByteArrayView uidLine = "\r\nUID:urn:uuid:";
            const qsizetype at = card.indexOf(uidLine);
            QVERIFY2(at >= 0, card.constData());
            // A UUID in text is 36 characters. Text that is no UUID gives a null one, whose
            // version is not Random, so the next check catches it.
            const QUuid uid(QByteArrayView(card).sliced(at + uidLine.size(), 36));
            QCOMPARE(uid.version(), QUuid::Random);
            QCOMPARE(uid.variant(), QUuid::DCE);
            uids.insert(uid);
        }
        // Two cards with the same UID would leave the set smaller than the four people, and so
        // would a card that was not written.
        QCOMPARE(uids.size(), People().size());
    });

    QTest::newRow("first sync where a new file is named only through /proc (Linux before 6.10)")
        << Scenario([](World& w) {
               STEP(w.add(People()));
               // Such a system refuses the first way of naming with ENOENT.
               const Run run = w.adress({QStringLiteral("sync"), w.mapp, w.data},
                                        {QStringLiteral("strace"), QStringLiteral("-f"),
                                         QStringLiteral("-qq"), QStringLiteral("-o"),
                                         QStringLiteral("/dev/null"), QStringLiteral("-e"),
                                         QStringLiteral("inject=linkat:error=ENOENT:when=1")});
               // Only the first linkat is refused; later ones reach the kernel. The sync has to
               // get past that one error by itself, end with status 0 and leave all four cards in
               // the folder.
               QVERIFY2(run.status == 0, qPrintable(run.err));
               QCOMPARE(w.folderPeople(), Lines(People()));
               STEP(w.round());
               QCOMPARE(w.phonePeople(), Lines(People()));
           });

    QTest::newRow("first sync: the phone's people reach the register") << Scenario([](World& w) {
        WriteBytes(w.phone + QStringLiteral("/lisa.vcf"), PhoneCard("lisa-1@phone", ""));
        STEP(w.round());
        QCOMPARE(w.registerPeople(), QStringList{LisaLine});
        // The register wrote nothing back: the phone's card is as it was.
        QVERIFY(ReadBytes(w.phone + QStringLiteral("/lisa.vcf")) == PhoneCard("lisa-1@phone", ""));
    });

    QTest::newRow("first sync: people on both sides are paired, not doubled")
        << Scenario([](World& w) {
               // The phone holds two of the register's people already, as
               // an earlier export and import left them.
               STEP(w.add(People()));
               const Run exported = w.adress({QStringLiteral("export"), QStringLiteral("-o"),
                                              w.root + QStringLiteral("/all.vcf"), w.data});
               QCOMPARE(exported.status, 0);
               const QString all = QString::fromUtf8(ReadBytes(w.root + "/all.vcf"));
               // Splitting takes the end line away, so it is put back on each card that is used.
               // The indexes rely on the export following the slots: the first card is Anna's and
               // the third Örjan's.
               QStringList cards = all.split(QStringLiteral("END:VCARD\r\n"), Qt::SkipEmptyParts);
               WriteBytes(w.phone + "/a.vcf", (cards[0] + "END:VCARD\r\n").toUtf8());
               // Örjan moved on the phone since: the same person, not alike.
               QString moved = cards[2] + QStringLiteral("END:VCARD\r\n");
               moved.replace(QStringLiteral("Kyrkvägen 3"), QStringLiteral("Kyrkvägen 5"));
               WriteBytes(w.phone + "/b.vcf", moved.toUtf8());
               WriteBytes(w.phone + "/lisa.vcf", PhoneCard("lisa-2@phone", ""));
               const Run run = w.round();
               // The two are Anna, whose card is like the register's, and Örjan, whose address
               // differs and who is therefore named. Lisa matches nobody and is added.
               QVERIFY2(run.out.contains(QStringLiteral("2 personer som redan")) &&
                            run.out.contains(QStringLiteral("men olika: Öberg, Örjan")),
                        qPrintable(run.out));
               QStringList both = Lines(People());
               // Five people, not seven: the register's four and Lisa. Örjan has Kyrkvägen 3 on
               // both sides, since the register's version is the one that stays.
               both.append(LisaLine);
               both.sort();
               QCOMPARE(w.registerPeople(), both);
               QCOMPARE(w.phonePeople(), both);
               const QStringList kept =
                   QDir(w.mapp + QStringLiteral("/Konflikter")).entryList(QDir::Files);
               // Only Örjan's card is kept. Anna's said the same as the register, so there was
               // nothing in it to lose.
               QCOMPARE(kept.size(), 1);
               QVERIFY(ReadBytes(w.mapp + QStringLiteral("/Konflikter/") + kept.first())
                           .contains("Kyrkvägen 5"));
           });

    QTest::newRow("edit, add and delete in the register reach the phone; dry run first")
        << Scenario([](World& w) {
               STEP(w.add(People()));
               STEP(w.round());
               STEP(w.edit(2, [](AdressPost& p, QString& c) {
                   p.Tel = QStringLiteral("070-999 88 77");
                   c += QStringLiteral("\r\nny rad, med ÅÄÖ");
               }));
               STEP(w.remove(3));
               STEP(w.add({{"Nyström", "Nils", "Nygatan 5", "111 11", "NORRTÄLJE", "", "",
                            "ny\r\nperson"}}));
               const auto before = w.folderFiles();
               // Taken after the three changes, so it serves twice: the dry run must leave the
               // register like this, and the phone must look like this after the real round.
               const QStringList registerBefore = w.registerPeople();
               const Run dry = w.sync({QStringLiteral("--dry-run")});
               QCOMPARE(dry.status, 0);
               QVERIFY2(dry.out.contains(QStringLiteral("Nyström, Nils")) &&
                            dry.out.contains(QStringLiteral("Åström, Åsa-Märta")) &&
                            dry.out.contains(QStringLiteral("Öberg, Örjan")),
                        qPrintable(dry.out));
               // The dry run named all three changes and yet wrote no card, not even one with the
               // same content.
               QVERIFY(w.folderFiles() == before);
               QCOMPARE(w.registerPeople(), registerBefore);
               STEP(w.round());
               QCOMPARE(w.phonePeople(), registerBefore);
           });

    QTest::newRow("edit, add and delete on the phone reach the register") << Scenario([](World& w) {
        STEP(w.add(People()));
        STEP(w.round());
        STEP(w.changePhoneCard(QStringLiteral("Andersson"), QStringLiteral("08-12 34 56"),
                               QStringLiteral("08-65 43 21")));
        // The semicolon makes the search hit Eva's name line and not the letters in some other
        // card. The backslash and n are a card's way of writing a line break, which reaches the
        // register as CRLF.
        STEP(w.changePhoneCard(QStringLiteral("Ek;"), QStringLiteral("Träffas i juli"),
                               QStringLiteral("Träffas i juli\\noch i augusti")));
        QVERIFY(QFile::remove(w.phoneFileWith(QStringLiteral("Öberg"))));
        WriteBytes(w.phone + QStringLiteral("/lisa.vcf"), PhoneCard("lisa-3@phone", ""));
        STEP(w.round());
        QList<Typed> now = People();
        now[0].tel = QStringLiteral("08-65 43 21");
        now[3].comment = QStringLiteral("Träffas i juli\r\noch i augusti");
        // Taken out last, because it moves Eva from index 3 to 2 and the line above would then
        // change the wrong person.
        now.removeAt(2);
        QStringList expected = Lines(now);
        expected.append(LisaLine);
        expected.sort();
        QCOMPARE(w.registerPeople(), expected);
        QCOMPARE(w.phonePeople(), expected);
        // Deleted as Ta Bort deletes: undelete brings Örjan back.
        const Run undone = w.adress({QStringLiteral("undelete"), QStringLiteral("3"), w.data});
        QVERIFY2(undone.status == 0, qPrintable(undone.err));
        QVERIFY(w.registerPeople().join(u'\n').contains(QStringLiteral("Örjan")));
    });

    QTest::newRow("changed on both sides: the register wins, the card is kept")
        << Scenario([](World& w) {
               STEP(w.add(People()));
               STEP(w.round());
               STEP(w.changePhoneCard(QStringLiteral("Andersson"), QStringLiteral("08-12 34 56"),
                                      QStringLiteral("08-00 00 00")));
               STEP(w.vdir("phone"));
               STEP(w.edit(
                   1, [](AdressPost& p, QString&) { p.Email = QStringLiteral("anna@annan.se"); }));
               // The round first brings the phone's card into the folder, so when the sync runs
               // both that card and the record have changed since the last one.
               const Run run = w.round();
               QVERIFY2(run.out.contains(QStringLiteral("Andersson, Anna")), qPrintable(run.out));
               QList<Typed> now = People();
               now[0].email = QStringLiteral("anna@annan.se");
               // The register wins for the whole person and not box by box: only the address for
               // mail was changed there, yet the number is back to 08-12 34 56 on both sides, and
               // 08-00 00 00 is found only in the kept card.
               QCOMPARE(w.registerPeople(), Lines(now));
               QCOMPARE(w.phonePeople(), Lines(now));
               const QStringList kept =
                   QDir(w.mapp + QStringLiteral("/Konflikter")).entryList(QDir::Files);
               QCOMPARE(kept.size(), 1);
               QVERIFY(kept.first().startsWith(QStringLiteral("Andersson, Anna")));
               QVERIFY(ReadBytes(w.mapp + QStringLiteral("/Konflikter/") + kept.first())
                           .contains("08-00 00 00"));
           });

    QTest::newRow("deleted on one side, changed on the other: nothing lost")
        << Scenario([](World& w) {
               STEP(w.add(People()));
               STEP(w.round());
               // Åsa deleted on the phone, changed in the register: she stays.
               QVERIFY(QFile::remove(w.phoneFileWith(QStringLiteral("Åström"))));
               STEP(w.edit(2, [](AdressPost& p, QString&) { p.Ort = QStringLiteral("LULEÅ"); }));
               // Örjan deleted in the register, changed on the phone: the
               // deletion goes through, his card as the phone had it is kept.
               STEP(w.remove(3));
               STEP(w.changePhoneCard(QStringLiteral("Öberg"), QStringLiteral("0980-123 45"),
                                      QStringLiteral("0980-999 99")));
               STEP(w.round());
               // Three people are left: Anna, Åsa with the register's LULEÅ, and Eva. The phone
               // gets Åsa back although she was deleted there.
               QList<Typed> now = People();
               now[1].ort = QStringLiteral("LULEÅ");
               now.removeAt(2);
               QCOMPARE(w.registerPeople(), Lines(now));
               QCOMPARE(w.phonePeople(), Lines(now));
               const QStringList kept =
                   QDir(w.mapp + QStringLiteral("/Konflikter")).entryList(QDir::Files);
               // One card, Örjan's. Åsa's deletion left no changed card behind, so there was none
               // of hers to keep.
               QCOMPARE(kept.size(), 1);
               QVERIFY(ReadBytes(w.mapp + QStringLiteral("/Konflikter/") + kept.first())
                           .contains("0980-999 99"));
           });

    QTest::newRow("a card with a photo and a birthday edited in the register") << Scenario(
        [](World& w) {
            const QByteArray photo = PhotoLines(400 * 1024);
            // Lisa is the register's first person, so her slot is 1. Her card holds things without
            // a box of their own: a photo, a birthday and a second number. They have to survive
            // the edit below, which makes the sync write her card anew.
            WriteBytes(w.phone + QStringLiteral("/lisa.vcf"),
                       PhoneCard("lisa-4@phone", photo + "BDAY:1985-04-03\r\n" +
                                                     "TEL;TYPE=work:08-777 77 77\r\n" +
                                                     "NOTE:Från telefonen\r\n"));
            STEP(w.round());
            const QString photoBefore =
                PropertyLine(w.phone + QStringLiteral("/lisa.vcf"), QStringLiteral("PHOTO"));
            QVERIFY(!photoBefore.isEmpty());
            STEP(w.edit(1,
                        [](AdressPost& p, QString&) { p.Tel = QStringLiteral("070-123 00 00"); }));
            STEP(w.round());
            const QString card = w.phone + QStringLiteral("/lisa.vcf");
            // Both are compared unfolded, so the photo's lines may be broken at other places as
            // long as the data is the same.
            QCOMPARE(PropertyLine(card, QStringLiteral("PHOTO")), photoBefore);
            QVERIFY(PropertyLine(card, QStringLiteral("BDAY")).contains(u"1985-04-03"));
            QVERIFY(PropertyLine(card, QStringLiteral("TEL;TYPE=work")).contains(u"08-777 77 77"));
            // The number typed in the register replaces the mobile number and leaves the one for
            // work alone.
            QVERIFY(PropertyLine(card, QStringLiteral("TEL;TYPE=cell")).contains(u"070-123 00 00"));
            // The birthday is once in the comment, however often it goes round.
            STEP(w.round());
            const QString person = w.registerPeople().join(u'\n');
            // The birthday and the second number go into the comment at import, and the comment
            // goes out with the card. If they were not recognised on the way back, each round
            // would add another copy.
            QCOMPARE(person.count(QStringLiteral("Födelsedag")), 1);
            QCOMPARE(person.count(QStringLiteral("08-777 77 77")), 1);
            QVERIFY(person.contains(QStringLiteral("Från telefonen")));
        });

    QTest::newRow("the register moved to another folder: nothing changes on the server")
        << Scenario([](World& w) {
               STEP(w.add(People()));
               STEP(w.round());
               const auto before = w.folderFiles();
               QDir().mkpath(w.root + QStringLiteral("/annan"));
               QVERIFY(QFile::rename(w.data, w.root + QStringLiteral("/annan/Kopia.dat")));
               // The comments file moves along under the same new name, since the two are found as
               // a pair by their path.
               QVERIFY(QFile::rename(w.root + QStringLiteral("/reg/Adress.cmt"),
                                     w.root + QStringLiteral("/annan/Kopia.cmt")));
               w.data = w.root + QStringLiteral("/annan/Kopia.dat");
               const Run run = w.sync();
               QVERIFY2(run.status == 0, qPrintable(run.err));
               QVERIFY(w.folderFiles() == before);
               const QString said = w.vdir("mapp");
               // vdirsyncer prints Copying for each card it sends or fetches, so the word's
               // absence shows that the server already had everything.
               QVERIFY2(!said.contains(QStringLiteral("Copying")), qPrintable(said));
           });

    QTest::newRow("compact: the compacted copy changes nothing on the server")
        << Scenario([](World& w) {
               STEP(w.add(People()));
               STEP(w.edit(2, [](AdressPost&, QString& c) { c += QStringLiteral("\r\nmer"); }));
               STEP(w.round());
               const auto before = w.folderFiles();
               const QString compacted = w.root + QStringLiteral("/reg/Kompakt.dat");
               const Run compact =
                   w.adress({QStringLiteral("compact"), QStringLiteral("-o"), compacted, w.data});
               QVERIFY2(compact.status == 0, qPrintable(compact.err));
               // The copy takes the register's place although it is another file with its comments
               // in other positions. If the sync judged by either of these, it would write every
               // card again.
               w.data = compacted;
               const Run run = w.sync();
               QVERIFY2(run.status == 0, qPrintable(run.err));
               QVERIFY(w.folderFiles() == before);
               const QString said = w.vdir("mapp");
               QVERIFY2(!said.contains(QStringLiteral("Copying")), qPrintable(said));
           });

    QTest::newRow("the window holds the register: refused with status 3") << Scenario([](World& w) {
        STEP(w.add(People()));
        STEP(w.round());
        // Gives the sync something to write. Without it the folder would stay the same whether the
        // refusal worked or not.
        STEP(w.edit(1, [](AdressPost& p, QString&) { p.Tel = QStringLiteral("1"); }));
        const auto before = w.folderFiles();
        {
            // Held until the end of the block, as the open window would hold it. The round after
            // the block then goes through and carries the waiting edit to the phone.
            auto window = Register::Open(w.data, w.root + QStringLiteral("/reg/Adress.cmt"));
            QVERIFY(window);
            const Run run = w.sync();
            QCOMPARE(run.status, 3);
            QVERIFY(run.err.contains(w.data));
            QVERIFY(w.folderFiles() == before);
            // A dry run only reads: it works while the window is open.
            QCOMPARE(w.sync({QStringLiteral("--dry-run")}).status, 0);
        }
        STEP(w.round());
        // The bars mark off a whole box, so this is the new number and not a digit in some other
        // one.
        QVERIFY(w.phonePeople().join(u'\n').contains(QStringLiteral("|1|")));
    });

    QTest::newRow("a card that cannot be read is passed over and named") << Scenario([](World& w) {
        STEP(w.add(People()));
        STEP(w.round());
        // Put there by hand: vdirsyncer itself stops at such a card.
        const QByteArray bad = "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:trasig\r\n"
                               "N:Fel;\xff\xfe;;;\r\nEND:VCARD\r\n";
        WriteBytes(w.mapp + QStringLiteral("/trasig.vcf"), bad);
        const QString known = QDir(w.mapp).entryList({QStringLiteral("*.vcf")}).first();
        if (known == u"trasig.vcf")
            QFAIL("no card of the register's");
        // One of the register's own cards, cut off in the middle. It is a harder case than the
        // foreign one, since the sync knows the person it belonged to.
        WriteBytes(w.mapp + u'/' + known, "BEGIN:VCARD\r\nVERSION:3.0\r\n");
        const Run run = w.sync();
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QVERIFY2(run.err.contains(QStringLiteral("trasig.vcf")) && run.err.contains(known),
                 qPrintable(run.err));
        // The person whose card was cut off is still there: a card that cannot be read does not
        // count as a deleted one. Nor is the card written over, as the last check shows.
        QCOMPARE(w.registerPeople(), Lines(People()));
        QVERIFY(ReadBytes(w.mapp + QStringLiteral("/trasig.vcf")) == bad);
        QVERIFY(ReadBytes(w.mapp + u'/' + known) == "BEGIN:VCARD\r\nVERSION:3.0\r\n");
    });

    QTest::newRow("a mass deletion is refused without the flag") << Scenario([](World& w) {
        STEP(w.add(People()));
        STEP(w.round());
        for (const char* name : {"Andersson", "Åström", "Öberg"})
            QVERIFY(QFile::remove(w.phoneFileWith(QString::fromUtf8(name))));
        // Three of four people are gone from the phone. The round still carries the deletions to
        // the folder before the sync refuses them with status 1.
        const Run refused = w.round(1);
        QVERIFY2(refused.err.contains(QStringLiteral("--allow-many-deletions")),
                 qPrintable(refused.err));
        QCOMPARE(w.registerPeople(), Lines(People()));
        // A sync alone is enough, since the cards are already missing from the folder. Only Eva is
        // left afterwards.
        const Run allowed = w.sync({QStringLiteral("--allow-many-deletions")});
        QVERIFY2(allowed.status == 0, qPrintable(allowed.err));
        QCOMPARE(w.registerPeople(), Lines({People()[3]}));
    });

    QTest::newRow("another register synced with the folder is refused") << Scenario([](World& w) {
        STEP(w.add(People()));
        STEP(w.round());
        const auto before = w.folderFiles();
        // The user's second register, synced with the first one's folder.
        const QString own = w.data;
        // From here the helpers work on a second register, which add() creates beside the first.
        // The folder still belongs to the first.
        w.data = w.root + QStringLiteral("/reg/Kunder.dat");
        const QList<Typed> customers = {
            {"Kund", "Karl", "Industrigatan 9", "211 20", "MALMÖ", "040-12 12 12", "", ""},
            {"Kund", "Kerstin", "", "", "LUND", "046-34 34 34", "", "Faktura i mars"}};
        STEP(w.add(customers));
        const Run refused = w.sync();
        QCOMPARE(refused.status, 1);
        QVERIFY2(refused.err.contains(QStringLiteral("--allow-all-changed")),
                 qPrintable(refused.err));
        QVERIFY(w.folderFiles() == before);
        QCOMPARE(w.registerPeople(), Lines(customers));
        w.data = own;
        // The first register goes on as before, which shows that the refused sync left the
        // folder's state as it was.
        STEP(w.round());
        QCOMPARE(w.phonePeople(), Lines(People()));

        // Every person changed in the folder's own register, on purpose.
        QList<Typed> moved = People();
        // With every record different from its card, this looks to the sync like a foreign
        // register, so it is refused just the same until the flag says that it is meant.
        for (qint32 slot = 1; slot <= moved.size(); ++slot) {
            moved[slot - 1].ort = QStringLiteral("VISBY");
            STEP(w.edit(slot, [](AdressPost& p, QString&) { p.Ort = QStringLiteral("VISBY"); }));
        }
        QCOMPARE(w.sync().status, 1);
        // The list from the start still holds: the round in between had nothing to change in the
        // folder.
        QVERIFY(w.folderFiles() == before);
        const Run allowed = w.sync({QStringLiteral("--allow-all-changed")});
        QVERIFY2(allowed.status == 0, qPrintable(allowed.err));
        STEP(w.round());
        QCOMPARE(w.phonePeople(), Lines(moved));
    });

    QTest::newRow("a foreign UID names no file outside the folder") << Scenario([](World& w) {
        STEP(w.add({People()[0]}));
        STEP(w.round());
        // A card that reached the folder with an awkward UID, changed in the
        // register afterwards: its file keeps its own name.
        WriteBytes(w.mapp + QStringLiteral("/x.vcf"),
                   "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:../../.evil/x\r\nN:Ny;Nora;;;\r\n"
                   "END:VCARD\r\n");
        const Run run = w.sync();
        QVERIFY2(run.status == 0, qPrintable(run.err));
        WriteBytes(w.mapp + QStringLiteral("/y.vcf"),
                   "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:../../.evil2\r\nN:Nyare;Nils;;;\r\n"
                   "END:VCARD\r\n");
        QVERIFY(w.sync().status == 0);
        // Slot 2 is Nora, as one person was there before her and Nils came a sync later. The edit
        // makes the sync write her card, the moment when a file name is needed.
        STEP(w.edit(2, [](AdressPost& p, QString&) { p.Tel = QStringLiteral("2"); }));
        QVERIFY(w.sync().status == 0);
        QVERIFY(!QFileInfo::exists(w.root + QStringLiteral("/.evil2")));
        QVERIFY(!QFileInfo::exists(w.root + QStringLiteral("/.evil")));
        QVERIFY(w.registerPeople().join(u'\n').contains(QStringLiteral("Nyare")));
    });
}

// Gives each row its own address book, folders and register, so the rows do not depend on each
// other or on their order. ADRESS_TOOL is the path of the tool, set by the build.
void TestSync::scenario() {
    QFETCH(Scenario, run);
    const auto book = m_server.makeBook(QStringLiteral("book%1").arg(++m_books));
    QVERIFY2(book, "the address book could not be made");
    World world(m_server, *book, QStringLiteral(ADRESS_TOOL));
    STEP(world.discover());
    // Comes last, so nothing needs to check for a failure after it: the test framework has
    // recorded it already.
    run(world);
}

// A sync killed at each system call of one kind in turn, then run again:
// both sides end as one sync without a stop leaves them, nothing lost or
// doubled, and a further sync has nothing to do.
void TestSync::killedAtEachStep_data() {
    // One row for each system call. A call that the tool does not make on this system costs one
    // run and passes with 0 kills.
    QTest::addColumn<QString>("call");
    for (const char* call : {"write", "pwrite64", "rename", "renameat2", "linkat", "unlink",
                             "openat", "fsync", "fdatasync", "syncfs", "ftruncate"})
        QTest::newRow(call) << QString::fromLatin1(call);
}

// Works on the folder and the register alone: neither discover() nor vdirsyncer is run, and the
// cards are changed by hand. The book is made because World needs an address.
void TestSync::killedAtEachStep() {
    QFETCH(QString, call);
    const auto book = m_server.makeBook(QStringLiteral("kill-%1").arg(call));
    QVERIFY(book);
    // The starting point: synced once, then changed on both sides.
    World start(m_server, *book, QStringLiteral(ADRESS_TOOL));
    STEP(start.add(People()));
    QCOMPARE(start.sync().status, 0);
    // The changes cover each kind on each side, one person each, so none is a conflict: the
    // register edits Anna, deletes Åsa and adds Nils, and the folder edits Örjan, loses Eva and
    // gains Lisa.
    STEP(start.edit(1, [](AdressPost& p, QString&) { p.Tel = QStringLiteral("070-1"); }));
    STEP(start.remove(2));
    STEP(start.add({{"Nyström", "Nils", "", "", "", "", "", "ny"}}));
    for (const QString& name : QDir(start.mapp).entryList({QStringLiteral("*.vcf")})) {
        const QString path = start.mapp + u'/' + name;
        QString text = QString::fromUtf8(ReadBytes(path));
        if (text.contains(QStringLiteral("Öberg")))
            WriteBytes(path,
                       text.replace(QStringLiteral("0980-123 45"), QStringLiteral("1")).toUtf8());
        if (text.contains(QStringLiteral("N:Ek;")))
            QVERIFY(QFile::remove(path));
    }
    WriteBytes(start.mapp + QStringLiteral("/lisa.vcf"), PhoneCard("lisa-k@phone", ""));

    // Gives each run the same starting point in a World of its own. Hidden files go along, so what
    // the first sync left in the two folders is there as well; subfolders do not.
    const auto copyOf = [&](World& to) {
        for (const QString& sub : {QStringLiteral("/reg"), QStringLiteral("/mapp")}) {
            QDirIterator it(start.root + sub, QDir::Files | QDir::Hidden);
            while (it.hasNext()) {
                const QString path = it.next();
                WriteBytes(to.root + sub + u'/' + it.fileName(), ReadBytes(path));
            }
        }
    };
    World clean(m_server, *book, QStringLiteral(ADRESS_TOOL));
    copyOf(clean);
    QCOMPARE(clean.sync().status, 0);
    // The answer that every stopped run must reach after its second sync: Anna and Örjan with
    // their new numbers, Nils and Lisa. It is taken from a sync nobody stopped, and the next check
    // makes sure that its folder agrees.
    const QStringList people = clean.registerPeople();
    QCOMPARE(clean.folderPeople(), people);

    int killed = 0;
    // n is the number of the call at which the sync is killed. The loop ends when n passes the
    // last such call and the sync finishes by itself; the limit of 400 only keeps it from running
    // on for ever.
    for (int n = 1; n < 400; ++n) {
        World w(m_server, *book, QStringLiteral(ADRESS_TOOL));
        copyOf(w);
        const Run stopped =
            w.adress({QStringLiteral("sync"), w.mapp, w.data},
                     {QStringLiteral("strace"), QStringLiteral("-f"), QStringLiteral("-qq"),
                      QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("-e"),
                      QStringLiteral("inject=%1:signal=KILL:when=%2").arg(call).arg(n)});
        // Not killed means there was no nth call. The sync then ran through under strace and must
        // have succeeded.
        if (!stopped.killed) {
            QVERIFY2(stopped.status == 0, qPrintable(stopped.err));
            break;
        }
        ++killed;
        // Run without strace on whatever the kill left behind: half-written files, or changes made
        // on one side only. It has to succeed with no flag and no help from the user.
        const Run again = w.sync();
        QVERIFY2(
            again.status == 0,
            qPrintable(QStringLiteral("after a kill at %1 %2: ").arg(call).arg(n) + again.err));
        QCOMPARE(w.registerPeople(), people);
        QCOMPARE(w.folderPeople(), people);
        const auto settled = w.folderFiles();
        // The third sync finds nothing to do. If it wrote a card again, even with the same bytes,
        // the times in folderFiles() would differ.
        QCOMPARE(w.sync().status, 0);
        QVERIFY2(w.folderFiles() == settled,
                 qPrintable(QStringLiteral("at %1 %2").arg(call).arg(n)));
    }
    // Shows how much the row has tested. A 0 says that the tool did not make this call at all.
    qInfo("%s: killed at %d calls", qPrintable(call), killed);
}

// No window is opened here, so the test gets an application object without a GUI and runs on a
// machine without a display.
QTEST_GUILESS_MAIN(TestSync)
#include "test_sync.moc"
