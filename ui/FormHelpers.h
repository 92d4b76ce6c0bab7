// Small pieces the subsystem screens share: model text and numbers as Qt text, the background of
// a value box, and the fixed frame of a child window that cannot be resized.
#pragma once
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class QLineEdit;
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

// The background of a box whose typed text was refused (0xBBGGRR).
inline constexpr int32_t kRefusedBoxColor = 0xC0C0FF;

// Flags a value box whose text was refused: the box turns kRefusedBoxColor and carries `message`
// as its tooltip, shown at once while the box is on screen; the screen keeps its last accepted
// value.  An empty message takes the flag off and gives the box back the colour it had.
void FlagBox(QLineEdit& box, const QString& message);
// The message `box` is flagged with; empty when none.
QString BoxFlag(const QLineEdit& box);

// Why the text in `box` is refused as a typed number (see ReadBox), naming the box as `what`;
// empty when it reads as a number.
QString TypedProblem(const QLineEdit& box, std::string_view what, std::string_view unit = {});

// The number typed into `box`, read as core::ReadTypedNumber reads it (the decimal point, or a
// comma where it cannot be mistaken), with any flag taken off.  Nothing when the text is refused:
// the box is flagged with the reason, naming it as `what` ("The dry bulb").  `unit` is unit text
// the box shows after its own number.
std::optional<double> ReadBox(QLineEdit& box, std::string_view what, std::string_view unit = {});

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
