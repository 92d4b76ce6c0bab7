// Desktop keyboard conventions every screen gets without code of its own:
//   - Ctrl+Tab / Ctrl+Shift+Tab switch to the next / previous tab of the tabbed pane that holds the
//     focus (or, when the focus is outside any pane, of the active window's first pane); with no
//     pane in reach the keys go on to the multiple-document area, which switches windows.
//   - Escape hides a pop-up list marked with MarkAsPopupList and gives the focus back to the
//     control that opened it; Escape closes a window marked with CloseOnEscape.
// The main window installs one instance on the application.
#pragma once
#include <QObject>

class QWidget;

namespace ui {

class KeyboardConventions : public QObject {
    Q_OBJECT
public:
    explicit KeyboardConventions(QObject* parent = nullptr) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// A floating list that Escape hides; `owner` gets the focus back (may be null).
void MarkAsPopupList(QWidget& list, QWidget* owner);
// A top-level window (the help window) that Escape closes.
void CloseOnEscape(QWidget& window);

// Installs the conventions on the application (one instance; a later call moves its filter in
// front of any installed since).
void InstallKeyboardConventions();

} // namespace ui
