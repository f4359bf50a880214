// ServerManager's endpoint wrappers and the answers they apply to the player's state.
#include "game/server/ServerManager.h"

#include "engine/core/Log.h"
#include "game/data/PlayerData.h"
#include "game/server/ApiPath.h"

#include <exception>

namespace Tesselle::Server {

namespace {

using Data::PlayerData;

// A slot reward of exactly this much does not count as one of the level's slot cash wins.
constexpr float UncountedSlotReward = 5.0f;

// The data of a blocking call, whatever the answer's code.
template <class T>
Engine::Task<std::optional<T>> DataOfAnyCode(std::string api, std::optional<nlohmann::ordered_json> obj) {
    // The code is dropped here, so a caller cannot tell a refusal from a success without data.
    // Failures of the call itself still reach the caller.
    ServerResponse<T> response =
        co_await ServerManager::PostDataAsync<T>(std::move(api), std::move(obj), true);
    co_return std::move(response.data);
}

// The data of a blocking call on success; any other code, and any failure of the call, is
// logged and gives none.
template <class T>
Engine::Task<std::optional<T>> DataOrLoggedNone(std::string api, std::optional<nlohmann::ordered_json> obj) {
    try {
        // The path is copied, not moved, because the log line below still uses it; the record is
        // not needed again and is moved.
        ServerResponse<T> response = co_await ServerManager::PostDataAsync<T>(api, std::move(obj), true);
        if (response.code == ResultCode::Success)
            co_return std::move(response.data);
        // Built only to be logged, not thrown, so a refusal does not also pass through the handler
        // below.
        Engine::Log::Exception(RequestFailException(api + " answered code " + std::to_string(response.code) +
                                                    ": " + response.msg));
    } catch (...) {
        // Swallows whatever was thrown, including an invalid record or an undecodable answer, so
        // callers need to test only for an empty result.
        Engine::Log::Exception(std::current_exception());
    }
    co_return std::nullopt;
}

} // namespace

Engine::Task<ServerResponse<FeedbackResponse>>
ServerManager::FeedbackAsync(std::string content, std::string name, std::string phone) {
    // Name and phone are optional for the player but always travel, empty when not given.
    FeedbackRequest request;
    request.content = std::move(content);
    request.name = std::move(name);
    request.phone = std::move(phone);
    // Sent without the blocking flag, and the whole envelope is returned, so testing the code is
    // left to the caller.
    ServerResponse<FeedbackResponse> response =
        co_await PostDataAsync<FeedbackResponse>(ApiPath::Feedback, request, false);
    co_return std::move(response);
}

Engine::Task<ServerResponse<CrushInfo>> ServerManager::StartLevelAsync() {
    const EmptyRequest request;
    ServerResponse<CrushInfo> response = co_await PostDataAsync<CrushInfo>(ApiPath::GamePlay, request, false);
    // PlayerData is updated before the task completes, so a caller that resumes sees the new
    // energy. Data() is read only on success, since other answers need not carry any.
    if (response.code == ResultCode::Success)
        PlayerData::Instance().SyncServerData(response.Data());
    co_return std::move(response);
}

Engine::Task<ServerResponse<SPAddResponse>> ServerManager::AddSPAsync() {
    const EmptyRequest request;
    ServerResponse<SPAddResponse> response =
        co_await PostDataAsync<SPAddResponse>(ApiPath::SPAdd, request, false);
    // Here the energy record is nested in crush_info, whereas StartLevelAsync receives it as the
    // data itself.
    if (response.code == ResultCode::Success)
        PlayerData::Instance().SyncServerData(response.Data().crush_info);
    co_return std::move(response);
}

Engine::Task<ServerResponse<SlotRewardResponse>> ServerManager::SlotRewardAsync(float reward) {
    SlotRewardRequest request;
    request.reward = reward;
    ServerResponse<SlotRewardResponse> response =
        co_await PostDataAsync<SlotRewardResponse>(ApiPath::SlotReward, request, false);
    if (response.code == ResultCode::Success) {
        PlayerData& player = PlayerData::Instance();
        // The balance is replaced by the server's figure; the reward is not added locally, so the
        // two cannot drift apart.
        player.Cash().SetValue(response.Data().current_cash);
        // Tests the reward that was sent, not anything in the answer. With a count of 2, a reward
        // of 0.05 makes it 3, while 0 or 5.0 leaves it at 2. The exact float comparison works
        // because 5.0 has an exact binary form; 4.99 would count.
        if (reward > 0 && reward != UncountedSlotReward) {
            Engine::IntReactiveProperty& wins = player.CurrentLevelSlotCashRewardCount();
            wins.SetValue(wins.Value() + 1);
        }
    }
    co_return std::move(response);
}

Engine::Task<std::vector<ShopItemInfo>> ServerManager::RequestShopItems() {
    // No record is passed, so the request carries only the fields the pipeline adds.
    std::optional<std::vector<ShopItemInfo>> items =
        co_await DataOfAnyCode<std::vector<ShopItemInfo>>(ApiPath::ShopCashRewards, std::nullopt);
    // Missing data becomes an empty list, which callers therefore cannot tell from a shop with
    // nothing to offer.
    co_return items.value_or(std::vector<ShopItemInfo>{});
}

Engine::Task<std::optional<ShopItemBuyResponse>> ServerManager::RequestBuyShopItems(int reward_id) {
    ShopItemBuyRequest request;
    request.reward_id = reward_id;
    // PlayerData is not touched here, unlike in the energy and slot calls; applying the purchase
    // is up to the caller.
    co_return co_await DataOfAnyCode<ShopItemBuyResponse>(ApiPath::ShopCashBuy, request);
}

Engine::Task<std::vector<CashRedeemItemInfo>> ServerManager::RequestCashRedeemList() {
    CashRedeemListRequest request;
    // The country is fixed, so the list does not follow the player's locale.
    request.country = "US";
    std::optional<std::vector<CashRedeemItemInfo>> items =
        co_await DataOfAnyCode<std::vector<CashRedeemItemInfo>>(ApiPath::RedeemCashList, request);
    co_return items.value_or(std::vector<CashRedeemItemInfo>{});
}

Engine::Task<std::optional<CashRedeemResponse>> ServerManager::RequestRedeemCash(std::string name,
                                                                                 std::string email, int id) {
    CashRedeemRequest request;
    request.reward_id = id;
    request.name = std::move(name);
    request.email = std::move(email);
    // An empty result covers a refusal and a failed transfer alike. It does not prove that the
    // server left the redemption undone, since a transfer can also fail after the server has
    // handled the request.
    co_return co_await DataOrLoggedNone<CashRedeemResponse>(ApiPath::RedeemCash, request);
}

Engine::Task<std::optional<std::vector<CashRedeemHistoryItemData>>>
ServerManager::RequestCashRedeemHistory() {
    // A player without redemptions can get a list with no entries, which is distinct from no list
    // at all; callers should test the optional before the size.
    co_return co_await DataOrLoggedNone<std::vector<CashRedeemHistoryItemData>>(ApiPath::RedeemCashRecord,
                                                                                std::nullopt);
}

Engine::Task<std::string> ServerManager::SignAsync() {
    ServerResponse<SignResponse> response =
        co_await PostDataAsync<SignResponse>(ApiPath::PaymentAccountSign, std::nullopt, true);
    // The code is not tested. An answer without data fails in Data(), so the caller gets an error
    // rather than an empty sign text.
    co_return response.Data().sign;
}

Engine::Task<ServerResponse<BindResponse>> ServerManager::BindAysnc(std::string authCode) {
    BindRequest request;
    request.auth_code = std::move(authCode);
    // Blocking, like SignAsync, but the envelope is handed back whole so that the caller can act
    // on the code.
    ServerResponse<BindResponse> response =
        co_await PostDataAsync<BindResponse>(ApiPath::PaymentAccountBind, request, true);
    co_return std::move(response);
}

} // namespace Tesselle::Server
