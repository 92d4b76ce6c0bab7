// The maker's web pages: addresses from the settings installed beside the program
// ("appendices.conf", world-readable, so it holds no account), and the update page's account
// from the user's own settings file, never built into the code.
#pragma once
#include <QString>
#include <QUrl>

namespace appendices {

struct WebConfig {
    QUrl home;             // the maker's home page
    QUrl links;            // its links page
    QUrl update;           // its update page (requested with the account below)
    QString updateUser;
    QString updatePassword;
    QString warning;       // a problem with the settings the user should hear of, or empty

    // Reads `shippedFile` and then `userFile` (INI format, section [web]: home, links, update; the
    // user's file also update_user and update_password).  The user's addresses replace the shipped
    // ones.  Links and update default to "links/links.htm" and "update/update.htm" on the home
    // site; without any address all three stay empty.  Any user name or password written into an address is dropped: the account travels
    // only in the request's authentication header.  An account in the shipped file is ignored,
    // and a user's file that others may read is used with a warning.
    static WebConfig Load(const QString& shippedFile, const QString& userFile = QString());
};

// The user's own settings file: <configuration folder>/orvane/appendices.conf (mode 0600).
QString UserConfigFile();

// An http or https address with a host: one the Web, Links and Update buttons can open.
bool IsWebAddress(const QUrl& url);

// Whether the account may be sent to `url`: only over https, or over http to this machine itself.
bool AccountMayGoTo(const QUrl& url);

// "Basic ..." header value for the account.
QByteArray BasicAuthorization(const QString& user, const QString& password);

} // namespace appendices
