/*
 * Builds the in-place editor widget for one cell and reads back the text it would store.
 * KindForColumn picks the editor from the column kind. The constructor fills a line edit, combo
 * box or date edit from the cell's current text, and the widget lives in a QPointer so a destroyed
 * widget reads as null. Type forwards the keystroke that started editing. Text converts the
 * widget's state back to GBK text, or nullopt when the cell should stay unchanged.
 */
#include "GridCellEditor.h"

#include "gdi/TextRoutine.h"
#include "table/model/GridCtrl.h"
#include "table/paint/CellPainterText.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Dates are stored in the form every reader of date cells understands; the column's
// date format only decides how they are shown.
const QString kStoredDateForm = QStringLiteral("yyyy-MM-dd");

} // namespace

std::optional<GridCellEditor::Kind> GridCellEditor::KindForColumn(int32_t columnKind)
{
    switch (columnKind) {
    case ColumnKind::CheckBox:
    case ColumnKind::Picture: return std::nullopt;
    case ColumnKind::List: return Kind::List;
    case ColumnKind::Date: return Kind::Date;
    default: return Kind::Line;
    }
}

GridCellEditor::GridCellEditor(Kind kind, const CGridCtrl& table, CellCoord cell, const QFont& font, QWidget* parent)
    : kind_(kind), cell_(cell)
{
    const QString text = GbkToQString(table.GetCellText(cell.row, cell.column));
    switch (kind) {
    case Kind::Line: {
        auto* line = new QLineEdit(parent);
        line->setFrame(false);
        // The text stays where the cell shows it.
        const uint32_t format = table.GetCellFormat(cell.row, cell.column);
        // Center is tested before Right, so a format carrying both flags centres the text; neither
        // flag gives left alignment.
        const Qt::Alignment horizontal = format & DrawTextFlag::Center  ? Qt::AlignHCenter
                                         : format & DrawTextFlag::Right ? Qt::AlignRight
                                                                        : Qt::AlignLeft;
        line->setAlignment(horizontal | Qt::AlignVCenter);
        line->setText(text);
        // The caret goes to the end of the text, so typing appends to what the cell held.
        line->setCursorPosition(int(text.size()));
        widget_ = line;
        break;
    }
    case Kind::List: {
        auto* list = new QComboBox(parent);
        list->setEditable(false);
        if (const ColumnKindRecord* record = table.FindColumnKind(cell.column))
            for (const GbkText& item : record->listItems)
                list->addItem(GbkToQString(item));
        // findText answers -1 when the cell text is not among the column's items, which leaves
        // nothing chosen; Text then reports nullopt.
        list->setCurrentIndex(list->findText(text, Qt::MatchExactly));
        widget_ = list;
        break;
    }
    case Kind::Date: {
        auto* date = new QDateEdit(parent);
        date->setDisplayFormat(kStoredDateForm);
        date->setCalendarPopup(true);
        // An empty or unreadable cell still needs a date to show, so the editor shows today.
        // hadDate_ and initialDate_ let Text tell that default apart from a real choice.
        const std::optional<QDate> read = ReadTextAsDate(text);
        hadDate_ = read.has_value();
        initialDate_ = read.value_or(QDate::currentDate());
        date->setDate(initialDate_);
        widget_ = date;
        break;
    }
    }
    widget_->setFont(font);
}

GridCellEditor::~GridCellEditor()
{
    // The QPointer is null when the widget has already been destroyed with its parent. Otherwise
    // the widget is hidden at once and deleted later.
    if (widget_) {
        widget_->hide();
        widget_->deleteLater();
    }
}

QComboBox* GridCellEditor::List() const
{
    // Answers null for the other kinds, and also once the widget is gone.
    return kind_ == Kind::List ? qobject_cast<QComboBox*>(widget_.data()) : nullptr;
}

void GridCellEditor::Type(const QString& typed, const QKeyEvent* key)
{
    if (!widget_)
        return;
    // A line edit drops the cell's old text and starts with the typed text.
    if (auto* line = qobject_cast<QLineEdit*>(widget_.data())) {
        line->setText(typed);
        return;
    }
    // Lists and date editors receive a copy of the key press, sent synchronously. With no key
    // event, typing does nothing to them.
    if (key != nullptr) {
        QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
        QCoreApplication::sendEvent(widget_, &again);
    }
}

std::optional<GbkText> GridCellEditor::Text() const
{
    if (!widget_)
        return std::nullopt;
    switch (kind_) {
    case Kind::Line: return QStringToGbk(static_cast<QLineEdit*>(widget_.data())->text());
    case Kind::List: {
        const auto* list = static_cast<QComboBox*>(widget_.data());
        if (list->currentIndex() < 0)
            return std::nullopt;
        return QStringToGbk(list->currentText());
    }
    case Kind::Date: {
        const QDate date = static_cast<QDateEdit*>(widget_.data())->date();
        // A date equal to the default shown on an empty cell counts as untouched. For example,
        // with an empty cell and today as the default, leaving the editor on today stores nothing,
        // while any other date is stored as yyyy-MM-dd.
        if (!hadDate_ && date == initialDate_)
            return std::nullopt;
        return QStringToGbk(date.toString(kStoredDateForm));
    }
    }
    return std::nullopt;
}
