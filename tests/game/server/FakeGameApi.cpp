/*
 * Serves the client's HTTP calls inside the test process: a posted form is parsed, its digest
 * checked and the result kept, and the reply the test set for that path goes back. Serve runs on
 * the HTTP server's threads while the test sets answers and reads requests on its own, so
 * m_Replies and m_Requests are touched only under m_Mutex. One fixed time, m_Now, feeds both the
 * clock route and the "t" of the envelopes.
 */
#include "tests/game/server/FakeGameApi.h"

#include "protocol/AnswerCodec.h"
#include "protocol/RequestSignature.h"

namespace Tesselle::Testing {

namespace {

// name=value pairs of a URL-encoded body, decoded, in their order.
FakeGameApi::Fields ParseForm(const std::string& body) {
    FakeGameApi::Fields fields;
    std::size_t start = 0;
    while (start < body.size()) {
        // The last pair has no '&', so npos is cut to the body's size. For "a=1&b" the pairs are
        // [0, 3) and [4, 5); start then becomes 6 and ends the loop. "b" has no '=' and gets an
        // empty value.
        const std::size_t end = std::min(body.find('&', start), body.size());
        const std::string pair = body.substr(start, end - start);
        const std::size_t equals = std::min(pair.find('='), pair.size());
        const std::string value = equals < pair.size() ? pair.substr(equals + 1) : "";
        // Decoded only after the split, so an escaped '&' or '=' stays inside its value; `true`
        // also turns '+' into a space.
        fields.emplace_back(httplib::detail::decode_url(pair.substr(0, equals), true),
                            httplib::detail::decode_url(value, true));
        start = end + 1;
    }
    return fields;
}

} // namespace

std::optional<std::string> FakeGameApi::Request::Field(const std::string& name) const {
    for (const auto& [fieldName, value] : fields)
        if (fieldName == name)
            return value;
    return std::nullopt;
}

std::vector<std::string> FakeGameApi::Request::Names() const {
    std::vector<std::string> names;
    for (const auto& field : fields)
        names.push_back(field.first);
    return names;
}

// m_Http is declared last, so the mutex and the containers its routes use exist before it and
// outlive it.
FakeGameApi::FakeGameApi(std::string secret, std::int64_t now)
    : m_Secret(std::move(secret)), m_Now(now), m_Http([this](httplib::Server& routes) {
          routes.Post(R"(/v1/.*)", [this](const httplib::Request& request, httplib::Response& response) {
              Serve(request, response);
          });
          routes.Get("/dev/v1/now", [this](const httplib::Request&, httplib::Response& response) {
              response.set_content(R"({"localTime":0,"CurrentTime":)" + std::to_string(m_Now) + "}",
                                   "application/json");
          });
      }) {}

void FakeGameApi::Answer(const std::string& path, int code, nlohmann::ordered_json data,
                         const std::string& msg) {
    nlohmann::ordered_json envelope;
    envelope["code"] = code;
    envelope["t"] = m_Now;
    envelope["msg"] = msg;
    envelope["data"] = std::move(data);
    AnswerRaw(path, Encode(envelope));
}

void FakeGameApi::AnswerRaw(const std::string& path, std::string body, int status) {
    std::lock_guard lock(m_Mutex);
    m_Replies[path] = Reply{std::move(body), status};
}

std::vector<FakeGameApi::Request> FakeGameApi::Requests() const {
    std::lock_guard lock(m_Mutex);
    return m_Requests;
}

std::vector<std::string> FakeGameApi::Paths() const {
    std::vector<std::string> paths;
    // Requests() takes the lock; holding m_Mutex here as well would deadlock, since it is not
    // recursive.
    for (const Request& request : Requests())
        paths.push_back(request.path);
    return paths;
}

std::string FakeGameApi::Encode(const nlohmann::ordered_json& envelope) {
    return Protocol::AnswerCodec::Encode(envelope);
}

void FakeGameApi::Serve(const httplib::Request& request, httplib::Response& response) {
    Request received;
    received.path = request.path;
    received.fields = ParseForm(request.body);
    received.digestValid = Protocol::RequestSignature::Verify(
        Protocol::RequestSignature::Fields(received.fields.begin(), received.fields.end()), m_Secret);
    std::lock_guard lock(m_Mutex);
    // Recorded before the lookup, so a request to a path without an answer is counted too, then
    // gets 404.
    m_Requests.push_back(std::move(received));
    const auto reply = m_Replies.find(request.path);
    if (reply == m_Replies.end()) {
        response.status = 404;
        return;
    }
    response.status = reply->second.status;
    response.set_content(reply->second.body, "text/plain");
}

} // namespace Tesselle::Testing
