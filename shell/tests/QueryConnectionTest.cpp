/*
 * Builds a connection string from each path and password, parses it again and expects the same
 * values, so writer and parser must agree on quoting.
 */
#include "shell/QueryConnection.h"
#include "platform/db/ConnectionString.h"

#include <gtest/gtest.h>

TEST(QueryConnection, PathAndPasswordReadBackWhateverTheyHold) {
    // The values hold what could break the string: semicolons with a further key, both kinds of
    // quotes, and blanks at the ends.
    const struct {
        QString path, password;
    } cases[] = {
        {"/data/Example.hdb", "plain"},
        {"/data/a;Provider=x.hdb", "pw;Data Source=/other"},
        {"/data/it's \"here\".hdb", " blanks "},
    };
    for (const auto& c : cases) {
        const QString text = QueryThreadConnectString(c.path, c.password);
        EXPECT_TRUE(text.startsWith("Provider=Microsoft.Jet.OLEDB.4.0; Data Source="));
        const db::JetConnectionString parsed = db::ParseConnectionString(text);
        EXPECT_EQ(parsed.provider, "Microsoft.Jet.OLEDB.4.0");
        EXPECT_EQ(parsed.dataSource, c.path);
        EXPECT_EQ(parsed.databasePassword, c.password);
    }
}
