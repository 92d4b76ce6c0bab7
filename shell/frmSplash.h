// The splash screen shown during start-up: a borderless white window with the program's artwork,
// its name, version and long title.  It has no behaviour of its own.
#pragma once
#include <QPixmap>
#include <QWidget>

class QLabel;

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    static constexpr int kWidthTwips = 3915;
    static constexpr int kHeightTwips = 5100;

    QLabel* lblProductName = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblTitle = nullptr;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QPixmap picture_;  // the artwork, painted once per size and redrawn from here
};
