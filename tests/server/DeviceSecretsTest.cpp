// Each device's account secret: at most ten per account, and one a device gave up at logout
// no longer works.
#include "ServiceFixture.h"

#include "wire/UserRegistrationHeader.h"
#include "server/storage/AccountStore.h"

namespace server::testing {
namespace {

// Collects several secrets for one account and tries each to see which the service still accepts.
// Restore signs in with the player's social id and token, as another device would, and returns the
// secret it was answered. Use sends a session update under a chosen secret and returns the status:
// 200 for one that works, 401 for one that has ended.
class DeviceSecretsTest : public ServiceFixture {
protected:
    std::string Restore(const Player& player) {
        UserRegistrationHeader answer;
        // EXPECT is used because ASSERT returns without a value and can't stand in a function that
        // returns a string.
        EXPECT_TRUE(wire::FromJson(Get("/userfblogin/1/" + player.socialId, {{"X-Social-Token", player.socialToken}})->body, answer));
        return answer.payload.secret;
    }
    int Use(const Player& player, const std::string& secret) {
        return UpdateSession({player.id, secret, "", ""}, Session("Carol", 10, player.socialId));
    }
};
BRINDLE_ON_BOTH_BACKENDS(DeviceSecretsTest);

TEST_P(DeviceSecretsTest, TheEleventhDeviceEndsTheOldestSecret) {
    const Player carol = LinkedPlayer("Carol");
    std::vector<std::string> secrets{carol.secret};
    for (int i = 0; i < 12; ++i) secrets.push_back(Restore(carol));
    ASSERT_EQ(secrets.size(), 13u);
    // With 13 secrets and room for ten, indexes 0 to 2 must answer 401 and 3 to 12 must answer
    // 200. The secret from registration is index 0, so it is the first to go.
    for (std::size_t i = 0; i < secrets.size(); ++i)
        EXPECT_EQ(Use(carol, secrets[i]), i < secrets.size() - AccountStore::maxDevices ? 401 : 200) << "secret " << i;
}

TEST_P(DeviceSecretsTest, ARevokedSecretIsRefusedAndTheOtherDevicesKeepTheirs) {
    const Player carol = LinkedPlayer("Carol");
    const std::string phone = Restore(carol);
    EXPECT_EQ(Post("/usersecret/revoke", "{}")->status, 401);
    const auto revoked = Post("/usersecret/revoke", "{}", Bearer(phone));
    ASSERT_EQ(revoked->status, 200);
    EXPECT_EQ(Json(revoked)["success"], true);
    EXPECT_EQ(Use(carol, phone), 401);
    EXPECT_EQ(Post("/usersecret/revoke", "{}", Bearer(phone))->status, 401);
    // The secret from registration was never revoked, so giving up the phone's leaves it working.
    EXPECT_EQ(Use(carol, carol.secret), 200);
}

} // namespace
} // namespace server::testing
