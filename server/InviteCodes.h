#pragma once

#include "server/Connection.h"

#include <string>

namespace Tesselle::GameServer {

// Invite codes and gift card claim codes: random, upper case, without look-alike characters
// (no 0/O, 1/I/L), so a player can type one from a screenshot.
class InviteCodes {
public:
    static constexpr const char* Alphabet = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";

    // A code of `length` characters that no account has yet (inside the caller's transaction).
    static std::string Unused(Connection& connection, int length);
    // A gift card claim code: four groups of four, unused by any card.
    static std::string UnusedClaimCode(Connection& connection);
    // Upper-cases ASCII letters: codes (and country names) compare case-blind, so "ab3k9x"
    // finds "AB3K9X".
    static std::string UpperCase(std::string code);
};

} // namespace Tesselle::GameServer
