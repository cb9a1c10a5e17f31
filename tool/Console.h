#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

// Where a command writes: its output (standard output, or a buffer in the
// tests) and its messages (standard error). Both as UTF-8.
struct Console {
    QIODevice& out;
    QIODevice& err;

    void print(const QString& line) const { write(out, line); }
    void message(const QString& line) const { write(err, line); }

private:
    static void write(QIODevice& device, const QString& line) {
        const QByteArray bytes = (line + u'\n').toUtf8();
        device.write(bytes);
    }
};

// The exit statuses: done, failed, used wrongly, and the register open in
// the window (a sync that a timer may try again later).
enum ExitStatus : int { Done = 0, Failed = 1, WrongUsage = 2, RegisterBusy = 3 };
