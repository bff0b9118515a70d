#include "TemplateFileFuzzCheck.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// The fuzzer's seeds and every input it ever found a fault with, replayed under the
// sanitizers of the test build.
TEST(TemplateFileFuzzCorpus, EveryKeptInputHoldsThePromises)
{
    const QDir fuzz(QStringLiteral(VENNORY_FUZZ_DIR));
    int replayed = 0;
    for (const QString& folder : {QStringLiteral("corpus/template_file"), QStringLiteral("crashes/template_file")}) {
        const QDir dir(fuzz.filePath(folder));
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            EXPECT_TRUE(CheckTemplateFileBytes(file.readAll())) << folder.toStdString() << "/" << name.toStdString();
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0);
}
