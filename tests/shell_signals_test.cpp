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
        hv::EndOnSignals endOnSignals([&ended] { ++ended; });
        ASSERT_EQ(std::raise(s), 0);
        // The process is still here, and the work under way when the signal came goes on.
        EXPECT_EQ(ended, 0);
        EXPECT_TRUE(QTest::qWaitFor([&ended] { return ended > 0; }, 2000));
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
