/*
 * Carries one request through a curl easy handle, from set-up to answer. The constructor turns the
 * request and its limits into options and registers the object itself as callback data, so it must
 * stay at one address. While the multi handle runs the transfer, the callbacks gather body bytes
 * and progress counts. TakeProgress turns those counts into a share once curl has returned, and
 * Finish, called once at the end, converts curl's result into a response.
 */
#include "engine/net/CurlTransfer.h"

#include <new>
#include <stdexcept>

namespace Engine {

namespace {

// CURLE_FILESIZE_EXCEEDED covers a body whose announced length is over the limit; one cut off in
// OnWrite is recognised by m_TooLarge instead.
HttpError Classify(CURLcode code) {
    switch (code) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return HttpError::CouldNotConnect;
    case CURLE_OPERATION_TIMEDOUT:
        return HttpError::TimedOut;
    case CURLE_FILESIZE_EXCEEDED:
        return HttpError::TooLarge;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return HttpError::Tls;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return HttpError::UrlRefused;
    default:
        return HttpError::Other;
    }
}

} // namespace

CurlTransfer::CurlTransfer(HttpRequest request, const std::string& url, bool direct, const HttpLimits& limits)
    : m_Easy(curl_easy_init()), m_Request(std::move(request)), m_MaxBodyBytes(limits.maxBodyBytes) {
    if (!m_Easy)
        throw std::bad_alloc();
    curl_easy_setopt(m_Easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(m_Easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(m_Easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_Easy, CURLOPT_ERRORBUFFER, m_ErrorBuffer);
    curl_easy_setopt(m_Easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Only this address went through HttpUrlPolicy; a 302 comes back as an ordinary response with
    // its own status.
    curl_easy_setopt(m_Easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(m_Easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(m_Easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_Request.caFile.empty()) {
        curl_easy_setopt(m_Easy, CURLOPT_CAINFO, m_Request.caFile.c_str());
        curl_easy_setopt(m_Easy, CURLOPT_CAPATH, nullptr);
    }
    if (direct)
        curl_easy_setopt(m_Easy, CURLOPT_PROXY, "");

    curl_easy_setopt(m_Easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeout.count()));
    curl_easy_setopt(m_Easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.requestTimeout.count()));
    curl_easy_setopt(m_Easy, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(limits.stallBytesPerSecond));
    curl_easy_setopt(m_Easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits.stallTime.count()));
    // Refuses early when the length is announced; OnWrite applies the same limit to the bytes that
    // arrive.
    curl_easy_setopt(m_Easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));

    curl_easy_setopt(m_Easy, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnWrite);
    curl_easy_setopt(m_Easy, CURLOPT_WRITEDATA, this);
    if (m_Request.onProgress) {
        curl_easy_setopt(m_Easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(m_Easy, CURLOPT_XFERINFOFUNCTION, &CurlTransfer::OnProgress);
        curl_easy_setopt(m_Easy, CURLOPT_XFERINFODATA, this);
    }

    if (m_Request.method == HttpMethod::Post) {
        curl_easy_setopt(m_Easy, CURLOPT_POST, 1L);
        // Not copied by curl: the body lives in m_Request as long as the handle.
        curl_easy_setopt(m_Easy, CURLOPT_POSTFIELDS, m_Request.body.data());
        // The explicit size lets the body hold zero bytes, which would otherwise end it early.
        curl_easy_setopt(m_Easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_Request.body.size()));
        // No "Expect: 100-continue" round trip before larger bodies.
        m_Headers = curl_slist_append(m_Headers, "Expect:");
        if (!m_Request.contentType.empty())
            m_Headers = curl_slist_append(m_Headers, ("Content-Type: " + m_Request.contentType).c_str());
        curl_easy_setopt(m_Easy, CURLOPT_HTTPHEADER, m_Headers);
    }
}

CurlTransfer::~CurlTransfer() {
    // The handle goes first because it still points at the header list, which curl does not copy.
    curl_easy_cleanup(m_Easy);
    curl_slist_free_all(m_Headers);
}

std::size_t CurlTransfer::OnWrite(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<CurlTransfer*>(self);
    std::size_t bytes = size * count;
    // A server that sends no length is stopped here, at the first byte over the limit.
    if (static_cast<std::int64_t>(transfer.m_Body.size() + bytes) > transfer.m_MaxBodyBytes) {
        // The error return makes curl fail with a general write error, which Classify would map to
        // Other; the flag keeps the real cause. With a limit of 10 and 8 bytes held, 2 more are
        // accepted but 3 are refused whole.
        transfer.m_TooLarge = true;
        return CURL_WRITEFUNC_ERROR;
    }
    transfer.m_Body.append(data, bytes);
    return bytes;
}

int CurlTransfer::OnProgress(void* self, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t,
                             curl_off_t) {
    // Inside curl: only note the numbers; the request's callback runs after curl returns.
    auto& transfer = *static_cast<CurlTransfer*>(self);
    transfer.m_Expected = downloadTotal;
    transfer.m_Received = downloaded;
    return 0;
}

std::optional<float> CurlTransfer::TakeProgress() {
    // curl reports a total of 0 while the length is unknown, so there is no share to compute.
    if (m_Expected <= 0)
        return std::nullopt;
    float progress = static_cast<float>(static_cast<double>(m_Received) / static_cast<double>(m_Expected));
    if (progress > 1)
        progress = 1;
    // Shares only rise: 50 of 200 bytes gives 0.25 once, and asking again without new bytes gives
    // nothing.
    if (progress <= m_ReportedProgress)
        return std::nullopt;
    m_ReportedProgress = progress;
    return progress;
}

HttpResponse CurlTransfer::Finish(CURLcode result) {
    HttpResponse response;
    curl_easy_getinfo(m_Easy, CURLINFO_RESPONSE_CODE, &response.status);
    // CURLE_OK means the exchange completed, so a 404 also lands here with its body. The move
    // empties m_Body.
    if (result == CURLE_OK) {
        response.body = std::move(m_Body);
        return response;
    }
    response.errorKind = m_TooLarge ? HttpError::TooLarge : Classify(result);
    if (response.errorKind == HttpError::TooLarge)
        response.error =
            "the answer is larger than the limit of " + std::to_string(m_MaxBodyBytes) + " bytes";
    else
        response.error = m_ErrorBuffer[0] ? m_ErrorBuffer : curl_easy_strerror(result);
    return response;
}

} // namespace Engine
