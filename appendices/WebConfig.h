// The maker's web pages: addresses and the update page's account, read from the settings file
// beside the program ("appendices.conf"), never built into the code.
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

    // Reads `file` (INI format, section [web]: home, links, update, update_user,
    // update_password).  Links and update default to "links/links.htm" and "update/update.htm"
    // on the home site.  Any user name or password written into an address is dropped: the
    // account travels only in the request's authentication header.
    static WebConfig Load(const QString& file);
};

// "Basic ..." header value for the account.
QByteArray BasicAuthorization(const QString& user, const QString& password);

} // namespace appendices
