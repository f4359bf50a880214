#include "framework/ui/GameUIUtils.h"

#include "engine/core/MainLoop.h"
#include "engine/device/Device.h"

#include <algorithm>
#include <iterator>

namespace Tesselle::UI {

bool GameUIUtils::IsIPhoneFullScreen() {
    return IsIPhoneFullScreen(Engine::MainLoop::Get().Service<Engine::Device>().Model());
}

bool GameUIUtils::IsIPhoneFullScreen(const std::string& deviceModel) {
    static const char* const fullScreenModels[] = {"iPhone10,3", "iPhone10,6", "iPhone11,8", "iPhone11,2",
                                                   "iPhone11,6", "iPhone12,1", "iPhone12,3", "iPhone12,5"};
    return std::any_of(std::begin(fullScreenModels), std::end(fullScreenModels),
                       [&](const char* model) { return deviceModel == model; });
}

} // namespace Tesselle::UI
