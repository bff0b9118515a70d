#include "VectorLabel.h"

#include <QBuffer>
#include <QFont>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>

namespace {

bool IsDark(const QImage& picture, int x, int y) { return qGray(picture.pixel(x, y)) < 128; }

// The caption face of the picture ("宋体"); fontconfig finds the installed Song face, or
// the nearest serif one, for the characters the caption holds.
const char kSvgFontFamily[] = "SimSun, NSimSun, 'Noto Serif CJK SC', 'AR PL UMing CN', serif";
// The picture's caption is 12 pixels high in a strip of 13.
constexpr double kCaptionSize = 12.0;
constexpr double kCaptionBaselineAboveBottom = 2.0;

// Text as XML character data: markup escaped, and the characters XML 1.0 cannot hold at
// all (control characters, unpaired surrogates) shown as the replacement character.
QString XmlText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'&')
            out += QLatin1String("&amp;");
        else if (c == u'<')
            out += QLatin1String("&lt;");
        else if (c == u'>')
            out += QLatin1String("&gt;");
        else if (c == u'"')
            out += QLatin1String("&quot;");
        else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else if ((c.unicode() < 0x20 && c != u'\t') || c.isSurrogate() || c.unicode() >= 0xFFFE)
            out += QChar(QChar::ReplacementCharacter);
        else
            out += c;
    }
    return out;
}

QString Millimetres(double value)
{
    QString text = QString::number(value, 'f', 4);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

} // namespace

VectorLabel VectorLabelOf(const QImage& picture, const QString& caption)
{
    VectorLabel label;
    label.size = picture.size();
    label.caption = caption;
    if (picture.isNull())
        return label;
    int bottom = picture.height();
    for (int x = 0; x < picture.width();) {
        if (!IsDark(picture, x, 0)) {
            ++x;
            continue;
        }
        const int left = x;
        while (x < picture.width() && IsDark(picture, x, 0))
            ++x;
        if (label.bars.isEmpty()) {
            bottom = 1;
            while (bottom < picture.height() && IsDark(picture, left, bottom))
                ++bottom;
        }
        label.bars.append(QRect(left, 0, x - left, bottom));
    }
    return label;
}

QByteArray EncodeLabelSvg(const VectorLabel& label, double moduleMm)
{
    const double unit = VectorUnitMm(moduleMm);
    const int width = std::max(label.size.width(), 1);
    const int height = std::max(label.size.height(), 1);
    QString svg;
    svg.reserve(256 + label.bars.size() * 20 + label.caption.size() * 2);
    svg += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%1mm\" height=\"%2mm\" "
                          "viewBox=\"0 0 %3 %4\">\n"
                          "<rect width=\"%3\" height=\"%4\" fill=\"#fff\"/>\n")
               .arg(Millimetres(width * unit), Millimetres(height * unit))
               .arg(width)
               .arg(height);
    if (!label.bars.isEmpty()) {
        // One path of all bars: edges that meet exactly, and one object to scale.
        svg += QStringLiteral("<path fill=\"#000\" shape-rendering=\"crispEdges\" d=\"");
        for (const QRect& bar : label.bars)
            svg += QStringLiteral("M%1 %2h%3v%4h-%3z").arg(bar.x()).arg(bar.y()).arg(bar.width()).arg(bar.height());
        svg += QStringLiteral("\"/>\n");
    }
    if (!label.caption.isEmpty())
        svg += QStringLiteral("<text x=\"%1\" y=\"%2\" font-family=\"%3\" font-size=\"%4\" text-anchor=\"middle\" "
                              "fill=\"#000\">%5</text>\n")
                   .arg(width / 2.0)
                   .arg(height - kCaptionBaselineAboveBottom)
                   .arg(QLatin1String(kSvgFontFamily))
                   .arg(kCaptionSize)
                   .arg(XmlText(label.caption));
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

namespace {

bool IsPrintableAscii(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
}

QByteArray PdfNumber(double value) { return QByteArray::number(value, 'f', 4); }

// Whole points, as Qt's PDF pages measure: the label's size rounded up.
QSizeF PagePoints(const QSizeF& labelPoints)
{
    return QSizeF(std::ceil(labelPoints.width() - 1e-6), std::ceil(labelPoints.height() - 1e-6));
}

// A caption of ASCII needs no font of ours: the PDF names Courier, one of the fonts every
// reader has, and the file is written here in a few microseconds. Qt's writer embeds a
// subset of a system font and maps every character of it back, some milliseconds a file,
// which a run of thousands of labels would wait for.
QByteArray EncodeAsciiLabelPdf(const VectorLabel& label, int width, int height, double unitPoints)
{
    const QSizeF labelPoints(width * unitPoints, height * unitPoints);
    const QSizeF page = PagePoints(labelPoints);
    const double left = (page.width() - labelPoints.width()) / 2;
    const double bottom = (page.height() - labelPoints.height()) / 2;

    QByteArray content;
    content += "q 0 g " + PdfNumber(unitPoints) + " 0 0 " + PdfNumber(-unitPoints) + ' ' + PdfNumber(left) + ' '
               + PdfNumber(bottom + labelPoints.height()) + " cm\n";
    for (const QRect& bar : label.bars)
        content += QByteArray::number(bar.x()) + ' ' + QByteArray::number(bar.y()) + ' '
                   + QByteArray::number(bar.width()) + ' ' + QByteArray::number(bar.height()) + " re\n";
    content += "f Q\n";
    if (!label.caption.isEmpty()) {
        const double size = kCaptionSize * unitPoints;
        constexpr double kCourierAdvance = 0.6; // of the font size, every character
        const double textWidth = double(label.caption.size()) * kCourierAdvance * size;
        QByteArray text;
        for (const char c : label.caption.toLatin1()) {
            if (c == '(' || c == ')' || c == '\\')
                text += '\\';
            text += c;
        }
        content += "BT /F1 " + PdfNumber(size) + " Tf 0 g " + PdfNumber(left + (labelPoints.width() - textWidth) / 2)
                   + ' ' + PdfNumber(bottom + kCaptionBaselineAboveBottom * unitPoints) + " Td (" + text + ") Tj ET\n";
    }

    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + PdfNumber(page.width()) + ' ' + PdfNumber(page.height())
            + "] /Resources << /Font << /F1 5 0 R >> >> /Contents 4 0 R >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>",
        "<< /Creator (Vennory) >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R /Info 6 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

} // namespace

QByteArray EncodeLabelPdf(const VectorLabel& label, double moduleMm)
{
    const double unit = VectorUnitMm(moduleMm);
    const int width = std::max(label.size.width(), 1);
    const int height = std::max(label.size.height(), 1);
    if (IsPrintableAscii(label.caption))
        return EncodeAsciiLabelPdf(label, width, height, unit / 25.4 * 72);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setCreator(QStringLiteral("Vennory"));
        pdf.setTitle(label.caption);
        // Qt's PDF pages measure whole points: the page is the label's size rounded up, with
        // the label in its middle, so that the bars keep their exact widths and nothing is cut.
        const QSizeF labelPoints(width * unit / 25.4 * 72, height * unit / 25.4 * 72);
        const QSizeF pagePoints = PagePoints(labelPoints);
        pdf.setPageSize(QPageSize(pagePoints, QPageSize::Point, QString(), QPageSize::ExactMatch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        constexpr int kResolution = 1200;
        pdf.setResolution(kResolution);
        QPainter painter(&pdf);
        const double dotsPerPoint = kResolution / 72.0;
        painter.translate((pagePoints.width() - labelPoints.width()) / 2 * dotsPerPoint,
                          (pagePoints.height() - labelPoints.height()) / 2 * dotsPerPoint);
        painter.scale(kResolution * unit / 25.4, kResolution * unit / 25.4);
        QPainterPath bars;
        for (const QRect& bar : label.bars)
            bars.addRect(bar);
        painter.fillPath(bars, Qt::black);
        if (!label.caption.isEmpty()) {
            QFont font(QStringLiteral("宋体"));
            font.setPixelSize(int(kCaptionSize));
            font.setHintingPreference(QFont::PreferNoHinting);
            painter.setFont(font);
            painter.setPen(Qt::black);
            const int stripTop = label.bars.isEmpty() ? 0 : label.bars.first().bottom() + 1;
            painter.drawText(QRectF(0, stripTop, width, height - stripTop), Qt::AlignHCenter | Qt::AlignVCenter,
                             label.caption);
        }
    }
    buffer.close();
    return bytes;
}

QByteArray EncodeLabelPng(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(picture))
        return {};
    return bytes;
}
