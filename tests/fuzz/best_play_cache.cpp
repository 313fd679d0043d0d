// The simulator's best-play cache file, read back at its start: a file it accepts is one it
// writes the same, byte for byte, and anything else reads as no cache. The first input byte
// chooses whether the rest follows the file's real head (its mark and pay table) and whether
// the checksum at its end is made right, so the fuzzer reaches the records behind them.
#include "fuzz/FuzzSupport.h"
#include "tools/sim/BestPlay.h"
#include "tools/sim/PayTable.h"
#include "tools/sim/SuitClasses.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const auto file = std::filesystem::temp_directory_path() / ("brindle-fuzz-best-play-" + std::to_string(::getpid()) + ".bin");
    static const auto again = std::filesystem::path(file.string() + ".again");
    // The card classes a read builds live as long as a table holds them: kept here, they are
    // built once, not once per input.
    static const auto keepClasses = sim::BestPlay::FromPlays(std::vector<sim::ClassPlay>(sim::SuitClasses::Count));
    const std::uint8_t mode = data[0];
    std::string bytes;
    if (mode & 1) {
        const std::string& key = sim::PayTable::Text();
        const auto length = static_cast<std::uint32_t>(key.size());
        bytes = "BRSIMBP1";
        bytes.append(reinterpret_cast<const char*>(&length), sizeof length);
        bytes += key;
    }
    bytes.append(reinterpret_cast<const char*>(data + 1), size - 1);
    if ((mode & 2) && bytes.size() >= 8) {
        const std::uint64_t sum = sim::PayTable::Hash(std::string_view(bytes).substr(0, bytes.size() - 8));
        std::memcpy(bytes.data() + bytes.size() - 8, &sum, sizeof sum);
    }
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    const auto table = sim::BestPlay::Read(file);
    if (!table) return 0;
    FUZZ_CHECK(table->fromCache());
    FUZZ_CHECK(table->Write(again));
    std::ifstream in(again, std::ios::binary);
    FUZZ_CHECK(std::string(std::istreambuf_iterator<char>(in), {}) == bytes);
    return 0;
}
