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

constexpr const char* kKeepFocusOrder = "keepFocusOrder";

// Two extents overlap when they share at least half the smaller one (controls that merely touch
// or sit a pixel into each other do not).
bool overlapsVertically(const QRect& a, const QRect& b) {
    const int overlap = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    return overlap * 2 >= std::min(a.height(), b.height());
}

bool overlapsHorizontally(const QRect& a, const QRect& b) {
    const int overlap = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
    return overlap * 2 >= std::min(a.width(), b.width());
}

std::vector<QWidget*> orderByRows(std::vector<QWidget*> kids);

// One row, left to right.  A control that stands beside a stack of others (a chart beside its
// side panel, a tall list beside a column of boxes) overlaps every other member of the row and
// shares no horizontal extent with any: it splits the row, and each stack between such
// controls is read as a block of its own rows.
std::vector<QWidget*> orderRow(std::vector<QWidget*> row) {
    std::stable_sort(row.begin(), row.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    if (row.size() < 3) return row;
    auto isSpanner = [&row](QWidget* w) {
        const QRect g = w->geometry();
        for (QWidget* o : row) {
            if (o == w) continue;
            const QRect r = o->geometry();
            if (!overlapsVertically(g, r)) return false;
            if (overlapsHorizontally(g, r)) return false;
        }
        return true;
    };
    if (std::none_of(row.begin(), row.end(), isSpanner)) return row;
    std::vector<QWidget*> out;
    std::vector<QWidget*> block;
    auto flush = [&] {
        const std::vector<QWidget*> rows = block.size() > 1 ? orderByRows(block) : block;
        out.insert(out.end(), rows.begin(), rows.end());
        block.clear();
    };
    for (QWidget* w : row) {
        if (isSpanner(w)) {
            flush();
            out.push_back(w);
        } else {
            block.push_back(w);
        }
    }
    flush();
    return out;
}

// Reading order: sorted by top edge, gathered into rows (a widget joins the row when it overlaps
// the row's first widget by at least half the smaller height), each row left to right.
std::vector<QWidget*> orderByRows(std::vector<QWidget*> kids) {
    std::stable_sort(kids.begin(), kids.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    std::vector<QWidget*> out;
    for (size_t i = 0; i < kids.size();) {
        const QRect first = kids[i]->geometry();
        size_t j = i + 1;
        while (j < kids.size() && overlapsVertically(first, kids[j]->geometry())) ++j;
        const std::vector<QWidget*> row =
            orderRow({kids.begin() + static_cast<long>(i), kids.begin() + static_cast<long>(j)});
        out.insert(out.end(), row.begin(), row.end());
        i = j;
    }
    return out;
}

std::vector<QWidget*> readingOrder(QWidget* parent) {
    std::vector<QWidget*> kids;
    for (QObject* o : parent->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && !w->isHidden()) kids.push_back(w);
    return orderByRows(std::move(kids));
}

void collect(QWidget* w, std::vector<QWidget*>& chain) {
    // A container whose form set its own order keeps it, in the container's place.
    if (w->property(kKeepFocusOrder).toBool()) {
        for (QWidget* f = w->nextInFocusChain(); f && f != w; f = f->nextInFocusChain())
            if (w->isAncestorOf(f) && !f->isHidden() && (f->focusPolicy() & Qt::TabFocus) &&
                std::find(chain.begin(), chain.end(), f) == chain.end())
                chain.push_back(f);
        return;
    }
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

void KeepFocusOrder(QWidget* container) { container->setProperty(kKeepFocusOrder, true); }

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
