#include "ui/ChildForm.h"

#include "core/Globals.h"
#include "ui/FormHelpers.h"

#include <QEvent>
#include <QVariant>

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

bool ChildForm::event(QEvent* e) {
    if (fixedFrame_ && e->type() == QEvent::ParentChange) ui::FixSubWindowFrame(*this);
    const bool handled = QWidget::event(e);
    // Moved to a screen of another ratio: the drawings are made again at the new ratio as soon as
    // every surface has taken it up (they get the same event after the form), instead of showing
    // their old pictures stretched.
    if (e->type() == QEvent::ScreenChangeInternal) {
        const qreal drawn = property(kRatioDrawn).toReal();
        if (drawn > 0 && drawn != devicePixelRatioF() && !property(kRedrawPosted).toBool()) {
            setProperty(kRedrawPosted, true);
            QMetaObject::invokeMethod(this, [this] {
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
    if (property(kRatioDrawn).toReal() == 0) setProperty(kRatioDrawn, devicePixelRatioF());
    if (tracksUnits_ && unitsShown_ != UseSIUnits) PutDataIntoForm();
    if (fixedFrame_) ui::FixSubWindowSize(*this);
}
