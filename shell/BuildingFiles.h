// The main window's building file commands at the top of the "Orvane" menu: "Open building…"
// (Ctrl+O), "Save building" (Ctrl+S), "Save building as…" (Ctrl+Shift+S) and the recently used
// files above "Exit"; the building screen's caption naming the file and marking unsaved changes;
// the "Save changes?" question before unsaved changes would be lost.
//
// The building counts as changed when its inputs differ from those last opened or saved (the
// example building a run starts with counts as saved), so an edit taken back clears the mark.
#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <string>

class ChildForm;
class QAction;
class mdiOrvane;

namespace shell {

class BuildingFiles : public QObject {
    Q_OBJECT
public:
    explicit BuildingFiles(mdiOrvane& window);

    // The file the building was last opened from or saved to; empty for the example building.
    QString FilePath() const { return path_; }
    bool IsModified() const;
    QStringList RecentFiles() const { return recent_; }

    // The menu commands.  Each reports a failure in a box over the main window and returns false;
    // Open and the recent files first ask about unsaved changes.
    bool OpenWithDialog();
    bool Save();     // to its file, or through the dialog when it has none
    bool SaveAs();
    // Without a dialog: the file `path` replaces the building (and the building screen shows it),
    // or the building is written to `path`.
    bool Open(const QString& path);
    bool SaveTo(const QString& path);

    // A file handed over from outside (the command line, a double click): asks about unsaved
    // changes, then opens it.
    void OpenFromOutside(const QString& path);

    // Before unsaved changes would be lost: "Save changes?" with Save / Discard / Cancel.  True to
    // go on (saved, discarded or nothing to save), false when the user cancels or saving fails.
    bool MayDiscardChanges();

    // Follows the edits of a building screen the main window shows.
    void Watch(ChildForm* form);

private:
    void showState();
    void remember(const QString& path);
    void forget(const QString& path);
    void showRecent();
    QString dialogFolder() const;

    mdiOrvane& window_;
    QString path_;
    std::string saved_;
    QStringList recent_;
    QAction* recentSeparator_ = nullptr;
    std::array<QAction*, 4> recentItems_{};
};

} // namespace shell
