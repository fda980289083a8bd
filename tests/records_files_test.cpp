// The record files in a hostile setting: folders and links of other users, files that cannot
// be read, another copy saving meanwhile, file size limits and huge files.
#include "records/best_store.h"
#include "records/private_folder.h"
#include "tests/best_records_helpers.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <set>
#include <string>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace hv {

// Records as a failing check shows them: the six numbers, then the four names.
void PrintTo(const BestRecords& r, std::ostream* os) {
    *os << ::testing::PrintToString(NumbersOf(r)) << " " << ::testing::PrintToString(HoldersOf(r));
}

namespace {

// Run as root, the player is nobody, so that permissions hold for them; otherwise ourselves.
const uid_t kPlayer = ::geteuid() == 0 ? 65534 : ::geteuid();
constexpr uid_t kOtherUser = 4242;  // no account: a uid files can have all the same

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Runs `body` in a child process as the player and hands back what it returned, or how the
// child died.
std::string AsPlayer(const std::function<std::string()>& body) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
                                 ::setresuid(kPlayer, kPlayer, kPlayer) != 0))
            ::_exit(3);
        const std::string out = body();
        (void)!::write(pipeFds[1], out.data(), out.size());
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    if (WEXITSTATUS(status) != 0) return "exit " + std::to_string(WEXITSTATUS(status));
    return out;
}

// A fresh folder of the player's per test, removed afterwards.
class RecordFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "hv-files-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        top_ = tmpl;
        ASSERT_EQ(::chmod(top_.c_str(), 0755), 0);
        dir_ = top_ / "records";
        MakeFolder(dir_, kPlayer, 0755);
    }
    void TearDown() override { fs::remove_all(top_); }

    static void MakeFolder(const fs::path& path, uid_t owner, mode_t mode) {
        ASSERT_EQ(::mkdir(path.c_str(), 0700), 0) << path;
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(path.c_str(), owner, 65534), 0);
        }
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    }
    // A file of the player's.
    static void PlayersFile(const fs::path& path, const std::string& bytes, mode_t mode = 0644) {
        WriteAll(path, bytes);
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(path.c_str(), kPlayer, 65534), 0);
        }
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    }
    std::set<std::string> Entries(const fs::path& folder) const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename());
        return names;
    }

    fs::path top_, dir_;
};

struct stat FolderStat(uid_t owner, gid_t group, mode_t mode) {
    struct stat st {};
    st.st_mode = S_IFDIR | mode;
    st.st_uid = owner;
    st.st_gid = group;
    return st;
}

TEST(PrivateFolder, OnlyTheUsersOwnAndWritableByNoOneElse) {
    const uid_t me = ::geteuid();
    const gid_t shared = 65534;  // nogroup: no one's private group
    struct Case {
        const char* what;
        struct stat folder;
        std::string want;  // the start of the reason, empty for private
    } cases[] = {
        {"mine, 0755", FolderStat(me, shared, 0755), ""},
        {"mine, owner only", FolderStat(me, shared, 0700), ""},
        {"another user's", FolderStat(me + 1, shared, 0755), "it belongs to user"},
        {"writable by all", FolderStat(me, shared, 0757), "others can write it"},
        {"sticky and writable by all", FolderStat(me, shared, 01777), "others can write it"},
        {"writable by a shared group", FolderStat(me, shared, 0775), "group 65534 can write it"},
        {"not a folder",
         [] {
             struct stat st = FolderStat(::geteuid(), 65534, 0755);
             st.st_mode = S_IFREG | 0755;
             return st;
         }(),
         "it is not a folder"},
    };
    for (const Case& c : cases) {
        const std::string why = WhyNotPrivate(c.folder, me);
        EXPECT_EQ(why.substr(0, c.want.size()), c.want) << c.what << ": " << why;
        EXPECT_EQ(why.empty(), c.want.empty()) << c.what << ": " << why;
    }
    // root's group is root's own private group: named root, and no one else's.
    if (me == 0) {
        EXPECT_EQ(WhyNotPrivate(FolderStat(0, 0, 0775), 0), "");
    }
}

// Records are neither read from nor written into a folder someone else can change.
TEST_F(RecordFilesTest, AFolderThatIsNotThePlayersIsRefusedInOneLine) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give the folder to another user";
    struct Case {
        const char* what;
        uid_t owner;
        mode_t mode;
        const char* reason;
    } cases[] = {
        {"writable by all", 0, 0777, "others can write it"},
        {"sticky and writable by all", 0, 01777, "others can write it"},
        {"another user's", kOtherUser, 0755, "it belongs to user 4242"},
        {"writable by a shared group", 0, 0775, "group 65534 can write it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = top_ / "planted";
        fs::remove_all(folder);
        MakeFolder(folder, c.owner, c.mode);
        WriteAll(folder / kBestTFile, TimesFile({1, 1, 1, 1, 2, 2}));
        BestRecords r = ClearedBest();
        LoadBest(folder.string(), r);
        EXPECT_EQ(r, ClearedBest()) << "nothing is read from it";
        r.settings.colour = 3;
        EXPECT_EQ(SaveBest(folder.string(), r),
                  "records not saved: the folder " + folder.string() + " is not private: " + c.reason);
        EXPECT_EQ(Entries(folder), std::set<std::string>{kBestTFile});
        EXPECT_EQ(ReadAll(folder / kBestTFile), TimesFile({1, 1, 1, 1, 2, 2}));
    }
}

// A link another user owns is never followed, to a file or to one not made yet; the player's
// own link is followed only into a folder that is private too. Nothing outside changes.
TEST_F(RecordFilesTest, LinksAreFollowedOnlyWhenThePlayersAndIntoAPrivateFolder) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to plant links of another user";
    const fs::path victim = top_ / "home", open = top_ / "open";
    MakeFolder(victim, kPlayer, 0755);
    MakeFolder(open, kPlayer, 01777);
    const std::string bashrc = "echo hello\n";
    PlayersFile(victim / ".bashrc", bashrc);
    PlayersFile(open / "t", TimesFile({3, 3, 3, 3, 0, 0}));
    struct Case {
        const char* what;
        uid_t linkOwner;
        fs::path target;
        const char* reason;
    } cases[] = {
        {"another user's link to the player's file", kOtherUser, victim / ".bashrc",
         "a link of user 4242, not followed"},
        {"another user's link to a file not there yet", kOtherUser, victim / "new",
         "a link of user 4242, not followed"},
        {"the player's link into a folder all can write", kPlayer, open / "t", "a link into the folder "},
    };
    const BestRecords mine = Make({5, 6, 7, 8, 1, 1}, {"$(id > /tmp/x)", "b", "c", "d"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {kBestTFile, kBestNFile}) {
            fs::remove(dir_ / name);
            fs::create_symlink(c.target, dir_ / name);
            ASSERT_EQ(::lchown((dir_ / name).c_str(), c.linkOwner, 65534), 0);
        }
        const std::string err = AsPlayer([&] {
            BestRecords r = ClearedBest();
            LoadBest(dir_.string(), r);
            if (!(r == ClearedBest())) return std::string("read through the link");
            BestStore store(dir_.string(), "");
            store.Load(r);
            r = mine;
            return store.Save(r);
        });
        EXPECT_EQ(err.rfind("records not saved: " + (dir_ / kBestTFile).string() + ": " + c.reason, 0), 0u) << err;
        EXPECT_NE(err.find((dir_ / kBestNFile).string() + ": " + c.reason), std::string::npos) << err;
        EXPECT_EQ(ReadAll(victim / ".bashrc"), bashrc);
        EXPECT_EQ(Entries(victim), std::set<std::string>{".bashrc"});
        EXPECT_EQ(ReadAll(open / "t"), TimesFile({3, 3, 3, 3, 0, 0}));
        EXPECT_EQ(Entries(open), std::set<std::string>{"t"});
        EXPECT_TRUE(fs::is_symlink(dir_ / kBestTFile) && fs::is_symlink(dir_ / kBestNFile));
    }
}

// The records folder itself is never reached through a link: another user's link `halvora` in
// a shared data folder, leading to a folder of the player's, is neither read nor written, and
// nothing is made or changed where it leads. Folders the game makes on the way are the
// player's alone.
TEST_F(RecordFilesTest, ARecordsFolderThatIsALinkIsNeitherReadNorWritten) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to plant links of another user";
    const fs::path work = top_ / "work", sticky = top_ / "sticky", group = top_ / "group";
    MakeFolder(work, kPlayer, 0700);
    MakeFolder(sticky, 0, 01777);
    MakeFolder(group, 0, 0775);  // group nogroup, the player's too here
    const std::string oldT = TimesFile({1, 2, 3, 4, 0, 0}) + "tail", oldN = "my own notes\n";
    PlayersFile(work / kBestTFile, oldT);
    PlayersFile(work / kBestNFile, oldN);
    struct Case {
        const char* what;
        fs::path link, target;
        uid_t owner;
    } cases[] = {
        {"another user's link in a sticky folder", sticky / "halvora", work, kOtherUser},
        {"another user's link in a group-writable folder", group / "halvora", work, kOtherUser},
        {"a link to the home's parent", sticky / "halvora", top_, kOtherUser},
        {"the player's own link", sticky / "halvora", work, kPlayer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(c.link);
        fs::create_symlink(c.target, c.link);
        ASSERT_EQ(::lchown(c.link.c_str(), c.owner, 65534), 0);
        const std::set<std::string> there = Entries(c.target);
        for (const std::string& folder : {c.link.string(), c.link.string() + "/"}) {
            const std::string said = AsPlayer([&] {
                BestRecords r;
                LoadBest(folder, r);
                if (!(r == ClearedBest())) return std::string("read through the link");
                BestStore store(folder, "");
                store.Load(r);
                r.best[0].seconds = 5;
                r.best[0].holder = "Mia";
                RemoveStaleSaves(folder);
                return store.Save(r);
            });
            EXPECT_EQ(said, "records not saved: the folder " + folder + " is a link, not followed");
        }
        EXPECT_EQ(ReadAll(work / kBestTFile), oldT);
        EXPECT_EQ(ReadAll(work / kBestNFile), oldN);
        EXPECT_EQ(Entries(c.target), there);
        fs::remove(c.link);
    }

    // Missing folders under a shared one are made as the player's, owner only.
    const fs::path data = sticky / "data" / "games" / "halvora";
    ASSERT_EQ(AsPlayer([&] { return SaveBest(data.string(), ClearedBest()); }), "");
    for (const fs::path& made : {sticky / "data", sticky / "data" / "games", data}) {
        struct stat st {};
        ASSERT_EQ(::lstat(made.c_str(), &st), 0) << made;
        EXPECT_TRUE(S_ISDIR(st.st_mode)) << made;
        EXPECT_EQ(st.st_uid, kPlayer) << made;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
    }
    EXPECT_EQ(Entries(data), (std::set<std::string>{kBestTFile, kBestNFile}));
}

// A file that is there but cannot be read is never written, at start or later, so names that
// could not be read are not replaced by cleared ones; and what pairs with it in the other file
// is not written either: no new time beside a name that could not be read, no new name beside
// a time that could not be. The line says that the new record is not kept.
TEST_F(RecordFilesTest, AFileThatCannotBeReadIsNeverWritten) {
    if (::geteuid() == 0 && kPlayer == 0) GTEST_SKIP();
    const std::string names = NamesFile({"Ann", "Bob", "Cy", "Di"});
    const std::string times = TimesFile({50, 60, 70, 80, 1, 1});
    const std::string cannot = "cannot be read (Permission denied), so it is not written";
    const std::string t = (dir_ / kBestTFile).string(), n = (dir_ / kBestNFile).string();
    struct Case {
        const char* unreadable;
        std::string atStart, afterTheGame;
    } cases[] = {
        {kBestNFile, "records not saved: " + n + ": " + cannot,
         "records not saved: " + t + ": a new best time is not written without its holder's name; " + n + ": " +
             cannot},
        {kBestTFile, "records not saved: " + t + ": " + cannot,
         "records not saved: " + t + ": " + cannot + "; " + n + ": a new name is not written without its best time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unreadable);
        PlayersFile(dir_ / kBestTFile, times, std::string(c.unreadable) == kBestTFile ? 0 : 0644);
        PlayersFile(dir_ / kBestNFile, names, std::string(c.unreadable) == kBestNFile ? 0 : 0644);
        const std::string err = AsPlayer([&] {
            BestStore store(dir_.string(), "");
            BestRecords r;
            store.Load(r);
            std::string said = store.Save(r);  // the save at start
            // A new best as the end of a game saves it, beside a cleared name; then its name.
            r.best[0].seconds = 5;
            r.best[0].holder = kClearedName;
            said += "|" + store.Save(r);
            r.best[0].holder = "Mia";
            said += "|" + store.Save(r);
            return said;
        });
        EXPECT_EQ(err, c.atStart + "|" + c.afterTheGame + "|" + c.afterTheGame);
        EXPECT_EQ(ReadAll(dir_ / kBestNFile), names);
        EXPECT_EQ(ReadAll(dir_ / kBestTFile), times) << "no new time beside a name that could not be read";
    }
}

TEST(RecordsMerge, AnotherCopysChangeStandsUnlessThisCopyDidBetterOnTheSameLevel) {
    const BestRecords base = Make({50, 60, 70, 80, 0, 0}, {"A", "B", "C", "D"});
    const std::string C = kClearedName;
    struct Case {
        const char* what;
        BestRecords mine, disk, want;
        TimesMadeHere made = {};
        const BestRecords* from = nullptr;  // the base, when not `base`
    };
    const BestRecords afterAGame = Make({30, 60, 70, 80, 0, 0}, {C, "B", "C", "D"});
    const BestRecords othersTime = Make({18, 60, 70, 80, 0, 0}, {"Eve", "B", "C", "D"});
    const BestRecords othersNewTime = Make({18, 60, 70, 80, 0, 0}, {C, "B", "C", "D"});
    const Case cases[] = {
        {"no change anywhere", base, base, base},
        {"another copy's new best", Make({50, 60, 70, 80, 2, 3}, {"A", "B", "C", "D"}),
         Make({40, 60, 70, 80, 1, 1}, {"Eve", "B", "C", "D"}), Make({40, 60, 70, 80, 2, 3}, {"Eve", "B", "C", "D"})},
        {"this copy's cleared table", Make({999, 999, 999, 999, 0, 0}, {"-", "-", "-", "-"}), base,
         Make({999, 999, 999, 999, 0, 0}, {"-", "-", "-", "-"})},
        {"both changed a level: the better time", Make({45, 55, 70, 80, 0, 0}, {"Me", "Me", "C", "D"}),
         Make({40, 58, 70, 80, 0, 0}, {"Eve", "Eve", "C", "D"}), Make({40, 55, 70, 80, 0, 0}, {"Eve", "Me", "C", "D"})},
        {"a tie: this copy's name", Make({40, 60, 70, 80, 0, 0}, {"Me", "B", "C", "D"}),
         Make({40, 60, 70, 80, 0, 0}, {"Eve", "B", "C", "D"}), Make({40, 60, 70, 80, 0, 0}, {"Me", "B", "C", "D"})},
        {"the name entered for this copy's time",
         Make({30, 60, 70, 80, 0, 0}, {"Mia", "B", "C", "D"}),
         afterAGame,
         Make({30, 60, 70, 80, 0, 0}, {"Mia", "B", "C", "D"}),
         {30, 0, 0, 0},
         &afterAGame},
        // A worse time never replaces a better one on the files, even where the files have not
        // changed since: the game was judged against a best that had gone stale.
        {"a worse time over the files' own", Make({55, 60, 70, 80, 0, 0}, {C, "B", "C", "D"}), base, base},
        {"a worse time over another copy's better one", Make({33, 60, 70, 80, 0, 0}, {C, "B", "C", "D"}), othersTime,
         othersTime},
        {"a cleared level does not clear another copy's new best", Make({999, 999, 999, 999, 0, 0}, {C, C, C, C}),
         othersTime, Make({18, 999, 999, 999, 0, 0}, {"Eve", C, C, C})},
        // A name goes only beside the time this copy made.
        {"a name for another copy's time",
         Make({18, 60, 70, 80, 0, 0}, {"Bea", "B", "C", "D"}),
         othersTime,
         othersTime,
         {30, 0, 0, 0},
         &othersTime},
        {"a name for another copy's time, still with its cleared name",
         Make({18, 60, 70, 80, 0, 0}, {"Bea", "B", "C", "D"}),
         othersNewTime,
         othersNewTime,
         {30, 0, 0, 0},
         &othersNewTime},
        {"a name for this copy's time after another copy did better",
         Make({30, 60, 70, 80, 0, 0}, {"Bea", "B", "C", "D"}),
         othersNewTime,
         othersNewTime,
         {30, 0, 0, 0},
         &afterAGame},
        {"a name of the level's time this copy made on another level",
         Make({50, 60, 70, 80, 0, 0}, {"Bea", "B", "C", "D"}),
         base,
         base,
         {0, 60, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MergeBest(c.from ? *c.from : base, c.mine, c.disk, c.made), c.want) << c.what;
    }
}

// Two copies on one folder: the second copy's new best survives the first copy's next save,
// which also shows it; the first copy's own changes still reach the files.
TEST_F(RecordFilesTest, TwoCopiesOnOneFolderKeepEachOthersBests) {
    ASSERT_EQ(::chown(dir_.c_str(), ::geteuid(), ::getegid()), 0);
    ASSERT_EQ(SaveBest(dir_.string(), Make({50, 60, 70, 80, 0, 0}, {"A", "B", "C", "D"})), "");
    BestStore first(dir_.string(), ""), second(dir_.string(), "");
    BestRecords one, two;
    first.Load(one);
    second.Load(two);
    two.SetNewBest(0, 40);
    two.NameHolder(0, "Eve");
    ASSERT_EQ(second.Save(two), "");
    one.settings.colour = 2;  // a move over the title menu saves the settings
    ASSERT_EQ(first.Save(one), "");
    const BestRecords want = Make({40, 60, 70, 80, 2, 0}, {"Eve", "B", "C", "D"});
    EXPECT_EQ(one, want) << "the first copy now shows the second copy's best";
    BestRecords disk;
    LoadBest(dir_.string(), disk);
    EXPECT_EQ(disk, want);

    one.SetNewBest(1, 30);
    one.NameHolder(1, "Max");
    ASSERT_EQ(first.Save(one), "");
    two.settings.level = 3;
    ASSERT_EQ(second.Save(two), "");
    LoadBest(dir_.string(), disk);
    EXPECT_EQ(disk, Make({40, 30, 70, 80, 0, 3}, {"Eve", "Max", "C", "D"}));

    // A cleared table is this copy's change, not a worse time to be merged away.
    one.ClearTable();
    ASSERT_EQ(first.Save(one), "");
    LoadBest(dir_.string(), disk);
    EXPECT_EQ(disk.best[0].seconds, kClearedTime);
    EXPECT_EQ(disk.best[1].holder, kClearedName);
}

// Under a file size limit a save fails in one line instead of killing the program, and the
// files stay as they were.
TEST_F(RecordFilesTest, AFileSizeLimitFailsTheSaveInOneLine) {
    const std::string times = TimesFile({50, 60, 70, 80, 1, 1}) + std::string(4000, 't');
    const std::string names = NamesFile({"Ann", "Bob", "Cy", "Di"});
    for (const rlim_t limit : {rlim_t{0}, rlim_t{1024}}) {  // ulimit -f 0 and 1
        SCOPED_TRACE(limit);
        PlayersFile(dir_ / kBestTFile, times, 0444);  // read-only: the tail must be copied
        PlayersFile(dir_ / kBestNFile, names);
        const std::string err = AsPlayer([&] {
            IgnoreFileSizeSignal();
            const rlimit small{limit, limit};
            if (::setrlimit(RLIMIT_FSIZE, &small) != 0) return std::string("no limit");
            return SaveBest(dir_.string(), Make({5, 60, 70, 80, 1, 1}, {"Mia", "Bob", "Cy", "Di"}));
        });
        EXPECT_EQ(err.rfind("records not saved: ", 0), 0u) << err;
        EXPECT_NE(err.find("File too large"), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 0) << err;
        EXPECT_EQ(ReadAll(dir_ / kBestTFile), times);
        EXPECT_EQ(ReadAll(dir_ / kBestNFile), names);
        EXPECT_EQ(Entries(dir_), (std::set<std::string>{kBestTFile, kBestNFile}));
    }
}

// A bestt.dat that cannot be written in place is replaced with its tail only up to a bound: a
// huge one fails the save in one line instead of being copied.
TEST_F(RecordFilesTest, ALongTailIsCopiedOnlyUpToItsBound) {
    const std::string head = TimesFile({50, 60, 70, 80, 1, 1});
    const BestRecords mine = Make({5, 60, 70, 80, 1, 1}, {"Mia", "- - - - - -", "- - - - - -", "- - - - - -"});
    struct Case {
        const char* what;
        uintmax_t size;
        bool saved;
        mode_t mode = 0444;
    } cases[] = {
        {"a tail of 1000 bytes", 24 + 1000, true},
        {"a tail at the bound", 24 + kBestTTailLimit, true},
        {"a tail past the bound", 24 + kBestTTailLimit + 1, false},
        {"a sparse file of 4 GB", uintmax_t{4} << 30, false},
        // One that can be written is written over in place, its tail left where it is.
        {"a writable sparse file of 4 GB", uintmax_t{4} << 30, true, 0644},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayersFile(dir_ / kBestTFile, head);
        fs::resize_file(dir_ / kBestTFile, c.size);
        ASSERT_EQ(::chmod((dir_ / kBestTFile).c_str(), c.mode), 0);
        struct stat before {};
        ASSERT_EQ(::stat((dir_ / kBestTFile).c_str(), &before), 0);
        const std::string err = AsPlayer([&] { return SaveBest(dir_.string(), mine); });
        struct stat after {};
        ASSERT_EQ(::stat((dir_ / kBestTFile).c_str(), &after), 0);
        EXPECT_EQ(static_cast<uintmax_t>(after.st_size), c.size);
        std::ifstream in(dir_ / kBestTFile, std::ios::binary);
        std::string first(24, '\0');
        in.read(first.data(), 24);
        if (c.saved) {
            EXPECT_EQ(err, "");
            EXPECT_EQ(first, FormatBestT(mine));
            if (c.size > 24 + kBestTTailLimit) {
                EXPECT_EQ(after.st_ino, before.st_ino);
            }
        } else {
            EXPECT_EQ(err, "records not saved: " + (dir_ / kBestTFile).string() +
                               ": it cannot be written in place, and its " + std::to_string(c.size - 24) +
                               " bytes after the records are too many to copy");
            EXPECT_EQ(first, head);
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_blocks, before.st_blocks) << "nothing was copied";
        }
        EXPECT_EQ(Entries(dir_), (std::set<std::string>{kBestTFile, kBestNFile}));
        fs::remove(dir_ / kBestNFile);
    }
}

// A data folder that cannot be made is named with the first cause, not a record file that is
// missing because of it: here under a home the player cannot write.
TEST_F(RecordFilesTest, ADataFolderThatCannotBeMadeIsNamedWithItsCause) {
    if (::geteuid() == 0 && kPlayer == 0) GTEST_SKIP();
    const fs::path home = top_ / "home";
    MakeFolder(home, kPlayer, 0555);
    const fs::path data = home / ".local/share/halvora";
    const std::string err = AsPlayer([&] { return SaveBest(data.string(), ClearedBest()); });
    EXPECT_EQ(err, "records not saved: cannot make the data folder " + data.string() + ": Permission denied");
    EXPECT_TRUE(Entries(home).empty());
}

// The records' former home seeds a new one only with the player's own files: records another
// user left in a program folder (root's in an installed copy's) are not taken as the player's.
TEST_F(RecordFilesTest, OnlyThePlayersOwnRecordsSeedANewHome) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to leave files of other users";
    const fs::path seed = top_ / "program";
    MakeFolder(seed, 0, 01777);
    struct Case {
        const char* what;
        uid_t owner;
        bool taken;
    } cases[] = {{"the player's", kPlayer, true}, {"another user's", kOtherUser, false}, {"root's", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(seed / kBestTFile, TimesFile({1, 2, 3, 4, 2, 1}));
        WriteAll(seed / kBestNFile, NamesFile({"Eve", "Eve", "Eve", "Eve"}));
        for (const char* name : {kBestTFile, kBestNFile}) ASSERT_EQ(::chown((seed / name).c_str(), c.owner, 65534), 0);
        const std::string got = AsPlayer([&] {
            BestRecords r;
            LoadBest((dir_ / "halvora").string(), seed.string(), r);
            return FormatBestT(r) + FormatBestN(r);
        });
        const BestRecords want = c.taken ? Make({1, 2, 3, 4, 2, 1}, {"Eve", "Eve", "Eve", "Eve"}) : ClearedBest();
        EXPECT_EQ(got, FormatBestT(want) + FormatBestN(want));
    }
}

// A long bestn.dat is read without holding it whole; what it gives must be what its bytes
// give: random files of long lines, quotes, Shift_JIS and every mix of line ends.
TEST_F(RecordFilesTest, ALongBestNReadsAsItsBytes) {
    ASSERT_EQ(::chown(dir_.c_str(), ::geteuid(), ::getegid()), 0);
    std::mt19937 rng(12345);
    const std::string pieces[] = {"a",      "\"",   "\r",       "\n", "\r\n",
                                  "\r\r\n", "\n\r", "\x8E\x52", "山", std::string(1, '\0')};
    for (int round = 0; round < 60; ++round) {
        std::string bytes;
        while (bytes.size() < 70 * 1024 + static_cast<std::size_t>(rng() % 300000)) {
            const std::size_t run = rng() % 4 == 0 ? rng() % 100000 : rng() % 12;
            const std::string& piece = pieces[rng() % std::size(pieces)];
            for (std::size_t k = 0; k < run; ++k) bytes += piece;
        }
        WriteAll(dir_ / kBestNFile, bytes);
        BestRecords fromDisk, fromBytes = ClearedBest();
        LoadBest(dir_.string(), fromDisk);
        ParseBestN(bytes, fromBytes);
        ASSERT_EQ(HoldersOf(fromDisk), HoldersOf(fromBytes)) << "round " << round;
    }
    // A hole, read as NULs, is not read at all: the names after a long one are found at once.
    WriteAll(dir_ / kBestNFile, "");
    fs::resize_file(dir_ / kBestNFile, uintmax_t{3} << 30);
    std::ofstream(dir_ / kBestNFile, std::ios::binary | std::ios::app) << "\r\"Bob\"\r\"Cy\"\n\"Di\"\r\n";
    BestRecords r;
    LoadBest(dir_.string(), r);
    EXPECT_EQ(HoldersOf(r), (std::array<std::string, 4>{std::string(kMaxNameBytes, '\0'), "Bob", "Cy", "Di"}));
}

}  // namespace
}  // namespace hv
