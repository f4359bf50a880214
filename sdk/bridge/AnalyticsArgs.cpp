/*
 * Gives two analytics records their values: a per-device call counter and an enum's wire name.
 */
#include "sdk/bridge/AnalyticsArgs.h"

#include "engine/core/MainLoop.h"
#include "engine/storage/DeviceStore.h"

namespace Tesselle::Util {

LevelAchievedArgs::LevelAchievedArgs() {
    Engine::DeviceStore& store = Engine::MainLoop::Get().Service<Engine::DeviceStore>();
    const std::int32_t call = store.GetInt(StoreKey, 1);
    // The first call stores 2 and sends "1", the second stores 3 and sends "2".
    store.SetInt(StoreKey, call + 1);
    af_level = std::to_string(call);
}

nlohmann::ordered_json MePageSourceArgs::ToJson() const {
    // A value other than home goes out as "hongbao".
    return {{"cus_from", CusFrom == MePageSource::home ? "home" : "hongbao"}};
}

} // namespace Tesselle::Util
