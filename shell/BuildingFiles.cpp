/*
 * Tracks which file the building belongs to: the path last opened or saved, a snapshot string of
 * the building taken at that moment, and the recent-file list kept in the settings. The
 * constructor inserts Open, Save and Save as at the top of the menu holding Exit, and a row of
 * recent-file actions above Exit. It adds nothing when Exit or its menu is not found. Open and
 * SaveTo end the same way: record the absolute path, retake the snapshot that IsModified compares
 * against, move the path to the front of the recent list and refresh the building screen's
 * caption. The dialog, recent-file and outside entry points call MayDiscardChanges before Open.
 */
#include "shell/BuildingFiles.h"

#include "core/Globals.h"
#include "loads/ui/BuildingOpenSave.h"
#include "loads/ui/frmEditBuilding.h"
#include "shell/Settings.h"
#include "shell/mdiOrvane.h"
#include "shell/modMain.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>

namespace shell {

namespace {

const QString kBuildingCommand = QStringLiteral("Loads/Define building");
const QString kTitle = QStringLiteral("Orvane");

// Returns the first menu among the objects the action is attached to, or null when it sits in no
// menu.
QMenu* menuHolding(QAction* item) {
    for (QObject* o : item->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(o)) return menu;
    return nullptr;
}

// The menu text of a recent file: its name, or its whole path when another entry has the same name.
QString recentText(int number, const QString& path, const QStringList& all) {
    const QString name = QFileInfo(path).fileName();
    int sameName = 0;
    for (const QString& p : all)
        if (QFileInfo(p).fileName() == name) ++sameName;
    QString shown = sameName > 1 ? QDir::toNativeSeparators(path) : name;
    // Ampersands are doubled so a file name is not read as a mnemonic; the leading "&number" makes
    // the digit the item's shortcut key. Two entries both named x.bld therefore both show their
    // full paths.
    shown.replace('&', QStringLiteral("&&"));
    return QStringLiteral("&%1 %2").arg(number).arg(shown);
}

} // namespace

BuildingFiles::BuildingFiles(mdiOrvane& window) : QObject(&window), window_(window) {
    // The snapshot is taken only when a building exists; without one IsModified is false
    // regardless.
    if (gBuilding) saved_ = loadsui::BuildingSnapshot();
    if (const auto settings = OpenSettings()) recent_ = ReadRecentBuildings(*settings);

    QAction* exit = window.Action(QStringLiteral("Orvane/Exit"));
    QMenu* menu = exit ? menuHolding(exit) : nullptr;
    if (!menu) return;

    auto* open = new QAction(QStringLiteral("&Open building…"), &window);
    open->setObjectName(QStringLiteral("mnuOpenBuilding"));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(open, &QAction::triggered, this, [this] { OpenWithDialog(); });
    auto* save = new QAction(QStringLiteral("Save &building"), &window);
    save->setObjectName(QStringLiteral("mnuSaveBuilding"));
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(save, &QAction::triggered, this, [this] { Save(); });
    auto* saveAs = new QAction(QStringLiteral("Save building &as…"), &window);
    saveAs->setObjectName(QStringLiteral("mnuSaveBuildingAs"));
    saveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(saveAs, &QAction::triggered, this, [this] { SaveAs(); });
    QAction* first = menu->actions().value(0);
    menu->insertActions(first, {open, save, saveAs});
    menu->insertSeparator(first);

    // The recent files sit just above Exit, behind a separator of their own.
    const QList<QAction*> items = menu->actions();
    const int at = items.indexOf(exit);
    // Recent items go ahead of the separator just above Exit, or ahead of Exit itself when none is
    // there.
    QAction* before = at > 0 && items.at(at - 1)->isSeparator() ? items.at(at - 1) : exit;
    for (int i = 0; i < kRecentBuildings; ++i) {
        auto* item = new QAction(&window);
        item->setObjectName(QStringLiteral("mnuRecentBuilding(%1)").arg(i + 1));
        connect(item, &QAction::triggered, this, [this, i] {
            // The index is checked again because the list may have shrunk since the menu was
            // built.
            if (i < recent_.size() && MayDiscardChanges()) Open(recent_.at(i));
        });
        menu->insertAction(before, item);
        recentItems_[i] = item;
    }
    recentSeparator_ = menu->insertSeparator(before);
    showRecent();
}

bool BuildingFiles::IsModified() const {
    return gBuilding && loadsui::BuildingSnapshot() != saved_;
}

QString BuildingFiles::dialogFolder() const {
    // Uses the current file, else the most recent one, but only if its folder still exists;
    // otherwise the home folder.
    const QString last = !path_.isEmpty() ? path_ : recent_.value(0);
    if (!last.isEmpty() && QFileInfo(QFileInfo(last).absolutePath()).isDir()) return QFileInfo(last).absolutePath();
    return QDir::homePath();
}

bool BuildingFiles::OpenWithDialog() {
    if (!MayDiscardChanges()) return false;
    const QString path = QFileDialog::getOpenFileName(&window_, QStringLiteral("Open building"), dialogFolder(),
                                                      loadsui::kBuildingOpenFilter);
    return !path.isEmpty() && Open(path);
}

bool BuildingFiles::Open(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QString error = loadsui::OpenBuilding(absolute, &window_);
    if (!error.isEmpty()) {
        // A recent file that is gone leaves the list; one that is damaged stays, to be mended.
        if (!QFileInfo::exists(absolute)) forget(absolute);
        QMessageBox::warning(&window_, kTitle, error);
        return false;
    }
    path_ = absolute;
    saved_ = loadsui::BuildingSnapshot();
    remember(absolute);
    // The building screen shows what was opened, with the file's name in its caption.
    ReportErrors(&window_, [this] { window_.RunCommand(kBuildingCommand); });
    showState();
    return true;
}

void BuildingFiles::OpenFromOutside(const QString& path) {
    if (MayDiscardChanges()) Open(path);
}

bool BuildingFiles::Save() {
    return path_.isEmpty() ? SaveAs() : SaveTo(path_);
}

bool BuildingFiles::SaveAs() {
    QFileDialog dialog(&window_, QStringLiteral("Save building as"), dialogFolder(), loadsui::kBuildingSaveFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(loadsui::kBuildingFileSuffix);   // the dialog adds it and asks before replacing
    if (!path_.isEmpty()) dialog.selectFile(QFileInfo(path_).fileName());
    // A cancelled dialog, or one with no file chosen, saves nothing and returns false.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    return SaveTo(dialog.selectedFiles().constFirst());
}

bool BuildingFiles::SaveTo(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QString error = loadsui::SaveBuilding(absolute);
    if (!error.isEmpty()) {
        QMessageBox::warning(&window_, kTitle, error);
        return false;
    }
    path_ = absolute;
    saved_ = loadsui::BuildingSnapshot();
    remember(absolute);
    showState();
    return true;
}

bool BuildingFiles::MayDiscardChanges() {
    if (!IsModified()) return true;
    QMessageBox box(QMessageBox::Warning, kTitle, QStringLiteral("Save changes?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, &window_);
    box.setObjectName(QStringLiteral("SaveChanges"));
    box.setInformativeText(path_.isEmpty()
                               ? QStringLiteral("The building has been changed and is not saved in a file.")
                               : QStringLiteral("The building has been changed since it was saved in %1.")
                                     .arg(QFileInfo(path_).fileName()));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    // A failed save returns false, so the caller stops as it would on Cancel; closing the box with
    // Escape also lands in the default branch.
    switch (box.exec()) {
    case QMessageBox::Save: return Save();
    case QMessageBox::Discard: return true;
    default: return false;
    }
}

void BuildingFiles::Watch(ChildForm* form) {
    auto* edit = qobject_cast<frmEditBuilding*>(form);
    if (!edit) return;
    // UniqueConnection keeps a form that is watched twice from being connected twice.
    connect(edit, &frmEditBuilding::BuildingEdited, this, &BuildingFiles::showState, Qt::UniqueConnection);
    showState();
}

void BuildingFiles::showState() {
    // Nothing happens unless the building screen is open in its slot.
    if (auto* edit = qobject_cast<frmEditBuilding*>(window_.Slot(kBuildingCommand)))
        edit->ShowFileName(QFileInfo(path_).fileName(), IsModified());
}

void BuildingFiles::remember(const QString& path) {
    // Removing before prepending moves a reopened file to the front without a duplicate: [a, b, c]
    // with c reopened becomes [c, a, b]; the oldest entries beyond the limit are then dropped.
    recent_.removeAll(path);
    recent_.prepend(path);
    while (recent_.size() > kRecentBuildings) recent_.removeLast();
    if (const auto settings = OpenSettings()) WriteRecentBuildings(*settings, recent_);
    showRecent();
}

void BuildingFiles::forget(const QString& path) {
    // removeAll returns the number removed; when the path was not listed, the settings are not
    // rewritten.
    if (!recent_.removeAll(path)) return;
    if (const auto settings = OpenSettings()) WriteRecentBuildings(*settings, recent_);
    showRecent();
}

void BuildingFiles::showRecent() {
    for (int i = 0; i < kRecentBuildings; ++i) {
        QAction* item = recentItems_[i];
        // The slots stay null when the constructor found no menu.
        if (!item) continue;
        const bool used = i < recent_.size();
        item->setVisible(used);
        if (!used) continue;
        item->setText(recentText(i + 1, recent_.at(i), recent_));
        item->setStatusTip(QDir::toNativeSeparators(recent_.at(i)));
        item->setToolTip(QDir::toNativeSeparators(recent_.at(i)));
    }
    // The recent files' own separator is hidden while the list is empty.
    if (recentSeparator_) recentSeparator_->setVisible(!recent_.isEmpty());
}

} // namespace shell
