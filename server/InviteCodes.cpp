/*
 * Draws random codes until the database holds no match, for invite codes in accounts and claim
 * codes in gift_cards. Nothing is reserved: a returned code stays free only until someone stores
 * it.
 */
#include "server/InviteCodes.h"

#include "engine/crypto/SecureRandom.h"

#include <algorithm>
#include <cctype>

namespace Tesselle::GameServer {

namespace {

// `sql` takes the code as its one parameter and must give a row exactly when that code is taken.
template <class Make> std::string UnusedIn(Connection& connection, const std::string& sql, Make make) {
    for (;;) {
        std::string code = make();
        if (!connection.Query(sql, code).Step()) {
            return code;
        }
    }
}

} // namespace

std::string InviteCodes::Unused(Connection& connection, int length) {
    return UnusedIn(connection, "SELECT 1 FROM accounts WHERE invite_code = ?", [length] {
        return Engine::SecureRandom::FromAlphabet(static_cast<std::size_t>(length), Alphabet);
    });
}

std::string InviteCodes::UnusedClaimCode(Connection& connection) {
    return UnusedIn(connection, "SELECT 1 FROM gift_cards WHERE claim_code = ?", [] {
        const std::string raw = Engine::SecureRandom::FromAlphabet(16, Alphabet);
        return raw.substr(0, 4) + '-' + raw.substr(4, 4) + '-' + raw.substr(8, 4) + '-' + raw.substr(12, 4);
    });
}

std::string InviteCodes::UpperCase(std::string code) {
    // The unsigned char parameter matters: std::toupper is undefined for negative char values.
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::toupper(c); });
    return code;
}

} // namespace Tesselle::GameServer
