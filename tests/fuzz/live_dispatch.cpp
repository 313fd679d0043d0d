// The live server's stream as the client takes it in: framed, queued, then dispatched in a frame
// to handlers that read each message type as its record. The first byte sets the read size.
#include "fuzz/FuzzSupport.h"
#include "online/CoreSocket.h"
#include "online/ServerResponseHandler.h"
#include "wire/LiveFrameReader.h"
#include "wire/ZuResponse.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "state/ClassWideValue.h"

namespace {

int handled = 0;

// Each instantiation is a plain function that can be subscribed for one message type; a text the
// record type refuses must be coped with inside ReadRecord.
template <class Record>
void Read(const std::string& raw) {
    fuzz::ReadRecord<Record>(raw);
    ++handled;
}

// Subscribed to JOIN_ROOM_INFO ahead of the real reader, so dispatch has to contain the exception:
// one that left Tick would end the fuzzing process.
void Throws(const std::string&) { throw std::runtime_error("a handler that fails"); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzz::QuietLog();
    const std::size_t step = 1 + data[0] % 64;
    const std::string_view stream = fuzz::Text(data + 1, size - 1);
    {
        engine::Engine engine;
        engine.CreateElement("CoreSocket")->AddComponent<CoreSocket>();
        ServerResponseHandler::SubscribeResponse1("PLAYER_CONNECTED", &Read<ZuResponse::PlayerConnected>);
        ServerResponseHandler::SubscribeResponse1("ECHO", &Read<ZuResponse::Echo>);
        ServerResponseHandler::SubscribeResponse1("LOBBY_INFO", &Read<ZuResponse::LobbyInfo>);
        ServerResponseHandler::SubscribeResponse1("TABLE_INFO", &Read<ZuResponse::TableInfo>);
        ServerResponseHandler::SubscribeResponse1("JOIN_ROOM_INFO", &Throws);
        ServerResponseHandler::SubscribeResponse1("JOIN_ROOM_INFO", &Read<ZuResponse::JoinRoomInfo>);
        ServerResponseHandler::SubscribeResponse("PLAYER_JOINED", &Read<ZuResponse::PlayerJoined>);
        ServerResponseHandler::SubscribeResponse("SUCCESS", &Read<ZuResponse::PlayerSuccessMsgResponse>);
        engine.Tick();

        wire::LiveFrameReader reader;
        for (std::size_t at = 0; at < stream.size(); at += step) {
            if (!reader.Add(stream.substr(at, step))) break;
            for (auto& message : reader.TakeMessages()) CoreSocket::serverResponseQueue->Enqueue(std::move(message));
            if (at % (8 * step) == 0) engine.Tick();
        }
        engine.Tick();
    }
    state::ClassWideValue::ResetAll(); // the next input starts from a fresh process's values
    return 0;
}
