// The two record formats as pure functions, and the merge of a save with the files on disk.
#include "records/best_store.h"

#include "records/name_text.h"

#include <cstring>

namespace hv {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

int32_t ReadLe32(std::string_view bytes, std::size_t at) {
    uint32_t v = 0;
    for (int k = 3; k >= 0; --k) {
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
    }
    return static_cast<int32_t>(v);
}

void AppendLe32(std::string& out, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    for (int k = 0; k < 4; ++k) out += static_cast<char>((v >> (8 * k)) & 0xFF);
}

// A name is kept on one line of bestn.dat, so line-break characters become spaces.
void FlattenLineBreaks(std::string& name) {
    for (char& c : name) {
        if (c == '\r' || c == '\n') c = ' ';
    }
}

// One item of a line with its trailing CRs already removed: the text between the quotes,
// a doubled quote standing for one; a line without an opening quote is taken whole.
std::string ReadItem(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i == line.size() || line[i] != '"') return std::string(line);
    std::string item;
    for (++i; i < line.size(); ++i) {
        if (line[i] == '"') {
            if (i + 1 < line.size() && line[i + 1] == '"') {
                item += '"';
                ++i;
            } else {
                break;  // closing quote; the rest of the line is ignored
            }
        } else {
            item += line[i];
        }
    }
    return item;
}

// A line longer than this is cut before its item is read: enough for the longest name that is
// kept, in any code page and with every quote doubled.
constexpr std::size_t kMaxLineBytes = 4 * kMaxNameBytes + 8;

// The next line of `bytes`, which it removes with its line end. A line ends at LF, at CR LF, at
// LF CR or at a CR alone, as the files of any system write them; a run of CRs before an LF, or
// after one, is one end.
std::string_view NextLine(std::string_view& bytes) {
    // memchr, not find_first_of, which looks at a line of megabytes one byte at a time.
    const void* cr = std::memchr(bytes.data(), '\r', bytes.size());
    const std::size_t crAt = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - bytes.data()) : bytes.size();
    const void* lf = std::memchr(bytes.data(), '\n', crAt);
    const std::size_t end = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - bytes.data()) : crAt;
    const std::string_view line = bytes.substr(0, end);
    std::size_t next = end;
    if (next < bytes.size() && bytes[next] == '\n') {
        ++next;
        while (next < bytes.size() && bytes[next] == '\r') ++next;
    } else {
        while (next < bytes.size() && bytes[next] == '\r') ++next;
        if (next < bytes.size() && bytes[next] == '\n') ++next;
    }
    bytes.remove_prefix(next);
    return line;
}

// Cuts a line to kMaxLineBytes, stepping back over UTF-8 continuation bytes so that a valid
// UTF-8 name stays valid and is not taken for Shift_JIS.
std::string_view CutLine(std::string_view line) {
    if (line.size() <= kMaxLineBytes) return line;
    std::size_t cut = kMaxLineBytes;
    for (int k = 0; k < 3 && cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80; ++k) --cut;
    return line.substr(0, cut);
}

}  // namespace

BestRecords ClearedBest() { return BestRecords{}; }

// Old files hold four times: a level more or less moves the settings to other bytes.
static_assert(kBestTSize == 24, "bestt.dat is four times, the colour and the level");

std::string FormatBestT(const BestRecords& records) {
    std::string out;
    out.reserve(kBestTSize);
    for (const BestTime& b : records.best) AppendLe32(out, b.seconds);
    AppendLe32(out, records.settings.colour);
    AppendLe32(out, records.settings.level);
    return out;
}

std::string FormatBestN(const BestRecords& records) {
    std::string out;
    for (const BestTime& b : records.best) {
        std::string flat = b.holder;
        FlattenLineBreaks(flat);
        out += '"';
        for (const char c : flat) {
            if (c == '"') {
                out += "\"\"";
            } else {
                out += c;
            }
        }
        out += "\"\r\n";
    }
    return out;
}

void ParseBestT(std::string_view bytes, BestRecords& into) {
    // The fields in the file's order; each is read only where the bytes hold it whole.
    const std::size_t whole = bytes.size() / 4;
    for (std::size_t level = 0; level < into.best.size() && level < whole; ++level) {
        const int32_t seconds = ReadLe32(bytes, level * 4);
        // No game takes less than a second, so such a time could never be beaten.
        into.best[level].seconds = seconds > 0 ? seconds : kClearedTime;
    }
    // Colour and level index the screens' lists.
    const auto setting = [&](std::size_t at, int listLength, int& field) {
        if (at >= whole) return;
        const int32_t v = ReadLe32(bytes, at * 4);
        field = v >= 0 && v < listLength ? v : 0;
    };
    setting(into.best.size(), kColourCount, into.settings.colour);
    setting(into.best.size() + 1, kLevelCount, into.settings.level);
}

void ParseBestN(std::string_view bytes, BestRecords& into) {
    bytes = bytes.substr(0, kBestNReadLimit);
    if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) bytes.remove_prefix(kUtf8Bom.size());

    std::array<std::string, kLevelCount> raw;
    std::size_t count = 0;
    while (count < raw.size() && !bytes.empty()) {
        raw[count++] = ReadItem(CutLine(NextLine(bytes)));
    }

    // A name that is not UTF-8 was written in the Japanese desktop code page. Each line is
    // judged on its own, so one such name leaves the others as they were written.
    for (std::size_t i = 0; i < count; ++i) {
        std::string name = IsValidUtf8(raw[i]) ? std::move(raw[i]) : ShiftJisToUtf8(raw[i]);
        FlattenLineBreaks(name);
        CutUtf8(name, kMaxNameBytes);
        into.best[i].holder = std::move(name);
    }
}

BestRecords MergeBest(const BestRecords& base, const BestRecords& mine, const BestRecords& disk,
                      const TimesMadeHere& madeHere) {
    BestRecords merged = mine;
    for (std::size_t level = 0; level < kLevels.size(); ++level) {
        const int32_t myTime = mine.best[level].seconds, diskTime = disk.best[level].seconds;
        const bool timeChanged = myTime != base.best[level].seconds;
        const bool nameChanged = mine.best[level].holder != base.best[level].holder;
        const bool diskChanged = disk.best[level] != base.best[level];
        bool keepMine;
        if (timeChanged) {
            // A better time, or one as good as another copy's; a cleared level only where no
            // other copy changed it since.
            keepMine =
                myTime < diskTime || (myTime == diskTime && diskChanged) || (myTime == kClearedTime && !diskChanged);
        } else {
            // The name of a time this copy made, while the files hold none better.
            keepMine = nameChanged && madeHere[level] == myTime && myTime <= diskTime;
        }
        if (!keepMine) merged.best[level] = disk.best[level];
    }
    return merged;
}

}  // namespace hv
