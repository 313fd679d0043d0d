// Where a request ends in the bytes received so far: what decides when a worker sees it, and
// what is refused before any worker does.
#include "server/http/RequestFraming.h"

#include <gtest/gtest.h>

#include <string>

namespace server::testing {
namespace {

using State = RequestFraming::State;

struct Case {
    const char* name;
    std::string received;
    State state;
    std::size_t lengthOrStatus;        // the request's length when complete, the status when refused
};

TEST(RequestFramingTest, MeasuresHeadsBodiesAndChunksAndRefusesWhatCannotBeFramed) {
    const std::string get = "GET / HTTP/1.1\r\nHost: x\r\n\r\n";
    const std::string post = "POST /f HTTP/1.1\r\ncontent-length: 5\r\n\r\n";
    const std::string chunked = "POST /f HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n";
    const auto padded = [](const std::string& piece, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += piece;
        return out;
    };
    const Case cases[] = {
        {"nothing yet", "", State::incomplete, 0},
        {"head in part", "GET / HTTP/1.1\r\nHo", State::incomplete, 0},
        {"head whole", get, State::complete, get.size()},
        {"bare newlines", "GET / HTTP/1.1\nHost: x\n\n", State::complete, 24},
        {"body in part", post + "ab", State::incomplete, 0},
        {"body whole", post + "abcde", State::complete, post.size() + 5},
        {"pipelined: the first request only", get + get, State::complete, get.size()},
        {"chunks in part", chunked + "3\r\nabc\r\n", State::incomplete, 0},
        {"chunks whole", chunked + "3;x=y\r\nabc\r\n0\r\n\r\n", State::complete, chunked.size() + 17},
        {"chunks with a trailer", chunked + "1\r\na\r\n0\r\nT: v\r\n\r\nGET", State::complete, chunked.size() + 17},
        {"chunk size not hex", chunked + "zz\r\n", State::refused, 400},
        {"chunk not ended by a line end", chunked + "1\r\nab\r\n", State::refused, 400},
        {"chunks over the body limit", chunked + "10001\r\n", State::refused, 413},
        {"extensions over the body limit, unfinished", chunked + "1;" + std::string(70000, 'e'), State::refused, 413},
        {"small chunks, long extensions", chunked + padded("1;" + std::string(1000, 'e') + "\r\na\r\n", 70), State::refused, 413},
        {"trailers over the body limit", chunked + "0\r\n" + padded("T: " + std::string(1000, 't') + "\r\n", 70), State::refused, 413},
        {"a whole chunked body just under the limit", chunked + "fff0\r\n" + std::string(0xfff0, 'a') + "\r\n0\r\n\r\n", State::complete,
         chunked.size() + 0xfff0 + 13},
        {"length over the body limit", "POST / HTTP/1.1\r\nContent-Length: 65537\r\n\r\n", State::refused, 413},
        {"length not a number", "POST / HTTP/1.1\r\nContent-Length: 5x\r\n\r\n", State::refused, 400},
        {"two different lengths", "POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n", State::refused, 400},
        {"length and chunks together", "POST / HTTP/1.1\r\nContent-Length: 1\r\nTransfer-Encoding: chunked\r\n\r\n", State::refused, 400},
        {"a coding we do not read", "POST / HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n", State::refused, 400},
        {"head over its limit, unfinished", "GET / HTTP/1.1\r\nX: " + std::string(9000, 'a'), State::refused, 431},
        {"head over its limit, finished", "GET / HTTP/1.1\r\nX: " + std::string(9000, 'a') + "\r\n\r\n", State::refused, 431},
    };
    for (const Case& c : cases) {
        const auto measure = RequestFraming::Of(c.received, 8192, 64 * 1024);
        EXPECT_EQ(measure.state, c.state) << c.name;
        if (c.state == State::complete) { EXPECT_EQ(measure.length, c.lengthOrStatus) << c.name; }
        if (c.state == State::refused) { EXPECT_EQ(measure.status, static_cast<int>(c.lengthOrStatus)) << c.name; }
    }
}

TEST(RequestFramingTest, TellsWhenTheHeadIsWholeAndAsksForContinue) {
    const std::string head = "POST /f HTTP/1.1\r\nContent-Length: 3\r\nExpect: 100-continue\r\n\r\n";
    auto measure = RequestFraming::Of(head, 8192, 1024);
    // The head is whole but its 3 body bytes are missing, so the request is incomplete while
    // headRead is already true. A client that sent Expect may be waiting at this point for leave
    // to send the body.
    EXPECT_EQ(measure.state, State::incomplete);
    EXPECT_TRUE(measure.headRead);
    EXPECT_TRUE(measure.expectsContinue);
    // The first 20 bytes are the 18 of the request line and "Co", so the cut falls inside a header
    // name.
    measure = RequestFraming::Of(head.substr(0, 20), 8192, 1024);
    EXPECT_FALSE(measure.headRead);
    measure = RequestFraming::Of("POST /f HTTP/1.1\r\nContent-Length: 3\r\n\r\n", 8192, 1024);
    EXPECT_FALSE(measure.expectsContinue);
}

} // namespace
} // namespace server::testing
