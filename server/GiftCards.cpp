/*
 * Moves rows of gift_cards from pending to issued and reads them back as orders. One UPDATE sets
 * the status, the claim code and the issue time together. IssueDue finds the due ids of an account
 * and passes each to Issue with an empty code, which makes Issue draw one. No transaction is begun
 * here, so the checks and the update that follows them hold together only inside one the caller
 * has begun.
 */
#include "server/GiftCards.h"

#include "server/InviteCodes.h"

#include <stdexcept>

namespace Tesselle::GameServer {

std::vector<GiftCardOrder> GiftCards::List(Connection& connection, bool pendingOnly) {
    std::vector<GiftCardOrder> orders;
    // Every status is at least the pending one.
    const std::string which = pendingOnly ? "status = ?" : "status >= ?";
    Statement rows = connection.Query("SELECT id, account_id, card_name, value_cents, name, email, "
                                      "ordered_at, status, COALESCE(claim_code, '') "
                                      "FROM gift_cards WHERE " +
                                          which + " ORDER BY id",
                                      Pending);
    while (rows.Step()) {
        // GiftCardOrder is filled by position, so the column order of the SELECT must follow the
        // order of its fields.
        orders.push_back({rows.Int(0), rows.Int(1), rows.Text(2), rows.Int(3), rows.Text(4), rows.Text(5),
                          rows.Int(6), rows.Int(7) == Issued, rows.Text(8)});
    }
    return orders;
}

std::optional<std::string> GiftCards::Issue(Connection& connection, std::int64_t id, std::string code,
                                            std::int64_t now) {
    if (code.size() > MaxClaimCodeLength) {
        throw std::invalid_argument("a claim code is at most 64 characters");
    }
    // A drawn code has already been looked up in gift_cards, while a given one is looked up here.
    // That lookup includes the card itself, so giving an issued card its own code again throws
    // instead of returning nothing.
    if (code.empty()) {
        code = InviteCodes::UnusedClaimCode(connection);
    } else {
        Statement taken = connection.Query("SELECT 1 FROM gift_cards WHERE claim_code = ?", code);
        if (taken.Step()) {
            throw std::invalid_argument("that claim code belongs to another card");
        }
    }
    // Only a pending card changes: issuing twice never replaces a code the player may have used.
    Statement pending = connection.Query("SELECT 1 FROM gift_cards WHERE id = ? AND status = ?", id, Pending);
    if (!pending.Step()) {
        return std::nullopt;
    }
    connection
        .Query("UPDATE gift_cards SET status = ?, claim_code = ?, issued_at = ? WHERE id = ? AND status = ?",
               Issued, code, now, id, Pending)
        .Run();
    return code;
}

void GiftCards::IssueDue(Connection& connection, std::int64_t accountId, std::int64_t now,
                         std::int64_t delaySeconds) {
    // The ids are collected first, so the SELECT is finished and its statement gone before Issue
    // updates the same table. With a delay of 60, a card ordered at 1000 is due from 1060 on.
    std::vector<std::int64_t> due;
    {
        Statement pending = connection.Query(
            "SELECT id FROM gift_cards WHERE account_id = ? AND status = ? AND ordered_at + ? <= ?",
            accountId, Pending, delaySeconds, now);
        while (pending.Step()) {
            due.push_back(pending.Int(0));
        }
    }
    for (const std::int64_t card : due) {
        Issue(connection, card, "", now);
    }
}

} // namespace Tesselle::GameServer
