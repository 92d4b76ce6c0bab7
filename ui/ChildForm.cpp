#include "ui/ChildForm.h"

#include "core/Globals.h"
#include "ui/FormHelpers.h"

#include <QEvent>

void ChildForm::NoteUnitsShown() {
    tracksUnits_ = true;
    unitsShown_ = UseSIUnits;
}

bool ChildForm::event(QEvent* e) {
    if (fixedFrame_ && e->type() == QEvent::ParentChange) ui::FixSubWindowFrame(*this);
    return QWidget::event(e);
}

void ChildForm::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (tracksUnits_ && unitsShown_ != UseSIUnits) PutDataIntoForm();
    if (fixedFrame_) ui::FixSubWindowSize(*this);
}
