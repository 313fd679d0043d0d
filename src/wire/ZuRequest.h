/*
 * Defines the outgoing live messages as plain records whose member names are the JSON keys. A
 * caller fills the members other than the type; the JSON text then needs the marker that
 * wire::LiveFrame appends. DynamicRequest is the exception that takes its type from the caller.
 */
#pragma once
// Messages the game sends to the live server. Each fills its type member when made; that member
// comes first. The older records spell it "TYPE", the newer ones "type": the server reads both.
#include "wire/JsonRecord.h"

#include <cstdint>
#include <string>
#include <utility>

namespace ZuRequest {

// Set KEY and VAL by name: TYPE is the first member, so a positional initialiser would replace the
// type text instead.
struct Sync {
    std::string TYPE = "SYNC";
    std::string KEY;
    std::string VAL;
    BRINDLE_JSON_FIELDS(TYPE, KEY, VAL)
};

struct Echo {
    std::string TYPE = "ECHO";
    // A float holds every whole number exactly only up to 16,777,216; 16,777,217 would already
    // round to 16,777,216.
    float MSG = 0;
    BRINDLE_JSON_FIELDS(TYPE, MSG)
};

struct SetToken {
    std::string TYPE = "SET_TOKEN";
    std::string TOKEN;
    BRINDLE_JSON_FIELDS(TYPE, TOKEN)
};

struct SwitchScreen {
    std::string TYPE = "SWITCH_SCREEN_MODE";
    std::string SCREEN_MODE;
    BRINDLE_JSON_FIELDS(TYPE, SCREEN_MODE)
};

struct GetLobbyRoomsFullInfo {
    std::string TYPE = "GET_LOBBY_ROOMS";
    BRINDLE_JSON_FIELDS(TYPE)
};

// Sends the same text as GetLobbyRoomsActivePlayers and nothing else, so a receiver cannot tell
// the two apart.
struct GetLobbyRoomsActivePlayersHome {
    std::string TYPE = "ROOMS_ACTIVITY_REQUEST";
    BRINDLE_JSON_FIELDS(TYPE)
};

struct GetLobbyRoomsActivePlayers {
    std::string TYPE = "ROOMS_ACTIVITY_REQUEST";
    BRINDLE_JSON_FIELDS(TYPE)
};

struct JoinRoomRequest {
    std::string TYPE = "JOIN_ROOM_REQUEST";
    std::int64_t PLAYER_BALANCE = 0;
    std::int64_t PLAYER_LEVEL = 0;
    std::string ROOM_NAME;
    std::string PLAYER_NAME;
    std::string PLAYER_FBID;
    BRINDLE_JSON_FIELDS(TYPE, PLAYER_BALANCE, PLAYER_LEVEL, ROOM_NAME, PLAYER_NAME, PLAYER_FBID)
};

struct UpdateRoomRequest {
    std::string TYPE = "UPDATE_ROOM_REQUEST";
    std::int64_t PLAYER_BALANCE = 0;
    std::int64_t PLAYER_LEVEL = 0;
    BRINDLE_JSON_FIELDS(TYPE, PLAYER_BALANCE, PLAYER_LEVEL)
};

struct leaveRoom {
    std::string TYPE = "LEAVE_ROOM_REQUEST";
    BRINDLE_JSON_FIELDS(TYPE)
};

struct JoinedRoomInfo {
    std::string TYPE = "JOINED_ROOM_INFO";
    BRINDLE_JSON_FIELDS(TYPE)
};

struct SetPlayerInfo {
    std::string type = "set_player_info";
    std::string server_id;
    std::string fb_id;
    std::string name;
    std::int64_t balance = 0;
    std::int64_t level = 0;
    std::int32_t avatar_id = 0;
    BRINDLE_JSON_FIELDS(type, server_id, fb_id, name, balance, level, avatar_id)
};

// Covers requests that consist of a type alone. A default-made one has an empty type, which must
// be set before sending; explicit keeps a string from turning into a request unnoticed.
struct DynamicRequest {
    std::string type;
    DynamicRequest() = default;
    explicit DynamicRequest(std::string requestType) : type(std::move(requestType)) {}
    BRINDLE_JSON_FIELDS(type)
};

struct JoinStaticRoom {
    std::string type = "join_static_room";
    std::string player_id;
    std::string room_name;
    BRINDLE_JSON_FIELDS(type, player_id, room_name)
};

struct JoinPrivateRoom {
    std::string type = "join_private_room";
    std::string player_id;
    std::string room_name;
    std::string room_pass;
    BRINDLE_JSON_FIELDS(type, player_id, room_name, room_pass)
};

struct JoinTournment {
    std::string type = "join_tournment";
    std::string tournment_name;
    BRINDLE_JSON_FIELDS(type, tournment_name)
};

// The key is the newer lower-case one, yet its text is upper case like those of the older records.
struct BaccaratBet {
    std::string type = "BACCARAT_BET";
    std::int64_t chip_index = 0;
    std::string bet_name;
    std::int64_t bet_value = 0;
    BRINDLE_JSON_FIELDS(type, chip_index, bet_name, bet_value)
};

struct BaccaratClearBet {
    std::string type = "BACCARAT_CLEAR";
    std::string bet_name;
    BRINDLE_JSON_FIELDS(type, bet_name)
};

struct BaccaratClearAllBet {
    std::string type = "BACCARAT_CLEAR_ALL";
    BRINDLE_JSON_FIELDS(type)
};

} // namespace ZuRequest
