/*
 * Checks the named events of the framework, both plain handlers that run during the publish call
 * and async ones that are awaited in turn. Most of the tests subscribe handlers that write to a
 * list of calls, publish, and compare the list and the number of slots left. The static
 * EventManager functions work on the subscribers of the current loop, so the fixture's loop must
 * exist first. A handler that throws is logged and dropped, and the publication goes on.
 */
#include "framework/event/EventManager.h"
#include "framework/event/CommonDefine.h"

#include "engine/core/Time.h"
#include "engine/task/Waits.h"
#include "tests/framework/support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace KorvoFramework::Event {
namespace {

class EventManagerTest : public ::testing::Test {
protected:
    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    // Collects the errors logged during a test, so a failing handler can be counted instead of
    // passing unseen.
    Testing::LogCapture errors{Engine::LogLevel::Error};
    std::vector<std::string> calls;

    // The handler holds a pointer to the fixture, so it may run only while the test lives. Keep
    // the returned handler if it is to be removed later: RemoveEvent takes the handler, not its
    // name.
    EventHandler Recorder(std::string name) {
        return EventHandler([this, name](const EventArgs&) { calls.push_back(name); });
    }
};

TEST_F(EventManagerTest, AHandlerAddedTwiceRunsTwiceAndOneRemovalLeavesOneSubscription) {
    EventHandler twice = Recorder("twice");
    EventManager::AddEvent("score", twice);
    EventManager::AddEvent("score", Recorder("other"));
    EventManager::AddEvent("score", twice);
    EventManager::PublishEvent("score");
    EXPECT_EQ(calls, (std::vector<std::string>{"twice", "other", "twice"}));

    calls.clear();
    // The list is twice, other, twice. The first match is emptied, which is why "other" leads in
    // the next publication.
    EventManager::RemoveEvent("score", twice);
    EXPECT_EQ(EventManager::SlotCount("score"), 3u) << "removal only empties the slot";
    EventManager::PublishEvent("score");
    EXPECT_EQ(calls, (std::vector<std::string>{"other", "twice"}));
    EXPECT_EQ(EventManager::SlotCount("score"), 2u) << "publication compacts the list";
}

TEST_F(EventManagerTest, AHandlerThatRemovesItselfDoesNotRunAgainAndItsSlotIsGone) {
    EventHandler self;
    // The capture makes the callable own memory, so running it after it was freed shows under ASan.
    std::string label = "self removing handler with a long enough label to live on the heap";
    // The label is captured by copy and self by reference, so the callable can drop its own
    // subscription and its own handle while it runs.
    self = EventHandler([&, label](const EventArgs&) {
        calls.push_back(label.substr(0, 4));
        EventManager::RemoveEvent("tick", self);
        // With the subscription and this handle both gone, only the publication can still keep the
        // callable alive. The next line reads the captured label to prove that it does.
        self = {};
        calls.push_back(label.substr(5, 8));
    });
    EventManager::AddEvent("tick", self);
    EventManager::AddEvent("tick", Recorder("after"));
    EventManager::PublishEvent("tick");
    EventManager::PublishEvent("tick");
    // The first publication gives "self", "removing" and "after", the second just "after". The two
    // words are cut from the label at 0 and 5.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "removing", "after", "after"}));
    EXPECT_EQ(EventManager::SlotCount("tick"), 1u);
}

TEST_F(EventManagerTest, AHandlerRemovedByAnEarlierOneDuringAPublicationDoesNotRun) {
    EventHandler later = Recorder("later");
    EventManager::AddEvent("go", EventHandler([&](const EventArgs&) {
                               calls.push_back("first");
                               // Empties a slot that the running publication has not reached yet,
                               // then appends a new one behind it.
                               EventManager::RemoveEvent("go", later);
                               EventManager::AddEvent("go", Recorder("added"));
                           }));
    EventManager::AddEvent("go", later);
    EventManager::PublishEvent("go");
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}))
        << "a handler added meanwhile waits for the next one";
    calls.clear();
    EventManager::PublishEvent("go");
    // The first handler runs again and subscribes another "added", which waits in its turn, so the
    // name appears once although two such subscriptions now exist.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST_F(EventManagerTest, AFailingHandlerIsLoggedAndUnsubscribedWhileTheOthersRun) {
    EventManager::AddEvent("boom", EventHandler([&](const EventArgs&) {
                               // Recorded before the throw, so a second run of the faulty handler
                               // would show as a second entry.
                               calls.push_back("faulty");
                               throw std::runtime_error("broken subscriber");
                           }));
    EventManager::AddEvent("boom", Recorder("healthy"));
    EventManager::PublishEvent("boom");
    EventManager::PublishEvent("boom");
    EXPECT_EQ(calls, (std::vector<std::string>{"faulty", "healthy", "healthy"}));
    ASSERT_EQ(errors.Messages().size(), 1u);
    EXPECT_NE(errors.Messages()[0].find("broken subscriber"), std::string::npos);
    EXPECT_EQ(EventManager::SlotCount("boom"), 1u);
}

TEST_F(EventManagerTest, ArgumentsAreReadByIndexAndType) {
    // Starts with a value, so the empty result at the end shows that the handler really overwrote
    // it.
    std::optional<std::string> pastTheEnd = "unset";
    std::optional<int> level;
    std::optional<std::string> name;
    std::optional<std::string> none = "unset";
    EventManager::AddEvent("args", EventHandler([&](const EventArgs& e) {
                               level = e.Argument<int>(0);
                               name = e.Argument<std::string>(1);
                               none = e.Argument<std::string>(2);
                               pastTheEnd = e.Argument<std::string>(5);
                           }));
    // Three arguments: index 2 is a null and index 5 does not exist. Both read as an empty
    // optional, without an error. The text literal can be read as std::string.
    EventManager::PublishEvent("args", 7, "seven", nullptr);
    EXPECT_EQ(level, 7);
    EXPECT_EQ(name, "seven");
    EXPECT_EQ(none, std::nullopt);
    EXPECT_EQ(pastTheEnd, std::nullopt);
    EXPECT_TRUE(errors.Messages().empty());

    // A wrong type is a cast error inside the handler: logged, and the handler is dropped.
    EventManager::AddEvent("typed", EventHandler([&](const EventArgs& e) { level = e.Argument<int>(0); }));
    EventManager::PublishEvent("typed", "not a number");
    EXPECT_EQ(errors.Messages().size(), 1u);
    EXPECT_EQ(EventManager::SlotCount("typed"), 0u);
    // Publishing a name without subscribers is allowed and leaves no slots behind.
    EventManager::PublishEvent("nobody listens", 1, 2);
    EXPECT_EQ(EventManager::SlotCount("nobody listens"), 0u);
}

// The name is taken by value because the coroutine still needs it after the wait, when the
// caller's string may be gone. The list is a plain pointer and must outlive the task.
Engine::Task<void> WaitThenRecord(std::vector<std::string>* calls, std::string name, double ms, bool fail) {
    calls->push_back(name + " start @" + std::to_string(Engine::Time::frameCount()));
    co_await Engine::Delay(ms);
    if (fail)
        throw std::runtime_error(name + " failed");
    calls->push_back(name + " end @" + std::to_string(Engine::Time::frameCount()));
}

AsyncEventHandler AsyncRecorder(std::vector<std::string>* calls, std::string name, double ms,
                                bool fail = false) {
    return AsyncEventHandler([=](EventArgs) { return WaitThenRecord(calls, name, ms, fail); });
}

TEST_F(EventManagerTest, AsyncHandlersRunOneAfterAnother) {
    EventManager::AddAsyncEvent("load", AsyncRecorder(&calls, "slow", 1000));
    EventManager::AddAsyncEvent("load", AsyncRecorder(&calls, "quick", 100));
    Engine::Task<void> publication = EventManager::PublishAsyncEvent("load", 1);
    // The 1000 ms wait ends at frame 60, and the quick handler starts only then. Its 100 ms take 6
    // more frames, so the publication is still open after 65 and done after 66.
    loop.RunFrames(65);
    EXPECT_FALSE(publication.IsCompleted());
    loop.RunFrame();
    ASSERT_TRUE(publication.IsCompleted());
    publication.GetResult();
    EXPECT_EQ(calls, (std::vector<std::string>{"slow start @0", "slow end @60", "quick start @60",
                                               "quick end @66"}));
}

TEST_F(EventManagerTest, AFailingAsyncHandlerIsUnsubscribedAndThePublicationGoesOn) {
    // Without a co_await or co_return this lambda is an ordinary function, so it throws out of the
    // call itself and no task exists to carry the error. The publication has to catch both kinds
    // of failure.
    AsyncEventHandler sync = [&](EventArgs) -> Engine::Task<void> {
        throw std::logic_error("threw before its task");
    };
    EventManager::AddAsyncEvent("save", AsyncRecorder(&calls, "faulty", 500, true));
    EventManager::AddAsyncEvent("save", sync);
    EventManager::AddAsyncEvent("save", AsyncRecorder(&calls, "healthy", 0));
    Engine::Task<void> publication = EventManager::PublishAsyncEvent("save");
    // The faulty handler fails after 500 ms, at frame 30. The healthy one starts in the same
    // frame, and its delay of 0 still costs one frame, so 40 frames are enough.
    loop.RunFrames(40);
    ASSERT_TRUE(publication.IsCompleted());
    publication.GetResult();
    EXPECT_EQ(calls, (std::vector<std::string>{"faulty start @0", "healthy start @30", "healthy end @31"}));
    EXPECT_EQ(errors.Messages().size(), 2u);
    EXPECT_EQ(EventManager::AsyncSlotCount("save"), 1u);

    calls.clear();
    Engine::Task<void> again = EventManager::PublishAsyncEvent("save");
    loop.RunFrames(2);
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_EQ(calls, (std::vector<std::string>{"healthy start @40", "healthy end @41"}));
}

TEST_F(EventManagerTest, EachLoopHasItsOwnSubscribers) {
    EventManager::AddEvent("shared", Recorder("first loop"));
    {
        Engine::MainLoop inner{Engine::ClockKind::Virtual};
        // The inner loop is now the current one, so the handler subscribed in the outer loop must
        // stay silent. It answers again once the inner loop has ended.
        EventManager::PublishEvent("shared");
        EXPECT_EQ(EventManager::SlotCount("shared"), 0u);
    }
    EventManager::PublishEvent("shared");
    EXPECT_EQ(calls, (std::vector<std::string>{"first loop"}));
}

TEST(CommonDefineTest, ADesktopBuildIsNeitherEditorNorAPhone) {
    EXPECT_FALSE(CommonDefine::IsEditor);
    EXPECT_FALSE(CommonDefine::IsIos);
    EXPECT_FALSE(CommonDefine::IsAndroid);
}

} // namespace
} // namespace KorvoFramework::Event
