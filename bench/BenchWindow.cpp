/*
 * Starts a real window on a register in a temporary directory, and keeps windows and directories
 * by name for benchmarks to share. The constructor writes the files, shows the window and runs the
 * event loop until it is activated; a failure on the way ends the process through qFatal. In the
 * two maps the first caller under a name decides the register, and later callers get the same
 * object back.
 */
#include "bench/BenchWindow.h"

#include "bench/RegisterGenerator.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>

#include <map>

namespace {

std::map<std::string, std::unique_ptr<BenchWindow>>& Windows() {
    static std::map<std::string, std::unique_ptr<BenchWindow>> windows;
    return windows;
}

std::map<std::string, std::unique_ptr<QTemporaryDir>>& Dirs() {
    static std::map<std::string, std::unique_ptr<QTemporaryDir>> dirs;
    return dirs;
}

} // namespace

BenchWindow::BenchWindow(const GeneratedRegister* reg) {
    if (!m_dir.isValid())
        qFatal("cannot create a temporary directory: %s", qPrintable(m_dir.errorString()));
    if (reg)
        WriteRegisterTo(m_dir.path(), *reg);
    services.programDir = m_dir.path();
    m_window = std::make_unique<frmAdr>(services);
    m_window->show();
    m_window->activateWindow();
    // The register is loaded at the first activation, which the first
    // showing brings about from the event loop.
    QDeadlineTimer deadline(30'000);
    // Bounded to 30 seconds, so a platform that never activates the window ends in the message
    // below and not in a hang.
    while (!m_window->Activated && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    Settle();
    if (!m_window->Activated)
        qFatal("the window never activated");
    if (!services.boxes.isEmpty())
        qFatal("the window reported: %s", qPrintable(services.boxes.first().text));
}

// Members go in reverse order of declaration: the window first, then its directory, then the
// services it was given.
BenchWindow::~BenchWindow() = default;

QString BenchWindow::DataPath() const {
    return m_dir.filePath(QStringLiteral("Adress.dat"));
}
QString BenchWindow::CommentPath() const {
    return m_dir.filePath(QStringLiteral("Adress.cmt"));
}

BenchWindow& SharedWindow(const std::string& name, const GeneratedRegister* reg) {
    auto& slot = Windows()[name];
    if (!slot)
        slot = std::make_unique<BenchWindow>(reg);
    return *slot;
}

BenchWindow& FullWindow() {
    return SharedWindow("full", &FullRegister());
}

void ReleaseSharedWindows() {
    Windows().clear();
    Dirs().clear();
}

QString SharedRegisterDir(const std::string& name, const GeneratedRegister& reg) {
    auto& slot = Dirs()[name];
    if (!slot) {
        slot = std::make_unique<QTemporaryDir>();
        if (!slot->isValid())
            qFatal("cannot create a temporary directory: %s", qPrintable(slot->errorString()));
        WriteRegisterTo(slot->path(), reg);
    }
    return slot->path();
}
