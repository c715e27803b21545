/*
 * Builds trees of actions from nested calls. The helpers allocate action objects and return sole
 * ownership of them, and the combining ones take their children over by move. steps gathers
 * arguments of different action types into one vector of base pointers, which seq and together
 * pass to their containers. Nothing here starts an action; the finished tree still has to be run
 * on a node.
 */
#pragma once

// Short builders for timed steps, so that a sequence reads like its table:
//   node->runAction(seq(after(1.5, [this] { burst(); }), moveBy(0.5, {1100, 0})));

#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Ease.h"
#include "engine/actions/EaseAction.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ProgressTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TintTo.h"
#include "engine/actions/Wait.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine::act {

using Step = std::unique_ptr<FiniteTimeAction>;

// Takes the steps as rvalues, since a unique_ptr cannot be copied; a named step needs std::move.
// They are pushed one by one because an initializer list would have to copy them. The fold over
// the comma runs left to right, so the vector keeps the order of the arguments.
template <class... S> std::vector<Step> steps(S&&... s) {
    std::vector<Step> out;
    out.reserve(sizeof...(s));
    (out.push_back(std::forward<S>(s)), ...);
    return out;
}

template <class... S> std::unique_ptr<Sequence> seq(S&&... s) {
    return std::make_unique<Sequence>(steps(std::forward<S>(s)...));
}
template <class... S> std::unique_ptr<Spawn> together(S&&... s) {
    return std::make_unique<Spawn>(steps(std::forward<S>(s)...));
}

inline std::unique_ptr<Wait> wait(double seconds) {
    return std::make_unique<Wait>(seconds);
}
// std::function needs a copyable callable, so a lambda that captures a unique_ptr does not fit.
// Whatever the lambda refers to must still exist when the step runs, not just while the tree is
// built.
inline std::unique_ptr<CallFunc> call(std::function<void()> fn) {
    return std::make_unique<CallFunc>(std::move(fn));
}
// A wait, then a step or a call: one row of a timed table.
inline std::unique_ptr<Sequence> after(double seconds, Step s) {
    // The row is itself a step. In seq(after(1.5, a), after(0.5, b)) the second wait begins when a
    // ends, so with an instant a, b comes at 2.0 seconds.
    return seq(wait(seconds), std::move(s));
}
// A lambda picks this overload because it does not convert to a Step. A bare nullptr would fit
// both and not compile.
inline std::unique_ptr<Sequence> after(double seconds, std::function<void()> fn) {
    return seq(wait(seconds), call(std::move(fn)));
}
inline std::unique_ptr<MoveTo> moveTo(double d, Vec2 to) {
    return std::make_unique<MoveTo>(d, to);
}
inline std::unique_ptr<MoveBy> moveBy(double d, Vec2 by) {
    return std::make_unique<MoveBy>(d, by);
}
inline std::unique_ptr<ScaleTo> scaleTo(double d, double s) {
    return std::make_unique<ScaleTo>(d, s);
}
inline std::unique_ptr<ScaleTo> scaleTo(double d, double sx, double sy) {
    return std::make_unique<ScaleTo>(d, sx, sy);
}
inline std::unique_ptr<RotateTo> rotateTo(double d, double deg) {
    return std::make_unique<RotateTo>(d, deg);
}
inline std::unique_ptr<RotateBy> rotateBy(double d, double deg) {
    return std::make_unique<RotateBy>(d, deg);
}
// The target value is a byte, so larger numbers wrap: 300 would arrive as 44.
inline std::unique_ptr<FadeTo> fadeTo(double d, std::uint8_t o) {
    return std::make_unique<FadeTo>(d, o);
}
inline std::unique_ptr<FadeTo> fadeIn(double d) {
    return fadeTo(d, 255);
}
inline std::unique_ptr<FadeTo> fadeOut(double d) {
    return fadeTo(d, 0);
}
inline std::unique_ptr<TintTo> tintTo(double d, Color3B c) {
    return std::make_unique<TintTo>(d, c);
}
inline std::unique_ptr<ProgressTo> progressTo(double d, double pct) {
    return std::make_unique<ProgressTo>(d, pct);
}
inline std::unique_ptr<Show> show() {
    return std::make_unique<Show>();
}
inline std::unique_ptr<Hide> hide() {
    return std::make_unique<Hide>();
}
inline std::unique_ptr<Animate> animate(FrameAnimation a) {
    return std::make_unique<Animate>(std::move(a));
}

// The count is unsigned, so a negative number turns into a huge one: -1 becomes 2^64 - 1 rounds.
inline std::unique_ptr<Repeat> repeat(Step s, std::uint64_t times) {
    return std::make_unique<Repeat>(std::move(s), times);
}
inline std::unique_ptr<RepeatForever> forever(Step s) {
    return std::make_unique<RepeatForever>(std::move(s));
}

inline std::unique_ptr<EaseAction> eased(Step s, std::function<double(double)> curve) {
    return std::make_unique<EaseAction>(std::move(s), std::move(curve));
}
inline std::unique_ptr<EaseAction> bounceInOut(Step s) {
    return eased(std::move(s), ease::bounceInOut);
}
inline std::unique_ptr<EaseAction> exponentialInOut(Step s) {
    return eased(std::move(s), ease::exponentialInOut);
}
inline std::unique_ptr<EaseAction> sineInOut(Step s) {
    return eased(std::move(s), ease::sineInOut);
}
inline std::unique_ptr<EaseAction> elasticInOut(Step s, double period) {
    // The period is captured by value because the curve is called long after this function has
    // returned.
    return eased(std::move(s), [period](double t) { return ease::elasticInOut(t, period); });
}

} // namespace engine::act
