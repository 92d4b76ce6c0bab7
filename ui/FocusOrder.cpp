#include "ui/FocusOrder.h"

#include <QLayout>
#include <QScrollArea>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace ui {
namespace {

// Children in reading order: sorted by top edge, gathered into rows (a widget joins the row when
// it overlaps the row's first widget by at least half the smaller height), each row left to right.
std::vector<QWidget*> readingOrder(QWidget* parent) {
    std::vector<QWidget*> kids;
    for (QObject* o : parent->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && !w->isHidden()) kids.push_back(w);
    std::stable_sort(kids.begin(), kids.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    std::vector<QWidget*> out;
    for (size_t i = 0; i < kids.size();) {
        const QRect first = kids[i]->geometry();
        size_t j = i + 1;
        for (; j < kids.size(); ++j) {
            const QRect r = kids[j]->geometry();
            const int overlap = std::min(first.bottom(), r.bottom()) - std::max(first.top(), r.top());
            if (overlap * 2 < std::min(first.height(), r.height())) break;
        }
        std::stable_sort(kids.begin() + static_cast<long>(i), kids.begin() + static_cast<long>(j),
                         [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
        out.insert(out.end(), kids.begin() + static_cast<long>(i), kids.begin() + static_cast<long>(j));
        i = j;
    }
    return out;
}

void collect(QWidget* w, std::vector<QWidget*>& chain) {
    // A container that hands its focus to one of its parts (a tab widget to its tab bar) is
    // represented by that part, found among its children in its place.
    const bool proxyInside = w->focusProxy() && w->isAncestorOf(w->focusProxy());
    if (!proxyInside && (w->focusPolicy() & Qt::TabFocus)) {
        chain.push_back(w);
        // A control's own parts (a combo box's editor, a list's viewport) keep Qt's order; a
        // scroll area's contents are ordered like any other page.
        auto* scroll = qobject_cast<QScrollArea*>(w);
        if (scroll && scroll->widget()) collect(scroll->widget(), chain);
        return;
    }
    for (QWidget* c : readingOrder(w)) collect(c, chain);
}

void activateLayouts(QWidget* w) {
    if (QLayout* l = w->layout()) l->activate();
    for (QObject* o : w->children())
        if (auto* c = qobject_cast<QWidget*>(o); c && !c->isWindow()) activateLayouts(c);
}

} // namespace

void OrderFocusByLayout(QWidget* root) {
    // A hidden tab page has its final geometry only once shown: order again on every tab change.
    for (QTabWidget* tabs : root->findChildren<QTabWidget*>()) {
        if (tabs->property("focusOrderFollows").toBool()) continue;
        tabs->setProperty("focusOrderFollows", true);
        QObject::connect(tabs, &QTabWidget::currentChanged, root, [root] { OrderFocusByLayout(root); });
    }
    activateLayouts(root);
    std::vector<QWidget*> chain;
    for (QWidget* c : readingOrder(root)) collect(c, chain);
    for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

} // namespace ui
