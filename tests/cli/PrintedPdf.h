#pragma once
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

// Reading printed PDF files back with poppler and zbar, as a person with a scanner would.

inline QString RunTool(const QString& program, const QStringList& arguments, int* exitCode = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return QStringLiteral("<%1 did not finish>").arg(program);
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline int PdfPageCount(const QString& pdf)
{
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    const QRegularExpressionMatch match = pages.match(RunTool(QStringLiteral("pdfinfo"), {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// "595 x 842" (points) of the first page.
inline QString PdfPageSize(const QString& pdf)
{
    static const QRegularExpression size(QStringLiteral("Page size:\\s+([0-9.]+ x [0-9.]+)"));
    const QRegularExpressionMatch match = size.match(RunTool(QStringLiteral("pdfinfo"), {pdf}));
    return match.hasMatch() ? match.captured(1) : QStringLiteral("<no page size>");
}

inline QString PdfPageText(const QString& pdf, int page)
{
    const QString number = QString::number(page);
    return RunTool(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), number, QStringLiteral("-l"), number, pdf, QStringLiteral("-")});
}

inline QString ScanPicture(const QImage& picture, const QString& scratch)
{
    const QString file = scratch + QStringLiteral("/cell.png");
    if (!picture.save(file))
        return QStringLiteral("<could not save>");
    QString out = RunTool(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"),
                                                      QStringLiteral("-Sdisable"), QStringLiteral("-Scode39.enable"),
                                                      file});
    return out.trimmed();
}

// The labels of a one-page sheet of equal cells, read cell by cell in sheet order (rows
// top to bottom, each left to right). The page is rasterised at 300 dpi; the sheet is
// what is not white on it, cut into columns x rows cells, each scanned with a quiet zone
// around it.
inline QStringList ScanSheetPage(const QString& pdf, int page, int columns, int rows, const QString& scratch)
{
    const QString prefix = scratch + QStringLiteral("/page");
    const QString number = QString::number(page);
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"), number,
                                         QStringLiteral("-l"), number, QStringLiteral("-singlefile"),
                                         QStringLiteral("-png"), pdf, prefix});
    const QImage raster = QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    if (raster.isNull())
        return {QStringLiteral("<no raster>")};
    int left = raster.width(), top = raster.height(), right = -1, bottom = -1;
    for (int y = 0; y < raster.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(raster.constScanLine(y));
        for (int x = 0; x < raster.width(); ++x) {
            if (qGray(line[x]) < 250) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0)
        return {QStringLiteral("<blank page>")};
    const double cellWidth = double(right - left + 1) / columns;
    const double cellHeight = double(bottom - top + 1) / rows;
    QStringList labels;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // A few pixels inside the grid lines.
            const QRect cell(int(left + column * cellWidth) + 4, int(top + row * cellHeight) + 4,
                             int(cellWidth) - 8, int(cellHeight) - 8);
            QImage padded(cell.width() + 80, cell.height() + 80, QImage::Format_RGB32);
            padded.fill(Qt::white);
            QPainter(&padded).drawImage(40, 40, raster.copy(cell));
            labels.append(ScanPicture(padded, scratch));
        }
    }
    return labels;
}
