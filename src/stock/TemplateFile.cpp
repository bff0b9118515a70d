/*
 * Reads the XML files of the template library with QXmlStreamReader. TemplateReader walks the
 * Glabels-templates root and builds a StockProduct for each Template from its attributes, its
 * paper and its single Label-* element with that element's Layouts. The AttributeReaders of one
 * template share a problem string that keeps the first rule broken. A product with a problem is
 * skipped with a message, while an XML error refuses the whole file. ReadPaperSizes uses the same
 * helpers for paper-sizes.xml.
 */
#include "TemplateFile.h"

#include "StockLength.h"

#include <QXmlStreamReader>

using namespace Qt::Literals::StringLiterals;

namespace {

enum class LengthRule {
    Positive,    // a size: more than 0
    NonNegative, // a place or a step: 0 or more
};

// A value as a message quotes it: a page of text in an attribute stays out of the message.
QString Quoted(QStringView text)
{
    constexpr qsizetype kLongest = 40;
    // A 100-character value becomes its first 40 characters and an ellipsis, in quotes.
    return u'"' + (text.size() > kLongest ? text.first(kLongest).toString() + u'…' : text.toString()) + u'"';
}

// Reads the attributes of one element, keeping the first problem it meets: the product is
// skipped for it, and one reason is enough for the operator to mend the file.
class AttributeReader {
public:
    // Fail only touches problem_, so ReadTemplate can still call it after the reader has moved
    // through the children. The caller's problem string is also handed to ReadLabel and
    // ReadLayout, so one template has one first problem.
    AttributeReader(const QXmlStreamReader& xml, QString& problem)
        : element_(xml.name().toString()), attributes_(xml.attributes()), problem_(problem)
    {}

    // An absent attribute reads as empty text, the same as a blank one.
    QString Text(QLatin1String name) const { return attributes_.value(name).trimmed().toString(); }

    // An optional length falls back to its default when left out or given without a number.
    double Length(QLatin1String name, LengthRule rule, std::optional<double> fallback = std::nullopt)
    {
        // Absent counts as Missing. So round left out, round="" and round="in" all give the 0
        // fallback, while width left out on a Label-rectangle fails with "Label-rectangle has no
        // width".
        const StockLength length = attributes_.hasAttribute(name) ? ParseStockLength(attributes_.value(name))
                                                                  : StockLength{StockLength::Kind::Missing, 0};
        if (length.kind == StockLength::Kind::Missing) {
            if (fallback)
                return *fallback;
            Fail(QStringLiteral("%1 has no %2").arg(element_, name));
            return 0;
        }
        // Both Invalid text such as "wide" and out-of-range values such as round="-1" fail here,
        // with the raw value quoted.
        const bool inRange = length.kind == StockLength::Kind::Value && length.millimetres <= kMaxStockLengthMm
                             && (rule == LengthRule::Positive ? length.millimetres > 0 : length.millimetres >= 0);
        if (!inRange) {
            Fail(QStringLiteral("%1 %2 %3 is not a length %4")
                     .arg(element_, name, Quoted(attributes_.value(name)),
                          rule == LengthRule::Positive ? QStringLiteral("above 0 and up to 10 m")
                                                       : QStringLiteral("from 0 to 10 m")));
            return 0;
        }
        return length.millimetres;
    }

    int Count(QLatin1String name)
    {
        if (!attributes_.hasAttribute(name)) {
            Fail(QStringLiteral("%1 has no %2").arg(element_, name));
            return 0;
        }
        bool ok = false;
        // Decimal, or C's 0x hex and 0 octal, as the format allows.
        const qlonglong count = attributes_.value(name).trimmed().toLongLong(&ok, 0);
        if (!ok || count < 1 || count > kMaxLabelsPerSheet) {
            Fail(QStringLiteral("%1 %2 %3 is not a count from 1 to %4")
                     .arg(element_, name, Quoted(attributes_.value(name)))
                     .arg(kMaxLabelsPerSheet));
            return 0;
        }
        return int(count);
    }

    void Fail(const QString& why)
    {
        if (problem_.isEmpty())
            problem_ = why;
    }

private:
    QString element_;
    QXmlStreamAttributes attributes_;
    QString& problem_;
};

QString Refusal(const QString& fileName, const QXmlStreamReader& xml, const QString& why)
{
    return MessageLine(QStringLiteral("%1: refused, line %2: %3").arg(fileName).arg(xml.lineNumber()).arg(why));
}

// Moves to the root element and checks its name; false when the file is refused.
bool OpenRoot(QXmlStreamReader& xml, QStringView rootName, const QString& fileName, QStringList& messages)
{
    if (!xml.readNextStartElement()) {
        messages << Refusal(fileName, xml, xml.hasError() ? xml.errorString() : QStringLiteral("no XML element"));
        return false;
    }
    if (xml.name() != rootName) {
        messages << Refusal(fileName, xml,
                            QStringLiteral("its root element is %1, not %2").arg(Quoted(xml.name()), rootName));
        return false;
    }
    return true;
}

// After the root's end: whatever follows must still be well-formed.
bool CloseDocument(QXmlStreamReader& xml, const QString& fileName, QStringList& messages)
{
    // Reading to the end finds damage after the root, such as a second root element. A file whose
    // products all read well is still refused for it.
    while (!xml.atEnd() && !xml.hasError())
        xml.readNext();
    if (xml.hasError() && xml.error() != QXmlStreamReader::NoError) {
        messages << Refusal(fileName, xml, xml.errorString());
        return false;
    }
    return true;
}

const StockPaper* FindPaper(const QList<StockPaper>& papers, const QString& id)
{
    for (const StockPaper& paper : papers)
        if (paper.id == id)
            return &paper;
    for (const StockPaper& paper : papers)
        if (paper.id.compare(id, Qt::CaseInsensitive) == 0)
            return &paper;
    return nullptr;
}

class TemplateReader {
public:
    TemplateReader(QByteArrayView bytes, const QString& fileName, const QList<StockPaper>& papers)
        : xml_(bytes.toByteArray()), fileName_(fileName), papers_(papers)
    {}

    TemplateFileContents Read()
    {
        if (!OpenRoot(xml_, u"Glabels-templates", fileName_, contents_.messages))
            return Refused();
        // Elements other than Template are skipped whole. readNextStartElement returns false at
        // the root's end or on an XML error, and CloseDocument then refuses the file if there was
        // an error.
        while (xml_.readNextStartElement()) {
            if (xml_.name() == u"Template")
                ReadTemplate();
            else
                xml_.skipCurrentElement();
        }
        if (!CloseDocument(xml_, fileName_, contents_.messages))
            return Refused();
        return std::move(contents_);
    }

private:
    TemplateFileContents Refused()
    {
        // Refused is called only right after OpenRoot or CloseDocument has appended its refusal,
        // so the list is not empty and its last line is that refusal.
        TemplateFileContents refused;
        refused.refused = true;
        // Only the refusal: what the products before the damage said no longer counts.
        refused.messages = {contents_.messages.constLast()};
        return refused;
    }

    void ReadTemplate()
    {
        // The line is taken before the children are read, so a skipped product's message names the
        // line of its Template element.
        const qint64 line = xml_.lineNumber();
        QString problem;
        AttributeReader attributes(xml_, problem);
        StockProduct product;
        product.file = fileName_;
        product.brand = attributes.Text("brand"_L1);
        product.part = attributes.Text("part"_L1);
        product.description = attributes.Text("_description"_L1);
        if (product.description.isEmpty())
            product.description = attributes.Text("description"_L1);
        product.equivalentOf = attributes.Text("equiv"_L1);
        // An equivalent reads no paper and skips its Label elements.
        const bool equivalent = !product.equivalentOf.isEmpty();
        if (product.brand.isEmpty() || product.part.isEmpty())
            attributes.Fail(QStringLiteral("Template has no brand or no part"));
        if (!equivalent)
            ReadPaper(attributes, product);

        int labels = 0;
        while (xml_.readNextStartElement()) {
            // Only the first Label-* child is read; later ones are counted and skipped so that the
            // checks below can report them.
            if (!equivalent && xml_.name().startsWith(u"Label-")) {
                if (++labels == 1)
                    ReadLabel(product, problem);
                else
                    xml_.skipCurrentElement();
            } else {
                xml_.skipCurrentElement();
            }
        }
        // On an XML error the product is dropped with no message of its own; Read's loop then ends
        // and CloseDocument refuses the file.
        if (xml_.hasError())
            return;
        if (!equivalent) {
            if (labels == 0)
                attributes.Fail(QStringLiteral("Template has no label"));
            else if (labels > 1)
                attributes.Fail(QStringLiteral("Template has more than one label shape"));
            else if (product.layouts.isEmpty())
                attributes.Fail(QStringLiteral("its label has no Layout"));
        }
        if (!problem.isEmpty()) {
            const QString name = product.brand.isEmpty() && product.part.isEmpty() ? QStringLiteral("a product")
                                                                                   : ProductName(product).trimmed();
            contents_.messages << MessageLine(
                QStringLiteral("%1, line %2: %3 skipped: %4").arg(fileName_).arg(line).arg(name, problem));
            return;
        }
        contents_.products << product;
    }

    void ReadPaper(AttributeReader& attributes, StockProduct& product)
    {
        const QString id = attributes.Text("size"_L1);
        product.paper.id = id;
        if (id.isEmpty()) {
            attributes.Fail(QStringLiteral("Template names no paper size"));
        } else if (id.compare(u"Other", Qt::CaseInsensitive) == 0 || id.compare(u"roll", Qt::CaseInsensitive) == 0) {
            product.paper.widthMm = attributes.Length("width"_L1, LengthRule::Positive);
            product.paper.heightMm = attributes.Length("height"_L1, LengthRule::Positive);
        } else if (const StockPaper* paper = FindPaper(papers_, id)) {
            product.paper = *paper;
        } else {
            attributes.Fail(QStringLiteral("paper size %1 is unknown").arg(Quoted(id)));
        }
    }

    void ReadLabel(StockProduct& product, QString& problem)
    {
        AttributeReader attributes(xml_, problem);
        // kind views the reader's current name, so it is used only before the child loop below
        // moves the reader on.
        const QStringView kind = xml_.name();
        if (kind == u"Label-rectangle") {
            product.shape = LabelShape::Rectangle;
            product.labelWidthMm = attributes.Length("width"_L1, LengthRule::Positive);
            product.labelHeightMm = attributes.Length("height"_L1, LengthRule::Positive);
            product.cornerRadiusMm = attributes.Length("round"_L1, LengthRule::NonNegative, 0.0);
        } else if (kind == u"Label-ellipse") {
            product.shape = LabelShape::Ellipse;
            product.labelWidthMm = attributes.Length("width"_L1, LengthRule::Positive);
            product.labelHeightMm = attributes.Length("height"_L1, LengthRule::Positive);
        } else if (kind == u"Label-round" || kind == u"Label-cd") {
            product.shape = kind == u"Label-round" ? LabelShape::Round : LabelShape::Cd;
            // radius="58.5mm" gives a 117 mm diameter. A radius that fails reads as 0, so the
            // fallbacks are 0, but the product is already marked to be skipped.
            const double diameter = 2 * attributes.Length("radius"_L1, LengthRule::Positive);
            // A radius can pass its own limit and still double to more than kMaxStockLengthMm.
            if (diameter > kMaxStockLengthMm)
                attributes.Fail(QStringLiteral("%1 radius is more than 5 m").arg(kind));
            // A CD label cut square on two sides (a business-card CD) gives its cut size.
            product.labelWidthMm = attributes.Length("width"_L1, LengthRule::Positive, diameter);
            product.labelHeightMm = attributes.Length("height"_L1, LengthRule::Positive, diameter);
        } else {
            attributes.Fail(QStringLiteral("label shape %1 is unknown").arg(Quoted(kind)));
        }

        // labels totals the labels of every Layout read so far, for the per-sheet limit in
        // ReadLayout.
        int labels = 0;
        while (xml_.readNextStartElement()) {
            if (xml_.name() == u"Layout") {
                ReadLayout(product, labels, problem);
            } else if (xml_.name() == u"Markup-margin") {
                AttributeReader margin(xml_, problem);
                product.markupMarginMm = margin.Length("size"_L1, LengthRule::NonNegative);
            }
            // Layout and Markup-margin are read from their attributes alone, so every child, known
            // or not, is skipped here to its end element, where the loop expects the reader.
            xml_.skipCurrentElement();
        }
    }

    void ReadLayout(StockProduct& product, int& labels, QString& problem)
    {
        AttributeReader attributes(xml_, problem);
        if (product.layouts.size() >= kMaxLayoutsPerSheet) {
            attributes.Fail(QStringLiteral("its sheet has more than %1 layouts").arg(kMaxLayoutsPerSheet));
            return;
        }
        StockLayout layout;
        layout.nx = attributes.Count("nx"_L1);
        layout.ny = attributes.Count("ny"_L1);
        layout.x0Mm = attributes.Length("x0"_L1, LengthRule::NonNegative, 0.0);
        layout.y0Mm = attributes.Length("y0"_L1, LengthRule::NonNegative, 0.0);
        layout.dxMm = attributes.Length("dx"_L1, LengthRule::NonNegative, 0.0);
        layout.dyMm = attributes.Length("dy"_L1, LengthRule::NonNegative, 0.0);
        // problem belongs to the whole template, so this also returns when an earlier element
        // broke a rule; no further layout is then checked or kept.
        if (!problem.isEmpty())
            return;
        // Labels of one grid on one place would be printed over each other.
        if (layout.nx > 1 && layout.dxMm <= 0)
            attributes.Fail(QStringLiteral("Layout has %1 labels across and no dx").arg(layout.nx));
        if (layout.ny > 1 && layout.dyMm <= 0)
            attributes.Fail(QStringLiteral("Layout has %1 labels down and no dy").arg(layout.ny));
        // The product is taken in 64 bits so that large nx and ny cannot overflow int. It is held
        // against the room left by earlier Layouts: with 20 labels so far, a 3 by 10 grid needs
        // kMaxLabelsPerSheet of at least 50.
        if (qint64(layout.nx) * layout.ny > kMaxLabelsPerSheet - labels)
            attributes.Fail(QStringLiteral("its sheet has more than %1 labels").arg(kMaxLabelsPerSheet));
        if (!problem.isEmpty())
            return;
        labels += layout.nx * layout.ny;
        product.layouts << layout;
    }

    QXmlStreamReader xml_;
    QString fileName_;
    // Because this is a reference, the paper list must outlive the reader; ReadTemplateFile's
    // temporary reader ends within the call.
    const QList<StockPaper>& papers_;
    TemplateFileContents contents_;
};

} // namespace

QString MessageLine(QString message)
{
    constexpr qsizetype kLongest = 400;
    // Tabs, newlines, other control characters and the Unicode line and paragraph separators
    // become spaces, so a value with a line break cannot split a message.
    for (QChar& c : message)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    // Past 400 characters the message is cut and ends in an ellipsis.
    if (message.size() > kLongest)
        message = message.first(kLongest) + u'…';
    return message;
}

PaperSizesContents ReadPaperSizes(QByteArrayView bytes, const QString& fileName)
{
    PaperSizesContents contents;
    QXmlStreamReader xml(bytes.toByteArray());
    if (!OpenRoot(xml, u"Glabels-paper-sizes", fileName, contents.messages)) {
        contents.refused = true;
        return contents;
    }
    while (xml.readNextStartElement()) {
        // A Paper-size is read from its attributes alone; the skip below moves the reader past
        // every element, Paper-size or not, to its end.
        if (xml.name() == u"Paper-size") {
            const qint64 line = xml.lineNumber();
            QString problem;
            AttributeReader attributes(xml, problem);
            StockPaper paper;
            paper.id = attributes.Text("id"_L1);
            if (paper.id.isEmpty())
                attributes.Fail(QStringLiteral("Paper-size has no id"));
            // Width and height are read even when the id is missing; the message reports only the
            // first problem.
            paper.widthMm = attributes.Length("width"_L1, LengthRule::Positive);
            paper.heightMm = attributes.Length("height"_L1, LengthRule::Positive);
            if (problem.isEmpty())
                contents.papers << paper;
            else
                contents.messages << MessageLine(
                    QStringLiteral("%1, line %2: paper size skipped: %3").arg(fileName).arg(line).arg(problem));
        }
        xml.skipCurrentElement();
    }
    if (!CloseDocument(xml, fileName, contents.messages))
        return {{}, {contents.messages.constLast()}, true};
    return contents;
}

QList<StockPaper> BuiltInPaperSizes()
{
    // Each size is in millimetres, width before height.
    return {
        {QStringLiteral("A4"), 210, 297},           {QStringLiteral("US-Letter"), 215.9, 279.4},
        {QStringLiteral("US-Legal"), 215.9, 355.6}, {QStringLiteral("A3"), 297, 420},
        {QStringLiteral("A5"), 148, 210},           {QStringLiteral("A6"), 105, 148},
    };
}

TemplateFileContents ReadTemplateFile(QByteArrayView bytes, const QString& fileName, const QList<StockPaper>& papers)
{
    return TemplateReader(bytes, fileName, papers).Read();
}
