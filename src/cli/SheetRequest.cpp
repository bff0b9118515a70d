/*
 * Copies the parsed sheet options into a SheetRequest. Any absent option keeps the struct's
 * default (count 1, copies 4, columns 4). Prefix and suffix are upper-cased, as the window's
 * editors turn typed letters.
 */
#include "SheetRequest.h"

SheetRequest ReadSheetRequest(const ParsedOptions& arguments)
{
    SheetRequest request;
    request.serial = arguments.Value(kSerialOption);
    request.prefix = arguments.Value(kPrefixOption).value_or(QString()).toUpper();
    request.suffix = arguments.Value(kSuffixOption).value_or(QString()).toUpper();
    request.count = arguments.Value(kCountOption).value_or(request.count);
    request.copies = arguments.Value(kCopiesOption).value_or(request.copies);
    request.down = arguments.Value(kDownOption);
    request.columns = arguments.Value(kColumnsOption).value_or(request.columns);
    // Row height and column width stay optional, so an absent option stays distinct from any given
    // number.
    request.rowHeight = arguments.Value(kRowHeightOption);
    request.columnWidth = arguments.Value(kColumnWidthOption);
    request.dataFile = arguments.Value(kDataFileOption).value_or(QString());
    request.sheetFile = arguments.Value(kSheetFileOption).value_or(QString());
    request.exportLabels = arguments.Value(kExportOption);
    return request;
}
