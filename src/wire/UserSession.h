/*
 * Carries a player's state to the service as one flat record of strings, so numbers and flags must
 * be turned into text before they are stored here. The record holds no server id and no secret,
 * since those travel in the request path and the Authorization header. Two records can be compared
 * whole, member by member.
 */
#pragma once
// Body of the session update: the whole player record, every member a text. Integers are
// decimal, flags "True"/"False", texts with no value "".
#include "wire/JsonRecord.h"

#include <string>

struct UserSession {
    std::string username;
    // JSON inside a JSON string: a reader parses twice, once for the body and once for this
    // member.
    std::string userstats;             // PlayerStatistics as JSON text
    std::string email;
    std::string balance;
    // The only member whose default is not the empty text.
    std::string appid = "1";
    std::string gameplayedOffline;
    std::string wins;
    std::string losecount;
    std::string ddnq;
    std::string foldcount;
    std::string bonusplay;
    std::string bonusfold;
    std::string login_count;
    std::string gameplayedonline;      // always ""
    std::string gameplayedpractice;    // always ""
    std::string level;
    // Because a missing social id is the text "0", a test for emptiness does not detect it.
    std::string userid;                // social id, "0" without one
    std::string platform;
    std::string avatar_id;
    std::string _rewardprevious;
    std::string _rewardsatus;
    std::string _rewarddata;
    std::string multibalance;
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

    // A new member has to be added to this list as well; the defaulted operator== picks it up by
    // itself, so equality alone does not show that it is sent.
    BRINDLE_JSON_FIELDS(username, userstats, email, balance, appid, gameplayedOffline, wins, losecount, ddnq, foldcount,
                        bonusplay, bonusfold, login_count, gameplayedonline, gameplayedpractice, level, userid, platform,
                        avatar_id, _rewardprevious, _rewardsatus, _rewarddata, multibalance, _dailybettask1,
                        _dailywintask1, _dailyroundtask2, _dailybetspottask3, _dailybetunlocktask4, _task1completed,
                        _task2completed, _task3completed, _task4completed, _collectedtask1, _collectedtask2,
                        _collectedtask3, _collectedtask4, _language, _activetask1, _activetask2, _activetask3,
                        _activetask4, _previoustask4number, _dailytaskreward1, _dailytaskreward2, _dailytaskreward3,
                        _dailytaskreward4, _previoustask4complete)

    bool operator==(const UserSession&) const = default;
};
