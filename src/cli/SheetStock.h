#pragma once
#include "OptionParser.h"
#include "PrintOutput.h"

#include "settings/StockChoice.h"
#include "stock/StockLibrary.h"

#include <array>
#include <optional>

// What `vennory sheet` prints onto: the table as always, or the label stock of --stock (else
// of the settings), read before the serial run so that a refusal takes no serials.
struct SheetStock {
    StockChoice choice;
    // The library the product was found in, kept for as long as the product is used.
    StockLibrary library;
    // The product; null for the table and for one label a page.
    const StockProduct* product = nullptr;
    bool PrintsTable() const { return choice.PrintsTable(); }
};

inline constexpr TextOption kStockOption{"--stock", "PRODUCT", "--stock needs a label product"};
inline constexpr IntegerOption kStartOption{"--start", "N", 1, kMaxLabelsPerSheet};
inline constexpr SwitchOption kOutlinesOption{"--outlines"};

inline constexpr std::array<OptionRow, 3> kSheetStockRows = {{
    {&kStockOption, "print the labels onto label stock, each on its die-cut place: a product\n"
                    "as vennory stock names it (\"Avery L7160\"), one-per-page for a label\n"
                    "printer (one label a page on --paper), or table for the sheet's table\n"
                    "(default: the choice of the window's settings window, else the table)"},
    {&kStartOption, "with a label product: start at label N of the first sheet (default 1)"},
    {&kOutlinesOption, "with label stock: print each label's outline too, for a test on\n"
                       "plain paper"},
}};

// The stock to print onto, with the destination's paper made the product's unless --paper
// was given. nullopt with error set for a usage error (exit 2): an unknown product, a
// start beyond a sheet's labels, paper that cannot hold the product's labels, --start or
// --outlines without label stock, any of them without a destination. A product chosen in
// the settings that is no longer installed is an error too, with `stored` set.
std::optional<SheetStock> ReadSheetStock(const ParsedOptions& arguments, PrintDestination& destination, QString& error,
                                         bool& stored);
