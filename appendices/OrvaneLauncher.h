// Starts the main program, or brings a running one to the front: the one it started before, or one
// the user started on their own (found by its activation socket in the user's private folder).
#pragma once
#include <QString>

namespace appendices {

class OrvaneLauncher {
public:
    enum class Outcome { Started, Activated, Failed };

    // `program` is the main program's file; `workingDir` the directory it is started in.
    OrvaneLauncher(QString program, QString workingDir);

    // The program started here before is asked to come forward (waiting up to `answerMs` while
    // it is still starting up); failing that, every other running one that has an activation
    // socket, each given `otherAnswerMs`; the first that answers is the one brought forward from
    // now on.  Only when none answers is the program started (again).
    Outcome StartOrActivate(int answerMs = 8000, int otherAnswerMs = 2000);

    // Process id of the program started or brought forward last (0 until then).
    qint64 TaskId() const { return pid_; }

private:
    bool start();

    QString program_;
    QString workingDir_;
    qint64 pid_ = 0;
};

// True while process `pid` exists and has not ended.
bool ProcessAlive(qint64 pid);

// Asks the running program `pid` to come forward through its activation socket, waiting up to
// `answerMs` for the socket to appear and for its "ok".  Only a socket of this user's is talked to.
bool ActivateRunning(qint64 pid, int answerMs);

} // namespace appendices
