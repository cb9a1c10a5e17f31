#pragma once

// A real frmAdr on the offscreen platform with fake desktop services, started
// as the program starts: shown, activated, its default register (Adress.dat
// in its program directory) loaded and painted.

#include "bench/Settle.h"
#include "tests/FakeServices.h"
#include "window/frmAdr.h"

#include <QTemporaryDir>

#include <memory>
#include <string>

struct GeneratedRegister;

class BenchWindow {
public:
    // reg null: the register files are created empty at start.
    explicit BenchWindow(const GeneratedRegister* reg);
    ~BenchWindow();

    frmAdr& w() { return *m_window; }
    QString Dir() const { return m_dir.path(); }
    QString DataPath() const;
    QString CommentPath() const;

    FakeServices services;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<frmAdr> m_window;
};

// A window kept for the rest of the run under a name, so that benchmarks that
// run many times do not load the register again each time.
BenchWindow& SharedWindow(const std::string& name, const GeneratedRegister* reg);
// The full register, for benchmarks that only read it.
BenchWindow& FullWindow();
// Closes the shared windows; called before the application object goes.
void ReleaseSharedWindows();

// A directory of its own holding a copy of reg, kept for the rest of the run.
QString SharedRegisterDir(const std::string& name, const GeneratedRegister& reg);
