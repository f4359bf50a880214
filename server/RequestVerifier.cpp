#include "server/RequestVerifier.h"

#include "engine/crypto/ConstantTime.h"
#include "engine/crypto/Md5.h"

#include <charconv>
#include <cstdlib>

namespace Tesselle::GameServer {

RequestVerifier::RequestVerifier(const ServerConfig& config, std::string secret)
    : m_Config(config), m_Secret(std::move(secret)) {}

std::string RequestVerifier::Digest(const FormFields& fields, const std::string& secret) {
    std::string signedText;
    for (const auto& [name, value] : fields.All()) {
        if (name != "digest") {
            signedText += value;
        }
    }
    signedText += secret;
    return Engine::Md5::HexDigest(signedText);
}

std::optional<std::string> RequestVerifier::Refusal(const FormFields& fields, const std::string& path,
                                                    std::int64_t now) {
    for (const char* name : {"digest", "t", "package_name", "version_code"}) {
        if (!fields.Find(name)) {
            return std::string("missing field ") + name;
        }
    }
    const std::string& digest = *fields.Find("digest");
    if (!Engine::ConstantTime::Equals(Digest(fields, m_Secret), digest)) {
        return std::string("bad digest");
    }
    if (!m_Config.AcceptsPackage(*fields.Find("package_name"))) {
        return std::string("unknown package name");
    }
    const std::string& stampText = *fields.Find("t");
    std::int64_t stamp = 0;
    const auto [end, error] = std::from_chars(stampText.data(), stampText.data() + stampText.size(), stamp);
    const std::int64_t window = m_Config.File().request.time_window_seconds;
    if (error != std::errc() || end != stampText.data() + stampText.size() || stamp < now - window ||
        stamp > now + window) {
        return "stale time stamp: more than " + std::to_string(window) + " s away from the server clock";
    }
    // The digest does not cover the path, so one signed body may be valid on two endpoints;
    // each may take it once.
    if (!m_Replays.Accept(path + '\n' + digest, now, stamp + window)) {
        return std::string("replayed request");
    }
    return std::nullopt;
}

} // namespace Tesselle::GameServer
