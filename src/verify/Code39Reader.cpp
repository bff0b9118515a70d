#include "verify/Code39Reader.h"

#include <QPainter>
#include <QtEndian>

#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace {

// The 32-bit formats store a pixel as one native-endian word; the decoder wants the byte
// order spelt out.
constexpr ZXing::ImageFormat kWordXrgb = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? ZXing::ImageFormat::BGRX
                                                                                       : ZXing::ImageFormat::XRGB;

bool IsOpaque(const QImage& picture)
{
    // Premultiplied or not, the alpha byte sits where the word format says; a transparent
    // background would read as black bars' colour, so such pictures go onto white first.
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}

std::optional<ZXing::ImageFormat> DirectFormat(const QImage& picture)
{
    switch (picture.format()) {
    case QImage::Format_Grayscale8: return ZXing::ImageFormat::Lum;
    case QImage::Format_RGB888: return ZXing::ImageFormat::RGB;
    case QImage::Format_BGR888: return ZXing::ImageFormat::BGR;
    case QImage::Format_RGBX8888: return ZXing::ImageFormat::RGBX;
    case QImage::Format_RGB32: return kWordXrgb;
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        if (IsOpaque(picture))
            return kWordXrgb;
        return std::nullopt;
    default: return std::nullopt;
    }
}

// A picture in a form the decoder takes: grey for the formats without colour or alpha
// worth keeping (one bit, indexed, 16-bit), colour over white for transparent ones.
// A run holds its labels at one bit a pixel, and reads every one of them back: Qt's own
// conversion to grey goes pixel by pixel through the colour table and took four times as
// long as decoding the label. Eight pixels at a time from a table of each byte's grey.
QImage OneBitToGrey(const QImage& picture)
{
    const QList<QRgb> colours = picture.colorTable();
    const auto grey = [&colours](int index) {
        const QRgb colour = index < colours.size() ? colours[index] : (index ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        return uchar(ZXing::RGBToLum(qRed(colour), qGreen(colour), qBlue(colour)));
    };
    const uchar levels[2] = {grey(0), grey(1)};
    const bool lowBitFirst = picture.format() == QImage::Format_MonoLSB;
    std::array<std::array<uchar, 8>, 256> bytes;
    for (int value = 0; value < 256; ++value)
        for (int bit = 0; bit < 8; ++bit)
            bytes[size_t(value)][size_t(bit)] = levels[(value >> (lowBitFirst ? bit : 7 - bit)) & 1];

    QImage grey8(picture.size(), QImage::Format_Grayscale8);
    const int width = picture.width();
    for (int y = 0; y < picture.height(); ++y) {
        const uchar* from = picture.constScanLine(y);
        uchar* to = grey8.scanLine(y);
        int x = 0;
        for (; x + 8 <= width; x += 8)
            std::memcpy(to + x, bytes[from[x / 8]].data(), 8);
        for (int bit = 0; x < width; ++x, ++bit)
            to[x] = bytes[from[x / 8]][size_t(bit)];
    }
    return grey8;
}

QImage Readable(const QImage& picture)
{
    if (picture.format() == QImage::Format_Mono || picture.format() == QImage::Format_MonoLSB)
        return OneBitToGrey(picture);
    if (!picture.hasAlphaChannel())
        return picture.convertToFormat(QImage::Format_Grayscale8);
    QImage onWhite(picture.size(), QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    QPainter painter(&onWhite);
    painter.drawImage(0, 0, picture);
    painter.end();
    return onWhite;
}

QRect BoundingBox(const ZXing::Position& position)
{
    int left = position[0].x, right = left, top = position[0].y, bottom = top;
    for (const auto& point : position) {
        left = std::min(left, point.x);
        right = std::max(right, point.x);
        top = std::min(top, point.y);
        bottom = std::max(bottom, point.y);
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Top to bottom, then left to right. Symbols of one line of labels seldom share an exact
// top (the decoder reports the scan lines it read them on), so a symbol joins the line of
// the first one whose height it overlaps, and each line is then read left to right.
void SortInReadingOrder(std::vector<FoundCode39>& found)
{
    std::stable_sort(found.begin(), found.end(), [](const FoundCode39& a, const FoundCode39& b) {
        return a.box.center().y() < b.box.center().y();
    });
    auto lineStart = found.begin();
    while (lineStart != found.end()) {
        const QRect first = lineStart->box;
        auto lineEnd = std::find_if(lineStart + 1, found.end(), [&first](const FoundCode39& symbol) {
            return symbol.box.center().y() > first.bottom();
        });
        std::stable_sort(lineStart, lineEnd,
                         [](const FoundCode39& a, const FoundCode39& b) { return a.box.left() < b.box.left(); });
        lineStart = lineEnd;
    }
}

// The darkness of one pixel of the view, whatever its byte order.
bool IsDark(const ZXing::ImageView& view, int x, int y)
{
    const uint8_t* pixel = view.data(x, y);
    if (view.format() == ZXing::ImageFormat::Lum)
        return pixel[0] < 128;
    const ZXing::ImageFormat format = view.format();
    return ZXing::RGBToLum(pixel[ZXing::RedIndex(format)], pixel[ZXing::GreenIndex(format)],
                           pixel[ZXing::BlueIndex(format)])
           < 128;
}

// The decoder reports a bar code on the scan lines it read it on, which seldom reach the
// ends of its bars. The box grows up and down over every line that shows the same bars,
// so that the rest of the picture searched next holds no piece of this symbol.
QRect WholeBars(const ZXing::ImageView& view, QRect box)
{
    box &= QRect(0, 0, view.width(), view.height());
    if (box.isEmpty())
        return box;
    const int middle = box.center().y();
    std::vector<bool> bars(size_t(box.width()));
    for (int x = box.left(); x <= box.right(); ++x)
        bars[size_t(x - box.left())] = IsDark(view, x, middle);
    // A line still belongs to the symbol when nearly every pixel matches: the edges of
    // bars drawn at a fraction of a pixel may differ in a few places.
    const int allowed = std::max(1, box.width() / 50);
    const auto sameBars = [&](int y) {
        // Drawn bars repeat their line byte for byte; only other lines are compared pixel by
        // pixel (that took three quarters of the time a label is read in).
        if (view.pixStride() > 0 && view.rowStride() > 0
            && std::memcmp(view.data(box.left(), y), view.data(box.left(), middle),
                           size_t(box.width()) * size_t(view.pixStride()))
                   == 0)
            return true;
        int differences = 0;
        for (int x = box.left(); x <= box.right() && differences <= allowed; ++x)
            differences += IsDark(view, x, y) != bars[size_t(x - box.left())];
        return differences <= allowed;
    };
    while (box.top() > 0 && sameBars(box.top() - 1))
        box.setTop(box.top() - 1);
    while (box.bottom() < view.height() - 1 && sameBars(box.bottom() + 1))
        box.setBottom(box.bottom() + 1);
    return box;
}

// Debian's ZXing 1.4 is built with its assertions on, and one of them fires whenever a
// single search finds a second linear symbol (its merging of results compares symbols
// already read on several lines). So every search asks for one symbol only, and the rest
// of the picture is searched again around the symbol found: the lines above it, the lines
// below it, and its band to the left and to the right. The band reaches half a symbol
// beyond its bars so that a neighbour a few pixels higher or lower is read whole in one
// of the regions; a symbol read twice that way is the same box, kept once.
class SymbolSearch {
public:
    SymbolSearch(const ZXing::ImageView& view, const Code39ReadOptions& options)
        : view_(view), hints_(ZXing::DecodeHints()
                                  .setFormats(ZXing::BarcodeFormat::Code39)
                                  .setTryCode39ExtendedMode(options.fullAscii)
                                  .setValidateCode39CheckSum(options.checkChar)
                                  .setTryRotate(false)
                                  .setTryDownscale(false)
                                  .setMaxNumberOfSymbols(1))
    {}

    std::vector<FoundCode39> Run()
    {
        Search(QRect(0, 0, view_.width(), view_.height()));
        return std::move(found_);
    }

private:
    // A symbol needs room for its start, one character and its stop.
    static constexpr int kSmallestWidth = 20;
    static constexpr int kSmallestHeight = 2;
    // Far more searches than any page of labels needs; a picture built to defeat the
    // splitting stops here instead of searching for ever.
    static constexpr int kMostSearches = 20000;

    void Search(const QRect& region)
    {
        if (region.width() < kSmallestWidth || region.height() < kSmallestHeight || searches_ >= kMostSearches)
            return;
        ++searches_;
        const ZXing::ImageView part = view_.cropped(region.x(), region.y(), region.width(), region.height());
        const ZXing::Result result = ZXing::ReadBarcode(part, hints_);
        if (!result.isValid())
            return;
        const QRect box = WholeBars(view_, BoundingBox(result.position()).translated(region.topLeft()));
        if (box.isEmpty() || !region.intersects(box))
            return;
        const ZXing::ByteArray& bytes = result.bytes();
        const QByteArray text(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
        const bool known = std::any_of(found_.begin(), found_.end(), [&](const FoundCode39& symbol) {
            return symbol.text == text && symbol.box.intersects(box);
        });
        if (!known)
            found_.push_back({text, box});

        const int reach = box.height() / 2 + 1;
        const int bandTop = std::max(region.top(), box.top() - reach);
        const int bandBottom = std::min(region.bottom(), box.bottom() + reach);
        Search(QRect(QPoint(region.left(), region.top()), QPoint(region.right(), box.top() - 1)));
        Search(QRect(QPoint(region.left(), box.bottom() + 1), QPoint(region.right(), region.bottom())));
        Search(QRect(QPoint(region.left(), bandTop), QPoint(box.left() - 1, bandBottom)));
        Search(QRect(QPoint(box.right() + 1, bandTop), QPoint(region.right(), bandBottom)));
    }

    ZXing::ImageView view_;
    ZXing::DecodeHints hints_;
    std::vector<FoundCode39> found_;
    int searches_ = 0;
};

std::vector<FoundCode39> Decode(const ZXing::ImageView& view, const Code39ReadOptions& options)
{
    return SymbolSearch(view, options).Run();
}

// A label holds one symbol across its whole width: a few lines around its middle find
// it, and only a picture where they do not is read line by line.
std::optional<FoundCode39> DecodeOne(const ZXing::ImageView& view, const Code39ReadOptions& options)
{
    auto hints = ZXing::DecodeHints()
                     .setFormats(ZXing::BarcodeFormat::Code39)
                     .setTryCode39ExtendedMode(options.fullAscii)
                     .setValidateCode39CheckSum(options.checkChar)
                     .setTryRotate(false)
                     .setTryDownscale(false)
                     .setTryHarder(false)
                     .setBinarizer(ZXing::Binarizer::FixedThreshold)
                     .setMaxNumberOfSymbols(1);
    ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        result = ZXing::ReadBarcode(view, hints.setTryHarder(true));
    if (!result.isValid())
        return std::nullopt;
    const ZXing::ByteArray& bytes = result.bytes();
    return FoundCode39{QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())),
                       WholeBars(view, BoundingBox(result.position()))};
}

// Hands the decoder a view of the picture: the picture itself where the decoder takes its
// format, else a readable copy that lives for the call.
template <typename Result, typename Read>
Result WithView(const QImage& picture, Read read)
{
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
        return Result();
    try {
        if (const auto format = DirectFormat(picture))
            return read(ZXing::ImageView(picture.constBits(), picture.width(), picture.height(), *format,
                                         int(picture.bytesPerLine())));
        const QImage readable = Readable(picture);
        const auto readableFormat = DirectFormat(readable);
        if (!readableFormat)
            return Result();
        return read(ZXing::ImageView(readable.constBits(), readable.width(), readable.height(), *readableFormat,
                                     int(readable.bytesPerLine())));
    } catch (...) {
        // A decoder fault must not take the label run with it: nothing read is a finding
        // of its own ("unreadable"), which is the truthful answer.
        return Result();
    }
}

} // namespace

std::vector<FoundCode39> ReadCode39(const QImage& picture, const Code39ReadOptions& options)
{
    auto found = WithView<std::vector<FoundCode39>>(
        picture, [&options](const ZXing::ImageView& view) { return Decode(view, options); });
    SortInReadingOrder(found);
    return found;
}

std::optional<FoundCode39> ReadOneCode39(const QImage& picture, const Code39ReadOptions& options)
{
    return WithView<std::optional<FoundCode39>>(
        picture, [&options](const ZXing::ImageView& view) { return DecodeOne(view, options); });
}
