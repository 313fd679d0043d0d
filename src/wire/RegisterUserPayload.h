/*
 * Holds the player record that UserRegistrationHeader nests as its payload. Most members are
 * texts, id is a number, and those of type wire::Json accept whatever kind the service sends.
 * UserSession sends many of the same names back, with the loose ones among them as plain texts. id
 * and secret are not in that body: a session update takes the id in its path and the secret in its
 * Authorization header.
 */
#pragma once
// The service's copy of a player, as registration and the account look-ups answer it. The
// members of no fixed kind are never read by the game and are taken as they come.
#include "wire/JsonRecord.h"

#include <cstdint>
#include <string>

struct RegisterUserPayload {
    wire::Json appid;
    std::string balance;
    std::string userstats;
    wire::Json current_login_at;
    wire::Json email;
    // Differs from gameplayedoffline below only in the case of one letter; they are separate keys
    // of different types, so neither can stand in for the other.
    wire::Json gameplayedOffline;
    std::string avatar_id;
    wire::Json gameplayedpractice;
    // Holds 0 when nothing has been read into it.
    std::int64_t id = 0;               // the server id
    wire::Json last_login_at;
    std::string level;
    std::string login_count;
    wire::Json platform;
    std::string userid;
    std::string username;
    wire::Json wins;
    std::string gameplayedoffline;
    std::string gameplayedonline;
    std::string _rewardprevious;
    std::string _rewardsatus;
    std::string _rewarddata;
    std::string _dailybettask1;
    std::string _dailywintask1;
    std::string _dailyroundtask2;
    std::string _dailybetspottask3;
    std::string _dailybetunlocktask4;
    std::string _task1completed;
    std::string _task2completed;
    std::string _task3completed;
    std::string _task4completed;
    std::string _collectedtask1;
    std::string _collectedtask2;
    std::string _collectedtask3;
    std::string _collectedtask4;
    std::string _language;
    std::string _activetask1;
    std::string _activetask2;
    std::string _activetask3;
    std::string _activetask4;
    std::string _previoustask4number;
    std::string _dailytaskreward1;
    std::string _dailytaskreward2;
    std::string _dailytaskreward3;
    std::string _dailytaskreward4;
    std::string _previoustask4complete;
    std::string secret;                // the account secret for Authorization: Bearer; keep it private

    // Member names double as JSON keys, odd spellings included, so renaming a member changes what
    // is read.
    BRINDLE_JSON_FIELDS(appid, balance, userstats, current_login_at, email, gameplayedOffline, avatar_id,
                        gameplayedpractice, id, last_login_at, level, login_count, platform, userid, username, wins,
                        gameplayedoffline, gameplayedonline, _rewardprevious, _rewardsatus, _rewarddata,
                        _dailybettask1, _dailywintask1, _dailyroundtask2, _dailybetspottask3, _dailybetunlocktask4,
                        _task1completed, _task2completed, _task3completed, _task4completed, _collectedtask1,
                        _collectedtask2, _collectedtask3, _collectedtask4, _language, _activetask1, _activetask2,
                        _activetask3, _activetask4, _previoustask4number, _dailytaskreward1, _dailytaskreward2,
                        _dailytaskreward3, _dailytaskreward4, _previoustask4complete, secret)
};
