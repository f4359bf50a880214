/*
 * Serves the tool shop and the gift cards, with prices and items taken from the server config and
 * balances kept in the database. Register ties five paths to the handlers. The two buying handlers
 * look up the item and its price first, then check the balance, take the cash and build the reply
 * inside one write transaction. RedeemGiftCard also stores an order row, which GiftCardHistory
 * later reads back. Refusals such as an unknown id or too little cash come back as failed replies,
 * while a bad name or e-mail throws FieldError.
 */
#include "server/ShopEndpoints.h"

#include "server/Accounts.h"
#include "server/FieldError.h"
#include "server/GiftCards.h"
#include "server/InviteCodes.h"

#include <algorithm>
#include <vector>

namespace Tesselle::GameServer {

namespace {

// The simplest shape that a mail system could deliver to; the game checks nothing.
bool LooksLikeEmail(const std::string& email) {
    // Wants exactly one '@' with at least one character on each side. "a@b" passes (at = 1, and 2
    // < 3); "@b", "a@" and "a@b@c" do not.
    const std::size_t at = email.find('@');
    return at != std::string::npos && at > 0 && at + 1 < email.size() &&
           email.find('@', at + 1) == std::string::npos;
}

} // namespace

// The handlers capture `this`, so this object, and the config and database it refers to, must live
// as long as the table can call them.
void ShopEndpoints::Register(EndpointTable& table) {
    table.Add("/v1/shop/cash/rewards", Login::Required, Effect::ReadOnly,
              [this](const ApiRequest& r) { return ShopItems(r); });
    table.Add("/v1/shop/cash/buy", Login::Required, Effect::Writes,
              [this](const ApiRequest& r) { return BuyShopItem(r); });
    table.Add("/v1/redeem/cash/list", Login::Required, Effect::ReadOnly,
              [this](const ApiRequest& r) { return GiftCards(r); });
    table.Add("/v1/redeem/cash", Login::Required, Effect::Writes,
              [this](const ApiRequest& r) { return RedeemGiftCard(r); });
    table.Add("/v1/redeem/cash/record", Login::Required, Effect::ReadOnly,
              [this](const ApiRequest& r) { return GiftCardHistory(r); });
}

ApiReply ShopEndpoints::ShopItems(const ApiRequest&) {
    // Sends the configured shop section as it stands, without looking at the account or the
    // database.
    return ApiReply::Ok(m_Config.File().shop);
}

ApiReply ShopEndpoints::BuyShopItem(const ApiRequest& request) {
    const int id = request.fields.Int("reward_id");
    const Protocol::ShopItemInfo* item = m_Config.FindShopItem(id);
    if (!item) {
        return ApiReply::Fail(Protocol::ResultCode::UnknownItem, "no shop item " + std::to_string(id));
    }
    const Cents price = ServerConfig::PriceOf(*item);
    return m_Db.Write([&](Connection& connection) {
        // The balance is loaded inside the write transaction, so the check and the debit work on
        // the same figure. A balance equal to the price is enough: 300 cents buy an item of 300
        // and leave 0.
        const AccountRecord account = Accounts::Load(connection, request.accountId);
        if (account.cash < price) {
            return ApiReply::Fail(Protocol::ResultCode::WithdrawCashShort, "现金不足");
        }
        // The negative price makes this a debit. The balance it returns goes into the reply, so no
        // second load is needed.
        const Cents cash = Accounts::ChangeCash(connection, account.id, -price, request.now, "shop",
                                                "item " + std::to_string(item->id));
        return ApiReply::Ok(
            Protocol::ShopItemBuyResponse{Money::ToFloat(cash), item->id, item->type, item->count});
    });
}

ApiReply ShopEndpoints::GiftCards(const ApiRequest& request) {
    const std::string country = InviteCodes::UpperCase(request.fields.Text("country", 16));
    std::vector<Protocol::CashRedeemItemInfo> cards;
    for (const GiftCardOffer& offer : m_Config.File().gift_cards.cards) {
        // An offer without a country is shown to everyone. Otherwise both sides are upper-cased
        // before comparing, so "de" in the config matches "DE" in the request.
        if (offer.country.empty() || InviteCodes::UpperCase(offer.country) == country) {
            cards.push_back({offer.id, offer.name, offer.value, offer.price_type, offer.price, offer.describe,
                             offer.link, offer.type});
        }
    }
    return ApiReply::Ok(cards);
}

ApiReply ShopEndpoints::RedeemGiftCard(const ApiRequest& request) {
    const int id = request.fields.Int("reward_id");
    const std::string& name = request.fields.Text("name", 100);
    const std::string& email = request.fields.Text("email", 254);
    if (name.empty() || !LooksLikeEmail(email)) {
        throw FieldError("a gift card needs a name and an e-mail address");
    }
    const GiftCardOffer* card = m_Config.FindGiftCard(id);
    if (!card) {
        return ApiReply::Fail(Protocol::ResultCode::UnknownItem, "no gift card " + std::to_string(id));
    }
    const Cents price = ServerConfig::PriceOf(*card);
    // The minimum balance decides who may redeem, but only the price is taken. With a price of 500
    // cents and a minimum of 2000, a balance of 1500 is refused, while one of 2000 passes and
    // keeps 1500.
    const Cents needed = std::max(price, m_Config.GiftCardMinBalance());
    return m_Db.Write([&](Connection& connection) {
        const AccountRecord account = Accounts::Load(connection, request.accountId);
        if (account.cash < needed) {
            return ApiReply::Fail(Protocol::ResultCode::WithdrawCashShort, "现金不足");
        }
        const Cents cash = Accounts::ChangeCash(connection, account.id, -price, request.now, "gift_card",
                                                "card " + std::to_string(card->id));
        // The order copies the card's name, link, type, value and price, so the history still
        // shows what was ordered after the config changes. It is written in the same transaction
        // as the debit, with the status GiftCards::Pending.
        connection
            .Query(
                "INSERT INTO gift_cards (account_id, card_id, card_name, card_link, card_type, name, email, "
                "value_cents, price_cents, ordered_at, status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                account.id, card->id, card->name, card->link, card->type, name, email,
                Money::FromConfig(card->value, "gift card value"), price, request.now, GiftCards::Pending)
            .Run();
        return ApiReply::Ok(Protocol::CashRedeemResponse{Money::ToFloat(cash)});
    });
}

ApiReply ShopEndpoints::GiftCardHistory(const ApiRequest& request) {
    // IssueDue runs before the select in the same write transaction, so the list already shows
    // what it did for this account.
    return m_Db.Write([&](Connection& connection) {
        GiftCards::IssueDue(connection, request.accountId, request.now,
                            m_Config.File().gift_cards.issue_after_seconds);
        std::vector<Protocol::CashRedeemHistoryItemData> history;
        Statement rows = connection.Query(
            "SELECT card_id, COALESCE(claim_code, ''), card_name, value_cents, card_link, card_type, status "
            "FROM gift_cards WHERE account_id = ? ORDER BY id DESC",
            request.accountId);
        // Columns count from 0 in the order of the select list, so a change there must be matched
        // here. A card without a claim code yields an empty string through COALESCE.
        while (rows.Step()) {
            history.push_back({static_cast<int>(rows.Int(0)), rows.Text(1), rows.Text(2),
                               Money::ToFloat(rows.Int(3)), rows.Text(4), static_cast<int>(rows.Int(5)),
                               static_cast<int>(rows.Int(6))});
        }
        return ApiReply::Ok(history);
    });
}

} // namespace Tesselle::GameServer
