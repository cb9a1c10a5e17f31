/*
 * A dialog call returns at once and shows nothing: it logs its arguments in a public list, then
 * takes one answer from the front of a queue. Answers must be queued in the order the questions
 * will come, before the code under test asks.
 */
#pragma once

#include "window/toolkit/Services.h"

#include <QList>
#include <QString>

#include <deque>
#include <optional>

// Stands in for the desktop in tests: records every message box, beep and
// file dialog, and answers them from queues the test fills.
class FakeServices final : public Services {
public:
    struct ShownBox {
        QString text;
        QString title;
        MsgButtons buttons;
        MsgIcon icon;
    };

    QString programDir;
    int beeps = 0;
    QList<ShownBox> boxes;
    std::deque<MsgAnswer> boxAnswers; // empty: answers Ok
    QList<FileDialogRequest> dialogs;
    // A queued nullopt cancels one dialog and keeps the answers behind it for later ones.
    std::deque<std::optional<QString>> dialogAnswers; // empty: cancels
    std::optional<int> endStatus;

    MsgAnswer MsgBox(QWidget*, const QString& text, const QString& title, MsgButtons buttons,
                     MsgIcon icon) override {
        boxes.append({text, title, buttons, icon});
        if (boxAnswers.empty())
            return MsgAnswer::Ok;
        const MsgAnswer answer = boxAnswers.front();
        boxAnswers.pop_front();
        return answer;
    }

    void Beep() override { ++beeps; }

    std::optional<QString> FileDialog(QWidget*, const FileDialogRequest& request) override {
        dialogs.append(request);
        if (dialogAnswers.empty())
            return std::nullopt;
        std::optional<QString> answer;
        answer.swap(dialogAnswers.front());
        dialogAnswers.pop_front();
        return answer;
    }

    QString RegisterDir() override { return programDir; }

    // Returns to the caller, so code after the call still runs; a second call overwrites the first
    // status.
    void EndProgram(int status) override { endStatus = status; }
};
