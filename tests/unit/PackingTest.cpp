/*
 * Plays the packing scene through simulated touches on a stepped clock, then checks the scene's
 * state and the log of animations and sounds. An item is armed through itemReady, a touch on it
 * sets itemDragging, and moving it over the bag packs it and after a delay arms what follows.
 * After the eighth item come the burger pieces, the pizza toppings and the lunch box, which closes
 * the bag and leads to the end panel. Tests of later steps stop the scene's actions and set the
 * ready flags by hand instead of playing through from the start.
 */
#include "PackSceneFixture.h"

#include "game/scenes/GamePlayScencePacking.h"

#include <functional>
#include <vector>

using engine::Vec2;

namespace {

using PackingTest = PackSceneFixture<GamePlayScencePacking>;

// The let-go itself is in LetGoTest, beside every scene's other dragged items.
TEST_F(PackingTest, ItemsGoInOnlyInOrderAndAHeldItemShowsNoHintAndPacksOnTheMoveOverTheBag) {
    GamePlayScencePacking* p = start();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->calendar->isVisible()) << "shown at initialisation";
    // secondsUntil steps the clock until the condition holds and returns the time that took, so
    // this line also brings the scene to the moment when the first item is armed.
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return p->itemReady[0]; }), 10.5);

    // Item 2 is not armed: it stays where it is.
    const Vec2 home2 = p->items[1]->getPosition();
    down(centre(p->items[1]));
    frames(1);
    move({600, 500});
    up();
    EXPECT_FALSE(p->itemDragging[1]);
    EXPECT_EQ(p->items[1]->getPosition(), home2);

    // mark() notes the present place in the log; logged() and played() given that mark look at
    // later entries alone, so what the introduction logged does not count.
    std::size_t from = mark();
    down(centre(p->items[0]));
    EXPECT_TRUE(p->itemDragging[0]);
    EXPECT_TRUE(p->hintHand->isVisible());
    EXPECT_EQ(logged("anim-pause", "frame", from), (std::vector<std::string>{"30"}));
    EXPECT_EQ(logged("effects-stop", "ev", from).size(), 1u);
    EXPECT_EQ(logged("effect", "file", from), (std::vector<std::string>{"sounds/selection.mp3"}));
    up();
    // Longer than the flight home, which is over 0.3 s after the let-go, so the next touch finds
    // the item at rest.
    advance(0.5);

    // Caught again at once: no hint while it is held, and it packs on the move over the bag.
    down(centre(p->items[0]));
    frames(1);
    move({450, 560});
    up();
    // A few frames only: the item is still on its way, and the centre read below is where it is
    // now, not its home.
    frames(3);
    std::size_t again = mark();
    down(centre(p->items[0]));
    advance(0.6);
    EXPECT_TRUE(played("Packing.csb", again).empty()) << "no hint for an item in the finger";
    move(centre(p->bag));
    // Checked before up(), which is what shows that the move alone packs the item.
    EXPECT_FALSE(p->items[0]->isVisible());
    EXPECT_FALSE(p->itemReady[0] || p->itemDragging[0]);
    EXPECT_EQ(played("PackingBag.csb", again), (std::vector<std::string>{"drop1"}));
    up();
    // The wait for the second item is the full 1.5 s because neither the move nor the lift takes
    // up a frame here, unlike tap().
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return p->itemReady[1]; }), 1.5)
        << "packed by the move, not the lift";
}

// A thing touched before its turn wiggles with a soft sound and ends as it was; the armed one,
// a packed one and one touched again mid-wiggle make no such answer.
TEST_F(PackingTest, AThingTouchedBeforeItsTurnAnswersNotYetOnceAndEndsAsItWas) {
    GamePlayScencePacking* p = start();
    // The length of the introduction, as the first test measures it.
    advance(10.5);
    ASSERT_TRUE(p->itemReady[0]);
    const std::vector<std::string> notYet{"sounds/not-yet.mp3"};
    // Lists the sound files since a mark, so comparing with a one-element list checks both which
    // sound came and that it came once.
    auto sounds = [&](std::size_t from) { return logged("effect", "file", from); };

    const double rest = p->items[2]->getRotation();
    std::size_t from = mark();
    tap(centre(p->items[2]));
    EXPECT_EQ(sounds(from), notYet);
    frames(3);
    EXPECT_NE(p->items[2]->getRotation(), rest) << "it wiggles";
    tap(centre(p->items[2]));
    EXPECT_EQ(sounds(from), notYet) << "not again while it wiggles";
    // Enough for the wiggle to run out. The rotation must then equal the resting one exactly, so
    // repeated touches cannot leave the item a little more tilted.
    advance(0.5);
    EXPECT_EQ(p->items[2]->getRotation(), rest);
    EXPECT_FALSE(p->itemDragging[2]);

    from = mark();
    down(centre(p->items[0]));
    EXPECT_EQ(sounds(from), (std::vector<std::string>{"sounds/selection.mp3"})) << "the armed one is picked";
    move(centre(p->bag));
    up();
    // Between the steps the next thing waits too; once armed it is picked up as before.
    from = mark();
    // The first item is packed and the second is not yet armed, so a touch in this gap counts as
    // too early.
    tap(centre(p->items[1]));
    EXPECT_EQ(sounds(from), notYet);
    // Aimed at the packed item. Had it answered, the list would hold the sound twice.
    tap({98.31, 516.47});
    EXPECT_EQ(sounds(from), notYet) << "the packed one is gone";
    // Each of the two taps above used up one frame of the 1.5 s wait, hence the two frames taken
    // off.
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return p->itemReady[1]; }), 1.5 - 2 * kFrame);
    from = mark();
    down(centre(p->items[1]));
    EXPECT_TRUE(p->itemDragging[1]);
    EXPECT_EQ(sounds(from), (std::vector<std::string>{"sounds/selection.mp3"}));
    up();
}

// The to-do book sits above the layout; a held item must not slip under it.
TEST_F(PackingTest, AHeldItemIsDrawnAboveTheBookUntilItIsBackInItsPlace) {
    GamePlayScencePacking* p = start();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->tickBook, nullptr);
    // Called for its effect on the clock; the time it returns is of no interest here.
    secondsUntil([&] { return p->itemReady[0]; });
    // Collects the global draw order of a node and all its descendants, parents first. The order
    // is read from each node in turn, so raising just the item and leaving one of its children at
    // or below the book would be caught.
    auto drawOrders = [](engine::Node* n) {
        std::vector<double> out;
        // A std::function, because the lambda has to call itself by name.
        std::function<void(engine::Node*)> walk = [&](engine::Node* at) {
            out.push_back(at->getGlobalZOrder());
            for (const auto& k : at->getChildren()) {
                walk(k.get());
            }
        };
        walk(n);
        return out;
    };
    const double book = p->tickBook->getGlobalZOrder();

    down(centre(p->items[0]));
    frames(1);
    move(centre(p->tickBook));
    for (double z : drawOrders(p->items[0])) {
        EXPECT_GT(z, book);
    }
    up();
    // The let-go item is in flight at 0.2 s and home at 0.3 s. The raised order has to last until
    // then, or the item would slip under the book on the way.
    advance(0.2);
    EXPECT_GT(p->items[0]->getGlobalZOrder(), book) << "still above while it flies home";
    advance(0.1);
    EXPECT_EQ(p->items[0]->getGlobalZOrder(), 0.0) << "back in the layout's order at rest";

    down(centre(p->items[0]));
    frames(1);
    move(centre(p->bag));
    EXPECT_FALSE(p->itemReady[0]);
    // Packing skips the flight home, so the order has to be put back on this path as well.
    EXPECT_EQ(p->items[0]->getGlobalZOrder(), 0.0) << "packed: back in the layout's order";
}

TEST_F(PackingTest, TheBoyAndThePrincessWithTheBabyStepInAndBackOut) {
    GamePlayScencePacking* p = start();
    frames(1);
    p->stopAllActions(); // no introduction
    const Vec2 boyAt = p->boy->getPosition(), girlAt = p->girl->getPosition();
    // Arming the second item by hand jumps straight to the step that brings the boy in.
    p->itemReady[1] = true;
    dragUntil(p->items[1], centre(p->bag), [&] { return p->itemDragging[1]; });
    advance(2.5);
    EXPECT_EQ(p->boy->getPosition(), (boyAt + Vec2{-180, 0}));
    // Counted on top of the 2.5 s already spent, so this step takes 5.5 s to arm the next item,
    // against 1.5 s after the first one: it waits for the boy. He is back home within a second
    // after that.
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return p->itemReady[2]; }), 3.0);
    advance(1);
    EXPECT_EQ(p->boy->getPosition(), boyAt);

    // The eighth item is the last one dragged; what it arms in the end is the first burger piece,
    // not another item.
    p->itemReady[7] = true;
    std::size_t from = mark();
    dragUntil(p->items[7], centre(p->bag), [&] { return p->itemDragging[7]; });
    advance(2.5);
    EXPECT_EQ(p->girl->getPosition(), (girlAt + Vec2{280, 0}));
    EXPECT_NEAR(p->baby->getPosition().x, 79.14, 1e-9);
    // Just x is compared, as y changes with the shaking.
    EXPECT_EQ(p->hintHand->getPosition().x, 369.09) << "over the lunch box (it shakes up and down)";
    advance(4);
    EXPECT_EQ(p->girl->getPosition(), girlAt);
    EXPECT_NEAR(p->baby->getPosition().x, -100, 1e-9);
    // With the 2.5 s and 4 s before it, the first burger piece is armed 9.5 s after the eighth
    // item is packed.
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return p->burgerPieceReady[0]; }), 3.0);
    EXPECT_EQ(played("Packing.csb", from), (std::vector<std::string>{"lunchBoxcoming"}));
    EXPECT_EQ(played("Girl3.csb", from), (std::vector<std::string>{"CapAni"}));
}

TEST_F(PackingTest, APickUpEndsTheTouchAndPiecesAndToppingsCountInOrderOnce) {
    GamePlayScencePacking* p = start();
    frames(1);
    p->stopAllActions();
    // Put in place by hand, because the actions that lead up to this step were stopped.
    p->makingBurger->setPosition(0, 0);
    p->burgerPieceReady[0] = true;
    p->itemReady[0] = true;
    // Item 1 over burger piece 1: the touch that picks it up taps no piece.
    const Vec2 onPiece = p->getChildRect(p->burgerGrid, p->burgerPieces[0]).center();
    // With both armed and one on top of the other, a single touch could act on either; the item
    // has to win and use the touch up.
    p->items[0]->setPosition(onPiece);
    std::size_t from = mark();
    down(onPiece);
    EXPECT_TRUE(p->itemDragging[0]);
    EXPECT_TRUE(p->burgerPieceReady[0]);
    EXPECT_TRUE(played("MakingBurgerItem.csb", from).empty());
    up();
    // Disarmed so that the item, on its way home or at rest, cannot take the taps meant for the
    // pieces. The second below lets its flight end.
    p->itemReady[0] = false;
    advance(1);

    // Works out the piece's place at the moment of the tap. The index counts from 0, so
    // tapPiece(1) is piece 2.
    auto tapPiece = [&](int i) { tap(p->getChildRect(p->burgerGrid, p->burgerPieces[i]).center()); };
    from = mark();
    tapPiece(1);
    tapPiece(0);
    tapPiece(0);
    EXPECT_EQ(played("MakingBurgerItem.csb", from), (std::vector<std::string>{"fall_0"}))
        << "piece 2 waits, and a second tap on piece 1 does nothing";
    // Starts at 1 because piece 0 is already down. Each piece is armed within 1.5 s of the one
    // before, and tapping sooner would be ignored like the early tap above.
    for (int i = 1; i < 6; ++i) {
        advance(1.5);
        ASSERT_TRUE(p->burgerPieceReady[i]);
        tapPiece(i);
    }
    // The mark is still the one set before the first tap, so the list covers all six pieces and
    // would show a repeated or swapped one.
    EXPECT_EQ(played("MakingBurgerItem.csb", from),
              (std::vector<std::string>{"fall_0", "fall_1", "fall_2", "fall_3", "fall_4", "fall_5"}));
    // The frame taken off is the one used by the tap on the last piece.
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return p->pizzaToppingReady[0]; }), 6.5 - kFrame);

    p->makingPizza->setPosition(0, 0); // as "MakingPizzaComing" leaves it
    // The same three taps as for the burger: one too early, one in turn, one repeated. Mind the
    // numbering: the first topping plays dropitem1, while the first burger piece plays fall_0.
    from = mark();
    tap(centre(p->pizzaToppings[2]));
    tap(centre(p->pizzaToppings[0]));
    tap(centre(p->pizzaToppings[0]));
    EXPECT_EQ(played("PackingMakingPizza.csb", from), (std::vector<std::string>{"dropitem1"}));
    for (int i = 1; i < 4; ++i) {
        advance(1.5);
        ASSERT_TRUE(p->pizzaToppingReady[i]);
        tap(centre(p->pizzaToppings[i]));
    }
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return p->itemReady[8]; }), 5.0 - kFrame);
    EXPECT_TRUE(p->hintHand->isVisible());
}

TEST_F(PackingTest, TheLunchBoxClosesTheBagAndPanelNineFollowsWithTheEffectsLeftPlaying) {
    GamePlayScencePacking* p = start();
    frames(1);
    p->stopAllActions();
    p->items[8]->setScale(1); // as "lunchBoxcoming" leaves it
    p->itemReady[8] = true;
    // Shown by hand first, otherwise the check that the tap hides it would prove nothing.
    p->hintHand->setVisible(true);
    std::size_t from = mark();
    // Unlike the items before it, the lunch box goes in on a tap, without a drag.
    tap(centre(p->items[8]));
    EXPECT_FALSE(p->items[8]->isVisible());
    EXPECT_FALSE(p->hintHand->isVisible());
    EXPECT_FALSE(p->itemReady[8]);
    EXPECT_EQ(played("PackingBag.csb", from), (std::vector<std::string>{"drop9"}));
    advance(1.5);
    EXPECT_TRUE(p->closedBag->isVisible());
    EXPECT_FALSE(p->bag->isVisible());
    // Together with the 1.5 s above, the panel comes 7.5 s after the tap, whose own frame is taken
    // off.
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return panel(p) != nullptr; }), 6.0 - kFrame);
    EXPECT_EQ(panel(p)->sceneNumber, 9);
    EXPECT_EQ(p->homeButton->getScale(), 0);
    EXPECT_EQ(p->nextButton->getScale(), 0);
    // All the sounds from the tap to the panel, so an extra one fails the test even though the
    // tick animation did play.
    auto effects = logged("effect", "file", from);
    EXPECT_EQ(effects,
              (std::vector<std::string>{"sounds/touch-on-pieces.mp3", "sounds/when-lunch-box-done.mp3"}))
        << "no tick sound";
    EXPECT_TRUE(logged("effects-stop", "ev", from).empty()) << "finishing leaves the effects alone";
    EXPECT_EQ(played("Book1.csb", from), (std::vector<std::string>{"TickAni"}));
}

} // namespace
