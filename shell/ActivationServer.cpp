#include "shell/ActivationServer.h"

#include "core/RuntimeDirectory.h"
#include "shell/mdiOrvane.h"

#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

namespace shell {

namespace {
QPointer<QLocalServer> activationServer;
}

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
            // A request is one short line: Qt buffers no more than that, and a client that sends
            // more without a line end is dropped, so no client can make the program grow.
            client->setReadBufferSize(kMaxActivationRequestBytes);
            QObject::connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            QObject::connect(client, &QLocalSocket::readyRead, client, [client] {
                while (client->canReadLine()) {
                    if (client->readLine(kMaxActivationRequestBytes + 1).trimmed() != "activate") continue;
                    if (mdiOrvane* w = mdiOrvane::Instance()) {
                        if (w->isMinimized()) w->showNormal();
                        w->show();
                        w->raise();
                        w->activateWindow();
                    }
                    client->write("ok\n");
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

} // namespace shell
