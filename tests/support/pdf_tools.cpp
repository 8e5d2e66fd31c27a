/*
 * Runs poppler's command-line tools on a PDF and parses what they print. Every helper goes through
 * runPdfTool, which gives nullopt with a warning when a tool cannot start or fails. The parsers
 * turn that into nullopt too when the output lacks what they look for.
 */
#include "pdf_tools.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtDebug>

std::optional<QString> runPdfTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    // Fails, for example, when the tool is not on the PATH.
    if (!process.waitForStarted()) {
        qWarning().noquote() << tool << "did not start:" << process.errorString();
        return std::nullopt;
    }
    // A timeout of -1 waits as long as the tool runs.
    process.waitForFinished(-1);
    // Both a crash and a nonzero exit code count as failure, and the tool's stderr is logged.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning().noquote() << tool << arguments.join(u' ')
                             << "failed:" << QString::fromUtf8(process.readAllStandardError());
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

namespace {

// Returns the first match of the pattern in pdfinfo's output. The whole output is logged when
// nothing matches.
std::optional<QRegularExpressionMatch> pdfInfo(const QString& pdf, const QString& pattern) {
    const auto info = runPdfTool(QStringLiteral("pdfinfo"), {pdf});
    if (!info) return std::nullopt;
    const auto match = QRegularExpression(pattern).match(*info);
    if (!match.hasMatch()) {
        qWarning().noquote() << "pdfinfo gave no line matching" << pattern << "in:\n" << *info;
        return std::nullopt;
    }
    return match;
}

} // namespace

std::optional<int> pdfPageCount(const QString& pdf) {
    const auto match = pdfInfo(pdf, QStringLiteral("Pages:\\s+(\\d+)"));
    if (!match) return std::nullopt;
    return match->captured(1).toInt();
}

std::optional<QSizeF> pdfPageSize(const QString& pdf) {
    const auto match = pdfInfo(pdf, QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    if (!match) return std::nullopt;
    // pdfinfo gives points, 72 to the inch. For example, 595.276 pts × 25.4 / 72 gives 210 mm.
    const double mmPerPoint = 25.4 / 72.0;
    return QSizeF(match->captured(1).toDouble() * mmPerPoint,
                  match->captured(2).toDouble() * mmPerPoint);
}

std::optional<QList<double>> pdfImageDensities(const QString& pdf) {
    const auto list = runPdfTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    if (!list) return std::nullopt;
    // Two heading lines, then one line per image whose 13th and 14th columns are x-ppi and y-ppi.
    QList<double> densities;
    // mid(2) skips the two heading lines, and SkipEmptyParts drops the trailing empty line.
    for (const QString& line : list->split(u'\n', Qt::SkipEmptyParts).mid(2)) {
        const QStringList columns = line.split(u' ', Qt::SkipEmptyParts);
        // Lines with fewer than 14 columns are skipped. The lower of the two densities is kept, so
        // 300 and 299.9 give 299.9.
        if (columns.size() > 13) densities << qMin(columns[12].toDouble(), columns[13].toDouble());
    }
    return densities;
}

std::optional<QString> pdfText(const QString& pdf, bool layout) {
    // "-raw" keeps the order of the content stream. The final "-" sends the text to stdout.
    return runPdfTool(
        QStringLiteral("pdftotext"),
        {layout ? QStringLiteral("-layout") : QStringLiteral("-raw"), pdf, QStringLiteral("-")});
}

std::optional<QString> pdfPageText(const QString& pdf, int page) {
    const QString number = QString::number(page);
    return runPdfTool(QStringLiteral("pdftotext"),
                      {QStringLiteral("-layout"), QStringLiteral("-f"), number,
                       QStringLiteral("-l"), number, pdf, QStringLiteral("-")});
}

std::optional<QList<PdfWord>> pdfWords(const QString& pdf, int page) {
    const QString number = QString::number(page);
    const auto html = runPdfTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-bbox"), QStringLiteral("-f"), number,
                                  QStringLiteral("-l"), number, pdf, QStringLiteral("-")});
    if (!html) return std::nullopt;
    // Built once and reused. The word's text is captured as it stands between the tags, so
    // entities are not decoded.
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    for (auto it = word.globalMatch(*html); it.hasNext();) {
        const auto match = it.next();
        const QPointF topLeft(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF bottomRight(match.captured(3).toDouble(), match.captured(4).toDouble());
        words << PdfWord{match.captured(5), QRectF(topLeft, bottomRight)};
    }
    return words;
}

QImage renderPage(const QString& pdf, int page) {
    // With -gray and -singlefile, pdftoppm renders only the first-page argument's page to
    // prefix.pgm, next to the PDF.
    const QString prefix = pdf + QStringLiteral(".page");
    const QString number = QString::number(page);
    if (!runPdfTool(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-gray"), QStringLiteral("-r"), QStringLiteral("254"),
                     QStringLiteral("-f"), number, QStringLiteral("-singlefile"), pdf, prefix}))
        return QImage();
    // Gives a null image if the file cannot be read.
    return QImage(prefix + QStringLiteral(".pgm"));
}
