#pragma once

#include <stdexcept>
#include <string>

namespace KorvoFramework::Testing {

// A step a fixture's helper needs that did not happen: a scene that never loaded, a board
// that never filled. An ASSERT inside a helper only leaves the helper, and the test would go
// on with nothing in place and crash the whole program; gtest catches this and fails just
// the one test, from a fixture's constructor as from a test body.
class FixtureStepFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline void RequireStep(bool done, const std::string& what) {
    if (!done)
        throw FixtureStepFailed(what);
}

} // namespace KorvoFramework::Testing
