/*
 * The two answers Reachability gives; any successful probe yields the second.
 */
#pragma once

namespace Engine {

enum class NetworkReachability {
    NotReachable,
    ReachableViaLocalAreaNetwork,
};

} // namespace Engine
