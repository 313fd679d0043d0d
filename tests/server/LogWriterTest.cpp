/*
 * Feeds a LogWriter into a real pipe and judges what arrives at the other end. Both tests keep the
 * writer in an inner scope, because its destructor is what they rely on to deliver the lines still
 * held back, and close the pipe's write end only after that scope. That close also ends the
 * reading loops: on an empty pipe read returns 0 only once no write end is open.
 */
#include "server/support/LogWriter.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Pipe {
    std::array<int, 2> fds{-1, -1};
    Pipe() { EXPECT_EQ(::pipe(fds.data()), 0); }
    ~Pipe() {
        for (const int fd : fds)
            if (fd >= 0) ::close(fd);
    }
    std::string ReadAll() {
        ::close(fds[1]);
        // Marks the end as closed, so that the destructor doesn't close the same number again.
        fds[1] = -1;
        std::string text;
        std::array<char, 4096> buffer{};
        for (ssize_t n; (n = ::read(fds[0], buffer.data(), buffer.size())) > 0;) text.append(buffer.data(), static_cast<std::size_t>(n));
        return text;
    }
};

// Every line of every thread comes out whole, in its thread's order, by the time the writer goes.
TEST(LogWriterTest, LinesOfManyThreadsComeOutWholeAndInOrder) {
    Pipe pipe;
    std::string out;
    // Has to drain the pipe while the writers run: 2000 lines of at least 57 bytes are more than
    // Linux's usual 64 KiB pipe holds, so the writes would otherwise block.
    std::thread reader([&] {
        std::string text;
        std::array<char, 4096> buffer{};
        for (ssize_t n; (n = ::read(pipe.fds[0], buffer.data(), buffer.size())) > 0;) text.append(buffer.data(), static_cast<std::size_t>(n));
        out = text;
    });
    {
        // A small room, so that writers also wait for it while a batch is out.
        server::LogWriter writer(pipe.fds[1], std::chrono::milliseconds(5), 2000);
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&writer, t] {
                for (int i = 0; i < 500; ++i) writer.Write("thread " + std::to_string(t) + " line " + std::to_string(i) + " " + std::string(40, 'x'));
            });
        for (auto& thread : threads) thread.join();
    }
    ::close(pipe.fds[1]);
    pipe.fds[1] = -1;
    reader.join();

    std::map<int, int> next;
    std::istringstream lines(out);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        int t = -1, i = -1;
        ASSERT_EQ(std::sscanf(line.c_str(), "thread %d line %d", &t, &i), 2) << line;
        EXPECT_EQ(line, "thread " + std::to_string(t) + " line " + std::to_string(i) + " " + std::string(40, 'x'));
        // A missing entry starts at 0, so each thread must show 0, 1, 2 and so on without a gap or
        // repeat.
        EXPECT_EQ(i, next[t]++) << "thread " << t;
    }
    EXPECT_EQ(count, 2000);
}

// The lines of a burst leave in one write, a few milliseconds after the first.
TEST(LogWriterTest, ABurstLeavesInOneWrite) {
    Pipe pipe;
    {
        server::LogWriter writer(pipe.fds[1], std::chrono::seconds(1));
        for (int i = 0; i < 3; ++i) writer.Write("line " + std::to_string(i));
        ::fcntl(pipe.fds[0], F_SETFL, O_NONBLOCK);
        std::array<char, 256> buffer{};
        // With O_NONBLOCK an empty pipe gives -1 at once, which shows that no line has left yet.
        EXPECT_LT(::read(pipe.fds[0], buffer.data(), buffer.size()), 0) << "written before the batch's delay";
        ::fcntl(pipe.fds[0], F_SETFL, 0);
    }
    EXPECT_EQ(pipe.ReadAll(), "line 0\nline 1\nline 2\n");
}

} // namespace
