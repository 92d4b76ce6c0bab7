// Small pieces the subsystem screens share: model text and numbers as Qt text, the background of
// a value box, and the fixed frame of a child window that cannot be resized.
#pragma once
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

class QTextBrowser;
class QWidget;

namespace ui {

// Model text (UTF-8) as a QString.
inline QString Q(const std::string& s) { return QString::fromStdString(s); }
// core::Format as a QString.
QString Fmt(double value, std::string_view pattern);
QString Fmt(float value, std::string_view pattern);

// A unit label as a heading of its own: "(" + label + ")" without the label's leading blank (the
// blank is there to follow a number, as in "12 Btu/hr").
QString UnitHeading(const std::string& label);

// Sets the background of a text box (colour 0xBBGGRR).
void SetBoxBackground(QWidget& box, int32_t bgr);

// Marks a value box whose input cannot be used or was changed: a pale red background and the
// reason as its tooltip.  An empty reason takes the mark away and restores the given background.
inline constexpr int32_t kProblemBackground = 0xC0C0FF;
void MarkProblem(QWidget& box, const QString& reason, int32_t normalBackground = 0xFFFFFF);

// A child window with a fixed single border and no minimise or maximise buttons.  The main window
// wraps a form in its sub-window before showing it: the form calls FixSubWindowFrame from its
// ParentChange event (the frame's buttons can be set only while it is hidden) and
// FixSubWindowSize when it is shown (the sub-window then has its final size).
void FixSubWindowFrame(QWidget& form);
void FixSubWindowSize(QWidget& form);

// The read-only pane of a screen's explanation text.  Its links are the help's cross-references,
// followed by the screen (anchorClicked), never opened by the pane itself.
QTextBrowser* MakeTextPane(QWidget* parent, const char* name);

} // namespace ui
