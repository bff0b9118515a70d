#pragma once
#include "gdi/GdiFont.h"
#include "table/model/GridTypes.h"
#include "table/model/LogFont.h"
#include "table/paint/CellPainterText.h"

#include <QFont>
#include <QRect>
#include <QSize>
#include <optional>
#include <string>
#include <unordered_map>

class CGridCell;
class CGridCtrl;
class ScreenPictureCache;
class QImage;
class QPainter;

// A cell font as the device layer takes it; the height stays in table units.
GdiFontSpec ToGdiFontSpec(const LogFont& font);

// How one cell is drawn, beyond what the cell and its table say.
struct CellPaintOptions {
    CellSurface surface = CellSurface::Screen;
    bool cursor = false;          // the cursor cell: its text in LightColor
    bool selected = false;        // in the selection: SelectBkColor behind SelectColor text
    bool hideContent = false;     // an in-place editor covers the cell
    bool headingOutline = false;  // heading cells draw their own outline (paper)
    bool twoColourDevice = false; // a black-and-white printer: coloured text turns grey
    double unitScale = 1.0;       // device pixels per table unit: fonts, pens, picture sizes
    double marginScale = 1.0;     // device pixels per unit of the cell margin
    int fontDpi = 96;             // for fonts of height 0
};

// A cell's colours. No background: the surface shows through (paper stays white; the
// screen painter fills the table's BkColor).
struct CellColours {
    std::optional<ColorRef> background;
    ColorRef text = 0;
};

// Heading cells: their own background, else FixedBkColor; their own text colour when they
// have their own background, else the heading text colour. Other cells: their own
// background when it differs from BkColor; their own text colour when they have their own
// background or their text colour differs from TextColor, else black on paper and
// TextColor on screen. A cell's own text colour of 0xFF000000 (none) always gives way to
// the default. On screen selected cells take SelectBkColor and SelectColor and the cursor
// cell LightColor; on a two-colour device text without a background turns grey.
CellColours ResolveCellColours(const CGridCtrl& table, const CGridCell& cell, const CellPaintOptions& options);

// Where a picture of a picture column goes in its cell, by the column's picture mode:
// source is the part of the picture drawn, target where it lands (scaled when the sizes
// differ). Tiling answers the whole cell as target and the whole picture as
// source; the painter repeats it.
struct PicturePlacement {
    QRect source;
    QRect target;
};
PicturePlacement PlacePicture(int32_t mode, const QRect& cell, const QSize& picture);

// Fit: the largest rectangle of the picture's proportions inside the cell, centred
// across the spare direction.
QRect FitPictureRect(const QRect& cell, const QSize& picture);

// Draws cells, for the grid on screen and for printing: colours, the heading outline when
// asked, diagonal lines, then either the picture by its column's picture mode or the text
// through the cell text routine. On screen the margin keeps text off the left and right
// grid lines; on paper it shrinks the cell on all four sides. Keeps the fonts it has
// made, so one painter should serve a whole paint. Given a picture cache (the grid on
// screen keeps one from paint to paint), it draws pictures through it.
class CellPainter {
public:
    explicit CellPainter(const CGridCtrl& table, ScreenPictureCache* pictures = nullptr)
        : table_(table), pictures_(pictures)
    {}

    // The content of (row, column) in rect, device pixels. False when nothing could be
    // drawn: no such cell, an empty rectangle or an inactive painter. The painter's state
    // is the same afterwards.
    bool Paint(QPainter& painter, int row, int column, const QRect& rect, const CellPaintOptions& options);

    // The font a cell font draws with on this surface.
    QFont FontFor(const LogFont& font, const CellPaintOptions& options);

private:
    void DrawHeadingOutline(QPainter& painter, int row, int column, const QRect& rect,
                            const CellPaintOptions& options) const;
    void DrawDiagonals(QPainter& painter, int32_t style, const QRect& rect, const CellPaintOptions& options) const;
    void DrawPicture(QPainter& painter, int column, const QImage& picture, const QRect& rect,
                     const CellPaintOptions& options) const;

    // What besides the font record decides the QFont.
    struct FontSurface {
        CellSurface surface = CellSurface::Screen;
        double unitScale = 1.0;
        int dpi = 96;
        friend bool operator==(const FontSurface&, const FontSurface&) = default;
    };

    const CGridCtrl& table_;
    ScreenPictureCache* pictures_ = nullptr;
    std::unordered_map<std::string, QFont> fonts_;
    std::optional<LogFont> lastFont_;
    FontSurface lastSurface_;
    QFont lastQFont_;
};
