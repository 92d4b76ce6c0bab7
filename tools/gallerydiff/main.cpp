// Compares two screen galleries pixel for pixel: every picture of the first folder must be in the
// second with the same size and the same pixels, and the second may hold no others.  The main
// window's pictures are left out: their status bar shows the clock, which differs from run to run.
//
//   gallerydiff <folder> <other folder>
//
// Exits with 0 when the galleries agree, 1 naming every picture that differs, 2 on bad arguments.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QSet>
#include <QStringList>

#include <cstdio>

namespace {

bool timeDependent(const QString& name) { return name.startsWith(QLatin1String("main_window")); }

QSet<QString> pictures(const QString& folder) {
    QSet<QString> out;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files))
        if (!timeDependent(name)) out.insert(name);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments().mid(1);
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: gallerydiff <folder> <other folder>\n");
        return 2;
    }
    const QSet<QString> a = pictures(args[0]), b = pictures(args[1]);
    if (a.isEmpty()) {
        std::fprintf(stderr, "gallerydiff: %s holds no pictures\n", qPrintable(args[0]));
        return 2;
    }
    QStringList names(a.begin(), a.end());
    names.sort();
    int differ = 0;
    for (const QString& name : names) {
        if (!b.contains(name)) {
            std::fprintf(stderr, "gallerydiff: %s is missing from %s\n", qPrintable(name), qPrintable(args[1]));
            ++differ;
            continue;
        }
        const QImage x = QImage(args[0] + '/' + name).convertToFormat(QImage::Format_ARGB32);
        const QImage y = QImage(args[1] + '/' + name).convertToFormat(QImage::Format_ARGB32);
        if (x.size() != y.size()) {
            std::fprintf(stderr, "gallerydiff: %s: %dx%d against %dx%d\n", qPrintable(name), x.width(), x.height(),
                         y.width(), y.height());
            ++differ;
            continue;
        }
        int pixels = 0;
        for (int r = 0; r < x.height(); ++r) {
            const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(r));
            const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(r));
            for (int c = 0; c < x.width(); ++c) pixels += p[c] != q[c];
        }
        if (pixels) {
            std::fprintf(stderr, "gallerydiff: %s: %d pixels differ\n", qPrintable(name), pixels);
            ++differ;
        }
    }
    for (const QString& name : b)
        if (!a.contains(name)) {
            std::fprintf(stderr, "gallerydiff: %s is only in %s\n", qPrintable(name), qPrintable(args[1]));
            ++differ;
        }
    std::printf("gallerydiff: %lld pictures compared, %d differ\n", static_cast<long long>(names.size()), differ);
    return differ ? 1 : 0;
}
