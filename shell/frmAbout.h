// The About box: the program's artwork with its name, version and credit lines.  No buttons; it is
// closed with the window's close box.
#pragma once
#include <QDialog>
#include <QPixmap>

class QLabel;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* owner = nullptr);

    static constexpr int kWidthTwips = 3315;
    static constexpr int kHeightTwips = 4335;

    QLabel* lblProductName = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblAuthor = nullptr;
    QLabel* lblWeb = nullptr;
    QLabel* lblThanks = nullptr;
    QLabel* lblNotice = nullptr;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    QPixmap picture_;
};
