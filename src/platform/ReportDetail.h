#pragma once
// What the files of the reports share: the units texts are measured in, the
// fonts as measured, and the lines a text is wrapped into.
#include "platform/Report.h"

#include <QFont>
#include <QFontMetricsF>

#include <vector>

namespace ReportDetail {

// Positions closer than this (millimetres) are the same.
constexpr double kEps = 0.001;
// Text is measured on fonts sized in hundredths of a millimetre, the same
// units the painter works in (ReportRender), so what is measured is what is
// drawn on every device.
constexpr double kUnitsPerMm = 100.0;

struct FontEntry {
    QFont font;
    QFontMetricsF metrics;
};

// The font of a report font at the measuring size, and its metrics; made
// once for each font and kept.
const FontEntry &fontEntry(const ReportFont &f);

struct WrappedLine {
    QString text;
    bool paragraphEnd;
};

// The lines of a text in `width` millimetres: one per paragraph, or, when
// `wrap`, each paragraph broken at words (anywhere when a word is wider).
std::vector<WrappedLine> wrapLines(const ReportFont &font, const QString &text, double width, bool wrap);

} // namespace ReportDetail
