// Being told to end by a signal: the handler only wakes the event loop, which runs the ending
// between two handlers, as a click on the caption's close would.

#include "frame/end_on_signals.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

namespace {

TEST(EndOnSignals, TermHupAndIntEachEndThroughTheEventLoopNotInsideTheHandler) {
    for (int s : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(s);
        int ended = 0;
        hv::EndOnSignals endOnSignals;
        endOnSignals.Start([&ended] { ++ended; });
        ASSERT_EQ(std::raise(s), 0);
        // The process is still here, and the work under way when the signal came goes on.
        EXPECT_EQ(ended, 0);
        EXPECT_TRUE(QTest::qWaitFor([&ended] { return ended > 0; }, 2000));
    }
}

// Signals that come while the program starts, before its window is there to end, end it once it
// is; those that come while it ends, after its event loop, do not kill it.
TEST(EndOnSignals, ASignalBeforeTheStartEndsAtTheStartAndOneAfterTheEndEndsNothing) {
    int ended = 0;
    {
        hv::EndOnSignals endOnSignals;
        for (int s : {SIGTERM, SIGHUP, SIGINT, SIGTERM}) ASSERT_EQ(std::raise(s), 0);
        QCoreApplication::processEvents();
        EXPECT_EQ(ended, 0);
        endOnSignals.Start([&ended] { ++ended; });
        EXPECT_TRUE(QTest::qWaitFor([&ended] { return ended > 0; }, 2000));
    }
    for (int s : {SIGTERM, SIGHUP, SIGINT}) ASSERT_EQ(std::raise(s), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(ended, 1) << "the process is still here, and nothing ran again";
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
