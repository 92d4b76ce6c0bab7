// Fixed texts of the program shell.
#pragma once
#include <QString>

namespace shell {

inline const QString kProductName = QStringLiteral("Orvane");
inline const QString kVersionText = QStringLiteral("Version 1.03");
inline const QString kLongTitle =
    QStringLiteral("Toolkit for Heating, Ventilating, Air Conditioning and Refrigeration");

// The start-up failure message: title and the five lines, joined by CR LF.
inline const QString kStartupFailureTitle = QStringLiteral("Cannot run Orvane");
QString StartupFailureText();

} // namespace shell
