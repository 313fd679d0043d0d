/*
 * Checks the player record kept in LocalPlayer's static fields: its defaults, its way to the
 * settings store and back, and what happens to values that are out of range or unreadable. A
 * typical test loads the record, changes fields, saves, calls restart() and loads again. A restart
 * keeps only what was flushed, so a test that plants values in the store must call Save() before
 * restarting, or plant them afterwards. Loading has to come before saving, because a save without
 * a load leaves nearly the whole record unwritten. The fixture's clock, now, decides the default
 * time stamps, and its warnings and lines collect what was logged.
 */
#include "profile/ProfileFixture.h"

#include "profile/LevelRules.h"
#include "profile/StoredText.h"
#include "profile/TimedBonus.h"

#include <climits>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <vector>

namespace {

using LocalPlayerTest = ProfileFixture;

TEST_F(LocalPlayerTest, AFreshInstallStartsWith50000ChipsAtLevelOneAndTheDocumentedDefaults) {
    LocalPlayer::LoadLocalPlayer();

    EXPECT_TRUE(LocalPlayer::isInitialized);
    EXPECT_EQ(LocalPlayer::balance, 50000);
    EXPECT_EQ(LocalPlayer::level, 1);
    EXPECT_EQ(LocalPlayer::levelProgress, 0.0f);
    EXPECT_EQ(LocalPlayer::TableSPUnlockNO, 1);
    EXPECT_EQ(LocalPlayer::AvatarIndex, -1);
    EXPECT_EQ(LocalPlayer::PreviousTask4Number, 9);
    EXPECT_EQ(LocalPlayer::ReviewValue, 6);
    EXPECT_FALSE(LocalPlayer::ReviewCheck);
    EXPECT_FALSE(LocalPlayer::isLoggedIn);
    EXPECT_EQ(LocalPlayer::serverID, "");
    EXPECT_TRUE(LocalPlayer::isSoundEnabled);
    EXPECT_TRUE(LocalPlayer::isMusicEnabled);
    EXPECT_TRUE(LocalPlayer::isNotificationsEnabled);
    EXPECT_TRUE(LocalPlayer::mystrycreated);
    EXPECT_TRUE(LocalPlayer::MystryOnSceneload);
    EXPECT_TRUE(LocalPlayer::isfirsttimecouchcase);
    EXPECT_FALSE(LocalPlayer::WillNotRateApp);
    EXPECT_TRUE(LocalPlayer::_firstTime);
    // The clock stands at 2024-03-09 15:30. The slot bonus stamp is the same time yesterday, the
    // mystery stamp twelve hours ago, and the other two are yesterday's midnight, so all four lie
    // in the past.
    EXPECT_EQ(LocalPlayer::lastBounsTime, "2024-03-08 15:30:00");
    EXPECT_EQ(LocalPlayer::MystryTime, "2024-03-09 03:30:00");
    EXPECT_EQ(LocalPlayer::SpinWheelTime, "2024-03-08 00:00:00");
    EXPECT_EQ(LocalPlayer::DailyTasktime, "2024-03-08 00:00:00");

    // "Guest" and a number from 1000 to 9999 make nine characters. The size is asserted first so
    // that the substr and stoi calls below have digits to work on.
    ASSERT_EQ(LocalPlayer::name.size(), 9u);
    EXPECT_EQ(LocalPlayer::name.substr(0, 5), "Guest");
    const int number = std::stoi(LocalPlayer::name.substr(5));
    EXPECT_GE(number, 1000);
    EXPECT_LT(number, 10000);
    EXPECT_TRUE(warnings.empty());
}

// Runs the test in another time zone and puts the process's own back afterwards.
class TimeZoneScope {
public:
    // Keeps the old value before replacing it. The text is copied because the pointer from getenv
    // may not survive the setenv that follows, and tzset makes the C library take up the new zone.
    explicit TimeZoneScope(const char* zone) {
        if (const char* old = std::getenv("TZ")) kept_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // A variable that was not set before is removed again and not set to an empty text, which
    // would be a different state for the rest of the process.
    ~TimeZoneScope() {
        if (kept_) ::setenv("TZ", kept_->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }

private:
    // Empty when TZ was not set at all, which is not the same as set to "".
    std::optional<std::string> kept_;
};

TEST_F(LocalPlayerTest, TheDayOldDefaultsKeepTheClockTimeAcrossASummerTimeChange) {
    const TimeZoneScope centralEurope("CET-1CEST,M3.5.0,M10.5.0/3"); // written out: no time-zone database needed
    now = *platform::LocalDateTime::Parse("2024-03-31 15:30:00");      // the clocks went forward this night

    LocalPlayer::LoadLocalPlayer();
    // Taking off 24 hours would give 14:30, since the night was an hour short. The day must be
    // stepped back on the calendar, with the clock time kept.
    EXPECT_EQ(LocalPlayer::lastBounsTime, "2024-03-30 15:30:00"); // yesterday at this time, 23 hours ago
    EXPECT_EQ(LocalPlayer::SpinWheelTime, "2024-03-30 00:00:00");
    // Twelve hours before 15:30 is 03:30, just after the change, so this stamp does not shift.
    EXPECT_EQ(LocalPlayer::MystryTime, "2024-03-31 03:30:00");
}

TEST_F(LocalPlayerTest, ASavedRecordReadsBackExactlyAfterARestart) {
    LocalPlayer::LoadLocalPlayer();
    LocalPlayer::name = "Guest42";
    LocalPlayer::serverID = "42";
    LocalPlayer::isLoggedIn = true;
    // Too large for 32 bits, so a narrower type anywhere on the way would show.
    LocalPlayer::balance = 1234567890123;
    LocalPlayer::level = 17;
    // A value without a short decimal form: it returns unchanged only if enough digits are written
    // to identify the float.
    LocalPlayer::levelProgress = 100.0f / 430.0f * 3;
    LocalPlayer::WinsCount = 7;
    LocalPlayer::BonusFoldLocalCount = 3;
    LocalPlayer::Activetask3 = 5;
    LocalPlayer::Dailyunlocktask = true;
    LocalPlayer::isSoundEnabled = false;
    LocalPlayer::PlayerStats = R"({"TRoundNo":3})";
    LocalPlayer::lastBounsTime = "2024-03-09 14:00:00";
    LocalPlayer::DailySendGiftCount = 2;
    const float progress = LocalPlayer::levelProgress;
    LocalPlayer::SaveLocalPlayer();
    // Booleans are stored as the texts "True" and "False". Checking the store itself guards the
    // format, which a round trip alone would not notice.
    EXPECT_EQ(store->GetString("_sounds"), "False");
    EXPECT_EQ(store->GetString("_dailybetunlocktask4"), "True");

    restart();
    LocalPlayer::LoadLocalPlayer();

    EXPECT_EQ(LocalPlayer::name, "Guest42");
    EXPECT_EQ(LocalPlayer::serverID, "42");
    EXPECT_TRUE(LocalPlayer::isLoggedIn);
    EXPECT_EQ(LocalPlayer::balance, 1234567890123);
    EXPECT_EQ(LocalPlayer::level, 17);
    EXPECT_EQ(LocalPlayer::levelProgress.get(), progress); // bit for bit
    EXPECT_EQ(LocalPlayer::WinsCount, 7);
    EXPECT_EQ(LocalPlayer::BonusFoldLocalCount, 3);
    EXPECT_EQ(LocalPlayer::Activetask3, 5);
    EXPECT_TRUE(LocalPlayer::Dailyunlocktask);
    EXPECT_FALSE(LocalPlayer::isSoundEnabled);
    EXPECT_EQ(LocalPlayer::PlayerStats, R"({"TRoundNo":3})");
    EXPECT_EQ(LocalPlayer::lastBounsTime, "2024-03-09 14:00:00");
    EXPECT_EQ(LocalPlayer::DailySendGiftCount, 2);
    // A saved record was found, so this is no longer the first run.
    EXPECT_FALSE(LocalPlayer::_firstTime);
}

TEST_F(LocalPlayerTest, BooleansReadInEitherLetterCase) {
    struct Case { const char* stored; bool expected; };
    for (const Case c : {Case{"True", true}, Case{"False", false}, Case{"true", true}, Case{"false", false},
                         Case{"TRUE", true}, Case{" false ", false}}) {
        SCOPED_TRACE(c.stored);
        // The restart comes before the values are planted because they are never flushed; a
        // restart after them would drop them.
        restart();
        store->SetString("_sounds", c.stored);
        store->SetString("_firstflush", c.stored);
        store->SetString("_fbLoginState", c.stored);
        LocalPlayer::LoadLocalPlayer();
        EXPECT_EQ(LocalPlayer::isSoundEnabled, c.expected);
        EXPECT_EQ(LocalPlayer::FirstFlush, c.expected);
        EXPECT_EQ(static_cast<bool>(LocalPlayer::isLoggedIn), c.expected);
    }
    EXPECT_TRUE(warnings.empty());
}

TEST_F(LocalPlayerTest, PropertySettersCorrectOutOfRangeValues) {
    LocalPlayer::balance = -5;
    EXPECT_EQ(LocalPlayer::balance, 0);
    LocalPlayer::balance = 10;
    // The compound operator goes through the same correction as a plain assignment: 10 - 25 = -15
    // is stored as 0.
    LocalPlayer::balance -= 25;
    EXPECT_EQ(LocalPlayer::balance, 0);
    LocalPlayer::TournmentWinAmount = -1;
    LocalPlayer::TournmentStatBalance = -1;
    EXPECT_EQ(LocalPlayer::TournmentWinAmount, 0);
    EXPECT_EQ(LocalPlayer::TournmentStatBalance, 0);
    LocalPlayer::levelProgress = -0.5f;
    EXPECT_EQ(LocalPlayer::levelProgress, 0.0f);

    struct Case { std::int64_t asked, stored; };
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{-7, 1}, Case{2, 2}, Case{350, 350}}) {
        // Cleared for each case, so the line found below belongs to this assignment.
        lines.clear();
        LocalPlayer::level = c.asked;
        EXPECT_EQ(LocalPlayer::level, c.stored) << "asked " << c.asked;
        // The setter logs the value it was asked for, not the corrected one: asking for -7 logs -7
        // and stores 1.
        EXPECT_TRUE(logged("SETTING TO: " + std::to_string(c.asked)));
    }
}

TEST_F(LocalPlayerTest, TheLoginFlagIsKeptAsTextInItsOwnField) {
    LocalPlayer::isLoggedIn = true;
    EXPECT_EQ(LocalPlayer::_fbLoginState, "True");
    LocalPlayer::isLoggedIn = false;
    EXPECT_EQ(LocalPlayer::_fbLoginState, "False");
    // The flag has no copy of its own. It is read from the text each time, so writing the text
    // directly changes it, in either letter case.
    LocalPlayer::_fbLoginState = "true";
    EXPECT_TRUE(LocalPlayer::isLoggedIn);
}

TEST_F(LocalPlayerTest, StoredChipsAndLevelsAreBroughtIntoRangeOnLoadWithOneLineEach) {
    struct Case { const char* balance; const char* level; std::int64_t loadedBalance; std::int64_t loadedLevel; std::size_t lines; };
    // The last column counts the expected warnings, one for each corrected value. The largest
    // 64-bit balance and level 1000000000 are still in range and give none; a larger level is cut
    // to 1000000000, and the last row corrects both values and gives two.
    const std::vector<Case> cases = {
        {"0", "1", 0, 1, 0},
        {"9223372036854775807", "1000000000", INT64_MAX, 1000000000, 0},
        {"-5", "1", 0, 1, 1},
        {"10", "0", 10, 1, 1},
        {"10", "-7", 10, 1, 1},
        {"10", "300000000000000000", 10, 1000000000, 1},
        {"-9223372036854775808", "-9223372036854775808", 0, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.balance) + " / " + c.level);
        store->SetString("_balance", c.balance);
        store->SetString("_level", c.level);
        store->Save();
        restart();
        // Cleared just before the load, so only its own warnings are counted.
        warnings.clear();
        LocalPlayer::LoadLocalPlayer();
        EXPECT_EQ(LocalPlayer::balance, c.loadedBalance);
        EXPECT_EQ(LocalPlayer::level, c.loadedLevel);
        EXPECT_EQ(warnings.size(), c.lines);
        EXPECT_FALSE(logged("SETTING TO: 0")); // the loader, not the setter
    }
}

// Now is 2024-03-09 15:30. A stamp ahead by more than its bonus's period would hold that bonus
// back until the day it names: it loads as unset (the fresh record's default), with a line.
TEST_F(LocalPlayerTest, AStoredStampFurtherAheadThanItsBonusPeriodLoadsAsUnset) {
    struct Case { const char* key; const char* stored; std::string* field; bool kept; };
    // The rows sit on both sides of each limit. The slot bonus has two hours, so its limit is
    // 17:30 and the rows are a minute either way. For the mystery gift 12.5 hours ahead is kept
    // and 13.5 is not; for the wheel 23.5 hours is kept and 47.5 is not.
    const std::vector<Case> cases = {
        {"_lastBouns", "2099-01-01 00:00:00", &LocalPlayer::lastBounsTime, false},
        {"_lastBouns", "2024-03-09 17:29:00", &LocalPlayer::lastBounsTime, true},   // within its two hours
        {"_lastBouns", "2024-03-09 17:31:00", &LocalPlayer::lastBounsTime, false},
        {"_mystrytime", "2024-03-10 04:00:00", &LocalPlayer::MystryTime, true},     // within the longest draw
        {"_mystrytime", "2024-03-10 05:00:00", &LocalPlayer::MystryTime, false},
        {"_spinwheeltime", "2024-03-10 15:00:00", &LocalPlayer::SpinWheelTime, true},
        {"_spinwheeltime", "2024-03-11 15:00:00", &LocalPlayer::SpinWheelTime, false},
        {"_dailytasktime", "2030-06-01 00:00:00", &LocalPlayer::DailyTasktime, false},
        {"_lastBouns", "2020-01-01 00:00:00", &LocalPlayer::lastBounsTime, true},   // the past is the past
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.stored);
        store->SetString(c.key, c.stored);
        store->Save();
        restart();
        warnings.clear();
        LocalPlayer::LoadLocalPlayer();
        if (c.kept) {
            EXPECT_EQ(*c.field, c.stored);
            EXPECT_TRUE(warnings.empty());
        } else {
            // The replacement only has to be in the past, so one check serves all the stamps
            // although their defaults differ.
            EXPECT_LT(*platform::LocalDateTime::Parse(*c.field), now);
            EXPECT_TRUE(logged("stored \"" + std::string(c.key) + "\" " + c.stored + " is in the future; treated as unset"));
        }
        // Removes the stamp so that it cannot add a warning to a later case, and saves because the
        // next restart would otherwise bring it back.
        store->DeleteKey(c.key);
        store->Save();
    }
    // The slot bonus a 2099 stamp held back is due again.
    store->SetString("_lastBouns", "2099-01-01 00:00:00");
    // Flushed, or the restart would lose the stamp and the check below would pass on the default
    // alone.
    store->Save();
    restart();
    LocalPlayer::LoadLocalPlayer();
    EXPECT_TRUE(TimedBonus::IsSlotBonusReady(now));
}

TEST_F(LocalPlayerTest, AStoredSocialIdThatIsNotAPositiveDecimalLinksNothing) {
    struct Case { const char* stored; const char* loaded; };
    // The id is the part before an optional comma, and a good text is kept whole, with the name
    // after it. Zero, signs, leading zeros, blanks, other characters and a number too large for 64
    // bits all load as an empty text.
    const std::vector<Case> cases = {
        {"1000042", "1000042"}, {"1000042,Ada Lovelace", "1000042,Ada Lovelace"}, {"", ""},
        {"-100000", ""}, {"0", ""}, {"007", ""}, {"12a", ""}, {" 12", ""}, {"+12", ""},
        {"99999999999999999999", ""}, {"../../admin", ""}, {",Ada", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        store->SetString("_facebookID", c.stored);
        store->Save();
        restart();
        warnings.clear();
        LocalPlayer::LoadLocalPlayer();
        EXPECT_EQ(LocalPlayer::facebookID, c.loaded);
        // One warning is expected exactly when the text was changed. The empty text loads as
        // itself, so it is not reported.
        EXPECT_EQ(warnings.size(), std::string(c.loaded) == c.stored ? 0u : 1u);
    }
}

TEST_F(LocalPlayerTest, ChipsAndLevelsStopAtTheirLimitsInsteadOfWrapping) {
    LocalPlayer::LoadLocalPlayer();
    // Five below the maximum plus 1000 would overflow; the sum stops at the maximum.
    LocalPlayer::balance = INT64_MAX - 5;
    LocalPlayer::balance += 1000;
    EXPECT_EQ(LocalPlayer::balance, INT64_MAX);
    LocalPlayer::balance -= INT64_MIN; // a subtraction that would wrap upwards
    EXPECT_EQ(LocalPlayer::balance, INT64_MAX);
    LocalPlayer::balance = 5;
    LocalPlayer::balance -= 1000;
    EXPECT_EQ(LocalPlayer::balance, 0);

    // At the highest level with the progress almost full, further progress must neither raise the
    // level nor call the level-up callback.
    LocalPlayer::level = LevelRules::MaxLevel;
    LocalPlayer::levelProgress = 99.99f;
    int levelUps = 0;
    LocalPlayer::AppendProgress(4, [&] { ++levelUps; });
    EXPECT_EQ(LocalPlayer::level, LevelRules::MaxLevel);
    EXPECT_EQ(levelUps, 0);
}

TEST_F(LocalPlayerTest, TheAvatarChoiceSurvivesARestartAndTheTournamentAmountsDoNot) {
    LocalPlayer::LoadLocalPlayer();
    EXPECT_EQ(LocalPlayer::AvatarIndex, -1) << "a new player has no picture";
    LocalPlayer::AvatarIndex = 3;
    LocalPlayer::TournmentWinAmount = 900;
    LocalPlayer::TournmentStatBalance = 800;
    LocalPlayer::SaveLocalPlayer();
    EXPECT_EQ(store->GetInt("_avatarindex", 0), 3);
    EXPECT_FALSE(store->HasKey("_logincount"));
    // The tournament amounts do reach the store, so the zeros after the restart show that loading
    // does not bring them back.
    EXPECT_EQ(store->GetString("_tournmentwin"), "900");
    EXPECT_EQ(store->GetString("_tournmentstatValue"), "800");

    // The first turn meets the stored 900 and 800 and must still load zeros. The choices include
    // negative ones: -2 must not be corrected to the default, and -1 must replace the -2 saved
    // before it.
    for (const int chosen : {2, -2, -1}) {
        restart();
        LocalPlayer::LoadLocalPlayer();
        EXPECT_EQ(LocalPlayer::TournmentWinAmount, 0);
        EXPECT_EQ(LocalPlayer::TournmentStatBalance, 0);
        LocalPlayer::AvatarIndex = chosen;
        LocalPlayer::SaveLocalPlayer();
        restart();
        LocalPlayer::LoadLocalPlayer();
        EXPECT_EQ(LocalPlayer::AvatarIndex, chosen);
    }
}

TEST_F(LocalPlayerTest, TheLoginCountIsReadButNeverWritten) {
    store->SetString("_logincount", "12");
    LocalPlayer::LoadLocalPlayer();
    EXPECT_EQ(LocalPlayer::LoginCount, 12);
    LocalPlayer::LoginCount = 13;
    LocalPlayer::SaveLocalPlayer();
    // The stored 12 stays although the field held 13 when the record was saved.
    EXPECT_EQ(store->GetString("_logincount"), "12");
}

TEST_F(LocalPlayerTest, ASaveBeforeAnyLoadTouchesOnlyTheTwoReviewKeys) {
    // Stands for a record that was never loaded. A full save now would replace the stored 777 with
    // the 5 set below.
    store->SetString("_balance", "777");
    store->Save();
    LocalPlayer::balance = 5;
    LocalPlayer::ReviewCheck = true;
    LocalPlayer::SaveLocalPlayer();

    EXPECT_EQ(store->GetString("_balance"), "777");
    EXPECT_EQ(store->GetString("reviewCheck"), "True");
    EXPECT_EQ(store->GetInt("reviewValue"), 6);
    // Written, not flushed: a restart right now would not see them.
    EXPECT_EQ(store->saved().size(), 1u);
    // Only "_balance" was flushed, by the test itself; the two review keys wait for a later flush.
    EXPECT_TRUE(store->hasPendingChanges());
}

TEST_F(LocalPlayerTest, TheReviewKeysAreWrittenButNotFlushedByASave) {
    LocalPlayer::LoadLocalPlayer();
    LocalPlayer::ReviewValue = 12;
    LocalPlayer::SaveLocalPlayer();
    // saved() shows what has been flushed. The balance is in it and the review value is not, so
    // the review keys are written after the save's own flush.
    EXPECT_TRUE(store->hasPendingChanges());
    EXPECT_EQ(store->saved().count("reviewValue"), 0u);
    EXPECT_EQ(store->saved().count("_balance"), 1u);
}

TEST_F(LocalPlayerTest, AStoredValueOfTheWrongKindFallsBackToItsDefaultWithOneWarning) {
    store->SetString("_balance", "lots");
    store->SetString("_level", "3.5");
    store->SetString("_levelProgres", "1,5");
    store->SetString("_sounds", "yes");
    store->SetString("_lastBouns", "yesterday");
    store->SetString("_language", "2");  // an integer key holding a text
    store->SetInt("_serverID", 17);      // a text key holding an integer
    store->SetString("_wins", "12");     // fine
    LocalPlayer::LoadLocalPlayer();

    EXPECT_EQ(LocalPlayer::balance, 50000);
    EXPECT_EQ(LocalPlayer::level, 1);
    EXPECT_EQ(LocalPlayer::levelProgress, 0.0f);
    EXPECT_TRUE(LocalPlayer::isSoundEnabled);
    EXPECT_EQ(LocalPlayer::lastBounsTime, "2024-03-08 15:30:00");
    EXPECT_EQ(LocalPlayer::Languageindex, 0);
    EXPECT_EQ(LocalPlayer::serverID, "");
    EXPECT_EQ(LocalPlayer::WinsCount, 12);
    // Seven of the eight planted values are bad; "_wins" is a good number and is read as 12. The
    // warnings follow the order in which the loader reads its keys, so "_serverID" comes first
    // although it was planted late.
    ASSERT_EQ(warnings.size(), 7u);
    EXPECT_EQ(warnings[0], "stored \"_serverID\" is not a text; using its default");
}

TEST_F(LocalPlayerTest, AnIntegerKeyHoldingTheSentinelValuesStillReads) {
    // The two extremes of int are legal stored values. They must not be mistaken for a sign that
    // the key is absent or of another kind.
    store->SetInt("_language", INT_MIN);
    store->SetInt("_activetask1", INT_MAX);
    LocalPlayer::LoadLocalPlayer();
    EXPECT_EQ(LocalPlayer::Languageindex, INT_MIN);
    EXPECT_EQ(LocalPlayer::Activetask1, INT_MAX);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(LocalPlayerTest, ARecordWithNotificationsOffAsksTheNotificationServiceToCancel) {
    int cancelled = 0;
    // Set before the load because the load itself makes the call. A fresh record has notifications
    // on, so the first load leaves the count at 0.
    LocalPlayer::onNotificationsDisabled = [&] { ++cancelled; };
    LocalPlayer::LoadLocalPlayer();
    EXPECT_EQ(cancelled, 0);

    store->SetString("_notifications", "False");
    LocalPlayer::LoadLocalPlayer();
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(logged("notification is disabled"));
}

TEST(StoredTextTest, FloatsAreWrittenInTheCLocaleAndReadBackBitForBit) {
    // The values include 0, a very small one and fractions with no exact decimal form. Parsing
    // must return the very same float, and no comma may appear, since ParseFloat refuses one.
    for (const float value : {0.0f, 0.23255815f, 99.9f, 100.0f / 430.0f, 1e-7f, 12345.678f}) {
        const std::string text = StoredText::FormatFloat(value);
        EXPECT_EQ(text.find(','), std::string::npos) << text;
        EXPECT_EQ(StoredText::ParseFloat(text), value) << text;
    }
    EXPECT_FALSE(StoredText::ParseFloat("nan"));
    EXPECT_FALSE(StoredText::ParseFloat("1,5"));
    // A leading plus is accepted here, though not in a stored social id. The whole text must be a
    // number, so trailing letters fail, and so does one beyond the 64-bit range.
    EXPECT_EQ(StoredText::ParseInt64("+12"), 12);
    EXPECT_FALSE(StoredText::ParseInt64("12abc"));
    EXPECT_FALSE(StoredText::ParseInt64("99999999999999999999"));
}

} // namespace
