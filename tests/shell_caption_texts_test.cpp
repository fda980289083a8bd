// The caption's texts come from caption.png at factor 1 so that the first frame needs no font:
// the file must be exactly what the fonts draw, and a caption shown from it must look, in every
// state a player can put its buttons in, exactly as one drawn by the fonts.
#include "gfx/core/png_file.h"
#include "gfx/core/sheets.h"
#include "records/best_store.h"
#include "shell/caption_bar.h"
#include "tests/gameless_host.h"
#include "tests/shell_window.h"

#include <QImage>
#include <QWidget>

namespace hv::test {
namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// A window of the caption bar alone: the window model with no screen, and the caption's widgets
// showing what it changes after each input.
class CaptionWindow : private GamelessHost {
public:
    CaptionWindow(const QPixmap& icon, const Surface* sheet) : bar_(mirror_, model_.caption(), icon, sheet) {
        window_.setFixedSize(kWindowWidth, kWindowHeight);
    }
    QWidget* window() { return &window_; }

private:
    QWidget window_;
    WindowModel model_{*this};
    ControlMirror mirror_{model_, &window_, [this] { mirror_.Apply(model_.TakeOutput().changedControls); }};
    CaptionBar bar_;
};

Surface CommittedSheet() {
    Surface sheet;
    std::string error;
    EXPECT_TRUE(ReadPng(HV_SOURCE_DIR "/assets/caption.png", sheet, nullptr, &error)) << error;
    return sheet;
}

TEST(CaptionTexts, TheSheetIsWhatTheFontsDraw) {
    const Surface drawn = CaptionBar::DrawTextsSheet();
    const Surface committed = CommittedSheet();
    ASSERT_EQ(drawn.width(), kCaptionSheetSize.width);
    ASSERT_EQ(drawn.height(), kCaptionSheetSize.height);
    ASSERT_EQ(committed.width(), drawn.width());
    ASSERT_EQ(committed.height(), drawn.height());
    int differ = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != committed.pixel(x, y) && differ++ == 0) firstX = x, firstY = y;
    EXPECT_EQ(differ, 0) << "first at " << firstX << "," << firstY << "; run `make sheets` after changing the caption";
    // Not a blank sheet: the title's light text is there.
    int lit = 0;
    for (int y = 0; y < kCaptionTitle.h; ++y)
        for (int x = 0; x < kCaptionTitle.w; ++x) lit += drawn.colour(x, y) != 0x000000u;
    EXPECT_GT(lit, 100);
}

// Two windows, one caption drawn from the sheet and one by the fonts, driven alike.
class CaptionPair : public ::testing::Test {
protected:
    void SetUp() override {
        sheet_ = CommittedSheet();
        QPixmap icon(16, 16);
        icon.fill(Qt::darkCyan);
        // A let-go button asks for what it does; here nothing does it.
        for (int i = 0; i < 2; ++i) bars_[i] = std::make_unique<CaptionWindow>(icon, i == 0 ? &sheet_ : nullptr);
    }
    void TearDown() override { ZoomWidgets({bars_[0]->window(), bars_[1]->window()}, 1); }

    QImage Caption(int i) const {
        return bars_[i]
            ->window()
            ->grab(QRect(0, 0, kCaptionBar.w * ZoomFactor(), kCaptionBar.h * ZoomFactor()))
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // The pixels in which the two captions differ, and the first of them.
    static std::string Differences(const QImage& a, const QImage& b) {
        if (a.size() != b.size()) return "sizes differ";
        int n = 0;
        QPoint first;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y) && n++ == 0) first = {x, y};
        return n == 0 ? std::string()
                      : std::to_string(n) + " pixels, first at " + std::to_string(first.x()) + "," +
                            std::to_string(first.y());
    }
    // A pointer move onto, a press on, or a move off a caption button, in both windows.
    void Both(const char* button, void (*act)(QWidget*)) {
        for (auto& bar : bars_) act(bar->window()->findChild<QWidget*>(QString::fromLatin1(button)));
    }

    Surface sheet_;
    std::unique_ptr<CaptionWindow> bars_[2];
};

TEST_F(CaptionPair, EveryLookShowsAsTheFontsDrawIt) {
    const auto hover = [](QWidget* w) { QTest::mouseMove(w, {3, 3}); };
    const auto press = [](QWidget* w) { QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, {3, 3}); };
    const auto release = [](QWidget* w) { QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, {3, 3}); };
    for (const int factor : {1, 2}) {
        ZoomWidgets({bars_[0]->window(), bars_[1]->window()}, factor);
        EXPECT_EQ(Differences(Caption(0), Caption(1)), "") << "normal at factor " << factor;
        for (const char* button : {"aboutButton", "helpButton", "closeButton", "minimiseButton"}) {
            const std::pair<const char*, void (*)(QWidget*)> steps[] = {
                {"lit", hover}, {"pressed", press}, {"let go", release}};
            for (const auto& [what, act] : steps) {
                Both(button, act);
                EXPECT_EQ(Differences(Caption(0), Caption(1)), "") << button << " " << what << " at factor " << factor;
            }
        }
    }
}

// The pictures are what shows at factor 1: a mark put into the sheet shows in the caption.
TEST(CaptionTexts, TheSheetIsWhatShowsAtFactorOne) {
    Surface marked = CommittedSheet();
    marked.setPixel(40, 7, 0xFF00FF00u);  // in the title, at x 32 of the window
    CaptionWindow bar(QPixmap(16, 16), &marked);
    EXPECT_EQ(bar.window()->grab().toImage().pixel(40 + kCaptionTitle.x, 7 + kCaptionTitle.y), 0xFF00FF00u);
}

}  // namespace
}  // namespace hv::test
