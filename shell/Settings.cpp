/*
 * Saves and restores the session in QSettings: the unit system, the chosen refrigerant, the open
 * screens with their state and frame, and recently used building files. OpenSettings yields no
 * store when the application has no organization name. It wipes a file that holds anything outside
 * the program's own groups. ReadSession and ReadRecentBuildings accept only values that fit the
 * current menu tree and limits. The writers store what they are given so that a later read returns
 * it.
 */
#include "shell/Settings.h"

#include "shell/MenuTree.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <QSettings>

#include <algorithm>
#include <cstdio>

namespace shell {

namespace {

constexpr char kUnitsKey[] = "Units/system";
constexpr char kRefrigerantKey[] = "Refrigerant/name";
constexpr char kScreensGroup[] = "Screens";
constexpr char kRecentKey[] = "RecentBuildings/files";

// A window's frame is kept only within these bounds (pixels): anything beyond is no place a
// window of this program was ever left at.
constexpr int kFarthest = 20000;
// isValid also requires a positive width and height. An 800×600 frame at (25000, 10) is rejected
// for its left edge alone.
constexpr int kLargest = 20000;

bool plausible(const QRect& r) {
    return r.isValid() && r.width() <= kLargest && r.height() <= kLargest && std::abs(r.left()) <= kFarthest &&
           std::abs(r.top()) <= kFarthest;
}

// The value at `key` if it is text (a list or a number stored there is not).
std::optional<QString> textAt(const QSettings& s, const QString& key) {
    const QVariant v = s.value(key);
    // A number or list at the key gives nullopt, so the callers keep their defaults rather than
    // converting it.
    if (v.typeId() != QMetaType::QString) return std::nullopt;
    return v.toString();
}

} // namespace

bool UsesSettings() {
    return !QCoreApplication::organizationName().isEmpty();
}

std::unique_ptr<QSettings> OpenSettings() {
    if (!UsesSettings()) return nullptr;
    auto settings = std::make_unique<QSettings>();
    // A file Qt reads without complaint can still be garbage to us: entries outside the program's
    // own groups mean it is not (or no longer) the program's settings file.
    static const QStringList ours{QStringLiteral("MainWindow"), QStringLiteral("Units"), QStringLiteral("Refrigerant"),
                                  QStringLiteral("Screens"), QStringLiteral("RecentBuildings")};
    // Any key at the root level, or any group not in `ours`, marks the file as foreign.
    bool foreign = !settings->childKeys().isEmpty();
    for (const QString& group : settings->childGroups()) foreign = foreign || !ours.contains(group);
    if (settings->status() != QSettings::NoError || foreign) {
        std::fprintf(stderr, "orvane: ignoring the settings file %s: it cannot be %s; starting from the defaults\n",
                     QDir::toNativeSeparators(settings->fileName()).toLocal8Bit().constData(),
                     settings->status() == QSettings::AccessError ? "read" : "understood");
        std::fflush(stderr);
        // Emptied now, so the notice comes once: the next reader finds a clean file.
        settings->clear();
        // sync writes the emptied store to disk now instead of when the QSettings object is
        // destroyed.
        settings->sync();
    }
    // It is returned even after clearing, so the caller goes on writing to the same file.
    return settings;
}

Session ReadSession(const QSettings& settings) {
    Session session;
    if (const auto units = textAt(settings, kUnitsKey)) {
        // Any other text, such as "si", leaves session.si at its default.
        if (*units == QLatin1String("SI")) session.si = true;
        else if (*units == QLatin1String("English")) session.si = false;
    }
    // Only a name with an item in the menu is accepted, so an unknown name keeps the default
    // refrigerant.
    if (const auto name = textAt(settings, kRefrigerantKey); name && !RefrigerantMenuPath(*name).isEmpty())
        session.refrigerant = *name;

    const std::vector<QString> commands = ScreenCommandPaths();
    const int count = settings.value(QStringLiteral("%1/size").arg(kScreensGroup)).toInt();
    QSet<QString> seen;
    // The count is clamped to the number of screen commands, so a stored size of 500 reads no more
    // entries than there are screens. Indices are 1-based, as QSettings arrays store them. A
    // skipped entry still uses up its index.
    for (int i = 1; i <= std::min<int>(count, static_cast<int>(commands.size())); ++i) {
        const QString prefix = QStringLiteral("%1/%2/").arg(kScreensGroup).arg(i);
        const auto command = textAt(settings, prefix + QStringLiteral("command"));
        // Skipped when the command is not text, repeats an earlier one, or is no screen command of
        // the current menu.
        if (!command || seen.contains(*command) || std::find(commands.begin(), commands.end(), *command) == commands.end())
            continue;
        ScreenPlace place;
        place.command = *command;
        const QString state = settings.value(prefix + QStringLiteral("state")).toString();
        // Any other state text, or none, means a normal window.
        place.maximised = state == QLatin1String("maximised");
        place.minimised = state == QLatin1String("minimised");
        const QVariant g = settings.value(prefix + QStringLiteral("geometry"));
        // A frame not stored as a rectangle, or not plausible, leaves place.geometry at its
        // default.
        if (g.typeId() == QMetaType::QRect && plausible(g.toRect())) place.geometry = g.toRect();
        seen.insert(*command);
        session.screens.push_back(place);
    }
    return session;
}

void WriteSession(QSettings& settings, const Session& session) {
    // The unit system is written only when set, so an unset value keeps whatever the file already
    // held.
    if (session.si) settings.setValue(kUnitsKey, *session.si ? QStringLiteral("SI") : QStringLiteral("English"));
    if (!session.refrigerant.isEmpty()) settings.setValue(kRefrigerantKey, session.refrigerant);
    // The whole group is removed first, so a session with fewer screens than last time leaves no
    // stale higher entries.
    settings.remove(kScreensGroup);
    settings.beginWriteArray(kScreensGroup, static_cast<int>(session.screens.size()));
    for (int i = 0; i < static_cast<int>(session.screens.size()); ++i) {
        const ScreenPlace& place = session.screens[i];
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("command"), place.command);
        settings.setValue(QStringLiteral("state"), place.maximised   ? QStringLiteral("maximised")
                                                   : place.minimised ? QStringLiteral("minimised")
                                                                     : QStringLiteral("normal"));
        // An empty frame is not written, and ReadSession then keeps the default geometry for that
        // screen.
        if (!place.geometry.isEmpty()) settings.setValue(QStringLiteral("geometry"), place.geometry);
    }
    settings.endArray();
}

void ForgetLayout(QSettings& settings) {
    settings.remove(kScreensGroup);
    settings.remove(QString::fromLatin1(kMainWindowGeometryKey));
}

QStringList ReadRecentBuildings(const QSettings& settings) {
    const QVariant v = settings.value(kRecentKey);
    QStringList out;
    // One path is stored as text, several as a list.
    const QStringList stored = v.typeId() == QMetaType::QString ? QStringList{v.toString()}
                               : v.typeId() == QMetaType::QStringList ? v.toStringList()
                               : v.typeId() == QMetaType::QVariantList ? v.toStringList()
                                                                       : QStringList();
    for (const QString& path : stored) {
        if (out.size() == kRecentBuildings) break;
        // Reading stops at kRecentBuildings entries. Empty or relative paths, paths containing
        // NUL, and repeats are skipped, so ["/home/a.bld", "b.bld", "/home/a.bld"] gives just
        // "/home/a.bld".
        if (path.isEmpty() || !QDir::isAbsolutePath(path) || path.contains(QChar(0)) || out.contains(path)) continue;
        out << QDir::cleanPath(path);
    }
    return out;
}

void WriteRecentBuildings(QSettings& settings, const QStringList& paths) {
    // Only the first kRecentBuildings paths are written, matching the cap that ReadRecentBuildings
    // applies.
    settings.setValue(kRecentKey, paths.mid(0, kRecentBuildings));
}

} // namespace shell
