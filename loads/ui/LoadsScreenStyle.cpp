/*
 * Builds the loads-screen controls already set up: each factory creates a parentless widget, names
 * it, gives it the default font and a size, and leaves placing and owning it to the caller's
 * layout. Widths come from the font: text boxes from the advance of the digit zero, lists from
 * their longest item as measured when the call is made. ElidedComboBox paints its closed box
 * itself, and CompactTabWidget gives its tab bar a proxy style owned by that bar.
 */
#include "loads/ui/LoadsScreenStyle.h"

#include "core/Format.h"
#include "ui/Fonts.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace loadsui {

namespace {
// One character of a box is taken as the advance of '0' in the default font.
int DigitWidth() { return QFontMetrics(ui::DefaultFont()).horizontalAdvance(QLatin1Char('0')); }
} // namespace

QGridLayout* FormGrid(QWidget* page) {
    auto* g = new QGridLayout(page);
    g->setContentsMargins(6, 4, 6, 2);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(1);
    return g;
}

QComboBox* List(const char* objectName, int minChars) {
    auto* c = new QComboBox;
    c->setObjectName(QString::fromLatin1(objectName));
    c->setEditable(false);
    c->setFont(ui::DefaultFont());
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(minChars);
    // Long lists (sixty sites, 24 hours) open as a scrolling list of a dozen rows rather than one
    // as tall as the screen.
    c->setMaxVisibleItems(12);
    // The style sheet makes the style use a plain list pop-up, the kind that setMaxVisibleItems
    // limits.
    c->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    c->setIconSize(QSize(0, 0));  // no icons: the minimum width is the text alone
    return c;
}

void WidenPopup(QComboBox* list) {
    QAbstractItemView* v = list->view();
    int widest = 0;
    const QFontMetrics fm(list->font());
    // Only items present now are measured, so this belongs after the list is filled; the closed
    // list keeps its own width.
    for (int i = 0; i < list->count(); ++i) widest = std::max(widest, fm.horizontalAdvance(list->itemText(i)));
    v->setMinimumWidth(widest + 24);
}

void FitListToItems(QComboBox* list) {
    int widest = 0;
    const QFontMetrics fm(list->font());
    for (int i = 0; i < list->count(); ++i) widest = std::max(widest, fm.horizontalAdvance(list->itemText(i)));
    // Clearing the minimum contents length lets the fixed width rule alone. Example: items 70 and
    // 95 pixels wide give a 125-pixel list; an empty list gets 30 pixels.
    list->setMinimumContentsLength(0);
    list->setFixedWidth(widest + 30);
}

QLineEdit* Box(const char* objectName, int chars) {
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(objectName));
    e->setFont(ui::DefaultFont());
    // Example: a 7-pixel digit and chars = 5 give 7 × 5 + 10 = 45 pixels.
    e->setFixedWidth(DigitWidth() * chars + 10);
    return e;
}

QLineEdit* ReadOnlyBox(const char* objectName, int chars) {
    QLineEdit* e = Box(objectName, chars);
    e->setReadOnly(true);
    // NoFocus keeps Tab from stopping on a box the user cannot edit.
    e->setFocusPolicy(Qt::NoFocus);
    ui::SetBoxBackground(*e, kPaleYellow);
    return e;
}

QLabel* UnitLabel(const char* objectName, const QString& text) {
    auto* l = new QLabel(text);
    l->setObjectName(QString::fromLatin1(objectName));
    return l;
}

QLabel* SectionHeading(const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text));
    QFont f = ui::DefaultFont();
    f.setBold(true);
    f.setUnderline(true);
    l->setFont(f);
    return l;
}

QLabel* Bold(QLabel* label) {
    QFont f = ui::DefaultFont();
    f.setBold(true);
    label->setFont(f);
    return label;
}

QString PlainNumber(float value) { return QString::fromStdString(core::ShortText(static_cast<double>(value), 7)); }

ElidedComboBox::ElidedComboBox(QWidget* parent) : QComboBox(parent) {
    setProperty("elidesText", true);
    // The tool tip follows each change of the chosen text, so the full text stays readable when
    // the painted one is cut short.
    connect(this, &QComboBox::currentTextChanged, this, [this](const QString& text) { setToolTip(text); });
}

void ElidedComboBox::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    // Frame and arrow are drawn first from the untouched option; only the label text is then cut
    // to the edit field's width less 2 pixels, so elision never alters the box itself.
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    opt.currentText = fontMetrics().elidedText(opt.currentText, Qt::ElideRight, field.width() - 2);
    p.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

namespace {
// Half the usual horizontal padding around a tab caption.
class CompactTabStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        // Only the horizontal tab space is replaced; every other metric comes from the base style.
        if (metric == PM_TabBarTabHSpace) return 12;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};
} // namespace

CompactTabWidget::CompactTabWidget(QWidget* parent) : QTabWidget(parent) {
    setFont(ui::DefaultFont());
    auto* style = new CompactTabStyle;
    // setStyle does not take ownership, so parenting the style to the tab bar deletes it with the
    // bar; each widget has its own style object.
    style->setParent(tabBar());
    tabBar()->setStyle(style);
}

} // namespace loadsui
