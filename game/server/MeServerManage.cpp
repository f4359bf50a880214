/*
 * Sends the profile's calls through ServerManager. Each method picks a path and a response type,
 * awaits PostDataAsync and returns the envelope untested, so the caller checks the result. Nothing
 * is caught here: an exception from the request reaches whoever awaits the task.
 */
#include "game/server/MeServerManage.h"

#include "game/server/ApiPath.h"
#include "game/server/ServerManager.h"

namespace Tesselle::Server::Me {

Engine::Task<ServerResponse<EmptyResponse>> MeServerManage::BindInviteAsync(std::string inviteCode) {
    // A local of the coroutine, so it stays alive while the post is awaited.
    BindInviteRequest request;
    request.code = std::move(inviteCode);
    ServerResponse<EmptyResponse> response =
        co_await ServerManager::PostDataAsync<EmptyResponse>(ApiPath::InviteBind, request, true);
    co_return std::move(response);
}

Engine::Task<ServerResponse<WithDrawInfoResponse>> MeServerManage::WithDrawInfoAsync() {
    // No request record is passed: this call has no fields of its own.
    ServerResponse<WithDrawInfoResponse> response =
        co_await ServerManager::PostDataAsync<WithDrawInfoResponse>(ApiPath::WithdrawInfo, std::nullopt,
                                                                    true);
    co_return std::move(response);
}

Engine::Task<ServerResponse<LogoutResponse>> MeServerManage::LogoutAsync() {
    ServerResponse<LogoutResponse> response =
        co_await ServerManager::PostDataAsync<LogoutResponse>(ApiPath::Logout, std::nullopt, true);
    co_return std::move(response);
}

} // namespace Tesselle::Server::Me
