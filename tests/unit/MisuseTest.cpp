// What only a programmer can get wrong stops a debug build where it happens; a release
// build carries on as if the call had not been made. Bad input from files, the Java side
// or the player is never among these: it gets a log line instead.

#include "EngineFixture.h"

#include "game/bridge/NDKHelper.h"

#include "engine/actions/ActionManager.h"
#include "engine/actions/Wait.h"
#include "engine/core/Node.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Status.h"
#include "engine/services/PngEncoder.h"

#include <cstdint>
#include <memory>
#include <vector>

using namespace engine;

namespace {

class MisuseTest : public EngineFixture {
protected:
    void SetUp() override {
        // The director's worker threads would make a forked child unreliable.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EngineFixture::SetUp();
    }
};

TEST(StatusTest, SuccessSaysNothingAndAFailureCarriesItsReason) {
    Status ok = Status::success();
    EXPECT_TRUE(ok.ok());
    EXPECT_TRUE(static_cast<bool>(ok));
    EXPECT_EQ(ok.message(), "");

    Status failed = Status::failure("the disk is full");
    EXPECT_FALSE(failed.ok());
    EXPECT_FALSE(static_cast<bool>(failed));
    EXPECT_EQ(failed.message(), "the disk is full");
}

TEST_F(MisuseTest, AFailureWithoutAReasonIsStillAFailure) {
    EXPECT_DEBUG_DEATH(
        {
            Status s = Status::failure("");
            EXPECT_FALSE(s.ok());
        },
        "a failure needs its reason");
}

TEST_F(MisuseTest, EncodingWithNowhereToWriteFailsAndWritesNothing) {
    const std::vector<std::uint8_t> pixels(4 * 2 * 2, 0xff);
    PngEncoder::Picture picture{.pixels = pixels.data(), .width = 2, .height = 2, .pitch = 8};
    EXPECT_DEBUG_DEATH(
        {
            Status s = PngEncoder::encode(picture, {});
            EXPECT_EQ(s.message(), "nowhere to write the picture");
        },
        "somewhere to write");
}

// A second owner made from a child's raw pointer would free it under its parent.
TEST_F(MisuseTest, AChildAlreadyInATreeStaysWithItsParent) {
    Node* first = layer->addChild(Node::create());
    Node* child = first->addChild(Node::create());
    Node* second = layer->addChild(Node::create());
    EXPECT_DEBUG_DEATH(second->addChild(std::unique_ptr<Node>(child), 0), "in a tree already");
    EXPECT_EQ(child->getParent(), first);
    EXPECT_TRUE(second->getChildren().empty());
    frames(2);
}

// Unguarded, the empty callback would throw on the first frame and end the run.
TEST_F(MisuseTest, AScheduleNeedsANodeAndSomethingToCall) {
    Scheduler& scheduler = Director::getInstance().getScheduler();
    EXPECT_DEBUG_DEATH(scheduler.schedule(layer, {}, 0, Scheduler::kForever, 0, "empty", false),
                       "something to call");
    EXPECT_DEBUG_DEATH(scheduler.schedule(
                           nullptr, [](double) {}, 0, Scheduler::kForever, 0, "nobody", false),
                       "belongs to a node");
    frames(3);
}

TEST_F(MisuseTest, AnActionNeedsANodeToRunOn) {
    EXPECT_DEBUG_DEATH(EXPECT_EQ(Director::getInstance().getActionManager().addAction(
                                     std::make_unique<Wait>(1), nullptr, false),
                                 nullptr),
                       "runs on a node");
    frames(2);
}

TEST_F(MisuseTest, RemovingARegistryEntryThatIsNotThereChangesNothing) {
    NDKHelper::clearRegistry();
    NDKHelper::AddSelector("group", "name", nullptr, layer);
    EXPECT_DEBUG_DEATH(NDKHelper::RemoveAtIndex(1), "no registry entry");
    EXPECT_EQ(NDKHelper::getRegistry().size(), 1u);
    NDKHelper::clearRegistry();
}

} // namespace
