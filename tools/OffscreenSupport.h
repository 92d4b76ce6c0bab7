// Helpers shared by the off-screen tools (gallery, mkpages) that drive the program's own windows.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <QThread>

namespace orvane_tools {

// Runs the event loop for `ms` milliseconds so that layouts, paints and deferred deletes of closed
// windows have happened before a window is grabbed or the next command runs.
inline void settle(int ms = 30) {
    QElapsedTimer t;
    t.start();
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // closed windows go now
        QThread::msleep(1);
    } while (t.elapsed() < ms);
}

// A caption as a file-name stem: its ASCII letters and digits, each run of anything else one '_'
// ("Psychrometric Chart (SI)" -> "Psychrometric_Chart_SI").  Empty when the caption has none.
inline QString captionStem(const QString& caption) {
    QString out;
    bool gap = false;
    for (QChar c : caption) {
        if (c.isLetterOrNumber() && c.unicode() < 128) {
            if (gap && !out.isEmpty()) out += '_';
            out += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return out;
}

}  // namespace orvane_tools
