// One tab's view of the records in the browser's storage (web/stored_records.*), without a
// browser: the stored files as bytes, another tab's writes as new bytes between this tab's calls.
#include "web/stored_records.h"

#include "tests/best_records_helpers.h"

#include <gtest/gtest.h>

#include <string>

namespace hv {
namespace {

// The two files as another tab (or this one) stores them.
struct Files {
    std::string bestT, bestN;
    explicit Files(const BestRecords& records) : bestT(FormatBestT(records)), bestN(FormatBestN(records)) {}
    StoredFiles stored() const { return {bestT, bestN}; }
};

// Each case: this tab reads `read`, changes its records to `mine`, and saves while storage holds
// `now` (another tab's write since); the save keeps `saved`.
TEST(StoredRecords, ASaveMergesWithWhatAnotherTabStoredMeanwhile) {
    const struct Case {
        const char* what;
        FileNumbers read, mine, now, saved;
    } cases[] = {
        {"a worse time of this tab's leaves another's better one",
         {999, 999, 999, 999, 0, 0},
         {40, 999, 999, 999, 0, 0},
         {30, 999, 999, 999, 0, 0},
         {30, 999, 999, 999, 0, 0}},
        {"a better time of this tab's replaces another's",
         {999, 999, 999, 999, 0, 0},
         {20, 999, 999, 999, 0, 0},
         {30, 999, 999, 999, 0, 0},
         {20, 999, 999, 999, 0, 0}},
        {"a settings change keeps every time another tab stored, and is this tab's",
         {50, 60, 70, 80, 0, 0},
         {50, 60, 70, 80, 2, 3},
         {45, 55, 999, 80, 1, 1},
         {45, 55, 999, 80, 2, 3}},
        {"a level this tab cleared and no other changed is cleared",
         {50, 60, 70, 80, 0, 0},
         {999, 999, 999, 999, 0, 0},
         {50, 55, 70, 80, 0, 0},
         {999, 55, 999, 999, 0, 0}},
    };
    for (const Case& c : cases) {
        StoredRecords view;
        ASSERT_EQ(NumbersOf(view.Read(Files(Make(c.read)).stored())), c.read) << c.what;
        EXPECT_EQ(NumbersOf(view.MergeForSave(Make(c.mine), Files(Make(c.now)).stored())), c.saved) << c.what;
    }
}

// A file storage does not hold (or holds as text that is not base64) tells nothing new: the save
// keeps what this tab last read, not the defaults a read of nothing gives.
TEST(StoredRecords, AMissingFileTellsNothingNew) {
    StoredRecords view;
    const BestRecords read = Make({50, 60, 70, 80, 1, 2}, {"Ann", "Bo", "Cy", "Di"});
    view.Read(Files(read).stored());
    BestRecords mine = read;
    mine.settings.colour = 3;
    const Files written(read);
    EXPECT_EQ(view.MergeForSave(mine, {}), mine);
    EXPECT_EQ(view.MergeForSave(mine, {std::nullopt, written.bestN}), mine);
    EXPECT_EQ(view.MergeForSave(mine, {written.bestT, std::nullopt}), mine);
}

// After a save the view is what it wrote: another tab's later change of a level comes in at the
// next reload, and this tab's own time stays beside it.
TEST(StoredRecords, AReloadAfterASaveTakesAnotherTabsLaterChange) {
    StoredRecords view;
    view.Read({});
    BestRecords mine = view.MergeForSave(Make({20, 999, 999, 999, 0, 0}), {});
    EXPECT_EQ(NumbersOf(mine), (FileNumbers{20, 999, 999, 999, 0, 0}));
    const Files other(Make({20, 70, 999, 999, 2, 0}));
    mine = view.Reload(mine, other.stored());
    EXPECT_EQ(NumbersOf(mine), (FileNumbers{20, 70, 999, 999, 0, 0}));
    // The reload's view is storage's: a save afterwards keeps the other tab's time.
    EXPECT_EQ(NumbersOf(view.MergeForSave(mine, other.stored())), (FileNumbers{20, 70, 999, 999, 0, 0}));
}

// A name goes in only beside a time this tab made: naming another tab's time leaves its holder.
TEST(StoredRecords, ANameGoesInOnlyBesideATimeThisTabMade) {
    StoredRecords view;
    view.Read({});
    BestRecords mine = view.MergeForSave(Make({20, 999, 999, 999, 0, 0}), {});
    mine.NameHolder(0, "Ann");
    const Files stored(Make({20, 999, 999, 999, 0, 0}));
    EXPECT_EQ(view.MergeForSave(mine, stored.stored()).bestOf(0).holder, "Ann");

    StoredRecords other;
    other.Read(Files(Make({20, 999, 999, 999, 0, 0}, {"Zed", "", "", ""})).stored());
    BestRecords theirs = Make({20, 999, 999, 999, 0, 0}, {"Zed", "", "", ""});
    theirs.NameHolder(0, "Bob");
    EXPECT_EQ(other.MergeForSave(theirs, Files(Make({20, 999, 999, 999, 0, 0}, {"Zed", "", "", ""})).stored())
                  .bestOf(0)
                  .holder,
              "Zed");
}

}  // namespace
}  // namespace hv
