#pragma once

#include "server/Connection.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tesselle::GameServer {

// One ordered gift card as the operator sees it.
struct GiftCardOrder {
    std::int64_t id = 0;
    std::int64_t accountId = 0;
    std::string cardName;
    std::int64_t valueCents = 0;
    std::string name;
    std::string email;
    std::int64_t orderedAt = 0;
    bool issued = false;
    std::string claimCode;
};

// The ordered cards: pending until issued with a claim code, by the server after a delay or by
// the operator by hand (with the card provider's code).
class GiftCards {
public:
    static constexpr int Pending = 0;
    static constexpr int Issued = 1;
    static constexpr std::size_t MaxClaimCodeLength = 64;

    // Oldest first; only the pending ones when asked.
    static std::vector<GiftCardOrder> List(Connection& connection, bool pendingOnly);
    // Issues one pending card with `code`, or with a code of our own when it is empty. Gives the
    // code, or nothing when no pending card has that id.
    static std::optional<std::string> Issue(Connection& connection, std::int64_t id, std::string code,
                                            std::int64_t now);
    // Issues this account's cards that have waited `delaySeconds`.
    static void IssueDue(Connection& connection, std::int64_t accountId, std::int64_t now,
                         std::int64_t delaySeconds);
};

} // namespace Tesselle::GameServer
