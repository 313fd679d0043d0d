// A database from before device numbers and folded names, brought up to date at start.
#include "ServiceFixture.h"

#include "server/storage/DatabaseUrl.h"
#include "server/storage/Migrations.h"
#include "server/storage/SocialStore.h"

namespace server::testing {
namespace {

class SchemaUpgradeTest : public ServiceFixture {};
BRINDLE_ON_BOTH_BACKENDS(SchemaUpgradeTest);

TEST_P(SchemaUpgradeTest, LookAlikeNamesKeepTheOldestAccountAndDevicesAreCutToTheNewestTen) {
    const Player carol = Register("Carol");
    client.reset();
    service.reset();
    auto database = DatabaseUrl::Open(databaseUrl);
    // Back to version 5, with rows as that version wrote them.
    database->Write([&](SqlSession& sql) {
        for (const char* statement : {"DROP TABLE login_failures", "DROP TABLE admin_signouts", "DROP INDEX account_secrets_by_account",
                                      "ALTER TABLE account_secrets DROP COLUMN device_number",
                                      "ALTER TABLE account_secrets DROP COLUMN last_used_at", "DROP INDEX gifts_by_sender",
                                      "ALTER TABLE accounts DROP COLUMN gift_mark", "DELETE FROM schema_migrations WHERE version >= 6"})
            sql.Execute(statement);
        for (const char* name : {"Carol", "\u0421arol", "CAROL2", "\uff43\uff41\uff52\uff4f\uff4c"}) {
            std::string oldKey(name);
            for (char& c : oldKey) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            sql.Execute("INSERT INTO social_accounts (name, name_key, password_hash, created_at) VALUES ($1, $2, 'x', 1)", {std::string(name), oldKey});
        }
        for (int i = 0; i < 14; ++i)
            sql.Execute("INSERT INTO account_secrets (secret_hash, account_id, created_at) VALUES ($1, $2, $3)",
                        {"old" + std::to_string(100 + i), carol.id, std::int64_t{1000 + i}});
    });
    Migrations::Apply(*database);

    SocialStore social(*database);
    const auto found = social.FindByName("carol");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, "Carol");
    EXPECT_EQ(social.FindByName("\u0441arol")->name, "Carol") << "the look-alike's name now names the oldest account";
    EXPECT_EQ(social.FindByName("carol2")->name, "CAROL2");
    const auto keys = database->ReadOne("SELECT name, name_key FROM social_accounts ORDER BY id", {});
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[1].Text(1).front(), '#');
    EXPECT_EQ(keys[3].Text(1).front(), '#');

    const auto secrets = database->ReadOne("SELECT secret_hash FROM account_secrets WHERE account_id = $1 ORDER BY created_at", {carol.id});
    ASSERT_EQ(secrets.size(), 10u);
    EXPECT_EQ(secrets.front().Text(0), "old105") << "the registration's own secret is the newest of them";
}

} // namespace
} // namespace server::testing
