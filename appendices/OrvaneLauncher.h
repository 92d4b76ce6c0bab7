// Starts the main program, or brings the one it started before to the front.
#pragma once
#include <QString>

namespace appendices {

class OrvaneLauncher {
public:
    enum class Outcome { Started, Activated, Failed };

    // `program` is the main program's file; `workingDir` the directory it is started in.
    OrvaneLauncher(QString program, QString workingDir);

    // No program started yet: start it.  One started: ask it to come forward (waiting up to
    // `answerMs` while it is still starting up); when it has ended since, start it again.
    Outcome StartOrActivate(int answerMs = 8000);

    // Process id of the program started last (0 until one is started).
    qint64 TaskId() const { return pid_; }

private:
    bool start();
    bool activate(int answerMs) const;

    QString program_;
    QString workingDir_;
    qint64 pid_ = 0;
};

// True while process `pid` exists and has not ended.
bool ProcessAlive(qint64 pid);

} // namespace appendices
