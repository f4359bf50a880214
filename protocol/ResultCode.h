#pragma once

namespace Tesselle::Protocol {

// The result codes of the game API's envelope. The game acts on 0, 400, 1001 and 1004-1014 and
// treats any other code as a plain failure; 1002, 1003, 1009, 1015 and 1016 are the server's own
// reasons. Unscoped, so that a code compares with the int an answer carries.
enum ResultCode : int {
    Success = 0,
    Forbidden = 400,     // bad digest, unknown package, stale time stamp, body too large, replay
    LoginInvalid = 1001, // missing, unknown or removed login; empty device id
    InvalidField = 1002, // a record field is missing or malformed
    UnknownItem = 1003,  // no shop item, gift card or withdrawal amount with that id
    InviteCodeNotFound = 1004,
    InviteCodeExpired = 1005,
    InviteSelf = 1006,
    InviteNeedsBinding = 1007,
    InviterNeedsBinding = 1008,
    NotEnoughEnergy = 1009,
    AccountAlreadyBound = 1010,
    WithdrawOncePerDay = 1011,
    WithdrawCashShort = 1012, // also the shop's and the gift cards' "not enough cash"
    WithdrawNewUserOnly = 1013,
    WithdrawTaskUnfinished = 1014,
    NotBound = 1015,   // a withdrawal before a payment account is bound
    NotAllowed = 1016, // a reward the server's tables do not allow now (amount, pace, limit)
};

} // namespace Tesselle::Protocol
