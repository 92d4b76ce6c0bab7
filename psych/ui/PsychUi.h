// The axis captions of the psychrometric chart screen.
#pragma once
#include <QString>
#include <QWidget>

namespace psychui {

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
