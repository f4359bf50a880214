// ServerManager's request pipeline: the login token, the request hooks, the fields, the
// signature, the form and the answer decoding.
#include "game/server/ServerManager.h"

#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/crypto/Md5.h"
#include "engine/net/HttpClient.h"
#include "game/data/GameConsts.h"
#include "protocol/AnswerCodec.h"
#include "protocol/RequestSignature.h"

#include <array>
#include <memory>
#include <stdexcept>

namespace Tesselle::Server {

namespace {

// What the pipeline keeps, one set per main loop. The response hook is shared so that a
// request's end can still be announced from a task frame torn down with the loop.
class PipelineState {
public:
    explicit PipelineState(Engine::MainLoop&) : token("token", "") {}

    ServerManager::TokenProperty token;
    Engine::Subject<bool> onRequest;
    std::shared_ptr<Engine::Subject<bool>> onResponse = std::make_shared<Engine::Subject<bool>>();
};

// Looks the state up through the current loop on each call, so a reference taken from it must not
// be kept beyond that loop.
PipelineState& State() {
    return Engine::MainLoop::Get().Service<PipelineState>();
}

// Announces the end of one request exactly once: when Send is called, or when it is destroyed
// with the frame of a request task that was dropped while waiting.
class ResponseNotice {
public:
    // Holds the hook weakly: if the loop's state is already gone when the notice ends, the lock
    // fails and nothing is published.
    ResponseNotice(std::weak_ptr<Engine::Subject<bool>> hook, bool withBlock)
        : m_Hook(std::move(hook)), m_WithBlock(withBlock) {}
    // A copy would announce the same request a second time, and an overlay counting the calls
    // would go out of step.
    ResponseNotice(const ResponseNotice&) = delete;
    ResponseNotice& operator=(const ResponseNotice&) = delete;
    ~ResponseNotice() { Send(); }

    void Send() {
        if (std::shared_ptr<Engine::Subject<bool>> hook = m_Hook.lock()) {
            // Cleared before publishing, so the destructor after an explicit Send, or a subscriber
            // that causes another Send, finds no hook and does nothing. The local shared pointer
            // keeps the subject alive during the call.
            m_Hook.reset();
            hook->Publish(m_WithBlock);
        }
    }

private:
    std::weak_ptr<Engine::Subject<bool>> m_Hook;
    bool m_WithBlock;
};

// The pipeline's own fields; a record that had one of them would be signed ambiguously.
constexpr std::array<const char*, 5> AddedFieldNames = {"t", "package_name", "token", "version_code",
                                                        "digest"};

constexpr int VersionCode = 1;

} // namespace

ServerManager::TokenProperty& ServerManager::Token() {
    return State().token;
}

Engine::Subject<bool>& ServerManager::onRequest() {
    return State().onRequest;
}

Engine::Subject<bool>& ServerManager::onResponse() {
    return *State().onResponse;
}

std::string ServerManager::FieldText(const nlohmann::ordered_json& value) {
    return Protocol::RequestSignature::FieldText(value);
}

std::string ServerManager::GetMd5Hash(std::string_view text) {
    return Engine::Md5::HexDigest(text);
}

std::string ServerManager::CreateToken(const nlohmann::ordered_json& object) {
    // The signature covers exactly the fields of the object passed in, so they must not change
    // between this call and CreateForm.
    return Protocol::RequestSignature::Digest(Protocol::RequestSignature::FieldTexts(object),
                                              GameConsts::SERVER_SECRET());
}

Engine::HttpForm ServerManager::CreateForm(const nlohmann::ordered_json& object, const std::string& digest) {
    Engine::HttpForm form;
    for (const auto& [name, value] : object.items())
        form.Add(name, FieldText(value));
    // Added after the loop because the digest is not one of the values it signs.
    form.Add("digest", digest);
    return form;
}

std::string ServerManager::DncodeServerResponse(std::string_view body) {
    // An answer that does not decode is not an error at this level; the empty text is left for the
    // envelope reader to reject.
    if (std::optional<std::string> text = Protocol::AnswerCodec::Decode(body))
        return std::move(*text);
    Engine::Log::Warning("result is empty");
    return {};
}

nlohmann::ordered_json ServerManager::BuildFields(std::optional<nlohmann::ordered_json> obj) {
    // Without a record the result starts as an empty object; while logged out it ends up with just
    // t, package_name and version_code. A JSON null is not the same as no record and is refused
    // below.
    nlohmann::ordered_json fields = obj ? std::move(*obj) : nlohmann::ordered_json::object();
    if (!fields.is_object())
        throw std::invalid_argument(std::string("a request record must be an object, not ") +
                                    fields.type_name());
    // The check covers all five names, so token is refused even while logged out, and digest
    // although only CreateForm adds it later.
    for (const char* name : AddedFieldNames)
        if (fields.contains(name))
            throw std::invalid_argument(std::string("a request record may not have a field named ") + name);
    // Needs the server clock: before Initialize has made it, this throws and nothing is sent.
    fields["t"] = ServerTime().WallNowStamp();
    fields["package_name"] = GameConsts::PACKAGE_NAME();
    const std::string& token = Token().Value();
    // Left out rather than sent empty, so the field is absent from the signature as well as from
    // the form.
    if (!token.empty())
        fields["token"] = token;
    fields["version_code"] = VersionCode;
    return fields;
}

Engine::Task<std::string>
ServerManager::PostDataAsync(std::string api, std::optional<nlohmann::ordered_json> obj, bool withBlock) {
    // Built at the start of each call, so the time stamp and token are current and a refused
    // record fails before any request hook is called.
    nlohmann::ordered_json fields = BuildFields(std::move(obj));
    std::string url = GameConsts::SERVER_URL() + api;
    co_return co_await PostRequestAsync(std::move(url), std::move(fields), withBlock);
}

Engine::Task<std::string> ServerManager::PostRequestAsync(std::string url, nlohmann::ordered_json parameters,
                                                          bool withBlock) {
    const std::string digest = CreateToken(parameters);
    Engine::HttpRequest request;
    request.method = Engine::HttpMethod::Post;
    // Copied, because the error text after the wait still needs the URL.
    request.url = url;
    request.body = CreateForm(parameters, digest).Encode();
    const Engine::HttpResponse response = co_await SendAsync(std::move(request), withBlock);
    // Tested before the HTTP status, since a transfer that failed has its own error text to
    // report.
    if (response.IsNetworkError())
        throw RequestFailException(response.error);
    if (response.IsHttpError())
        throw RequestFailException("Request fail url =" + url);
    co_return DncodeServerResponse(response.body);
}

Engine::Task<Engine::HttpResponse> ServerManager::SendAsync(Engine::HttpRequest request, bool withBlock) {
    PipelineState& state = State();
    Engine::HttpClient& http = Engine::MainLoop::Get().Service<Engine::HttpClient>();
    // The request hook is called before the notice exists, so subscribers see the start of a
    // request before its end. From the next line on, every way out of this function, including a
    // throw from the client, announces the end.
    state.onRequest.Publish(withBlock);
    ResponseNotice notice(state.onResponse, withBlock);
    // Without settings there is no certificate file to name, and the request keeps its default.
    if (GameConsts::IsConfigured())
        request.caFile = GameConsts::SERVER_CA_FILE();
    Engine::HttpResponse response = co_await http.Send(std::move(request));
    // Announces the end as soon as the transfer is over, before the caller resumes, instead of
    // waiting for the frame to be destroyed.
    notice.Send();
    co_return std::move(response);
}

} // namespace Tesselle::Server
