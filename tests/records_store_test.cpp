#include "records/best_store.h"
#include "records/name_text.h"
#include "tests/best_records_helpers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace hv {

// Records as a failing check shows them: the six numbers, then the four names.
void PrintTo(const BestRecords& r, std::ostream* os) {
    *os << ::testing::PrintToString(NumbersOf(r)) << " " << ::testing::PrintToString(HoldersOf(r));
}

namespace {

// A fresh folder per test, removed afterwards.
class RecordsDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "hv-records-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const char* name) const { return (dir_ / name).string(); }

    void Write(const char* name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::string Read(const char* name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::set<std::string> Entries() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.insert(e.path().filename());
        return names;
    }

    fs::path dir_;
};

// Six numbers and four names survive formatting and parsing, in memory and on disk.
TEST(RecordsRoundTrip, FormatThenParseGivesTheSameRecords) {
    const BestRecords cases[] = {
        ClearedBest(),
        Make({1, 998, 999, 1000, 3, 3}, {"", kClearedName, "a,b", " two  spaces "}),
        Make({INT32_MAX, 999, 1, 42, 1, 2}, {"say \"hi\"", "\"", "\"\"", "\",\" ,"}),
        Make({5, 6, 7, 8, 2, 1}, {"山田太郎", "ﾃｽﾄ", "名前, \"引用\"", "Zoë ✓"}),
    };
    for (const BestRecords& r : cases) {
        BestRecords back = ClearedBest();
        ParseBestT(FormatBestT(r), back);
        ParseBestN(FormatBestN(r), back);
        EXPECT_EQ(back, r) << FormatBestN(r);
    }
}

TEST_F(RecordsDiskTest, SaveThenLoadGivesTheSameRecords) {
    const BestRecords cases[] = {
        Make({1, INT32_MAX, 999, 1000, 3, 3}, {"", kClearedName, "a,b", " two  spaces "}),
        Make({5, 6, 7, 8, 2, 1}, {"山田太郎", "say \"hi\"", "\"", "ﾃｽﾄ"}),
    };
    for (const BestRecords& r : cases) {
        ASSERT_EQ(SaveBest(dir_.string(), r), "");
        BestRecords back = Make({1, 1, 1, 1, 1, 1}, {"x", "x", "x", "x"});
        LoadBest(dir_.string() + "/", back);
        EXPECT_EQ(back, r);
    }
    EXPECT_EQ(Entries(), (std::set<std::string>{"bestt.dat", "bestn.dat"}));
}

// The exact bytes of both formats.
TEST(RecordsFormat, BestTIsSixLittleEndianInts) {
    EXPECT_EQ(TimesFile({999, -1, 0x01020304, INT32_MIN, 3, 2}),
              "\xE7\x03\x00\x00"
              "\xFF\xFF\xFF\xFF"
              "\x04\x03\x02\x01"
              "\x00\x00\x00\x80"
              "\x03\x00\x00\x00"
              "\x02\x00\x00\x00"s);
}

TEST(RecordsFormat, BestNIsFourQuotedCrLfLines) {
    EXPECT_EQ(NamesFile({"Ann", "", kClearedName, "a \"b\", c"}),
              "\"Ann\"\r\n"
              "\"\"\r\n"
              "\"- - - - - -\"\r\n"
              "\"a \"\"b\"\", c\"\r\n");
    // A line break in a name would add a line, so it is written as a space.
    EXPECT_EQ(NamesFile({"a\r\nb", "c\n", "", ""}), "\"a  b\"\r\n\"c \"\r\n\"\"\r\n\"\"\r\n");
}

TEST_F(RecordsDiskTest, NewFilesHaveExactBytes) {
    const BestRecords r = Make({12, 999, 999, 999, 1, 3}, {"Ann", "", kClearedName, "a,b"});
    ASSERT_EQ(SaveBest(dir_.string(), r), "");
    EXPECT_EQ(Read("bestt.dat"), "\x0C\0\0\0\xE7\x03\0\0\xE7\x03\0\0\xE7\x03\0\0\x01\0\0\0\x03\0\0\0"s);
    EXPECT_EQ(Read("bestn.dat"), "\"Ann\"\r\n\"\"\r\n\"- - - - - -\"\r\n\"a,b\"\r\n");
    // First files are created as any file is, not with a temporary file's owner-only mode.
    const mode_t mask = ::umask(022);
    ASSERT_EQ(SaveBest(dir_.string(), r), "");
    for (const char* name : {"bestt.dat", "bestn.dat"}) {
        fs::remove(Path(name));
    }
    ASSERT_EQ(SaveBest(dir_.string(), r), "");
    ::umask(mask);
    for (const char* name : {"bestt.dat", "bestn.dat"})
        EXPECT_EQ(fs::status(Path(name)).permissions(), fs::perms(0644)) << name;
}

TEST_F(RecordsDiskTest, SaveKeepsTheTailOfALongerBestTAndReplacesBestNWhole) {
    const std::string tail = "extra bytes\0\xFF\r\n"s;
    Write("bestt.dat", TimesFile({1, 2, 3, 4, 1, 1}) + tail);
    Write("bestn.dat", "\"1\"\r\n\"2\"\r\n\"3\"\r\n\"4\"\r\n\"5\"\r\n\"6\"\r\n");

    BestRecords r;
    LoadBest(dir_.string(), r);
    EXPECT_EQ(r, Make({1, 2, 3, 4, 1, 1}, {"1", "2", "3", "4"}));  // the tail is not read

    r = Make({999, 999, 999, 999, 2, 0});
    ASSERT_EQ(SaveBest(dir_.string(), r), "");
    EXPECT_EQ(Read("bestt.dat"), FormatBestT(r) + tail);
    EXPECT_EQ(Read("bestn.dat"), FormatBestN(r));

    BestRecords back;
    LoadBest(dir_.string(), back);
    EXPECT_EQ(back, r);
}

// A save whose bytes a file already holds does not touch that file: no write (its time stays),
// no replacement (its inode stays); a file whose bytes differ, or a missing one, is written.
TEST_F(RecordsDiskTest, AFileThatHoldsItsBytesIsNotWritten) {
    const BestRecords r = Make({12, 999, 999, 999, 1, 3}, {"Ann", "", kClearedName, "a,b"});
    struct Stamp {
        ino_t inode;
        struct timespec mtime;
    };
    auto stamp = [&](const char* name) {
        struct stat st {};
        EXPECT_EQ(::stat(Path(name).c_str(), &st), 0) << name;
        return Stamp{st.st_ino, st.st_mtim};
    };
    auto untouched = [&](const char* name, const Stamp& was) {
        const Stamp now = stamp(name);
        return now.inode == was.inode && now.mtime.tv_sec == was.mtime.tv_sec && now.mtime.tv_nsec == was.mtime.tv_nsec;
    };
    struct Case {
        const char* name;
        std::string bestt, bestn;  // the files before the save; "-" for none
        bool bestTStays, bestNStays;
    };
    const std::string t = FormatBestT(r), n = FormatBestN(r);
    const Case cases[] = {
        {"both hold their bytes", t, n, true, true},
        {"a longer bestt.dat holds them in its first 24 bytes", t + "tail", n, true, true},
        {"another level", TimesFile({12, 999, 999, 999, 1, 2}), n, false, true},
        {"another name", t, NamesFile({"Bob", "", kClearedName, "a,b"}), true, false},
        {"bestn.dat holds more lines", t, n + "\"5\"\r\n", true, false},
        {"bestt.dat is short", t.substr(0, 20), n, false, true},
        {"both missing", "-", "-", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* name : {"bestt.dat", "bestn.dat"}) fs::remove(Path(name));
        if (c.bestt != "-") Write("bestt.dat", c.bestt);
        if (c.bestn != "-") Write("bestn.dat", c.bestn);
        // An old time, so that any write would show.
        const struct timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
        for (const char* name : {"bestt.dat", "bestn.dat"})
            if (fs::exists(Path(name))) {
                ASSERT_EQ(::utimensat(AT_FDCWD, Path(name).c_str(), old, 0), 0);
            }
        const Stamp t0 = c.bestt == "-" ? Stamp{} : stamp("bestt.dat");
        const Stamp n0 = c.bestn == "-" ? Stamp{} : stamp("bestn.dat");

        ASSERT_EQ(SaveBest(dir_.string(), r), "");
        EXPECT_EQ(Read("bestt.dat").substr(0, 24), t);
        EXPECT_EQ(Read("bestn.dat"), n);
        if (c.bestt != "-") {
            EXPECT_EQ(untouched("bestt.dat", t0), c.bestTStays);
        }
        if (c.bestn != "-") {
            EXPECT_EQ(untouched("bestn.dat", n0), c.bestNStays);
        }
        EXPECT_EQ(Entries(), (std::set<std::string>{"bestt.dat", "bestn.dat"}));
    }
}

// Whatever a file does not provide keeps the cleared value.
TEST(RecordsParse, ShortOrOddBestT) {
    const BestRecords c = ClearedBest();
    struct Case {
        std::string bytes;
        std::array<int32_t, 6> want;
    } cases[] = {
        {"", NumbersOf(c)},
        {"\x05\0\0"s, NumbersOf(c)},                              // not one whole field
        {"\x05\0\0\0\x06\0\0\0\x07\0"s, {5, 6, 999, 999, 0, 0}},  // two and a half fields
        {TimesFile({1, 2, 3, 4, 2, 1}).substr(0, 23), {1, 2, 3, 4, 2, 0}},
        // A colour or level outside 0..3 reads as 0; a time of zero or less, which no game
        // could beat, as no record.
        {TimesFile({-5, 0, 1, 2, 4, 3}), {999, 999, 1, 2, 0, 3}},
        {TimesFile({INT32_MIN, -1, INT32_MAX, 1000, 1, 1}), {999, 999, INT32_MAX, 1000, 1, 1}},
        {TimesFile({1, 1, 1, 1, -1, 7}), {1, 1, 1, 1, 0, 0}},
        {TimesFile({1, 1, 1, 1, 3, INT32_MIN}), {1, 1, 1, 1, 3, 0}},
        {TimesFile({1, 1, 1, 1, 3, 4}), {1, 1, 1, 1, 3, 0}},  // the level past the last
    };
    for (const Case& k : cases) {
        BestRecords r = ClearedBest();
        ParseBestT(k.bytes, r);
        EXPECT_EQ(NumbersOf(r), k.want) << testing::PrintToString(k.bytes);
        EXPECT_EQ(HoldersOf(r), HoldersOf(c));
    }
}

TEST(RecordsParse, ShortOrOddBestN) {
    const std::string C = kClearedName;
    struct Case {
        std::string bytes;
        std::array<std::string, 4> want;
    } cases[] = {
        {"", {C, C, C, C}},
        {"\"Ann\"\r\n\"Bob\"\r\n", {"Ann", "Bob", C, C}},
        {"\"Ann\"\n\"Bob\"\n\"Cy\"\n\"Di\"", {"Ann", "Bob", "Cy", "Di"}},  // LF only, no last end
        {"Ann\r\n  two words \r\n\r\n", {"Ann", "  two words ", "", C}},   // without quotes
        {"  \"lead\"  \r\n\"tail\" junk\r\n\"open\r\n\"\"\r\n", {"lead", "tail", "open", ""}},
        {"\"a\"\"b\"\r\n\"\"\"\"\r\n\"x\"\"\r\n", {"a\"b", "\"", "x\"", C}},
        // CR, LF and CR LF all end a line, in any mix; a run of CRs before an LF is one end.
        {"\"Ann\"\r\"Bob\"\r\"Cy\"\r\"Di\"\r", {"Ann", "Bob", "Cy", "Di"}},
        {"\"Ann\"\r\"Bob\"\n\"Cy\"\r\n\"Di\"", {"Ann", "Bob", "Cy", "Di"}},
        // LF CR, as some systems end lines, is one end too; so is an LF with a run of CRs.
        {"\"Ann\"\n\r\"Bea\"\n\r\"Cy\"\n\r\"Di\"\n\r", {"Ann", "Bea", "Cy", "Di"}},
        {"\"Ann\"\n\r\n\r\"Bea\"\n\r\r\"Cy\"\r\n\r", {"Ann", "", "Bea", "Cy"}},
        {"\"a\rb\"\r\r\n\xEF\xBB\xBF\r\n", {"a", "b\"", "\xEF\xBB\xBF", C}},
        {"\xEF\xBB\xBF\"bom\"\r\n", {"bom", C, C, C}},
        {"1\r\n2\r\n3\r\n4\r\n5\r\n", {"1", "2", "3", "4"}},
    };
    for (const Case& k : cases) {
        BestRecords r = ClearedBest();
        ParseBestN(k.bytes, r);
        EXPECT_EQ(HoldersOf(r), k.want) << testing::PrintToString(k.bytes);
        EXPECT_EQ(NumbersOf(r), NumbersOf(ClearedBest()));
    }
}

TEST_F(RecordsDiskTest, MissingEmptyOrUnreadableFilesLoadAsCleared) {
    const BestRecords junk = Make({1, 2, 3, 4, 3, 3}, {"a", "b", "c", "d"});
    BestRecords r = junk;
    LoadBest((dir_ / "no-such-folder").string(), r);
    EXPECT_EQ(r, ClearedBest());

    Write("bestt.dat", "");
    Write("bestn.dat", "");
    r = junk;
    LoadBest(dir_.string(), r);
    EXPECT_EQ(r, ClearedBest());

    fs::remove(Path("bestt.dat"));
    fs::remove(Path("bestn.dat"));
    fs::create_directory(Path("bestt.dat"));
    Write("bestn.dat", "\"Ann\"\r\n");
    r = junk;
    LoadBest(dir_.string(), r);
    EXPECT_EQ(r, Make({999, 999, 999, 999, 0, 0}, {"Ann", kClearedName, kClearedName, kClearedName}));
}

// Records moving to a new home: each file is read from the home where it is there, and from
// the seed folder only where the home has no file of that name at all.
TEST_F(RecordsDiskTest, EachFileMissingFromTheHomeIsReadFromTheSeed) {
    enum Where { None, Home, Seed, Both, HomeEmpty };
    const BestRecords homeRecords = Make({10, 11, 12, 13, 1, 2}, {"home", "h", "h", "h"});
    const BestRecords seedRecords = Make({20, 21, 22, 23, 3, 1}, {"seed", "s", "s", "s"});
    const BestRecords cleared = ClearedBest();
    struct Case {
        Where t, n;
        const BestRecords& wantT;
        const BestRecords& wantN;
    };
    const Case cases[] = {
        {None, None, cleared, cleared},          {Seed, Seed, seedRecords, seedRecords},
        {Home, Seed, homeRecords, seedRecords},  {Seed, Home, seedRecords, homeRecords},
        {Both, Both, homeRecords, homeRecords},  {HomeEmpty, Seed, cleared, seedRecords},
        {Seed, HomeEmpty, seedRecords, cleared},
    };
    const fs::path home = dir_ / "home", seed = dir_ / "seed";
    for (const Case& c : cases) {
        fs::remove_all(home);
        fs::remove_all(seed);
        fs::create_directories(home);
        fs::create_directories(seed);
        auto place = [&](Where w, const char* name, const std::string& homeBytes, const std::string& seedBytes) {
            if (w == Home || w == Both) std::ofstream(home / name, std::ios::binary) << homeBytes;
            if (w == HomeEmpty) std::ofstream(home / name, std::ios::binary) << "";
            if (w == Seed || w == Both || w == HomeEmpty) std::ofstream(seed / name, std::ios::binary) << seedBytes;
        };
        place(c.t, kBestTFile, FormatBestT(homeRecords), FormatBestT(seedRecords));
        place(c.n, kBestNFile, FormatBestN(homeRecords), FormatBestN(seedRecords));
        BestRecords r = Make({1, 1, 1, 1, 1, 1}, {"x", "x", "x", "x"});
        LoadBest(home.string(), seed.string(), r);
        EXPECT_EQ(NumbersOf(r), NumbersOf(c.wantT)) << "bestt.dat case " << c.t << "/" << c.n;
        EXPECT_EQ(HoldersOf(r), HoldersOf(c.wantN)) << "bestn.dat case " << c.t << "/" << c.n;
    }
    // Without a seed folder nothing is read from anywhere else.
    BestRecords r = seedRecords;
    LoadBest(home.string(), "", r);
    EXPECT_EQ(r, cleared);
}

// Two copies of the game on one folder, each with its own store, in both orders: a game is
// judged against the best on disk when it ends, a worse time never replaces a better one, and
// a name goes only beside the time its own copy made. A step is a copy's end of a game (judged
// as the game does it, after a reload), the name typed after it, a cleared table, or, for a
// save that races another copy's, a game's end judged without the reload.
TEST_F(RecordsDiskTest, TwoCopiesNeitherLoseNorMisattributeABetterTime) {
    const std::string C = kClearedName;
    enum Action { GameEnds, RacedGameEnds, Name, Clear };
    struct Step {
        int copy;  // 0 or 1
        Action action;
        int32_t seconds = 0;  // the game's time
        const char* name = "";
        bool newBest = false;  // what the game end should judge
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        BestRecords want;
    } cases[] = {
        {"the second copy, started before, plays after the first's record",
         {{0, GameEnds, 16, "", true}, {0, Name, 0, "AAA"}, {1, GameEnds, 33, "", false}},
         Make({16, 60, 70, 80, 0, 0}, {"AAA", "B", "C", "D"})},
        {"both end games, names in the order of the games",
         {{1, GameEnds, 30, "", true}, {0, GameEnds, 18, "", true}, {1, Name, 0, "BBB"}, {0, Name, 0, "AAA"}},
         Make({18, 60, 70, 80, 0, 0}, {"AAA", "B", "C", "D"})},
        {"both end games, names in the other order",
         {{1, GameEnds, 30, "", true}, {0, GameEnds, 18, "", true}, {0, Name, 0, "AAA"}, {1, Name, 0, "BBB"}},
         Make({18, 60, 70, 80, 0, 0}, {"AAA", "B", "C", "D"})},
        {"a worse game's save races the better one's",
         {{0, GameEnds, 18, "", true}, {0, Name, 0, "AAA"}, {1, RacedGameEnds, 30, "", true}, {1, Name, 0, "BBB"}},
         Make({18, 60, 70, 80, 0, 0}, {"AAA", "B", "C", "D"})},
        {"a table cleared by one copy, a game of the other's after it",
         {{0, Clear}, {1, GameEnds, 55, "", true}, {1, Name, 0, "BBB"}},
         Make({55, 999, 999, 999, 0, 0}, {"BBB", C, C, C})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(SaveBest(dir_.string(), Make({50, 60, 70, 80, 0, 0}, {"A", "B", "C", "D"})), "");
        BestStore stores[2] = {BestStore(dir_.string(), ""), BestStore(dir_.string(), "")};
        BestRecords records[2];
        for (int k = 0; k < 2; ++k) stores[k].Load(records[k]);
        for (const Step& step : c.steps) {
            BestStore& store = stores[step.copy];
            BestRecords& r = records[step.copy];
            switch (step.action) {
                case GameEnds:
                case RacedGameEnds: {
                    if (step.action == GameEnds) store.Reload(r);
                    const bool newBest = step.seconds < r.best[0].seconds;
                    EXPECT_EQ(newBest, step.newBest) << "copy " << step.copy << ", " << step.seconds << " s";
                    if (newBest) {
                        r.SetNewBest(0, step.seconds);
                        EXPECT_EQ(store.Save(r), "");
                    }
                    break;
                }
                case Name:
                    r.NameHolder(0, step.name);
                    EXPECT_EQ(store.Save(r), "");
                    break;
                case Clear:
                    r.ClearTable();
                    EXPECT_EQ(store.Save(r), "");
                    break;
            }
        }
        BestRecords disk;
        LoadBest(dir_.string(), disk);
        EXPECT_EQ(disk, c.want);
        // Each copy shows what the files hold once it has saved again.
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(stores[k].Save(records[k]), "");
            EXPECT_EQ(records[k], c.want) << "copy " << k;
        }
    }
}

// Names written on a Japanese desktop are Shift_JIS; they keep their text.
TEST(RecordsParse, ShiftJisNamesAreConverted) {
    const std::string C = kClearedName;
    struct Case {
        std::string bytes;
        std::array<std::string, 4> want;
    } cases[] = {
        // 山田, ﾃｽﾄ, ASCII and a backslash (a plain backslash in code page 932).
        {"\"\x8E\x52\x93\x63\"\r\n\"\xC3\xBD\xC4\"\r\n\"Bob\"\r\n\"a\\b\"\r\n", {"山田", "ﾃｽﾄ", "Bob", "a\\b"}},
        // Each line is judged alone: UTF-8 beside a line that is not stays UTF-8.
        {"\"日本\"\r\n\"\xFF\"\r\n\"\x8E\x52\"\r\n\"ok\"\r\n", {"日本", "\uFFFD", "山", "ok"}},
        {"\"\x93\xfa\x96\x7b\"\r\n\"日本\"\r\n", {"日本", "日本", C, C}},
        // ﾃｽ in Shift_JIS is also valid UTF-8 (ý), and a valid line is read as UTF-8.
        {"\"\xC3\xBD\"\r\n\"\x8E\x52\"\r\n", {"ý", "山", C, C}},
        // Bytes that are not Shift_JIS either are replaced, the rest is kept.
        {"\"A\xFF"
         "B\"\r\n\"\x8E\"\r\n",
         {"A\uFFFDB", "\uFFFD", C, C}},
        // Valid UTF-8 is taken as it is.
        {"\"山田\"\r\n\"ý\"\r\n", {"山田", "ý", C, C}},
    };
    for (const Case& k : cases) {
        BestRecords r = ClearedBest();
        ParseBestN(k.bytes, r);
        EXPECT_EQ(HoldersOf(r), k.want) << testing::PrintToString(k.bytes);
    }
}

TEST(RecordsText, Utf8Validation) {
    for (const char* ok : {"", "abc", "山田", "\xF4\x8F\xBF\xBF", "\xEF\xBF\xBD"}) {
        EXPECT_TRUE(IsValidUtf8(ok)) << ok;
    }
    for (const char* bad : {"\xC3", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF5\x80\x80\x80",
                            "\x80", "a\xE5\xB1"}) {
        EXPECT_FALSE(IsValidUtf8(bad)) << testing::PrintToString(std::string(bad));
    }
}

// Controls and bidirectional overrides are taken out of a name; everything else stays.
TEST(RecordsText, NamesLoseControlsAndBidirectionalOverrides) {
    struct Case {
        std::string in, want;
    } cases[] = {
        {"Ann", "Ann"},
        {"\x01\x1b[31mRed", "[31mRed"},
        {"a\tb\r\nc\x7f", "abc"},
        {"\xC2\x80\xC2\x85x\xC2\x9F\xC2\xA0", "x\xC2\xA0"},  // C1 controls go, no-break space stays
        {"\u202A\u202B\u202C\u202D\u202Eevil\u2066\u2067\u2068\u2069", "evil"},
        {"\u2029\u202F\u2065\u206A", "\u2029\u202F\u2065\u206A"},  // their neighbours stay
        {"山田\u200F😀", "山田\u200F😀"},
        {"\xFF\x01\xC3", "\xFF\xC3"},  // bytes that are not UTF-8 stay
    };
    for (const Case& c : cases) EXPECT_EQ(WithoutKeptOutCharacters(c.in), c.want) << testing::PrintToString(c.in);
}

// Reading is bounded: a name is cut at a whole character, a line far too long for a name is
// cut without losing the lines after it, and nothing past the read limit is seen.
TEST(RecordsParse, LongLinesAreBounded) {
    std::string want;
    while (want.size() + 3 <= kMaxNameBytes) want += "山";
    std::string yama;
    for (int i = 0; i < 100000; ++i) yama += "山";
    const std::string megabyte(1 << 20, 'x');
    struct Case {
        std::string first;
        std::string wantFirst;
    } cases[] = {
        {"\"" + yama + "\"", want},  // UTF-8, cut at a character within the line's bound
        {"\"" + megabyte, std::string(kMaxNameBytes, 'x')},
        {megabyte + "\"", std::string(kMaxNameBytes, 'x')},
    };
    for (const char* end : {"\r\n", "\r", "\n"}) {
        for (const Case& c : cases) {
            BestRecords r = ClearedBest();
            ParseBestN(c.first + end + "\"Bob\"" + end + "\"Cy\"" + end + "\"Di\"" + end, r);
            EXPECT_EQ(HoldersOf(r), (std::array<std::string, 4>{c.wantFirst, "Bob", "Cy", "Di"}))
                << c.first.size() << testing::PrintToString(std::string(end));
        }
    }
    BestRecords r = ClearedBest();
    ParseBestN(std::string(kBestNReadLimit, 'x') + "\r\n\"late\"\r\n", r);
    EXPECT_EQ(r.best[1].holder, kClearedName);  // lies beyond what is ever read

    r = ClearedBest();
    ParseBestN(std::string(kBestNReadLimit - 10, '\n') + "\"late\"\r\n", r);
    EXPECT_EQ(HoldersOf(r), (std::array<std::string, 4>{"", "", "", ""}));
}

TEST_F(RecordsDiskTest, HugeFilesLoadWithoutReadingThemWhole) {
    // Sparse files of 8 GiB: reading them whole would not fit in memory.
    Write("bestt.dat", TimesFile({7, 8, 9, 10, 1, 2}));
    Write("bestn.dat", "");
    fs::resize_file(Path("bestt.dat"), 8ull << 30);
    fs::resize_file(Path("bestn.dat"), 8ull << 30);
    BestRecords r;
    LoadBest(dir_.string(), r);
    EXPECT_EQ(NumbersOf(r), (std::array<int32_t, 6>{7, 8, 9, 10, 1, 2}));
    EXPECT_EQ(r.best[0].holder, std::string(kMaxNameBytes, '\0'));
    EXPECT_EQ(r.best[1].holder, kClearedName);
}

// A save that fails says so in one line and leaves the files as they were.
TEST_F(RecordsDiskTest, SaveIntoAFolderThatIsAFileFails) {
    Write("plain", "not a folder");
    const std::string folder = Path("plain");
    const std::string err = SaveBest(folder, ClearedBest());
    EXPECT_EQ(err, "records not saved: " + folder + ": Not a directory");
    EXPECT_EQ(Read("plain"), "not a folder");
}

// A record file that is a symbolic link is written through it: the link stays, its target
// (in a folder of its own) gets the records, and no temporary file is left in either folder.
TEST_F(RecordsDiskTest, SaveWritesThroughLinksAndKeepsThem) {
    fs::create_directory(dir_ / "elsewhere");
    const BestRecords r = Make({1, 2, 3, 4, 1, 2}, {"Ann", "Bob", "Cy", "Di"});
    const std::string tails[] = {"", "tail"};
    for (const std::string& tail : tails) {
        Write("elsewhere/t", "old bestt bytes 24 long." + tail);
        Write("elsewhere/n", "old names");
        fs::remove(Path("bestt.dat"));
        fs::remove(Path("bestn.dat"));
        fs::create_symlink("elsewhere/t", Path("bestt.dat"));  // relative to the link's folder
        fs::create_symlink(Path("elsewhere/n"), Path("bestn.dat"));

        ASSERT_EQ(SaveBest(dir_.string(), r), "");
        EXPECT_TRUE(fs::is_symlink(Path("bestt.dat")) && fs::is_symlink(Path("bestn.dat")));
        EXPECT_EQ(Read("elsewhere/t"), FormatBestT(r) + tail);
        EXPECT_EQ(Read("elsewhere/n"), FormatBestN(r));
        BestRecords back;
        LoadBest(dir_.string(), back);
        EXPECT_EQ(back, r);
    }
    EXPECT_EQ(Entries(), (std::set<std::string>{"bestt.dat", "bestn.dat", "elsewhere"}));
    std::set<std::string> there;
    for (const auto& e : fs::directory_iterator(dir_ / "elsewhere")) there.insert(e.path().filename());
    EXPECT_EQ(there, (std::set<std::string>{"t", "n"}));
}

// A replaced file keeps its permission bits but never setuid, setgid or sticky.
TEST_F(RecordsDiskTest, ReplacedFilesNeverKeepSpecialModeBits) {
    Write("bestt.dat", "short");  // shorter than the six numbers: replaced whole
    Write("bestn.dat", "names");
    for (const char* name : {"bestt.dat", "bestn.dat"}) fs::permissions(Path(name), fs::perms(07754));
    ASSERT_EQ(SaveBest(dir_.string(), ClearedBest()), "");
    for (const char* name : {"bestt.dat", "bestn.dat"})
        EXPECT_EQ(fs::status(Path(name)).permissions(), fs::perms(0754)) << name;
}

// Saves killed at random moments leave each file with the old or the new records, never a
// mix; a start then removes the temporary files they left, and nothing else.
TEST_F(RecordsDiskTest, KilledSavesLoseNothingAndTheNextStartCleansUp) {
    const BestRecords a = Make({11, 12, 13, 14, 1, 2}, {"Ann", "Bob", "Cy", "Di"});
    const BestRecords b = Make({21, 22, 23, 24, 3, 0}, {"Eve", "Fay", "Gus", "Hal"});
    ASSERT_EQ(SaveBest(dir_.string(), a), "");
    std::srand(7);
    for (int round = 0; round < 40; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i) (void)SaveBest(dir_.string(), i % 2 ? a : b);
        }
        ::usleep(static_cast<useconds_t>(200 + std::rand() % 3000));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        BestRecords back = ClearedBest();
        ParseBestT(Read("bestt.dat"), back);
        EXPECT_TRUE(NumbersOf(back) == NumbersOf(a) || NumbersOf(back) == NumbersOf(b)) << "round " << round;
        EXPECT_EQ(Read("bestt.dat").size(), kBestTSize);
        ParseBestN(Read("bestn.dat"), back);
        EXPECT_TRUE(HoldersOf(back) == HoldersOf(a) || HoldersOf(back) == HoldersOf(b)) << "round " << round;
    }
    // Stale files of our own name, and look-alikes that are not ours to remove.
    const std::set<std::string> keep = {"bestt.dat",
                                        "bestn.dat",
                                        "bestt.dat.backup",
                                        ".bestt.dat.saving-abc",
                                        ".bestn.dat.saving-link00",
                                        ".bestn.dat.saving-folder"};
    Write(".bestt.dat.saving-Ab12Cd", "stale");
    Write(".bestn.dat.saving-000000", "stale");
    Write("bestt.dat.backup", "mine");
    Write(".bestt.dat.saving-abc", "too short a mark");
    fs::create_symlink("bestt.dat.backup", Path(".bestn.dat.saving-link00"));
    fs::create_directory(Path(".bestn.dat.saving-folder"));
    RemoveStaleSaves(dir_.string());
    EXPECT_EQ(Entries(), keep);
}

// A write that fails midway (here a file size limit of 10 bytes, which holds even for root)
// leaves each file as it was, whether it is written over in place or replaced.
TEST_F(RecordsDiskTest, FailedWriteLeavesExistingFilesIntact) {
    const std::string oldN = NamesFile({"Ann", "Bob", "Cy", "Di"});
    const std::string oldT[] = {TimesFile({10, 20, 30, 40, 1, 2}) + std::string(4000, 't'),
                                TimesFile({10, 20, 30, 40, 1, 2}), "\x0A\0\0\0\x14\0\0"s};
    for (const std::string& t : oldT) {
        SCOPED_TRACE(t.size());
        Write("bestt.dat", t);
        Write("bestn.dat", oldN);
        rlimit saved{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit small = saved;
        small.rlim_cur = 10;
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const std::string err = SaveBest(dir_.string(), ClearedBest());
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        EXPECT_NE(err.find(Path("bestt.dat")), std::string::npos) << err;
        EXPECT_NE(err.find(Path("bestn.dat")), std::string::npos) << err;
        EXPECT_EQ(Read("bestt.dat"), t);
        EXPECT_EQ(Read("bestn.dat"), oldN);
        EXPECT_EQ(Entries(), (std::set<std::string>{"bestt.dat", "bestn.dat"}));  // no temporaries left
    }
}

}  // namespace
}  // namespace hv
