#pragma once
#include <QList>
#include <QRectF>
#include <QString>
#include <optional>

// Label stock as the template library describes it: a sheet (or a roll's page) of paper with
// die-cut labels on it, in one or more grids. Every length is in millimetres from the
// paper's top-left edge.

enum class LabelShape { Rectangle, Round, Ellipse, Cd };

struct StockPaper {
    QString id; // "A4", "US-Letter", ...; "Other" or "roll" for a size of the product's own
    double widthMm = 0;
    double heightMm = 0;
};

// One grid of labels: nx across, ny down, the first label's top-left corner at x0, y0 and
// the next one dx to the right, dy down.
struct StockLayout {
    int nx = 0;
    int ny = 0;
    double x0Mm = 0;
    double y0Mm = 0;
    double dxMm = 0;
    double dyMm = 0;

    bool operator==(const StockLayout&) const = default;
};

struct StockProduct {
    QString brand;
    QString part;
    QString description;
    // The part number (same brand) whose sheet this product has; empty for a product
    // described in full.
    QString equivalentOf;
    StockPaper paper;
    LabelShape shape = LabelShape::Rectangle;
    // The label's bounding box; a round or CD label's is its diameter square.
    double labelWidthMm = 0;
    double labelHeightMm = 0;
    double cornerRadiusMm = 0; // a rectangle's round corners
    // How far from the label's edge printing should keep, where the product says.
    std::optional<double> markupMarginMm;
    QList<StockLayout> layouts; // in the order the product lists them
    QString file;               // the file it was read from, for messages
};

// Bounds the reader holds every product to, so that no sheet can ask for an absurd amount
// of work or paper.
inline constexpr double kMaxStockLengthMm = 10000; // 10 m: longer than any sheet or roll page
inline constexpr int kMaxLabelsPerSheet = 10000;
// The library has at most 4 grids on a sheet; each label place walks them.
inline constexpr int kMaxLayoutsPerSheet = 100;

// "Avery L7160".
QString ProductName(const StockProduct& product);
// Millimetres to a hundredth, without trailing zeros: "63.99", "38.1", "210".
QString MillimetreText(double millimetres);
// "rectangle", "round", "ellipse", "cd".
QString ShapeName(LabelShape shape);
// The sum of nx * ny over the layouts.
int LabelsPerSheet(const StockProduct& product);
// The die-cut place of label k of a sheet (from 0): across each row left to right, rows top
// to bottom, the layouts in the product's order. nullopt beyond the sheet's labels.
std::optional<QRectF> LabelPlace(const StockProduct& product, int k);
// The smallest rectangle from the paper's top-left edge holding every label of the sheet.
QRectF LabelsExtent(const StockProduct& product);
