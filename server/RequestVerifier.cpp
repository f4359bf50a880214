/*
 * Decides whether a signed form request may go on, then reserves it against repetition. Refusal
 * comes first: ReserveOnce, Release and the helpers dereference fields whose presence it has
 * checked. A changing request is then reserved under its path and digest, and released if it took
 * no effect.
 */
#include "server/RequestVerifier.h"

#include "protocol/RequestSignature.h"

#include <charconv>

namespace Tesselle::GameServer {

RequestVerifier::RequestVerifier(const ServerConfig& config, std::string secret, Database& db)
    : m_Config(config), m_Secret(std::move(secret)), m_Replays(db) {}

std::optional<std::string> RequestVerifier::Refusal(const FormFields& fields, std::int64_t now) const {
    // Must stay first, since the lookups below dereference Find's result unchecked.
    for (const char* name : {"digest", "t", "package_name", "version_code"}) {
        if (!fields.Find(name)) {
            return std::string("missing field ") + name;
        }
    }
    if (!Protocol::RequestSignature::Verify(fields.All(), m_Secret)) {
        return std::string("bad digest");
    }
    if (!m_Config.AcceptsPackage(*fields.Find("package_name"))) {
        return std::string("unknown package name");
    }
    const std::optional<std::int64_t> stamp = Stamp(fields);
    const std::int64_t window = m_Config.File().request.time_window_seconds;
    // Both ends are inclusive: with a window of 300 and now = 1000, stamps 700 to 1300 pass.
    if (!stamp || *stamp < now - window || *stamp > now + window) {
        return "stale time stamp: more than " + std::to_string(window) + " s away from the server clock";
    }
    return std::nullopt;
}

// Needs field `t` to be present. The whole text must be one number: "12x" stops early, and an
// empty or overflowing text sets the error.
std::optional<std::int64_t> RequestVerifier::Stamp(const FormFields& fields) {
    const std::string& text = *fields.Find("t");
    std::int64_t stamp = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), stamp);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return stamp;
}

// Call after Refusal returned nothing, or Stamp may be empty here. Stamp plus window is the last
// second in which Refusal accepts a copy, and Reserve still blocks in that second.
bool RequestVerifier::ReserveOnce(const FormFields& fields, const std::string& path, std::int64_t now) {
    return m_Replays.Reserve(ReplayKey(fields, path), now,
                             *Stamp(fields) + m_Config.File().request.time_window_seconds);
}

void RequestVerifier::Release(const FormFields& fields, const std::string& path) {
    m_Replays.Release(ReplayKey(fields, path));
}

std::string RequestVerifier::ReplayKey(const FormFields& fields, const std::string& path) {
    // The digest does not cover the path, so one signed body may be valid on two endpoints (the
    // game sends identical empty records to several in the same second); each takes it once.
    return path + '\n' + *fields.Find("digest");
}

} // namespace Tesselle::GameServer
