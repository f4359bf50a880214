#pragma once

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

#include <curl/curl.h>

#include <cstdint>
#include <optional>
#include <string>

namespace Engine {

// One request as a curl easy handle: its options (verification on, no redirects, the
// limits), the body it collects, and the response it becomes. It does not run by itself:
// the HttpClient's multi handle drives it.
class CurlTransfer {
public:
    // `url` is the request's address as HttpUrlPolicy normalised it; `direct` bypasses proxies.
    CurlTransfer(HttpRequest request, const std::string& url, bool direct, const HttpLimits& limits);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    CURL* Easy() const { return m_Easy; }
    const HttpRequest& Request() const { return m_Request; }

    // The share received when it changed since the last call (only when progress is wanted).
    std::optional<float> TakeProgress();
    float ReportedProgress() const { return m_ReportedProgress; }

    // What the finished transfer amounts to.
    HttpResponse Finish(CURLcode result);

private:
    static std::size_t OnWrite(char* data, std::size_t size, std::size_t count, void* self);
    static int OnProgress(void* self, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t,
                          curl_off_t);

    CURL* m_Easy;
    curl_slist* m_Headers = nullptr;
    HttpRequest m_Request;
    std::int64_t m_MaxBodyBytes;
    std::string m_Body;
    bool m_TooLarge = false;
    curl_off_t m_Expected = 0;
    curl_off_t m_Received = 0;
    float m_ReportedProgress = 0;
    char m_ErrorBuffer[CURL_ERROR_SIZE] = {};
};

} // namespace Engine
