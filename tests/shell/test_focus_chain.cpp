// Keyboard use of every screen: each live menu command is opened through the main window, and on
// every tab of its tabbed panes the Tab key, pressed from the first control, must reach every
// enabled input control (text box, slider, list, combo box, button, tab bar) in the order of the
// layout: top to bottom, left to right, a container's controls together.
#include "StartedProgram.h"
#include "shell/CommandRegistry.h"
#include "shell/MenuTree.h"
#include "shell/mdiOrvane.h"
#include "shell/modMain.h"
#include "ui/ChildForm.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Parts of a compound control that the control itself stands for.
bool insideCompound(const QWidget* w, const QWidget* form) {
    for (const QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QTabBar*>(p) || qobject_cast<const QAbstractItemView*>(p) ||
            (qobject_cast<const QScrollBar*>(w) != nullptr))
            return true;
    return false;
}

bool isInputControl(const QWidget* w) {
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return !e->isReadOnly();
    if (auto* t = qobject_cast<const QTextEdit*>(w)) return !t->isReadOnly();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w)) return !t->isReadOnly();
    if (qobject_cast<const QScrollBar*>(w)) return false;   // part of a scrolling view
    return qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QTabBar*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

// The enabled input controls a user sees now.
QList<QWidget*> visibleControls(QWidget* form) {
    QList<QWidget*> out;
    for (QWidget* w : form->findChildren<QWidget*>())
        if (w->isVisibleTo(form) && w->isEnabled() && isInputControl(w) && !insideCompound(w, form)) out << w;
    return out;
}

// The control of `controls` that is `w` or holds it.
QWidget* controlOf(QWidget* w, const QList<QWidget*>& controls) {
    for (; w; w = w->parentWidget())
        if (controls.contains(w)) return w;
    return nullptr;
}

QString nameOf(const QWidget* w) {
    QString n = w->objectName();
    if (n.isEmpty()) n = QString::fromLatin1(w->metaObject()->className());
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) n += " \"" + b->text() + "\"";
    return n;
}

// True when `b` comes after `a` in reading order, judged between the two children of their
// nearest common container that hold them (so a group's controls count as one block).
bool readsAfter(QWidget* a, QWidget* b) {
    QList<QWidget*> chainA;
    for (QWidget* p = a; p; p = p->parentWidget()) chainA.prepend(p);
    QList<QWidget*> chainB;
    for (QWidget* p = b; p; p = p->parentWidget()) chainB.prepend(p);
    int i = 0;
    while (i < chainA.size() && i < chainB.size() && chainA[i] == chainB[i]) ++i;
    if (i == 0 || i >= chainA.size() || i >= chainB.size()) return true;   // nested: either order
    const QRect ra = chainA[i]->geometry();
    const QRect rb = chainB[i]->geometry();
    // Same row: the two overlap vertically by at least half the smaller height; then left to
    // right.  Otherwise the next control must not lie wholly above this one (Tab never jumps back
    // up a page, though a tall control beside a column may be taken before or after it).
    const int overlap = std::min(ra.bottom(), rb.bottom()) - std::max(ra.top(), rb.top());
    if (overlap * 2 >= std::min(ra.height(), rb.height())) return rb.left() >= ra.left();
    return rb.bottom() >= ra.top();
}

class FocusChain : public shelltest::StartedProgram {
protected:

    // Presses Tab from the first control and returns the faults on the page showing now.
    QStringList walk(QWidget* form) {
        const QList<QWidget*> controls = visibleControls(form);
        if (controls.isEmpty()) return {};
        // Start at the first control of the form's own chain.
        QWidget* first = nullptr;
        for (QWidget* w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain())
            if (controls.contains(w) && (w->focusPolicy() & Qt::TabFocus)) {
                first = w;
                break;
            }
        QStringList faults;
        if (!first) first = controls.first();
        first->setFocus(Qt::TabFocusReason);
        QList<QWidget*> order;
        QWidget* last = nullptr;
        for (int step = 0; step < 4 * controls.size() + 40; ++step) {
            QWidget* focus = QApplication::focusWidget();
            QWidget* c = focus ? controlOf(focus, controls) : nullptr;
            if (c && c != last) {
                if (order.contains(c)) break;   // round the chain once
                order << c;
            }
            last = c;
            QTest::keyClick(focus ? focus : form, Qt::Key_Tab);
        }
        for (QWidget* c : controls)
            if (!order.contains(c)) faults << "not reached: " + nameOf(c);
        for (int k = 1; k < order.size(); ++k)
            if (!readsAfter(order[k - 1], order[k]))
                faults << "out of order: " + nameOf(order[k - 1]) + " then " + nameOf(order[k]);
        return faults;
    }

};

} // namespace

TEST_F(FocusChain, EveryScreenIsUsableWithTheTabKey) {
    const int screens = ForEachScreen([this](ChildForm& form) {
        QStringList faults = walk(&form);
        ForEachOtherTab(form, [&](const QString& tab) {
            for (const QString& f : walk(&form)) faults << tab + ": " + f;
        });
        faults.removeDuplicates();
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n  ").toStdString();
    });
    EXPECT_GT(screens, 20);
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
