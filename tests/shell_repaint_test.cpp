// What the main window repaints after a handler: a tick of the turning animation only the cells
// it drew, a deal the whole board, and a control whose look did not change nothing at all.
#include "tests/shell_window.h"

#include <QPaintEvent>

namespace hv::test {
namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// Gathers, in the window's pixels, where the window and its controls are painted.
class PaintLog : public QObject {
public:
    explicit PaintLog(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~PaintLog() override { qApp->removeEventFilter(this); }

    // Lets the pending repaints happen and returns where they painted.
    QRegion Flush() {
        painted_ = {};
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return painted_;
    }

    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(o);
        if (e->type() == QEvent::Paint && w && (w == window_ || window_->isAncestorOf(w)))
            painted_ += static_cast<QPaintEvent*>(e)->region().translated(w->mapTo(window_, QPoint(0, 0)));
        return false;
    }

private:
    QWidget* window_;
    QRegion painted_;
};

class RepaintTest : public WindowTest {
protected:
    void StartPlay() {
        Start();
        form->MenuL_Click(0);  // Start: the play screen with a fresh Easy game
        log = std::make_unique<PaintLog>(form.get());
        log->Flush();
    }
    // Piece j's 24 x 24 cell in the window's pixels.
    QRect CellOf(int j) const {
        return QRect(form->main->pos() + QPoint(form->game.dou[j].x + 4, form->game.dou[j].y + 4), QSize(24, 24));
    }
    std::unique_ptr<PaintLog> log;
};

TEST_F(RepaintTest, ATickRepaintsOnlyTheCellsItDrew) {
    StartPlay();
    Form1& f = *form;
    const int p = 0;
    int q = 1;
    while (f.game.KindOf(q) == f.game.KindOf(p)) ++q;  // a wrong pair, to see the closing ticks
    f.dou_Click(p);
    for (int tick = 0; tick < 10; ++tick) f.timer_Timer();
    log->Flush();
    f.dou_Click(q);
    log->Flush();
    for (int tick = 0; f.timer->isActive() || tick == 0; ++tick) {
        SCOPED_TRACE("tick " + std::to_string(tick) + ", step " + std::to_string(f.game.step));
        const bool closing = f.game.step >= 10;
        // The ticks that decide also enable or disable pieces.
        const bool deciding = f.game.step == 9 || f.game.step == 18;
        f.timer_Timer();
        if (deciding) {
            log->Flush();
            continue;
        }
        const QRegion painted = log->Flush();
        const QRegion cells = closing ? QRegion(CellOf(p)) + CellOf(q) : QRegion(CellOf(q));
        EXPECT_TRUE((painted - cells).isEmpty()) << "painted beyond the cells: " << (painted - cells).boundingRect().x()
                                                 << "," << (painted - cells).boundingRect().y();
        ASSERT_LT(tick, 30);
    }
    // A new game deals the whole board again.
    f.Label1_Click(kFirstGameWord);
    EXPECT_TRUE(log->Flush().contains(f.main->geometry()));
}

}  // namespace
}  // namespace hv::test
