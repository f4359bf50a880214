/*
 * Decides whether an address may be requested, working on curl's parse of it rather than on the
 * raw text. Check parses once, reads scheme and host back from that handle, and fills a verdict
 * with either a refusal text or the URL rebuilt from the same handle. IsLoopbackHost settles the
 * one case that depends on the host, plain http.
 */
#include "engine/net/HttpUrlPolicy.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <new>

namespace Engine {

namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// Copies one component out of the parsed URL, empty when curl has none; curl allocates the text,
// so it goes back through curl_free.
std::string Part(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text)
        return {};
    std::string out = text;
    curl_free(text);
    return out;
}

std::string Lower(std::string text) {
    // Taken as unsigned char because tolower is undefined for negative values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

bool HttpUrlPolicy::IsLoopbackHost(std::string_view host) {
    std::string name(host);
    // curl gives an IPv6 host with its brackets, which inet_pton rejects: "[::1]" becomes "::1".
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']')
        name = name.substr(1, name.size() - 2);
    if (Lower(name) == "localhost")
        return true;
    in_addr v4{};
    if (inet_pton(AF_INET, name.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, name.c_str(), &v6) == 1) {
        if (std::memcmp(&v6, &in6addr_loopback, sizeof v6) == 0)
            return true;
        return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
    }
    return false;
}

HttpUrlPolicy::Verdict HttpUrlPolicy::Check(const std::string& url) {
    Verdict verdict;
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed)
        throw std::bad_alloc();
    // The flag lets schemes unknown to curl parse, so they reach the refusal that names the
    // scheme.
    CURLUcode code = curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME);
    if (code != CURLUE_OK) {
        verdict.refusal = "malformed address '" + url + "': " + curl_url_strerror(code);
        return verdict;
    }
    std::string scheme = Lower(Part(parsed.get(), CURLUPART_SCHEME));
    std::string host = Part(parsed.get(), CURLUPART_HOST);
    if (scheme == "http" && !IsLoopbackHost(host)) {
        verdict.refusal = "plain http is allowed only to this machine (127.0.0.1, ::1, localhost), not to '" +
                          host + "': use https";
        return verdict;
    }
    if (scheme != "http" && scheme != "https") {
        verdict.refusal = "only http and https addresses can be requested, not '" + scheme + ":'";
        return verdict;
    }
    verdict.allowed = true;
    verdict.plainLoopback = scheme == "http";
    verdict.url = Part(parsed.get(), CURLUPART_URL);
    return verdict;
}

} // namespace Engine
