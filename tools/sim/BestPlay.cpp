/*
 * Finds the best decision for one sample hand of each suit class, then spreads it over the hand
 * ranks so that a lookup is a single index. Load tries the cache file through Read and falls back
 * to Compute, which asks DealerCounts for the outcomes of a class and has Decide weigh them. Both
 * routes end in the private constructor, which expects the plays in class order. Write and Read
 * walk the same byte layout field by field, so a change to one needs the same change in the other.
 * Live tables share one suit-class table.
 */
#include "BestPlay.h"

#include "PayTable.h"
#include "Progress.h"

#include "cards/ArrangeCards.h"
#include "cards/RoundSettlement.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>

namespace sim {
namespace {

using Custom::AntePlayOutcome;
using Custom::RoundSettlement;

// Eight characters with no terminator, compared as raw bytes by Read. A new file layout needs a
// new value here, so that files in the old layout are refused and worked out again.
constexpr char Magic[8] = {'B', 'R', 'S', 'I', 'M', 'B', 'P', '1'};

// The weak pointer lets the class table go once its last holder is gone; a later call builds it
// again. The lock is held during the build, so threads that arrive together wait and get the same
// table.
std::shared_ptr<const SuitClasses> sharedClasses() {
    static std::mutex lock;
    static std::weak_ptr<const SuitClasses> kept;
    const std::lock_guard held(lock);
    auto classes = kept.lock();
    if (!classes) kept = classes = std::make_shared<const SuitClasses>();
    return classes;
}

// Face numbers index the deck directly and must be 0..51. The deck is built on the first call,
// which is thread-safe even from Compute's workers.
std::array<Custom::Model::Cards, 5> cardsOf(const std::array<int, 5>& faces) {
    static const Custom::CardList deck = Custom::ArrangeCards::initCards();
    std::array<Custom::Model::Cards, 5> hand;
    for (std::size_t i = 0; i < 5; ++i) hand[i] = deck[static_cast<std::size_t>(faces[i])];
    return hand;
}

// Appends the value's bytes as they lie in memory, so the file follows the byte order of the
// machine that wrote it.
template <class T>
void put(std::string& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Takes the value off the front of the view, or returns false and leaves the view alone when too
// few bytes remain. The copy goes through memcpy because the position need not be aligned for T.
template <class T>
bool take(std::string_view& in, T& value) {
    if (in.size() < sizeof value) return false;
    std::memcpy(&value, in.data(), sizeof value);
    in.remove_prefix(sizeof value);
    return true;
}

} // namespace

BestPlay::BestPlay(std::shared_ptr<const SuitClasses> classes, std::vector<ClassPlay> plays, bool fromCache)
    : classes_(std::move(classes)), plays_(std::move(plays)), byHand_(HandCount), fromCache_(fromCache) {
    // Entry i of the plays must belong to class i, since the class number is used as the index
    // without a check.
    for (std::uint32_t rank = 0; rank < HandCount; ++rank) byHand_[rank] = plays_[classes_->classOfHand(rank)].decision;
}

std::shared_ptr<const BestPlay> BestPlay::FromPlays(std::vector<ClassPlay> plays, bool fromCache) {
    // Too short a list would make the constructor read past its end.
    if (plays.size() != SuitClasses::Count) throw std::invalid_argument("a best-play table needs one entry per suit class");
    return std::shared_ptr<const BestPlay>(new BestPlay(sharedClasses(), std::move(plays), fromCache));
}

Decision BestPlay::Decide(const OutcomeCounts& counts, Custom::Hand player) {
    // Everything in halves of a unit per dealer hand, so the 2.5 factor stays whole.
    constexpr std::int64_t N = DealerCounts::DealerHands;
    // The Super Bonus depends on the player's hand alone, so it is settled once and multiplied by
    // N below.
    const std::int64_t superBack = RoundSettlement::SettleSuperBonus(player, 2).returned; // per unit, doubled
    const auto net = [&](int play) {
        std::int64_t back = 0;
        for (std::size_t o = 0; o < counts.size(); ++o)
            back += static_cast<std::int64_t>(counts[o]) * RoundSettlement::AntePlayReturned(static_cast<AntePlayOutcome>(o), 2, 2 * play);
        // The stakes come off in halves: with play 1 they are 2 * (1 + 1 + 1) = 6 per dealer hand,
        // with play 3 they are 10.
        return back + N * superBack - N * 2 * (1 + play + 1);
    };
    Decision best = Decision::Fold;
    std::int64_t bestNet = -N * 2 * 2; // the Ante and the Super Bonus lost
    // On equal returns the smaller stake wins.
    if (const std::int64_t once = net(1); once > bestNet) best = Decision::Play1, bestNet = once;
    // The triple stake is weighed only where the rules allow it for this hand, and it must beat
    // the better of folding and 1x.
    if (RoundSettlement::PlayThreeAllowed(player))
        if (const std::int64_t thrice = net(3); thrice > bestNet) best = Decision::Play3, bestNet = thrice;
    return best;
}

// One DealerCounts serves the worker threads, which only read it. Thread t takes classes t, t +
// step, t + 2 * step and so on, so no two threads write the same entry and the vector needs no
// lock.
std::shared_ptr<const BestPlay> BestPlay::Compute(int threads, bool progress) {
    auto classes = sharedClasses();
    const DealerCounts dealer(threads);
    std::vector<ClassPlay> plays(classes->classes().size());
    const auto total = static_cast<std::int64_t>(plays.size());
    Progress::Run("best play", total, threads, progress, [&](int t, std::atomic<std::int64_t>& done) {
        const auto step = static_cast<std::size_t>(std::max(1, threads));
        std::int64_t finished = 0;
        for (std::size_t i = static_cast<std::size_t>(t); i < plays.size(); i += step) {
            const SuitClass& c = classes->classes()[i];
            plays[i].counts = dealer.Count(c.faces);
            plays[i].decision = Decide(plays[i].counts, cardsOf(c.faces));
            // Progress is reported in batches to keep threads off the shared counter. A thread
            // with 600 classes adds 256 twice here and the remaining 88 after the loop.
            if (++finished % 256 == 0) done.fetch_add(256, std::memory_order_relaxed);
        }
        done.fetch_add(finished % 256, std::memory_order_relaxed);
    });
    return std::shared_ptr<const BestPlay>(new BestPlay(std::move(classes), std::move(plays), false));
}

// An empty variable counts as unset. The hash of the pay table is part of the name, so tables for
// different pay tables lie side by side.
std::optional<std::filesystem::path> BestPlay::CachePath() {
    std::filesystem::path dir;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) dir = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) dir = std::filesystem::path(home) / ".cache";
    else return std::nullopt;
    char name[64];
    std::snprintf(name, sizeof name, "best-play-%016llx.bin", static_cast<unsigned long long>(PayTable::Hash(PayTable::Text())));
    return dir / "brindle-poker" / name;
}

// The layout is the magic, the pay table's text with its length, the class count, then key, five
// counts and decision per class, and last a hash.
bool BestPlay::Write(const std::filesystem::path& path) const {
    std::string bytes(Magic, sizeof Magic);
    const std::string& key = PayTable::Text();
    put(bytes, static_cast<std::uint32_t>(key.size()));
    bytes += key;
    put(bytes, static_cast<std::uint64_t>(plays_.size()));
    for (std::size_t i = 0; i < plays_.size(); ++i) {
        put(bytes, classes_->classes()[i].key);
        for (const std::uint32_t n : plays_[i].counts) put(bytes, n);
        put(bytes, static_cast<std::uint8_t>(plays_[i].decision));
    }
    // The hash is taken before it is appended, so it covers the bytes in front of it, as Read
    // expects.
    put(bytes, PayTable::Hash(bytes));
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) return false;
    // Written beside and renamed over, so a reader never sees half a file.
    const std::filesystem::path temporary = path.string() + ".tmp" + std::to_string(::getpid());
    {
        // The inner block closes the stream before the rename. A failed open or write leaves the
        // stream in a failed state, so the one test after the flush catches those too.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) std::filesystem::remove(temporary, error);
    return !error;
}

std::shared_ptr<const BestPlay> BestPlay::Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string_view view(bytes);
    std::uint64_t sum = 0;
    // The length test comes first because the sizes subtracted below would wrap on a shorter file.
    if (view.size() < sizeof Magic + sizeof sum || std::memcmp(view.data(), Magic, sizeof Magic) != 0) return nullptr;
    std::memcpy(&sum, view.data() + view.size() - sizeof sum, sizeof sum);
    if (PayTable::Hash(view.substr(0, view.size() - sizeof sum)) != sum) return nullptr;
    view = view.substr(sizeof Magic, view.size() - sizeof Magic - sizeof sum);
    std::uint32_t keySize = 0;
    // The full text is compared as well, since two pay tables could share the hash in the file
    // name.
    if (!take(view, keySize) || view.size() < keySize || view.substr(0, keySize) != PayTable::Text()) return nullptr;
    view.remove_prefix(keySize);
    std::uint64_t count = 0;
    // Checked before the vector is sized from it.
    if (!take(view, count) || count != SuitClasses::Count) return nullptr;
    auto classes = sharedClasses();
    std::vector<ClassPlay> plays(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint64_t key = 0;
        std::uint8_t decision = 0;
        // The stored key must match the class now at this position; otherwise the decisions would
        // go to the wrong hands.
        if (!take(view, key) || key != classes->classes()[i].key) return nullptr;
        std::uint64_t dealt = 0;
        for (auto& n : plays[i].counts) {
            if (!take(view, n)) return nullptr;
            dealt += n;
        }
        // A dealer hand has exactly one outcome, so the five counts must add up to 1,533,939.
        if (!take(view, decision) || dealt != DealerCounts::DealerHands) return nullptr;
        if (decision != 0 && decision != 1 && decision != 3) return nullptr;
        plays[i].decision = static_cast<Decision>(decision);
    }
    if (!view.empty()) return nullptr;
    return FromPlays(std::move(plays), true);
}

// The cache is only a shortcut: with no cache path, or after a failed write, the caller still gets
// the computed table.
std::shared_ptr<const BestPlay> BestPlay::Load(int threads, bool progress) {
    const auto path = CachePath();
    if (path)
        if (auto cached = Read(*path)) return cached;
    auto computed = Compute(threads, progress);
    if (path && !computed->Write(*path)) std::fprintf(stderr, "brindle-sim: could not write the cache file %s\n", path->c_str());
    return computed;
}

} // namespace sim
