// What a screen reader finds on every screen: each live menu command is opened through the main
// window and, on every tab of its tabbed panes, the accessibility interfaces of its controls are
// read as an assistive program reads them.  Every enabled input box, result box, list, slider and
// button must have a name of its own: not empty, not the title of the group it stands in, not
// its current value, and no two controls of a screen named alike.  Grids must report a table with
// their rows and columns.
#include "StartedProgram.h"
#include "shell/CommandRegistry.h"
#include "shell/MenuTree.h"
#include "shell/mdiOrvane.h"
#include "shell/modMain.h"
#include "ui/ChartExport.h"
#include "ui/Accessibility.h"
#include "ui/ChildForm.h"
#include "ui/DrawingSurface.h"
#include "ui/Grid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

namespace {

bool insideCompound(const QWidget* w, const QWidget* form) {
    for (const QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QTabBar*>(p) || qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

// Input boxes, result boxes, lists, sliders and buttons.
bool isNamedControl(const QWidget* w) {
    if (qobject_cast<const QScrollBar*>(w) || qobject_cast<const QTabBar*>(w)) return false;
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

QString describe(const QWidget* w) {
    QString n = w->objectName();
    if (n.isEmpty()) n = QString::fromLatin1(w->metaObject()->className());
    return n;
}

QString groupTitle(const QWidget* w, const QWidget* form) {
    for (const QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget())
        if (auto* g = qobject_cast<const QGroupBox*>(p)) return g->title().remove(QLatin1Char('&')).trimmed();
    return {};
}

struct Tally {
    int controls = 0;   // controls whose name passed
    int grids = 0;      // grids whose table interface passed
};

class Accessibility : public shelltest::StartedProgram {
protected:

    // Reads the controls showing now; `names` gathers each control's name over the screen's tabs.
    QStringList check(QWidget* form, QMap<QWidget*, QString>& names, QSet<ui::Grid*>& grids) {
        QSet<ui::DrawingSurface*> shownCharts;
        QStringList faults = checkControls(form, names, grids, shownCharts);
        // A chart is read as it shows now: named, and described by the data it copies.
        for (ui::DrawingSurface* chart : shownCharts) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(chart);
            const QString name = iface->text(QAccessible::Name), description = iface->text(QAccessible::Description);
            if (iface->role() != QAccessible::Chart) faults << "chart without the chart role: " + describe(chart);
            else if (name.trimmed().isEmpty()) faults << "chart without a name: " + describe(chart);
            else if (!description.contains(QStringLiteral("points")) || !description.contains(QStringLiteral("peak")))
                faults << "chart " + name + " described as \"" + description + "\"";
            else ++chartsPassed;
        }
        return faults;
    }

    QStringList checkControls(QWidget* form, QMap<QWidget*, QString>& names, QSet<ui::Grid*>& grids,
                              QSet<ui::DrawingSurface*>& charts) {
        QStringList faults;
        for (QWidget* w : form->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(form) || !w->isEnabled() || insideCompound(w, form)) continue;
            if (auto* grid = qobject_cast<ui::Grid*>(w)) {
                grids.insert(grid);
                continue;
            }
            if (auto* chart = qobject_cast<ui::DrawingSurface*>(w)) {
                if (&ui::ChartRoot(*chart) == chart && !ui::ChartText(*chart).isEmpty()) charts.insert(chart);
                continue;
            }
            if (!isNamedControl(w)) continue;
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
            if (!iface) {
                faults << "no interface: " + describe(w);
                continue;
            }
            const QString name = iface->text(QAccessible::Name).trimmed();
            // A list's interface answers its name for its value; its value is its current item.
            auto* view = qobject_cast<QAbstractItemView*>(w);
            const QString value = view ? view->currentIndex().data().toString().trimmed()
                                       : iface->text(QAccessible::Value).trimmed();
            QString shown;
            if (auto* e = qobject_cast<QLineEdit*>(w)) shown = e->text().trimmed();
            if (auto* c = qobject_cast<QComboBox*>(w)) shown = c->currentText().trimmed();
            if (name.isEmpty()) faults << "no name: " + describe(w);
            else if (name == groupTitle(w, form)) faults << "named as its group: " + describe(w) + " \"" + name + "\"";
            else if ((!value.isEmpty() && name == value) || (!shown.isEmpty() && name == shown))
                faults << "named as its value: " + describe(w) + " \"" + name + "\"";
            else names[w] = name;
        }
        return faults;
    }

    int chartsPassed = 0;
};

} // namespace

TEST_F(Accessibility, EveryControlIsNamedAndEveryGridIsATable) {
    const bool dump = qEnvironmentVariableIsSet("ORVANE_DUMP_NAMES");
    Tally tally;
    const int screens = ForEachScreen([&](ChildForm& screen) {
        ChildForm* form = &screen;
        const QString path = form->windowTitle();
        QMap<QWidget*, QString> names;
        QSet<ui::Grid*> grids;
        QStringList faults = check(form, names, grids);
        ForEachOtherTab(screen, [&](const QString& tab) {
            for (const QString& f : check(form, names, grids)) faults << tab + ": " + f;
        });

        // Unique within the screen.
        QMap<QString, QStringList> byName;
        for (auto it = names.cbegin(); it != names.cend(); ++it) byName[it.value()] << describe(it.key());
        int unique = 0;
        for (auto it = byName.cbegin(); it != byName.cend(); ++it) {
            if (it.value().size() > 1) faults << "same name \"" + it.key() + "\": " + it.value().join(", ");
            else ++unique;
            if (dump) std::cout << path.toStdString() << "\t" << it.key().toStdString() << "\t"
                                << it.value().join(",").toStdString() << "\n";
        }
        tally.controls += unique;

        for (ui::Grid* grid : grids) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(grid);
            QAccessibleTableInterface* table = iface ? iface->tableInterface() : nullptr;
            if (!table) {
                faults << "grid without a table interface: " + describe(grid);
                continue;
            }
            if (table->rowCount() != grid->Rows() || table->columnCount() != grid->Cols()) {
                faults << QStringLiteral("grid %1 reports %2 x %3, holds %4 x %5")
                              .arg(describe(grid))
                              .arg(table->rowCount())
                              .arg(table->columnCount())
                              .arg(grid->Rows())
                              .arg(grid->Cols());
                continue;
            }
            if (iface->text(QAccessible::Name).trimmed().isEmpty()) {
                faults << "grid without a name: " + describe(grid);
                continue;
            }
            ++tally.grids;
        }

        faults.removeDuplicates();
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n  ").toStdString();
    });
    std::cout << "named controls: " << tally.controls << ", table grids: " << tally.grids
              << ", named and described charts: " << chartsPassed << ", screens: " << screens << "\n";
    EXPECT_GT(screens, 20);
}

// Names carry the units in force and follow a switch; a caption label becomes its box's buddy.
TEST_F(Accessibility, NamesFollowTheUnitSwitch) {
    ChildForm* form = window->RunCommand(QStringLiteral("Loads/Define building"));
    ASSERT_NE(form, nullptr);
    QApplication::processEvents();
    struct Case {
        const char* box;
        const char* english;
        const char* si;
    };
    const Case cases[] = {
        {"txtIndoorTemperature", "Indoor temperature, \u00B0F", "Indoor temperature, \u00B0C"},
        {"txtBuildingVolume", "Building volume, ft\u00B3", "Building volume, m\u00B3"},
    };
    auto nameOf = [form](const char* box) {
        auto* w = form->findChild<QLineEdit*>(QLatin1String(box));
        if (!w) return QStringLiteral("(missing)");
        return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
    };
    // The building volume stands on another tab: show every tab once.
    auto showTabs = [form] {
        for (QTabWidget* pane : form->findChildren<QTabWidget*>())
            for (int t = pane->count() - 1; t >= 0; --t) {
                pane->setCurrentIndex(t);
                QApplication::processEvents();
            }
    };
    showTabs();
    for (const Case& c : cases) EXPECT_EQ(nameOf(c.box), QString::fromUtf8(c.english)) << c.box;
    auto* indoor = form->findChild<QLineEdit*>(QStringLiteral("txtIndoorTemperature"));
    bool buddied = false;
    for (QLabel* l : form->findChildren<QLabel*>()) buddied = buddied || l->buddy() == indoor;
    EXPECT_TRUE(buddied);

    window->Action("Orvane/Use SI units")->trigger();
    QApplication::processEvents();
    showTabs();
    for (const Case& c : cases) EXPECT_EQ(nameOf(c.box), QString::fromUtf8(c.si)) << c.box;
    window->Action("Orvane/Use English units")->trigger();
    QApplication::processEvents();
}

// The keyboard reaches a chart's data (Ctrl+Shift+C from anywhere on its window, as its context
// menu's "Copy data" does), and the focus shows as a ring around the focused control.
TEST_F(Accessibility, ChartDataByKeyboardAndAVisibleFocus) {
    ChildForm* form = window->RunCommand(QStringLiteral("Economics/Present worth factor"));
    ASSERT_NE(form, nullptr);
    auto* pane = form->findChild<QTabWidget*>();
    ASSERT_NE(pane, nullptr);
    int chartTab = -1;
    for (int t = 0; t < pane->count(); ++t)
        if (pane->tabText(t).contains(QStringLiteral("raph")) || pane->tabText(t).contains(QStringLiteral("hart"))) chartTab = t;
    ASSERT_GE(chartTab, 0);
    pane->setCurrentIndex(chartTab);
    QApplication::processEvents();

    QApplication::clipboard()->setText(QStringLiteral("before"));
    pane->setFocus();
    QTest::keyClick(pane, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QString copied = QApplication::clipboard()->text();
    // The present worth chart's data: a header, then one row per discount rate, a factor for each
    // of the seven lifetimes.
    const QStringList lines = copied.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 2) << copied.toStdString();
    EXPECT_EQ(lines[1].split(QLatin1Char('\t')).size(), 8) << lines[1].toStdString();

    // The focus ring: painted over the focused control, along its edge, in the ring's colour;
    // gone when the focus leaves.
    auto* tabBar = pane->findChild<QTabBar*>();
    ASSERT_NE(tabBar, nullptr);
    tabBar->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(ui::FocusRingSurface(), tabBar);
    auto ringAt = [](QWidget* w, int x, int y) {
        const QImage img = w->grab().toImage();
        const QColor c = img.pixelColor(int(x * img.devicePixelRatio()), int(y * img.devicePixelRatio()));
        const QColor ring = ui::FocusRingColor();
        return std::abs(c.red() - ring.red()) + std::abs(c.green() - ring.green()) + std::abs(c.blue() - ring.blue()) < 60;
    };
    EXPECT_TRUE(ringAt(tabBar, 1, tabBar->height() / 2));
    EXPECT_TRUE(ringAt(tabBar, tabBar->width() / 2, tabBar->height() - 2));
    // The chart takes the focus (as a click gives it) and the ring with it.
    ui::DrawingSurface* chart = nullptr;
    for (auto* s : form->findChildren<ui::DrawingSurface*>())
        if (s->isVisible() && &ui::ChartRoot(*s) == s) chart = s;
    ASSERT_NE(chart, nullptr);
    chart->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(ui::FocusRingSurface(), chart);
    EXPECT_TRUE(ringAt(chart, 1, chart->height() / 2));
    EXPECT_FALSE(ringAt(tabBar, 1, tabBar->height() / 2));
}

// The psychrometric chart's cursor, moved with the arrow keys, is told to a screen reader: the
// chart's description follows the read-out (a description change is announced by Qt itself;
// without a platform accessibility bridge, as here, the announcement itself is not seen).

TEST_F(Accessibility, PsychrometricCursorIsAnnounced) {
    ChildForm* form = window->RunCommand(QStringLiteral("Psychrometrics/Psychrometric chart"));
    ASSERT_NE(form, nullptr);
    QApplication::processEvents();
    auto* chart = form->findChild<ui::DrawingSurface*>(QStringLiteral("picChart"));
    ASSERT_NE(chart, nullptr);
    chart->setFocus(Qt::TabFocusReason);
    QTest::keyClick(chart, Qt::Key_Right);
    const QString told = QAccessible::queryAccessibleInterface(chart)->text(QAccessible::Description);
    EXPECT_TRUE(told.startsWith(QStringLiteral("Cursor: Dry bulb "))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("Dew point"))) << told.toStdString();
    // A second step tells the new place.
    QTest::keyClick(chart, Qt::Key_Right);
    EXPECT_NE(QAccessible::queryAccessibleInterface(chart)->text(QAccessible::Description), told);
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
