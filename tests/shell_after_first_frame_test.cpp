// Work put off until a window's first frame runs once, after that frame's painting, and still
// runs when the window never paints.
#include "shell/after_first_frame.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class CountingWindow : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(AfterFirstFrame, RunsOnceAfterTheFirstPaintingAndNeverAgain) {
    CountingWindow window;
    window.resize(40, 30);
    int runs = 0, paintsBeforeRun = -1;
    hv::AfterFirstFrame(&window, [&] {
        ++runs;
        paintsBeforeRun = window.paints;
    });
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, 2000));
    EXPECT_EQ(paintsBeforeRun, 1) << "the work waited for the first paint, and no longer";
    window.repaint();
    window.hide();
    window.show();
    QTest::qWait(700);  // past the fallback's half second
    EXPECT_EQ(runs, 1);
}

TEST(AfterFirstFrame, AWindowThatNeverPaintsStillGetsItsWorkDone) {
    CountingWindow window;
    int runs = 0;
    hv::AfterFirstFrame(&window, [&] { ++runs; });
    QTest::qWait(200);
    EXPECT_EQ(runs, 0) << "not at once";
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, 2000));
    QTest::qWait(300);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(window.paints, 0);
}

TEST(AfterFirstFrame, NothingRunsForAWindowGoneBeforeItsFrame) {
    int runs = 0;
    {
        CountingWindow window;
        hv::AfterFirstFrame(&window, [&] { ++runs; });
    }
    QTest::qWait(700);
    EXPECT_EQ(runs, 0);
}

}  // namespace

int main(int argc, char** argv) {
    // Listing the cases (as the build does) needs a platform as much as running them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
