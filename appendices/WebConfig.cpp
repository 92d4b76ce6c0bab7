/*
 * Reads the web addresses and the update account from two INI files, the user's keys replacing the
 * shipped ones, and provides the checks the browser makes before opening an address or sending the
 * account. Load strips any account written into an address. The account comes only from the user's
 * file and is sent as a Basic authorization header.
 */
#include "appendices/WebConfig.h"

#include <QFileInfo>
#include <QHostAddress>
#include <QSettings>
#include <QStandardPaths>

namespace appendices {

namespace {

QUrl withoutAccount(QUrl url) {
    url.setUserInfo(QString());
    return url;
}

} // namespace

WebConfig WebConfig::Load(const QString& shippedFile, const QString& userFile) {
    QSettings shipped(shippedFile, QSettings::IniFormat);
    shipped.beginGroup(QStringLiteral("web"));
    // Without a user file, every key comes from the shipped file; hasUser guards each read of
    // user.
    const bool hasUser = !userFile.isEmpty() && QFileInfo(userFile).isFile();
    QSettings user(hasUser ? userFile : QString(), QSettings::IniFormat);
    user.beginGroup(QStringLiteral("web"));
    auto value = [&](const char* key) {
        const QString k = QString::fromLatin1(key);
        // A key present in the user's file wins even when its value is empty, and an empty links
        // or update then falls back to the home-site default.
        return (hasUser && user.contains(k) ? user.value(k) : shipped.value(k)).toString();
    };

    WebConfig c;
    c.home = withoutAccount(QUrl(value("home")));
    const QString links = value("links");
    const QString update = value("update");
    // An empty or invalid home becomes an empty URL, so onHome gives no defaults either.
    if (c.home.isEmpty() || !c.home.isValid()) c.home = QUrl();
    // The pages on the home site, when there is one to put them on.
    auto onHome = [&c](const char* page) { return IsWebAddress(c.home) ? c.home.resolved(QUrl(QString::fromLatin1(page))) : QUrl(); };
    c.links = withoutAccount(links.isEmpty() ? onHome("links/links.htm") : QUrl(links));
    c.update = withoutAccount(update.isEmpty() ? onHome("update/update.htm") : QUrl(update));

    // Only the presence of these keys is tested; their values in the shipped file are never read.
    if (shipped.contains(QStringLiteral("update_password")) || shipped.contains(QStringLiteral("update_user")))
        c.warning = QStringLiteral("The account in %1 is ignored: that file can be read by every user. Put "
                                   "update_user and update_password in %2 instead.")
                        .arg(shippedFile, userFile.isEmpty() ? UserConfigFile() : userFile);
    if (hasUser) {
        c.updateUser = user.value(QStringLiteral("update_user")).toString();
        c.updatePassword = user.value(QStringLiteral("update_password")).toString();
        const QFileDevice::Permissions open = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                                              QFileDevice::WriteOther;
        // This warning replaces the one above, so only one is kept. It is checked only when a
        // password is set: mode 0644 warns, 0600 does not.
        if (!c.updatePassword.isEmpty() && (QFileInfo(userFile).permissions() & open))
            c.warning = QStringLiteral("Your settings file %1 holds the update password and other users may read "
                                       "it. Make it private: chmod 600 %1")
                            .arg(userFile);
    }
    return c;
}

QString UserConfigFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/orvane/appendices.conf");
}

bool IsWebAddress(const QUrl& url) {
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           !url.host().isEmpty();
}

bool AccountMayGoTo(const QUrl& url) {
    if (url.scheme() == QLatin1String("https")) return true;
    if (url.scheme() != QLatin1String("http")) return false;
    // This machine itself: nothing crosses a network.
    if (url.host() == QLatin1String("localhost")) return true;
    const QHostAddress address(url.host());
    return !address.isNull() && address.isLoopback();
}

QByteArray BasicAuthorization(const QString& user, const QString& password) {
    // For user "a" and password "b" this gives "Basic YTpi".
    return "Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64();
}

} // namespace appendices
