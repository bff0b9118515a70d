/*
 * Runs a cell edit from start to end and raises the table's events around it. Begin checks the
 * cell, asks RaiseMayEdit, raises RaiseWillEdit and checks again. Only then does it build a
 * GridCellEditor on the host's viewport and filter the events of the widget and its children.
 * Editing ends through End, either from keys caught in eventFilter, a list choice, a queued focus
 * check, or AfterLayout finding the cell gone. End stores the text through SetCellValue, hands
 * focus back to the grid and raises the closing events. editor_ is the only sign that editing is
 * under way.
 */
#include "GridInPlaceEditing.h"

#include "GridCellEditor.h"
#include "table/model/GridCtrl.h"
#include "table/model/TableOperations.h"
#include "table/paint/CellPainter.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>

GridInPlaceEditing::GridInPlaceEditing(CGridCtrl& table, Host host)
    : QObject(nullptr), table_(table), host_(std::move(host))
{}

GridInPlaceEditing::~GridInPlaceEditing()
{
    if (editor_) {
        // The editor is moved out before storing, so IsEditing is already false while the text is
        // written.
        const std::unique_ptr<GridCellEditor> ending = std::move(editor_);
        StoreText(*ending);
    }
}

CellCoord GridInPlaceEditing::Cell() const { return editor_ ? editor_->Cell() : CellCoord(); }

QWidget* GridInPlaceEditing::Widget() const { return editor_ ? editor_->Widget() : nullptr; }

bool GridInPlaceEditing::MayEditCell(CellCoord cell) const
{
    return table_.IsEdit() && table_.IsValidCell(cell.row, cell.column) && !table_.IsHeadingCell(cell.row, cell.column);
}

bool GridInPlaceEditing::ToggleCheck(CellCoord cell)
{
    // RaiseMayEdit runs only for a cell that is editable and a check box; a false answer from it
    // vetoes the toggle.
    if (!MayEditCell(cell) || table_.GetColumnKind(cell.column) != ColumnKind::CheckBox || !table_.RaiseMayEdit())
        return false;
    table_.RaiseWillEdit();
    // The application's handler may have changed the table in between.
    if (!table_.IsValidCell(cell.row, cell.column) || table_.GetColumnKind(cell.column) != ColumnKind::CheckBox)
        return false;
    const bool checked = table_.GetCellCheck(cell.row, cell.column);
    SetCellValue(table_, cell.row, cell.column, CellValueKind::CheckMark, CellValue(!checked));
    table_.RaiseEditEnded();
    return true;
}

bool GridInPlaceEditing::Begin(const QString& typed, const QKeyEvent* key)
{
    // A second Begin while editing keeps the open editor and reports success.
    if (editor_)
        return true;
    // A cursor on a merged range edits the range's anchor cell.
    const CellCoord cell = MergeAnchorOf(table_, table_.GetCursorCell());
    if (!MayEditCell(cell))
        return false;
    const std::optional<GridCellEditor::Kind> kind = GridCellEditor::KindForColumn(table_.GetColumnKind(cell.column));
    if (!kind || !table_.RaiseMayEdit())
        return false;
    table_.RaiseWillEdit();
    // The handlers may have changed the table or started editing themselves.
    if (editor_ || !MayEditCell(cell) || GridCellEditor::KindForColumn(table_.GetColumnKind(cell.column)) != kind)
        return false;

    CellPainter fonts(table_);
    const QFont font = fonts.FontFor(table_.GetCellFont(cell.row, cell.column), CellPaintOptions{});
    editor_ = std::make_unique<GridCellEditor>(*kind, table_, cell, font, host_.viewport);
    QWidget* widget = editor_->Widget();
    // Keys and focus changes may reach inner widgets of the editor as well as the editor itself,
    // so each child present now also gets the filter.
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->installEventFilter(this);
    if (QComboBox* list = editor_->List())
        connect(list, &QComboBox::activated, this, [this] {
            listItemChosen_ = true;
            End(true);
        });
    // The widget is placed before it is shown, so it never appears at its default position.
    UpdateGeometry();
    widget->show();
    widget->setFocus(Qt::OtherFocusReason);
    if (!typed.isEmpty())
        editor_->Type(typed, key);
    else if (QComboBox* list = editor_->List())
        QMetaObject::invokeMethod(list, &QComboBox::showPopup, Qt::QueuedConnection);
    host_.viewport->update();
    return true;
}

// Returns the text now in the cell. It answers nullopt when the editor leaves the cell as it is,
// when the cell is gone, or when SetCellValue refuses the text. Text equal to the cell's is
// returned without being set again.
std::optional<GbkText> GridInPlaceEditing::StoreText(const GridCellEditor& editor)
{
    const CellCoord cell = editor.Cell();
    std::optional<GbkText> text = editor.Text();
    if (!text || !table_.IsValidCell(cell.row, cell.column))
        return std::nullopt;
    if (*text == table_.GetCellText(cell.row, cell.column))
        return text;
    // The operator's text obeys the rules of a text value set by the application: a
    // number column refuses what is not a number and formats what it takes.
    if (!SetCellValue(table_, cell.row, cell.column, CellValueKind::Text, CellValue(*text)))
        return std::nullopt;
    return text;
}

void GridInPlaceEditing::End(bool commit)
{
    if (!editor_)
        return;
    // Taken out first, so that whatever follows (storing the text, focus moves, the
    // application's handlers) finds editing over.
    const std::unique_ptr<GridCellEditor> ending = std::move(editor_);
    // The flag is reset here, so the next editor starts without a stale choice.
    const bool chosen = std::exchange(listItemChosen_, false);
    QWidget* widget = ending->Widget();
    const QWidget* focus = QApplication::focusWidget();
    // Focus returns to the grid only if it was inside the editor. When focus has already moved
    // elsewhere, it stays there.
    const bool hadFocus = widget && focus && (focus == widget || widget->isAncestorOf(focus));
    const CellCoord cell = ending->Cell();
    const std::optional<GbkText> stored = commit ? StoreText(*ending) : std::nullopt;
    if (hadFocus)
        host_.grid->setFocus(Qt::OtherFocusReason);
    // A list choice ended by Escape stores nothing, so no list-item event is raised.
    if (chosen && stored)
        table_.RaiseListItemChosen(cell.row, cell.column, *stored);
    table_.RaiseEditEnded();
    host_.viewport->update();
}

void GridInPlaceEditing::AfterLayout()
{
    if (!editor_)
        return;
    const CellCoord cell = editor_->Cell();
    // A cell that disappeared or became a heading closes without storing, because there is nowhere
    // to write the text.
    if (!table_.IsValidCell(cell.row, cell.column) || table_.IsHeadingCell(cell.row, cell.column))
        End(false);
    else
        UpdateGeometry();
}

void GridInPlaceEditing::UpdateGeometry()
{
    if (!editor_ || !editor_->Widget())
        return;
    const std::optional<QRect> cellArea = host_.editorArea(editor_->Cell());
    if (!cellArea)
        return;
    QRect area = *cellArea;
    QWidget* widget = editor_->Widget();
    // Lists and date editors need their own height even in a low row.
    area.setHeight(std::max(area.height(), widget->minimumSizeHint().height()));
    widget->setGeometry(area);
}

void GridInPlaceEditing::CheckFocus()
{
    // While a popup such as the list's drop-down or the date calendar is open, focus outside the
    // editor does not end it.
    if (!editor_ || !editor_->Widget() || QApplication::activePopupWidget() != nullptr)
        return;
    const QWidget* focus = QApplication::focusWidget();
    QWidget* widget = editor_->Widget();
    if (focus == widget || (focus && widget->isAncestorOf(focus)))
        return;
    // Focus went elsewhere in the program: the edit is done.
    if (focus != nullptr)
        End(true);
}

bool GridInPlaceEditing::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* widget = Widget();
    auto* target = qobject_cast<QWidget*>(watched);
    // Events of objects outside the editor pass through untouched.
    if (widget == nullptr || target == nullptr || (target != widget && !widget->isAncestorOf(target)))
        return QObject::eventFilter(watched, event);

    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Escape: End(false); return true;
        case Qt::Key_Return:
        // Enter is consumed here and left to the grid's own rule, which may or may not end
        // editing.
        case Qt::Key_Enter: host_.enter(); return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            End(true);
            // GridMoveForKey always has a move for Tab and Backtab. Storing comes first, so the
            // cursor moves after the edit has ended.
            host_.moveCursor(*GridMoveForKey(key->key(), key->modifiers()));
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (editor_->ArrowsLeave()) {
                End(true);
                host_.moveCursor(key->key() == Qt::Key_Up ? GridMove::Up : GridMove::Down);
                return true;
            }
            // In lists and date editors, Up and Down fall through to the widget to change the item
            // or date.
            break;
        default: break;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Decided once focus has settled: a list's popup or the date editor's calendar
        // takes focus only for a moment.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            QMetaObject::invokeMethod(
                this, [this] { CheckFocus(); }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}
