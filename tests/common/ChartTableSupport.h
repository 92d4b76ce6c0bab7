// Reading a chart's clipboard text back: the tab-separated table a copied chart carries.
#pragma once
#include "ui/ChartExport.h"
#include "ui/DrawingSurface.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <cmath>
#include <vector>

namespace charttable {

struct Table {
    QStringList header;
    std::vector<QStringList> rows;

    // The value in `column` of the row whose first field reads `key` (NaN when there is none).
    double At(double key, int column) const {
        for (const QStringList& r : rows)
            if (r.size() > column && std::abs(r[0].toDouble() - key) < 1e-9) return r[column].toDouble();
        return std::nan("");
    }
    double Last(int column) const { return rows.empty() ? std::nan("") : rows.back().value(column).toDouble(); }
};

inline Table Parse(const QString& text) {
    Table t;
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    if (lines.isEmpty()) return t;
    t.header = lines.takeFirst().split(QLatin1Char('\t'));
    for (const QString& l : lines) t.rows.push_back(l.split(QLatin1Char('\t')));
    return t;
}

// What Ctrl+C on the chart holding `surface` puts on the clipboard as text.
inline Table Copied(ui::DrawingSurface& surface) { return Parse(ui::ChartText(ui::ChartRoot(surface))); }

// A table a spreadsheet takes as it is: one header line, then `rows` rows with a number in every
// field the header names, none of them nan or inf, and the text ends in a line end.
inline void ExpectWellFormed(const QString& text, int rows) {
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(text.endsWith(QLatin1Char('\n')));
    EXPECT_FALSE(text.contains(QLatin1Char('\r')));
    const Table t = Parse(text);
    EXPECT_GE(t.header.size(), 2);
    for (const QString& h : t.header) EXPECT_FALSE(h.trimmed().isEmpty()) << h.toStdString();
    EXPECT_EQ(static_cast<int>(t.rows.size()), rows);
    for (const QStringList& r : t.rows) {
        ASSERT_EQ(r.size(), t.header.size()) << r.join(QLatin1Char('|')).toStdString();
        for (const QString& field : r) {
            bool ok = false;
            const double v = field.toDouble(&ok);
            EXPECT_TRUE(ok && std::isfinite(v)) << field.toStdString();
        }
    }
}

} // namespace charttable
