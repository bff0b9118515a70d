// A program made of the command-line library and Qt Gui only, with no test framework (which
// brings Widgets along). That it links at all shows that no part of the command line needs
// Qt Widgets or Qt's printing library; the running process then checks that neither was
// loaded behind its back, and that a command runs.
#include "cli/CommandLine.h"
#include "print/NamedPrinters.h"

#include <QFile>
#include <QGuiApplication>
#include <iostream>
#include <sstream>

namespace {

// No command run here prints.
class NoPrinters : public NamedPrinters {
public:
    std::unique_ptr<PrinterDevice> PdfFile(const QString&, const QPageSize&, QPageLayout::Orientation) override
    {
        return nullptr;
    }
    std::unique_ptr<PrinterDevice> Queue(const QString&, const QPageSize&, QPageLayout::Orientation,
                                         const QueueFollow&) override
    {
        return nullptr;
    }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    NoPrinters printers;
    std::ostringstream out, err;
    const int code = RunCommandLine({QStringLiteral("encode"), QStringLiteral("A")}, out, err, printers);
    if (code != 0 || out.str().empty() || !err.str().empty()) {
        std::cerr << "encode failed: " << code << ' ' << err.str() << '\n';
        return 1;
    }

    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) {
        std::cerr << "cannot read /proc/self/maps\n";
        return 1;
    }
    const QByteArray mapped = maps.readAll();
    for (const char* library : {"libQt6Widgets", "libQt6PrintSupport"}) {
        if (mapped.contains(library)) {
            std::cerr << library << " is loaded into a program of the command line alone\n";
            return 1;
        }
    }
    std::cout << "the command line runs without Qt Widgets\n";
    return 0;
}
