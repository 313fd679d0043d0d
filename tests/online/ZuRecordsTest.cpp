// The live server's message records: the type member first, fields in declaration order, and
// answers read whole, nested records included.
#include "wire/ZuRequest.h"
#include "wire/ZuResponse.h"

#include <gtest/gtest.h>

namespace {

// Compares the exact text, so a renamed, moved or additional member fails here. Two spellings of
// the type member occur, TYPE and type, and its value can't be derived from the struct:
// GetLobbyRoomsActivePlayersHome writes ROOMS_ACTIVITY_REQUEST, and DynamicRequest takes its value
// from the constructor.
TEST(ZuRequest, EachRecordFillsItsTypeFirstAndKeepsItsMembersInOrder) {
    ZuRequest::JoinRoomRequest join;
    // Larger than 32 bits can hold, so a balance narrowed to int would change the written number.
    join.PLAYER_BALANCE = 5000000000;
    join.PLAYER_LEVEL = 7;
    join.ROOM_NAME = "r1";
    ZuRequest::SetPlayerInfo info;
    info.avatar_id = -2;
    ZuRequest::Echo echo;
    // One half is exact in binary, so the expected text doesn't depend on how a float is rounded.
    echo.MSG = 0.5f;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {wire::ToJson(ZuRequest::Sync{}), R"({"TYPE":"SYNC","KEY":"","VAL":""})"},
        {wire::ToJson(echo), R"({"TYPE":"ECHO","MSG":0.5})"},
        {wire::ToJson(ZuRequest::GetLobbyRoomsActivePlayersHome{}), R"({"TYPE":"ROOMS_ACTIVITY_REQUEST"})"},
        {wire::ToJson(join), R"({"TYPE":"JOIN_ROOM_REQUEST","PLAYER_BALANCE":5000000000,"PLAYER_LEVEL":7,)"
                             R"("ROOM_NAME":"r1","PLAYER_NAME":"","PLAYER_FBID":""})"},
        {wire::ToJson(info), R"({"type":"set_player_info","server_id":"","fb_id":"","name":"","balance":0,"level":0,"avatar_id":-2})"},
        {wire::ToJson(ZuRequest::DynamicRequest("whatever_the_server_wants")), R"({"type":"whatever_the_server_wants"})"},
        {wire::ToJson(ZuRequest::JoinPrivateRoom{}), R"({"type":"join_private_room","player_id":"","room_name":"","room_pass":""})"},
        {wire::ToJson(ZuRequest::BaccaratBet{}), R"({"type":"BACCARAT_BET","chip_index":0,"bet_name":"","bet_value":0})"},
        {wire::ToJson(ZuRequest::BaccaratClearAllBet{}), R"({"type":"BACCARAT_CLEAR_ALL"})"},
    };
    for (const auto& [json, expected] : cases) EXPECT_EQ(json, expected);
}

TEST(ZuResponse, AnswersOfBothFamiliesAreReadWithTheirNestedRecords) {
    ZuResponse::TableInfo table;
    ASSERT_TRUE(wire::FromJson(R"({"type":"table","token":9,"id":3,"name":"T","chips":[1,5],"can_bet":true,)"
                               R"("players":[{"server_id":"s","balance":12,"avatar_id":-1}],"bets_t":["a"],"bets_v":[4]})",
                               table));
    EXPECT_EQ(table.type, "table");
    EXPECT_EQ(table.token, 9);
    EXPECT_EQ(table.chips, (std::vector<std::int64_t>{1, 5}));
    // An assertion that stops the test, because the next lines index the first player.
    ASSERT_EQ(table.players.size(), 1u);
    EXPECT_EQ(table.players[0].balance, 12);
    EXPECT_EQ(table.players[0].avatar_id, -1);

    ZuResponse::JoinRoomInfo room;
    ASSERT_TRUE(wire::FromJson(R"({"TYPE":"JOINED","TOKEN":"t","COUNT":2,"NAMES":["a","b"],"MONEIES":[1,2]})", room));
    // The token is text in this family, while TableInfo above reads a number.
    EXPECT_EQ(room.TOKEN, "t");
    EXPECT_EQ(room.NAMES.size(), 2u);
    // Unlike the requests, a default answer has an empty TYPE: the value is filled by reading.
    EXPECT_EQ(wire::ToJson(ZuResponse::PlayerJoined{}), R"({"TYPE":"","TOKEN":"","NAME":"","FBID":"","LEVEL":0,"MONEY":0})");

    // A base record that is not what it claims is refused whole.
    ZuResponse::ZuServerBaseResponse base;
    // The type is readable here; the text in the numeric token alone makes the whole read fail.
    EXPECT_FALSE(wire::FromJson(R"({"type":"x","token":"not a number"})", base));
}

} // namespace
