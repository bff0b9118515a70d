/*
 * Decodes PCX bytes into an RGB32 picture. ReadHeader checks the 128-byte header and derives the
 * size. DecodePcx then checks that size against the picture limits and the file's length, and
 * builds a palette for indexed pictures. It pulls one decoded row of all planes at a time from a
 * PcxStream and turns each pixel into a colour. LooksLikePcx uses only the header check, and any
 * failure gives a null image.
 */
#include "PcxDecoder.h"

#include "PictureLimits.h"

#include <QtEndian>
#include <array>
#include <vector>

namespace {

constexpr int kHeaderSize = 128;
constexpr int kVgaPaletteSize = 1 + 256 * 3; // marker byte 0x0C, then 256 RGB triples
constexpr uchar kVgaPaletteMarker = 0x0C;

// The 16 colours of the EGA, for old files whose header palette was left empty.
constexpr std::array<QRgb, 16> kEgaColours = {0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA,
                                              0xFFAA5500, 0xFFAAAAAA, 0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF,
                                              0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF};

// Width and height are 64-bit so that the size derived from two 16-bit bounds and the
// bytes-per-line check cannot overflow.
struct PcxHeader {
    int version = 0;
    int encoding = 0;
    int bitsPerPixel = 0;
    int planes = 0;
    int bytesPerLine = 0;
    qint64 width = 0;
    qint64 height = 0;
};

bool ReadHeader(const QByteArray& bytes, PcxHeader& header)
{
    if (bytes.size() < kHeaderSize)
        return false;
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    if (p[0] != 0x0A)
        return false;
    header.version = p[1];
    header.encoding = p[2];
    header.bitsPerPixel = p[3];
    const int xMin = qFromLittleEndian<quint16>(p + 4);
    const int yMin = qFromLittleEndian<quint16>(p + 6);
    const int xMax = qFromLittleEndian<quint16>(p + 8);
    const int yMax = qFromLittleEndian<quint16>(p + 10);
    header.planes = p[65];
    header.bytesPerLine = qFromLittleEndian<quint16>(p + 66);
    if (header.version != 0 && header.version != 2 && header.version != 3 && header.version != 4 && header.version != 5)
        return false;
    if (header.encoding != 0 && header.encoding != 1)
        return false;
    const int bpp = header.bitsPerPixel;
    const int planes = header.planes;
    const bool indexed = (bpp == 1 && planes >= 1 && planes <= 4)
                         || ((bpp == 2 || bpp == 4 || bpp == 8) && planes == 1);
    const bool trueColour = bpp == 8 && (planes == 3 || planes == 4);
    if (!indexed && !trueColour)
        return false;
    if (xMax < xMin || yMax < yMin)
        return false;
    // Both bounds are inclusive: xMin 10 and xMax 109 give 100 pixels.
    header.width = qint64(xMax) - xMin + 1;
    header.height = qint64(yMax) - yMin + 1;
    // Every plane line must hold a whole row of pixels.
    return qint64(header.bytesPerLine) * 8 >= header.width * bpp;
}

// Run-length decoding that carries runs across scan lines, as some writers emit them,
// and reports a stream that ends before the picture does.
class PcxStream {
public:
    PcxStream(const uchar* data, qsizetype size, bool encoded) : data_(data), size_(size), encoded_(encoded) {}

    // Fills exactly length bytes, starting with any run left over from the previous line. A run
    // longer than the rest of this line keeps its remainder in runLeft_ for the next call. Returns
    // false when the data ends before the line is full.
    bool ReadLine(uchar* out, qsizetype length)
    {
        qsizetype filled = 0;
        while (filled < length) {
            if (runLeft_ > 0) {
                const qsizetype n = std::min<qsizetype>(runLeft_, length - filled);
                std::fill(out + filled, out + filled + n, runValue_);
                filled += n;
                runLeft_ -= int(n);
                continue;
            }
            if (at_ >= size_)
                return false;
            const uchar byte = data_[at_++];
            // In an encoded stream, a byte with both top bits set is a count in its low six bits,
            // followed by the value byte; any other byte is a literal.
            if (!encoded_ || (byte & 0xC0) != 0xC0) {
                out[filled++] = byte;
                continue;
            }
            if (at_ >= size_)
                return false;
            // A count of 0 (byte 0xC0) adds nothing, and the loop reads on.
            runLeft_ = byte & 0x3F;
            runValue_ = data_[at_++];
        }
        return true;
    }

private:
    const uchar* data_;
    qsizetype size_;
    bool encoded_;
    qsizetype at_ = 0;
    int runLeft_ = 0;
    uchar runValue_ = 0;
};

// 8-bit pictures use the 256 colours after a 0x0C marker in the file's last 769 bytes, or a grey
// ramp when these are absent. Two-colour pictures are black and white. The others take up to 16
// colours from the header at offset 16, falling back to the EGA colours when all of them are
// black.
std::vector<QRgb> Palette(const QByteArray& bytes, const PcxHeader& header)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const int colours = 1 << (header.bitsPerPixel * header.planes);
    std::vector<QRgb> palette(size_t(colours), qRgb(0, 0, 0));
    if (header.bitsPerPixel == 8) {
        const qsizetype at = bytes.size() - kVgaPaletteSize;
        if (at >= kHeaderSize && p[at] == kVgaPaletteMarker) {
            for (int i = 0; i < 256; ++i)
                palette[size_t(i)] = qRgb(p[at + 1 + 3 * i], p[at + 2 + 3 * i], p[at + 3 + 3 * i]);
        } else {
            for (int i = 0; i < 256; ++i)
                palette[size_t(i)] = qRgb(i, i, i);
        }
        return palette;
    }
    if (colours == 2) {
        palette[1] = qRgb(255, 255, 255);
        return palette;
    }
    bool empty = true;
    for (int i = 0; i < colours; ++i) {
        palette[size_t(i)] = qRgb(p[16 + 3 * i], p[17 + 3 * i], p[18 + 3 * i]);
        empty = empty && palette[size_t(i)] == qRgb(0, 0, 0);
    }
    if (empty)
        for (int i = 0; i < colours; ++i)
            palette[size_t(i)] = kEgaColours[size_t(i)];
    return palette;
}

} // namespace

bool LooksLikePcx(const QByteArray& bytes)
{
    PcxHeader header;
    return ReadHeader(bytes, header);
}

QImage DecodePcx(const QByteArray& bytes)
{
    PcxHeader header;
    if (!ReadHeader(bytes, header) || !PictureSizeAllowed(header.width, header.height))
        return {};
    const qint64 lineBytes = qint64(header.bytesPerLine) * header.planes;
    const qint64 pictureBytes = lineBytes * header.height;
    const qint64 available = bytes.size() - kHeaderSize;
    // A run of up to 63 bytes costs two bytes of the file, so no file byte yields more
    // than 31.5 picture bytes: a shorter stream cannot fill the picture, and is refused
    // before anything is allocated.
    const qint64 needed = header.encoding == 1 ? pictureBytes * 2 / 63 : pictureBytes;
    // For example, 100 rows of 63 bytes, 6300 in all, need at least 200 bytes after the header
    // when encoded.
    if (available < needed)
        return {};

    const bool trueColour = header.bitsPerPixel == 8 && header.planes >= 3;
    // Only indexed pictures get a palette; their bits per pixel times planes is at most 8, so the
    // palette holds at most 256 entries.
    const std::vector<QRgb> palette = trueColour ? std::vector<QRgb>() : Palette(bytes, header);
    QImage image(int(header.width), int(header.height), QImage::Format_RGB32);
    if (image.isNull())
        return {};

    const auto* data = reinterpret_cast<const uchar*>(bytes.constData()) + kHeaderSize;
    PcxStream stream(data, available, header.encoding == 1);
    std::vector<uchar> line(static_cast<size_t>(lineBytes));
    const int bpl = header.bytesPerLine;
    const int bpp = header.bitsPerPixel;
    for (int y = 0; y < image.height(); ++y) {
        if (!stream.ReadLine(line.data(), qsizetype(lineBytes)))
            return {};
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (trueColour) {
                // Each plane line is bytesPerLine long, so pixel x's red, green and blue sit at x,
                // bpl+x and 2*bpl+x; a fourth plane is never read.
                out[x] = qRgb(line[size_t(x)], line[size_t(bpl + x)], line[size_t(2 * bpl + x)]);
                continue;
            }
            int index = 0;
            if (header.planes == 1) {
                // Pixels are packed from the high bit. At 4 bits, x 3 starts at bit 12: byte 1,
                // shifted right by 8-4-4=0, giving its low nibble.
                const qint64 bit = qint64(x) * bpp;
                index = (line[size_t(bit / 8)] >> (8 - bpp - bit % 8)) & ((1 << bpp) - 1);
            } else {
                // Bit x of plane p becomes bit p of the index, with plane 0 lowest.
                for (int plane = 0; plane < header.planes; ++plane) {
                    const uchar byte = line[size_t(plane * bpl + x / 8)];
                    index |= ((byte >> (7 - x % 8)) & 1) << plane;
                }
            }
            // The index has at most bits-per-pixel times planes bits, so it is always within the
            // palette.
            out[x] = palette[size_t(index)];
        }
    }
    return image;
}
