#pragma once

class CanvasView;
class CommonFileDialog;
class EditBox;
class PictureButton;
class QGroupBox;
class QLabel;
class QProgressBar;
class QRadioButton;
class QTabWidget;
class QWidget;
class Toolbar;

// The controls of the main window that the rest of the program works with. Each carries
// its control name (in the comment) as its objectName.
struct MainWindowControls {
    QLabel* banner = nullptr;                      // 图片框1
    QLabel* headerLinks = nullptr;                 // 简单超文本框
    QGroupBox* previewFrame = nullptr;             // 分组框_条码预览
    CanvasView* canvasView = nullptr;              // 条型码
    QGroupBox* knowledgeFrame = nullptr;           // 分组框4
    QLabel* knowledgeText = nullptr;               // 标签_说明
    CommonFileDialog* fileDialog = nullptr;        // 通用对话框
    Toolbar* toolbar = nullptr;                    // 工具条
    QWidget* layoutEditors = nullptr;              // 图片框
    EditBox* rowHeightField = nullptr;             // 编辑框_行高
    EditBox* columnWidthField = nullptr;           // 编辑框_列宽
    EditBox* columnCountField = nullptr;           // 编辑框_列数
    QTabWidget* pages = nullptr;                   // 选择夹
    QWidget* dataTable = nullptr;                  // 表格_数据
    QWidget* layoutTable = nullptr;                // 表格_排版
    QGroupBox* batchPanel = nullptr;               // 分组框3
    EditBox* prefixField = nullptr;                // 编辑框_前字母
    EditBox* serialField = nullptr;                // 编辑框_流水号
    EditBox* suffixField = nullptr;                // 编辑框_后字母
    EditBox* rowCountField = nullptr;              // 编辑框_流水量
    EditBox* copiesField = nullptr;                // 编辑框_数量
    QRadioButton* increasingButton = nullptr;      // 单选框_递增
    QRadioButton* decreasingButton = nullptr;      // 单选框_递减
    PictureButton* generateSerialButton = nullptr; // 按钮_生成流水数据
    PictureButton* generateLabelsButton = nullptr; // 按钮_生成条形码
    QProgressBar* progressBar = nullptr;           // 进度条
};

// Pages of "选择夹".
inline constexpr int kDataPage = 0;
inline constexpr int kLayoutPage = 1;
