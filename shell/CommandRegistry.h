// The shell's side of the command contract: what EnableCommand, RegisterTableRefill and
// SetRefrigerantLoader stored, read by the main window (and reset by tests).
#pragma once
#include "shell/Commands.h"

#include <QStringList>

namespace shell::registry {

// The registered action of a menu path, or an empty function.
CommandAction FindCommand(const QString& menuPath);
bool HasCommand(const QString& menuPath);
QStringList CommandPaths();

TableRefill FindTableRefill(const QString& rule);
RefrigerantLoader CurrentRefrigerantLoader();

// Called after every EnableCommand, so a main window that already exists can enable the item.
void SetChangeListener(std::function<void()> listener);

// Forget every registration (tests register their own forms).
void Clear();

} // namespace shell::registry
