// One save of the records with a 24-byte bestt.dat beside one with a 100 MB bestt.dat, in the
// same run; the ratio shows that a save's cost does not grow with the file's kept tail. And a
// save of records the files already hold beside a save of a change.
#include "records/best_store.h"

#include "bench/median_runs.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A folder of records whose bestt.dat is `bytes` long.
std::string Folder(const char* name, std::size_t bytes) {
    const fs::path dir = fs::temp_directory_path() / ("hv-save-bench-" + std::string(name));
    fs::create_directories(dir);
    std::ofstream out(dir / hv::kBestTFile, std::ios::binary | std::ios::trunc);
    const std::string block(1 << 20, 't');
    std::size_t left = bytes;
    for (; left >= block.size(); left -= block.size())
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
    out.write(block.data(), static_cast<std::streamsize>(left));
    return dir.string();
}

void Save(benchmark::State& state, std::size_t bytes, const char* name, bool change = true) {
    const std::string folder = Folder(name, bytes);
    hv::BestRecords r = hv::ClearedBest();
    int32_t t = 0;
    for (auto _ : state) {
        if (change) r.SetNewBest(0, ++t);  // a change, as every save in play has one
        const std::string err = hv::SaveBest(folder, r);
        if (!err.empty()) state.SkipWithError(err.c_str());
    }
    if (fs::file_size(fs::path(folder) / hv::kBestTFile) != std::max<std::size_t>(bytes, hv::kBestTSize))
        state.SkipWithError("the kept tail changed");
    fs::remove_all(folder);
}

// A bestn.dat of 4 GB (sparse): a save reads at most its first kBestNReadLimit bytes again.
void BM_Save_HugeBestN(benchmark::State& state) {
    const std::string folder = Folder("huge-names", 24);
    hv::BestRecords r = hv::ClearedBest();
    int32_t t = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(fs::path(folder) / hv::kBestNFile, std::ios::binary | std::ios::trunc).close();
        fs::resize_file(fs::path(folder) / hv::kBestNFile, uintmax_t{4} << 30);
        state.ResumeTiming();
        r.SetNewBest(0, ++t);
        const std::string err = hv::SaveBest(folder, r);
        if (!err.empty()) state.SkipWithError(err.c_str());
    }
    fs::remove_all(folder);
}

void BM_Save_24B(benchmark::State& s) { Save(s, 24, "small"); }
void BM_Save_100MB(benchmark::State& s) { Save(s, 100u << 20, "large"); }
// The saves at start and between title items write what the files already hold.
void BM_Save_Unchanged(benchmark::State& s) { Save(s, 24, "same", false); }
BENCHMARK(BM_Save_24B)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Save_100MB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Save_Unchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Save_HugeBestN)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const std::map<std::string, double> ns = hv::bench::RunMedians(argc, argv, 5);
    const double small = hv::bench::Get(ns, "BM_Save_24B"), large = hv::bench::Get(ns, "BM_Save_100MB");
    const double same = hv::bench::Get(ns, "BM_Save_Unchanged"), hugeNames = hv::bench::Get(ns, "BM_Save_HugeBestN");
    if (small > 0) std::printf("save with a 100 MB bestt.dat / save with a 24-byte one: %.2f\n", large / small);
    if (small > 0) std::printf("save of records the files already hold / save of a change: %.3f\n", same / small);
    if (small > 0) std::printf("save beside a 4 GB bestn.dat / save beside a small one: %.2f\n", hugeNames / small);
    return 0;
}
