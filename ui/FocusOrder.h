// Tab order by layout: the controls of a form in reading order - top to bottom, left to right,
// the controls of one container (group box, tab page, frame) kept together in the container's
// place.  For screens whose controls are created in an order other than the one they are shown.
#pragma once

class QWidget;

namespace ui {

// Sets the tab order of every focusable control under `root` by the geometry the controls have
// now (hidden tab pages included: their layouts are brought up to date first).
void OrderFocusByLayout(QWidget* root);

// Marks a container whose controls the form has put in an order of its own (controls placed
// freely over a drawing): the container keeps that order and takes its place as one block.
void KeepFocusOrder(QWidget* container);

} // namespace ui
