/*
 * Sends signed form posts to a server on this machine and returns the code from the decoded
 * answer. Login goes through Post, which stores the token of a successful login; later posts then
 * carry and sign it. The token and the nonce change without a lock, so one client belongs to one
 * thread at a time.
 */
#include "tools/loadtest/LoadClient.h"

#include "protocol/AnswerCodec.h"
#include "protocol/RequestSignature.h"

#include <nlohmann/json.hpp>

#include <chrono>

namespace Tesselle::LoadTest {

namespace {

std::string Escape(const std::string& text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string escaped;
    // Works byte by byte, so a space becomes %20 and a two-byte UTF-8 character two escapes. The
    // unsigned type keeps isalnum defined and the shifted index within 0 to 15.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            escaped += static_cast<char>(c);
        } else {
            escaped += {'%', hex[c >> 4], hex[c & 15]};
        }
    }
    return escaped;
}

nlohmann::json DecodeAnswer(const std::string& body) {
    return nlohmann::json::parse(Protocol::AnswerCodec::Decode(body).value());
}

} // namespace

LoadClient::LoadClient(int port, std::string secret, std::string packageName)
    : m_Secret(std::move(secret)), m_PackageName(std::move(packageName)), m_Http("127.0.0.1", port) {
    m_Http.set_keep_alive(true);
    m_Http.set_tcp_nodelay(true);
    m_Http.set_connection_timeout(5);
    m_Http.set_read_timeout(30);
}

bool LoadClient::Login(const std::string& deviceId) {
    // Dropped first, so the login is sent without an old token and the check below can only see a
    // new one.
    m_Token.clear();
    return Post("/v1/user/login", "device_id", deviceId) == 0 && !m_Token.empty();
}

int LoadClient::Post(const std::string& path, const std::string& recordField,
                     const std::string& recordValue) {
    // Sorted by name: the order the digest signs them in.
    Protocol::RequestSignature::Fields fields;
    if (!recordField.empty()) {
        fields[recordField] = recordValue;
    }
    fields["nonce"] = std::to_string(++m_Nonce);
    fields["t"] = std::to_string(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
    fields["package_name"] = m_PackageName;
    if (!m_Token.empty()) {
        fields["token"] = m_Token;
    }
    fields["version_code"] = "1";
    std::string body;
    for (const auto& [name, value] : fields) {
        body += (body.empty() ? "" : "&") + name + "=" + Escape(value);
    }
    // The digest covers the raw values, not their escaped forms, and is itself left out of what is
    // signed.
    body += "&digest=" + Protocol::RequestSignature::Digest(fields, m_Secret);

    const httplib::Result result = m_Http.Post(path.c_str(), body, "application/x-www-form-urlencoded");
    if (!result || result->status != 200) {
        return -1;
    }
    const nlohmann::json envelope = DecodeAnswer(result->body);
    if (path == "/v1/user/login" && envelope["code"] == 0) {
        m_Token = envelope["data"]["token"];
    }
    return envelope["code"];
}

} // namespace Tesselle::LoadTest
