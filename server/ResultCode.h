#pragma once

namespace Tesselle::GameServer {

// Result codes of the game API envelope. 0, 400, 1001 and 1004-1014 are the ones the game
// interprets; the others are this server's own and the game treats them as plain failures.
enum class ResultCode : int {
    Ok = 0,
    Refused = 400,       // bad digest, unknown package, stale time stamp, body too large, replay
    LoginInvalid = 1001, // missing, unknown or removed login; empty device id
    InvalidField = 1002, // a record field is missing or malformed
    UnknownItem = 1003,  // no shop item, gift card or withdrawal amount with that id
    InviteCodeUnknown = 1004,
    InviteCodeExpired = 1005,
    InviteSelf = 1006,
    InviteeNotBound = 1007,
    InviterNotBound = 1008,
    NotEnoughEnergy = 1009,
    AccountTaken = 1010,
    OncePerDay = 1011,
    NotEnoughCash = 1012,
    NewUserOnly = 1013,
    TaskIncomplete = 1014,
    NotBound = 1015,   // a withdrawal before a payment account is bound
    NotAllowed = 1016, // a reward the server's tables do not allow now (amount, pace, limit)
};

} // namespace Tesselle::GameServer
