#pragma once

#include <httplib.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>

// An httplib server on 127.0.0.1 and a free port, serving from its own threads while the
// test's main loop runs. Its listen backlog is raised: the packaged library's 5 drops the
// connection attempts of a burst of parallel requests, which then stall for a second. Every
// answer closes its connection (see Start).
class TestHttpServer {
public:
    using Routes = std::function<void(httplib::Server&)>;

    explicit TestHttpServer(const Routes& routes);
    // https, with this certificate and key.
    TestHttpServer(const Routes& routes, X509* certificate, EVP_PKEY* key);
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    std::string Url(const std::string& path) const;

private:
    void Start(const Routes& routes);

    std::unique_ptr<httplib::Server> m_Server;
    std::string m_Scheme;
    int m_Port = 0;
    std::thread m_Thread;
};

// Listens on 127.0.0.1 and never accepts: connections complete in the kernel and the request
// is taken in, but no answer ever comes. What a hung server looks like to a client.
class SilentListener {
public:
    SilentListener();
    ~SilentListener();
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    std::string Url(const std::string& path) const;

private:
    int m_Socket = -1;
    int m_Port = 0;
};

// A loopback port that nothing listens on, so connecting to it is refused.
int ClosedLoopbackPort();
