#include "appendices/OrvaneLauncher.h"

#include "core/RuntimeDirectory.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <cerrno>

namespace appendices {


bool ProcessAlive(qint64 pid) {
    if (pid <= 0) return false;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return false;
    // A process that has ended but not yet been reaped by its parent is no longer running.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray line = stat.readAll();
        const int close = line.lastIndexOf(')');
        if (close > 0 && close + 2 < line.size() && line.at(close + 2) == 'Z') return false;
    }
    return true;
}

OrvaneLauncher::OrvaneLauncher(QString program, QString workingDir)
    : program_(std::move(program)), workingDir_(std::move(workingDir)) {}

bool OrvaneLauncher::start() {
    const QFileInfo file(program_);
    if (!file.isFile() || !file.isExecutable()) return false;
    qint64 pid = 0;
    if (!QProcess::startDetached(program_, {}, workingDir_, &pid) || pid <= 0) return false;
    pid_ = pid;
    return true;
}

bool ActivateRunning(qint64 pid, int answerMs) {
    QElapsedTimer clock;
    clock.start();
    // The program answers once its splash is over; until then the socket does not exist yet.
    // The main program listens in the user's private socket folder once its window is up; only a
    // socket of this user's is ever talked to.
    const std::string path = core::ActivationSocketPath(pid);
    if (path.empty()) return false;
    while (ProcessAlive(pid)) {
        QLocalSocket socket;
        if (core::IsOwnSocket(path)) socket.connectToServer(QString::fromStdString(path));
        if (socket.state() != QLocalSocket::UnconnectedState && socket.waitForConnected(500)) {
            socket.write("activate\n");
            socket.flush();
            while (clock.elapsed() < answerMs && socket.state() == QLocalSocket::ConnectedState) {
                if (socket.canReadLine() || socket.waitForReadyRead(200))
                    if (socket.canReadLine()) return socket.readLine().trimmed() == "ok";
            }
            return false;
        }
        if (clock.elapsed() >= answerMs) return false;
        QThread::msleep(100);
    }
    return false;
}

OrvaneLauncher::Outcome OrvaneLauncher::StartOrActivate(int answerMs, int otherAnswerMs) {
    if (pid_ != 0 && ActivateRunning(pid_, answerMs)) return Outcome::Activated;
    for (const long long pid : core::ActivationSocketPids()) {
        if (pid == pid_ || !ProcessAlive(pid)) continue;
        if (ActivateRunning(pid, otherAnswerMs)) {
            pid_ = pid;
            return Outcome::Activated;
        }
    }
    return start() ? Outcome::Started : Outcome::Failed;
}

} // namespace appendices
