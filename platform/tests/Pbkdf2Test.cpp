/*
 * Checks the platform's password helpers: the key derivation against fixed vectors, the byte
 * comparison with equal, altered and longer input, and the salt generator for length and
 * variation.
 */
#include "platform/Pbkdf2.h"

#include <gtest/gtest.h>

namespace {

// Stored hashes of existing data sets must keep matching: pin the derivation to known values.
TEST(Pbkdf2Test, DerivesTheStandardPbkdf2HmacSha256Key) {
    struct Case {
        const char* password;
        QByteArray salt;
        int iterations;
        const char* key;
    };
    const Case cases[] = {
        {"password", "salt", 1, "1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
        {"password", "salt", 4096,
         "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
        {"宿舍2006", QByteArray::fromHex("00112233445566778899aabbccddeeff"), 10000,
         "6ab530f9d6fb7cc2c3c966f09c2c82d6e0869826c3241a3f800fe7a75c824e93"},
    };
    // The password goes through fromUtf8 and the key is compared as hex, so the last case also
    // covers text outside ASCII and a binary salt that begins with a zero byte.
    for (const Case& c : cases)
        EXPECT_EQ(
            platform::Pbkdf2Sha256(QString::fromUtf8(c.password), c.salt, c.iterations).toHex(),
            QByteArray(c.key))
            << c.password << " " << c.iterations;
}

TEST(Pbkdf2Test, SameBytesNeedsEqualLengthAndContent) {
    EXPECT_TRUE(platform::SameBytes("abc", "abc"));
    EXPECT_FALSE(platform::SameBytes("abc", "abd"));
    EXPECT_FALSE(platform::SameBytes("abc", "abcd"));
}

TEST(Pbkdf2Test, RandomSaltsHaveTheAskedLengthAndDiffer) {
    const QByteArray a = platform::RandomSalt(16);
    EXPECT_EQ(a.size(), 16);
    // Two random 16-byte salts coincide too rarely to upset this test.
    EXPECT_NE(a, platform::RandomSalt(16));
}

} // namespace
