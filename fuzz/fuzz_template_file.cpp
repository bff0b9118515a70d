// libFuzzer entry for the label-template reader. Build with clang and -DVENNORY_FUZZ=ON, then
//   build-fuzz/fuzz/fuzz_template_file fuzz/corpus/template_file -max_total_time=300
#include "TemplateFileFuzzCheck.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!CheckTemplateFileBytes(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size))))
        std::abort();
    return 0;
}
