#include "PictureFuzzCheck.h"
#include "picture/PictureDecoder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray ReadWhole(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The fuzzer's seeds and every input it ever found a fault with, replayed under the
// sanitizers of the test build.
TEST(PictureFuzzCorpus, EveryKeptInputHoldsThePromises)
{
    const QDir fuzz(QStringLiteral(VENNORY_FUZZ_DIR));
    int replayed = 0;
    for (const QString& folder : {QStringLiteral("corpus/picture"), QStringLiteral("crashes/picture")}) {
        const QDir dir(fuzz.filePath(folder));
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            const QByteArray bytes = ReadWhole(dir.filePath(name));
            ASSERT_FALSE(bytes.isEmpty()) << name.toStdString();
            EXPECT_TRUE(CheckPictureBytes(bytes)) << folder.toStdString() << "/" << name.toStdString();
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0);
}

// A seed that no decoder accepts only teaches the fuzzer to be refused: each must decode,
// and together they must reach every format.
TEST(PictureFuzzCorpus, EverySeedIsAPictureAndEveryFormatHasSeeds)
{
    const QDir seeds(QStringLiteral(VENNORY_FUZZ_DIR "/corpus/picture"));
    QSet<PictureFormat> formats;
    for (const QString& name : seeds.entryList(QDir::Files, QDir::Name)) {
        const QByteArray bytes = ReadWhole(seeds.filePath(name));
        EXPECT_FALSE(DecodePicture(bytes).isNull()) << name.toStdString();
        formats.insert(SniffPictureFormat(bytes));
    }
    for (PictureFormat format : {PictureFormat::Bmp, PictureFormat::Jpeg, PictureFormat::Icon, PictureFormat::Cursor,
                                 PictureFormat::Gif, PictureFormat::Pcx})
        EXPECT_TRUE(formats.contains(format)) << "no seed of format " << int(format);
}
