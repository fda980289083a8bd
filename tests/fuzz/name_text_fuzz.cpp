// Feeds arbitrary bytes to the text code of the holders' names: the UTF-8 check against the
// tests' own reading, the Shift_JIS reading, the cut at whole characters, and a name's way
// through bestn.dat and back.
#include "records/best_store.h"
#include "records/name_text.h"
#include "tests/utf8_reference.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const auto lengths = hv::test::Utf8Characters(bytes);
    Check(hv::IsValidUtf8(bytes) == lengths.has_value());

    // Whatever the bytes, the Shift_JIS reading is sound UTF-8, and ASCII stays as it is.
    const std::string read = hv::ShiftJisToUtf8(bytes);
    Check(hv::test::IsUtf8(read));
    bool ascii = true;
    for (const char c : bytes) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) Check(read == bytes);

    if (!lengths) return 0;
    // A cut keeps the longest prefix of whole characters that fits.
    std::vector<std::size_t> ends{0};
    for (const std::size_t n : *lengths) ends.push_back(ends.back() + n);
    for (std::size_t limit = 0; limit <= bytes.size() + 1; limit += 1 + limit / 16) {
        std::string cut = bytes;
        hv::CutUtf8(cut, limit);
        std::size_t want = 0;
        for (const std::size_t e : ends)
            if (e <= limit) want = e;
        Check(cut == bytes.substr(0, want));
    }

    // A name reads back whole from bestn.dat, whatever characters it holds, line breaks aside.
    if (bytes.size() <= hv::kMaxNameBytes && bytes.find_first_of("\r\n") == std::string::npos) {
        hv::BestRecords r = hv::ClearedBest();
        r.best[2].holder = bytes;
        hv::BestRecords back = hv::ClearedBest();
        hv::ParseBestN(hv::FormatBestN(r), back);
        Check(back == r);
    }
    return 0;
}
