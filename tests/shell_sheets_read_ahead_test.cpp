// The sheets read on a thread of their own while the program starts: what Take gives is what
// LoadSheets gives, whenever the reading ends and whatever it found.

#include "shell/sheets_read_ahead.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace hv {
namespace {

const QString kSourceAssets = QStringLiteral(HV_SOURCE_DIR "/assets");
const char* const kSheetFiles[] = {"cpic.png",  "bpic.png",    "MsgP.png", "OkP.png",
                                   "Title.png", "caption.png", "icon.png"};

// A program folder of the test's own, holding a copy of the real sheets.
struct ProgramCopy {
    QTemporaryDir dir;
    QString assets;
    ProgramCopy() {
        assets = dir.filePath(QStringLiteral("assets"));
        EXPECT_TRUE(QDir().mkpath(assets));
        for (const char* file : kSheetFiles)
            EXPECT_TRUE(QFile::copy(kSourceAssets + QLatin1Char('/') + QLatin1String(file),
                                    assets + QLatin1Char('/') + QLatin1String(file)));
    }
    std::string folder() const { return QFile::encodeName(dir.path()).toStdString(); }
    QString sheet(const char* file) const { return assets + QLatin1Char('/') + QLatin1String(file); }
};

void ExpectSameSheets(const Sheets& got, const QPixmap& gotIcon) {
    Sheets want;
    QPixmap wantIcon;
    QString error;
    ASSERT_TRUE(LoadSheets(kSourceAssets, want, wantIcon, &error)) << error.toStdString();
    EXPECT_TRUE(got.pieces == want.pieces);
    EXPECT_TRUE(got.wallTiles == want.wallTiles);
    EXPECT_TRUE(got.words == want.words);
    EXPECT_TRUE(got.okWord == want.okWord);
    EXPECT_TRUE(got.titleArt == want.titleArt);
    EXPECT_TRUE(got.captionTexts == want.captionTexts);
    ASSERT_FALSE(gotIcon.isNull());
    EXPECT_EQ(gotIcon.toImage(), wantIcon.toImage());
}

// A program picture with a long chunk of its own before its pixels, which the reader must read
// through and check: the picture as before, read more slowly.
QByteArray WithLongChunk(const QByteArray& png) {
    const QByteArray data(64 << 20, '\0');
    QByteArray chunk;
    for (int shift = 24; shift >= 0; shift -= 8) chunk += static_cast<char>((data.size() >> shift) & 0xFF);
    const QByteArray typeAndData = "hvPd" + data;
    const uLong crc =
        crc32(0, reinterpret_cast<const Bytef*>(typeAndData.constData()), static_cast<uInt>(typeAndData.size()));
    chunk += typeAndData;
    for (int shift = 24; shift >= 0; shift -= 8) chunk += static_cast<char>((crc >> shift) & 0xFF);
    constexpr qsizetype kAfterHeader = 8 + 25;  // the signature and the header chunk
    return png.left(kAfterHeader) + chunk + png.mid(kAfterHeader);
}

// The other sheets are removed once the thread has read them, while it still reads the last
// one: Take must wait for the thread, and give what it read.
TEST(SheetsReadAhead, TakeWaitsForTheReadingAndGivesWhatItRead) {
    ProgramCopy program;
    const QString icon = program.sheet("icon.png");
    QFile real(icon);
    ASSERT_TRUE(real.open(QIODevice::ReadWrite));
    const QByteArray slow = WithLongChunk(real.readAll());
    ASSERT_TRUE(real.resize(0) && real.write(slow) == slow.size());
    real.close();
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(icon).constData(), IN_OPEN), 0);

    SheetsReadAhead ahead(program.folder());
    alignas(inotify_event) char event[sizeof(inotify_event) + 256];
    ASSERT_GT(::read(watch, event, sizeof event), 0) << "the thread comes to the last sheet";
    ::close(watch);
    for (const char* file : kSheetFiles) EXPECT_TRUE(QFile::remove(program.sheet(file))) << file;
    Sheets sheets;
    QPixmap pixmap;
    QString error;
    ASSERT_TRUE(ahead.Take(program.assets, sheets, pixmap, &error)) << error.toStdString();
    ExpectSameSheets(sheets, pixmap);
}

// A damaged sheet found on the thread fails Take with the very line LoadSheets gives, and sheets
// read ahead from another folder than the one asked for are not used. A pipe or a device in a
// sheet's place is refused at once, never waited on or read without end.
TEST(SheetsReadAhead, AFailureReadAheadIsTheFailureLoadSheetsGives) {
    struct Case {
        const char* what;
        const char* file;
        const char* copyOf;             // another sheet put in its place, or
        QByteArray bytes;               // the damaged file's bytes; null: missing
        const char* special = nullptr;  // or "pipe", or a device that a link leads to
    } cases[] = {{"missing", "cpic.png", nullptr, QByteArray()},
                 {"empty", "bpic.png", nullptr, QByteArray("")},
                 {"unreadable", "icon.png", nullptr, QByteArray("\x89PNG\r\n\x1a\nnot really a picture")},
                 {"another sheet's size", "Title.png", "cpic.png", QByteArray()},
                 {"a pipe", "icon.png", nullptr, QByteArray(), "pipe"},
                 {"a pipe", "cpic.png", nullptr, QByteArray(), "pipe"},
                 {"a device", "caption.png", nullptr, QByteArray(), "/dev/zero"}};
    for (const Case& c : cases) {
        ProgramCopy program;
        const QString path = program.sheet(c.file);
        ASSERT_TRUE(QFile::remove(path));
        if (c.special) {
            const QByteArray name = QFile::encodeName(path);
            ASSERT_EQ(c.special == std::string("pipe") ? ::mkfifo(name.constData(), 0600)
                                                       : ::symlink(c.special, name.constData()),
                      0);
        } else if (c.copyOf) {
            ASSERT_TRUE(QFile::copy(program.sheet(c.copyOf), path));
        } else if (!c.bytes.isNull()) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        Sheets want;
        QPixmap wantIcon;
        QString wantError;
        ASSERT_FALSE(LoadSheets(program.assets, want, wantIcon, &wantError)) << c.what;

        SheetsReadAhead ahead(program.folder());
        Sheets sheets;
        QPixmap icon;
        QString error;
        EXPECT_FALSE(ahead.Take(program.assets, sheets, icon, &error)) << c.what;
        EXPECT_EQ(error, wantError) << c.what;
        EXPECT_TRUE(error.contains(path)) << c.what << ": " << error.toStdString();
        if (c.special) {
            EXPECT_TRUE(error.contains(QStringLiteral("not a plain file"))) << error.toStdString();
        }

        // Read ahead from the damaged folder, taken from a sound one.
        SheetsReadAhead elsewhere(program.folder());
        ProgramCopy sound;
        EXPECT_TRUE(elsewhere.Take(sound.assets, sheets, icon, &error)) << c.what << ": " << error.toStdString();
        ExpectSameSheets(sheets, icon);
    }
}

// No folder to read ahead from: Take reads then.
TEST(SheetsReadAhead, WithoutAFolderTakeReadsTheSheetsItself) {
    ProgramCopy program;
    SheetsReadAhead ahead{std::string()};
    Sheets sheets;
    QPixmap icon;
    QString error;
    ASSERT_TRUE(ahead.Take(program.assets, sheets, icon, &error)) << error.toStdString();
    ExpectSameSheets(sheets, icon);
}

}  // namespace
}  // namespace hv

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
