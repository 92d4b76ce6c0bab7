// Fixed texts of the program shell.
#pragma once
#include "core/Database.h"

#include <QString>

namespace shell {

inline const QString kProductName = QStringLiteral("Orvane");
inline const QString kVersionText = QStringLiteral("Version 1.03");
inline const QString kLongTitle =
    QStringLiteral("Toolkit for Heating, Ventilating, Air Conditioning and Refrigeration");

// The start-up failure message: its title, and its text of three paragraphs joined by CR LF: the
// fixed first sentence, the cause as start-up found it, and the remedy for that kind of problem.
inline const QString kStartupFailureTitle = QStringLiteral("Cannot run Orvane");
inline const QString kStartupFailureFirstSentence = QStringLiteral("There was a problem starting the Orvane program.");
QString StartupFailureText(const QString& cause, core::DatabaseProblem problem);
QString StartupFailureRemedy(core::DatabaseProblem problem);

} // namespace shell
