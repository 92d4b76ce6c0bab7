#include "shell/mdiOrvane.h"

#include "shell/BuildingFiles.h"
#include "shell/PrintCommands.h"
#include "shell/Settings.h"

#include "core/Globals.h"
#include "core/Units.h"
#include "shell/Artwork.h"
#include "shell/CommandRegistry.h"
#include "shell/MenuTree.h"
#include "shell/frmAbout.h"
#include "shell/frmHelp.h"
#include "shell/modMain.h"
#include "ui/ChildForm.h"
#include "ui/Accessibility.h"
#include "ui/KeyboardConventions.h"
#include "ui/FocusOrder.h"
#include "ui/Twips.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSettings>
#include <QShortcut>
#include <QStatusBar>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <map>
#include <exception>
#include <stdexcept>
#include <vector>

namespace {

const char* const kCaptionProperty = "caption";

mdiOrvane* gMainWindow = nullptr;

// Screens that redisplay themselves through PutDataIntoForm after a unit switch.
const QSet<QString>& formsWithPutData() {
    static const QSet<QString> names = {
        "frmAbsorpt",  "frmBinResults", "frmCLTDResults", "frmEditBuilding",  "frmIlluminationExample",
        "frmPIDExample", "frmPLRACChiller", "frmPLRBoiler", "frmPLRFan",      "frmPLRPump",
        "frmPLRVCChiller", "frmPsychChart", "frmPsychExample", "frmPsychProcess", "frmPsychSheet", "frmTFResults",
        "frmWeather"};
    return names;
}

// Captions with an access key: the first letter of a word that is still free in the menu, else
// any free letter, else none.  The captions themselves stay as written.
// Access keys by desktop convention: "Exit" takes "x"; then each item the first letter of a word
// that tells it apart from its neighbours (a first word that several items share, such as "Use"
// in "Use English units" / "Use SI units", is passed over), then any word's first letter, then
// any letter not yet taken.
std::vector<QString> withAccessKeys(const std::vector<shell::MenuEntry>& entries) {
    static const std::map<QString, int> conventional = {{QStringLiteral("Exit"), 1}};
    QSet<QChar> used;
    std::map<QString, int> firstWords;
    for (const auto& e : entries)
        if (!e.IsSeparator()) ++firstWords[e.caption.section(' ', 0, 0)];
    std::vector<int> picks(entries.size(), -1);
    for (size_t k = 0; k < entries.size(); ++k)
        if (auto it = conventional.find(entries[k].caption); it != conventional.end()) {
            picks[k] = it->second;
            used.insert(entries[k].caption[it->second].toLower());
        }
    for (size_t k = 0; k < entries.size(); ++k) {
        const auto& e = entries[k];
        if (e.IsSeparator() || picks[k] >= 0) continue;
        const QString& caption = e.caption;
        const bool sharedFirstWord = firstWords[caption.section(' ', 0, 0)] > 1 && caption.contains(' ');
        for (int pass = 0; pass < 3 && picks[k] < 0; ++pass) {
            for (int i = 0; i < caption.size(); ++i) {
                const QChar c = caption[i];
                if (!c.isLetterOrNumber() || used.contains(c.toLower())) continue;
                const bool wordStart = i == 0 || !caption[i - 1].isLetterOrNumber();
                if (pass < 2 && !wordStart) continue;
                if (pass == 0 && sharedFirstWord && i < caption.indexOf(' ')) continue;
                picks[k] = i;
                break;
            }
        }
        if (picks[k] >= 0) used.insert(caption[picks[k]].toLower());
    }
    std::vector<QString> out;
    for (size_t k = 0; k < entries.size(); ++k) {
        QString caption = entries[k].caption;
        // A literal ampersand doubles; the access key's marker goes before its letter.
        QString text;
        for (int i = 0; i < caption.size(); ++i) {
            if (static_cast<int>(i) == picks[k]) text += '&';
            text += caption[i] == '&' ? QStringLiteral("&&") : QString(caption[i]);
        }
        out.push_back(text);
    }
    return out;
}

// The desktop's key that closes the active child window.
const QKeySequence kCloseKey(Qt::CTRL | Qt::Key_F4);

// Share of the screen a main window without a remembered size opens at.
constexpr double kScreenShare = 0.8;

ChildForm* formOf(QMdiSubWindow* sub) {
    return sub ? qobject_cast<ChildForm*>(sub->widget()) : nullptr;
}

} // namespace

mdiOrvane::mdiOrvane(const QString& programDirectory, QWidget* parent)
    : QMainWindow(parent), programDirectory_(programDirectory) {
    setObjectName(QStringLiteral("mdiOrvane"));
    setWindowTitle(QStringLiteral("Orvane"));
    setWindowIcon(shell::ProgramIcon());
    resize(ui::TwipsToPixels(kWidthTwips), ui::TwipsToPixels(kHeightTwips));

    area_ = new QMdiArea(this);
    area_->setObjectName(QStringLiteral("mdiArea"));
    area_->setBackground(palette().brush(QPalette::Dark));
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    setCentralWidget(area_);
    connect(area_, &QMdiArea::subWindowActivated, this, &mdiOrvane::onSubWindowActivated);

    panel_ = new QLabel(this);
    panel_->setObjectName(QStringLiteral("StatusBar1Panel1"));
    panel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel_->setMinimumWidth(96);
    panel_->setContentsMargins(4, 0, 4, 0);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->setSizeGripEnabled(true);
    statusBar()->addWidget(panel_);
    clock_ = new QTimer(this);
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, &mdiOrvane::updateClock);
    clock_->start();
    updateClock();

    buildMenus();
    shell::AddPrintCommands(*this);
    files_ = new shell::BuildingFiles(*this);
    for (const auto& [path, menu] : menus_)
        for (QAction* a : menu->actions())
            if (!a->shortcut().isEmpty()) frameKeys_.emplace_back(a, a->shortcut());
    updateCommandStates();
    // The eleven menus need more room than the frame's design width in today's fonts: the frame
    // opens wide enough to show every menu title on the one menu bar, with room left for the
    // icon and buttons a maximised child window puts there.
    resize(std::max(width(), menuBar()->sizeHint().width() + 96), height());
    shell::registry::SetChangeListener([this] { updateCommandStates(); });

    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, &mdiOrvane::helpKey);

    gMainWindow = this;
}

mdiOrvane::~mdiOrvane() {
    if (isVisible()) saveWindowGeometry();
    // The base destructor closes the child windows, and the area reports each activation change;
    // by then this object is no longer a main window to handle it.
    disconnect(area_, nullptr, this, nullptr);
    shell::registry::SetChangeListener(nullptr);
    if (gMainWindow == this) gMainWindow = nullptr;
    // The main window going away ends the run like Exit does (nothing happens if it already ran).
    shell::ShutDown();
}

mdiOrvane* mdiOrvane::Instance() {
    return gMainWindow;
}

// ---------------------------------------------------------------------------------------------
// Menus

void mdiOrvane::buildMenus() {
    const auto& top = shell::MainMenu();
    for (const auto& entry : top) {
        QMenu* menu = menuBar()->addMenu(shell::TopLevelMnemonic(entry.caption));
        menu->setObjectName(QStringLiteral("%1(%2)").arg(entry.array).arg(entry.index));
        menu->menuAction()->setProperty(kCaptionProperty, entry.caption);
        menus_[entry.caption] = menu;
        actions_[entry.caption] = menu->menuAction();
        addItems(menu, entry.items, entry.caption);
        if (entry.subArray == QLatin1String("mnuWindow")) {
            windowMenu_ = menu;
            connect(menu, &QMenu::aboutToShow, this, &mdiOrvane::rebuildWindowList);
        }
    }
}

void mdiOrvane::addItems(QMenu* menu, const std::vector<shell::MenuEntry>& entries, const QString& prefix) {
    const std::vector<QString> texts = withAccessKeys(entries);
    for (size_t k = 0; k < entries.size(); ++k) {
        const auto& e = entries[k];
        const QString path = prefix + '/' + e.caption;
        if (e.IsSeparator()) {
            QAction* sep = menu->addSeparator();
            sep->setObjectName(QStringLiteral("%1(%2)").arg(e.array).arg(e.index));
            continue;
        }
        if (e.IsSubMenu()) {
            QMenu* sub = menu->addMenu(texts[k]);
            sub->setObjectName(QStringLiteral("%1(%2)").arg(e.subArray.isEmpty() ? e.array : e.subArray).arg(e.index));
            sub->menuAction()->setObjectName(QStringLiteral("%1(%2)").arg(e.array).arg(e.index));
            sub->menuAction()->setProperty(kCaptionProperty, e.caption);
            menus_[path] = sub;
            actions_[path] = sub->menuAction();
            addItems(sub, e.items, path);
            continue;
        }
        QAction* a = menu->addAction(texts[k]);
        a->setObjectName(QStringLiteral("%1(%2)").arg(e.array).arg(e.index));
        a->setProperty(kCaptionProperty, e.caption);
        actions_[path] = a;
        connectItem(a, path, e);
    }
}

void mdiOrvane::connectItem(QAction* a, const QString& path, const shell::MenuEntry& e) {
    const int index = e.index;
    if (e.array == QLatin1String("mnuOrvane")) {
        if (index == 1 || index == 2) {
            a->setCheckable(true);
            unitItems_[index - 1] = a;
        }
        connect(a, &QAction::triggered, this, [this, index] { shell::ReportErrors(this, [&] { mnuOrvane_Click(index); }); });
    } else if (e.array == QLatin1String("mnuRefrigerant")) {
        a->setCheckable(true);
        refrigerantItems_.push_back(a);
        connect(a, &QAction::triggered, this,
                [this, index] { shell::ReportErrors(this, [&] { mnuRefrigerant_Click(index); }); });
    } else if (e.array == QLatin1String("mnuWindow")) {
        // The desktop's window keys; the frame's menu bar carries them, so they work wherever the
        // focus is inside the frame.
        if (index == kCloseItem) a->setShortcut(kCloseKey);
        if (index == kNextItem) a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F6));
        if (index == kPreviousItem) a->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6));
        connect(a, &QAction::triggered, this, [this, index] { shell::ReportErrors(this, [&] { mnuWindow_Click(index); }); });
    } else if (e.array == QLatin1String("mnuHelp")) {
        connect(a, &QAction::triggered, this, [this, index] { shell::ReportErrors(this, [&] { mnuHelp_Click(index); }); });
    } else if (e.OpensScreen()) {
        connect(a, &QAction::triggered, this, [this, path] { chooseCommand(path); });
    }
}

void mdiOrvane::updateCommandStates() {
    for (const QString& path : shell::ScreenCommandPaths()) {
        auto it = actions_.find(path);
        if (it != actions_.end()) it->second->setEnabled(shell::registry::HasCommand(path));
    }
}

QAction* mdiOrvane::Action(const QString& menuPath) const {
    auto it = actions_.find(menuPath);
    return it == actions_.end() ? nullptr : it->second;
}

QMenu* mdiOrvane::Menu(const QString& menuPath) const {
    auto it = menus_.find(menuPath);
    return it == menus_.end() ? nullptr : it->second;
}

QString mdiOrvane::CaptionOf(const QAction* action) {
    if (!action) return {};
    QVariant v = action->property(kCaptionProperty);
    if (v.isValid()) return v.toString();
    QString t = action->text();
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove('&');
    t.replace(QChar(1), '&');
    return t;
}

// ---------------------------------------------------------------------------------------------
// Commands that open screens

void mdiOrvane::chooseCommand(const QString& menuPath) {
    shell::RunMenuCommand(*this, menuPath);
}

ChildForm* mdiOrvane::RunCommand(const QString& menuPath) {
    shell::CommandAction action = shell::registry::FindCommand(menuPath);
    if (!action) return nullptr;
    QPointer<ChildForm>& slot = slots_[menuPath];
    // A window the user closed is gone for its command even while its deletion is still pending.
    if (slot && !SubWindowOf(slot)) slot = nullptr;
    ChildForm* form = action(slot.data());
    if (!form) throw std::runtime_error(("The command \"" + menuPath + "\" opened no window.").toStdString());
    form->HelpContextID = shell::HelpContextOf(menuPath);
    slot = form;
    showChild(form);
    files_->Watch(form);
    return form;
}

ChildForm* mdiOrvane::Slot(const QString& menuPath) const {
    auto it = slots_.find(menuPath);
    return it == slots_.end() || !SubWindowOf(it->second) ? nullptr : it->second.data();
}

QMdiSubWindow* mdiOrvane::SubWindowOf(const ChildForm* form) const {
    if (!form) return nullptr;
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    return sub && area_->subWindowList().contains(sub) ? sub : nullptr;
}

void mdiOrvane::showChild(ChildForm* form) {
    QMdiSubWindow* sub = SubWindowOf(form);
    if (!sub) {
        sub = new QMdiSubWindow;
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWidget(form);
        sub->setWindowIcon(windowIcon());
        sub->setWindowTitle(form->windowTitle());
        connect(form, &QWidget::windowTitleChanged, sub, &QWidget::setWindowTitle);
        connect(sub, &QObject::destroyed, this, &mdiOrvane::refreshScrollRange, Qt::QueuedConnection);
        // The Window menu's "Close" owns Ctrl+F4: the same key on every child's system menu would
        // make it ambiguous, and then it would do nothing.
        if (QMenu* system = sub->systemMenu()) {
            for (QAction* item : system->actions()) {
                QList<QKeySequence> keys = item->shortcuts();
                if (keys.removeAll(kCloseKey) > 0) item->setShortcuts(keys);
            }
        }
        area_->addSubWindow(sub);
        int others = 0;
        for (QMdiSubWindow* w : area_->subWindowList())
            if (w != sub && w->isVisible()) ++others;
        placeAsNew(sub, others);
    }
    if (sub->isMinimized()) sub->showNormal();
    else sub->show();
    form->show();
    // Tab follows the layout on every screen, whatever order its controls were created in.
    if (!form->property("focusOrdered").toBool()) {
        ui::OrderFocusByLayout(form);
        form->setProperty("focusOrdered", true);
    }
    area_->setActiveSubWindow(sub);
    sub->raise();
    // "Give it the focus": the first control that takes keyboard focus, so typing and Tab work
    // at once (the form itself takes none).
    QWidget* target = form;
    for (QWidget* w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain()) {
        if (form->isAncestorOf(w) && w->isVisibleTo(form) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            target = w;
            break;
        }
    }
    target->setFocus(Qt::OtherFocusReason);
}

// The opening size and place of a child window, `othersOpen` windows being open already.
void mdiOrvane::placeAsNew(QMdiSubWindow* sub, int othersOpen) {
    const ChildForm* form = formOf(sub);
    if (!form) return;
    // The design size counts the child window's frame and caption (120 by 400 twips, as the
    // screens' resize rules do); the form itself gets the rest.
    const QSize client((form->DesignWidthTwips - ui::kFrameWidthTwips) / ui::kTwipsPerPixel,
                       (form->DesignHeightTwips - ui::kFrameHeightTwips) / ui::kTwipsPerPixel);
    sub->ensurePolished();
    const QMargins frame = sub->contentsMargins();
    const double grow = GrowthOfResizableChild(*sub, client, area_->viewport()->size());
    const QSize shown(static_cast<int>(client.width() * grow), static_cast<int>(client.height() * grow));
    // A fixed-size window keeps the size it was fixed at.
    if (CanMaximise(*sub) || sub->minimumSize() != sub->maximumSize())
        sub->resize(shown.width() + frame.left() + frame.right(), shown.height() + frame.top() + frame.bottom());
    // New windows cascade from the top-left corner and are kept inside the visible workspace
    // wherever they fit, so a new screen never opens half outside the frame.
    const int step = 24;
    const QSize room = area_->viewport()->size();
    QPoint at(step * (othersOpen % 8), step * (othersOpen % 8));
    if (at.x() + sub->width() > room.width()) at.setX(std::max(0, room.width() - sub->width()));
    if (at.y() + sub->height() > room.height()) at.setY(std::max(0, room.height() - sub->height()));
    sub->move(at);
}

// The multiple-document area recomputes its scroll range when a child moves or resizes, not when
// one goes away: without this a closed window far to the right would leave its scroll bars behind.
void mdiOrvane::refreshScrollRange() {
    if (area_->subWindowList().isEmpty()) {
        area_->horizontalScrollBar()->setRange(0, 0);
        area_->verticalScrollBar()->setRange(0, 0);
    } else {
        QResizeEvent same(area_->size(), area_->size());
        QCoreApplication::sendEvent(area_, &same);
    }
}

// A window activated after a maximised one is maximised in its turn, as the desktop's
// multiple-document windows behave, unless its size is fixed: such a window keeps its own size in
// front, and the maximised ones behind stay as they are.  (The area's own carrying-over is off: it
// would blow a fixed window up to the whole area with the form in one corner of a blank field.)
void mdiOrvane::carryMaximisedState(QMdiSubWindow* sub) {
    QMdiSubWindow* previous = lastActive_;
    lastActive_ = sub;
    if (restacking_) return;
    if (previous && previous != sub && CanMaximise(*previous)) carryMaximised_ = previous->isMaximized();
    if (sub && carryMaximised_ && CanMaximise(*sub) && !sub->isMaximized() && !sub->isMinimized()) sub->showMaximized();
}

bool mdiOrvane::CanMaximise(const QMdiSubWindow& sub) {
    const Qt::WindowFlags flags = sub.windowFlags();
    return !(flags & Qt::CustomizeWindowHint) || (flags & Qt::WindowMaximizeButtonHint);
}

// A screen's own key wins over the frame's: while a screen that binds a key itself is active (the
// psychrometric processes' Ctrl+O and Ctrl+S for process files), the frame's item gives it up,
// else the key would be ambiguous and do nothing at all.
void mdiOrvane::yieldKeysTo(ChildForm* form) {
    QSet<QKeySequence> own;
    if (form)
        for (QShortcut* s : form->findChildren<QShortcut*>())
            if (s->isEnabled() && s->context() != Qt::ApplicationShortcut) own.insert(s->key());
    for (const auto& [item, key] : frameKeys_)
        if (item) item->setShortcut(own.contains(key) ? QKeySequence() : key);
}

void mdiOrvane::onSubWindowActivated(QMdiSubWindow* sub) {
    yieldKeysTo(formOf(sub));
    if (!dispatching_) return;
    carryMaximisedState(sub);
    if (ChildForm* form = formOf(sub)) form->Form_Activate();
}

// ---------------------------------------------------------------------------------------------
// Menu "Orvane": the unit switch

void mdiOrvane::mnuOrvane_Click(int index) {
    switch (index) {
    case 1:
    case 2:
        UseSIUnits = index == 2 ? kTrue : kFalse;
        try {
            RefreshOpenWindows();
        } catch (...) {
            syncUnitChecks();
            throw;
        }
        syncUnitChecks();
        break;
    case 4:
        if (!files_->MayDiscardChanges()) break;
        shell::ShutDown();
        break;
    default:
        break;
    }
}

// Re-displays every visible child window where it stands, from the bottom of the stack up with the
// active window last.  No window is hidden, shown or activated on the way: activating each window in
// turn repaints every title bar each time (a cost that grows with the square of the number of
// windows), while in place the stacking order and the active window simply stay as they are.  Each
// window is re-displayed by its form's name: screens through PutDataIntoForm, diagrams through
// Form_Resize, and the unit-dependent reference tables by a refill chosen from their caption.
void mdiOrvane::RefreshOpenWindows() {
    QMdiSubWindow* active = area_->currentSubWindow();
    QList<QPointer<QMdiSubWindow>> shown;
    for (QMdiSubWindow* w : area_->subWindowList(QMdiArea::StackingOrder))  // topmost last
        if (w != active && w->isVisible()) shown << w;
    if (active && active->isVisible()) shown << active;

    // Every window is re-displayed even if one fails; the first error is passed on.  Should a
    // re-display activate a window, that is no activation by the user: each keeps its maximised or
    // normal state.
    restacking_ = true;
    std::exception_ptr firstError;
    for (const auto& w : shown) {
        if (!w) continue;
        try {
            if (ChildForm* form = formOf(w)) redisplay(form);
        } catch (...) {
            if (!firstError) firstError = std::current_exception();
        }
    }
    restacking_ = false;
    if (firstError) std::rethrow_exception(firstError);
}

void mdiOrvane::syncUnitChecks() {
    unitItems_[0]->setChecked(UseSIUnits == kFalse);
    unitItems_[1]->setChecked(UseSIUnits != kFalse);
}

void mdiOrvane::syncRefrigerantChecks() {
    for (QAction* item : refrigerantItems_) item->setChecked(CaptionOf(item) == selectedRefrigerant_);
}

void mdiOrvane::redisplay(ChildForm* form) {
    const QString& name = form->FormName();
    if (formsWithPutData().contains(name)) form->PutDataIntoForm();
    else if (name == QLatin1String("frmChart")) form->Form_Resize();
    else if (name == QLatin1String("frmTable")) refillTable(form);
}

void mdiOrvane::refillTable(ChildForm* table) {
    auto refill = [table](const char* rule) {
        if (auto fill = shell::registry::FindTableRefill(QString::fromLatin1(rule))) fill(table);
    };
    // A refrigerant table is refilled for the refrigerant its caption names, selected or not.
    if (table->windowTitle().startsWith(QLatin1String("Saturated properties of "))) refill("FillSaturatedTable");
    if (table->windowTitle() == QLatin1String("Refrigerant data")) refill("FillRefrigerantDataTable");
    if (table->windowTitle().startsWith(QLatin1String("Superheated properties of "))) refill("FillSuperheatedTable");
    if (table->windowTitle() == QLatin1String("Design conditions for U.S. cities")) refill("FillDesignDataTable(2)");
    if (table->windowTitle() == QLatin1String("Design conditions for Canadian cities")) refill("FillDesignDataTable(3)");
    if (table->windowTitle() == QLatin1String("Design conditions for other cities")) refill("FillForeignDesignDataTable");

    // Tables whose caption carries a unit label: compared by their fixed beginning, caption rebuilt.
    struct LabelledCaption {
        const char* start;
        const char* rule;
        bool heatFlux;  // label R (heat flux) instead of T (temperature)
    };
    static const LabelledCaption labelled[] = {
        {"Cooling load temperature differences for sun-lit walls", "FillCLTDWallTable", false},
        {"Cooling load temperature differences for flat roofs", "FillCLTDRoofTable", false},
        {"Cooling load temperature differences for glass surfaces", "FillCLTDGlassTable", false},
        {"Cooling load temperature differences correction factors", "FillCLTDCorrectionTable", false},
        {"Maximum solar heat gain factors", "FillMaxSHGFTable", true},
    };
    for (const auto& l : labelled) {
        const QString start = QString::fromLatin1(l.start);
        if (!table->windowTitle().startsWith(start)) continue;
        const std::string label = gUnits ? (l.heatFlux ? gUnits->Runits() : gUnits->Tunits()) : std::string();
        table->setWindowTitle(start + ',' + QString::fromStdString(label));
        refill(l.rule);
    }

    if (table->windowTitle() == QLatin1String("Occupant heat gain factors")) refill("FillOccupantHeatGainTable");
    if (table->windowTitle() == QLatin1String("Construction layer codes")) refill("FillLayerCodeTable");
}

// ---------------------------------------------------------------------------------------------
// Sub-menu "Refrigerant"

void mdiOrvane::mnuRefrigerant_Click(int index) {
    const auto& names = shell::RefrigerantNames();
    if (index < 1 || index > static_cast<int>(names.size())) {
        syncRefrigerantChecks();
        throw std::out_of_range("Refrigerant menu item " + std::to_string(index) + " does not exist");
    }
    const QString& name = names[index - 1];
    try {
        if (auto load = shell::registry::CurrentRefrigerantLoader()) load(name);
    } catch (...) {
        syncRefrigerantChecks();  // the menu may already have ticked the chosen item
        throw;
    }
    selectedRefrigerant_ = name;
    syncRefrigerantChecks();
}

// ---------------------------------------------------------------------------------------------
// Menu "Window"

void mdiOrvane::mnuWindow_Click(int index) {
    switch (index) {
    case 1: tile(true); break;
    case 2: tile(false); break;
    case kCascadeItem: area_->cascadeSubWindows(); break;
    case kTileItem: area_->tileSubWindows(); break;
    case kCloseItem: area_->closeActiveSubWindow(); break;
    case kCloseAllItem: area_->closeAllSubWindows(); break;
    case kNextItem: area_->activateNextSubWindow(); break;
    case kPreviousItem: area_->activatePreviousSubWindow(); break;
    case kResetLayoutItem: ResetLayout(); break;
    default: break;
    }
}

// Tiles the open, non-minimised child windows in one column (one above another) or one row
// (side by side) over the whole client area, the active window first.
void mdiOrvane::tile(bool oneAboveAnother) {
    QList<QMdiSubWindow*> windows;
    QMdiSubWindow* active = area_->currentSubWindow();
    const QList<QMdiSubWindow*> stack = area_->subWindowList(QMdiArea::StackingOrder);
    if (active && active->isVisible() && !active->isMinimized()) windows << active;
    for (auto it = stack.crbegin(); it != stack.crend(); ++it)
        if (*it != active && (*it)->isVisible() && !(*it)->isMinimized()) windows << *it;
    if (windows.isEmpty()) return;

    // Tiles fill the whole area, which then needs no scroll bars: lay them out in the area's
    // full size, scrolled home.
    area_->horizontalScrollBar()->setValue(0);
    area_->verticalScrollBar()->setValue(0);
    const QRect r(QPoint(0, 0), area_->maximumViewportSize());
    const int n = static_cast<int>(windows.size());

    // A window of fixed size keeps its extent along the tiling direction; the others share what
    // is left.  When the fixed ones leave too little, every window gets an equal share.
    const int total = oneAboveAnother ? r.height() : r.width();
    std::vector<int> fixed(n, -1);
    int fixedSum = 0, flexible = 0;
    for (int i = 0; i < n; ++i) {
        const QSize lo = windows[i]->minimumSize(), hi = windows[i]->maximumSize();
        const bool keeps = oneAboveAnother ? lo.height() == hi.height() : lo.width() == hi.width();
        if (keeps) fixedSum += fixed[i] = oneAboveAnother ? hi.height() : hi.width();
        else ++flexible;
    }
    const int kSmallestShare = 60;
    const bool shareRest = fixedSum < total && (flexible == 0 || (total - fixedSum) / flexible >= kSmallestShare);
    int start = 0, flexDone = 0;
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* w = windows[i];
        if (w->isMaximized()) w->showNormal();
        int end;
        if (!shareRest) {
            end = total * (i + 1) / n;
        } else if (fixed[i] >= 0) {
            end = start + fixed[i];
        } else {
            ++flexDone;
            const int rest = total - fixedSum;
            // Flexible windows before this one took flexDone - 1 shares; this one ends after its own.
            end = start + (rest * flexDone / flexible - rest * (flexDone - 1) / flexible);
        }
        w->setGeometry(oneAboveAnother ? QRect(0, start, r.width(), end - start)
                                       : QRect(start, 0, end - start, r.height()));
        start = end;
    }
}

QList<QAction*> mdiOrvane::WindowListActions() {
    rebuildWindowList();
    return windowList_;
}

void mdiOrvane::rebuildWindowList() {
    for (QAction* a : windowList_) {
        windowMenu_->removeAction(a);
        a->deleteLater();
    }
    windowList_.clear();
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : area_->subWindowList(QMdiArea::CreationOrder))
        if (w->isVisible()) windows << w;
    if (windows.isEmpty()) return;

    QAction* sep = windowMenu_->addSeparator();
    windowList_ << sep;
    QMdiSubWindow* active = area_->currentSubWindow();
    int number = 1;
    for (QMdiSubWindow* w : windows) {
        QString title = w->windowTitle();
        title.replace('&', QStringLiteral("&&"));
        QAction* a = windowMenu_->addAction(number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(title)
                                                        : QStringLiteral("%1 %2").arg(number).arg(title));
        a->setProperty(kCaptionProperty, w->windowTitle());
        a->setCheckable(true);
        a->setChecked(w == active);
        QPointer<QMdiSubWindow> target(w);
        connect(a, &QAction::triggered, this, [this, target] {
            if (!target) return;
            if (target->isMinimized()) target->showNormal();
            area_->setActiveSubWindow(target);
        });
        windowList_ << a;
        ++number;
    }
}

// ---------------------------------------------------------------------------------------------
// Menu "Help" and the help key

void mdiOrvane::mnuHelp_Click(int index) {
    if (index == 1) {
        ShowHelp(0);
    } else if (index == 2) {
        frmAbout box(this);
        box.exec();
    }
}

void mdiOrvane::helpKey() {
    ChildForm* form = formOf(area_->currentSubWindow());
    ShowHelp(form ? form->HelpContextID : 0);
}

void mdiOrvane::ShowHelp(int contextId) {
    if (!help_) {
        help_ = new frmHelp(programDirectory_ + QStringLiteral("/help"), this);
        help_->setWindowIcon(windowIcon());
        help_->move(frameGeometry().center() - QPoint(help_->width() / 2, help_->height() / 2));
    }
    help_->ShowTopic(contextId);
    help_->show();
    help_->raise();
    help_->activateWindow();
}

frmHelp* mdiOrvane::HelpWindow() const {
    return help_.data();
}

// ---------------------------------------------------------------------------------------------
// Status bar

void mdiOrvane::SetStatusText(const QString& text) {
    panelText_ = text;
    updateClock();
    panel_->repaint();
}

QString mdiOrvane::StatusText() const {
    return panel_->text();
}

void mdiOrvane::updateClock() {
    panel_->setText(panelText_.isEmpty() ? QLocale::system().toString(QTime::currentTime(), QLocale::ShortFormat)
                                         : panelText_);
}

// ---------------------------------------------------------------------------------------------
// Frame events

// The first showing: the size and position the user last left, else a comfortable share of the
// screen (never less than the frame needs for its menus), centred.
void mdiOrvane::showEvent(QShowEvent* event) {
    if (!centred_) {
        centred_ = true;
        bool restored = false;
        if (const auto settings = shell::OpenSettings(); settings && !ignoreSavedLayout_) {
            const QByteArray saved = settings->value(shell::kMainWindowGeometryKey).toByteArray();
            restored = !saved.isEmpty() && restoreGeometry(saved);
        }
        if (!restored) placeFrameAsFirstStart();
    }
    QMainWindow::showEvent(event);
    // In front of the application filters the multiple-document area installs.
    ui::InstallKeyboardConventions();
    ui::InstallAccessibility();
}

// A comfortable share of the screen (never less than the frame needs for its menus), centred.
void mdiOrvane::placeFrameAsFirstStart() {
    if (isMaximized() || isFullScreen()) showNormal();
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect room = s->availableGeometry();
    const QSize share(static_cast<int>(room.width() * kScreenShare), static_cast<int>(room.height() * kScreenShare));
    const QSize least(std::max(ui::TwipsToPixels(kWidthTwips), menuBar()->sizeHint().width() + 96),
                      ui::TwipsToPixels(kHeightTwips));
    resize(std::min(std::max(least.width(), share.width()), room.width()),
           std::min(std::max(least.height(), share.height()), room.height()));
    const QRect frame = frameGeometry();
    move(room.center() - QPoint(frame.width() / 2, frame.height() / 2));
}

void mdiOrvane::ResetLayout() {
    placeFrameAsFirstStart();
    restacking_ = true;
    int placed = 0;
    for (QMdiSubWindow* sub : area_->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isVisible() && !sub->isMinimized()) continue;
        if (sub->isMaximized() || sub->isMinimized()) sub->showNormal();
        placeAsNew(sub, placed++);
    }
    restacking_ = false;
    carryMaximised_ = false;
    area_->horizontalScrollBar()->setValue(0);
    area_->verticalScrollBar()->setValue(0);
}

void mdiOrvane::SaveSession() {
    const auto settings = shell::OpenSettings();
    if (!settings) return;
    if (centred_) settings->setValue(shell::kMainWindowGeometryKey, saveGeometry());
    shell::Session session;
    session.si = UseSIUnits != kFalse;
    session.refrigerant = selectedRefrigerant_;
    // Bottom of the stack first, the active window last (it is restored last and so is active).
    QList<QMdiSubWindow*> order = area_->subWindowList(QMdiArea::StackingOrder);
    if (QMdiSubWindow* active = area_->activeSubWindow(); active && order.removeOne(active)) order << active;
    for (QMdiSubWindow* sub : order) {
        if (!sub->isVisible() && !sub->isMinimized()) continue;
        const ChildForm* form = formOf(sub);
        auto it = std::find_if(slots_.begin(), slots_.end(), [form](const auto& s) { return s.second == form; });
        if (!form || it == slots_.end()) continue;
        shell::ScreenPlace place;
        place.command = it->first;
        place.maximised = sub->isMaximized();
        place.minimised = sub->isMinimized();
        if (!place.maximised && !place.minimised) place.geometry = sub->geometry();
        session.screens.push_back(place);
    }
    shell::WriteSession(*settings, session);
}

void mdiOrvane::RestoreSession() {
    if (ignoreSavedLayout_) return;
    const auto settings = shell::OpenSettings();
    if (!settings) return;
    const shell::Session session = shell::ReadSession(*settings);
    // The units first: the screens then open in them and need no second showing.
    if (session.si) {
        UseSIUnits = *session.si ? kTrue : kFalse;
        syncUnitChecks();
    }
    if (!session.refrigerant.isEmpty() && session.refrigerant != selectedRefrigerant_) {
        const auto& names = shell::RefrigerantNames();
        const auto at = std::find(names.begin(), names.end(), session.refrigerant);
        try {
            mnuRefrigerant_Click(static_cast<int>(at - names.begin()) + 1);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "orvane: the refrigerant %s of the last session cannot be loaded: %s\n",
                         session.refrigerant.toLocal8Bit().constData(), e.what());
        }
    }
    // Each screen as its command opens it, then put back where it was; a screen that fails to
    // open is left out (it would show its error box at every start).
    restacking_ = true;
    const QRect room(QPoint(0, 0), area_->viewport()->size());
    for (const shell::ScreenPlace& place : session.screens) {
        if (!shell::registry::HasCommand(place.command)) continue;
        ChildForm* form = nullptr;
        try {
            form = RunCommand(place.command);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "orvane: the screen %s of the last session cannot be opened: %s\n",
                         place.command.toLocal8Bit().constData(), e.what());
        }
        QMdiSubWindow* sub = SubWindowOf(form);
        if (!sub) continue;
        if (place.maximised && CanMaximise(*sub)) {
            sub->showMaximized();
        } else if (place.minimised) {
            sub->showMinimized();
        } else if (place.geometry.isValid() && place.geometry.intersects(room.adjusted(24, 24, -24, -24))) {
            // A place the area no longer shows (a smaller screen now) keeps the opening place.
            if (CanMaximise(*sub)) sub->setGeometry(place.geometry);
            else sub->move(place.geometry.topLeft());
        }
    }
    restacking_ = false;
    if (QMdiSubWindow* active = area_->activeSubWindow()) carryMaximised_ = active->isMaximized();
}

void mdiOrvane::saveWindowGeometry() {
    if (!centred_) return;
    if (const auto settings = shell::OpenSettings()) settings->setValue(shell::kMainWindowGeometryKey, saveGeometry());
}

void mdiOrvane::closeEvent(QCloseEvent* event) {
    if (shell::IsRunning() && !files_->MayDiscardChanges()) {
        event->ignore();
        return;
    }
    saveWindowGeometry();
    shell::ShutDown();
    event->accept();
}

// A resizable child opens at its design size grown, shape kept, towards nine tenths of the
// workspace (by at most 60 %), so a results window is not cramped on a large screen; a child with
// a fixed frame keeps its design size.
double mdiOrvane::GrowthOfResizableChild(const QMdiSubWindow& sub, QSize client, QSize workspace) {
    if (sub.windowFlags() & Qt::CustomizeWindowHint) return 1.0;
    if (client.isEmpty() || workspace.isEmpty()) return 1.0;
    const double fit = std::min(0.9 * workspace.width() / client.width(), 0.9 * workspace.height() / client.height());
    return std::clamp(fit, 1.0, 1.6);
}

// ---------------------------------------------------------------------------------------------
// The contract functions that reach the main window

namespace shell {

QString SelectedRefrigerant() {
    mdiOrvane* w = mdiOrvane::Instance();
    return w ? w->SelectedRefrigerant() : QString();
}

void SetStatusText(const QString& text) {
    if (mdiOrvane* w = mdiOrvane::Instance()) w->SetStatusText(text);
}

} // namespace shell
