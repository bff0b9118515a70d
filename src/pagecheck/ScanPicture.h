#pragma once
#include <QImage>

// A page as a scanner sees it on paper: grey 8-bit, every pixel black or white at the
// midpoint. A PDF renderer leaves the paper transparent where nothing is drawn, which
// read as grey would be black. The table's light grid lines run a few modules from a
// label's first bar; a scanner takes them for paper, while a reader's adaptive threshold
// would take them for a bar and the quiet zone for too narrow.
QImage ScannedPicture(const QImage& page);
