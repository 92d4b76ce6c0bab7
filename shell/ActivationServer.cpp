#include "shell/ActivationServer.h"

#include "shell/mdiOrvane.h"

#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>

namespace shell {

QString ActivationSocketName(qint64 pid) {
    return QStringLiteral("orvane-%1").arg(pid);
}

bool ListenForActivation() {
    auto* server = new QLocalServer(qApp);
    // Only this user may connect: the request raises a window, nothing more, but no other account
    // has any business with it.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = ActivationSocketName(QCoreApplication::applicationPid());
    QLocalServer::removeServer(name);  // a stale socket file of an earlier process with this id
    if (!server->listen(name)) {
        delete server;
        return false;
    }
    QObject::connect(server, &QLocalServer::newConnection, server, [server] {
        while (QLocalSocket* client = server->nextPendingConnection()) {
            QObject::connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            QObject::connect(client, &QLocalSocket::readyRead, client, [client] {
                while (client->canReadLine()) {
                    if (client->readLine().trimmed() != "activate") continue;
                    if (mdiOrvane* w = mdiOrvane::Instance()) {
                        if (w->isMinimized()) w->showNormal();
                        w->show();
                        w->raise();
                        w->activateWindow();
                    }
                    client->write("ok\n");
                    client->flush();
                }
            });
        }
    });
    return true;
}

} // namespace shell
