#pragma once
// One leaderboard row, also the payload of the single-player look-up. "email" is always "" on
// the wire: rows are public.
#include "wire/JsonRecord.h"

#include <cstdint>
#include <string>

struct DashboardPayload {
    std::string appid;
    std::string balance;
    std::string current_login_at;
    std::string email;
    std::string userstats;
    std::string gameplayedOffline;
    std::string losecount;
    std::string ddnq;
    std::string foldcount;
    std::string bonusplay;
    std::string bonusfold;
    std::string gameplayedonline;
    std::string gameplayedpractice;
    std::int64_t id = 0;               // the row's server id
    std::string last_login_at;
    std::string level;
    std::string login_count;
    std::string platform;
    std::string userid;                // social id, "0" for a guest
    std::string username;
    std::string wins;
    std::string avatar_id;
    std::string multibalance;

    BRINDLE_JSON_FIELDS(appid, balance, current_login_at, email, userstats, gameplayedOffline, losecount, ddnq,
                        foldcount, bonusplay, bonusfold, gameplayedonline, gameplayedpractice, id, last_login_at, level,
                        login_count, platform, userid, username, wins, avatar_id, multibalance)
};
