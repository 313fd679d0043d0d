/*
 * Answers a sentence from the cache, from a synthesis already under way, or by running a new one
 * on the calling thread. One mutex guards the list, both maps and the counters, and is released
 * only while synthesizing or waiting.
 */
#include "server/tts/SpeechCache.h"

#include <algorithm>

namespace server {

SpeechCache::SpeechCache(Synthesize synthesize, std::size_t maxAtOnce)
    : synthesize_(std::move(synthesize)), maxAtOnce_(std::max<std::size_t>(maxAtOnce, 1)) {}

SpeechCache::Spoken SpeechCache::Speak(const std::string& voice, const std::string& text) {
    const std::string key = voice + '\n' + text;
    std::unique_lock lock(mutex_);
    if (const auto found = byKey_.find(key); found != byKey_.end()) {
        // Moving the node keeps its iterator valid, so byKey_ needs no update.
        recent_.splice(recent_.begin(), recent_, found->second);
        return {found->second->audio, false};
    }
    if (const auto flying = inFlight_.find(key); flying != inFlight_.end()) {
        // A reference of its own: the synthesizing thread erases the map entry before waiters
        // wake.
        const std::shared_ptr<Flight> flight = flying->second;
        landed_.wait(lock, [&] { return flight->done; });
        return {flight->audio, false};
    }
    if (running_ >= maxAtOnce_) return {nullptr, true};
    auto flight = std::make_shared<Flight>();
    inFlight_.emplace(key, flight);
    ++running_;
    lock.unlock();

    std::optional<std::vector<std::uint8_t>> spoken;
    try {
        spoken = synthesize_(voice, text);
    } catch (...) {
        // An exception counts as a failure, so the slot is still given back and the waiters are
        // still woken.
        spoken.reset();
    }
    Audio audio = spoken ? std::make_shared<const std::vector<std::uint8_t>>(std::move(*spoken)) : nullptr;

    lock.lock();
    --running_;
    inFlight_.erase(key);
    flight->done = true;
    flight->audio = audio;
    // A failure is not kept: the next request tries again.
    if (audio) Keep(key, audio);
    landed_.notify_all();
    return {audio, false};
}

void SpeechCache::Keep(const std::string& key, const Audio& audio) {
    // Audio over the whole budget would push out every entry, itself included.
    if (audio->size() > MaxBytes) return;
    recent_.push_front({key, audio});
    byKey_[key] = recent_.begin();
    bytes_ += audio->size();
    // Evicts from the least recently used end until both limits hold.
    while (recent_.size() > MaxEntries || bytes_ > MaxBytes) {
        bytes_ -= recent_.back().audio->size();
        byKey_.erase(recent_.back().key);
        recent_.pop_back();
    }
}

} // namespace server
