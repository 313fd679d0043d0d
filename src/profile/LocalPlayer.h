#pragma once
// The one record of the person playing: chips, level, play counters, settings, account ids, the
// bonus time stamps and the JSON texts of the daily tasks, reward milestones and statistics.
// Every field is class-wide. Nothing is saved when a field changes: callers save at the points
// the game names. Stored keys, kinds and defaults live in LocalPlayer.cpp, in one table.
#include "profile/Property.h"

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
    static inline std::string name;
    static inline std::string serverID;
    static inline std::string accountSecret;   // proves this device owns serverID to the web service; never logged or shown
    static inline std::string facebookID;
    static inline std::string _fbLoginState;
    static inline LoginState isLoggedIn;
    static inline std::string emailID;
    static inline bool PlayerFBonServer = false;
    static inline int AvatarIndex = 0;          // -2 social picture, -1 none, 0.. built-in avatar
    static inline int Languageindex = 0;
    static inline std::int64_t LoginCount = 0;

    // Chips and progression
    static inline Property<std::int64_t, &NotBelowZero> balance;
    static inline Property<std::int64_t, &NotBelowOne> level;
    static inline Property<float, &NotBelowZeroProgress> levelProgress; // percent to the next level
    static inline std::int64_t TableSPUnlockNO = 0;
    static inline std::int64_t TotalBetAmount = 0;
    static inline std::int64_t MysteryCount = 0;
    static inline std::int64_t BonusCount = 0;
    static inline Property<std::int64_t, &NotBelowZero> TournmentWinAmount;   // saved, never loaded
    static inline Property<std::int64_t, &NotBelowZero> TournmentStatBalance; // saved, never loaded

    // Play counters
    static inline std::int64_t GamePlayedOffline = 0;
    static inline std::int64_t GamePlayedOfflineLocal = 0;
    static inline std::int64_t WinsCount = 0;
    static inline std::int64_t WinsCountLocal = 0;
    static inline std::int64_t PushCountLocal = 0;
    static inline std::int64_t LoseCount = 0;
    static inline std::int64_t LoseCountLocal = 0;
    static inline std::int64_t DDNQCount = 0;
    static inline std::int64_t FoldCount = 0;
    static inline std::int64_t FoldLocalCount = 0;
    static inline std::int64_t BonusPlayCount = 0;
    static inline std::int64_t BonusPlayLocalCount = 0;
    static inline std::int64_t BonusFoldCount = 0;
    static inline std::int64_t BonusFoldLocalCount = 0;
    static inline int LastWin = 0;        // losing streak against a qualifying dealer; not stored
    static inline int Lastplayerwin = 0;  // winning streak against a qualifying dealer; not stored

    // First-hand flags
    static inline bool FirstFlush = false;
    static inline bool FirstStraight = false;
    static inline bool FirstStraightFlush = false;
    static inline bool FirstThreeKind = false;

    // JSON texts of other records
    static inline std::string DailTask1;
    static inline std::string DailTask2;
    static inline std::string DailTask3;
    static inline std::string DailTask4;
    static inline std::string RewardData;
    static inline std::string RewardDataStatus;
    static inline std::string RewardDataPevious;
    static inline std::string PlayerStats;

    // Daily tasks: the day stamp and the slot fields the web service keeps
    static inline std::string DailyTasktime;
    static inline std::int64_t Dailybetamount = 0;
    static inline std::int64_t Dailywinamount = 0;
    static inline bool DailyRoundtask = false;
    static inline bool Dailybetspotvalue = false;
    static inline bool Dailyunlocktask = false;
    static inline bool Task1Completed = false;
    static inline bool Task2Completed = false;
    static inline bool Task3Completed = false;
    static inline bool Task4Completed = false;
    static inline int Activetask1 = 0;
    static inline int Activetask2 = 0;
    static inline int Activetask3 = 0;
    static inline int Activetask4 = 0;
    static inline bool CollectedTask1 = false;
    static inline bool CollectedTask2 = false;
    static inline bool CollectedTask3 = false;
    static inline bool CollectedTask4 = false;
    static inline bool PreviousTask4Complete = false;
    static inline int PreviousTask4Number = 0;
    static inline std::int64_t DailyTaskReward1Value = 0;
    static inline std::int64_t DailyTaskReward2Value = 0;
    static inline std::int64_t DailyTaskReward3Value = 0;
    static inline std::int64_t DailyTaskReward4Value = 0;
    static inline int _rewardcompletedno = 0;

    // Timed bonuses (local date-time texts)
    static inline std::string lastBounsTime;
    static inline std::string MystryTime;
    static inline std::string SpinWheelTime;
    static inline float MystryWaitHours = 0;    // drawn when a chest pays, for the next one; 0 before the first
    static inline std::string StorePackTimes;   // JSON object: product id -> when its free pack was last taken
    static inline bool mystrycreated = false;
    static inline bool MystryOnSceneload = false;

    // Settings and prompts
    static inline bool isSoundEnabled = false;
    static inline bool isMusicEnabled = false;
    static inline bool isNotificationsEnabled = false;
    static inline bool WillNotRateApp = false;
    static inline bool isfirsttimecouchcase = false;
    static inline bool ReviewCheck = false;
    static inline int ReviewValue = 6;
    static inline bool _firstTime = false;  // true until the first-run import has been done

    // Gift limits
    static inline int DailySendGiftCount = 0;
    static inline int DailyAskGiftCount = 0;

    static inline bool isInitialized = false; // set by LoadLocalPlayer; SaveLocalPlayer needs it

    // Where the first-run import looks: sharedPreferencesDirectory + package + "/shared_prefs/" + file + ".xml".
    static constexpr const char* DefaultPackageId = "com.brindle.poker";
    static constexpr const char* DefaultSharedPreferencesDirectory = "/data/data/";
    static inline std::string applicationPackageId = DefaultPackageId;
    static inline std::string sharedPreferencesDirectory = DefaultSharedPreferencesDirectory;

    // Called by the load when the stored notification setting is off; the notification service
    // installs it so a record without notifications cancels what is scheduled.
    static inline std::function<void()> onNotificationsDisabled;

    static void LoadLocalPlayer();  // fills every field from the stored settings; may run the first-run import
    static void SaveLocalPlayer();  // writes the record and flushes; before any load only the review keys
    static void ReadAndroidSharedPreferences(const std::string& packageName, const std::string& xmlDataName); // imports balance and level

    static int FindIndex();                                                 // level bracket 0..17 of the stored level
    static void AppendProgress(int chipIndex, const std::function<void()>& OnLevelUp); // progress for one chip of denomination chipIndex (1..4)

    static void Reset(); // the zeroed record of a fresh process, settings and hook included
};
