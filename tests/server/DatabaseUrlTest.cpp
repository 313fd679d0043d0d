// The --db address names a SQLite file by an absolute path, or a PostgreSQL database.
#include "server/storage/DatabaseUrl.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace server {
namespace {

TEST(DatabaseUrlTest, ASqliteAddressNamesOneAbsoluteFileOrIsRefused) {
    EXPECT_EQ(DatabaseUrl::SqlitePath("sqlite:///var/lib/brindle/./x/../server.db"), "/var/lib/brindle/server.db");
    using namespace std::string_literals;
    for (const std::string& url : {"sqlite://relative.db"s, "sqlite:///var/lib/"s, "sqlite:///var/lib/.."s, "sqlite:///"s,
                                  "sqlite:///data/a.db\0.txt"s, "mysql://x"s, "postgresql://brindle@127.0.0.1/brindle"s})
        EXPECT_THROW(DatabaseUrl::SqlitePath(url), std::invalid_argument) << url;
}

} // namespace
} // namespace server
