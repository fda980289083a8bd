// Feeds arbitrary bytes to both record parsers and checks that what they produce is
// written and read back unchanged, and that a long bestn.dat read from disk gives the same names.
#include "records/best_store.h"
#include "records/name_text.h"
#include "tests/best_records_helpers.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include <stdlib.h>

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    hv::BestRecords r = hv::ClearedBest();
    hv::ParseBestT(bytes, r);
    hv::ParseBestN(bytes, r);
    Check(r.settings.colour >= 0 && r.settings.colour <= 3 && r.settings.level >= 0 && r.settings.level <= 3);
    for (const hv::BestTime& b : r.best) {
        const std::string& name = b.holder;
        Check(hv::IsValidUtf8(name) && name.size() <= hv::kMaxNameBytes);
    }

    // bestt.dat: the 24 bytes of the numbers; a tail behind them never changes what is read.
    const std::string t = hv::FormatBestT(r);
    Check(t.size() == hv::kBestTSize);
    hv::BestRecords withTail = hv::ClearedBest();
    hv::ParseBestT(t + std::string(bytes), withTail);
    Check(hv::NumbersOf(withTail) == hv::NumbersOf(r));

    // bestn.dat: exactly four lines, each closed by CR LF.
    const std::string n = hv::FormatBestN(r);
    Check(std::count(n.begin(), n.end(), '\n') == 4 && n.size() >= 12);
    for (size_t i = 0; i < n.size(); ++i) {
        if (n[i] == '\n') Check(i > 0 && n[i - 1] == '\r' && n[i - 2] == '"');
    }

    hv::BestRecords back = hv::Make({1, 2, 3, 4, 1, 2}, {"x", "y", "z", "w"});
    hv::ParseBestT(t, back);
    hv::ParseBestN(n, back);
    Check(back == r);

    // A bestn.dat too long to be read whole gives what its bytes give: the input around a
    // line of 64 KiB, read from a file.
    static const std::string folder = [] {
        static std::string tmpl = "/tmp/hv-records-fuzz-XXXXXX";
        Check(::mkdtemp(tmpl.data()) != nullptr);
        std::atexit([] {
            std::remove((tmpl + "/" + hv::kBestNFile).c_str());
            std::remove(tmpl.c_str());
        });
        return tmpl;
    }();
    const std::string file = std::string(bytes) + std::string(64 * 1024, 'x') + std::string(bytes);
    {
        std::ofstream out(folder + "/" + hv::kBestNFile, std::ios::binary | std::ios::trunc);
        out.write(file.data(), static_cast<std::streamsize>(file.size()));
    }
    hv::BestRecords fromFile, fromBytes = hv::ClearedBest();
    hv::LoadBest(folder, fromFile);
    hv::ParseBestN(file, fromBytes);
    Check(hv::HoldersOf(fromFile) == hv::HoldersOf(fromBytes));
    return 0;
}
