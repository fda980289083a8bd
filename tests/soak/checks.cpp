#include "tests/soak/checks.h"

#include "gfx/core/drawing.h"
#include "shell/controls.h"
#include "tests/best_records_helpers.h"
#include "tests/game_fixture.h"
#include "tests/utf8_reference.h"

#include <QDir>
#include <QFile>
#include <QTimer>

#include <map>

namespace hv::soak {

namespace {

// A file that cannot be opened leaves exists false and gives an empty string. An empty file gives
// the same string with exists true, so callers must look at the flag to tell them apart.
std::string ReadWhole(const std::string& path, bool& exists) {
    QFile file(QString::fromStdString(path));
    exists = file.open(QIODevice::ReadOnly);
    return exists ? file.readAll().toStdString() : std::string();
}

// Builds the number from its highest byte down, so the bytes 10 27 00 00 (hex) give 0x2710, which
// is 10000. The caller must make sure that four bytes are there from `at` on. The cast to unsigned
// char keeps a byte of 0x80 or more from being sign-extended over the bits already gathered.
int32_t Le32(const std::string& b, std::size_t at) {
    uint32_t v = 0;
    for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(b[at + k]);
    return static_cast<int32_t>(v);
}

// A quoted line as the store writes it: quotes doubled inside, closed by CR LF.
bool ReadQuotedLine(std::string_view& bytes, std::string& name) {
    // Takes one line off the front of `bytes` and leaves the unquoted text in `name`. On failure
    // `bytes` is unchanged, but `name` may hold part of the line.
    if (bytes.empty() || bytes[0] != '"') return false;
    name.clear();
    std::size_t i = 1;
    // A quote followed by a quote is one literal quote and both are passed over; a quote followed
    // by anything else closes the name. For "A""B" the loop gathers A"B and stops with i at 5, on
    // the closing quote.
    for (;; ++i) {
        if (i >= bytes.size() || bytes[i] == '\r' || bytes[i] == '\n') return false;
        if (bytes[i] != '"') {
            name += bytes[i];
        } else if (i + 1 < bytes.size() && bytes[i + 1] == '"') {
            name += '"';
            ++i;
        } else {
            break;
        }
    }
    // i + 1 is at most the size, so substr cannot throw; a line cut short gives fewer than two
    // characters and fails the comparison. The i + 3 below drops the closing quote, CR and LF as
    // well, so the next call starts at the next line.
    if (bytes.substr(i + 1, 2) != "\r\n") return false;
    bytes.remove_prefix(i + 3);
    return true;
}

// A name in the file must fit on one line, so the window's name is compared with each CR and each
// LF turned into a space. A CR LF pair becomes two spaces, not one.
std::string Flattened(std::string name) {
    for (char& c : name)
        if (c == '\r' || c == '\n') c = ' ';
    return name;
}

// How each piece looks between turns on a board of the given colour: face down, or face k.
struct Looks {
    Surface down;
    // Indexed by what Game::KindOf returns for a piece.
    std::array<Surface, 25> faces;
};

const Looks& LooksOn(const Sheets& sheets, Colour board) {
    // Drawn once for each board colour and kept for the life of the process. The key is the colour
    // alone, so all calls must pass the same sheets. References into a std::map stay valid as
    // further colours are added.
    static std::map<Colour, Looks> cache;
    auto [it, fresh] = cache.try_emplace(board);
    if (fresh) {
        it->second.down = Surface(24, 24, board);
        DrawSprite(it->second.down, 0, 0, sheets.pieces, 216, 0, 0);
        for (int k = 0; k < 25; ++k) {
            it->second.faces[k] = Surface(24, 24, board);
            DrawSprite(it->second.faces[k], 0, 0, sheets.pieces, 216, 24 * k, 24);
        }
    }
    return it->second;
}

// Exact match of a 24 by 24 cell whose top left corner is at x, y on the board. A cell that
// reaches past the board's edge counts as a mismatch, and contains is asked before the pixel is
// read.
bool CellShows(const Surface& board, int x, int y, const Surface& look) {
    for (int cy = 0; cy < 24; ++cy)
        for (int cx = 0; cx < 24; ++cx)
            if (!board.contains(x + cx, y + cy) || board.pixel(x + cx, y + cy) != look.pixel(cx, cy)) return false;
    return true;
}

}  // namespace

std::string CheckBoard(const Controls& window, const Game& g, const Sheets& sheets) {
    const auto* turnTimer = window.Named<QTimer>("turnTimer");
    const auto* clockTimer = window.Named<QTimer>("clockTimer");
    const auto* newBestTimer = window.Named<QTimer>("newBestTimer");
    // Made as the first screen that shows it opens.
    const auto* board = window.Find<PictureBox>("board");
    std::string why;
    auto need = [&](bool ok, const std::string& what) {
        if (!ok && why.empty()) why = what;
    };
    need(g.level() >= 1 && g.level() <= 4, "level " + std::to_string(g.level()));
    if (!why.empty()) return why;
    need(hv::testing::Occupied(g) == hv::testing::LevelGrid(g.level()), "the pieces do not stand on the level's grid");
    int hidden = 0;
    for (int j = 0; j < g.pieceCount(); ++j) hidden += !g.piece(j).inPlay;
    need(hidden == g.piecesOutOfPlay(),
         "pieces out of play " + std::to_string(hidden) + ", counted " + std::to_string(g.piecesOutOfPlay()));
    for (int j = g.pieceCount(); j < kMaxPieces; ++j) need(!g.piece(j).inPlay, "an unused piece is in play");

    bool anyTaker = false;
    for (int j = 0; j < kMaxPieces; ++j) anyTaker = anyTaker || g.TakesClick(j);
    const bool turning = turnTimer->isActive();
    need(turning == g.turningPiece().has_value(), "the turning timer runs against the turn");
    if (turning) need(!anyTaker, "a piece takes a click while another turns");
    if (const std::optional<int> waiting = g.waitingPiece()) {
        need(g.piece(*waiting).inPlay, "the waiting piece is out of play");
        need(!g.TakesClick(*waiting), "the waiting piece takes a click");
        if (turning) need(g.turningPiece() != waiting, "the waiting piece turns again");
    }
    const bool over = g.piecesOutOfPlay() >= g.pieceCount();
    need(over == (g.phase() == TurnPhase::Over), "the game is over against its phase");
    if (over) {
        need(g.piecesOutOfPlay() == g.pieceCount(), "more pieces out of play than the game has");
        need(!clockTimer->isActive() && !turning, "a finished game's timers run");
    } else {
        need(turning || anyTaker, "an unfinished game has no way on");
        // The first click of a game starts its clock and only the next deal or the end stops it. Only a game
        // whose first pairs were wrong within its first second looks as it did when dealt.
        const bool clicked = g.phase() != TurnPhase::Idle || g.piecesOutOfPlay() > 0 || g.elapsedSeconds() > 0;
        if (clicked) need(clockTimer->isActive(), "the clock stands in a game under way");
    }

    // The widgets show what the game holds; the pieces are made as the board first shows.
    const bool piecesMade = window.Find("piece0") != nullptr;
    if (!piecesMade) need(!board || board->isHidden(), "the board shows without its pieces");
    for (int j = 0; piecesMade && j < kMaxPieces; ++j) {
        const std::string name = "piece" + std::to_string(j);
        const QWidget* w = window.Named(name);
        const Piece& p = g.piece(j);
        need(w->pos() == QPoint(p.x, p.y), name + " stands elsewhere");
        need(w->isHidden() == !p.inPlay, name + " shown against the game");
        need(w->isEnabledTo(board) == p.enabled, name + " enabled against the game");
    }
    // The time panel is made as the play screen first opens, before any game's clock runs.
    const auto* clockLabel = window.Find<Label>("clockLabel");
    const QString clock = clockLabel ? clockLabel->text() : QStringLiteral("0");
    need(clock == QString::number(g.elapsedSeconds()),
         "the clock shows " + clock.toStdString() + ", elapsed " + std::to_string(g.elapsedSeconds()));
    // A wrong pair stays face up for the long hold; every other turning frame takes the short one.
    if (turning) {
        const TimerIntervals& i = g.intervals();
        need(turnTimer->interval() == (g.phase() == TurnPhase::WrongPairHeld ? i.holdMs : i.turnMs),
             "the turning timer's interval");
    }
    need(window.window().isEnabled() == !newBestTimer->isActive(),
         "the window's enabled flag against the announcement");

    // Between turns every piece shows its state: the face when out of play or waiting. A hidden
    // board, or one not made yet, is drawn as it shows.
    if (!turning && why.empty() && board && !board->isHidden()) {
        const Looks& looks = LooksOn(sheets, board->backColour());
        const Surface& picture = board->surface();
        for (int j = 0; j < g.pieceCount(); ++j) {
            const bool face = !g.piece(j).inPlay || g.waitingPiece() == j;
            const Surface& want = face ? looks.faces[g.KindOf(j)] : looks.down;
            need(CellShows(picture, g.piece(j).x + 4, g.piece(j).y + 4, want),
                 "piece " + std::to_string(j) + (face ? " does not show its face" : " does not show its back"));
        }
    }
    return why;
}

bool ReadRecordFiles(const std::string& folder, BestRecords& out, std::string& why) {
    bool exists = false;
    const std::string t = ReadWhole(folder + "/bestt.dat", exists);
    if (!exists || t.size() < kBestTSize) {
        why = exists ? "bestt.dat holds " + std::to_string(t.size()) + " bytes" : "bestt.dat is missing";
        return false;
    }
    for (int k = 0; k < 4; ++k) out.best[k].seconds = Le32(t, 4 * k);
    out.settings = {Le32(t, 16), Le32(t, 20)};
    const std::string n = ReadWhole(folder + "/bestn.dat", exists);
    if (!exists) {
        why = "bestn.dat is missing";
        return false;
    }
    std::string_view rest = n;
    for (int k = 0; k < 4; ++k) {
        if (!ReadQuotedLine(rest, out.best[k].holder)) {
            why = "line " + std::to_string(k + 1) + " of bestn.dat is not one quoted name closed by CR LF";
            return false;
        }
        if (!hv::test::IsUtf8(out.best[k].holder)) {
            why = "name " + std::to_string(k + 1) + " of bestn.dat is not UTF-8";
            return false;
        }
    }
    if (!rest.empty()) {
        why = "bestn.dat goes on after four lines";
        return false;
    }
    return true;
}

std::string CheckRecords(const std::string& folder, const BestRecords& records, bool levelMayLag,
                         const std::string& tail) {
    // Between events no save is under way, so no temporary file may be there.
    const QStringList entries = QDir(QString::fromStdString(folder))
                                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entries)
        if (e != QLatin1String("bestt.dat") && e != QLatin1String("bestn.dat"))
            return "the records' folder holds " + e.toStdString();

    BestRecords disk;
    std::string why;
    if (!ReadRecordFiles(folder, disk, why)) return why;
    bool exists = false;
    const std::string t = ReadWhole(folder + "/bestt.dat", exists);
    if (t.substr(kBestTSize) != tail) return "bestt.dat lost the bytes after its 24";

    const FileNumbers onDisk = NumbersOf(disk), shown = NumbersOf(records);
    for (std::size_t i = 0; i < onDisk.size(); ++i) {
        if (i == kLevelCount + 1 && levelMayLag) continue;
        if (onDisk[i] != shown[i])
            return "bestt.dat holds " + std::to_string(onDisk[i]) + " at " + std::to_string(i) + ", the window " +
                   std::to_string(shown[i]);
    }
    for (int k = 0; k < 4; ++k)
        if (disk.best[k].holder != Flattened(records.best[k].holder))
            return "bestn.dat holds \"" + disk.best[k].holder + "\" for level " + std::to_string(k + 1) +
                   ", the window \"" + records.best[k].holder + "\"";

    // The program's own reader finds the same.
    BestRecords loaded;
    LoadBest(folder, loaded);
    if (HoldersOf(loaded) != HoldersOf(disk)) return "the program reads other names than the files hold";
    // A time below one second, which no game could beat, reads as no record.
    for (int i = 0; i < 4; ++i)
        if (loaded.best[i].seconds != (disk.best[i].seconds > 0 ? disk.best[i].seconds : kClearedTime))
            return "the program reads other times than the files hold";
    return {};
}

}  // namespace hv::soak
