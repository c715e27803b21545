/*
 * Pins down who hears a touch or key, and in what order. Listeners write short marks such as "Fb"
 * (listener F, began) into one shared log, and each touch test sends phases through the dispatcher
 * and compares the whole string, so a missing, extra or misplaced call shows up alike. Nodes
 * placed under the fixture's layer give the scene-graph order, while numbered listeners stand
 * outside it. Claiming, swallowing, cancelling, changes to the tree and removal are each checked
 * against that log.
 */
#include "EngineFixture.h"

#include "engine/input/KeyboardListener.h"
#include "engine/input/TouchListener.h"

#include <string>

using namespace engine;
using Phase = EventDispatcher::TouchPhase;

namespace {

class EventDispatcherTest : public EngineFixture {
protected:
    EventDispatcher& dispatcher() { return Director::getInstance().getEventDispatcher(); }

    // A listener that logs "<name><phase>" and claims when told to.
    TouchListener* listen(Node* node, const std::string& name, bool claim, bool swallow, int fixed = 0) {
        auto l = TouchListener::create();
        l->setSwallowTouches(swallow);
        // Name and claim are captured by value, since the handlers run long after this call has
        // returned; the log is reached through the fixture.
        l->onTouchBegan = [=, this](Touch*, Event*) {
            log += name + "b ";
            return claim;
        };
        l->onTouchMoved = [=, this](Touch*, Event*) { log += name + "m "; };
        l->onTouchEnded = [=, this](Touch*, Event*) { log += name + "e "; };
        l->onTouchCancelled = [=, this](Touch*, Event*) { log += name + "c "; };
        // Zero means "use the node's place in the scene". With any other number the node is
        // ignored, which is why such calls pass nullptr.
        return fixed == 0 ? dispatcher().addEventListenerWithSceneGraphPriority(std::move(l), node)
                          : dispatcher().addEventListenerWithFixedPriority(std::move(l), fixed);
    }
    void send(Phase phase) { dispatcher().dispatchTouch(phase, touch); }
    void gesture() {
        send(Phase::Began);
        send(Phase::Moved);
        send(Phase::Ended);
    }

    Touch touch{0, {100, 100}, {100, 540}};
    std::string log;
};

TEST_F(EventDispatcherTest, FrontMostNodeHearsFirstAndOnlyClaimersHearTheRest) {
    // The back listener always claims; the two swallow alike.
    struct Case {
        const char* what;
        bool frontClaims;
        bool swallow;
        const char* heard;
    };
    for (const Case& c : {
             Case{"claimed and swallowed: the touch stops at the front", true, true, "Fb Fm Fe "},
             Case{"unclaimed: the touch goes on to the back", false, true, "Fb Bb Bm Be "},
             Case{"claimed but not swallowed: both hear it all", true, false, "Fb Bb Fm Bm Fe Be "},
         }) {
        Node* back = layer->addChild(Node::create(), 1);
        Node* front = layer->addChild(Node::create(), 2);
        listen(back, "B", true, c.swallow);
        listen(front, "F", c.frontClaims, c.swallow);
        log.clear();
        gesture();
        EXPECT_EQ(log, c.heard) << c.what;
        // Taking the nodes out takes their listeners along, so the next case starts with only its
        // own two.
        back->removeFromParent();
        front->removeFromParent();
    }
}

TEST_F(EventDispatcherTest, CancellingClaimedTouchesEndsThemForTheirClaimersOnly) {
    Node* back = layer->addChild(Node::create(), 1);
    Node* front = layer->addChild(Node::create(), 2);
    listen(back, "B", true, true);
    listen(front, "F", false, false);
    // F declines, so its part ends with "Fb"; B claims and becomes the only one to hear the move
    // and the cancel.
    send(Phase::Began);
    send(Phase::Moved);
    dispatcher().cancelClaimedTouches();
    send(Phase::Moved);
    send(Phase::Ended);
    // The claim went with the first cancel, so this one finds nothing to end and adds no second
    // "Bc".
    dispatcher().cancelClaimedTouches();
    EXPECT_EQ(log, "Fb Bb Bm Bc ") << "cancelled once; the finger's rest reaches no one";
    gesture();
    EXPECT_EQ(log, "Fb Bb Bm Bc Fb Bb Bm Be ") << "the next touch is heard as usual";
}

TEST_F(EventDispatcherTest, DeepNodesHearInDrawOrderFrontFirst) {
    // Drawn: under (z -1 of a), a, over (child of a), b; each listener on a node deep in the
    // tree, two of them on one node, added out of order.
    Node* a = layer->addChild(Node::create(), 1);
    Node* b = layer->addChild(Node::create(), 2);
    Node* under = a->addChild(Node::create(), -1);
    Node* over = a->addChild(Node::create(), 1);
    // None of these claims or swallows, so a single began runs through all of them and the log
    // spells out the full order.
    listen(over, "O", false, false);
    listen(under, "U", false, false);
    listen(b, "B", false, false);
    listen(a, "A", false, false);
    listen(under, "V", false, false);
    // Running, but on the overlay rather than in the scene: not part of its draw order.
    auto overlay = Node::create();
    Node* elsewhere = overlay->addChild(Node::create());
    Director::getInstance().setOverlay(std::move(overlay));
    listen(elsewhere, "X", false, false);
    send(Phase::Began);
    // Drawn last is heard first: b, then over, a and under. The two listeners on the same node
    // keep the order they were added in, U before V.
    EXPECT_EQ(log, "Bb Ob Ab Ub Vb ");
    // The director is shared, so the overlay is taken off again rather than left up after the
    // test.
    Director::getInstance().setOverlay(nullptr);
}

TEST_F(EventDispatcherTest, TheOrderFollowsTheTreeAsItChangesBetweenTouches) {
    Node* a = layer->addChild(Node::create(), 1);
    Node* b = layer->addChild(Node::create(), 2);
    listen(a, "A", false, false);
    listen(b, "B", false, false);
    auto began = [this] {
        log.clear();
        send(Phase::Began);
        return log;
    };
    EXPECT_EQ(began(), "Bb Ab ");
    EXPECT_EQ(began(), "Bb Ab ") << "unchanged";
    a->setLocalZOrder(3);
    EXPECT_EQ(began(), "Ab Bb ") << "reordered";
    // Cleanup::No keeps the listener with the detached node; the unique_ptr owns the node until it
    // is added again below.
    std::unique_ptr<Node> held = layer->removeChild(a, Cleanup::No);
    // At z -1 the child is drawn before b itself, so it hears after b, but still ahead of a, which
    // comes back at z 0 behind the whole of b.
    Node* c = b->addChild(Node::create(), -1);
    layer->addChild(std::move(held), 0);
    EXPECT_EQ(began(), "Bb Ab ") << "moved behind";
    listen(c, "C", false, false);
    EXPECT_EQ(began(), "Bb Cb Ab ") << "a new listener under b, in front of a";
}

TEST_F(EventDispatcherTest, FixedPrioritiesStandBeforeOrBehindTheSceneGraph) {
    Node* n = layer->addChild(Node::create());
    listen(nullptr, "P", false, false, 5);
    listen(n, "G", false, false);
    listen(nullptr, "N", false, false, -5);
    send(Phase::Began);
    // Negative numbers come before the scene graph and positive ones after it, whatever order they
    // were added in.
    EXPECT_EQ(log, "Nb Gb Pb ");
}

TEST_F(EventDispatcherTest, RemovingEveryListenerFromInsideAHandlerIsSafe) {
    Node* back = layer->addChild(Node::create(), 1);
    Node* front = layer->addChild(Node::create(), 2);
    listen(back, "B", true, true);
    auto* l = listen(front, "F", false, true);
    // Replaces the handler made by listen. The log is written first, because the next call removes
    // the very listener that is running.
    l->onTouchBegan = [this](Touch*, Event*) {
        log += "Fb ";
        dispatcher().removeAllEventListeners();
        return false;
    };
    gesture();
    // F did not claim, so B would normally be next; being removed in the middle of the dispatch,
    // it must not be called, nor hear the later phases.
    EXPECT_EQ(log, "Fb ");
    EXPECT_EQ(dispatcher().getListenerCount(), 0u);
}

TEST_F(EventDispatcherTest, ANodesListenersGoWithTheNodeAndWaitWhileItIsOffStage) {
    Node* n = layer->addChild(Node::create());
    listen(n, "A", true, true);
    std::unique_ptr<Node> held = layer->removeChild(n, Cleanup::No);
    gesture();
    EXPECT_EQ(log, "") << "off stage";
    layer->addChild(std::move(held));
    send(Phase::Began);
    EXPECT_EQ(log, "Ab ");
    // Unlike the removal with Cleanup::No above, this one drops the node's listener for good, so
    // the count falls to zero.
    n->removeFromParent();
    EXPECT_EQ(dispatcher().getListenerCount(), 0u);
}

TEST_F(EventDispatcherTest, AddingGivesTheListenerBackInItsOwnTypeOrNullWhenNothingWasAdded) {
    auto keys = KeyboardListener::create();
    // Kept before the move empties the unique_ptr, to show that the listener handed back is the
    // same object.
    KeyboardListener* made = keys.get();
    KeyboardListener* added = dispatcher().addEventListenerWithFixedPriority(std::move(keys), 3);
    EXPECT_EQ(added, made);
    EXPECT_EQ(added->getFixedPriority(), 3);
    TouchListener* touch = dispatcher().addEventListenerWithFixedPriority(TouchListener::create(), 0);
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->getFixedPriority(), 1) << "0 is the scene graph's: just behind it";
    EXPECT_EQ(dispatcher().addEventListenerWithSceneGraphPriority(TouchListener::create(), nullptr), nullptr)
        << "no node";
    EXPECT_EQ(dispatcher().addEventListenerWithFixedPriority(std::unique_ptr<TouchListener>(), 2), nullptr);
    // The key listener and the touch listener; the two refused additions leave nothing behind.
    EXPECT_EQ(dispatcher().getListenerCount(), 2u);
}

TEST_F(EventDispatcherTest, KeysReachKeyboardListeners) {
    auto l = KeyboardListener::create();
    // Starts at a value no key has here, so a handler that is never called cannot pass the check.
    int released = -1;
    l->onKeyReleased = [&](KeyCode k, Event*) { released = int(k); };
    dispatcher().addEventListenerWithSceneGraphPriority(std::move(l), layer);
    dispatcher().dispatchKey(KeyCode::Back, false);
    EXPECT_EQ(released, 6);
}

} // namespace
