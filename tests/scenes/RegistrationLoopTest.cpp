#include "scenes/SceneFixture.h"

namespace {

// A new player whose start-up registration did not get an id reaches the home scene.
class RegistrationLoopTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        registrationGivesId = false;
    }

    void reachHomeWithoutAnId() {
        startApplication();
        ASSERT_TRUE(runUntilScene(SceneNames::Home, 5));
        registrations = 0;
    }

};

TEST_F(RegistrationLoopTest, TheHomeSceneRetriesEveryThreeRealSecondsWhileConnected) {
    reachHomeWithoutAnId();
    eng->Tick(); // the home scene starts: first try at once
    EXPECT_EQ(registrations, 1);
    eng->Advance(6.05);
    EXPECT_EQ(registrations, 3);

    CoreSocket::isConnected = false;
    eng->Advance(6);
    EXPECT_EQ(registrations, 3);

    CoreSocket::isConnected = true;
    registrationGivesId = true;
    eng->Advance(3);
    EXPECT_EQ(registrations, 4);
    eng->Advance(9);
    EXPECT_EQ(registrations, 4); // an id ends the loop
}

TEST_F(RegistrationLoopTest, TheRetryWaitsThreeRealSecondsWhateverTheTimeScale) {
    for (const float scale : {0.25f, 4.0f}) {
        CoreSocket::isConnected = true; // the last application's socket cleared it
        reachHomeWithoutAnId();
        eng->SetTimeScale(scale);
        eng->Tick(); // the first try
        eng->Advance(6.05);
        EXPECT_EQ(registrations, 3) << "time scale " << scale;
        eng.reset();
    }
}

TEST_F(RegistrationLoopTest, WithoutANetworkWhenHomeStartsTheLoopNeverRuns) {
    network->SetReachable(false);
    reachHomeWithoutAnId();
    eng->Tick();
    network->SetReachable(true); // not asked again during this visit
    eng->Advance(9);
    EXPECT_EQ(registrations, 0);
}

} // namespace
