// What a screen reader and a keyboard user get from every screen without code of their own.
//
// Names: every input box, list, slider, button and result box is named after the caption the user
// sees beside it and the unit shown after it ("Indoor temperature, °F").  NameControls finds the
// caption among the control's sibling labels: the nearest label on its left in the same row, or,
// in a table of controls, the row's caption and the column's heading above; the unit is a short
// label just right of the control.  A caption found beside a control becomes that label's buddy.
// Names are worked out again whenever the form (or one of its pages) is shown, so they follow a
// unit switch (the main window shows the windows again after redisplaying them).  Controls whose
// caption is drawn rather than a label, or ambiguous, get theirs through SetCaption.
//
// Focus: one focus ring follows the focused control of the whole program, drawn in a strong
// colour just inside the control's edge, over what the control paints, charts included.
#pragma once
#include <QColor>
#include <QString>

class QLabel;
class QWidget;

namespace ui {

// Names `control` "caption, unit": `unit` is read whenever the name is worked out (a unit label
// that changes with the unit system), `unitText` is fixed unit text.  Takes precedence over the
// caption NameControls would find.
void SetCaption(QWidget& control, const QString& caption, const QLabel* unit = nullptr,
                const QString& unitText = {});

// Names every control under `root` as described above.  Names set by hand (setAccessibleName)
// are left alone.
void NameControls(QWidget& root);

// The accessible name as set by NameControls / SetCaption or by hand (empty when none).
QString ControlName(const QWidget& control);

// The widget the focus ring is painted on now (the focused control, or its viewport); null when
// none.
QWidget* FocusRingSurface();
// The ring's colour.
QColor FocusRingColor();

// Installs, once, the combo-box interface that reports the box's name (the stock one reports its
// current item as its name on this platform), the pass that names the controls of each form when
// it is shown, and the focus ring.
void InstallAccessibility();

} // namespace ui
