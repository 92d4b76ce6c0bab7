#include "shell/ActivationServer.h"

#include "core/RuntimeDirectory.h"
#include "shell/BuildingFiles.h"
#include "shell/mdiOrvane.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace shell {

namespace {
QPointer<QLocalServer> activationServer;

const QByteArray kOpenRequest = "open ";
constexpr int kConnectMs = 1000;
constexpr int kAnswerMs = 5000;

void raiseMainWindow() {
    if (mdiOrvane* w = mdiOrvane::Instance()) {
        if (w->isMinimized()) w->showNormal();
        w->show();
        w->raise();
        w->activateWindow();
    }
}

// The answer to one request line.
QByteArray serve(const QByteArray& line) {
    if (line == "activate") {
        raiseMainWindow();
        return "ok\n";
    }
    if (line.startsWith(kOpenRequest)) {
        const QString path = QUrl::fromPercentEncoding(line.mid(kOpenRequest.size()));
        if (path.isEmpty() || !QDir::isAbsolutePath(path) || path.contains(QChar(0))) return "no\n";
        raiseMainWindow();
        // Opened once the answer is on its way: the open may ask about unsaved changes or report a
        // bad file in a box, and the sender need not wait for the user.
        QTimer::singleShot(0, qApp, [path] {
            if (mdiOrvane* w = mdiOrvane::Instance()) w->Files().OpenFromOutside(path);
        });
        return "ok\n";
    }
    return {};
}
} // namespace

QString ActivationSocketName(qint64 pid) {
    return QString::fromStdString(core::ActivationSocketPath(pid));
}

bool ListenForActivation() {
    StopListeningForActivation();
    const QString name = ActivationSocketName(QCoreApplication::applicationPid());
    if (name.isEmpty()) return false;
    auto* server = new QLocalServer(qApp);
    // Only this user may connect: the folder is private already, the socket is too.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(name);  // a stale socket of an earlier process with this id
    if (!server->listen(name)) {
        delete server;
        return false;
    }
    activationServer = server;
    QObject::connect(server, &QLocalServer::newConnection, server, [server] {
        while (QLocalSocket* client = server->nextPendingConnection()) {
            // A request is one line: Qt buffers no more than that, and a client that sends more
            // without a line end is dropped, so no client can make the program grow.
            client->setReadBufferSize(kMaxActivationRequestBytes);
            QObject::connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            QObject::connect(client, &QLocalSocket::readyRead, client, [client] {
                while (client->canReadLine()) {
                    const QByteArray answer = serve(client->readLine(kMaxActivationRequestBytes + 1).trimmed());
                    if (answer.isEmpty()) continue;
                    client->write(answer);
                    client->flush();
                }
                if (client->bytesAvailable() >= kMaxActivationRequestBytes) client->abort();
            });
        }
    });
    return true;
}

void StopListeningForActivation() {
    if (!activationServer) return;
    activationServer->close();   // removes the socket file
    delete activationServer.data();
}

bool OpenInRunningOrvane(const QString& path) {
    const QByteArray request = kOpenRequest + QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath()) + '\n';
    if (request.size() > kMaxActivationRequestBytes) return false;
    // The highest process ids first: most likely the Orvane started last.
    std::vector<long long> pids = core::ActivationSocketPids();
    std::sort(pids.rbegin(), pids.rend());
    for (const long long pid : pids) {
        if (pid == QCoreApplication::applicationPid()) continue;
        const QString name = ActivationSocketName(pid);
        QLocalSocket socket;
        socket.connectToServer(name);
        if (!socket.waitForConnected(kConnectMs)) continue;   // left by a process that ended
        socket.write(request);
        socket.flush();
        while (!socket.canReadLine() && socket.waitForReadyRead(kAnswerMs)) {}
        if (socket.canReadLine() && socket.readLine().trimmed() == "ok") return true;
    }
    return false;
}

} // namespace shell
