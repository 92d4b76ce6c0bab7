// Base of every child window of the main frame.  The main window keeps one instance per menu
// command, hosts it in its multiple-document area and, after a unit switch, calls
// PutDataIntoForm / Form_Resize by form name.
#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>

namespace ui {
// The inputs of `form` that are visible in its current tab, in reading order (top to bottom, left
// to right), each as "caption: value": text boxes that can be edited, lists, spin boxes and
// sliders with the label that names them (their buddy, else the label just left of or above
// them), ticked boxes and chosen option buttons.  At most `limit` lines.
QStringList LabelledInputs(const QWidget& form, int limit = 12);
} // namespace ui

class ChildForm : public QWidget {
    Q_OBJECT
public:
    // formName is the class name the main window dispatches on ("frmTable", "frmEditBuilding", ...).
    explicit ChildForm(const char* formName, QWidget* parent = nullptr) : QWidget(parent), formName_(formName) {}

    const QString& FormName() const { return formName_; }

    // Help topic opened by F1 inside this window; set by the command that opens it.
    int HelpContextID = 0;

    // Redisplay every unit-dependent value in the units now in force.
    virtual void PutDataIntoForm() {}
    // Lay the controls out for the current size and redraw the drawings.
    virtual void Form_Resize() {}
    // Draw every drawing again as it stands, without stepping or recalculating anything (a copy,
    // print or export redirects the drawings to its own device and calls this).
    virtual void RedrawDrawings() { Form_Resize(); }
    // The window became the active child (results screens recalculate here).
    virtual void Form_Activate() {}
    // What produced the results on screen, as a few "caption: value" lines for the head of a
    // print or PDF.  By default the window's labelled inputs as they show now (LabelledInputs);
    // a screen whose inputs live on another screen (the building of the load results) names them.
    virtual QStringList InputSummary() const;

    // Design size in twips (converted to pixels by the main window when it first shows the form).
    int DesignWidthTwips = 6000;
    int DesignHeightTwips = 4500;

protected:
    // A fixed single border without minimise and maximise buttons (ui/FormHelpers.h): the frame's
    // buttons are set when the main window puts the form into its sub-window, before that is
    // shown, and the size once it is shown.  Call from the constructor of a form that cannot be
    // resized.
    void SetFixedFrame() { fixedFrame_ = true; }
    // Records that the form shows its values in the units now in force (UseSIUnits).  A form that
    // calls this from its constructor and its PutDataIntoForm is shown again in the current units
    // when it comes back after a unit switch made while it was hidden.
    void NoteUnitsShown();

    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QString formName_;
    bool fixedFrame_ = false;
    bool tracksUnits_ = false;
    int16_t unitsShown_ = 0;
};
