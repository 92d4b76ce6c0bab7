// Writes the installed icon files from the program's own icon drawing:
//   mkicons <folder>  ->  orvane-48.png, orvane-128.png, orvane.svg
#include "shell/Artwork.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkicons <folder>\n");
        return 2;
    }
    // The application object is created only after the arguments have been checked, and before any
    // painting.
    QGuiApplication app(argc, argv);
    const QString dir = QString::fromLocal8Bit(argv[1]);
    for (int size : {48, 128}) {
        // The image is filled transparent first, so whatever the icon drawing leaves untouched
        // stays clear in the PNG.
        QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        shell::PaintProgramIcon(p, size);
        p.end();
        // A failed PNG save returns 1 at once, and the SVG is then not written.
        if (!img.save(QStringLiteral("%1/orvane-%2.png").arg(dir).arg(size))) return 1;
    }
    QSvgGenerator svg;
    svg.setFileName(dir + QStringLiteral("/orvane.svg"));
    svg.setSize(QSize(128, 128));
    svg.setViewBox(QRect(0, 0, 128, 128));
    svg.setTitle(QStringLiteral("Orvane"));
    QPainter p(&svg);
    shell::PaintProgramIcon(p, 128);
    // The SVG file is finished when the painter ends; a failure there gives exit status 1.
    return p.end() ? 0 : 1;
}
