#include "engine/net/HttpClient.h"

#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/net/CurlTransfer.h"
#include "engine/net/HttpUrlPolicy.h"
#include "engine/task/TaskCompletionSource.h"

#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace Engine {

namespace {

// curl's global set-up is once per process and must come before any transfer.
void InitializeCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("cannot initialise libcurl");
    });
}

void Report(const std::function<void(float)>& onProgress, float progress) {
    // A failing progress display must not take the other transfers of the frame down with it.
    try {
        onProgress(progress);
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

} // namespace

// The multi handle and the transfers on it. Shared with the waiting requests' guards, which
// must find it gone rather than dangling when the client dies first.
class HttpClient::Transfers {
public:
    explicit Transfers(MainLoop& loop) : m_Loop(loop) {
        InitializeCurlOnce();
        m_Multi = curl_multi_init();
        if (!m_Multi)
            throw std::runtime_error("cannot create a curl multi handle");
        m_Handler = m_Loop.AddPhaseHandler(FramePhase::Input, [this] { Poll(); });
    }

    ~Transfers() {
        m_Loop.RemovePhaseHandler(m_Handler);
        // Their tasks never finish; the frames waiting on them are destroyed by their owners.
        for (auto& [id, pending] : m_Pending)
            curl_multi_remove_handle(m_Multi, pending.transfer->Easy());
        m_Pending.clear();
        curl_multi_cleanup(m_Multi);
    }

    Transfers(const Transfers&) = delete;
    Transfers& operator=(const Transfers&) = delete;

    std::uint64_t Start(HttpRequest request, const HttpUrlPolicy::Verdict& verdict, CancellationToken token,
                        TaskCompletionSource<HttpResponse> done) {
        HttpLimits limits = request.limits.value_or(m_Limits);
        auto transfer =
            std::make_unique<CurlTransfer>(std::move(request), verdict.url, verdict.plainLoopback, limits);
        if (CURLMcode code = curl_multi_add_handle(m_Multi, transfer->Easy()); code != CURLM_OK)
            throw std::runtime_error(std::string("cannot start a transfer: ") + curl_multi_strerror(code));
        std::uint64_t id = m_NextId++;
        m_Pending.emplace(id, Pending{std::move(transfer), std::move(token), std::move(done)});
        return id;
    }

    void Abort(std::uint64_t id) {
        if (auto it = m_Pending.find(id); it != m_Pending.end())
            Remove(it);
    }

    std::size_t Count() const { return m_Pending.size(); }
    const HttpLimits& Limits() const { return m_Limits; }
    void SetLimits(const HttpLimits& limits) { m_Limits = limits; }

private:
    struct Pending {
        std::unique_ptr<CurlTransfer> transfer;
        CancellationToken token;
        TaskCompletionSource<HttpResponse> done;
    };
    // A transfer taken off the multi handle, to be completed once curl is out of the way.
    struct Ended {
        TaskCompletionSource<HttpResponse> done;
        bool canceled;
        HttpResponse response;
        std::function<void(float)> onProgress;
        bool progressComplete;
    };
    using Iterator = std::map<std::uint64_t, Pending>::iterator;

    Iterator Remove(Iterator it) {
        curl_multi_remove_handle(m_Multi, it->second.transfer->Easy());
        return m_Pending.erase(it);
    }

    // `response` is ignored for a cancelled transfer.
    Ended TakeEnded(Iterator it, bool canceled, HttpResponse response) {
        const CurlTransfer& transfer = *it->second.transfer;
        return Ended{std::move(it->second.done), canceled, std::move(response), transfer.Request().onProgress,
                     transfer.ReportedProgress() >= 1};
    }

    void Poll() {
        if (m_Pending.empty())
            return;
        std::vector<Ended> ended = TakeCanceled();
        PerformAndTakeFinished(ended);
        ReportProgress();
        for (Ended& end : ended)
            Complete(end);
    }

    // Takes off the transfers whose requests were cancelled.
    std::vector<Ended> TakeCanceled() {
        std::vector<Ended> ended;
        for (auto it = m_Pending.begin(); it != m_Pending.end();) {
            if (it->second.token.IsCancellationRequested()) {
                ended.push_back(TakeEnded(it, true, {}));
                it = Remove(it);
            } else {
                ++it;
            }
        }
        return ended;
    }

    // Lets curl move every transfer on, and adds those it finished to `ended`.
    void PerformAndTakeFinished(std::vector<Ended>& ended) {
        int running = 0;
        if (CURLMcode code = curl_multi_perform(m_Multi, &running); code != CURLM_OK)
            Log::Error(std::string("http: ") + curl_multi_strerror(code));
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(m_Multi, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            auto it = std::find_if(m_Pending.begin(), m_Pending.end(), [message](const auto& entry) {
                return entry.second.transfer->Easy() == message->easy_handle;
            });
            if (it == m_Pending.end())
                continue;
            HttpResponse response = it->second.transfer->Finish(message->data.result);
            ended.push_back(TakeEnded(it, false, std::move(response)));
            Remove(it);
        }
    }

    void ReportProgress() {
        // Callbacks run after curl has returned, and may start or abort requests: look each
        // transfer up again rather than holding on to the map.
        std::vector<std::pair<std::uint64_t, float>> progress;
        for (auto& [id, pending] : m_Pending)
            if (auto share = pending.transfer->TakeProgress())
                progress.emplace_back(id, *share);
        for (auto [id, share] : progress)
            if (auto it = m_Pending.find(id); it != m_Pending.end()) {
                std::function<void(float)> onProgress = it->second.transfer->Request().onProgress;
                Report(onProgress, share);
            }
    }

    // Finishes an ended transfer's task, after the report of a whole body that a success
    // still owes its progress display.
    static void Complete(Ended& end) {
        if (end.canceled) {
            end.done.TrySetCanceled();
            return;
        }
        if (end.onProgress && end.response.IsSuccess() && !end.progressComplete)
            Report(end.onProgress, 1);
        end.done.TrySetResult(std::move(end.response));
    }

    MainLoop& m_Loop;
    MainLoop::HandlerId m_Handler = 0;
    CURLM* m_Multi = nullptr;
    std::map<std::uint64_t, Pending> m_Pending;
    std::uint64_t m_NextId = 1;
    HttpLimits m_Limits;
};

// Lives in a request's coroutine frame: when the frame dies before its transfer ended (the
// task was dropped), the transfer is aborted and its callbacks never run.
class HttpClient::AbortGuard {
public:
    AbortGuard(const std::shared_ptr<Transfers>& transfers, std::uint64_t id)
        : m_Transfers(transfers), m_Id(id) {}
    ~AbortGuard() {
        if (auto transfers = m_Transfers.lock())
            transfers->Abort(m_Id);
    }
    AbortGuard(const AbortGuard&) = delete;
    AbortGuard& operator=(const AbortGuard&) = delete;

private:
    std::weak_ptr<Transfers> m_Transfers;
    std::uint64_t m_Id;
};

HttpClient::HttpClient(MainLoop& loop) : m_Transfers(std::make_shared<Transfers>(loop)) {}

HttpClient::~HttpClient() = default;

const HttpLimits& HttpClient::Limits() const {
    return m_Transfers->Limits();
}

void HttpClient::SetLimits(const HttpLimits& limits) {
    if (limits.connectTimeout.count() < 0 || limits.stallBytesPerSecond < 0 || limits.stallTime.count() < 0 ||
        limits.requestTimeout.count() < 0 || limits.maxBodyBytes < 0)
        throw std::invalid_argument("http limits cannot be negative");
    m_Transfers->SetLimits(limits);
}

std::size_t HttpClient::ActiveCount() const {
    return m_Transfers->Count();
}

Task<HttpResponse> HttpClient::Get(std::string url, CancellationToken token) {
    HttpRequest request;
    request.url = std::move(url);
    return Send(std::move(request), std::move(token));
}

Task<HttpResponse> HttpClient::PostForm(std::string url, HttpForm form, CancellationToken token) {
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = std::move(url);
    request.body = form.Encode();
    return Send(std::move(request), std::move(token));
}

Task<HttpResponse> HttpClient::Download(std::string url, std::function<void(float)> onProgress,
                                        CancellationToken token) {
    HttpRequest request;
    request.url = std::move(url);
    request.onProgress = std::move(onProgress);
    return Send(std::move(request), std::move(token));
}

Task<HttpResponse> HttpClient::Send(HttpRequest request, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    HttpUrlPolicy::Verdict verdict = HttpUrlPolicy::Check(request.url);
    if (!verdict.allowed) {
        HttpResponse refused;
        refused.errorKind = HttpError::UrlRefused;
        refused.error = verdict.refusal;
        co_return refused;
    }
    TaskCompletionSource<HttpResponse> done;
    AbortGuard guard(m_Transfers, m_Transfers->Start(std::move(request), verdict, token, done));
    Task<HttpResponse> finished = done.GetTask();
    HttpResponse response = co_await finished;
    co_return response;
}

} // namespace Engine
