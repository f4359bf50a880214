#pragma once

#include "tests/engine/net/TestHttpServer.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tesselle::Testing {

// A stand-in for the game server on 127.0.0.1, written from the protocol and not from the
// client: it reads each signed form from the raw body (so the field order shows), checks the
// digest itself, and answers each path with an envelope the test sets, encoded as the real
// server encodes it (JSON, Base64, characters reversed). Its clock says `now` at
// TimeUrl().
class FakeGameApi {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    struct Request {
        std::string path;
        Fields fields; // in the order they came, "digest" included
        bool digestValid = false;

        std::optional<std::string> Field(const std::string& name) const;
        std::vector<std::string> Names() const;
    };

    FakeGameApi(std::string secret, std::int64_t now);

    // Answers `path` with the envelope {code, t, msg, data} from now on.
    void Answer(const std::string& path, int code, nlohmann::ordered_json data = nullptr,
                const std::string& msg = "");
    // Answers `path` with this body and HTTP status, as they stand.
    void AnswerRaw(const std::string& path, std::string body, int status = 200);

    // What was posted so far, in arrival order.
    std::vector<Request> Requests() const;
    std::vector<std::string> Paths() const;

    std::string BaseUrl() const { return m_Http.Url(""); }
    std::string TimeUrl() const { return m_Http.Url("/dev/v1/now"); }
    const std::string& Secret() const { return m_Secret; }

    // The answer body of an envelope, as the game's server writes it.
    static std::string Encode(const nlohmann::ordered_json& envelope);

private:
    struct Reply {
        std::string body;
        int status = 200;
    };

    void Serve(const httplib::Request& request, httplib::Response& response);

    std::string m_Secret;
    std::int64_t m_Now;
    mutable std::mutex m_Mutex;
    std::map<std::string, Reply> m_Replies;
    std::vector<Request> m_Requests;
    TestHttpServer m_Http;
};

} // namespace Tesselle::Testing
