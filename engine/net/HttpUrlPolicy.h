#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Which addresses a request may go to: https anywhere (certificates verified), plain http
// only to this machine (the embedded server), nothing else. The check runs on curl's own
// parse of the URL, and the request then uses that parsed form, so what was checked is what
// is connected to.
struct HttpUrlPolicy {
    struct Verdict {
        bool allowed = false;
        bool plainLoopback = false; // http to this machine: must not go through a proxy either
        std::string url;            // the normalised URL to request
        std::string refusal;        // why not, when not allowed
    };

    static Verdict Check(const std::string& url);
    // 127.0.0.0/8, ::1 (bracketed or not, also IPv4-mapped) and "localhost".
    static bool IsLoopbackHost(std::string_view host);
};

} // namespace Engine
