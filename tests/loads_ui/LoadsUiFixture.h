// Shared objects for the screen tests: the reference database, the catalogues, the weather site,
// the default building and the unit objects, created afresh for every test so edits made by one
// test never leak into the next.
#pragma once
#include <gtest/gtest.h>

#include <memory>

class LoadsScreens : public ::testing::Test {
protected:
    LoadsScreens();
    ~LoadsScreens() override;
    void SetUp() override;
    void TearDown() override;

private:
    struct Shared;
    std::unique_ptr<Shared> shared_;
};

#include <QMdiArea>
#include <QString>

class ChildForm;
class QMdiSubWindow;
class QTabWidget;
class QWidget;

// A multiple-document area that hosts a form the way the main window does: in its own
// sub-window sized to the form's design size, shown and activated.
class MdiHost {
public:
    MdiHost();
    QMdiSubWindow* Show(ChildForm* form);
    QMdiArea& Area() { return *area_; }

private:
    std::unique_ptr<QMdiArea> area_;
};

// Problems of a laid-out page: a visible control that sticks out of the page, a label whose text
// does not fit its width, or two visible controls that overlap.  Empty when the page is clean.
QStringList LayoutProblems(QWidget* page);

// True when every tab of the pane shows in full (no scroll buttons needed).
bool TabsFit(const QTabWidget* tabs);

// Writes a picture of a widget to $LOADSUI_PREVIEW_DIR/<name>.png when that variable is set.
void SavePreview(QWidget* w, const QString& name);
