/*
 * Builds the "caption: value" lines that head a print of a form, and keeps a child form's drawings
 * and units current when it is shown or moved between screens. LabelledInputs first gathers every
 * visible label with a caption, then walks every visible widget, turning check boxes, chosen
 * option buttons and editable inputs that have a naming label into lines, and sorts them into
 * reading order without duplicates. event and showEvent share two dynamic properties of the form:
 * the device pixel ratio its drawings were made at, recorded on first show, and a flag saying a
 * queued redraw is already pending.
 */
#include "ui/ChildForm.h"

#include "core/Globals.h"
#include "ui/FormHelpers.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextDocumentFragment>
#include <QVariant>

#include <algorithm>
#include <vector>

namespace ui {

namespace {

// Rich text goes through an HTML fragment so tags drop out; whitespace is collapsed and every '&'
// and trailing colon removed, so "&Altitude::" gives "Altitude".
QString plainCaption(const QLabel& l) {
    QString t = l.textFormat() == Qt::PlainText ? l.text() : QTextDocumentFragment::fromHtml(l.text()).toPlainText();
    t = t.simplified().remove(QLatin1Char('&'));
    while (t.endsWith(QLatin1Char(':'))) t.chop(1);
    return t;
}

// The label that names `input`: its buddy, else the nearest label ending just left of it on the
// same row, else one just above it that overlaps it sideways.
const QLabel* captionOf(const QWidget& form, const QWidget& input, const std::vector<const QLabel*>& labels) {
    // A buddy wins over any label found by position.
    for (const QLabel* l : labels)
        if (l->buddy() == &input) return l;
    // Both rectangles are in form coordinates, so a label and an input inside different containers
    // can still be compared.
    const QRect r(input.mapTo(&form, QPoint(0, 0)), input.size());
    const QLabel* best = nullptr;
    int bestDistance = 0;
    for (const QLabel* l : labels) {
        const QRect lr(l->mapTo(&form, QPoint(0, 0)), l->size());
        int distance = -1;
        const bool sameRow = lr.center().y() >= r.top() && lr.center().y() <= r.bottom();
        // The label's vertical centre must lie within the input's rows, its right edge at most 4
        // pixels past the input's left edge, and the gap under 200 pixels; the distance is that
        // horizontal gap.
        if (sameRow && lr.right() <= r.left() + 4 && r.left() - lr.right() < 200) distance = r.left() - lr.right();
        const bool above = lr.bottom() <= r.top() + 2 && r.top() - lr.bottom() < 12 && lr.left() < r.right() && lr.right() > r.left();
        // Labels above score 1000 plus their vertical gap, so any label on the same row beats one
        // above: a label 30 pixels to the left scores 30, one 5 pixels above scores 1005.
        if (distance < 0 && above) distance = 1000 + r.top() - lr.bottom();
        // The strict comparison keeps the first label found when two score the same.
        if (distance >= 0 && (!best || distance < bestDistance)) {
            best = l;
            bestDistance = distance;
        }
    }
    return best;
}

// Any other widget gives an empty value, which the caller treats as having nothing to report.
QString valueOf(const QWidget& w) {
    if (auto* e = qobject_cast<const QLineEdit*>(&w)) return e->text().simplified();
    if (auto* c = qobject_cast<const QComboBox*>(&w)) return c->currentText().simplified();
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(&w)) return s->text().simplified();
    if (auto* s = qobject_cast<const QAbstractSlider*>(&w)) return QString::number(s->value());
    return {};
}

// A scroll bar of a table or text pane is no input.
bool insideScrollArea(const QWidget& form, const QWidget& w) {
    // The walk stops at the form, so a scroll area that holds the form itself does not count.
    for (const QWidget* p = w.parentWidget(); p && p != &form; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p)) return true;
    return false;
}

} // namespace

QStringList LabelledInputs(const QWidget& form, int limit) {
    // Visible to the form means visible whenever the form is, so widgets on a tab that is not on
    // show are left out.
    auto shown = [&form](const QWidget* w) { return w->isVisibleTo(&form); };
    std::vector<const QLabel*> labels;
    for (const QLabel* l : form.findChildren<QLabel*>())
        if (shown(l) && !plainCaption(*l).isEmpty()) labels.push_back(l);
    struct Item {
        QPoint at;
        QString line;
    };
    std::vector<Item> items;
    for (const QWidget* w : form.findChildren<QWidget*>()) {
        if (!shown(w)) continue;
        QString line;
        // A check box always gives yes or no; an option button only when it is chosen, prefixed by
        // the title of a group box that is its direct parent; other buttons give no line, and
        // neither does any button without text.
        if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
            const QString text = b->text().simplified().remove(QLatin1Char('&'));
            if (qobject_cast<const QCheckBox*>(b)) {
                line = text + (b->isChecked() ? QStringLiteral(": yes") : QStringLiteral(": no"));
            } else if (qobject_cast<const QRadioButton*>(b) && b->isChecked()) {
                auto* group = qobject_cast<const QGroupBox*>(b->parentWidget());
                line = group && !group->title().isEmpty() ? group->title().remove(QLatin1Char('&')) + QStringLiteral(": ") + text : text;
            }
            if (text.isEmpty()) line.clear();
        } else {
            // A line edit that is the editor inside a spin box or combo box is skipped, since its
            // parent is reported itself; read-only line edits are skipped too.
            const bool input = (qobject_cast<const QLineEdit*>(w) && !static_cast<const QLineEdit*>(w)->isReadOnly() &&
                                !qobject_cast<const QAbstractSpinBox*>(w->parentWidget()) && !qobject_cast<const QComboBox*>(w->parentWidget())) ||
                               qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
                               qobject_cast<const QAbstractSlider*>(w);
            if (!input || insideScrollArea(form, *w)) continue;
            const QString value = valueOf(*w);
            const QLabel* caption = captionOf(form, *w, labels);
            if (value.isEmpty() || !caption) continue;
            line = plainCaption(*caption) + QStringLiteral(": ") + value;
        }
        if (!line.isEmpty()) items.push_back({w->mapTo(&form, QPoint(0, 0)), line});
    }
    // Positions are banded by 8 pixels of height: y 100 and 103 fall in the same band and are
    // ordered by x, while 103 and 104 fall in different bands and are ordered by y.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.at.y() / 8 != b.at.y() / 8 ? a.at.y() < b.at.y() : a.at.x() < b.at.x();
    });
    QStringList out;
    // Duplicate lines are dropped without counting towards the limit; a limit of zero or less
    // gives an empty list.
    for (const Item& i : items) {
        if (out.size() >= limit) break;
        if (!out.contains(i.line)) out << i.line;
    }
    return out;
}

} // namespace ui

QStringList ChildForm::InputSummary() const { return ui::LabelledInputs(*this); }

// showEvent compares the recorded unit system with the one in force to decide whether to
// redisplay.
void ChildForm::NoteUnitsShown() {
    tracksUnits_ = true;
    unitsShown_ = UseSIUnits;
}

namespace {

// The device pixel ratio the form's drawings were made at, and whether their redraw is on its way
// (kept as properties of the form).
constexpr char kRatioDrawn[] = "orvaneRatioDrawn";
constexpr char kRedrawPosted[] = "orvaneRedrawPosted";

} // namespace

// The frame is fixed on each parent change, which is when the main window puts the form into its
// sub-window.
bool ChildForm::event(QEvent* e) {
    if (fixedFrame_ && e->type() == QEvent::ParentChange) ui::FixSubWindowFrame(*this);
    const bool handled = QWidget::event(e);
    // Moved to a screen of another ratio: the drawings are made again at the new ratio as soon as
    // every surface has taken it up (they get the same event after the form), instead of showing
    // their old pictures stretched.
    if (e->type() == QEvent::ScreenChangeInternal) {
        const qreal drawn = property(kRatioDrawn).toReal();
        // A ratio of zero means the form was never shown, so there is nothing drawn to redo; the
        // pending flag lets only one redraw be queued however many screen changes arrive.
        if (drawn > 0 && drawn != devicePixelRatioF() && !property(kRedrawPosted).toBool()) {
            setProperty(kRedrawPosted, true);
            QMetaObject::invokeMethod(this, [this] {
                // The flag is cleared and the new ratio recorded before redrawing, so a later
                // screen change can queue its own redraw.
                setProperty(kRedrawPosted, false);
                setProperty(kRatioDrawn, devicePixelRatioF());
                RedrawDrawings();
            }, Qt::QueuedConnection);
        }
    }
    return handled;
}

void ChildForm::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Only the first show records the ratio; after that, only a screen change updates it.
    if (property(kRatioDrawn).toReal() == 0) setProperty(kRatioDrawn, devicePixelRatioF());
    // The redisplay happens only for forms that track units and whose units changed while they
    // were hidden.
    if (tracksUnits_ && unitsShown_ != UseSIUnits) PutDataIntoForm();
    if (fixedFrame_) ui::FixSubWindowSize(*this);
}
