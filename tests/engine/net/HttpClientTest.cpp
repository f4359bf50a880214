/*
 * Runs HttpClient against servers on this machine and checks the HttpResponse, progress reports
 * and number of active transfers that result. Routes supplies the answers of a working server,
 * while SilentListener gives URLs whose requests stay pending, for the timeout, cancellation and
 * lifetime tests. A request advances while the main loop runs frames, so Await keeps running them
 * until the task completes. Servers, listeners and captured variables are declared before the
 * tasks that use them, so they outlive those tasks.
 */
#include "SelfSignedCertificate.h"
#include "TestHttpServer.h"

#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/net/HttpClient.h"
#include "engine/task/CancellationTokenSource.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
namespace {

void Routes(httplib::Server& server) {
    // Returns the raw body as well as the decoded fields, so one answer shows both what the client
    // sent and what a server makes of it.
    server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
        std::string text = request.get_header_value("Content-Type") + "\n" + request.body + "\n";
        for (const auto& [name, value] : request.params)
            text += name + "=[" + value + "]\n";
        response.set_content(text, "text/plain");
    });
    server.Get("/ok", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("hello", "text/plain");
    });
    server.Get("/status/500", [](const httplib::Request&, httplib::Response& response) {
        response.status = 500;
        response.set_content("server fell over", "text/plain");
    });
    // A client that followed this would end up with the body "hello", which is how the redirect
    // test would notice.
    server.Get("/redirect",
               [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/ok"); });
    // n bytes with a Content-Length, or chunked so that the size is known only at the end.
    server.Get("/bytes", [](const httplib::Request& request, httplib::Response& response) {
        std::size_t size = std::stoul(request.get_param_value("n"));
        if (request.has_param("chunked")) {
            // The provider is called again and again until it signals the end, so the lambda is
            // mutable and counts what it has sent. For n=5000 it writes 4096 bytes, then 904.
            response.set_chunked_content_provider(
                "application/octet-stream",
                [size, sent = std::size_t{0}](std::size_t, httplib::DataSink& sink) mutable {
                    std::size_t piece = std::min<std::size_t>(4096, size - sent);
                    sink.write(std::string(piece, 'x').data(), piece);
                    sent += piece;
                    // Without done() the server would keep asking for data, and the client would
                    // never see the body end.
                    if (sent == size)
                        sink.done();
                    return true;
                });
        } else {
            response.set_content(std::string(size, 'x'), "application/octet-stream");
        }
    });
}

class HttpClientTest : public ::testing::Test {
protected:
    // Real frames: the server's threads answer in real time. Ten seconds bound every wait.
    HttpResponse Await(Task<HttpResponse>& task) {
        // A request that hangs becomes a thrown error, and so a failed test, instead of blocking
        // the whole run.
        if (!m_Loop.RunUntil([&] { return task.IsCompleted(); }, 600))
            throw std::runtime_error("the request was still running after 600 frames");
        return task.GetResult();
    }

    // Changes a copy of the current limits and writes it back, so limits the callback leaves alone
    // keep their values. The parameter is a plain function pointer, so only lambdas without
    // captures fit.
    void SetLimits(void (*change)(HttpLimits&)) {
        HttpLimits limits = m_Http.Limits();
        change(limits);
        m_Http.SetLimits(limits);
    }

    // Declared before m_Http, which refers to a service taken from it.
    MainLoop m_Loop{ClockKind::Real};
    HttpClient& m_Http = m_Loop.Service<HttpClient>();
};

TEST_F(HttpClientTest, FormPostRoundTripsUtf8AndReservedCharacters) {
    TestHttpServer server(Routes);
    // The values hold characters with a meaning of their own in a form body. A space must become
    // %20 and a real plus %2B, because form decoding turns a bare + into a space. UTF-8 is escaped
    // byte by byte, so 张 becomes %E5%BC%A0.
    HttpForm form{{"name", "张三 & co"}, {"note", "a+b=c%d;/?#"}, {"empty", ""}, {"sign", "AbC123=="}};
    Task<HttpResponse> task = m_Http.PostForm(server.Url("/echo"), form);
    HttpResponse response = Await(task);
    ASSERT_TRUE(response.IsSuccess()) << response.error;
    EXPECT_EQ(response.body,
              "application/x-www-form-urlencoded\n"
              "name=%E5%BC%A0%E4%B8%89%20%26%20co&note=a%2Bb%3Dc%25d%3B%2F%3F%23&empty=&sign=AbC123%3D%3D\n"
              // what the server decoded, in its own (sorted) order
              "empty=[]\n"
              "name=[张三 & co]\n"
              "note=[a+b=c%d;/?#]\n"
              "sign=[AbC123==]\n");
}

TEST_F(HttpClientTest, ErrorStatusArrivesWithItsBodyAndRedirectsAreNotFollowed) {
    TestHttpServer server(Routes);
    // Both requests start before either is awaited, so they are in flight together.
    Task<HttpResponse> failing = m_Http.Get(server.Url("/status/500"));
    Task<HttpResponse> moved = m_Http.Get(server.Url("/redirect"));
    HttpResponse error = Await(failing);
    EXPECT_EQ(error.status, 500);
    EXPECT_EQ(error.body, "server fell over");
    // A 500 is a complete answer, not a failed transfer: errorKind stays None, and IsHttpError and
    // IsSuccess tell it from a good one.
    EXPECT_EQ(error.errorKind, HttpError::None);
    EXPECT_TRUE(error.IsHttpError());
    EXPECT_FALSE(error.IsSuccess());
    HttpResponse redirect = Await(moved);
    EXPECT_EQ(redirect.status, 302);
    EXPECT_NE(redirect.body, "hello");
}

TEST_F(HttpClientTest, RefusedConnectionIsANetworkError) {
    Task<HttpResponse> task =
        m_Http.Get("http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/v1/info");
    HttpResponse response = Await(task);
    EXPECT_EQ(response.errorKind, HttpError::CouldNotConnect);
    // Status 0 means that no HTTP answer arrived; errorKind then holds the reason.
    EXPECT_EQ(response.status, 0);
    EXPECT_NE(response.error.find("connect"), std::string::npos) << response.error;
}

TEST_F(HttpClientTest, ServerThatNeverAnswersIsEndedByTheStallLimit) {
    SilentListener silent;
    // One second is well inside the ten that Await allows, so the client's own limit has to end
    // the request first.
    SetLimits([](HttpLimits& limits) { limits.stallTime = std::chrono::seconds(1); });
    Task<HttpResponse> task = m_Http.PostForm(silent.Url("/v1/user/login"), HttpForm{{"device_id", "abc"}});
    HttpResponse response = Await(task);
    EXPECT_EQ(response.errorKind, HttpError::TimedOut);
    // Both time limits give TimedOut, so the text is what shows that the stall limit ended this
    // request and not the deadline for the whole request.
    EXPECT_NE(response.error.find("too slow"), std::string::npos) << response.error;
    EXPECT_EQ(m_Http.ActiveCount(), 0u);
}

TEST_F(HttpClientTest, WholeRequestHasADeadline) {
    SilentListener silent;
    // Much shorter than the stall time used in the test above, and counted over the request as a
    // whole.
    SetLimits([](HttpLimits& limits) { limits.requestTimeout = std::chrono::milliseconds(300); });
    Task<HttpResponse> task = m_Http.Get(silent.Url("/dev/v1/now"));
    HttpResponse response = Await(task);
    EXPECT_EQ(response.errorKind, HttpError::TimedOut);
    EXPECT_NE(response.error.find("timed out"), std::string::npos) << response.error;
}

TEST_F(HttpClientTest, PlainHttpToAnotherMachineIsRefusedBeforeAnyConnection) {
    // A public name, an address in a private network, and a scheme other than http or https. The
    // last is refused even though it points at this machine.
    for (const char* url : {"http://example.com/v1/info", "http://192.168.1.20:8080/", "ftp://127.0.0.1/"}) {
        SCOPED_TRACE(url);
        Task<HttpResponse> task = m_Http.Get(url);
        // Decided on the spot: no frame ran, no transfer exists.
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(m_Http.ActiveCount(), 0u);
        HttpResponse response = task.GetResult();
        EXPECT_EQ(response.errorKind, HttpError::UrlRefused);
        EXPECT_EQ(response.status, 0);
        EXPECT_FALSE(response.error.empty());
    }
}

TEST_F(HttpClientTest, AnswerBodyOverTheLimitIsRefused) {
    TestHttpServer server(Routes);
    struct Case {
        std::int64_t limit;
        std::size_t size;
        bool chunked;
        bool refused;
    };
    const std::int64_t defaultLimit = HttpLimits{}.maxBodyBytes;
    // A body exactly at the limit passes and one byte more is refused. The first two rows also pin
    // the default at 1 << 20 = 1048576 bytes. A chunked answer announces no size, so there the
    // limit can only be applied to bytes as they arrive: of 5000, the first piece of 4096 is
    // already over 1000.
    const Case cases[] = {
        {defaultLimit, 1 << 20, false, false},
        {defaultLimit, (1 << 20) + 1, false, true},
        {1000, 1000, false, false},
        {1000, 1001, false, true},
        {1000, 1000, true, false},
        {1000, 5000, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.size << " bytes, limit " << c.limit << (c.chunked ? ", chunked" : ""));
        // Starts from the defaults in each round, so no case inherits the limit of the one before.
        HttpLimits limits;
        limits.maxBodyBytes = c.limit;
        m_Http.SetLimits(limits);
        Task<HttpResponse> task =
            m_Http.Get(server.Url("/bytes?n=" + std::to_string(c.size) + (c.chunked ? "&chunked=1" : "")));
        HttpResponse response = Await(task);
        if (c.refused) {
            EXPECT_EQ(response.errorKind, HttpError::TooLarge);
            EXPECT_NE(response.error.find(std::to_string(c.limit)), std::string::npos) << response.error;
            // Bytes received before the limit was hit are not handed out as if they were an
            // answer.
            EXPECT_TRUE(response.body.empty());
        } else {
            EXPECT_TRUE(response.IsSuccess()) << response.error;
            EXPECT_EQ(response.body.size(), c.size);
        }
    }
}

TEST_F(HttpClientTest, DownloadReportsRisingProgressEndingAtOne) {
    TestHttpServer server(Routes);
    std::vector<float> progress;
    Task<HttpResponse> task = m_Http.Download(server.Url("/bytes?n=600000"),
                                              [&progress](float share) { progress.push_back(share); });
    HttpResponse response = Await(task);
    ASSERT_TRUE(response.IsSuccess()) << response.error;
    EXPECT_EQ(response.body.size(), 600000u);
    ASSERT_FALSE(progress.empty());
    // is_sorted accepts equal neighbours, so the count below is what rules out a second 1.0, for
    // example one for the last byte and another for completion.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // No report of 0 is made at the start.
    EXPECT_GT(progress.front(), 0.0f);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(std::count(progress.begin(), progress.end(), 1.0f), 1);
}

TEST_F(HttpClientTest, ADownloadOfUnknownSizeReportsOneWhenDoneAndAFailedOneNothing) {
    TestHttpServer server(Routes);
    struct Case {
        const char* path;
        std::vector<float> progress;
    };
    // Without a Content-Length there is no total to take a share of, so the only report is the
    // final 1. The 500 has a body too, but a failed download must not look finished.
    const Case cases[] = {{"/bytes?n=300000&chunked=1", {1.0f}}, {"/status/500", {}}};
    for (const Case& c : cases) {
        std::vector<float> progress;
        Task<HttpResponse> task =
            m_Http.Download(server.Url(c.path), [&progress](float share) { progress.push_back(share); });
        Await(task);
        EXPECT_EQ(progress, c.progress) << c.path;
    }
}

TEST_F(HttpClientTest, AThrowingProgressDisplayIsLoggedAndTheTransfersCarryOn) {
    TestHttpServer server(Routes);
    std::vector<std::string> logged;
    // The listener refers to the local vector, so it is removed again below before the vector goes
    // away.
    const Log::ListenerId listener =
        Log::AddListener(ListenerThread::MainOnly, [&logged](const LogMessage& m) {
            if (m.level == LogLevel::Exception)
                logged.push_back(m.text);
        });
    Task<HttpResponse> download = m_Http.Download(server.Url("/bytes?n=600000"),
                                                  [](float) { throw std::runtime_error("display broke"); });
    // Runs beside the download whose callback throws, to show that the exception harms neither
    // that transfer nor its neighbour.
    Task<HttpResponse> other = m_Http.Get(server.Url("/ok"));
    const HttpResponse downloaded = Await(download);
    const HttpResponse answered = Await(other);
    Log::RemoveListener(listener);
    EXPECT_TRUE(downloaded.IsSuccess()) << downloaded.error;
    EXPECT_EQ(downloaded.body.size(), 600000u);
    EXPECT_EQ(answered.body, "hello");
    // An ASSERT, because front() on an empty vector is undefined.
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged.front().find("display broke"), std::string::npos) << logged.front();
}

TEST_F(HttpClientTest, CancellationEndsTheTaskAndTheTransfer) {
    SilentListener silent;
    CancellationTokenSource cancel;
    Task<HttpResponse> task = m_Http.Get(silent.Url("/slow"), cancel.Token());
    // Shows that the transfer is really under way, so the drop to 0 below is the work of Cancel.
    m_Loop.RunFrames(3);
    EXPECT_EQ(m_Http.ActiveCount(), 1u);
    cancel.Cancel();
    // Cancelling may take up to two frames to reach the task.
    ASSERT_TRUE(m_Loop.RunUntil([&] { return task.IsCompleted(); }, 2));
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(m_Http.ActiveCount(), 0u);

    // Cancelled before it starts: nothing is sent at all.
    Task<HttpResponse> never = m_Http.Get(silent.Url("/slow"), cancel.Token());
    // The token was already cancelled, so the task comes back cancelled without a frame having
    // run.
    EXPECT_TRUE(never.IsCanceled());
    EXPECT_EQ(m_Http.ActiveCount(), 0u);
}

TEST_F(HttpClientTest, DroppingTheTaskAbortsItsTransfer) {
    SilentListener silent;
    bool called = false;
    {
        // The flag lives outside the block because the callback refers to it, and a late call
        // after the task's end must still find it valid.
        Task<HttpResponse> task = m_Http.Download(silent.Url("/big"), [&called](float) { called = true; });
        m_Loop.RunFrames(2);
        EXPECT_EQ(m_Http.ActiveCount(), 1u);
    }
    // Destroying the task ends the transfer at once, before another frame runs. The frames after
    // this give a stray callback its chance to show up.
    EXPECT_EQ(m_Http.ActiveCount(), 0u);
    m_Loop.RunFrames(2);
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, CertificatesAreVerified) {
    SelfSignedCertificate certificate;
    // Serves TLS with a certificate that no authority has signed, so the handshake must fail and
    // the body must never arrive.
    TestHttpServer server(Routes, certificate.Certificate(), certificate.Key());
    Task<HttpResponse> task = m_Http.Get(server.Url("/ok"));
    HttpResponse response = Await(task);
    EXPECT_EQ(response.errorKind, HttpError::Tls) << response.error;
    EXPECT_NE(response.body, "hello");
}

TEST_F(HttpClientTest, ManyRequestsInFlightAllComplete) {
    TestHttpServer server(Routes);
    std::vector<Task<HttpResponse>> tasks;
    // All 24 are started before the first is awaited. The frames run for one task advance the
    // others too, so later waits may find theirs already complete.
    for (int i = 0; i < 24; ++i)
        tasks.push_back(m_Http.Get(server.Url("/ok")));
    for (auto& task : tasks) {
        HttpResponse response = Await(task);
        EXPECT_EQ(response.body, "hello");
    }
    EXPECT_EQ(m_Http.ActiveCount(), 0u);
}

TEST(HttpClientLifetimeTest, RequestOutlivingItsLoopIsDroppedSafely) {
    SilentListener silent;
    // Declared outside the block so that it outlives the loop and the client inside it.
    Task<HttpResponse> task;
    {
        MainLoop loop(ClockKind::Real);
        task = loop.Service<HttpClient>().Get(silent.Url("/v1/info"));
        loop.RunFrames(2);
    }
    // Destroying the loop neither completes nor fails the task; it simply stays pending.
    EXPECT_FALSE(task.IsCompleted());
    task = Task<HttpResponse>(); // destroys the waiting frame after its client is gone
}

TEST(HttpLimitsTest, NegativeLimitsAreRejected) {
    // No request is sent, so the clock need not be real: SetLimits itself throws.
    MainLoop loop(ClockKind::Virtual);
    HttpLimits limits;
    limits.maxBodyBytes = -1;
    EXPECT_THROW(loop.Service<HttpClient>().SetLimits(limits), std::invalid_argument);
}

} // namespace
} // namespace Engine
