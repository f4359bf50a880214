#include "TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace {

// Binds a TCP socket to 127.0.0.1 on a port the kernel picks; returns it with its port.
std::pair<int, int> BindLoopback() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        throw std::runtime_error("socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("bind to 127.0.0.1 failed");
    }
    return {fd, ntohs(address.sin_port)};
}

} // namespace

TestHttpServer::TestHttpServer(const Routes& routes)
    : m_Server(std::make_unique<httplib::Server>()), m_Scheme("http") {
    Start(routes);
}

TestHttpServer::TestHttpServer(const Routes& routes, X509* certificate, EVP_PKEY* key)
    : m_Server(std::make_unique<httplib::SSLServer>(certificate, key)), m_Scheme("https") {
    Start(routes);
}

void TestHttpServer::Start(const Routes& routes) {
    routes(*m_Server);
    // One request per connection: an idle kept-alive connection holds a server worker for its
    // five-second time-out, which would starve a burst and hold up stop() at the end.
    m_Server->set_keep_alive_max_count(1);
    // One worker: the packaged library routes by std::regex, whose shared locale reference
    // counts live in the uninstrumented C++ runtime, so two workers matching at once look
    // like a data race to ThreadSanitizer. The client side keeps all its requests in flight.
    m_Server->new_task_queue = [] { return new httplib::ThreadPool(1); };
    int listening = -1;
    m_Server->set_socket_options([&listening](int fd) {
        httplib::default_socket_options(fd);
        listening = fd;
    });
    m_Port = m_Server->bind_to_any_port("127.0.0.1");
    if (m_Port <= 0 || listening < 0)
        throw std::runtime_error("test server: cannot bind to 127.0.0.1");
    ::listen(listening, 512);
    m_Server->set_socket_options(httplib::default_socket_options); // the lambda's capture dies here
    m_Thread = std::thread([this] { m_Server->listen_after_bind(); });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!m_Server->is_running()) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("test server did not start");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TestHttpServer::~TestHttpServer() {
    m_Server->stop();
    if (m_Thread.joinable())
        m_Thread.join();
}

std::string TestHttpServer::Url(const std::string& path) const {
    return m_Scheme + "://127.0.0.1:" + std::to_string(m_Port) + path;
}

SilentListener::SilentListener() {
    std::tie(m_Socket, m_Port) = BindLoopback();
    if (::listen(m_Socket, 64) != 0) {
        ::close(m_Socket);
        throw std::runtime_error("listen failed");
    }
}

SilentListener::~SilentListener() {
    ::close(m_Socket);
}

std::string SilentListener::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_Port) + path;
}

int ClosedLoopbackPort() {
    auto [fd, port] = BindLoopback();
    ::close(fd);
    return port;
}
