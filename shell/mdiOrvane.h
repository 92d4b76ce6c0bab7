// The program's one top-level window: a multiple-document frame whose menus are the command
// vocabulary of the whole program.  Every screen is a child window inside it.
#pragma once
#include "shell/MenuTree.h"

#include <QMainWindow>
#include <QKeySequence>
#include <QPointer>

#include <map>
#include <vector>

class ChildForm;
class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class frmHelp;
namespace shell {
class BuildingFiles;
}

class mdiOrvane : public QMainWindow {
    Q_OBJECT
public:
    // `programDirectory` holds the help pages (its "help" folder).
    explicit mdiOrvane(const QString& programDirectory, QWidget* parent = nullptr);
    ~mdiOrvane() override;

    // How much a child window opens larger than its design client size in the given workspace
    // (1 for a fixed-size child).
    static double GrowthOfResizableChild(const QMdiSubWindow& sub, QSize client, QSize workspace);
    // False for a child window of fixed size (no maximise button).
    static bool CanMaximise(const QMdiSubWindow& sub);

    static constexpr int kWidthTwips = 9075;
    static constexpr int kHeightTwips = 5925;

    // The live main window, or nullptr before start-up and after it is gone.
    static mdiOrvane* Instance();

    // Menu "Orvane": 1 English units, 2 SI units (each re-displays the open screens), 4 Exit.
    void mnuOrvane_Click(int index);
    // Sub-menu "Refrigerant", items 1 to 9: loads the refrigerant named by the item and checks it alone.
    void mnuRefrigerant_Click(int index);
    // Menu "Window": 1 tiles the child windows one above another, 2 side by side; then cascade,
    // tile in a grid, close the active window (Ctrl+F4), close all, activate the next (Ctrl+F6)
    // and the previous one (Ctrl+Shift+F6).
    void mnuWindow_Click(int index);
    enum WindowItem {
        kCascadeItem = 3, kTileItem = 4, kCloseItem = 6, kCloseAllItem = 7, kNextItem = 9, kPreviousItem = 10,
        kResetLayoutItem = 12
    };

    // The session kept in the user's settings (shell/Settings.h): saved on the way out, restored
    // after the first showing (units, refrigerant, the screens with their places).  Nothing happens
    // in a process that keeps no settings.
    void SaveSession();
    void RestoreSession();
    // A start that ignores the saved layout (--fresh): the frame opens at its first-start size.
    void IgnoreSavedLayout() { ignoreSavedLayout_ = true; }
    // Every screen back to its opening size, normal, cascaded from the corner as new ones open;
    // the frame back to its first-start size and place.
    void ResetLayout();
    // Menu "Help": 1 the help contents, 2 the About box (modal).
    void mnuHelp_Click(int index);

    // Re-displays every open child window in the units now in force (see the .cpp).
    void RefreshOpenWindows();

    // Runs the screen command at `menuPath` as if chosen from the menu and returns its window.
    // Returns nullptr for a command without an action; an error of the command's set-up propagates.
    ChildForm* RunCommand(const QString& menuPath);

    // The menu item (or the sub-menu's item) at `menuPath`, e.g. "Orvane/Use SI units".
    QAction* Action(const QString& menuPath) const;
    // The popup menu of a top-level menu or sub-menu path, e.g. "Lookup/ASHRAE data".
    QMenu* Menu(const QString& menuPath) const;
    // The caption of a menu item as written (without its access-key marker).
    static QString CaptionOf(const QAction* action);

    // The window the command at `menuPath` opened and that is still open, else nullptr.
    ChildForm* Slot(const QString& menuPath) const;
    QMdiSubWindow* SubWindowOf(const ChildForm* form) const;
    QMdiArea* MdiArea() const { return area_; }

    // The caption of the checked refrigerant item.
    QString SelectedRefrigerant() const { return selectedRefrigerant_; }

    // Window list of the "Window" menu as it stands now (numbered captions, the active one checked).
    QList<QAction*> WindowListActions();

    // Opens the help window at a context id (0 = contents).
    void ShowHelp(int contextId);
    frmHelp* HelpWindow() const;

    // Status-bar panel: an explicit text, or the time of day when the text is empty.
    void SetStatusText(const QString& text);
    QString StatusText() const;

    // The building file commands of the "Orvane" menu.
    shell::BuildingFiles& Files() const { return *files_; }

    // Stop forwarding activation to the child windows (the shared objects are being released).
    void StopDispatching() { dispatching_ = false; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void saveWindowGeometry();

private:
    void buildMenus();
    void addItems(QMenu* menu, const std::vector<shell::MenuEntry>& entries, const QString& prefix);
    void connectItem(QAction* action, const QString& path, const shell::MenuEntry& entry);
    void updateCommandStates();
    void chooseCommand(const QString& menuPath);
    void showChild(ChildForm* form);
    void placeAsNew(QMdiSubWindow* sub, int othersOpen);
    void placeFrameAsFirstStart();
    void rebuildWindowList();
    void tile(bool oneAboveAnother);
    void updateClock();
    void onSubWindowActivated(QMdiSubWindow* sub);
    void carryMaximisedState(QMdiSubWindow* sub);
    void yieldKeysTo(ChildForm* form);
    void refreshScrollRange();
    void syncUnitChecks();
    void syncRefrigerantChecks();
    void redisplay(ChildForm* form);
    void refillTable(ChildForm* table);
    void helpKey();

    QMdiArea* area_ = nullptr;
    QLabel* panel_ = nullptr;
    QTimer* clock_ = nullptr;
    QString panelText_;
    QString programDirectory_;
    QPointer<frmHelp> help_;

    std::map<QString, QAction*> actions_;
    std::map<QString, QMenu*> menus_;
    std::map<QString, QPointer<ChildForm>> slots_;
    QMenu* windowMenu_ = nullptr;
    QList<QAction*> windowList_;
    QAction* unitItems_[2] = {nullptr, nullptr};
    std::vector<QAction*> refrigerantItems_;
    QString selectedRefrigerant_;
    bool dispatching_ = true;
    shell::BuildingFiles* files_ = nullptr;
    std::vector<std::pair<QPointer<QAction>, QKeySequence>> frameKeys_;  // the menu items' own keys
    QPointer<QMdiSubWindow> lastActive_;
    bool carryMaximised_ = false;  // the last resizable window activated was maximised
    bool restacking_ = false;      // windows are being shown again, not activated by the user
    bool centred_ = false;
    bool ignoreSavedLayout_ = false;
};
