/*
 * Keeps the single process-wide registry behind the setters of Commands.h and the readers of
 * CommandRegistry.h. Setters write into maps keyed by menu path or rule name, readers return
 * copies, and command changes and Clear notify the change listener.
 */
#include "shell/CommandRegistry.h"

#include <map>
#include <utility>

namespace shell {
namespace {

// Reached only through registryData, so its static is built on first use. The std::map orders
// command paths by QString comparison, so CommandPaths lists them alphabetically, not in menu
// order.
struct Registry {
    std::map<QString, CommandAction> commands;
    std::map<QString, TableRefill> refills;
    RefrigerantLoader refrigerantLoader;
    std::function<void()> listener;
};

Registry& registryData() {
    static Registry r;
    return r;
}

} // namespace

void EnableCommand(const QString& menuPath, CommandAction action) {
    auto& r = registryData();
    // An empty action erases the path instead of being stored, so HasCommand and CommandPaths
    // never report a disabled command.
    if (action) r.commands[menuPath] = std::move(action);
    else r.commands.erase(menuPath);
    if (r.listener) r.listener();
}

void RegisterTableRefill(const QString& rule, TableRefill fill) {
    registryData().refills[rule] = std::move(fill);
}

void SetRefrigerantLoader(RefrigerantLoader load) {
    registryData().refrigerantLoader = std::move(load);
}

namespace registry {

CommandAction FindCommand(const QString& menuPath) {
    auto& c = registryData().commands;
    auto it = c.find(menuPath);
    return it == c.end() ? CommandAction{} : it->second;
}

bool HasCommand(const QString& menuPath) {
    return registryData().commands.count(menuPath) != 0;
}

QStringList CommandPaths() {
    QStringList out;
    for (const auto& [path, action] : registryData().commands) out << path;
    return out;
}

TableRefill FindTableRefill(const QString& rule) {
    auto& f = registryData().refills;
    auto it = f.find(rule);
    return it == f.end() ? TableRefill{} : it->second;
}

RefrigerantLoader CurrentRefrigerantLoader() {
    return registryData().refrigerantLoader;
}

void SetChangeListener(std::function<void()> listener) {
    registryData().listener = std::move(listener);
}

void Clear() {
    auto& r = registryData();
    r.commands.clear();
    r.refills.clear();
    r.refrigerantLoader = nullptr;
    // Clear keeps the listener and calls it, so an existing main window learns that every command
    // is now gone.
    if (r.listener) r.listener();
}

} // namespace registry
} // namespace shell
