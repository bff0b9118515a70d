// libFuzzer entry for the table file loader. Build with clang and -DVENNORY_FUZZ=ON, then
//   build-fuzz/fuzz/fuzz_table_file fuzz/corpus/table_file -max_total_time=300
#include "TableFileFuzzCheck.h"

#include <QGuiApplication>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Picture decoding finds its format plugins through the application object.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    // Damaged pictures make the decoders complain on every run; the fuzzer's own output
    // is what matters.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!CheckTableFileBytes(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size))))
        std::abort();
    return 0;
}
