#pragma once

// The result codes of the game API's envelope that the game acts on. Any other code is a
// plain failure for the caller that receives it.
namespace Tesselle::Server::ResultCode {

inline constexpr int Success = 0;
inline constexpr int Forbidden = 400; // the pipeline turns it into ForbiddenException
inline constexpr int LoginInvalid = 1001;
inline constexpr int InviteCodeNotFound = 1004;
inline constexpr int InviteCodeExpired = 1005;
inline constexpr int InviteSelf = 1006;
inline constexpr int InviteNeedsBinding = 1007;
inline constexpr int InviterNeedsBinding = 1008;
inline constexpr int AccountAlreadyBound = 1010;
inline constexpr int WithdrawOncePerDay = 1011;
inline constexpr int WithdrawCashShort = 1012;
inline constexpr int WithdrawNewUserOnly = 1013;
inline constexpr int WithdrawTaskUnfinished = 1014;

} // namespace Tesselle::Server::ResultCode
