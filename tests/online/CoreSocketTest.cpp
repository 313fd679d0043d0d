// The live-server client against a raw loopback socket that writes crafted bytes, and against
// the live peer: framing, dispatch by "type", the flags and the connection events.
#include "wire/ZuRequest.h"
#include "wire/ZuResponse.h"
#include "server/live/LivePeer.h"
#include "tests/online/LiveFixture.h"

#include <atomic>
#include <random>

namespace {

// Joins the client to a raw server under the test's control and counts the two connection events,
// so that a test can tell one event from two.
class CoreSocketTest : public LiveFixture {
protected:
    void SetUp() override {
        LiveFixture::SetUp();
        // Set after the base SetUp, whose class-wide reset therefore cannot drop these hooks.
        CoreSocket::OnConnectionEstablished = [this] { ++established; };
        CoreSocket::OnConnectionDestroyed = [this] { ++destroyed; };
    }

    // Connects to the raw server and waits until both ends see the connection.
    void connectRaw() {
        // ConnectSocket only starts the attempt. Accept then blocks until the client has arrived,
        // and the ticks after it let the client's own flag catch up.
        connectTo("127.0.0.1", raw.port());
        ASSERT_TRUE(raw.Accept());
        ASSERT_TRUE(pumpUntil([] { return CoreSocket::isConnected.load(); }));
    }

    // The state between connections: neither connected nor trying to connect.
    bool bothFlagsClear() const { return !CoreSocket::isConnected && !CoreSocket::isConnecting; }

    RawServer raw;
    std::atomic<int> established{0}, destroyed{0};
};

TEST_F(CoreSocketTest, ACraftedBlockIsSplitAtEveryMarkerAndDispatchedInOrderInOneFrame) {
    listen("t");
    connectRaw();
    // Five pieces in one write: two real messages around one that is too short, one with just the
    // upper-case key and one with an empty type.
    raw.Write(R"({"type":"t","n":1}<EOF>abcde<EOF>{"TYPE":"t","n":0}<EOF>{"type":"","n":0}<EOF>{"type":"t","n":2}<EOF>)");
    ASSERT_TRUE(pumpUntil([&] { return heard.size() >= 2; }));
    // The wait above ends at two messages, so these extra frames give a wrongly dispatched third
    // one time to appear before the exact count.
    pumpFor(std::chrono::milliseconds(20));
    ASSERT_EQ(heard.size(), 2u); // the short piece, the "TYPE"-only and the empty "type" are not dispatched
    EXPECT_EQ(heard[0].raw, R"({"type":"t","n":1})");
    EXPECT_EQ(heard[1].raw, R"({"type":"t","n":2})");
    EXPECT_EQ(heard[0].frame, heard[1].frame);
    EXPECT_EQ(established, 1);
}

TEST_F(CoreSocketTest, AMessageLongerThanABlockIsDispatchedOnceAndWhole) {
    listen("big");
    connectRaw();
    const std::string body = R"({"type":"big","pad":")" + std::string(5000, 'x') + R"("})";
    const std::string stream = body + "<EOF>";
    // The body is 21 + 5000 + 2 = 5023 bytes and the marker makes 5028, so it goes out as three
    // pieces of 1500 and one of 528, the marker travelling in the last.
    for (std::size_t at = 0; at < stream.size(); at += 1500) { // several writes, several reads
        raw.Write(std::string_view(stream).substr(at, 1500));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A short message follows at once: being heard second, it proves that the long one came once
    // and left nothing behind in front of it.
    raw.Write(R"({"type":"big","pad":"end"}<EOF>)");
    ASSERT_TRUE(pumpUntil([&] { return heard.size() >= 2; }));
    EXPECT_EQ(heard[0].raw, body);
    EXPECT_EQ(heard[1].raw, R"({"type":"big","pad":"end"})");
}

TEST_F(CoreSocketTest, IllFormedAndRandomBytesAreSurvivedAndLaterMessagesStillArrive) {
    listen("t");
    connectRaw();
    raw.Write("{\"type\":\"t\",\"name\":\"\xFF\xFE\"}<EOF>");         // ill-formed UTF-8 inside a text
    // The fixed seed makes the noise the same on every run, so a failure can be repeated.
    std::mt19937 random(1234);
    std::string noise(20000, '\0');
    for (auto& c : noise) c = static_cast<char>(random() & 0xFF);
    // The noise gets its own marker; without one it would run into the text after it and the two
    // would be a single piece.
    raw.Write(noise + "<EOF>not json at all<EOF>");
    raw.Write(R"({"type":"t","name":"after"}<EOF>)");
    ASSERT_TRUE(pumpUntil([&] { return heard.size() >= 2; }));
    // Neither FF nor FE can begin a character, so each becomes its own U+FFFD (EF BF BD): two
    // bytes turn into six.
    EXPECT_EQ(heard[0].raw, "{\"type\":\"t\",\"name\":\"\xEF\xBF\xBD\xEF\xBF\xBD\"}");
    EXPECT_EQ(heard.back().raw, R"({"type":"t","name":"after"})");
    EXPECT_TRUE(CoreSocket::isConnected);
    const auto lines = logged();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.starts_with("error: live server message not readable") && l.find("not json at all") != std::string::npos;
    }));
}

// A hostile peer that drips its stream a byte per write (markers and a character split across
// reads, NUL padding, pieces too short to be messages) and then hangs up half-way through a
// message: what was whole arrives once and in order, the half message never.
TEST_F(CoreSocketTest, ADrippedStreamArrivesWholeAndAHangUpMidMessageDispatchesNothingMore) {
    using namespace std::string_literals;
    listen("t");
    connectRaw();
    // The s suffix keeps the NUL bytes, at which a plain C string would end. The pieces are a
    // whole message, a short one with NULs, an empty one, a message with a truncated character,
    // and a half message that gets no marker.
    const std::string stream = "{\"type\":\"t\",\"card\":\"\xE2\x99\xA0\"}<EOF>\0\0ab<EOF><EOF>{\"type\":\"t\",\"n\":\"\xE2\x99\"}<EOF>"
                               "{\"type\":\"t\",\"n\":\"cut"s;
    for (char byte : stream) raw.Write(std::string_view(&byte, 1));
    ASSERT_TRUE(pumpUntil([&] { return heard.size() >= 2; }));
    // Hung up only after both whole messages were heard, so what remains undelivered is the half
    // message alone.
    raw.peer.Shutdown();
    ASSERT_TRUE(pumpUntil([&] { return destroyed > 0; }));
    pumpFor(std::chrono::milliseconds(20));
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].raw, "{\"type\":\"t\",\"card\":\"\xE2\x99\xA0\"}");
    // E2 99 is the start of a single character, so both bytes together give one U+FFFD, unlike FF
    // FE above, which gives two.
    EXPECT_EQ(heard[1].raw, "{\"type\":\"t\",\"n\":\"\xEF\xBF\xBD\"}"); // a truncated character becomes U+FFFD
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(bothFlagsClear());
}

TEST_F(CoreSocketTest, AMessagePastOneMebibyteWithoutAMarkerEndsTheConnection) {
    listen("t");
    connectRaw();
    const std::string chunk(64 * 1024, 'x');
    // Sixteen chunks are exactly 1 MiB, so the seventeenth passes the limit. The loop stops once
    // the end is noticed, because Write expects its send to succeed.
    for (int i = 0; i < 17 && destroyed == 0; ++i) raw.Write(chunk); // 1 MiB + 64 KiB
    ASSERT_TRUE(pumpUntil([&] { return destroyed > 0; }));
    EXPECT_TRUE(bothFlagsClear());
    // More frames after the end, so that a second destroyed event would be counted.
    pumpFor(std::chrono::milliseconds(50));
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(heard.empty());
    char byte;
    EXPECT_EQ(raw.peer.Receive({&byte, 1}), 0); // the client closed its end
}

TEST_F(CoreSocketTest, TheServerClosingRaisesDestroyedOnceAndClearsBothFlags) {
    connectRaw();
    // Assigning an empty socket closes the server's end.
    raw.peer = {};
    ASSERT_TRUE(pumpUntil([&] { return destroyed > 0; }));
    EXPECT_TRUE(bothFlagsClear());
    CoreSocket::Send(ZuRequest::Echo{}); // the sending side must not report the end again
    pumpFor(std::chrono::milliseconds(80));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(established, 1);

    // Nothing reconnects by itself; a new ConnectSocket does, with fresh queues.
    EXPECT_FALSE(raw.listener.Accept(std::chrono::milliseconds(0)).valid());
    connectRaw();
    EXPECT_EQ(established, 2);
    CoreSocket::Send(ZuRequest::GetLobbyRoomsFullInfo{});
    EXPECT_EQ(raw.ReadFrames(1), R"({"TYPE":"GET_LOBBY_ROOMS"}<EOF>)"); // the echo queued while down is gone
}

TEST_F(CoreSocketTest, SendBeforeTheFirstConnectDoesNothing) {
    ZuRequest::SetToken early;
    early.TOKEN = "early";
    // There is no queue before the first ConnectSocket, so this message has nowhere to wait. The
    // first frame read below is "late", which shows that "early" was not kept.
    CoreSocket::Send(early);
    EXPECT_EQ(CoreSocket::clientRequestQueue, nullptr);

    connectRaw();
    ZuRequest::SetToken late;
    late.TOKEN = "late";
    CoreSocket::Send(late);
    EXPECT_EQ(raw.ReadFrames(1), R"({"TYPE":"SET_TOKEN","TOKEN":"late"}<EOF>)");
}

TEST_F(CoreSocketTest, ASecondConnectWhileConnectedDoesNothing) {
    listen("t");
    connectRaw();
    socket->ConnectSocket();
    // A second connection would show up at the listener within these 200 ms; the message after it
    // proves that the first one still works.
    EXPECT_FALSE(raw.listener.Accept(std::chrono::milliseconds(200)).valid());
    raw.Write(R"({"type":"t","still":"here"}<EOF>)");
    ASSERT_TRUE(pumpUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(established, 1);
}

TEST_F(CoreSocketTest, AFailedConnectClearsBothFlagsAndRaisesNothing) {
    // Read before the listener is replaced, since the port is asked of the listener itself.
    const int closedPort = raw.port();
    raw.listener = {}; // nobody listens there any more
    connectTo("127.0.0.1", closedPort);
    ASSERT_TRUE(pumpUntil([&] { return bothFlagsClear(); }));
    pumpFor(std::chrono::milliseconds(30));
    // Neither event may fire: the sum is zero only if both counters are.
    EXPECT_EQ(established + destroyed, 0);

    connectTo("not-an-address", 1);
    ASSERT_TRUE(pumpUntil([&] { return bothFlagsClear(); }));
    EXPECT_EQ(established + destroyed, 0);
}

TEST_F(CoreSocketTest, MessagesArrivingWhilePausedAreDropped) {
    listen("t");
    connectRaw();
    eng->SetApplicationPause(true);
    EXPECT_TRUE(CoreSocket::isPaused);
    raw.Write(R"({"type":"t","while":"paused"}<EOF>)");
    // Long enough for the client to read the message during the pause. Were it still in the socket
    // afterwards, it would be heard as a normal one.
    pumpFor(std::chrono::milliseconds(150));
    eng->SetApplicationPause(false);
    raw.Write(R"({"type":"t","while":"running"}<EOF>)");
    ASSERT_TRUE(pumpUntil([&] { return !heard.empty(); }));
    pumpFor(std::chrono::milliseconds(20));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].raw, R"({"type":"t","while":"running"})");
}

TEST_F(CoreSocketTest, ThePeerGreetsAndEchoesOverIPv4AndIPv6AndADisconnectIsQuiet) {
    for (const std::string host : {"127.0.0.1", "::1"}) {
        SCOPED_TRACE(host);
        // heard belongs to the fixture and outlives a round, while the checks below read positions
        // 0 and 1 of this host's messages.
        heard.clear();
        live::LivePeer peer;
        std::string error;
        if (!peer.Start(0, error, host)) {
            if (host == "::1") GTEST_SKIP() << "no IPv6 loopback here: " << error;
            FAIL() << error;
        }
        listen(live::LivePeer::PlayerConnectedType);
        listen(live::LivePeer::EchoType);
        connectTo(host, peer.port());
        ZuRequest::Echo echo;
        echo.MSG = 2.5f;
        // Sent without waiting for the connection, yet it must arrive: the queue exists as soon as
        // ConnectSocket returns. The greeting is still heard first.
        CoreSocket::Send(echo);
        ASSERT_TRUE(pumpUntil([&] { return heard.size() >= 2; }));

        ZuResponse::ZuServerBaseResponse greeting;
        ASSERT_TRUE(wire::FromJson(heard[0].raw, greeting));
        EXPECT_EQ(greeting.type, "PLAYER_CONNECTED");
        ZuResponse::Echo answer;
        ASSERT_TRUE(wire::FromJson(heard[1].raw, answer));
        EXPECT_EQ(answer.TYPE, "ECHO");
        // 2.5 has an exact binary form, so it survives the trip through text and can be compared
        // with ==.
        EXPECT_EQ(answer.MSG, 2.5f);
        EXPECT_NE(heard[1].raw.find(R"("type":"ECHO")"), std::string::npos);
        EXPECT_EQ(peer.received(), std::vector<std::string>{R"({"TYPE":"ECHO","MSG":2.5})"});

        // Both flags are clear on return, with no frame in between, and the client's own
        // disconnect raises no destroyed event, unlike the server closing.
        socket->DisconnectSocket();
        EXPECT_TRUE(bothFlagsClear());
        ASSERT_TRUE(pumpUntil([&] { return peer.connectionsOpen() == 0; }));
        EXPECT_EQ(destroyed, 0);
        EXPECT_EQ(peer.connectionsAccepted(), 1u);
    }
}

} // namespace
