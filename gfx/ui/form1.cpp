#include "gfx/ui/form1.h"

#include "board/face_names.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPalette>

#include <chrono>

namespace hv {

namespace {

// Labels of the layout: place, text, colour and font in one call.
Label* MakeLabel(QWidget* parent, int index, int left, int top, int width, int height, const QString& text, Colour fore,
                 const QFont& font, const QString& tip = {}) {
    auto* l = new Label(parent, index, text, font, fore);
    l->Place(left, top, width, height);
    if (!tip.isEmpty()) l->setToolTip(tip);
    return l;
}

// An auto-sized label: the size follows the text.
Label* MakeAutoLabel(QWidget* parent, int index, int left, int top, const QString& text, Colour fore, const QFont& font,
                     const QString& tip = {}) {
    Label* l = MakeLabel(parent, index, left, top, 0, 0, text, fore, font, tip);
    l->setAutoSize(true);
    return l;
}

}  // namespace

WallContent WallBehind(Screen screen) {
    switch (screen) {
        case Screen::Play:
        case Screen::NewBest: return WallContent::GameWords;
        case Screen::LevelChooser:
        case Screen::Settings: return WallContent::BareTiles;
        // The table screens paint their own wall; should it be repainted, the title's is the one.
        case Screen::Title:
        case Screen::BestTime:
        case Screen::RecordEntry: return WallContent::TitleArtwork;
    }
    return WallContent::TitleArtwork;
}

uint64_t SystemClockReading() {
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

Form1::Form1(Sheets sheetsIn, const QPixmap& icon, QString folderIn, QString seedFolderIn, Clock clock)
    : QWidget(nullptr),
      main(new PictureBox(this, 305, 241, 0x8D86E6)),
      back(305, 241, 0x8D86E6),
      sheets(std::move(sheetsIn)),
      play(main->surface(), back, sheets.cpic, Random(), std::move(clock), *this),
      best(play.records()),
      folder(std::move(folderIn)),
      seedFolder(std::move(seedFolderIn)),
      recordStore_(QFile::encodeName(folder).toStdString(), QFile::encodeName(seedFolder).toStdString()) {
    setWindowTitle(QStringLiteral("Halvora"));
    setWindowIcon(QIcon(icon));
    setFixedSize(417, 299);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    setMouseTracking(true);

    BuildCaptionBar(icon);
    BuildWall();
    BuildBoard();
    ListScreenControls();
    ShowScreen(Screen::Title);
    NameControls();
    // The window itself takes the keys; the controls never hold the focus.
    setFocusPolicy(Qt::StrongFocus);
    qApp->installEventFilter(this);

    timer = new QTimer(this);
    timer2 = new QTimer(this);
    Timer1 = new QTimer(this);
    // The controller keeps each timer's interval; the QTimers take it on when they are started.
    timer->setInterval(play.turnTimer().interval);
    timer2->setInterval(play.clockTimer().interval);
    Timer1->setInterval(play.newBestTimer().interval);
    connect(timer, &QTimer::timeout, this, &Form1::timer_Timer);
    connect(timer2, &QTimer::timeout, this, &Form1::timer2_Timer);
    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
}

void Form1::BuildCaptionBar(const QPixmap& icon) {
    // Back to front, so that each control lies in front of the one made before it.
    Shape2 = new Shape(this, Shape::Kind::Rectangle, 0, 0, 417, 25);
    Shape2->setFillColour(0x000000);
    Shape2->setBorderColour(0x000000);
    Cap = MakeLabel(this, 0, -8, 5, 427, 15, QStringLiteral("Halvora"), 0xC0FFFF, GothicFont(9.75, true));
    Cap->setCentred(true);
    Shape1 = new Shape(this, Shape::Kind::Rectangle, 0, 0, 417, 298);
    Shape1->setBorderWidth(2);
    Icoimg = new ImageArea(this);
    Icoimg->Place(8, 4, 16, 16);
    Icoimg->setPicture(icon);

    struct Button {
        int index, left;
        const char* text;
        bool fixedPitch;
        const char* tip;
    };
    const Button buttons[] = {{3, 376, "_", true, " 最小化 "},
                              {1, 354, "?", false, " ヘルプ "},
                              {2, 398, "×", true, " 閉じる "},
                              {0, 332, " !", false, " バージョン情報 "}};
    for (const Button& b : buttons) {
        Label* l = MakeLabel(this, b.index, b.left, 4, 16, 16, QString::fromUtf8(b.text), 0x000000,
                             GothicFont(9.75, true, b.fixedPitch), QString::fromUtf8(b.tip));
        l->setBackColour(0xFFFFFF);
        l->setBorder(true);
        l->setCentred(true);
        menub[b.index] = l;
        connect(l, &Control::mouseMove, this, [this](int i) { menub_MouseMove(i); });
        connect(l, &Control::mouseDown, this, [this](int i) { menub_MouseDown(i); });
        connect(l, &Control::mouseUp, this, [this](int i) { menub_MouseUp(i); });
    }
    connect(Cap, &Control::mouseDown, this, [this](int, int button, int x, int y) { Cap_MouseDown(button, x, y); });
    connect(Cap, &Control::mouseMove, this, [this] { Cap_MouseMove(); });
}

void Form1::BuildWall() {
    wall = new PictureBox(this, 414, 272, 0x6C31CE);
    wall->move(1, 24);
    connect(wall, &Control::mouseMove, this, [this] { wall_MouseMove(); });

    const QFont f975 = GothicFont(9.75, true);
    const QFont f12 = GothicFont(12, true);
    const QString title = QStringLiteral(" タイトル画面 ");

    // The wall's labels and shapes, back to front.
    struct Hit {
        int index, left, top, width, height;
        const char* tip;
    };
    const Hit menu[] = {{0, 8, 0, 57, 25, " ゲーム開始 "},         {1, 8, 32, 113, 25, " ベストタイム表示 "},
                        {2, 8, 24, 73, 25, " 設定変更 "},          {3, 152, 0, 57, 25, " ヘルプ表示 "},
                        {4, 160, 32, 121, 25, " バージョン情報 "}, {5, 160, 72, 57, 25, " 終了 "}};
    for (const Hit& h : menu) {
        MenuL[h.index] =
            MakeLabel(wall, h.index, h.left, h.top, h.width, h.height, {}, 0, f975, QString::fromUtf8(h.tip));
        connect(MenuL[h.index], &Control::mouseMove, this, [this](int i) { MenuL_MouseMove(i); });
        connect(MenuL[h.index], &Control::clicked, this, [this](int i) { MenuL_Click(i); });
    }

    const Hit gameMenu[] = {{2, 336, 144, 54, 13, " ニューゲーム "},
                            {3, 352, 152, 37, 13, " ゲームレベル変更 "},
                            {4, 344, 168, 46, 13, " タイトル画面 "}};
    for (const Hit& h : gameMenu)
        Label1[h.index] =
            MakeLabel(wall, h.index, h.left, h.top, h.width, h.height, {}, 0, f975, QString::fromUtf8(h.tip));
    struct Entry {
        int index, left, top;
        const char* text;
        const char* tip;
    };
    const Entry levels[] = {{5, 348, 24, "Easy", " カンタン "},
                            {6, 348, 48, "Normal", " フツウ "},
                            {7, 348, 72, "Hard", " ムズカシイ "},
                            {8, 348, 96, "Special", " スペシャル "},
                            {9, 336, 24, ">", ""}};
    // The entries of a list: auto-sized labels in one colour and font.
    auto entries = [this](auto& array, const auto& list, Colour colour, const QFont& font) {
        for (const Entry& e : list)
            array[e.index] = MakeAutoLabel(wall, e.index, e.left, e.top, QString::fromUtf8(e.text), colour, font,
                                           QString::fromUtf8(e.tip));
    };
    entries(Label1, levels, kGreenItems, f975);

    BestL[12] = MakeLabel(wall, 12, 136, 8, 105, 16, {}, 0, f12, QStringLiteral(" ベストタイムのクリア "));
    BestL[13] = MakeLabel(wall, 13, 0, 16, 105, 16, {}, 0, f12, title);

    Shape3[0] = new Shape(wall, Shape::Kind::Rectangle, 40, 64, 169, 153);
    OptionL[1] =
        MakeAutoLabel(wall, 1, 56, 80, QStringLiteral("Background Color"), 0xC0FFFF, f12, QStringLiteral(" 背景色 "));
    const Entry colours[] = {{2, 104, 112, "Pink", " ピンク "},
                             {3, 104, 136, "Blue", " ブルー "},
                             {4, 104, 160, "Yellow", " イエロー "},
                             {5, 104, 184, "Gray", " グレー "}};
    entries(OptionL, colours, kGreenItems, f12);
    Shape3[1] = new Shape(wall, Shape::Kind::Rectangle, 240, 64, 137, 153);
    OptionL[0] = MakeLabel(wall, 0, 240, 80, 137, 16, QStringLiteral("Game Level"), 0xC0FFFF, f12,
                           QStringLiteral(" ゲームレベル "));
    OptionL[0]->setCentred(true);
    OptionL[6] = MakeAutoLabel(wall, 6, 88, 112, QStringLiteral(">"), kGreenItems, f12);
    const Entry optionLevels[] = {{7, 288, 112, "Easy", " カンタン "},
                                  {8, 288, 136, "Normal", " フツウ "},
                                  {9, 288, 160, "Hard", " ムズカシイ "},
                                  {10, 288, 184, "Special", " スペシャル "}};
    entries(OptionL, optionLevels, kYellowItems, f12);
    OptionL[11] = MakeAutoLabel(wall, 11, 272, 112, QStringLiteral(">"), kYellowItems, f12);
    BestL[14] = MakeLabel(wall, 14, 0, 0, 105, 16, {}, 0, f12, title);

    for (Shape* s : Shape3) {
        s->setBorderColour(0xFFFFFF);
        s->setDotted(true);
    }
    for (Label* l : Label1)
        if (l) {
            connect(l, &Control::mouseMove, this, [this](int i) { Label1_MouseMove(i); });
            connect(l, &Control::clicked, this, [this](int i) { Label1_Click(i); });
        }
    for (Label* l : OptionL) {
        connect(l, &Control::mouseMove, this, [this](int i) { OptionL_MouseMove(i); });
        connect(l, &Control::clicked, this, [this](int i) { OptionL_Click(i); });
    }

    // Picture boxes lie in front of the labels.
    TimeCover = new PictureBox(wall, 89, 121, 0x6C31CE);
    TimeCover->move(kTimeCoverLeft, kTimeCoverTop);
    Label1[0] = MakeLabel(TimeCover, 0, 0, 0, 94, 16, QStringLiteral("Time"), 0xC0FFFF, f975);
    Label1[1] = MakeLabel(TimeCover, 1, 0, 64, 94, 16, QStringLiteral("Best Time"), 0xFFFFC0, f975);
    for (int i : {0, 1}) {
        Label1[i]->setCentred(true);
        connect(Label1[i], &Control::mouseMove, this, [this](int k) { Label1_MouseMove(k); });
        connect(Label1[i], &Control::clicked, this, [this](int k) { Label1_Click(k); });
    }
    const QFont f1575 = GothicFont(15.75, true);
    timel[0] = MakeLabel(TimeCover, 0, 16, 24, 57, 22, QStringLiteral("0"), 0x008080, f1575);
    timel[0]->setBackColour(0xC0FFFF);
    timel[1] = MakeLabel(TimeCover, 1, 16, 88, 57, 22, {}, 0x808000, f1575);
    timel[1]->setBackColour(0xFFFFC0);
    for (Label* l : timel) l->setCentred(true);

    NandT = new PictureBox(wall, 305, 145, 0x6C31CE);
    NandT->move(kTableLeft, kTableTop);
    const char* levelNames[] = {"Easy", "Normal", "Hard", "Special"};
    const QFont f1125 = GothicFont(11.25, true);
    for (int k = 0; k < 4; ++k) {
        BestL[k] = MakeAutoLabel(NandT, k, 0, 40 * k, QString::fromUtf8(levelNames[k]), 0xC0FFFF, f12);
        BestL[4 + k] = MakeLabel(NandT, 4 + k, 112, 40 * k, 41, 16, {}, 0xC0FFC0, f12);
        BestL[8 + k] = MakeLabel(NandT, 8 + k, 192, 40 * k, 105, 16, {}, 0xFFFFC0, f1125);
    }
    for (Label* l : BestL) {
        connect(l, &Control::mouseMove, this, [this](int i) { BestL_MouseMove(i); });
        connect(l, &Control::clicked, this, [this](int i) { BestL_Click(i); });
    }

    OptionP = new PictureBox(wall, kOptionP.w, kOptionP.h, 0x6C31CE);
    OptionP->move(kOptionP.x, kOptionP.y);
    OptionP->setToolTip(title);
    connect(OptionP, &Control::mouseMove, this, [this] { OptionP_MouseMove(); });
    connect(OptionP, &Control::clicked, this, [this] { OptionP_Click(); });
}

QLineEdit* Form1::MakeNameBox() {
    // In front of the table's labels, as the last child of NandT; hidden until record entry.
    auto* box = new QLineEdit(NandT);
    box->setGeometry(192, 0, 105, 19);
    box->setFont(GothicFont(11.25, false));
    LimitCharacters(box, 7);
    box->setFrame(false);
    box->setStyleSheet(
        QStringLiteral("QLineEdit { background: #ffffff; color: #000000; border: 1px solid #000000; padding: 0px; }"));
    box->setAccessibleName(QStringLiteral("Name"));
    box->hide();
    return box;
}

void Form1::BuildBoard() {
    main->move(16, 40);
    main->raise();  // the board lies in front of the wall
    // Moves over the board never reach the wall behind it, enabled or not.
    main->setAttribute(Qt::WA_NoMousePropagation);
    for (int i = 0; i < kMaxPieces; ++i) {
        dou[i] = new ImageArea(main, i);
        dou[i]->resize(32, 32);
        dou[i]->setVisible(i <= 15);
        connect(dou[i], &Control::clicked, this, [this](int k) { dou_Click(k); });
    }
    ring_ = new FocusRing(main);
    msg[1] =
        MakeLabel(main, 1, 56, 128, 195, 19, QStringLiteral("Congratulations !"), 0xFFFFFF, GothicFont(14.25, true));
    msg[1]->setCentred(true);
    msg[0] = MakeLabel(main, 0, 56, 96, 191, 33, QStringLiteral("BEST TIME !!"), 0xFFFFFF, GothicFont(24, true));
    for (Label* l : msg) l->hide();
}

void Form1::NameControls() {
    InstallControlAccessibility();
    const char* buttons[4] = {"Version information", "Help", "Close", "Minimise"};
    for (int i = 0; i < 4; ++i) {
        menub[i]->setRole(QAccessible::Button);
        menub[i]->setAccessibleName(QString::fromLatin1(buttons[i]));
        // The caption buttons act on release; a screen reader's press does what a release would.
        menub[i]->setPress([this, i] {
            btnNo = i;
            ButtonRelease();
        });
    }
    for (int i = 0; i < 6; ++i) {
        MenuL[i]->setRole(QAccessible::Button);
        MenuL[i]->setAccessibleName(QString::fromLatin1(kTitleItems[i].text));
    }
    for (int i = 0; i < 3; ++i) {
        Label1[kFirstGameWord + i]->setRole(QAccessible::Button);
        Label1[kFirstGameWord + i]->setAccessibleName(QString::fromLatin1(kGameWords[i].cell.text));
    }
    for (int i = kFirstLevelEntry; i < kLevelMarker; ++i) Label1[i]->setRole(QAccessible::Button);
    for (int i = kFirstColourOption; i <= kLevelOptionMarker; ++i)
        if (i != kColourOptionMarker && i != kLevelOptionMarker) OptionL[i]->setRole(QAccessible::Button);
    OptionP->setRole(QAccessible::Button);
    OptionP->setAccessibleName(QString::fromLatin1(kTitleCell.text));
    const PaintedWord* tableButtons[3] = {&kClearWord, &kTableTitleWord, &kOkWord};
    for (int i = 0; i < 3; ++i) {
        BestL[kClearButton + i]->setRole(QAccessible::Button);
        BestL[kClearButton + i]->setAccessibleName(QString::fromLatin1(tableButtons[i]->cell.text));
    }
    for (int i = 0; i < kMaxPieces; ++i) {
        dou[i]->setRole(QAccessible::Button);
        dou[i]->setDescriber([this, i] { return PieceName(i); });
    }
    const char* times[2] = {"Time", "Best Time"};
    for (int i = 0; i < 2; ++i) {
        timel[i]->setAccessibleName(QString::fromLatin1(times[i]));
        timel[i]->setValueReader([this, i] { return timel[i]->text(); });
    }
}

QString Form1::PieceName(int j) const {
    const Game& g = play.game();
    if (j < 0 || j >= g.pieceCount()) return {};
    const QString face = QString::fromStdString(FaceName(g.KindOf(j)));
    if (!g.piece(j).inPlay) return face + QStringLiteral(", out of play");
    const bool turning = g.turningPiece() == j;
    const bool waiting = g.waitingPiece() == j;
    // A piece opening, or either piece of a wrong pair going back, is between its looks.
    if ((g.phase() == TurnPhase::Opening && turning) || (g.phase() == TurnPhase::Closing && (turning || waiting)))
        return QStringLiteral("turning");
    return waiting || turning ? face : QStringLiteral("face down");
}

void Form1::PaintWall() { hv::PaintWall(wall->surface(), TimeCover->surface(), sheets, best.colorNo()); }

void Form1::PaintScreen() {
    const Screen screen = CurrentScreen();
    hv::PaintScreen(wall->surface(), TimeCover->surface(), sheets, best.colorNo(), WallBehind(screen));
    // Only the in-game menu is shown at once; the other screens show the wall when they are done.
    if (screen == Screen::Play || screen == Screen::NewBest) wall->Refresh();
}

void Form1::mouseMoveEvent(QMouseEvent* e) {
    e->accept();
    Form_MouseMove();
}

// The window is disabled while the new-best messages show, with no other change to its look.
void Form1::changeEvent(QEvent* e) {
    if (!KeepLookWhenEnabledChanges(this, e)) QWidget::changeEvent(e);
}

void Form1::Mirror(QTimer* q, const TimerState& s, TimerMirror& m) {
    if (!s.enabled) {
        q->stop();
    } else if (!q->isActive() || s.restarts != m.restarts || q->interval() != s.interval) {
        q->start(s.interval);
    }
    m.restarts = s.restarts;
}

void Form1::SyncGame() {
    const Game& game = play.game();
    for (int i = 0; i < kMaxPieces; ++i) {
        const Piece& p = game.piece(i);
        dou[i]->move(p.x, p.y);
        dou[i]->setEnabled(p.enabled);
        dou[i]->setVisible(p.inPlay);
    }
    // The clock changes once a second, the animation every 20 ms: convert only what changed.
    const int32_t seconds[2] = {game.elapsedSeconds(), game.bestSeconds()};
    for (int i = 0; i < 2; ++i)
        if (shownSeconds_[i] != seconds[i]) {
            shownSeconds_[i] = seconds[i];
            timel[i]->setText(QString::number(seconds[i]));
        }
    // The messages of a new best stay up until the next game.
    for (Label* l : msg) l->setVisible(game.endedWithNewBest());
    setEnabled(!play.announcingNewBest());
    // The new best is announced over the play screen; the tick that ends it goes on to record entry.
    if (play.announcingNewBest() && screen_ == Screen::Play)
        ShowScreen(Screen::NewBest);
    else if (!play.announcingNewBest() && screen_ == Screen::NewBest)
        ShowScreen(Screen::Play);
    Mirror(timer, play.turnTimer(), timerSeen_);
    Mirror(timer2, play.clockTimer(), timer2Seen_);
    Mirror(Timer1, play.newBestTimer(), Timer1Seen_);
    // A tick sends only what it changed to the screen, in one update, not the whole board.
    const BoardChanges& c = play.boardChanges();
    if (c.whole) {
        main->Refresh();
    } else if (c.count > 0) {
        QRegion changed;
        for (int i = 0; i < c.count; ++i) changed += QRect(c.rects[i].x, c.rects[i].y, c.rects[i].w, c.rects[i].h);
        main->Refresh(changed);
    }
    play.BoardShown();
}

}  // namespace hv
