/*
 * Builds the fixed-size main window as a tree of child controls and copies the state of the game
 * controller, play, onto them. The constructor first makes the board, whose surface play needs,
 * then the caption bar, wall and board contents, then names them all and creates three stopped
 * timers. Pointer signals lead from the controls to handlers by index. Game state comes back
 * through SyncGame, which moves the pieces, updates the seconds, switches screens, sets the timers
 * and sends changed board areas to the screen. Qt stacks later children in front, so the order of
 * creation is part of the layout.
 */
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
    // The parent widget owns the label, so the pointers kept in the arrays must not be deleted
    // separately.
    auto* l = new Label(parent, index, text, font, fore);
    l->Place(left, top, width, height);
    // An empty tip leaves the label without one; the ">" markers rely on this.
    if (!tip.isEmpty()) l->setToolTip(tip);
    return l;
}

// An auto-sized label: the size follows the text.
Label* MakeAutoLabel(QWidget* parent, int index, int left, int top, const QString& text, Colour fore, const QFont& font,
                     const QString& tip = {}) {
    // The 0 x 0 size is only a placeholder: switching on auto-size gives the label its real size.
    Label* l = MakeLabel(parent, index, left, top, 0, 0, text, fore, font, tip);
    l->setAutoSize(true);
    return l;
}

}  // namespace

// Chooses what the wall shows behind a screen; PaintScreen passes the answer on to the painter.
// There is no default case, so a compiler can warn when a new Screen value is left out.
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
    // Reached only by a value outside the listed screens; it gives the function a result on every
    // path.
    return WallContent::TitleArtwork;
}

// The count is in system_clock's own tick unit, which differs between standard libraries, so it
// must not be read as seconds. It follows the system time and can jump when that is set.
uint64_t SystemClockReading() {
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// Members are initialised in the order the class declares them, not the order written here. board,
// boardBackground and sheets must therefore be declared before play, play before best, and both
// folders before recordStore_. The store reads the members folder and seedFolder because the
// parameters have already been moved from.
Form1::Form1(Sheets sheetsIn, const QPixmap& icon, QString folderIn, QString seedFolderIn, Clock clock)
    : QWidget(nullptr),
      board(new PictureBox(this, 305, 241, 0x8D86E6)),
      boardBackground(305, 241, 0x8D86E6),
      sheets(std::move(sheetsIn)),
      play(board->surface(), boardBackground, sheets.cpic, Random(), std::move(clock), *this),
      best(play.records()),
      folder(std::move(folderIn)),
      seedFolder(std::move(seedFolderIn)),
      recordStore_(QFile::encodeName(folder).toStdString(), QFile::encodeName(seedFolder).toStdString()) {
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Halvora"));
    setWindowIcon(QIcon(icon));
    setFixedSize(417, 299);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    // Without tracking, Qt reports moves only while a button is held, and mouseMoveEvent would
    // miss a plain hover.
    setMouseTracking(true);

    // The three Build methods must all run before NameControls, which dereferences the controls
    // they make without checking for null.
    BuildCaptionBar(icon);
    BuildWall();
    BuildBoard();
    ListScreenControls();
    ShowScreen(Screen::Title);
    NameControls();
    // The window itself takes the keys; the controls never hold the focus.
    setFocusPolicy(Qt::StrongFocus);
    // A filter on the application object is offered events before their target widgets get them,
    // so this window can see input meant for its children too.
    qApp->installEventFilter(this);

    // The timers belong to the window and stay stopped here; Mirror starts them once the
    // controller marks them enabled.
    turnTimer = new QTimer(this);
    clockTimer = new QTimer(this);
    newBestTimer = new QTimer(this);
    // The controller keeps each timer's interval; the QTimers take it on when they are started.
    turnTimer->setInterval(play.turnTimer().interval);
    clockTimer->setInterval(play.clockTimer().interval);
    newBestTimer->setInterval(play.newBestTimer().interval);
    turnTimer->setObjectName(QStringLiteral("turnTimer"));
    clockTimer->setObjectName(QStringLiteral("clockTimer"));
    newBestTimer->setObjectName(QStringLiteral("newBestTimer"));
    connect(turnTimer, &QTimer::timeout, this, &Form1::TurnTimerTick);
    connect(clockTimer, &QTimer::timeout, this, &Form1::ClockTimerTick);
    connect(newBestTimer, &QTimer::timeout, this, &Form1::NewBestTimerTick);
}

// Makes the caption from layers: background, title, window border, icon, then the four buttons.
// The title label spans the bar and also takes the mouse, so the buttons must be made after it to
// receive their own moves and presses.
void Form1::BuildCaptionBar(const QPixmap& icon) {
    // Back to front, so that each control lies in front of the one made before it.
    captionBackground = new Shape(this, Shape::Kind::Rectangle, 0, 0, 417, 25);
    captionBackground->setFillColour(0x000000);
    captionBackground->setBorderColour(0x000000);
    captionTitle = MakeLabel(this, 0, -8, 5, 427, 15, QStringLiteral("Halvora"), 0xC0FFFF, GothicFont(9.75, true));
    captionTitle->setCentred(true);
    windowBorder = new Shape(this, Shape::Kind::Rectangle, 0, 0, 417, 298);
    windowBorder->setBorderWidth(2);
    captionIcon = new ImageArea(this);
    captionIcon->Place(8, 4, 16, 16);
    captionIcon->setPicture(icon);

    // index is the button's slot in captionButtons and the number its handlers receive; it is not
    // its place from left to right.
    struct Button {
        int index, left;
        const char* text;
        bool fixedPitch;
        const char* tip;
    };
    // By left edge the buttons run 0, 1, 3, 2, at 332, 354, 376 and 398: 22 pixels apart, which
    // leaves 6 between boxes 16 wide. The name lists in NameControls follow the index instead.
    const Button buttons[] = {{3, 376, "_", true, " 最小化 "},
                              {1, 354, "?", false, " ヘルプ "},
                              {2, 398, "×", true, " 閉じる "},
                              {0, 332, " !", false, " バージョン情報 "}};
    for (const Button& b : buttons) {
        // The texts and tips hold characters outside ASCII, such as the multiplication sign, so
        // they must be decoded as UTF-8.
        Label* l = MakeLabel(this, b.index, b.left, 4, 16, 16, QString::fromUtf8(b.text), 0x000000,
                             GothicFont(9.75, true, b.fixedPitch), QString::fromUtf8(b.tip));
        l->setBackColour(0xFFFFFF);
        l->setBorder(true);
        l->setCentred(true);
        captionButtons[b.index] = l;
        // Move, press and release are connected separately, and there is no clicked connection: a
        // caption button acts on release.
        connect(l, &Control::mouseMove, this, [this](int i) { HoverCaptionButton(i); });
        connect(l, &Control::mouseDown, this, [this](int i) { PressCaptionButton(i); });
        connect(l, &Control::mouseUp, this, [this](int i) { ReleaseCaptionButton(i); });
    }
    connect(captionTitle, &Control::mouseDown, this,
            [this](int, int button, int x, int y) { PressCaptionTitle(button, x, y); });
    connect(captionTitle, &Control::mouseMove, this, [this] { HoverCaptionTitle(); });
}

// Fills the wall back to front: bare labels and frames first, then the three picture boxes that
// can cover them. Places inside timePanel and bestTimeTable count from that panel's corner, not
// the wall's. The label arrays are filled out of order, and some of their entries have the wall as
// parent while others have a panel.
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
    // Array order is stacking order where areas overlap. At these places item 2 covers y 24 to 48
    // and item 1 covers y 32 to 56, so item 2, made later, lies in front in the shared rows.
    const Hit menu[] = {{0, 8, 0, 57, 25, " ゲーム開始 "},         {1, 8, 32, 113, 25, " ベストタイム表示 "},
                        {2, 8, 24, 73, 25, " 設定変更 "},          {3, 152, 0, 57, 25, " ヘルプ表示 "},
                        {4, 160, 32, 121, 25, " バージョン情報 "}, {5, 160, 72, 57, 25, " 終了 "}};
    for (const Hit& h : menu) {
        // These labels get no text of their own, only an area, a tip and signals. NameControls
        // therefore has to give them their accessible names from kTitleItems.
        titleMenuItems[h.index] =
            MakeLabel(wall, h.index, h.left, h.top, h.width, h.height, {}, 0, f975, QString::fromUtf8(h.tip));
        connect(titleMenuItems[h.index], &Control::mouseMove, this, [this](int i) { HoverTitleMenuItem(i); });
        connect(titleMenuItems[h.index], &Control::clicked, this, [this](int i) { ClickTitleMenuItem(i); });
    }

    // Also without text; these three are connected further down, together with the level entries.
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
    // The four entries are 24 pixels apart. The ">" marker, index 9, starts on the first row, 12
    // pixels left of the names (348 - 336).
    const Entry levels[] = {{5, 348, 24, "Easy", " カンタン "},
                            {6, 348, 48, "Normal", " フツウ "},
                            {7, 348, 72, "Hard", " ムズカシイ "},
                            {8, 348, 96, "Special", " スペシャル "},
                            {9, 336, 24, ">", ""}};
    // The entries of a list: auto-sized labels in one colour and font.
    auto entries = [this](auto& array, const auto& list, Colour colour, const QFont& font) {
        // Each entry's index picks the array slot, so {5, 348, 24, "Easy"} becomes Label1[5]. The
        // array is taken by reference and must be large enough for the highest index in the list.
        for (const Entry& e : list)
            array[e.index] = MakeAutoLabel(wall, e.index, e.left, e.top, QString::fromUtf8(e.text), colour, font,
                                           QString::fromUtf8(e.tip));
    };
    entries(Label1, levels, kGreenItems, f975);

    bestTimeLabels[12] = MakeLabel(wall, 12, 136, 8, 105, 16, {}, 0, f12, QStringLiteral(" ベストタイムのクリア "));
    bestTimeLabels[13] = MakeLabel(wall, 13, 0, 16, 105, 16, {}, 0, f12, title);

    // The frame is made before the labels inside it so that they lie in front of it.
    settingsFrames[0] = new Shape(wall, Shape::Kind::Rectangle, 40, 64, 169, 153);
    settingsLabels[1] =
        MakeAutoLabel(wall, 1, 56, 80, QStringLiteral("Background Color"), 0xC0FFFF, f12, QStringLiteral(" 背景色 "));
    // Rows start at y 112 and step by 24: 112, 136, 160, 184. Both lists on this screen use the
    // same rows, and each marker starts on the first one, 16 pixels left of its names (104 - 88
    // and 288 - 272).
    const Entry colours[] = {{2, 104, 112, "Pink", " ピンク "},
                             {3, 104, 136, "Blue", " ブルー "},
                             {4, 104, 160, "Yellow", " イエロー "},
                             {5, 104, 184, "Gray", " グレー "}};
    entries(settingsLabels, colours, kGreenItems, f12);
    settingsFrames[1] = new Shape(wall, Shape::Kind::Rectangle, 240, 64, 137, 153);
    // The heading has the same left edge and width as its frame, 240 and 137, so centring its text
    // centres it on the frame.
    settingsLabels[0] = MakeLabel(wall, 0, 240, 80, 137, 16, QStringLiteral("Game Level"), 0xC0FFFF, f12,
                                  QStringLiteral(" ゲームレベル "));
    settingsLabels[0]->setCentred(true);
    settingsLabels[6] = MakeAutoLabel(wall, 6, 88, 112, QStringLiteral(">"), kGreenItems, f12);
    const Entry optionLevels[] = {{7, 288, 112, "Easy", " カンタン "},
                                  {8, 288, 136, "Normal", " フツウ "},
                                  {9, 288, 160, "Hard", " ムズカシイ "},
                                  {10, 288, 184, "Special", " スペシャル "}};
    entries(settingsLabels, optionLevels, kYellowItems, f12);
    settingsLabels[11] = MakeAutoLabel(wall, 11, 272, 112, QStringLiteral(">"), kYellowItems, f12);
    bestTimeLabels[14] = MakeLabel(wall, 14, 0, 0, 105, 16, {}, 0, f12, title);

    for (Shape* s : settingsFrames) {
        s->setBorderColour(0xFFFFFF);
        s->setDotted(true);
    }
    // Slots 0 and 1 are still null at this point because their labels go on timePanel, made below.
    // The test depends on the array starting out null.
    for (Label* l : Label1)
        if (l) {
            connect(l, &Control::mouseMove, this, [this](int i) { Label1_MouseMove(i); });
            connect(l, &Control::clicked, this, [this](int i) { Label1_Click(i); });
        }
    // No null test is needed: slots 0 to 11 have all been filled above. A new slot must be filled
    // before this loop.
    for (Label* l : settingsLabels) {
        connect(l, &Control::mouseMove, this, [this](int i) { HoverSettingsLabel(i); });
        connect(l, &Control::clicked, this, [this](int i) { ClickSettingsLabel(i); });
    }

    // Picture boxes lie in front of the labels.
    timePanel = new PictureBox(wall, 89, 121, 0x6C31CE);
    timePanel->move(kTimeCoverLeft, kTimeCoverTop);
    Label1[0] = MakeLabel(timePanel, 0, 0, 0, 94, 16, QStringLiteral("Time"), 0xC0FFFF, f975);
    Label1[1] = MakeLabel(timePanel, 1, 0, 64, 94, 16, QStringLiteral("Best Time"), 0xFFFFC0, f975);
    // These are the two slots the earlier loop skipped, connected here to the same handlers.
    for (int i : {0, 1}) {
        Label1[i]->setCentred(true);
        connect(Label1[i], &Control::mouseMove, this, [this](int k) { Label1_MouseMove(k); });
        connect(Label1[i], &Control::clicked, this, [this](int k) { Label1_Click(k); });
    }
    const QFont f1575 = GothicFont(15.75, true);
    timeLabels[0] = MakeLabel(timePanel, 0, 16, 24, 57, 22, QStringLiteral("0"), 0x008080, f1575);
    timeLabels[0]->setBackColour(0xC0FFFF);
    timeLabels[1] = MakeLabel(timePanel, 1, 16, 88, 57, 22, {}, 0x808000, f1575);
    timeLabels[1]->setBackColour(0xFFFFC0);
    for (Label* l : timeLabels) l->setCentred(true);

    bestTimeTable = new PictureBox(wall, 305, 145, 0x6C31CE);
    bestTimeTable->move(kTableLeft, kTableTop);
    const char* levelNames[] = {"Easy", "Normal", "Hard", "Special"};
    const QFont f1125 = GothicFont(11.25, true);
    // Each level is one row, 40 pixels high, with its name, time and holder in slots k, 4 + k and
    // 8 + k. Hard, k = 2, uses labels 2, 6 and 10 at y 80.
    for (int k = 0; k < 4; ++k) {
        bestTimeLabels[k] = MakeAutoLabel(bestTimeTable, k, 0, 40 * k, QString::fromUtf8(levelNames[k]), 0xC0FFFF, f12);
        bestTimeLabels[4 + k] = MakeLabel(bestTimeTable, 4 + k, 112, 40 * k, 41, 16, {}, 0xC0FFC0, f12);
        bestTimeLabels[8 + k] = MakeLabel(bestTimeTable, 8 + k, 192, 40 * k, 105, 16, {}, 0xFFFFC0, f1125);
    }
    // Runs after the table is built because it covers all fifteen slots: 0 to 11 on the table and
    // 12 to 14 placed on the wall earlier.
    for (Label* l : bestTimeLabels) {
        connect(l, &Control::mouseMove, this, [this](int i) { HoverBestTimeLabel(i); });
        connect(l, &Control::clicked, this, [this](int i) { ClickBestTimeLabel(i); });
    }

    // Made last, so it lies in front of the wall's other children where they overlap. The whole
    // panel acts as one button.
    settingsPanel = new PictureBox(wall, kOptionP.w, kOptionP.h, 0x6C31CE);
    settingsPanel->move(kOptionP.x, kOptionP.y);
    settingsPanel->setToolTip(title);
    connect(settingsPanel, &Control::mouseMove, this, [this] { HoverSettingsPanel(); });
    connect(settingsPanel, &Control::clicked, this, [this] { ClickSettingsPanel(); });
}

// Needs bestTimeTable, so it can only be called after BuildWall. The caller gets a pointer to a
// box that the table owns.
QLineEdit* Form1::MakeNameBox() {
    // In front of the table's labels, as the last child of bestTimeTable; hidden until record entry.
    auto* box = new QLineEdit(bestTimeTable);
    // This is the place of the first row's holder label, 192, 0 and 105 wide, but 3 pixels taller
    // than its 16. Another row needs the box moved.
    box->setGeometry(192, 0, 105, 19);
    box->setFont(GothicFont(11.25, false));
    LimitCharacters(box, 7);
    // The built-in frame is switched off because the style sheet draws its own one-pixel border.
    box->setFrame(false);
    box->setStyleSheet(
        QStringLiteral("QLineEdit { background: #ffffff; color: #000000; border: 1px solid #000000; padding: 0px; }"));
    box->setAccessibleName(QStringLiteral("Name"));
    box->setObjectName(QStringLiteral("nameBox"));
    // Hidden explicitly, since a child that has not been hidden appears along with its parent.
    box->hide();
    return box;
}

// Fills the board in three layers: piece areas, then the focus ring, then the new-best messages,
// so that the ring shows over the pieces and the messages over both.
void Form1::BuildBoard() {
    board->move(16, 40);
    // The constructor makes the board before the wall, so creation order alone would leave it
    // behind.
    board->raise();  // the board lies in front of the wall
    // Moves over the board never reach the wall behind it, enabled or not.
    board->setAttribute(Qt::WA_NoMousePropagation);
    for (int i = 0; i < kMaxPieces; ++i) {
        pieceAreas[i] = new ImageArea(board, i);
        pieceAreas[i]->resize(32, 32);
        // Only a starting state, with areas 0 to 15 showing; SyncGame later sets each area's
        // visibility from its piece's inPlay.
        pieceAreas[i]->setVisible(i <= 15);
        connect(pieceAreas[i], &Control::clicked, this, [this](int k) { ClickPieceArea(k); });
    }
    ring_ = new FocusRing(board);
    newBestLabels[1] =
        MakeLabel(board, 1, 56, 128, 195, 19, QStringLiteral("Congratulations !"), 0xFFFFFF, GothicFont(14.25, true));
    newBestLabels[1]->setCentred(true);
    newBestLabels[0] =
        MakeLabel(board, 0, 56, 96, 191, 33, QStringLiteral("BEST TIME !!"), 0xFFFFFF, GothicFont(24, true));
    // They stay hidden until SyncGame finds a game that ended with a new best.
    for (Label* l : newBestLabels) l->hide();
}

void Form1::NameControls() {
    // Every control is found by this name, by the tests and by anyone reading the widget tree.
    const char* captionButtonNames[4] = {"aboutButton", "helpButton", "closeButton", "minimiseButton"};
    // The name arrays here are matched to controls by position alone. Renumbering a control in a
    // Build method means reordering its list here, or it will carry another control's name.
    for (int i = 0; i < 4; ++i) captionButtons[i]->setObjectName(QString::fromLatin1(captionButtonNames[i]));
    captionIcon->setObjectName(QStringLiteral("captionIcon"));
    windowBorder->setObjectName(QStringLiteral("windowBorder"));
    captionTitle->setObjectName(QStringLiteral("captionTitle"));
    captionBackground->setObjectName(QStringLiteral("captionBackground"));
    wall->setObjectName(QStringLiteral("wall"));
    board->setObjectName(QStringLiteral("board"));
    timePanel->setObjectName(QStringLiteral("timePanel"));
    bestTimeTable->setObjectName(QStringLiteral("bestTimeTable"));
    settingsPanel->setObjectName(QStringLiteral("settingsBackButton"));
    const char* titleNames[6] = {"startItem", "bestTimeItem", "optionItem", "helpItem", "aboutItem", "exitItem"};
    for (int i = 0; i < 6; ++i) titleMenuItems[i]->setObjectName(QString::fromLatin1(titleNames[i]));
    const char* label1Names[10] = {"timeCaption", "bestTimeCaption", "newGameButton", "gameLevelButton", "titleButton",
                                   "easyEntry",   "normalEntry",     "hardEntry",     "specialEntry",    "levelMarker"};
    for (int i = 0; i < 10; ++i) Label1[i]->setObjectName(QString::fromLatin1(label1Names[i]));
    timeLabels[0]->setObjectName(QStringLiteral("clockLabel"));
    timeLabels[1]->setObjectName(QStringLiteral("bestTimeLabel"));
    const char* settingsNames[12] = {"levelListHeading", "colourListHeading", "pinkOption",    "blueOption",
                                     "yellowOption",     "grayOption",        "colourMarker",  "easyOption",
                                     "normalOption",     "hardOption",        "specialOption", "levelOptionMarker"};
    for (int i = 0; i < 12; ++i) settingsLabels[i]->setObjectName(QString::fromLatin1(settingsNames[i]));
    settingsFrames[0]->setObjectName(QStringLiteral("colourListFrame"));
    settingsFrames[1]->setObjectName(QStringLiteral("levelListFrame"));
    const char* levels[4] = {"easy", "normal", "hard", "special"};
    // One level word names three labels: k = 2 gives hardRowCaption, hardTime and hardHolder on
    // slots 2, 6 and 10.
    for (int k = 0; k < 4; ++k) {
        bestTimeLabels[k]->setObjectName(QString::fromLatin1(levels[k]) + QStringLiteral("RowCaption"));
        bestTimeLabels[4 + k]->setObjectName(QString::fromLatin1(levels[k]) + QStringLiteral("Time"));
        bestTimeLabels[8 + k]->setObjectName(QString::fromLatin1(levels[k]) + QStringLiteral("Holder"));
    }
    bestTimeLabels[12]->setObjectName(QStringLiteral("clearButton"));
    bestTimeLabels[13]->setObjectName(QStringLiteral("tableTitleButton"));
    bestTimeLabels[14]->setObjectName(QStringLiteral("okButton"));
    for (int i = 0; i < kMaxPieces; ++i) pieceAreas[i]->setObjectName(QStringLiteral("piece%1").arg(i));
    newBestLabels[0]->setObjectName(QStringLiteral("newBestMessage"));
    newBestLabels[1]->setObjectName(QStringLiteral("congratulationsMessage"));
    ring_->setObjectName(QStringLiteral("focusRing"));

    InstallControlAccessibility();
    const char* buttons[4] = {"Version information", "Help", "Close", "Minimise"};
    for (int i = 0; i < 4; ++i) {
        captionButtons[i]->setRole(QAccessible::Button);
        captionButtons[i]->setAccessibleName(QString::fromLatin1(buttons[i]));
        // The caption buttons act on release; a screen reader's press does what a release would.
        captionButtons[i]->setPress([this, i] {
            // ButtonRelease takes no index, so the button is recorded as the hovered one first, as
            // if the pointer were on it.
            hoveredCaptionButton = i;
            ButtonRelease();
        });
    }
    for (int i = 0; i < 6; ++i) {
        titleMenuItems[i]->setRole(QAccessible::Button);
        titleMenuItems[i]->setAccessibleName(QString::fromLatin1(kTitleItems[i].text));
    }
    // The painted game words have no label text, so the name read aloud comes from the same table
    // as the word.
    for (int i = 0; i < 3; ++i) {
        Label1[kFirstGameWord + i]->setRole(QAccessible::Button);
        Label1[kFirstGameWord + i]->setAccessibleName(QString::fromLatin1(kGameWords[i].cell.text));
    }
    // The range stops before the marker, which is not a choice.
    for (int i = kFirstLevelEntry; i < kLevelMarker; ++i) Label1[i]->setRole(QAccessible::Button);
    // The range runs across both option lists, so the colour marker falls inside it and has to be
    // skipped, as does the level marker at its end.
    for (int i = kFirstColourOption; i <= kLevelOptionMarker; ++i)
        if (i != kColourOptionMarker && i != kLevelOptionMarker) settingsLabels[i]->setRole(QAccessible::Button);
    settingsPanel->setRole(QAccessible::Button);
    settingsPanel->setAccessibleName(QString::fromLatin1(kTitleCell.text));
    // The order must match the consecutive slots from kClearButton: clear, back to the title, OK.
    const PaintedWord* tableButtons[3] = {&kClearWord, &kTableTitleWord, &kOkWord};
    for (int i = 0; i < 3; ++i) {
        bestTimeLabels[kClearButton + i]->setRole(QAccessible::Button);
        bestTimeLabels[kClearButton + i]->setAccessibleName(QString::fromLatin1(tableButtons[i]->cell.text));
    }
    for (int i = 0; i < kMaxPieces; ++i) {
        pieceAreas[i]->setRole(QAccessible::Button);
        // The description is worked out when it is asked for, so it follows the game without
        // SyncGame having to update it.
        pieceAreas[i]->setDescriber([this, i] { return PieceName(i); });
    }
    const char* times[2] = {"Time", "Best Time"};
    for (int i = 0; i < 2; ++i) {
        timeLabels[i]->setAccessibleName(QString::fromLatin1(times[i]));
        timeLabels[i]->setValueReader([this, i] { return timeLabels[i]->text(); });
    }
}

// Describes piece j without giving away a face-down picture. With piece 3 waiting and piece 7
// opening, 3 gives its face, 7 gives "turning" and an untouched piece gives "face down". An index
// beyond the current game's pieces gives an empty string, which matters because there are
// kMaxPieces areas whatever the level.
QString Form1::PieceName(int j) const {
    const Game& g = play.game();
    if (j < 0 || j >= g.pieceCount()) return {};
    const QString face = QString::fromStdString(FaceName(g.KindOf(j)));
    // Tested before the turn states, so a piece that has left the board is never called turning or
    // face down.
    if (!g.piece(j).inPlay) return face + QStringLiteral(", out of play");
    const bool turning = g.turningPiece() == j;
    const bool waiting = g.waitingPiece() == j;
    // A piece opening, or either piece of a wrong pair going back, is between its looks.
    if ((g.phase() == TurnPhase::Opening && turning) || (g.phase() == TurnPhase::Closing && (turning || waiting)))
        return QStringLiteral("turning");
    // A turning piece reaches this line only outside the opening and closing phases handled above,
    // so its face can be named.
    return waiting || turning ? face : QStringLiteral("face down");
}

// Paints into the surfaces only; nothing here sends them to the screen. The hv:: is required
// because the member of the same name hides the free function.
void Form1::PaintWall() { hv::PaintWall(wall->surface(), timePanel->surface(), sheets, best.colorNo()); }

void Form1::PaintScreen() {
    const Screen screen = CurrentScreen();
    // The wall's content is chosen from the current screen, so the screen must already be switched
    // when this is called.
    hv::PaintScreen(wall->surface(), timePanel->surface(), sheets, best.colorNo(), WallBehind(screen));
    // Only the in-game menu is shown at once; the other screens show the wall when they are done.
    if (screen == Screen::Play || screen == Screen::NewBest) wall->Refresh();
}

void Form1::mouseMoveEvent(QMouseEvent* e) {
    // An accepted move goes no further up the widget tree.
    e->accept();
    PointerOverWindow();
}

// The window is disabled while the new-best messages show, with no other change to its look.
void Form1::changeEvent(QEvent* e) {
    // When the helper reports the event as handled, the base class is left out.
    if (!KeepLookWhenEnabledChanges(this, e)) QWidget::changeEvent(e);
}

// Makes a QTimer follow the controller's timer state. It is started only if it is idle, its
// interval differs or the restart count has moved: a count going from 4 to 5 begins a fresh
// interval, while an unchanged one leaves the countdown alone. Starting it on every call would
// keep pushing the next tick back.
void Form1::Mirror(QTimer* q, const TimerState& s, TimerMirror& m) {
    if (!s.enabled) {
        q->stop();
    } else if (!q->isActive() || s.restarts != m.restarts || q->interval() != s.interval) {
        q->start(s.interval);
    }
    // Stored even when the timer is stopped, so restarts counted meanwhile are not taken for new
    // ones later.
    m.restarts = s.restarts;
}

// Brings the window into line with the game; it reads play and changes the widgets, and tells play
// at the end that the board has been shown.
void Form1::SyncGame() {
    const Game& game = play.game();
    // Covers all kMaxPieces areas, not just the pieces of the current level, so that areas left
    // over from a larger game are updated too.
    for (int i = 0; i < kMaxPieces; ++i) {
        const Piece& p = game.piece(i);
        pieceAreas[i]->move(p.x, p.y);
        pieceAreas[i]->setEnabled(p.enabled);
        pieceAreas[i]->setVisible(p.inPlay);
    }
    // The clock changes once a second, the animation every 20 ms: convert only what changed.
    const int32_t seconds[2] = {game.elapsedSeconds(), game.bestSeconds()};
    for (int i = 0; i < 2; ++i)
        if (shownSeconds_[i] != seconds[i]) {
            // The cached number decides whether the label is rewritten. Text set on these labels
            // elsewhere would stay until the number changes.
            shownSeconds_[i] = seconds[i];
            timeLabels[i]->setText(QString::number(seconds[i]));
        }
    // The messages of a new best stay up until the next game.
    for (Label* l : newBestLabels) l->setVisible(game.endedWithNewBest());
    // Disabling the window also blocks mouse and key input to its children. QTimers are not
    // affected, so the timer that ends the announcement still fires.
    setEnabled(!play.announcingNewBest());
    // The new best is announced over the play screen; the tick that ends it goes on to record entry.
    if (play.announcingNewBest() && screen_ == Screen::Play)
        ShowScreen(Screen::NewBest);
    else if (!play.announcingNewBest() && screen_ == Screen::NewBest)
        ShowScreen(Screen::Play);
    // The timers are set after the screen switch, from the controller's state at that moment.
    Mirror(turnTimer, play.turnTimer(), turnTimerSeen_);
    Mirror(clockTimer, play.clockTimer(), clockTimerSeen_);
    Mirror(newBestTimer, play.newBestTimer(), newBestTimerSeen_);
    // A tick sends only what it changed to the screen, in one update, not the whole board.
    const BoardChanges& c = play.boardChanges();
    if (c.whole) {
        // A whole-board change takes precedence, and the separate rectangles are then not looked
        // at.
        board->Refresh();
    } else if (c.count > 0) {
        QRegion changed;
        // The union keeps overlapping rectangles, such as a piece's old and new place, from being
        // counted twice.
        for (int i = 0; i < c.count; ++i) changed += QRect(c.rects[i].x, c.rects[i].y, c.rects[i].w, c.rects[i].h);
        board->Refresh(changed);
    }
    // Comes last because c refers to the controller's own record of changes, which has to be read
    // before play is told that they are on the screen.
    play.BoardShown();
}

}  // namespace hv
