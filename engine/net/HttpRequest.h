#pragma once

#include "engine/net/HttpLimits.h"

#include <functional>
#include <optional>
#include <string>

namespace Engine {

enum class HttpMethod { Get, Post };

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::string body;        // POST only
    std::string contentType; // POST only; empty means a URL-encoded form
    // Called on the main thread between frames' transfers with the share received, 0 to 1;
    // stays 0 while the server has not said how long the answer is, and ends at 1.
    std::function<void(float)> onProgress;
    // This request's own limits instead of the client's.
    std::optional<HttpLimits> limits;
    // A PEM file of the certificate authorities to trust for https, in place of the system's
    // store (a private CA); empty: the system's. Certificates are verified either way.
    std::string caFile;
};

} // namespace Engine
