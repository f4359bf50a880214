#pragma once

#include "server/ApiReply.h"
#include "server/ApiRequest.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Tesselle::GameServer {

enum class Login { Required, NotNeeded };
// Whether sending a request twice could matter: only those that write are kept from replays.
enum class Effect { Writes, ReadOnly };

// The game API's paths and what answers each.
class EndpointTable {
public:
    using Handler = std::function<ApiReply(const ApiRequest&)>;
    struct Endpoint {
        Login login;
        Effect effect;
        Handler handler;
    };

    void Add(const std::string& path, Login login, Effect effect, Handler handler);
    const Endpoint* Find(const std::string& path) const;
    std::vector<std::string> Paths() const;

private:
    std::unordered_map<std::string, Endpoint> m_Endpoints;
};

} // namespace Tesselle::GameServer
