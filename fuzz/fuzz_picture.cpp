// libFuzzer entry for picture decoding: BMP, JPEG, GIF, ICO, CUR and our own PCX decoder,
// every format a picture cell or a table file accepts. Build with clang and
// -DVENNORY_FUZZ=ON, then
//   build-fuzz/fuzz/fuzz_picture fuzz/corpus/picture -max_len=65536 -malloc_limit_mb=512
#include "PictureFuzzCheck.h"

#include <QGuiApplication>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Qt's readers for JPEG, GIF and icons are plugins, found through the application object.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    // Damaged pictures make the decoders complain on every run; the fuzzer's own output
    // is what matters.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!CheckPictureBytes(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size))))
        std::abort();
    return 0;
}
