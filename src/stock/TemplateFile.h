#pragma once
#include "LabelStock.h"

#include <QByteArrayView>
#include <QList>
#include <QStringList>

// One XML file of the template library, read from its bytes. A file that is no well-formed
// template file is refused as a whole; a product in a good file that breaks a rule is
// skipped with a message naming it and why, and the rest of the file is read.

struct PaperSizesContents {
    QList<StockPaper> papers;
    QStringList messages; // "FILE: why", one line each
    bool refused = false;
};

struct TemplateFileContents {
    // In file order. An equivalent ("equiv") has equivalentOf set and no sheet yet: the
    // library gives it the sheet of the product it names once every file is read.
    QList<StockProduct> products;
    QStringList messages;
    bool refused = false;
};

// paper-sizes.xml: the named paper sizes that products refer to.
PaperSizesContents ReadPaperSizes(QByteArrayView bytes, const QString& fileName);
// The sizes used when no paper-sizes.xml can be read, so that the operator's own products
// on the common papers still work without the template library.
QList<StockPaper> BuiltInPaperSizes();

// A file of products. fileName only goes into the messages and StockProduct::file.
TemplateFileContents ReadTemplateFile(QByteArrayView bytes, const QString& fileName, const QList<StockPaper>& papers);

// A message as the reader gives it: one line (control characters become spaces) of at most
// 400 characters, whatever the file name and the values in it.
QString MessageLine(QString message);
