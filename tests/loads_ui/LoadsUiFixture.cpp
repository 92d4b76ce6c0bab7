/*
 * Sets up a fresh test world for each screen test and provides helpers that host forms and check
 * their layout. SetUp builds a Shared block whose scoped globals point gBuilding and gUnits at new
 * objects and switch to English units; TearDown destroys that block again. main picks an
 * off-screen Qt platform unless one is already set, then runs the tests. MdiHost shows forms the
 * way the main window does, and LayoutProblems, TabsFit and SavePreview inspect or capture the
 * laid-out pages.
 */
#include "LoadsUiFixture.h"

#include "../loads/LoadsTestSupport.h"
#include "core/Units.h"
#include "loads/clsBuilding.h"

#include <QApplication>

// The database, catalogues and weather site, then the building and the unit objects, in English
// units; the globals get their previous values back afterwards.
struct LoadsScreens::Shared {
    loadstest::SharedObjects objects;
    clsBuilding building;
    // Each scoped global comes after the object it points at, so the object exists first; members
    // are destroyed in reverse order, so the global is restored before that object dies.
    testdb::ScopedGlobal<clsBuilding*> setBuilding{gBuilding, &building};
    clsUnits units;
    testdb::ScopedGlobal<clsUnits*> setUnits{gUnits, &units};
    testdb::ScopedGlobal<int16_t> englishUnits{UseSIUnits, kFalse};
};

// Both are defined here, where Shared is a complete type, because the unique_ptr cannot destroy
// the forward-declared Shared in the header.
LoadsScreens::LoadsScreens() = default;
LoadsScreens::~LoadsScreens() = default;

void LoadsScreens::SetUp() { shared_ = std::make_unique<Shared>(); }

void LoadsScreens::TearDown() { shared_.reset(); }

// Widgets need an application object; the tests run off-screen.
int main(int argc, char** argv) {
    // A platform the caller already chose is kept. This must run before QApplication is
    // constructed, since the platform plugin is picked at construction.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "ui/ChildForm.h"
#include "ui/Twips.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QDir>
#include <QTabBar>
#include <QTabWidget>
#include <QStyle>
#include <QStyleOptionComboBox>

MdiHost::MdiHost() : area_(std::make_unique<QMdiArea>()) {
    // The area is 9075 × 5925 twips, converted to pixels.
    area_->resize(ui::TwipsToPixels(9075), ui::TwipsToPixels(5925));
    // As the main window does: a child window that becomes active is told so.
    QObject::connect(area_.get(), &QMdiArea::subWindowActivated, [](QMdiSubWindow* sub) {
        // subWindowActivated passes null when no sub-window is left active.
        if (sub)
            if (auto* form = qobject_cast<ChildForm*>(sub->widget())) form->Form_Activate();
    });
    area_->show();
}

QMdiSubWindow* MdiHost::Show(ChildForm* form) {
    auto* sub = new QMdiSubWindow;
    // Closing the sub-window deletes it, and the form with it as its child widget.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWidget(form);
    area_->addSubWindow(sub);
    sub->resize(form->DesignWidthTwips / ui::kTwipsPerPixel, form->DesignHeightTwips / ui::kTwipsPerPixel);
    sub->show();
    form->show();
    area_->setActiveSubWindow(sub);
    // Pending show, layout and activation events run now, so the form is laid out and activated
    // before the caller inspects it.
    QApplication::processEvents();
    return sub;
}

QStringList LayoutProblems(QWidget* page) {
    QStringList problems;
    QList<QWidget*> leaves;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        // Controls hidden relative to the page, such as those on other tabs, are not checked.
        if (!w->isVisibleTo(page)) continue;
        if (qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QAbstractButton*>(w))
            leaves << w;
    }
    auto name = [](QWidget* w) {
        QString n = w->objectName();
        if (auto* l = qobject_cast<QLabel*>(w)) n += " \"" + l->text() + "\"";
        return n.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : n;
    };
    for (QWidget* w : leaves) {
        const QRect r(w->mapTo(page, QPoint(0, 0)), w->size());
        if (!page->rect().contains(r)) problems << name(w) + " outside the page";
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && !l->text().isEmpty()) {
            // Flags of 0 measure the text as unwrapped lines; the extra pixel in the test below
            // absorbs rounding.
            const int needed = l->fontMetrics().boundingRect(QRect(0, 0, 10000, 10000), 0, l->text()).width();
            if (needed > l->width() + 1) problems << name(w) + QStringLiteral(" clipped (%1 > %2)").arg(needed).arg(l->width());
        }
        // The shown value of a list or box must fit its text area.
        if (auto* c = qobject_cast<QComboBox*>(w); c && !c->property("elidesText").toBool()) {
            QStyleOptionComboBox opt;
            opt.initFrom(c);
            opt.editable = c->isEditable();
            // The room is the style's edit-field rectangle, which leaves out the drop-down arrow
            // and the frame.
            const int room = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width();
            const int needed = c->fontMetrics().horizontalAdvance(c->currentText());
            if (needed > room) problems << name(w) + QStringLiteral(" text \"%1\" clipped (%2 > %3)").arg(c->currentText()).arg(needed).arg(room);
        }
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // Four pixels are kept back on top of the margins: a 100-pixel contents rect with no
            // margins leaves 96.
            const int room = e->contentsRect().width() - e->textMargins().left() - e->textMargins().right() - 4;
            const int needed = e->fontMetrics().horizontalAdvance(e->text());
            if (needed > room) problems << name(w) + QStringLiteral(" text \"%1\" clipped (%2 > %3)").arg(e->text()).arg(needed).arg(room);
        }
    }
    // Each unordered pair is compared once; a control nested inside another is not counted as
    // overlapping it.
    for (int i = 0; i < leaves.size(); ++i)
        for (int j = i + 1; j < leaves.size(); ++j) {
            if (leaves[i]->isAncestorOf(leaves[j]) || leaves[j]->isAncestorOf(leaves[i])) continue;
            const QRect a(leaves[i]->mapTo(page, QPoint(0, 0)), leaves[i]->size());
            const QRect b(leaves[j]->mapTo(page, QPoint(0, 0)), leaves[j]->size());
            if (a.intersects(b)) problems << name(leaves[i]) + " overlaps " + name(leaves[j]);
        }
    return problems;
}

void SavePreview(QWidget* w, const QString& name) {
    const QByteArray dir = qgetenv("LOADSUI_PREVIEW_DIR");
    // With the variable unset, nothing is written.
    if (dir.isEmpty()) return;
    QDir().mkpath(QString::fromLocal8Bit(dir));
    w->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

bool TabsFit(const QTabWidget* tabs) {
    const QTabBar* bar = tabs->tabBar();
    // The last tab must end inside the pane, or the bar would need scroll buttons.
    if (bar->tabRect(bar->count() - 1).right() >= tabs->width()) return false;
    // Each caption fits inside its tab's padding.
    const int padding = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
    for (int i = 0; i < bar->count(); ++i)
        if (bar->fontMetrics().horizontalAdvance(bar->tabText(i)) > bar->tabRect(i).width() - padding) return false;
    return true;
}
