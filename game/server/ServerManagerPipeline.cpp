// ServerManager's request pipeline: the login token, the request hooks, the fields, the
// signature, the form and the answer decoding.
#include "game/server/ServerManager.h"

#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/CryptoError.h"
#include "engine/crypto/Md5.h"
#include "engine/net/HttpClient.h"
#include "game/data/GameConsts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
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

PipelineState& State() {
    return Engine::MainLoop::Get().Service<PipelineState>();
}

// Announces the end of one request exactly once: when Send is called, or when it is destroyed
// with the frame of a request task that was dropped while waiting.
class ResponseNotice {
public:
    ResponseNotice(std::weak_ptr<Engine::Subject<bool>> hook, bool withBlock)
        : m_Hook(std::move(hook)), m_WithBlock(withBlock) {}
    ResponseNotice(const ResponseNotice&) = delete;
    ResponseNotice& operator=(const ResponseNotice&) = delete;
    ~ResponseNotice() { Send(); }

    void Send() {
        if (std::shared_ptr<Engine::Subject<bool>> hook = m_Hook.lock()) {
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

std::string FloatText(double value) {
    if (!std::isfinite(value))
        throw std::invalid_argument("a request field is a float that is not finite");
    // Fixed notation, shortest digits that read back as the same number: the record writer
    // already made the double the float's shortest decimal, so 0.05f travels as "0.05".
    std::array<char, 400> text{};
    const auto [end, error] =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error != std::errc())
        throw std::invalid_argument("a request field's float has no decimal text");
    std::string result(text.data(), end);
    if (result.find('.') == std::string::npos)
        result += ".0";
    return result;
}

bool IsContinuationByte(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Well-formed UTF-8 (RFC 3629): shortest forms only, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = 0;
        char32_t codePoint = 0;
        if (lead < 0x80) {
            length = 1;
            codePoint = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
        } else {
            return false;
        }
        if (text.size() - at < length)
            return false;
        for (std::size_t next = 1; next < length; ++next) {
            const auto byte = static_cast<unsigned char>(text[at + next]);
            if (!IsContinuationByte(byte))
                return false;
            codePoint = (codePoint << 6) | (byte & 0x3F);
        }
        constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < shortest[length] || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        at += length;
    }
    return true;
}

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
    switch (value.type()) {
    case nlohmann::ordered_json::value_t::string:
        return value.get_ref<const std::string&>();
    case nlohmann::ordered_json::value_t::number_integer:
        return std::to_string(value.get<std::int64_t>());
    case nlohmann::ordered_json::value_t::number_unsigned:
        return std::to_string(value.get<std::uint64_t>());
    case nlohmann::ordered_json::value_t::number_float:
        return FloatText(value.get<double>());
    case nlohmann::ordered_json::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    default:
        throw std::invalid_argument(std::string("a request field cannot be sent as text: it is ") +
                                    value.type_name());
    }
}

std::string ServerManager::GetMd5Hash(std::string_view text) {
    return Engine::Md5::HexDigest(text);
}

std::string ServerManager::CreateToken(const nlohmann::ordered_json& object) {
    std::vector<std::pair<std::string_view, std::string>> fields;
    fields.reserve(object.size());
    for (const auto& [name, value] : object.items())
        fields.emplace_back(name, FieldText(value));
    std::sort(fields.begin(), fields.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string signedText;
    for (const auto& field : fields)
        signedText += field.second;
    signedText += GameConsts::SERVER_SECRET();
    return GetMd5Hash(signedText);
}

Engine::HttpForm ServerManager::CreateForm(const nlohmann::ordered_json& object, const std::string& digest) {
    Engine::HttpForm form;
    for (const auto& [name, value] : object.items())
        form.Add(name, FieldText(value));
    form.Add("digest", digest);
    return form;
}

std::string ServerManager::DncodeServerResponse(std::string_view body) {
    std::string reversed(body.rbegin(), body.rend());
    try {
        std::string text = Engine::Base64::Decode(reversed);
        if (IsUtf8(text))
            return text;
    } catch (const Engine::CryptoError&) {
    }
    Engine::Log::Warning("result is empty");
    return {};
}

nlohmann::ordered_json ServerManager::BuildFields(std::optional<nlohmann::ordered_json> obj) {
    nlohmann::ordered_json fields = obj ? std::move(*obj) : nlohmann::ordered_json::object();
    if (!fields.is_object())
        throw std::invalid_argument(std::string("a request record must be an object, not ") +
                                    fields.type_name());
    for (const char* name : AddedFieldNames)
        if (fields.contains(name))
            throw std::invalid_argument(std::string("a request record may not have a field named ") + name);
    fields["t"] = ServerTime().NowStamp();
    fields["package_name"] = GameConsts::PACKAGE_NAME();
    const std::string& token = Token().Value();
    if (!token.empty())
        fields["token"] = token;
    fields["version_code"] = VersionCode;
    return fields;
}

Engine::Task<std::string>
ServerManager::PostDataAsync(std::string api, std::optional<nlohmann::ordered_json> obj, bool withBlock) {
    nlohmann::ordered_json fields = BuildFields(std::move(obj));
    std::string url = GameConsts::SERVER_URL() + api;
    co_return co_await PostRequestAsync(std::move(url), std::move(fields), withBlock);
}

Engine::Task<std::string> ServerManager::PostRequestAsync(std::string url, nlohmann::ordered_json parameters,
                                                          bool withBlock) {
    const std::string digest = CreateToken(parameters);
    Engine::HttpRequest request;
    request.method = Engine::HttpMethod::Post;
    request.url = url;
    request.body = CreateForm(parameters, digest).Encode();
    const Engine::HttpResponse response = co_await SendAsync(std::move(request), withBlock);
    if (response.IsNetworkError())
        throw RequestFailException(response.error);
    if (response.IsHttpError())
        throw RequestFailException("Request fail url =" + url);
    co_return DncodeServerResponse(response.body);
}

Engine::Task<Engine::HttpResponse> ServerManager::SendAsync(Engine::HttpRequest request, bool withBlock) {
    PipelineState& state = State();
    Engine::HttpClient& http = Engine::MainLoop::Get().Service<Engine::HttpClient>();
    state.onRequest.Publish(withBlock);
    ResponseNotice notice(state.onResponse, withBlock);
    Engine::HttpResponse response = co_await http.Send(std::move(request));
    notice.Send();
    co_return std::move(response);
}

} // namespace Tesselle::Server
