/*
 * Describes what the live server can say, as records built on two bases: ZuServerResponse for
 * upper-case keys and ZuServerBaseResponse for lower-case ones. Each derived record lists the
 * base's fields again in front of its own. Unlike most requests, none of them presets its type, so
 * whoever builds one must fill it. Room and ServerPlayer have no base and serve as parts of larger
 * answers. Echo and the three Baccarat names also exist in ZuRequest with other fields, so keep
 * the namespace qualified.
 */
#pragma once
// Messages the live server sends to the game. Two families: the older ones carry "TYPE" and
// "TOKEN" texts, the newer ones "type" with numeric "token" and "id". The game dispatches on
// "type", so a server that answers with an older record writes both spellings.
#include "wire/JsonRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ZuResponse {

// ---- the older family ----------------------------------------------------------------------

struct ZuServerResponse {
    std::string TYPE;
    std::string TOKEN;
    BRINDLE_JSON_FIELDS(TYPE, TOKEN)
};

struct PlayerConnected : ZuServerResponse {
    BRINDLE_JSON_FIELDS(TYPE, TOKEN)
};

// Spreads over four arrays what LobbyInfo keeps together in one Room per entry. Nothing in the
// type ties their lengths together, so compare the sizes before using one index for all four.
struct LobbyRoomsFullInfo : ZuServerResponse {
    std::vector<std::string> ROOMS_NAME;
    std::vector<std::int64_t> ROOMS_MIN_BET;
    std::vector<std::int64_t> ROOMS_MAX_BET;
    std::vector<std::int64_t> ROOMS_MAX_PLAYERS;
    BRINDLE_JSON_FIELDS(TYPE, TOKEN, ROOMS_NAME, ROOMS_MIN_BET, ROOMS_MAX_BET, ROOMS_MAX_PLAYERS)
};

struct LobbyRoomsActivePlayers : ZuServerResponse {
    std::vector<std::int64_t> ACTIVE_PLAYERS;
    BRINDLE_JSON_FIELDS(TYPE, TOKEN, ACTIVE_PLAYERS)
};

// MAX_BET is a number here but a text in RoomJoinSuccess below; the two similarly named records
// are not interchangeable.
struct JoinRoomSuccess : ZuServerResponse {
    std::int64_t MAX_BET = 0;
    std::vector<std::int64_t> CHIPS_ARR;
    BRINDLE_JSON_FIELDS(TYPE, TOKEN, MAX_BET, CHIPS_ARR)
};

struct PlayerJoined : ZuServerResponse {
    std::string NAME;
    std::string FBID;
    std::int64_t LEVEL = 0;
    std::int64_t MONEY = 0;
    BRINDLE_JSON_FIELDS(TYPE, TOKEN, NAME, FBID, LEVEL, MONEY)
};

// Same layout as PlayerJoined, so only the text in TYPE separates the two on the wire.
struct PlayerUpdated : ZuServerResponse {
    std::string NAME;
    std::string FBID;
    std::int64_t LEVEL = 0;
    std::int64_t MONEY = 0;
    BRINDLE_JSON_FIELDS(TYPE, TOKEN, NAME, FBID, LEVEL, MONEY)
};

// Has no data of its own, so TOKEN is all that can tell who left.
struct PlayerLeft : ZuServerResponse {
    BRINDLE_JSON_FIELDS(TYPE, TOKEN)
};

// COUNT travels apart from the arrays and the type does not tie it to their sizes, so bound each
// index by the size of the array being read.
struct JoinRoomInfo : ZuServerResponse {
    std::int32_t COUNT = 0;
    std::int32_t DECK = 0;
    std::vector<std::int64_t> BETS;
    std::vector<std::int64_t> CHIPS;
    std::vector<std::int64_t> MONEIES;
    std::vector<std::int64_t> LEVELS;
    std::vector<std::int64_t> BETS_V;
    std::vector<std::string> NAMES;
    std::vector<std::string> FBIDS;
    std::vector<std::string> TOKENS;
    std::vector<std::string> BETS_T;
    std::vector<std::string> BETS_L;
    BRINDLE_JSON_FIELDS(TYPE, TOKEN, COUNT, DECK, BETS, CHIPS, MONEIES, LEVELS, BETS_V,
                        NAMES, FBIDS, TOKENS, BETS_T, BETS_L)
};

struct BaccaratBet : ZuServerResponse {
    std::string LINE;
    std::int32_t AMOUNT = 0;
    BRINDLE_JSON_FIELDS(TYPE, TOKEN, LINE, AMOUNT)
};

struct BaccaratClearBet : ZuServerResponse {
    std::string LINE;
    BRINDLE_JSON_FIELDS(TYPE, TOKEN, LINE)
};

struct BaccaratClearAllBet : ZuServerResponse {
    BRINDLE_JSON_FIELDS(TYPE, TOKEN)
};

struct ClockUpdate : ZuServerResponse {
    std::int32_t TIME = 0;
    std::int32_t TOTAL = 0;
    BRINDLE_JSON_FIELDS(TYPE, TOKEN, TIME, TOTAL)
};

struct RoundFinishedMark : ZuServerResponse {
    std::vector<std::string> CARDS;
    BRINDLE_JSON_FIELDS(TYPE, TOKEN, CARDS)
};

struct Echo : ZuServerResponse {
    float MSG = 0;
    BRINDLE_JSON_FIELDS(TYPE, TOKEN, MSG)
};

struct RoomJoinSuccess : ZuServerResponse {
    std::string MAX_BET;
    std::string ROUND_ID;
    std::string DICE;
    std::vector<std::int64_t> CHIPS_ARR;
    BRINDLE_JSON_FIELDS(TYPE, TOKEN, MAX_BET, ROUND_ID, DICE, CHIPS_ARR)
};

// ---- the newer family ----------------------------------------------------------------------

struct Room {
    std::string name;
    std::int64_t min_bet = 0;
    std::int64_t max_bet = 0;
    std::int64_t max_players = 0;
    std::int64_t active_players = 0;
    BRINDLE_JSON_FIELDS(name, min_bet, max_bet, max_players, active_players)
};

// token and id are texts here, while the responses that enclose a player have numeric members of
// the same names; comparing them needs a conversion.
struct ServerPlayer {
    std::string server_id;
    std::string token;
    std::int64_t balance = 0;
    std::string fb_id;
    std::string name;
    std::int64_t level = 0;
    std::string id;
    std::int32_t avatar_id = 0;
    BRINDLE_JSON_FIELDS(server_id, token, balance, fb_id, name, level, id, avatar_id)
};

// token and id start at 0, so a 0 may simply mean that nothing was filled in.
struct ZuServerBaseResponse {
    std::string type;
    std::int64_t token = 0;
    std::int64_t id = 0;
    BRINDLE_JSON_FIELDS(type, token, id)
};

struct LobbyInfo : ZuServerBaseResponse {
    std::vector<Room> rooms;
    BRINDLE_JSON_FIELDS(type, token, id, rooms)
};

struct SuccessMsgResponse : ZuServerBaseResponse {
    bool success = false;
    std::string msg;
    BRINDLE_JSON_FIELDS(type, token, id, success, msg)
};

struct PlayerSuccessMsgResponse : ZuServerBaseResponse {
    ServerPlayer player;
    bool success = false;
    std::string msg;
    BRINDLE_JSON_FIELDS(type, token, id, player, success, msg)
};

// The bets_t, bets_l and bets_v arrays are the lower-case counterparts of BETS_T, BETS_L and
// BETS_V in JoinRoomInfo. They are separate from players, so their sizes need not match it.
struct TableInfo : ZuServerBaseResponse {
    std::string name;
    std::int64_t min_bet = 0;
    std::int64_t max_bet = 0;
    std::vector<std::int64_t> chips;
    std::int64_t max_players = 0;
    std::int64_t active_players = 0;
    std::string card;
    bool can_bet = false;
    bool is_private = false;
    std::int64_t round_time = 0;
    std::vector<ServerPlayer> players;
    std::vector<std::string> bets_t;
    std::vector<std::string> bets_l;
    std::vector<std::int64_t> bets_v;
    BRINDLE_JSON_FIELDS(type, token, id, name, min_bet, max_bet, chips, max_players, active_players,
                        card, can_bet, is_private, round_time, players, bets_t, bets_l, bets_v)
};

} // namespace ZuResponse
