/*
 * Gives the program's screens accessible names, replacement accessible interfaces and a drawn
 * focus ring. When any widget inside a ChildForm is shown, the application-wide Watcher queues one
 * NameControls pass for that form. Each pass groups controls by parent widget and builds every
 * name from a caption set through SetCaption, a hand-set buddy label, the label on the left, a
 * column heading above, and a short unit label on the right. Each name is stored as the accessible
 * name and also in a property, so later passes can tell their own names from hand-set ones. A
 * factory replaces Qt's interfaces for combo boxes, for ui::Grid (a read-only table whose cell
 * interfaces are registered on demand and cached) and for DrawingSurface (a chart named by its
 * title or place and described by its data). The same watcher moves the focus ring to each newly
 * focused widget and sends Ctrl+Shift+C to the nearest chart's data copy.
 */
#include "ui/Accessibility.h"

#include "ui/ChartExport.h"
#include "ui/ChildForm.h"
#include "ui/DrawingSurface.h"
#include "ui/Grid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocumentFragment>

#include <algorithm>
#include <climits>

namespace ui {

namespace {

// Names of the dynamic properties kept on widgets: the caption and unit stored by SetCaption, and
// the two markers NameControls uses to tell its own names and buddies from those set by hand.
constexpr char kCaption[] = "orvaneCaption";
constexpr char kUnitLabel[] = "orvaneUnitLabel";
constexpr char kUnitText[] = "orvaneUnitText";
constexpr char kAutoName[] = "orvaneAutoName";    // the name NameControls gave last
constexpr char kAutoBuddy[] = "orvaneAutoBuddy";  // on a label NameControls made a buddy

// Longest text read as a unit after a control ("Btu/hr · ft² · °F" and the like).
constexpr int kMaxUnitLength = 24;

// ---- what counts as a control --------------------------------------------------------------

// Parts of a compound control that the control itself stands for.
bool InsideCompound(const QWidget* w) {
    // Walks up the parents only as far as the enclosing window. The line edit inside an editable
    // combo box or a spin box, and the items of a view, are therefore left out; the compound
    // control stands for them.
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QTabBar*>(p) || qobject_cast<const QAbstractItemView*>(p))
            return true;
        if (p->isWindow()) break;
    }
    return false;
}

// Labels and plain container widgets are never controls, so a QLabel can only act as a caption or
// a unit, never as something to be named.
bool IsControl(const QWidget* w) {
    if (qobject_cast<const QScrollBar*>(w)) return false;   // part of a scrolling view
    if (qobject_cast<const QTabBar*>(w)) return false;      // named by its tabs
    if (InsideCompound(w)) return false;
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractItemView*>(w);
}


// ---- captions --------------------------------------------------------------------------------

// The text a label shows: rich text as plain text; with a buddy, mnemonic marks dropped.
QString PlainText(const QLabel& label) {
    // Rich text, whether declared or guessed by Qt::mightBeRichText under AutoText, is reduced to
    // the text it displays before any caption rule sees it.
    QString t = label.text();
    if (label.textFormat() == Qt::RichText || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(t)))
        t = QTextDocumentFragment::fromHtml(t).toPlainText();
    // With a buddy, Qt reads a single '&' as a mnemonic mark and shows "&&" as one '&'. The \x01
    // placeholder carries the literal ampersands through the removal: "R&&D &Load" becomes "R&D
    // Load".
    if (label.buddy()) {
        t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        t.remove(QLatin1Char('&'));
        t.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    }
    return t;
}

// A caption as a name: one line, no trailing colon.
QString Clean(QString t) {
    // simplified() folds line breaks and runs of spaces into single spaces before colons are
    // chopped, so "Flow rate :\n" ends as "Flow rate".
    t = t.simplified();
    while (t.endsWith(QLatin1Char(':'))) t.chop(1);
    return t.trimmed();
}

// Two rectangles share a row when their vertical overlap is at least half the shorter height.
// Example: a label at top 10, height 20 (bottom 29) and a box at top 5, height 30 (bottom 34)
// overlap by 29−10=19, and 38 ≥ 20, so they share a row.
bool SameRow(const QRect& a, const QRect& b) {
    const int overlap = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    return overlap * 2 >= std::min(a.height(), b.height());
}

// The same half-overlap rule applied horizontally; ColumnHeading uses it to decide what stands
// above what.
bool SameColumn(const QRect& a, const QRect& b) {
    const int overlap = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
    return overlap * 2 >= std::min(a.width(), b.width());
}

// The widgets one parent holds directly, split into possible captions and things to name. All
// geometry comparisons below are made between these siblings only.
struct Siblings {
    QList<QLabel*> labels;     // shown, with text
    QList<QWidget*> controls;  // every control among the siblings
};

// Only direct children count, so a label and a control in different containers are never paired.
// Windows, explicitly hidden children and labels whose cleaned text is empty are dropped.
Siblings SiblingsOf(const QWidget& parent) {
    Siblings s;
    for (QObject* o : parent.children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || w->isHidden()) continue;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (!Clean(PlainText(*l)).isEmpty()) s.labels << l;
        } else if (IsControl(w)) {
            s.controls << w;
        }
    }
    return s;
}

// True when a control of `s` other than `a` and `b` stands between them in their row.
bool ControlBetween(const Siblings& s, const QWidget* a, const QWidget* b) {
    // left is the right edge of whichever widget lies leftmost and right is the left edge of the
    // other, so the order of a and b does not matter. A third control counts when it shares b's
    // row and its centre lies strictly inside that gap.
    const QRect ra = a->geometry(), rb = b->geometry();
    const int left = std::min(ra.right(), rb.right()), right = std::max(ra.left(), rb.left());
    for (const QWidget* c : s.controls) {
        if (c == a || c == b) continue;
        const QRect rc = c->geometry();
        if (SameRow(rc, rb) && rc.center().x() > left && rc.center().x() < right) return true;
    }
    return false;
}

// The nearest label on the left of `c` in its row; with `direct`, only with no control between.
QLabel* LeftLabel(const Siblings& s, const QWidget* c, bool direct) {
    const QRect rc = c->geometry();
    QLabel* best = nullptr;
    int bestGap = INT_MAX;
    for (QLabel* l : s.labels) {
        const QRect rl = l->geometry();
        // A label qualifies when it shares the row and its centre lies left of the control's left
        // edge. The smallest gap from the label's right edge wins, so the closest caption is
        // chosen, not the first label in the row.
        if (!SameRow(rl, rc) || rl.center().x() >= rc.left()) continue;
        if (direct && ControlBetween(s, l, c)) continue;
        const int gap = rc.left() - rl.right();
        if (gap < bestGap) {
            best = l;
            bestGap = gap;
        }
    }
    return best;
}

// A short label just right of `c` with no control after it in the row: the unit of the value.
QLabel* UnitLabelOf(const Siblings& s, const QWidget* c) {
    const QRect rc = c->geometry();
    // Units must sit within three line heights of the control's right edge.
    const int reach = 3 * c->fontMetrics().height();
    QLabel* best = nullptr;
    int bestGap = INT_MAX;
    for (QLabel* l : s.labels) {
        const QRect rl = l->geometry();
        // Only labels that start at or after the control's right edge count; one pixel of overlap
        // is allowed, so the gap can be −1.
        if (!SameRow(rl, rc) || rl.left() < rc.right() - 1) continue;
        const int gap = rl.left() - rc.right();
        if (gap > reach || gap >= bestGap || ControlBetween(s, c, l)) continue;
        // A longer label is taken for text, not for a unit.
        if (Clean(PlainText(*l)).size() > kMaxUnitLength) continue;
        best = l;
        bestGap = gap;
    }
    if (!best) return nullptr;
    // A label followed closely by another control is that control's caption.
    const QRect rl = best->geometry();
    // So in a row such as "Length [box] Width [box]", "Width" stays the second box's caption
    // instead of becoming the first box's unit.
    for (const QWidget* other : s.controls) {
        if (other == c) continue;
        const QRect ro = other->geometry();
        if (SameRow(ro, rl) && ro.left() >= rl.right() - 1 && ro.left() - rl.right() <= reach) return nullptr;
    }
    return best;
}

// The heading of the column `c` stands in: walking up through controls of the same kind stacked
// in the column, the first label met; nothing when something else comes first.
QLabel* ColumnHeading(const Siblings& s, const QWidget* c) {
    const QWidget* at = c;
    // Each step takes, among the labels and controls that share the current widget's column and
    // whose bottom lies above its top (one pixel of overlap allowed), the one with the lowest
    // bottom, that is, the nearest one above. The 64-step cap bounds the climb.
    for (int guard = 0; guard < 64; ++guard) {
        const QRect ra = at->geometry();
        const QWidget* next = nullptr;
        int nextBottom = INT_MIN;
        auto consider = [&](const QWidget* w) {
            const QRect r = w->geometry();
            if (w == at || r.bottom() > ra.top() + 1 || !SameColumn(r, ra)) return;
            if (r.bottom() > nextBottom) {
                next = w;
                nextBottom = r.bottom();
            }
        };
        for (const QLabel* l : s.labels) consider(l);
        for (const QWidget* w : s.controls) consider(w);
        if (!next) return nullptr;
        // The first label met ends the climb. The cast only restores the non-const pointer held in
        // the labels list.
        if (auto* l = qobject_cast<const QLabel*>(next)) return const_cast<QLabel*>(l);
        at = next;
    }
    return nullptr;
}

// Other controls in the row of `c`: a table of controls rather than a form line.
bool InTableRow(const Siblings& s, const QWidget* c) {
    // Classes are compared through metaObject: two QLineEdits in one row make a table row, but a
    // line edit beside a combo box does not.
    for (const QWidget* other : s.controls)
        if (other != c && other->metaObject() == c->metaObject() && SameRow(other->geometry(), c->geometry()))
            return true;
    return false;
}

QString Join(const QString& caption, QString unit) {
    // A unit in brackets loses them, and a unit the caption already ends with is dropped.
    // Join("Flow", "(gpm)") gives "Flow, gpm"; Join("Flow gpm", "gpm") gives "Flow gpm"; an empty
    // caption gives the unit alone.
    if (unit.startsWith(QLatin1Char('(')) && unit.endsWith(QLatin1Char(')'))) unit = unit.mid(1, unit.size() - 2).trimmed();
    if (unit.isEmpty() || caption.endsWith(unit)) return caption;
    if (caption.isEmpty()) return unit;
    return caption + QStringLiteral(", ") + unit;
}

// Buddies set outside NameControls lack the kAutoBuddy mark. They win over every geometric rule.
QLabel* HandBuddy(const Siblings& s, const QWidget* c) {
    for (QLabel* l : s.labels)
        if (l->buddy() == c && !l->property(kAutoBuddy).toBool()) return l;
    return nullptr;
}

// The name the caption rules give `c`; empty when nothing names it.
QString WorkOutName(QWidget* c, const Siblings& s) {
    // An explicit caption from SetCaption comes first. When a unit label was given, its current
    // text replaces the stored unit text, so a changed unit is picked up on the next pass.
    const QVariant caption = c->property(kCaption);
    if (caption.isValid()) {
        QString unit = c->property(kUnitText).toString();
        if (auto* l = qobject_cast<QLabel*>(c->property(kUnitLabel).value<QObject*>())) unit = Clean(PlainText(*l));
        return Join(caption.toString(), unit);
    }
    QLabel* unit = UnitLabelOf(s, c);
    const QString unitText = unit ? Clean(PlainText(*unit)) : QString();
    if (QLabel* buddy = HandBuddy(s, c)) return Join(Clean(PlainText(*buddy)), unitText);

    // left allows no control between label and control; rowCaption falls back to a label further
    // left in the row. Example: with row caption "Supply" and heading "Temperature", a control in
    // a row of like controls is named "Supply, Temperature".
    QLabel* left = LeftLabel(s, c, true);
    QLabel* heading = ColumnHeading(s, c);
    QLabel* rowCaption = left ? left : LeftLabel(s, c, false);
    QString name;
    // The heading-plus-row form is used in a table row, or when no label sits directly left.
    // Otherwise the direct left label wins, and a lone heading is the last resort.
    if (heading && rowCaption && (InTableRow(s, c) || !left)) {
        QString head = Clean(PlainText(*heading));
        // A unit row under the heading ("Heat pump capacity" over "Btu/hr").
        if (QLabel* above = ColumnHeading(s, heading); above && head.size() <= kMaxUnitLength)
            head = Clean(PlainText(*above)) + QStringLiteral(", ") + head;
        name = Join(Clean(PlainText(*rowCaption)) + QStringLiteral(", ") + head, unitText);
    } else if (left) {
        name = Join(Clean(PlainText(*left)), unitText);
        // A buddy turns '&' into a mnemonic mark: such a label is left as it shows.
        if (!left->buddy() && !left->text().contains(QLatin1Char('&'))) {
            // The kAutoBuddy mark keeps HandBuddy from treating this buddy as hand-set on later
            // passes, so the name keeps following the geometry.
            left->setBuddy(c);
            left->setProperty(kAutoBuddy, true);
        }
    } else if (heading) {
        name = Join(Clean(PlainText(*heading)), unitText);
    }
    return name;
}

// What a button showing only a symbol does.
QString SymbolMeaning(const QString& text) {
    // Matched against the whole trimmed text, so a button reading "< Back" has no symbol meaning
    // and keeps its own words.
    static const QList<std::pair<QString, QString>> meanings = {
        {QStringLiteral("\u25B2"), QStringLiteral("up")},       {QStringLiteral("\u25BC"), QStringLiteral("down")},
        {QStringLiteral("\u25C0"), QStringLiteral("back")},     {QStringLiteral("\u25B6"), QStringLiteral("forward")},
        {QStringLiteral(">>"), QStringLiteral("forward")},      {QStringLiteral("<<"), QStringLiteral("back")},
        {QStringLiteral(">"), QStringLiteral("forward")},       {QStringLiteral("<"), QStringLiteral("back")},
        {QStringLiteral("+"), QStringLiteral("increase")},      {QStringLiteral("-"), QStringLiteral("decrease")},
    };
    for (const auto& [symbol, meaning] : meanings)
        if (text.trimmed() == symbol) return meaning;
    return {};
}

// A button with no words of its own: text-less, or a symbol.
bool NeedsButtonName(const QWidget* w) {
    auto* b = qobject_cast<const QAbstractButton*>(w);
    if (!b) return false;
    const QString t = b->text().trimmed();
    // Buttons with real words are named by their text and are left alone by NameControls.
    return t.isEmpty() || !SymbolMeaning(t).isEmpty();
}

// A button beside a named control acts on it: "<control>, down"; a text-less one opens the
// control's choices.
QString ButtonBesideName(QWidget* button, const Siblings& s) {
    // Only called with buttons collected through NeedsButtonName, which explains the cast.
    const QString meaning = SymbolMeaning(static_cast<QAbstractButton*>(button)->text());
    const QRect rb = button->geometry();
    // A button acts on a neighbour only when the neighbour lies within one line height of it.
    const int reach = button->fontMetrics().height();
    const QWidget* best = nullptr;
    int bestGap = INT_MAX;
    for (QWidget* c : s.controls) {
        // Other nameless buttons are skipped, and so are controls with no name yet. Because
        // NameControls names buttons last, the names given earlier in the same pass count here.
        if (c == button || NeedsButtonName(c) || ControlName(*c).isEmpty()) continue;
        const QRect rc = c->geometry();
        if (!SameRow(rc, rb)) continue;
        // The gap is measured to whichever side the control lies on; overlapping widgets give a
        // negative gap and are skipped.
        const int gap = rc.right() < rb.left() ? rb.left() - rc.right() : rc.left() - rb.right();
        if (gap < 0 || gap > reach || gap >= bestGap) continue;
        best = c;
        bestGap = gap;
    }
    if (!best) {
        if (meaning.isEmpty()) return {};
        // With no neighbour, a symbol gets its meaning capitalised ("+" gives "Increase"), while a
        // text-less button is left without a name.
        return meaning.left(1).toUpper() + meaning.mid(1);
    }
    // Example: "▼" beside a box named "Zone" gives "Zone, down"; a text-less button there gives
    // "Zone, choices".
    return ControlName(*best) + QStringLiteral(", ") + (meaning.isEmpty() ? QStringLiteral("choices") : meaning);
}

void SetAutoName(QWidget* c, const QString& name) {
    if (name.isEmpty()) return;
    // The automatic name is recorded before it is applied, so NamedByHand can recognise it on the
    // next pass. An empty name never clears an existing one.
    c->setProperty(kAutoName, name);
    if (c->accessibleName() != name) c->setAccessibleName(name);
}

// Names set by hand are kept.
bool NamedByHand(const QWidget* c) {
    // A non-empty accessible name that differs from the last automatic one counts as hand-set.
    // From then on every pass leaves that control alone.
    return !c->accessibleName().isEmpty() && c->accessibleName() != c->property(kAutoName).toString();
}

// ---- the combo box --------------------------------------------------------------------------

// The stock interface of a combo box reports the current item as the box's name on this
// platform; this one reports the box's name (set, or its buddy label) and the item as its value.
class AccessibleComboBox : public QAccessibleWidget {
public:
    explicit AccessibleComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QComboBox* Box() const { return static_cast<QComboBox*>(object()); }

    // The popup view is always child 0. The line edit is child 1 only while the box is editable
    // and has one.
    int childCount() const override { return Box()->isEditable() && Box()->lineEdit() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0) return QAccessible::queryAccessibleInterface(Box()->view());
        if (index == 1 && Box()->isEditable() && Box()->lineEdit())
            return QAccessible::queryAccessibleInterface(Box()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        if (child->object() == Box()->view()) return 0;
        if (Box()->isEditable() && child->object() == Box()->lineEdit()) return 1;
        return -1;
    }
    // Hit testing is not offered for the combo box's parts.
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    // The value is what the box shows: the editor's text when the box is editable, otherwise the
    // current item. The name and every other text come from QAccessibleWidget.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return Box()->isEditable() && Box()->lineEdit() ? Box()->lineEdit()->text() : Box()->currentText();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        // Expanded exactly while the popup list is visible.
        s.expanded = Box()->view() && Box()->view()->isVisible();
        s.editable = Box()->isEditable();
        return s;
    }
    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        // Both actions open the popup.
        if (action == showMenuAction() || action == pressAction()) Box()->showPopup();
        else QAccessibleWidget::doAction(action);
    }
};

// ---- the grid as a table --------------------------------------------------------------------

class AccessibleGrid;

// The tab `w` stands on, else its window's title, followed by `kind` (" table").
QString PlaceName(QWidget* w, const QString& kind) {
    // Walks up from w. A widget that is a page of a QTabWidget (its parent being the tab widget's
    // stack) is named by its tab text; otherwise the first window or ChildForm met gives its
    // title. A grid on the tab "Loads" reads "Loads table".
    for (; w; w = w->parentWidget()) {
        if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget()))
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) {
                const int i = tabs->indexOf(w);
                if (i >= 0) return Clean(tabs->tabText(i)) + kind;
            }
        if (w->isWindow() || qobject_cast<ChildForm*>(w)) return Clean(w->windowTitle()) + kind;
    }
    // When no window is met, only the kind is left, for example "table".
    return kind.trimmed();
}

// ---- charts ---------------------------------------------------------------------------------

// A number of the chart's data as it reads.
QString Number(const QString& cell) { return cell.trimmed(); }

// One line about a chart's data (the tab-separated table it copies): how many points over what
// range, and where each series peaks.
QString DataSummary(const QString& tsv) {
    // Example: "Time\tA\tB\n0\t1\t5\n1\t3\t2" gives "2 points, Time from 0 to 1; A: peak 3 at 1;
    // B: peak 5 at 0".
    QStringList lines = tsv.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A text needs a header and at least one row, and the header needs at least one series column,
    // or no summary is given.
    if (lines.size() < 2) return {};
    const QStringList header = lines.takeFirst().split(QLatin1Char('\t'));
    if (header.size() < 2) return {};
    QList<QStringList> rows;
    for (const QString& l : std::as_const(lines)) {
        const QStringList cells = l.split(QLatin1Char('\t'));
        if (cells.size() == header.size()) rows << cells;
        else break;   // a second table follows
    }
    if (rows.isEmpty()) return {};
    QString out = QStringLiteral("%1 points, %2 from %3 to %4").arg(rows.size()).arg(header[0], Number(rows.first()[0]), Number(rows.last()[0]));
    constexpr int kSeriesTold = 4;
    // At most four series are described; the rest are counted, so six value columns add "; 2 more
    // series".
    for (int c = 1; c < header.size() && c <= kSeriesTold; ++c) {
        int best = -1;
        double top = 0;
        for (int r = 0; r < rows.size(); ++r) {
            bool ok = false;
            const double v = rows[r][c].toDouble(&ok);
            // Cells that do not parse as numbers are skipped. Ties keep the earlier row because
            // the comparison is strict.
            if (ok && (best < 0 || v > top)) {
                best = r;
                top = v;
            }
        }
        if (best >= 0)
            out += QStringLiteral("; %1: peak %2 at %3").arg(header[c].trimmed(), Number(rows[best][c]), Number(rows[best][0]));
    }
    if (header.size() - 1 > kSeriesTold) out += QStringLiteral("; %1 more series").arg(header.size() - 1 - kSeriesTold);
    return out;
}

// A drawing: a chart when it carries data, named after its title or where it stands, described
// by its data.
class AccessibleChart : public QAccessibleWidget {
public:
    explicit AccessibleChart(DrawingSurface* s) : QAccessibleWidget(s, QAccessible::Graphic) {}
    DrawingSurface* S() const { return static_cast<DrawingSurface*>(object()); }
    // ChartRoot gives the surface that stands for the whole chart. Only that surface gets the
    // chart role, name and description; the surfaces inside it keep the stock texts.
    bool IsRoot() const { return &ChartRoot(*S()) == S(); }

    QAccessible::Role role() const override {
        return IsRoot() && !ChartText(*S()).isEmpty() ? QAccessible::Chart : QAccessible::Graphic;
    }
    QString text(QAccessible::Text t) const override {
        QString s = QAccessibleWidget::text(t);
        // A name or description set on the widget itself always wins.
        if (!s.isEmpty() || !IsRoot()) return s;
        if (t == QAccessible::Name) {
            const QString title = S()->property("orvaneChartTitle").toString();
            return title.isEmpty() ? PlaceName(S(), QStringLiteral(" chart")) : title;
        }
        if (t == QAccessible::Description) return DataSummary(ChartText(*S()));
        return s;
    }
};

// One cell of a grid (the first cell of a merged range stands for the range).  Fixed rows are
// column headings, fixed columns row headings.
class AccessibleGridCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // Cells are not QObjects, so object() is null. The QPointer makes the cell invalid once the
    // grid is deleted.
    AccessibleGridCell(Grid* grid, int row, int col) : grid_(grid), row_(row), col_(col) {}

    // Indices are checked against the grid's current size, so a cell turns invalid when the grid
    // shrinks below it.
    bool isValid() const override { return grid_ && row_ < grid_->Rows() && col_ < grid_->Cols(); }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(grid_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        // Name and Value both report the cell's text; every other text is empty.
        if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value)) return {};
        return grid_->TextMatrix(row_, col_);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect r = grid_->CellRect(row_, col_);
        // CellRect is in viewport coordinates and is mapped to screen coordinates. An empty cell
        // rectangle gives an empty screen rectangle, and state() marks such a cell invisible and
        // offscreen.
        return r.isEmpty() ? QRect() : QRect(grid_->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override {
        // Fixed rows are tested first, so a corner cell in both a fixed row and a fixed column
        // reads as a column header.
        if (row_ < grid_->FixedRows()) return QAccessible::ColumnHeader;
        if (col_ < grid_->FixedCols()) return QAccessible::RowHeader;
        return QAccessible::Cell;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        if (isValid() && grid_->CellRect(row_, col_).isEmpty()) s.invisible = s.offscreen = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override { return col_; }
    int rowIndex() const override { return row_; }
    // A merged range reports its width and height as the extents; an invalid cell reports 1.
    int columnExtent() const override { return isValid() ? grid_->MergedRange(row_, col_).width() : 1; }
    int rowExtent() const override { return isValid() ? grid_->MergedRange(row_, col_).height() : 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QPointer<Grid> grid_;
    int row_, col_;
};

// The grid: a read-only table, named after the page or window it stands on.
class AccessibleGrid : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit AccessibleGrid(Grid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
    ~AccessibleGrid() override {
        // Cell interfaces are registered with QAccessible by id; the grid's interface deletes them
        // when it goes.
        for (QAccessible::Id id : std::as_const(cells_)) QAccessible::deleteAccessibleInterface(id);
    }

    Grid* G() const { return static_cast<Grid*>(object()); }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && s.isEmpty()) s = PlaceName(G(), QStringLiteral(" table"));
        if (t == QAccessible::Description && s.isEmpty())
            s = QStringLiteral("Table, %1 rows, %2 columns").arg(G()->Rows()).arg(G()->Cols());
        return s;
    }
    // Children are the cells in row-major order: with 5 columns, index 12 is row 2, column 2.
    int childCount() const override { return G()->Rows() * G()->Cols(); }
    QAccessibleInterface* child(int index) const override {
        const int cols = G()->Cols();
        if (index < 0 || cols == 0 || index >= childCount()) return nullptr;
        return cellAt(index / cols, index % cols);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child || child->role() == QAccessible::Table) return -1;
        auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
        return cell ? cell->rowIndex() * G()->Cols() + cell->columnIndex() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // Scans every cell until one contains the point, so the cost grows with rows times
        // columns.
        const QPoint p = G()->viewport()->mapFromGlobal(QPoint(x, y));
        for (int r = 0; r < G()->Rows(); ++r)
            for (int c = 0; c < G()->Cols(); ++c)
                if (G()->CellRect(r, c).contains(p)) return cellAt(r, c);
        return nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int col) const override {
        if (row < 0 || col < 0 || row >= G()->Rows() || col >= G()->Cols()) return nullptr;
        // The row goes in the high 32 bits and the column in the low bits: row 3, column 7 gives
        // (3 << 32) | 7.
        const qint64 key = (qint64(row) << 32) | qint64(col);
        // A cached cell is reused only while its id still resolves to a valid interface; otherwise
        // a new cell is registered under the same key.
        if (auto it = cells_.constFind(key); it != cells_.constEnd())
            if (QAccessibleInterface* cell = QAccessible::accessibleInterface(it.value()); cell && cell->isValid())
                return cell;
        auto* cell = new AccessibleGridCell(G(), row, col);
        cells_[key] = QAccessible::registerAccessibleInterface(cell);
        return cell;
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    // Joins the texts of the fixed rows in this column and drops repeats, as a merged heading
    // gives: fixed rows "Supply", "Supply", "°F" give "Supply °F".
    QString columnDescription(int column) const override {
        QStringList parts;
        for (int r = 0; r < G()->FixedRows(); ++r)
            if (const QString t = G()->TextMatrix(r, column).simplified(); !t.isEmpty() && !parts.contains(t)) parts << t;
        return parts.join(QLatin1Char(' '));
    }
    QString rowDescription(int row) const override {
        QStringList parts;
        for (int c = 0; c < G()->FixedCols(); ++c)
            if (const QString t = G()->TextMatrix(row, c).simplified(); !t.isEmpty() && !parts.contains(t)) parts << t;
        return parts.join(QLatin1Char(' '));
    }
    // Nothing in the grid can be selected through this interface, so every selection query is
    // empty and every select call reports failure.
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return G()->Cols(); }
    int rowCount() const override { return G()->Rows(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    // Mutable because the const cellAt fills the cache.
    mutable QHash<qint64, QAccessible::Id> cells_;
};

QList<QAccessibleInterface*> AccessibleGridCell::columnHeaderCells() const {
    QList<QAccessibleInterface*> out;
    // Header cells and invalid cells have no column headers. Any other cell gets one header per
    // fixed row of its column, taken through the grid's cell cache.
    if (!isValid() || row_ < grid_->FixedRows()) return out;
    auto* table = parent()->tableInterface();
    for (int r = 0; r < grid_->FixedRows(); ++r) out << table->cellAt(r, col_);
    return out;
}

QList<QAccessibleInterface*> AccessibleGridCell::rowHeaderCells() const {
    QList<QAccessibleInterface*> out;
    // Likewise, one row header per fixed column of the cell's row.
    if (!isValid() || col_ < grid_->FixedCols()) return out;
    auto* table = parent()->tableInterface();
    for (int c = 0; c < grid_->FixedCols(); ++c) out << table->cellAt(row_, c);
    return out;
}

// Chosen by the class name Qt reports. Returning null for any other class leaves Qt to use its
// stock interface.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    if (className == QLatin1String("QComboBox")) return new AccessibleComboBox(static_cast<QComboBox*>(object));
    if (className == QLatin1String("ui::Grid")) return new AccessibleGrid(static_cast<Grid*>(object));
    if (className == QLatin1String("ui::DrawingSurface"))
        return new AccessibleChart(static_cast<DrawingSurface*>(object));
    return nullptr;
}

// ---- the focus ring -------------------------------------------------------------------------

// Dark blue: 8.6:1 on white, 6.7:1 on the grey of a window's background.
const QColor kFocusRingColor(0x0B, 0x4F, 0x9C);
constexpr qreal kFocusRingWidth = 2.0;

// Paints the focus ring over the focused control, inside its edge, after the control has painted
// itself (a frame widget of its own beside the control would join the parent's focus chain).  A
// scrolling view paints on its viewport, which takes the ring there.
class FocusRing : public QObject {
public:
    explicit FocusRing(QObject* parent) : QObject(parent) {}

    // The old surface loses the filter and is repainted so its ring disappears. A scroll area's
    // ring goes on its viewport, which is the widget that actually paints.
    void Follow(QWidget* now) {
        if (surface_) {
            surface_->removeEventFilter(this);
            surface_->update();
        }
        surface_ = nullptr;
        if (!now) return;
        QWidget* surface = now;
        if (auto* area = qobject_cast<QAbstractScrollArea*>(now)) surface = area->viewport();
        surface_ = surface;
        surface->installEventFilter(this);
        surface->update();
    }
    QWidget* Surface() const { return surface_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // painting_ stops the re-sent paint event from reaching this branch again.
        if (watched != surface_ || e->type() != QEvent::Paint || painting_) return false;
        // The control (and any filter of its own, such as a scrolling view's) paints first.
        painting_ = true;
        // The control paints first through this re-sent event, and the ring is drawn over it.
        // Returning true keeps the original event from being delivered a second time.
        QCoreApplication::sendEvent(watched, e);
        painting_ = false;
        QPainter p(surface_);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kFocusRingColor, kFocusRingWidth));
        p.setBrush(Qt::NoBrush);
        // Insetting by half the pen width keeps the whole stroke inside the widget's rectangle.
        const qreal inset = kFocusRingWidth / 2;
        p.drawRoundedRect(QRectF(surface_->rect()).adjusted(inset, inset, -inset, -inset), 2, 2);
        return true;
    }

private:
    // A QPointer, so a surface deleted while it holds the ring is never touched again.
    QPointer<QWidget> surface_;
    bool painting_ = false;
};

bool IsCopyDataKey(const QKeyEvent& k) {
    // Only the keypad flag is ignored: adding Alt or Meta to Ctrl+Shift+C does not count as the
    // copy key.
    return k.key() == Qt::Key_C && (k.modifiers() & ~Qt::KeypadModifier) == (Qt::ControlModifier | Qt::ShiftModifier);
}

// The chart a key pressed in `w` is about: the chart holding the focus, else the largest chart
// with data showing on the window.
DrawingSurface* ChartFor(QWidget* w) {
    // A key pressed inside a chart belongs to that chart's root surface.
    for (QWidget* p = w; p; p = p->parentWidget())
        if (auto* s = qobject_cast<DrawingSurface*>(p)) return &ChartRoot(*s);
    QWidget* form = w;
    while (form && !qobject_cast<ChildForm*>(form) && !form->isWindow()) form = form->parentWidget();
    if (!form) return nullptr;
    DrawingSurface* best = nullptr;
    for (DrawingSurface* s : form->findChildren<DrawingSurface*>()) {
        // Surfaces not visible within the form, such as those on hidden tabs, are skipped, and
        // among the rest the root with the largest area wins.
        if (!s->isVisibleTo(form)) continue;
        DrawingSurface& root = ChartRoot(*s);
        if (ChartText(root).isEmpty()) continue;
        if (!best || root.width() * root.height() > best->width() * best->height()) best = &root;
    }
    return best;
}

// Names controls when their form shows and moves the focus ring with the focus.
class Watcher : public QObject {
public:
    explicit Watcher(QObject* parent) : QObject(parent) {}

    void FocusChanged(QWidget*, QWidget* now) {
        // No ring for windows, for widgets inside popups, or for widgets that never take the
        // focus; for those the ring is simply removed.
        const bool ringed = now && !now->isWindow() && now->window()->windowType() != Qt::Popup &&
                            now->focusPolicy() != Qt::NoFocus;
        ring_.Follow(ringed ? now : nullptr);
    }
    QWidget* RingSurface() const { return ring_.Surface(); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // The key is consumed only when a chart was found and CopyChartData reports success;
        // otherwise it travels on as usual.
        if (e->type() == QEvent::KeyPress && watched->isWidgetType() && IsCopyDataKey(*static_cast<QKeyEvent*>(e))) {
            if (DrawingSurface* chart = ChartFor(static_cast<QWidget*>(watched)); chart && CopyChartData(*chart)) {
                e->accept();
                return true;
            }
        }
        // A Show on any widget queues its enclosing ChildForm. The climb stops at the first
        // window, so widgets outside any form are ignored.
        if (e->type() == QEvent::Show && watched->isWidgetType()) {
            for (QWidget* w = static_cast<QWidget*>(watched); w; w = w->parentWidget()) {
                if (auto* form = qobject_cast<ChildForm*>(w)) {
                    Queue(form);
                    break;
                }
                if (w->isWindow()) break;
            }
        }
        return QObject::eventFilter(watched, e);
    }

private:
    void Queue(ChildForm* form) {
        // Repeated Show events of one form's widgets collapse into a single pending pass. The pass
        // runs later from the event loop, not inside the filter.
        if (pending_.contains(form)) return;
        pending_.insert(form);
        // The guard skips the pass when the form is deleted first; the raw pointer is still
        // removed from pending_.
        QPointer<ChildForm> guard(form);
        QMetaObject::invokeMethod(
            this,
            [this, guard, form] {
                pending_.remove(form);
                if (guard) NameControls(*guard);
            },
            Qt::QueuedConnection);
    }

    QSet<ChildForm*> pending_;
    // The ring has no Qt parent; it lives and dies with the watcher.
    FocusRing ring_{nullptr};
};

} // namespace

void SetCaption(QWidget& control, const QString& caption, const QLabel* unit, const QString& unitText) {
    // The caption is stored cleaned and the name is applied at once unless it was set by hand.
    // Later NameControls passes rebuild the name through WorkOutName, which also picks up the unit
    // label's current text.
    control.setProperty(kCaption, Clean(caption));
    control.setProperty(kUnitLabel, QVariant::fromValue<QObject*>(const_cast<QLabel*>(unit)));
    control.setProperty(kUnitText, unitText.trimmed());
    if (!NamedByHand(&control)) SetAutoName(&control, Join(Clean(caption), unitText.trimmed()));
}

// The name here is simply the widget's accessible name, whoever set it.
QString ControlName(const QWidget& control) { return control.accessibleName(); }

void NameControls(QWidget& root) {
    // Collects each distinct parent that holds a control, so each parent's siblings are gathered
    // once.
    QList<QWidget*> parents;
    for (QWidget* w : root.findChildren<QWidget*>())
        if (IsControl(w) && w->parentWidget() && !parents.contains(w->parentWidget())) parents << w->parentWidget();
    for (QWidget* parent : parents) {
        // Geometry means something only once the parent has been laid out and shown.
        if (!parent->isVisible()) continue;
        const Siblings s = SiblingsOf(*parent);
        QList<QWidget*> buttons;
        for (QWidget* c : s.controls) {
            // Hand-named controls are left alone. Controls with a caption are renamed from it on
            // every pass and skip the geometric rules.
            if (NamedByHand(c) || c->property(kCaption).isValid()) {
                if (!NamedByHand(c)) SetAutoName(c, WorkOutName(c, s));
                continue;
            }
            // Buttons with words keep their own text as their name; nameless and symbol buttons
            // wait until their neighbours have names.
            if (qobject_cast<QAbstractButton*>(c)) {
                if (NeedsButtonName(c)) buttons << c;
                continue;
            }
            QString name = WorkOutName(c, s);
            // A slider and a box beside it that show the same quantity are told apart.
            if (qobject_cast<QAbstractSlider*>(c) && !name.isEmpty()) name += QStringLiteral(" slider");
            SetAutoName(c, name);
        }
        // Buttons come last so that ButtonBesideName can read the names just given to the controls
        // beside them.
        for (QWidget* b : buttons) SetAutoName(b, ButtonBesideName(b, s));
    }
}

namespace {
// Parented to qApp; the QPointer turns null once the watcher is deleted.
QPointer<Watcher> watcher;
} // namespace

QColor FocusRingColor() { return kFocusRingColor; }

// With no watcher installed, there is no surface to report.
QWidget* FocusRingSurface() { return watcher ? watcher->RingSurface() : nullptr; }

void InstallAccessibility() {
    // A second call does nothing, so the factory and filter are installed at most once.
    if (watcher) return;
    QAccessible::installFactory(Factory);
    watcher = new Watcher(qApp);
    qApp->installEventFilter(watcher);
    // The watcher is the connection's context, so the connection ends when the watcher is deleted.
    QObject::connect(qApp, &QApplication::focusChanged, watcher,
                     [w = watcher.data()](QWidget* old, QWidget* now) { w->FocusChanged(old, now); });
}

} // namespace ui
