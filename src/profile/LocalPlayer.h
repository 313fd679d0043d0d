#pragma once
// The one record of the person playing: chips, level, play counters, settings, account ids, the
// bonus time stamps and the JSON texts of the daily tasks, reward milestones and statistics.
// Every field is class-wide. Nothing is saved when a field changes: callers save at the points
// the game names. Stored keys, kinds and defaults live in LocalPlayer.cpp, in one table.
#include "profile/Property.h"
#include "state/ClassWide.h"

#include <cstdint>
#include <functional>
#include <string>

class LocalPlayer {
public:
    LocalPlayer() = delete;

    // Property rules: what a setter makes of an out-of-range value.
    static std::int64_t NotBelowZero(std::int64_t value);
    static float NotBelowZeroProgress(float value);
    static std::int64_t NotBelowOne(std::int64_t value); // also logs "SETTING TO: {0}"

    // The login flag is kept as its text form in `_fbLoginState`.
    struct LoginState {
        operator bool() const;              // parses `_fbLoginState`; anything unreadable is false
        LoginState& operator=(bool value);  // stores "True" or "False"
    };

    // Identity and account
    static inline state::ClassWide<std::string> name;
    static inline state::ClassWide<std::string> serverID;
    static inline state::ClassWide<std::string> accountSecret;   // proves this device owns serverID to the web service; never logged or shown
    static inline state::ClassWide<std::string> facebookID;
    static inline state::ClassWide<std::string> _fbLoginState;
    static inline LoginState isLoggedIn;
    static inline state::ClassWide<std::string> emailID;
    static inline state::ClassWide<bool> PlayerFBonServer = false;
    static inline state::ClassWide<int> AvatarIndex = 0;          // -2 social picture, -1 none, 0.. built-in avatar
    static inline state::ClassWide<int> Languageindex = 0;
    static inline state::ClassWide<std::int64_t> LoginCount = 0;

    // Chips and progression
    static inline Property<std::int64_t, &NotBelowZero> balance;
    static inline Property<std::int64_t, &NotBelowOne> level;
    static inline Property<float, &NotBelowZeroProgress> levelProgress; // percent to the next level
    static inline state::ClassWide<std::int64_t> TableSPUnlockNO = 0;
    static inline state::ClassWide<std::int64_t> TotalBetAmount = 0;
    static inline state::ClassWide<std::int64_t> MysteryCount = 0;
    static inline state::ClassWide<std::int64_t> BonusCount = 0;
    static inline Property<std::int64_t, &NotBelowZero> TournmentWinAmount;   // saved, never loaded
    static inline Property<std::int64_t, &NotBelowZero> TournmentStatBalance; // saved, never loaded

    // Play counters
    static inline state::ClassWide<std::int64_t> GamePlayedOffline = 0;
    static inline state::ClassWide<std::int64_t> GamePlayedOfflineLocal = 0;
    static inline state::ClassWide<std::int64_t> WinsCount = 0;
    static inline state::ClassWide<std::int64_t> WinsCountLocal = 0;
    static inline state::ClassWide<std::int64_t> PushCountLocal = 0;
    static inline state::ClassWide<std::int64_t> LoseCount = 0;
    static inline state::ClassWide<std::int64_t> LoseCountLocal = 0;
    static inline state::ClassWide<std::int64_t> DDNQCount = 0;
    static inline state::ClassWide<std::int64_t> FoldCount = 0;
    static inline state::ClassWide<std::int64_t> FoldLocalCount = 0;
    static inline state::ClassWide<std::int64_t> BonusPlayCount = 0;
    static inline state::ClassWide<std::int64_t> BonusPlayLocalCount = 0;
    static inline state::ClassWide<std::int64_t> BonusFoldCount = 0;
    static inline state::ClassWide<std::int64_t> BonusFoldLocalCount = 0;
    static inline state::ClassWide<int> LastWin = 0;        // losing streak against a qualifying dealer; not stored
    static inline state::ClassWide<int> Lastplayerwin = 0;  // winning streak against a qualifying dealer; not stored

    // First-hand flags
    static inline state::ClassWide<bool> FirstFlush = false;
    static inline state::ClassWide<bool> FirstStraight = false;
    static inline state::ClassWide<bool> FirstStraightFlush = false;
    static inline state::ClassWide<bool> FirstThreeKind = false;

    // JSON texts of other records
    static inline state::ClassWide<std::string> DailTask1;
    static inline state::ClassWide<std::string> DailTask2;
    static inline state::ClassWide<std::string> DailTask3;
    static inline state::ClassWide<std::string> DailTask4;
    static inline state::ClassWide<std::string> RewardData;
    static inline state::ClassWide<std::string> RewardDataStatus;
    static inline state::ClassWide<std::string> RewardDataPevious;
    static inline state::ClassWide<std::string> PlayerStats;

    // Daily tasks: the day stamp and the slot fields the web service keeps
    static inline state::ClassWide<std::string> DailyTasktime;
    static inline state::ClassWide<std::int64_t> Dailybetamount = 0;
    static inline state::ClassWide<std::int64_t> Dailywinamount = 0;
    static inline state::ClassWide<bool> DailyRoundtask = false;
    static inline state::ClassWide<bool> Dailybetspotvalue = false;
    static inline state::ClassWide<bool> Dailyunlocktask = false;
    static inline state::ClassWide<bool> Task1Completed = false;
    static inline state::ClassWide<bool> Task2Completed = false;
    static inline state::ClassWide<bool> Task3Completed = false;
    static inline state::ClassWide<bool> Task4Completed = false;
    static inline state::ClassWide<int> Activetask1 = 0;
    static inline state::ClassWide<int> Activetask2 = 0;
    static inline state::ClassWide<int> Activetask3 = 0;
    static inline state::ClassWide<int> Activetask4 = 0;
    static inline state::ClassWide<bool> CollectedTask1 = false;
    static inline state::ClassWide<bool> CollectedTask2 = false;
    static inline state::ClassWide<bool> CollectedTask3 = false;
    static inline state::ClassWide<bool> CollectedTask4 = false;
    static inline state::ClassWide<bool> PreviousTask4Complete = false;
    static inline state::ClassWide<int> PreviousTask4Number = 0;
    static inline state::ClassWide<std::int64_t> DailyTaskReward1Value = 0;
    static inline state::ClassWide<std::int64_t> DailyTaskReward2Value = 0;
    static inline state::ClassWide<std::int64_t> DailyTaskReward3Value = 0;
    static inline state::ClassWide<std::int64_t> DailyTaskReward4Value = 0;
    static inline state::ClassWide<int> _rewardcompletedno = 0;

    // Timed bonuses (local date-time texts)
    static inline state::ClassWide<std::string> lastBounsTime;
    static inline state::ClassWide<std::string> MystryTime;
    static inline state::ClassWide<std::string> SpinWheelTime;
    static inline state::ClassWide<float> MystryWaitHours = 0;    // drawn when a chest pays, for the next one; 0 before the first
    static inline state::ClassWide<std::string> StorePackTimes;   // JSON object: product id -> when its free pack was last taken
    static inline state::ClassWide<bool> mystrycreated = false;
    static inline state::ClassWide<bool> MystryOnSceneload = false;

    // Settings and prompts
    static inline state::ClassWide<bool> isSoundEnabled = false;
    static inline state::ClassWide<bool> isMusicEnabled = false;
    static inline state::ClassWide<bool> isNotificationsEnabled = false;
    static inline state::ClassWide<bool> WillNotRateApp = false;
    static inline state::ClassWide<bool> isfirsttimecouchcase = false;
    static inline state::ClassWide<bool> ReviewCheck = false;
    static inline state::ClassWide<int> ReviewValue = 6;
    static inline state::ClassWide<bool> _firstTime = false;  // true until the first-run import has been done

    // Gift limits
    static inline state::ClassWide<int> DailySendGiftCount = 0;
    static inline state::ClassWide<int> DailyAskGiftCount = 0;

    static inline state::ClassWide<bool> isInitialized = false; // set by LoadLocalPlayer; SaveLocalPlayer needs it

    // Where the first-run import looks: sharedPreferencesDirectory + package + "/shared_prefs/" + file + ".xml".
    static constexpr const char* DefaultPackageId = "com.brindle.poker";
    static constexpr const char* DefaultSharedPreferencesDirectory = "/data/data/";
    static inline state::ClassWide<std::string> applicationPackageId = DefaultPackageId;
    static inline state::ClassWide<std::string> sharedPreferencesDirectory = DefaultSharedPreferencesDirectory;

    // Called by the load when the stored notification setting is off; the notification service
    // installs it so a record without notifications cancels what is scheduled.
    static inline state::ClassWide<std::function<void()>> onNotificationsDisabled;

    static void LoadLocalPlayer();  // fills every field from the stored settings; may run the first-run import
    static void SaveLocalPlayer();  // writes the record and flushes; before any load only the review keys
    static void ReadAndroidSharedPreferences(const std::string& packageName, const std::string& xmlDataName); // imports balance and level

    static int FindIndex();                                                 // level bracket 0..17 of the stored level
    static void AppendProgress(int chipIndex, const std::function<void()>& OnLevelUp); // progress for one chip of denomination chipIndex (1..4)
};
