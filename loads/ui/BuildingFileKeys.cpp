/*
 * Adds save and open keyboard shortcuts to a child screen, and both act on the one global
 * building. Saving writes gBuilding to a chosen path. Opening loads a file into gBuilding and then
 * redraws the window's screens: building editors are redisplayed with their edit signals blocked,
 * visible results screens are refreshed, and hidden ones are left alone. Both functions return an
 * empty string on success or the BuildingFileError message, which the shortcuts show in a warning
 * box.
 */
#include "loads/ui/BuildingFileKeys.h"

#include "core/Globals.h"
#include "loads/BuildingFile.h"
#include "loads/clsBuilding.h"
#include "loads/ui/LoadResultsForm.h"
#include "loads/ui/frmBinResults.h"
#include "loads/ui/frmEditBuilding.h"
#include "ui/ChildForm.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QShortcut>
#include <QSignalBlocker>

#include <memory>
#include <vector>

namespace loadsui {
namespace {

const QString kFilter = QStringLiteral("Orvane buildings (*.json);;All files (*)");
const QString kTitle = QStringLiteral("Building file");

// The building screen writes every edit straight into the building; redisplaying it must not
// write the displayed (rounded) texts back over the values just opened.
void redisplayQuietly(frmEditBuilding* form) {
    // Each blocker silences its widget until the vector is destroyed at the end of this function,
    // after PutDataIntoForm has run.
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (QLineEdit* e : form->findChildren<QLineEdit*>()) blockers.push_back(std::make_unique<QSignalBlocker>(e));
    for (QComboBox* c : form->findChildren<QComboBox*>()) blockers.push_back(std::make_unique<QSignalBlocker>(c));
    form->PutDataIntoForm();
}

void refreshScreens(QWidget* window) {
    if (!window) return;
    for (ChildForm* form : window->findChildren<ChildForm*>()) {
        // Editors are redisplayed even when hidden, so they show the opened values when next
        // shown.
        if (auto* edit = qobject_cast<frmEditBuilding*>(form)) {
            redisplayQuietly(edit);
        } else if (!form->isVisible()) {
            continue;   // a hidden results screen recalculates when it is next activated
        } else if (auto* results = qobject_cast<LoadResultsForm*>(form)) {
            results->Form_Activate();
        } else if (auto* bins = qobject_cast<frmBinResults*>(form)) {
            bins->PutDataIntoForm();
        }
    }
}

} // namespace

QString SaveBuilding(const QString& path) {
    try {
        loads::SaveBuildingFile(path.toStdString(), *gBuilding);
    } catch (const loads::BuildingFileError& e) {
        return QString::fromStdString(e.what());
    }
    return {};
}

QString OpenBuilding(const QString& path, QWidget* window) {
    try {
        loads::OpenBuildingFile(path.toStdString(), *gBuilding);
    } catch (const loads::BuildingFileError& e) {
        return QString::fromStdString(e.what());
    }
    // Screens are refreshed only after a successful open; a failed open returns before touching
    // them.
    refreshScreens(window);
    return {};
}

void AddBuildingFileKeys(ChildForm* form) {
    auto* save = new QShortcut(QKeySequence::Save, form);
    // The key acts only while focus is inside this form or its children, so several open screens
    // do not compete for it.
    save->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(save, &QShortcut::activated, form, [form] {
        QString path = QFileDialog::getSaveFileName(form, QStringLiteral("Save building"), QString(), kFilter);
        if (path.isEmpty()) return;
        // A name typed without an extension is saved with .json added, e.g. "office" becomes
        // "office.json".
        if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".json");
        const QString error = SaveBuilding(path);
        if (!error.isEmpty()) QMessageBox::warning(form, kTitle, error);
    });
    auto* open = new QShortcut(QKeySequence::Open, form);
    open->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(open, &QShortcut::activated, form, [form] {
        const QString path = QFileDialog::getOpenFileName(form, QStringLiteral("Open building"), QString(), kFilter);
        if (path.isEmpty()) return;
        const QString error = OpenBuilding(path, form->window());
        if (!error.isEmpty()) QMessageBox::warning(form, kTitle, error);
    });
}

} // namespace loadsui
