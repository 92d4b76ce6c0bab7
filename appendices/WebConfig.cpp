#include "appendices/WebConfig.h"

#include <QSettings>

namespace appendices {

namespace {
QUrl withoutAccount(QUrl url) {
    url.setUserInfo(QString());
    return url;
}
} // namespace

WebConfig WebConfig::Load(const QString& file) {
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(QStringLiteral("web"));
    WebConfig c;
    c.home = withoutAccount(QUrl(s.value(QStringLiteral("home")).toString()));
    const QString links = s.value(QStringLiteral("links")).toString();
    const QString update = s.value(QStringLiteral("update")).toString();
    c.links = withoutAccount(links.isEmpty() ? c.home.resolved(QUrl(QStringLiteral("links/links.htm"))) : QUrl(links));
    c.update = withoutAccount(update.isEmpty() ? c.home.resolved(QUrl(QStringLiteral("update/update.htm"))) : QUrl(update));
    c.updateUser = s.value(QStringLiteral("update_user")).toString();
    c.updatePassword = s.value(QStringLiteral("update_password")).toString();
    if (c.home.isEmpty() || !c.home.isValid()) c.home = QUrl();
    return c;
}

QByteArray BasicAuthorization(const QString& user, const QString& password) {
    return "Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64();
}

} // namespace appendices
