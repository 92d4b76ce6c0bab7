// Small pieces shared by the psychrometric screens.
#pragma once
#include <QString>
#include <QWidget>

#include <string>
#include <string_view>

class QMdiSubWindow;

namespace psychui {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
// core::Format as a QString.
QString Fmt(double value, std::string_view pattern);
QString Fmt(float value, std::string_view pattern);

// A child window with a fixed single border and no minimise or maximise buttons.  Call from the
// form's ParentChange (flags) and first show (size), as the main window wraps the form.
void FixSubWindowFrame(QWidget& form);
void FixSubWindowSize(QWidget& form);

// An axis caption drawn as text: horizontal, or vertical reading upwards.
class CaptionImage : public QWidget {
    Q_OBJECT
public:
    CaptionImage(const QString& text, bool vertical, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString text_;
    bool vertical_;
};

} // namespace psychui
