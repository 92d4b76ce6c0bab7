#include "ui/KeyboardConventions.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabWidget>

namespace ui {

namespace {

constexpr char kPopupOwner[] = "orvanePopupOwner";
constexpr char kPopupList[] = "orvanePopupList";
constexpr char kCloseOnEscape[] = "orvaneCloseOnEscape";

enum class TabKey { None, Next, Previous };

TabKey TabKeyOf(const QKeyEvent& k) {
    if (!(k.modifiers() & Qt::ControlModifier) || (k.modifiers() & (Qt::AltModifier | Qt::MetaModifier)))
        return TabKey::None;
    if (k.key() == Qt::Key_Backtab || (k.key() == Qt::Key_Tab && (k.modifiers() & Qt::ShiftModifier)))
        return TabKey::Previous;
    if (k.key() == Qt::Key_Tab) return TabKey::Next;
    return TabKey::None;
}

// The pane the keys act on: the nearest pane around the focus, else the first visible pane of
// the window (or child window) that holds the focus.
QTabWidget* PaneFor(QWidget* focus) {
    for (QWidget* w = focus; w; w = w->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(w); tabs && tabs->isVisible()) return tabs;
        if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w)) {
            for (QTabWidget* tabs : w->findChildren<QTabWidget*>())
                if (tabs->isVisible() && tabs->count() > 1) return tabs;
            return nullptr;
        }
    }
    return nullptr;
}

// The widget a key went to, or the active child window of a multiple-document area that has
// the key itself (no control of the child has taken the focus yet).
QWidget* KeyTarget(QWidget* focus) {
    if (!focus) return nullptr;
    for (QWidget* w = focus; w; w = w->parentWidget())
        if (auto* area = qobject_cast<QMdiArea*>(w)) {
            if (w == focus || focus == area->viewport())
                return area->activeSubWindow() ? area->activeSubWindow()->widget() : nullptr;
            break;
        }
    return focus;
}

bool SwitchTab(QWidget* receiver, TabKey key) {
    QTabWidget* tabs = PaneFor(KeyTarget(receiver));
    if (!tabs || tabs->count() < 2) return false;
    const int n = tabs->count();
    int i = tabs->currentIndex();
    // Disabled tabs are skipped, as the tab bar's own arrows skip them.
    for (int step = 0; step < n; ++step) {
        i = (i + (key == TabKey::Next ? 1 : n - 1)) % n;
        if (tabs->isTabEnabled(i)) break;
    }
    tabs->setCurrentIndex(i);
    return true;
}

bool HandleEscape(QWidget* receiver) {
    for (QWidget* w = receiver; w; w = w->parentWidget()) {
        if (w->property(kPopupList).toBool() && w->isVisible()) {
            QPointer<QWidget> owner = qvariant_cast<QWidget*>(w->property(kPopupOwner));
            w->hide();
            if (owner) owner->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (w->isWindow()) {
            if (w->property(kCloseOnEscape).toBool()) {
                w->close();
                return true;
            }
            break;
        }
    }
    return false;
}

} // namespace

bool KeyboardConventions::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::ShortcutOverride) && watched->isWidgetType()) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only the event as it reaches the focus widget counts (the filter sees it once per
        // receiver on its way up).
        // The filter sees a key once per widget on its way up to the window; it acts at the
        // first, the focus widget (or, for a key sent to a window without the focus, wherever
        // it arrives: there the handlers below walk up themselves).
        auto* receiver = static_cast<QWidget*>(watched);
        QWidget* focus = QApplication::focusWidget();
        if (focus && receiver != focus && focus->window() == receiver->window()) return QObject::eventFilter(watched, event);
        if (const TabKey t = TabKeyOf(*key); t != TabKey::None) {
            if (PaneFor(KeyTarget(receiver))) {
                // Claim the keys from shortcuts (the area's window switching), then act on the press.
                if (type == QEvent::ShortcutOverride) {
                    event->accept();
                    return true;
                }
                return SwitchTab(receiver, t);
            }
        } else if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && type == QEvent::KeyPress) {
            if (HandleEscape(receiver)) return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void MarkAsPopupList(QWidget& list, QWidget* owner) {
    list.setProperty(kPopupList, true);
    list.setProperty(kPopupOwner, QVariant::fromValue(owner));
}

void CloseOnEscape(QWidget& window) { window.setProperty(kCloseOnEscape, true); }

void InstallKeyboardConventions() {
    static QPointer<KeyboardConventions> installed;
    if (!qApp) return;
    if (!installed) installed = new KeyboardConventions(qApp);
    // The filter installed last runs first: moved to the front, ahead of filters that widgets
    // (the multiple-document area's window switching) installed since.
    qApp->removeEventFilter(installed);
    qApp->installEventFilter(installed);
}

} // namespace ui
