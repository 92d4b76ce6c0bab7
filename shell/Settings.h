// What the program keeps between runs, in the user's settings (QSettings under the program's
// organisation name): the main window's size and place, the unit system, the refrigerant, the open
// screens with their places, and the recently used building files.  Only the program itself names
// an organisation, so tests and tools never read or write a user's settings unless they point
// QSettings at a folder of their own.
#pragma once
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QSettings;

namespace shell {

bool UsesSettings();

// The main window's frame (QWidget::saveGeometry).
inline constexpr char kMainWindowGeometryKey[] = "MainWindow/geometry";

// The settings, or nullptr when this process keeps none.  A file that cannot be read or parsed is
// reported on stderr and its contents dropped (the file is emptied, so the notice comes once): the program starts from its defaults and what
// it saves later replaces the file.
std::unique_ptr<QSettings> OpenSettings();

// One open screen: the menu command that opened it and its place in the frame's work area.
struct ScreenPlace {
    QString command;
    QRect geometry;          // the window's frame in the area; empty when maximised or minimised
    bool maximised = false;
    bool minimised = false;
};

struct Session {
    std::optional<bool> si;            // the unit system, when one was kept
    QString refrigerant;               // a name of the refrigerant menu, or empty
    std::vector<ScreenPlace> screens;  // bottom of the stack first; the last one was active
};

// What the settings hold, checked: values of the wrong kind, unknown commands and refrigerants,
// repeats and impossible geometries are left out, so a damaged file can only lose a setting.
Session ReadSession(const QSettings& settings);
void WriteSession(QSettings& settings, const Session& session);
// Forgets the open screens and the main window's place (the units and the refrigerant stay).
void ForgetLayout(QSettings& settings);

inline constexpr int kRecentBuildings = 4;
// The recent building files, newest first: absolute paths only, at most kRecentBuildings.
QStringList ReadRecentBuildings(const QSettings& settings);
void WriteRecentBuildings(QSettings& settings, const QStringList& paths);

} // namespace shell
