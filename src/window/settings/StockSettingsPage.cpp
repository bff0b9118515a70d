/*
 * Builds the page 标签纸 and keeps one StockChoice: the table, one label per page, or a product from
 * the label library with a start position and outlines. The library is read on a pool thread once
 * per page, when the page is first shown or a stored product needs it; until ShowLibrary runs, the
 * list and search stay disabled and a stored product waits in storedProductPending_. Picking a
 * row, pressing Enter in the search and restoring the stored product all go through ChooseProduct,
 * which sets the start's range and the 标签纸 button. ShowChoice then redraws the sheet and details
 * and enables the controls. Check waits for an unread library before judging a sheet.
 */
#include "StockSettingsPage.h"

#include "SettingsPageParts.h"
#include "StartField.h"
#include "StockProductModel.h"
#include "StockProductText.h"
#include "StockSheetView.h"
#include "window/widgets/UiPrompts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QThreadPool>
#include <QVBoxLayout>

namespace {

// The object name, caption and tooltip of one kind's radio button, listed in the order of Kind,
// whose values are also the button ids.
struct KindDesign {
    const char* name;
    const char* caption;
    const char* tooltip;
};

const KindDesign kKinds[StockSettingsPage::kKindCount] = {
    {"单选框_表格", "表格", "按“条码排版”表打印,与以往相同"},
    {"单选框_标签纸", "标签纸", "每个标签印在标签纸上一个模切好的标签里"},
    {"单选框_单张标签", "单张标签", "每页一个标签,用于标签打印机"},
};

const char kTableText[] = "按“条码排版”表打印,与以往相同:表格的网格、行高、列宽和页边距都照常印出。";
const char kOnePerPageText[] = "每页只印一个标签,页上没有别的内容,适合热敏标签打印机。"
                               "打印时在打印对话框中选择与标签相同的纸张大小(例如 50 × 30 毫米)。";
const char kChooseText[] =
    "请在左边的列表中选择标签纸。可以输入型号、品牌或标签尺寸查找,例如 7160、L7160 或 Avery 63.5。";
const char kReadingText[] = "正在读取标签模板库……";
const char kMissingLibraryText[] =
    "没有安装标签模板库(Debian 软件包 glabels-data),也没有自己的标签纸,所以不能选择“标签纸”。"
    "安装方法:sudo apt install glabels-data;自己的标签纸可以放在 %1 中。";
// The messages of a damaged library are for a person who can mend it; a few are enough.
constexpr int kMessagesInTooltip = 12;

const QItemSelectionModel::SelectionFlags kSelectRow = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                                       | QItemSelectionModel::Current;

} // namespace

StockSettingsPage::StockSettingsPage(const SettingsContext& context, QWidget* parent)
    : SettingsPage(parent), context_(context), store_(context.settingsFile)
{
    setObjectName(QStringLiteral("设置页_标签纸"));

    auto* kindGroup = new QButtonGroup(this);
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(new QLabel(QStringLiteral("打印在:"), this));
    for (int i = 0; i < kKindCount; ++i) {
        auto* button = new QRadioButton(QString::fromUtf8(kKinds[i].caption), this);
        button->setObjectName(QString::fromUtf8(kKinds[i].name));
        button->setToolTip(QString::fromUtf8(kKinds[i].tooltip));
        kindGroup->addButton(button, i);
        kindRow->addWidget(button);
        kinds_[size_t(i)] = button;
    }
    kindRow->addStretch(1);
    kinds_[kTable]->setChecked(true);
    // idToggled fires for the button switched off as well as the one switched on; only the latter
    // redraws, so a change of kind redraws once.
    connect(kindGroup, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            ShowChoice();
    });

    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("编辑框_查找标签纸"));
    search_->setPlaceholderText(QStringLiteral("型号、品牌或尺寸,如 L7160"));
    search_->setClearButtonEnabled(true);
    search_->setToolTip(QStringLiteral("输入的每个词都要对上:品牌、型号、说明,或标签的宽、高(毫米)"));
    connect(search_, &QLineEdit::textChanged, this, &StockSettingsPage::Filter);
    // The filter turns Down, Return and Enter in the search into a choice of row; see eventFilter.
    search_->installEventFilter(this);
    auto* searchCaption = new QLabel(QStringLiteral("查找:"), this);
    searchCaption->setBuddy(search_);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(searchCaption);
    searchRow->addWidget(search_, 1);

    model_ = new StockProductModel(this);
    products_ = new QTableView(this);
    products_->setObjectName(QStringLiteral("列表_标签纸"));
    products_->setModel(model_);
    products_->setSelectionBehavior(QAbstractItemView::SelectRows);
    products_->setSelectionMode(QAbstractItemView::SingleSelection);
    products_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    products_->setTabKeyNavigation(false);
    products_->setWordWrap(false);
    products_->setShowGrid(false);
    products_->setAlternatingRowColors(true);
    products_->setMinimumWidth(370);
    // Rows of one height and columns of set widths: the view never measures the library's
    // rows, however many the search leaves.
    QHeaderView* rows = products_->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(fontMetrics().height() + 6);
    QHeaderView* columns = products_->horizontalHeader();
    columns->setHighlightSections(false);
    columns->setSectionResizeMode(QHeaderView::Fixed);
    columns->setSectionResizeMode(StockProductModel::kName, QHeaderView::Stretch);
    columns->resizeSection(StockProductModel::kSize, 100);
    columns->resizeSection(StockProductModel::kLabels, 44);
    columns->resizeSection(StockProductModel::kPaper, 84);
    connect(products_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &StockSettingsPage::RowChosen);

    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("标签_标签纸数"));
    count_->setStyleSheet(SettingsNoteStyle());
    libraryNote_ = new QLabel(this);
    libraryNote_->setObjectName(QStringLiteral("标签_标签模板库"));
    libraryNote_->setWordWrap(true);
    libraryNote_->setTextFormat(Qt::PlainText);
    libraryNote_->setStyleSheet(QStringLiteral("color: #a04000;"));
    libraryNote_->hide();

    auto* left = new QVBoxLayout;
    left->addLayout(searchRow);
    left->addWidget(products_, 1);
    left->addWidget(count_);
    left->addWidget(libraryNote_);

    sheet_ = new StockSheetView(this);
    sheet_->setObjectName(QStringLiteral("图_标签纸"));
    sheet_->setMinimumSize(200, 220);
    legend_ = new QLabel(QStringLiteral("<span style=\"color:#7a8591\">■</span> 已用 "
                                        "<span style=\"color:#4a86c8\">■</span> 起始位置"),
                         this);
    legend_->setStyleSheet(SettingsNoteStyle());
    details_ = new QLabel(this);
    details_->setObjectName(QStringLiteral("标签_标签纸说明"));
    details_->setWordWrap(true);
    details_->setTextFormat(Qt::PlainText);
    details_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    details_->setMinimumHeight(5 * fontMetrics().lineSpacing());

    start_ = new StartField(this);
    start_->setObjectName(QStringLiteral("编辑框_起始位置"));
    // One to one until the stored settings or a chosen product set the top.
    start_->setRange(1, 1);
    start_->setMinimumWidth(70);
    start_->setToolTip(QStringLiteral("从第一张纸的第几个标签开始印(跳过已用的标签);以后各张从第 1 个开始"));
    // Each change of the start redraws the sheet with the new first label; ranges set by the page
    // itself are blocked from doing so.
    connect(start_, &QSpinBox::valueChanged, this, &StockSettingsPage::ShowChoice);
    startCaption_ = new QLabel(QStringLiteral("起始位置"), this);
    startCaption_->setBuddy(start_);
    startRange_ = new QLabel(this);
    startRange_->setStyleSheet(SettingsNoteStyle());
    auto* startRow = new QHBoxLayout;
    startRow->addWidget(startCaption_);
    startRow->addWidget(start_);
    startRow->addWidget(startRange_, 1);

    outlines_ = new QCheckBox(QStringLiteral("边框(印出标签的轮廓,用白纸试印)"), this);
    outlines_->setObjectName(QStringLiteral("复选框_边框"));
    outlines_->setToolTip(QStringLiteral("在白纸上试印时打开,把纸叠在标签纸上对光看位置;用标签纸正式打印时关闭"));

    auto* right = new QVBoxLayout;
    right->addWidget(sheet_, 1);
    right->addWidget(legend_);
    right->addWidget(details_);
    right->addLayout(startRow);
    right->addWidget(outlines_);
    auto* rightBox = new QWidget(this);
    rightBox->setLayout(right);
    right->setContentsMargins(0, 0, 0, 0);
    rightBox->setFixedWidth(230);

    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addSpacing(8);
    body->addWidget(rightBox);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(kindRow);
    layout->addLayout(body, 1);

    // The library arrives on the GUI thread through the watcher; when WaitForLibrary has already
    // shown it, library_ is set and the late finish is ignored.
    connect(&watcher_, &QFutureWatcherBase::finished, this, [this] {
        if (!library_ && reading_.resultCount() > 0)
            ShowLibrary(reading_.result());
    });
    // Until the library is read, the list and the search are disabled and the count says it is
    // reading.
    products_->setEnabled(false);
    search_->setEnabled(false);
    count_->setText(QString::fromUtf8(kReadingText));
    ShowChoice();
}

StockSettingsPage::Kind StockSettingsPage::kind() const
{
    // The checked radio button gives the kind; with none checked the page counts as the table.
    for (int i = 0; i < kKindCount; ++i) {
        if (kinds_[size_t(i)]->isChecked())
            return Kind(i);
    }
    return kTable;
}

void StockSettingsPage::Load()
{
    stored_ = store_.Load();
    chosen_ = nullptr;
    // A choice that prints the table is kTable, the OnePerPage marker is kOnePerPage, and any
    // other product name is a sheet.
    const Kind stored = stored_.PrintsTable()                          ? kTable
                        : stored_.product == StockChoice::OnePerPage() ? kOnePerPage
                                                                       : kSheet;
    {
        const QSignalBlocker blocker(start_);
        // The range is widened to the stored start before the value is set, so a stored 17 is not
        // clamped to 1 while no product is known; ShowStoredProduct narrows it later.
        start_->setRange(1, std::max(1, stored_.start));
        start_->setValue(stored_.start);
    }
    outlines_->setChecked(stored_.outlines);
    kinds_[size_t(stored)]->setChecked(true);
    // A sheet can only be shown once the library is read; until then choice() keeps the stored
    // name.
    storedProductPending_ = stored == kSheet;
    if (storedProductPending_) {
        if (library_)
            ShowStoredProduct();
        else
            ReadLibrary();
    }
    // When the stored product was found above, this selects its row; otherwise chosen_ is null and
    // the selection is cleared.
    SelectChosenRow();
    ShowChoice();
}

void StockSettingsPage::showEvent(QShowEvent* event)
{
    SettingsPage::showEvent(event);
    // Showing the page starts the read; later shows do nothing, since ReadLibrary begins only
    // once.
    ReadLibrary();
}

bool StockSettingsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != search_ || event->type() != QEvent::KeyPress)
        return SettingsPage::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Other keys stay with the search field; returning false lets it handle them.
    if (key != Qt::Key_Down && key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // Enter would otherwise press 确定 with whatever was chosen before the search; it takes
    // the row the search found instead, and the window stays open to look at it.
    if (model_->rowCount() > 0) {
        const QModelIndex current = products_->currentIndex();
        // With no current row the first found row is taken, so Enter after typing L7160 picks the
        // first match.
        products_->setCurrentIndex(current.isValid() ? current : model_->index(0, 0));
        if (const StockProduct* product = model_->product(products_->currentIndex().row()))
            ChooseProduct(product);
        products_->setFocus();
    }
    // The key is swallowed even when the search found nothing, so Enter never reaches 确定 from the
    // search.
    return true;
}

void StockSettingsPage::ReadLibrary()
{
    // readBegun_ holds for the page's life: a later Load does not read the folders again.
    if (readBegun_)
        return;
    readBegun_ = true;
    // The task captures the shared_ptr, so the promise stays alive until finish() whatever becomes
    // of reading_.
    auto promise = std::make_shared<QPromise<std::shared_ptr<const StockLibrary>>>();
    reading_ = promise->future();
    promise->start();
    // The folders are copied into the task, so the thread reads nothing of the page itself.
    QThreadPool::globalInstance()->start([promise, folders = context_.stockFolders] {
        promise->addResult(std::make_shared<const StockLibrary>(StockLibrary::Read(folders)));
        promise->finish();
    });
    watcher_.setFuture(reading_);
}

void StockSettingsPage::WaitForLibrary()
{
    ReadLibrary();
    if (library_)
        return;
    reading_.waitForFinished();
    // A read that produced no result gives an empty library, and the page goes on with 标签纸
    // disabled.
    ShowLibrary(reading_.resultCount() > 0 ? reading_.result() : std::make_shared<const StockLibrary>());
}

void StockSettingsPage::ShowLibrary(std::shared_ptr<const StockLibrary> library)
{
    library_ = std::move(library);
    // An empty library disables the list, the search and the 标签纸 button alike.
    const bool empty = library_->products().isEmpty();
    products_->setEnabled(!empty);
    search_->setEnabled(!empty);
    kinds_[kSheet]->setEnabled(!empty);

    QStringList notes;
    if (empty)
        notes << QString::fromUtf8(kMissingLibraryText).arg(QDir::toNativeSeparators(context_.stockFolders.own));
    if (!library_->messages().isEmpty()) {
        notes << QStringLiteral("有 %1 处标签纸无法读取,已跳过(把鼠标停在这里可看原因)。")
                     .arg(library_->messages().size());
        // Only the first kMessagesInTooltip messages go into the tooltip; the note's count covers
        // them all.
        libraryNote_->setToolTip(library_->messages().mid(0, kMessagesInTooltip).join(u'\n'));
    }
    libraryNote_->setText(notes.join(u'\n'));
    libraryNote_->setVisible(!notes.isEmpty());

    Filter();
    // When the stored product is gone, ShowStoredProduct has already switched to 表格 before the
    // message is shown.
    if (storedProductPending_ && !ShowStoredProduct()) {
        context_.prompts.ShowMessage(
            SettingsMessageCaption(),
            QStringLiteral("抱歉~ 设置中的标签纸 %1 已找不到%2,现改为按表格打印。\n"
                           "按“确定”保存这一更改;按“取消”则保留原来的设置。")
                .arg(stored_.product, empty ? QStringLiteral("(标签模板库没有安装)") : QString()),
            MessageIcon::Exclamation, MessageButtons::Ok);
    }
    ShowChoice();
}

bool StockSettingsPage::ShowStoredProduct()
{
    // Cleared first, so the stored product is looked for only once per Load.
    storedProductPending_ = false;
    const StockProduct* product = library_->Find(stored_.product);
    if (!product) {
        kinds_[kTable]->setChecked(true);
        return false;
    }
    ChooseProduct(product);
    // The stored start is cut to the new sheet's size: 17 on a sheet of 14 labels becomes 14.
    start_->setValue(std::min(stored_.start, start_->maximum()));
    return true;
}

void StockSettingsPage::Filter()
{
    if (!library_)
        return;
    model_->SetProducts(library_->Search(search_->text()));
    const int all = int(library_->products().size());
    const int found = model_->rowCount();
    // Without products the note below says why; a count of none would only repeat it.
    count_->setVisible(all > 0);
    // With no words typed the count gives all products, otherwise found of all, e.g. 找到 3 种(共 1750
    // 种).
    count_->setText(search_->text().trimmed().isEmpty() ? QStringLiteral("共 %1 种标签纸").arg(all)
                                                        : QStringLiteral("找到 %1 种(共 %2 种)").arg(found).arg(all));
    SelectChosenRow();
}

void StockSettingsPage::SelectChosenRow()
{
    // selectingRow_ tells RowChosen that this change of current row comes from the page, not the
    // operator, so the product is not chosen again.
    selectingRow_ = true;
    const int row = model_->RowOf(chosen_);
    if (row >= 0) {
        const QModelIndex index = model_->index(row, 0);
        products_->selectionModel()->setCurrentIndex(index, kSelectRow);
        products_->scrollTo(index);
    } else {
        // A chosen product the search left out, or none at all, leaves no row selected.
        products_->selectionModel()->clear();
    }
    selectingRow_ = false;
}

void StockSettingsPage::RowChosen(const QModelIndex& current)
{
    // An invalid current index, as when the selection is cleared, chooses nothing; the old choice
    // stands.
    if (selectingRow_ || !current.isValid())
        return;
    if (const StockProduct* product = model_->product(current.row()))
        ChooseProduct(product);
}

void StockSettingsPage::ChooseProduct(const StockProduct* product)
{
    chosen_ = product;
    {
        // The start stays where it was when the new sheet has as many labels.
        const QSignalBlocker blocker(start_);
        // A sheet without labels still gets the range 1 to 1; a start past the new last label is
        // clamped to it without a redraw, which ShowChoice below does once.
        start_->setRange(1, std::max(1, LabelsPerSheet(*product)));
    }
    // The list is touched only when the product's row is not already current, as when the choice
    // came from the stored settings.
    if (model_->RowOf(product) != products_->currentIndex().row())
        SelectChosenRow();
    // Choosing a product is choosing 标签纸; the toggle shows it.
    if (kind() != kSheet)
        kinds_[kSheet]->setChecked(true);
    ShowChoice();
}

void StockSettingsPage::ShowChoice()
{
    const Kind now = kind();
    // The start and the legend need both the kind and a product; without a product there is no
    // range to show.
    const bool sheet = now == kSheet && chosen_;
    start_->setEnabled(sheet);
    startCaption_->setEnabled(sheet);
    startRange_->setText(sheet ? QStringLiteral("(1 至 %1)").arg(start_->maximum()) : QString());
    // Outlines apply to both kinds of label but not to the table.
    outlines_->setEnabled(now != kTable);
    legend_->setVisible(sheet);
    switch (now) {
    case kTable:
        details_->setText(QString::fromUtf8(kTableText));
        sheet_->ShowTable();
        break;
    case kOnePerPage:
        details_->setText(QString::fromUtf8(kOnePerPageText));
        sheet_->ShowOnePerPage();
        break;
    case kSheet:
    // kind() never returns kKindCount; it shares the sheet's case only so the switch covers every
    // value.
    case kKindCount:
        if (chosen_) {
            details_->setText(ProductDescription(*chosen_));
            sheet_->ShowSheet(chosen_, start_->value());
        } else {
            // With no product the text asks for one once the library is read, and says it is
            // reading before that.
            details_->setText(QString::fromUtf8(library_ ? kChooseText : kReadingText));
            sheet_->ShowNothing();
        }
        break;
    }
}

StockChoice StockSettingsPage::choice() const
{
    StockChoice choice;
    switch (kind()) {
    case kTable:
    // The table is a StockChoice left as constructed.
    case kKindCount: break;
    case kOnePerPage:
        choice.product = StockChoice::OnePerPage();
        choice.outlines = outlines_->isChecked();
        break;
    case kSheet:
        // Before the library is read the stored product stands.
        choice.product = chosen_ ? ProductName(*chosen_) : storedProductPending_ ? stored_.product : QString();
        choice.start = start_->value();
        choice.outlines = outlines_->isChecked();
        break;
    }
    return choice;
}

bool StockSettingsPage::Check()
{
    // The table and one label per page have nothing to check.
    if (kind() != kSheet)
        return true;
    if (!library_) {
        // A sheet cannot be judged before the library is read, so the read is awaited and shown
        // here, which may fall back to the table.
        WaitForLibrary();
        // The stored product was gone and the page fell back to the table: the operator
        // pressed 确定 before seeing that, and sees it now.
        if (kind() != kSheet)
            return false;
    }
    if (!chosen_) {
        context_.prompts.ShowMessage(SettingsMessageCaption(),
                                     QStringLiteral("请在列表中选择一种标签纸,或者改选“表格”或“单张标签”!"),
                                     MessageIcon::Exclamation, MessageButtons::Ok);
        search_->setFocus();
        return false;
    }
    // StartField keeps typed text out of range for this refusal: 20 on a sheet of 14 labels is
    // refused naming 14.
    if (!start_->HoldsValue()) {
        context_.prompts.ShowMessage(SettingsMessageCaption(),
                                     QStringLiteral("抱歉~ 起始位置应为 1 到 %1 之间的整数(%2 每张 %1 个标签)!")
                                         .arg(start_->maximum())
                                         .arg(ProductName(*chosen_)),
                                     MessageIcon::Exclamation, MessageButtons::Ok);
        start_->setFocus();
        start_->selectAll();
        return false;
    }
    return true;
}

bool StockSettingsPage::Store()
{
    // Store runs only after Check passed, so a sheet choice here has its product and a start in
    // range.
    const StockChoice now = choice();
    return StoreIfChanged(context_, store_, stored_, now, QStringLiteral("标签纸"));
}
