#include "engine/reactive/ThrottleFirst.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace Engine {
namespace {

TEST(ThrottleFirstTest, LetsTheFirstClickThroughAndDropsTheRestOfTheWindow) {
    struct Case {
        double skip;
        std::vector<int> clickFrames; // 60 frames a second
        std::vector<int> passedFrames;
    };
    const Case cases[] = {
        {0.5, {0, 18}, {0}},                 // 0.3 s apart
        {0.5, {0, 36}, {0, 36}},             // 0.6 s apart
        {0.5, {0, 18, 36}, {0, 36}},         // the window counts from the last click that passed
        {0.5, {0, 30}, {0, 30}},             // exactly the skip: passes
        {0.5, {0, 29, 30}, {0, 30}},         // a hair inside the window: dropped
        {1.0, {0, 30, 59, 60, 90}, {0, 60}}, // the ad buttons' guard
        {0.0, {0, 0, 1}, {0, 0, 1}},         // no guard at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "skip " << c.skip << ", " << c.clickFrames.size() << " clicks");
        MainLoop loop(ClockKind::Virtual);
        ThrottleFirst throttle(c.skip);
        std::vector<int> passed;
        int frame = 0;
        for (int click : c.clickFrames) {
            loop.RunFrames(click - frame);
            frame = click;
            if (throttle.Pass())
                passed.push_back(frame);
        }
        EXPECT_EQ(passed, c.passedFrames);
    }
}

TEST(ThrottleFirstTest, WrappedHandlerIgnoresTheTimeScale) {
    MainLoop loop(ClockKind::Virtual);
    Time::SetTimeScale(0); // a paused game: scaled time stands still, the guard must not
    int clicks = 0;
    auto onClick = ThrottleFirst::Wrap(0.5, [&] { ++clicks; });
    onClick();
    onClick();
    loop.RunFrames(30);
    onClick();
    EXPECT_EQ(clicks, 2);
}

TEST(ThrottleFirstTest, CopiesOfAWrappedHandlerShareOneWindow) {
    MainLoop loop(ClockKind::Virtual);
    int clicks = 0;
    auto onClick = ThrottleFirst::Wrap(0.5, [&] { ++clicks; });
    auto copy = onClick; // what an event list does before calling a listener
    onClick();
    copy();
    EXPECT_EQ(clicks, 1);
}

TEST(ThrottleFirstTest, RefusesANegativeWindowAndNeedsALoop) {
    EXPECT_THROW(ThrottleFirst(-0.1), std::invalid_argument);
    ThrottleFirst orphan(0.5);
    EXPECT_THROW(orphan.Pass(), std::logic_error);
}

} // namespace
} // namespace Engine
