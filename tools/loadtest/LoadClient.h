#pragma once

#include <httplib.h>

#include <cstdint>
#include <string>

namespace Tesselle::LoadTest {

// One player of the load: its own connection (kept alive) and login, signing as the game does.
class LoadClient {
public:
    LoadClient(int port, std::string secret, std::string packageName);

    // Logs in with `deviceId`; false when the server refuses.
    bool Login(const std::string& deviceId);
    // One signed request; returns the envelope's code, or -1 for a transport or HTTP failure.
    int Post(const std::string& path, const std::string& recordField = "",
             const std::string& recordValue = "");

private:
    std::string m_Secret;
    std::string m_PackageName;
    std::string m_Token;
    // Makes every request unique (the server signs and ignores unknown fields), so a player
    // that passes levels faster than once a second is not taken for a replay.
    std::uint64_t m_Nonce = 0;
    httplib::Client m_Http;
};

} // namespace Tesselle::LoadTest
