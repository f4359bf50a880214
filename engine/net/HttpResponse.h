#pragma once

#include <string>

namespace Engine {

// Why a request has no answer.
enum class HttpError {
    None,            // the server answered (with any status)
    UrlRefused,      // refused before connecting: not http(s), plain http to a non-loopback host, malformed
    CouldNotConnect, // no such host, connection refused, no route
    TimedOut,        // connect time-out, stall or whole-request time-out (the text says which)
    TooLarge,        // the answer body is over the limit
    Tls,             // the certificate did not verify, or the handshake failed
    Other,
};

// What a request came back with: the HTTP status, the body (bytes, also for an error status)
// and, when the transfer itself failed, the reason as text.
struct HttpResponse {
    long status = 0; // 0 when no answer arrived
    std::string body;
    HttpError errorKind = HttpError::None;
    std::string error; // empty when the server answered

    bool IsNetworkError() const { return errorKind != HttpError::None; }
    bool IsHttpError() const { return !IsNetworkError() && (status < 200 || status >= 300); }
    bool IsSuccess() const { return !IsNetworkError() && !IsHttpError(); }
};

} // namespace Engine
