// The sheets read on a thread of their own while the program starts: what Take gives is what
// LoadSheets gives, whenever the reading ends and whatever it found.

#include "shell/sheets_read_ahead.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The last sheet comes through a pipe that is fed only well after Take is called, and the others
// are gone by then: Take must wait for the thread, and give what it read.
TEST(SheetsReadAhead, TakeWaitsForTheReadingAndGivesWhatItRead) {
    ProgramCopy program;
    const QString icon = program.sheet("icon.png");
    QFile real(icon);
    ASSERT_TRUE(real.open(QIODevice::ReadOnly));
    const QByteArray iconBytes = real.readAll();
    real.close();
    ASSERT_TRUE(QFile::remove(icon));
    ASSERT_EQ(::mkfifo(QFile::encodeName(icon).constData(), 0600), 0);

    SheetsReadAhead ahead(program.folder());
    std::thread feeder([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // The reader comes to the pipe after the other sheets; one that never comes fails the test
        // rather than leaving it waiting.
        int fd = -1;
        for (int tries = 0; fd < 0 && tries < 1000; ++tries) {
            fd = ::open(QFile::encodeName(icon).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (fd < 0) {
            ADD_FAILURE() << "the thread never came to the last sheet";
            return;
        }
        ::fcntl(fd, F_SETFL, 0);
        for (const char* file : kSheetFiles)
            if (std::string(file) != "icon.png") QFile::remove(program.sheet(file));
        const bool whole =
            ::write(fd, iconBytes.constData(), static_cast<size_t>(iconBytes.size())) == iconBytes.size();
        ::close(fd);
        EXPECT_TRUE(whole);
    });
    Sheets sheets;
    QPixmap pixmap;
    QString error;
    const bool taken = ahead.Take(program.assets, sheets, pixmap, &error);
    feeder.join();
    ASSERT_TRUE(taken) << error.toStdString();
    ExpectSameSheets(sheets, pixmap);
}

// A damaged sheet found on the thread fails Take with the very line LoadSheets gives, and sheets
// read ahead from another folder than the one asked for are not used.
TEST(SheetsReadAhead, AFailureReadAheadIsTheFailureLoadSheetsGives) {
    struct Case {
        const char* what;
        const char* file;
        const char* copyOf;  // another sheet put in its place, or
        QByteArray bytes;    // the damaged file's bytes; null: missing
    } cases[] = {{"missing", "cpic.png", nullptr, QByteArray()},
                 {"empty", "bpic.png", nullptr, QByteArray("")},
                 {"unreadable", "icon.png", nullptr, QByteArray("\x89PNG\r\n\x1a\nnot really a picture")},
                 {"another sheet's size", "Title.png", "cpic.png", QByteArray()}};
    for (const Case& c : cases) {
        ProgramCopy program;
        const QString path = program.sheet(c.file);
        ASSERT_TRUE(QFile::remove(path));
        if (c.copyOf) {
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
