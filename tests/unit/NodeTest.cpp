/*
 * Checks the engine's scene tree on small trees built under the fixture's layer: child order,
 * boxes and coordinate conversion, schedules, removal, the progress bar and menus. Adding a node
 * hands its ownership to the parent and gives back a raw pointer, which the tests use while the
 * node stays in the tree. Time and posted calls move on when a test runs frames, so effects are
 * checked after frames() or advance().
 */
#include "EngineFixture.h"

#include "engine/core/Menu.h"
#include "engine/core/ProgressBar.h"
#include "engine/core/WeakNode.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

using NodeTest = EngineFixture;

std::unique_ptr<Node> named(const std::string& name, int z = 0) {
    auto n = Node::create();
    n->setName(name);
    n->setLocalZOrder(z);
    return n;
}

// Joins the names in the order the parent holds its children, so with one-letter names a single
// string shows the whole order.
std::string order(const Node* parent) {
    std::string out;
    for (const auto& c : parent->getChildren()) {
        out += c->getName();
    }
    return out;
}

TEST_F(NodeTest, ChildrenAreOrderedByLocalZThenByArrival) {
    Node* root = layer->addChild(Node::create());
    root->addChild(named("a"), 1);
    root->addChild(named("b"), -1);
    root->addChild(named("c"), 1);
    root->addChild(named("d"), 0);
    // The z given to addChild decides, not the 0 that named() sets: b at -1, d at 0, then a and c,
    // both at 1, in order of arrival. Raising a to 5 moves it behind c without adding it again.
    EXPECT_EQ(order(root), "bdac");
    root->getChildByName("a")->setLocalZOrder(5);
    EXPECT_EQ(order(root), "bdca");
    EXPECT_EQ(root->getChildByName("zz"), nullptr);
}

TEST_F(NodeTest, BoundingBoxGoesThroughTheNodeToParentTransform) {
    auto n = Node::create();
    n->setContentSize({100, 50});
    n->setAnchorPoint({0.5, 0.5});
    n->setPosition(200, 100);
    n->setScale(2);
    // Scaled by 2, the 100x50 node covers 200x100 around its anchor at (200, 100), so its corner
    // is (100, 50).
    EXPECT_EQ(n->getBoundingBox(), (Rect{100, 50, 200, 100}));
    n->setScale(1);
    n->setRotation(90);
    Rect r = n->getBoundingBox();
    // A quarter turn swaps the sides: 50 wide and 100 high around the same point gives a left edge
    // of 200 - 25 = 175. The tolerance is there because the sine and cosine of the turn are not
    // exact.
    EXPECT_NEAR(r.minX(), 175, 1e-9);
    EXPECT_NEAR(r.minY(), 50, 1e-9);
    EXPECT_NEAR(r.size.width, 50, 1e-9);
    EXPECT_NEAR(r.size.height, 100, 1e-9);
}

TEST_F(NodeTest, ABoxHoldsItsEdgesButABoxWithoutWidthOrHeightHoldsNoPoint) {
    struct Case {
        Rect box;
        Vec2 p;
        bool inside;
    };
    // The second point lies on the top edge, 10 + 20 = 30, and counts as inside. The empty boxes
    // refuse even a point on their own corner or edge.
    for (const Case& c : {Case{{10, 10, 20, 20}, {20, 20}, true}, Case{{10, 10, 20, 20}, {10, 30}, true},
                          Case{{10, 10, 20, 20}, {30.01, 20}, false}, Case{{10, 10, 0, 0}, {10, 10}, false},
                          Case{{10, 10, 0, 20}, {10, 20}, false}, Case{{10, 10, 20, 0}, {20, 10}, false}}) {
        SCOPED_TRACE(testing::Message()
                     << c.box.size.width << "x" << c.box.size.height << " at " << c.p.x << "," << c.p.y);
        EXPECT_EQ(c.box.containsPoint(c.p), c.inside);
    }
    // A button scaled to 0 about its centre.
    auto n = Node::create();
    n->setContentSize({80, 60});
    n->setAnchorPoint({0.5, 0.5});
    n->setPosition(750, 580);
    n->setScale(0);
    EXPECT_FALSE(n->getBoundingBox().containsPoint({750, 580}));
}

TEST_F(NodeTest, WorldAndNodeSpaceConvertBothWays) {
    Node* parent = layer->addChild(Node::create());
    parent->setPosition(100, 50);
    parent->setScale(2);
    Node* child = parent->addChild(Node::create());
    child->setPosition(10, 10);
    child->setRotation(30);
    Vec2 world = child->convertToWorldSpace({3, 4});
    // The way back has to undo both the child's turn and the parent's scale and offset.
    Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 3, 1e-9);
    EXPECT_NEAR(back.y, 4, 1e-9);
    // The parent scales first and then shifts: 2 * 10 + 100 = 120 and 2 * 10 + 50 = 70.
    EXPECT_EQ(parent->convertToWorldSpace({10, 10}), (Vec2{120, 70}));
}

TEST_F(NodeTest, ALayerKeepsItsCornerAndScalesAboutItsAnchor) {
    EXPECT_EQ(layer->getBoundingBox(), (Rect{0, 0, 960, 640}));
    layer->setScaleY(0.5);
    // Half of 640 is 320, and the 320 lost is shared between top and bottom, so the lower edge
    // rises to 160.
    EXPECT_EQ(layer->getBoundingBox(), (Rect{0, 160, 960, 320})) << "about the centre";
    layer->setAnchorPoint({0, 0});
    EXPECT_EQ(layer->getBoundingBox(), (Rect{0, 0, 960, 320})) << "bottom edge kept";
}

TEST_F(NodeTest, SchedulesFireOnTime) {
    std::vector<double> once, every;
    layer->scheduleOnce([&](double) { once.push_back(now()); }, 1.0, "once");
    layer->schedule([&](double) { every.push_back(now()); }, 0.5, "every");
    advance(2);
    ASSERT_EQ(once.size(), 1u);
    EXPECT_NEAR(once[0], 1.0, 1e-9);
    // Every half second over two seconds means 0.5, 1.0, 1.5 and 2.0; the first call comes after
    // one interval, not at once.
    ASSERT_EQ(every.size(), 4u);
    EXPECT_NEAR(every[3], 2.0, 1e-9);
    layer->unschedule("every");
    advance(1);
    EXPECT_EQ(every.size(), 4u);
}

TEST_F(NodeTest, WeakHandlesDropCallsToARemovedNode) {
    Node* n = layer->addChild(Node::create());
    WeakNode<Node> weak(n);
    int calls = 0;
    // The handle is captured by value and tested inside the call, since the node may go between
    // posting and running.
    Director::getInstance().getMainThreadQueue().post([weak, &calls] {
        if (weak) {
            ++calls;
        }
    });
    frames(1);
    EXPECT_EQ(calls, 1);
    Director::getInstance().getMainThreadQueue().post([weak, &calls] {
        if (weak) {
            ++calls;
        }
    });
    // The second call is already queued when the node goes. It still runs but finds the handle
    // empty, so the count stays at 1. From here on n must not be used.
    n->removeFromParent();
    EXPECT_FALSE(weak) << "gone as soon as it is removed";
    frames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(NodeTest, RemovalStopsTheSubtreesActionsAndSchedules) {
    Node* parent = layer->addChild(Node::create());
    Node* child = parent->addChild(Node::create());
    int ticks = 0;
    // An interval of 0 fires once per frame, hence two ticks for two frames.
    child->schedule([&](double) { ++ticks; }, 0, "tick");
    frames(2);
    EXPECT_EQ(ticks, 2);
    // The parent is removed, not the node that owns the schedule, so the stop has to reach down
    // the tree.
    parent->removeFromParent();
    frames(2);
    EXPECT_EQ(ticks, 2);
}

TEST_F(NodeTest, ProgressBarShowsItsPercentageFromTheMidpoint) {
    auto sprite = Sprite::create();
    auto bar = ProgressBar::create(std::move(sprite));
    bar->setContentSize({200, 20});
    bar->setMidpoint({0, 0.5});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(25);
    // 25 percent of 200 is 50. The change rate lets the width shrink and keeps the full height;
    // the midpoint picks the fixed end, so with x at 1 the strip starts at 200 - 50 = 150.
    EXPECT_EQ(bar->getVisibleRect(), (Rect{0, 0, 50, 20}));
    bar->setMidpoint({1, 0.5});
    EXPECT_EQ(bar->getVisibleRect(), (Rect{150, 0, 50, 20}));
    // Values above 100 are cut to 100.
    bar->setPercentage(140);
    EXPECT_EQ(bar->getPercentage(), 100);
}

// Puts one menu item on the layer and counts its activations. The base SetUp must run first, as it
// provides the layer; the menu and the item belong to the tree, and the pointers kept here are
// borrowed.
class MenuTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto item = MenuItemImage::create("missing-a.png", "missing-b.png", [this](Node*) { ++taps; });
        // The item gets its size by hand, so the touch area does not depend on the pictures.
        item->setContentSize({100, 100});
        item->setPosition(200, 200);
        auto m = Menu::create();
        m->setPosition(0, 0);
        it = m->addItem(std::move(item));
        menu = layer->addChild(std::move(m));
    }
    void touch(EventDispatcher::TouchPhase phase, Vec2 at) {
        // Static, so that the down and the up of a tap are the same touch object, moved between
        // the two calls.
        static Touch t(0, {}, {});
        t.moveTo({}, at);
        Director::getInstance().getEventDispatcher().dispatchTouch(phase, t);
    }
    void tap(Vec2 down, Vec2 up) {
        touch(EventDispatcher::TouchPhase::Began, down);
        touch(EventDispatcher::TouchPhase::Ended, up);
    }
    int taps = 0;
    Menu* menu = nullptr;
    MenuItemImage* it = nullptr;
};

TEST_F(MenuTest, ATapIsDownAndUpOnTheSameEnabledItem) {
    // The finger may slide a little: (210, 190) is still on the item, so this counts as a tap.
    tap({200, 200}, {210, 190});
    EXPECT_EQ(taps, 1);
    tap({200, 200}, {400, 400});
    EXPECT_EQ(taps, 1) << "lifted elsewhere";
    tap({400, 400}, {200, 200});
    EXPECT_EQ(taps, 1) << "went down elsewhere";
    it->setEnabled(false);
    tap({200, 200}, {200, 200});
    EXPECT_EQ(taps, 1) << "item disabled";
    it->setEnabled(true);
    menu->setEnabled(false);
    tap({200, 200}, {200, 200});
    EXPECT_EQ(taps, 1) << "menu disabled";
    menu->setEnabled(true);
    tap({200, 200}, {200, 200});
    EXPECT_EQ(taps, 2);
}

} // namespace
