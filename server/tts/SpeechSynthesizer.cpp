/*
 * Turns a sentence into MPEG audio in three steps: a child process speaks it as WAV into a pipe,
 * the WAV is parsed into samples, and LAME encodes them. Each step works on the complete result of
 * the one before, held in memory, and a failing step ends the attempt. A deadline and a size limit
 * bound the reading of the child's output. Failures come back as nullopt or an empty vector,
 * without a reason.
 */
#include "server/tts/SpeechSynthesizer.h"

#include <lame/lame.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>

extern char** environ;

namespace server {
namespace {

// WAV numbers are little-endian: the bytes 0x22 0x56 0x00 0x00 give 0x5622, which is 22050. The
// top byte is made unsigned before its shift because it can reach the sign bit of an int.
std::uint32_t le32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24); }
std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// espeak-ng's standard output, or nullopt when it cannot run, fails or takes too long.
std::optional<std::vector<std::uint8_t>> runEspeak(const std::string& voice, const std::string& text) {
    int out[2];
    // O_CLOEXEC keeps both ends out of programs that other threads start; the duplicate made below
    // as the child's standard output does not carry the flag.
    if (::pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = "espeak-ng", stdoutFlag = "--stdout", voiceFlag = "-v", end = "--";
    std::string voiceArg = voice, textArg = text;
    // "--" ends the options: whatever the text holds, it is only ever spoken.
    std::vector<char*> argv{program.data(), stdoutFlag.data(), voiceFlag.data(), voiceArg.data(), end.data(), textArg.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    // After the spawn the parent drops its write end too: left open, it would keep read from ever
    // reporting the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return std::nullopt;
    }

    std::vector<std::uint8_t> bytes;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(SpeechSynthesizer::TimeoutMilliseconds);
    bool failed = false;
    for (;;) {
        // Worked out anew in each round, so output that trickles in cannot extend the limit: 9
        // seconds in, poll waits 1000 ms at most.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            failed = true;
            break;
        }
        pollfd p{out[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            failed = true;
            break;
        }
        std::uint8_t buffer[16384];
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break; // the end of what it says
        bytes.insert(bytes.end(), buffer, buffer + n);
        if (bytes.size() > 64u * 1024 * 1024) { // far beyond any sentence
            failed = true;
            break;
        }
    }
    ::close(out[0]);
    // Killed before the wait, since a child that is still running would hold it up; waitpid then
    // collects the child in either case, so no zombie stays behind.
    if (failed) ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return bytes;
}

} // namespace

std::optional<std::string> SpeechSynthesizer::VoiceFor(std::string_view languageTag) {
    if (languageTag == "en-US") return "en-us";
    if (languageTag == "vi-VN") return "vi";
    if (languageTag == "id-ID") return "id";
    return std::nullopt;
}

// Walks the chunks after the 12-byte header, each a 4-byte name, a 4-byte size and a body. Unknown
// chunks are skipped, the format must come before the data, and the first data chunk ends the
// walk.
std::optional<SpeechSynthesizer::Pcm> SpeechSynthesizer::ReadWav(const std::vector<std::uint8_t>& wav) {
    if (wav.size() < 12 || std::memcmp(wav.data(), "RIFF", 4) != 0 || std::memcmp(wav.data() + 8, "WAVE", 4) != 0) return std::nullopt;
    Pcm pcm;
    bool format = false;
    std::size_t at = 12;
    while (at + 8 <= wav.size()) {
        const std::uint8_t* chunk = wav.data() + at;
        const std::size_t size = le32(chunk + 4);
        const std::size_t body = at + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields used lie in the first 16 bytes of the body: coding at 0, channels at 2,
            // sample rate at 4, bits per sample at 14.
            if (size < 16 || body + 16 > wav.size()) return std::nullopt;
            if (le16(wav.data() + body) != 1 || le16(wav.data() + body + 14) != 16) return std::nullopt; // 16-bit PCM
            pcm.channels = le16(wav.data() + body + 2);
            pcm.sampleRate = static_cast<int>(le32(wav.data() + body + 4));
            format = pcm.channels > 0 && pcm.sampleRate > 0;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!format) return std::nullopt;
            // Written to a pipe, the sizes are placeholders: the data runs to the end.
            const std::size_t end = std::min(wav.size(), body + size);
            // A last odd byte is dropped: 5 bytes of data give two samples.
            for (std::size_t i = body; i + 1 < end; i += 2) pcm.samples.push_back(static_cast<std::int16_t>(le16(wav.data() + i)));
            return pcm;
        }
        // Chunks are padded to an even length: one of size 5 at offset 12 has its body at 20, and
        // the next chunk starts at 26.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

std::vector<std::uint8_t> SpeechSynthesizer::EncodeMpeg(const Pcm& pcm) {
    std::unique_ptr<lame_global_flags, decltype(&lame_close)> lame(lame_init(), &lame_close);
    if (!lame || pcm.channels < 1 || pcm.channels > 2) return {};
    lame_set_in_samplerate(lame.get(), pcm.sampleRate);
    lame_set_num_channels(lame.get(), pcm.channels);
    lame_set_mode(lame.get(), pcm.channels == 1 ? MONO : JOINT_STEREO);
    lame_set_brate(lame.get(), 48);
    lame_set_quality(lame.get(), 5);
    // LAME would otherwise reserve a first frame for its info tag, to be filled in after encoding.
    lame_set_bWriteVbrTag(lame.get(), 0);
    if (lame_init_params(lame.get()) < 0) return {};

    const int frames = static_cast<int>(pcm.samples.size() / static_cast<std::size_t>(pcm.channels));
    // LAME's worst-case output size for one call: 22050 frames reserve 34762 bytes.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(1.25 * frames + 7200));
    int written = 0;
    if (frames > 0) {
        // LAME reads its input as writable memory; it does not change it.
        auto* samples = const_cast<short*>(reinterpret_cast<const short*>(pcm.samples.data()));
        // The call for separate channels takes a left and a right buffer, so mono passes the same
        // samples twice.
        written = pcm.channels == 1 ? lame_encode_buffer(lame.get(), samples, samples, frames, out.data(), static_cast<int>(out.size()))
                                    : lame_encode_buffer_interleaved(lame.get(), samples, frames, out.data(), static_cast<int>(out.size()));
        if (written < 0) return {};
    }
    // The encoder holds samples back until it has a full frame; the flush appends the rest behind
    // the bytes already written, and resize then cuts off the unused space.
    const int flushed = lame_encode_flush(lame.get(), out.data() + written, static_cast<int>(out.size()) - written);
    if (flushed < 0) return {};
    out.resize(static_cast<std::size_t>(written + flushed));
    return out;
}

std::optional<std::vector<std::uint8_t>> SpeechSynthesizer::Speak(const std::string& voice, const std::string& text) {
    const auto wav = runEspeak(voice, text);
    if (!wav) return std::nullopt;
    const auto pcm = ReadWav(*wav);
    if (!pcm) return std::nullopt;
    auto mpeg = EncodeMpeg(*pcm);
    // EncodeMpeg signals failure with an empty vector, which becomes nullopt here so that callers
    // check one thing.
    if (mpeg.empty()) return std::nullopt;
    return mpeg;
}

} // namespace server
