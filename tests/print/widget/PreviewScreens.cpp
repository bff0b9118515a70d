// Pictures of the preview and its two dialogs, for the help page and for looking at:
//   xvfb-run -a -s "-screen 0 1280x900x24" preview_screens OUTPUT_FOLDER
// Not a test: it shows real windows on whatever display it is given.
// Not a test program, so without the test support library: its header by path.
#include "../../support/LabelSheets.h"
#include "gdi/FontSubstitution.h"
#include "print/widget/DialogPrompts.h"
#include "print/widget/PreviewGotoDlg.h"
#include "print/widget/PreviewParentDlg.h"
#include "print/widget/SetMarginDlg.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

void Save(QWidget& window, const QString& file)
{
    QTest::qWait(300);
    window.grab().save(file);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);

    std::unique_ptr<CGridCtrl> sheet = MakeLabelSheet(5); // 20 labels
    PreviewServices noPrinter;
    noPrinter.printerCaps = [] { return std::optional<DeviceCaps>(); };
    CPreviewParentDlg preview(*sheet, RenderPreviewPage, noPrinter, QtPreviewPrompts::Instance());
    preview.Open();
    Save(preview, folder + QStringLiteral("/preview-a4-20-labels.png"));
    // The help page's picture: a smaller window, as an operator's might be.
    preview.resize(880, 560);
    preview.Button(CPreviewParentDlg::FitHeight)->click();
    Save(preview, folder + QStringLiteral("/preview-help.png"));
    preview.setGeometry(preview.screen()->availableGeometry());
    preview.Button(CPreviewParentDlg::FitHeight)->click();
    preview.Button(CPreviewParentDlg::ZoomIn)->click();
    preview.Button(CPreviewParentDlg::ZoomIn)->click();
    Save(preview, folder + QStringLiteral("/preview-zoomed.png"));

    CSetMarginDlg margins(*sheet, QtPreviewPrompts::Instance(), &preview);
    margins.show();
    Save(margins, folder + QStringLiteral("/margin-dialog.png"));
    margins.close();

    CPreviewGotoDlg jump(5, 2, QtPreviewPrompts::Instance(), &preview);
    jump.show();
    Save(jump, folder + QStringLiteral("/page-jump-dialog.png"));
    jump.close();
    return 0;
}
