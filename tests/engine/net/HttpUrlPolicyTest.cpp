/*
 * Runs a table of URLs through HttpUrlPolicy::Check and compares the verdicts, then checks the
 * flag for plain http to this machine.
 */
#include "engine/net/HttpUrlPolicy.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(HttpUrlPolicyTest, HttpsAnywherePlainHttpOnlyToThisMachine) {
    struct Case {
        const char* url;
        bool allowed;
        const char* refusalMentions;
    };
    const Case cases[] = {
        {"https://api.example.com/v1/info", true, ""},
        {"HTTPS://api.example.com/", true, ""},
        {"http://127.0.0.1:8080/v1/info", true, ""},
        {"http://127.8.9.10/", true, ""},
        {"http://localhost:9/x", true, ""},
        {"http://LocalHost/", true, ""},
        {"http://[::1]:8080/", true, ""},
        {"http://[::ffff:127.0.0.1]/", true, ""},
        {"http://example.com/v1/info", false, "example.com"},
        {"http://10.0.0.1/", false, "use https"},
        {"http://128.0.0.1/", false, "128.0.0.1"},
        {"http://127.0.0.1.example.com/", false, "127.0.0.1.example.com"},
        {"http://localhost.example.com/", false, "localhost.example.com"},
        {"http://[::2]/", false, "::2"},
        {"ftp://127.0.0.1/file", false, "ftp"},
        {"file:///etc/passwd", false, "file"},
        {"javascript:alert(1)", false, ""},
        {"127.0.0.1/v1/info", false, "malformed"},
        {"", false, "malformed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        HttpUrlPolicy::Verdict verdict = HttpUrlPolicy::Check(c.url);
        EXPECT_EQ(verdict.allowed, c.allowed) << verdict.refusal;
        // An allowed verdict carries a URL and no refusal; a refused one has to name the cause.
        if (c.allowed) {
            EXPECT_TRUE(verdict.refusal.empty());
            EXPECT_FALSE(verdict.url.empty());
        } else {
            EXPECT_NE(verdict.refusal.find(c.refusalMentions), std::string::npos) << verdict.refusal;
        }
    }
}

TEST(HttpUrlPolicyTest, OnlyPlainLoopbackBypassesProxies) {
    EXPECT_TRUE(HttpUrlPolicy::Check("http://127.0.0.1:1/").plainLoopback);
    // The same host and port as above, so only the scheme makes the difference.
    EXPECT_FALSE(HttpUrlPolicy::Check("https://127.0.0.1:1/").plainLoopback);
}

} // namespace
} // namespace Engine
