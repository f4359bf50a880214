#pragma once

#include "engine/net/HttpForm.h"
#include "engine/net/HttpLimits.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Task.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace Engine {

class MainLoop;

// The per-loop HTTP client. Every transfer runs on one curl multi handle that is driven once
// per frame in the input phase, on the main thread, without waiting: a frame never blocks on
// the network. Each request is a task that completes with the status, the body and, when the
// transfer failed, the error (see HttpResponse); a refused address completes the same way,
// before anything is sent. Cancelling the token ends the task with OperationCanceledException
// and aborts the transfer; so does destroying the task while it waits.
//
// On the virtual clock frames run as fast as the machine allows, so a wait for the network is
// many frames long: bound such waits by real time, not by frames.
class HttpClient {
public:
    explicit HttpClient(MainLoop& loop);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    const HttpLimits& Limits() const;
    // For requests made from now on. Throws std::invalid_argument for negative values.
    void SetLimits(const HttpLimits& limits);

    Task<HttpResponse> Get(std::string url, CancellationToken token = {});
    Task<HttpResponse> PostForm(std::string url, HttpForm form, CancellationToken token = {});
    // A GET of bytes that reports the share received as it goes.
    Task<HttpResponse> Download(std::string url, std::function<void(float)> onProgress,
                                CancellationToken token = {});
    Task<HttpResponse> Send(HttpRequest request, CancellationToken token = {});

    // Transfers started and not yet finished.
    std::size_t ActiveCount() const;

private:
    class Transfers;
    class AbortGuard;
    std::shared_ptr<Transfers> m_Transfers;
};

} // namespace Engine
