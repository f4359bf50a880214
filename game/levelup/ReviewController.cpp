#include "game/levelup/ReviewController.h"

#include "engine/core/Log.h"
#include "game/data/LocalStorage.h"
#include "game/server/ServerManager.h"

#include <chrono>

namespace Tesselle::Upgrade {

bool ReviewController::TodayIfShowedReview() {
    const auto today = std::chrono::floor<std::chrono::days>(Server::ServerManager::ServerTime().Now());
    return std::chrono::floor<std::chrono::days>(LocalStorage::LastReviewShowTime()) == today;
}

void ReviewController::ShowReview() {
    Engine::Log::Info("显示评论");
    LocalStorage::SetLastReviewShowTime(Server::ServerManager::ServerTime().Now());
    // A desktop build has no store to rate the game in: nothing opens.
    Engine::Log::Info("no store rating prompt on this platform");
}

} // namespace Tesselle::Upgrade
