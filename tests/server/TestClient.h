#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Tesselle::GameServer::Testing {

using Fields = std::vector<std::pair<std::string, std::string>>;

// A game API client written from the protocol alone, not from the server's code: it signs its
// forms and decodes the answers itself, so a fault shared with the server's own helpers
// cannot hide.
class TestClient {
public:
    TestClient(int port, std::string secret, std::function<std::int64_t()> clock);

    // The form the game would send: the record's fields, then t, package_name, token (when
    // given), version_code, then the digest over all of them.
    Fields SignedForm(const Fields& record, const std::string& token) const;
    static std::string Digest(const Fields& form, const std::string& secret);
    static std::string Encode(const Fields& form);

    // Posts a form body as it stands and decodes the envelope. HTTP errors fail the test.
    nlohmann::ordered_json PostBody(const std::string& path, const std::string& body);
    // Signs and posts.
    nlohmann::ordered_json Post(const std::string& path, const Fields& record = {},
                                const std::string& token = "");

    // The answer decoding: the answer codec, then the UTF-8 JSON parsed.
    static nlohmann::ordered_json Decode(const std::string& body);

    std::string packageName = "com.tesselle.game";
    std::string secret;

private:
    httplib::Client m_Http;
    std::function<std::int64_t()> m_Clock;
};

} // namespace Tesselle::GameServer::Testing
