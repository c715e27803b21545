/*
 * Plays a parsed script against the running game, a step each time frame() is called. Touches wait
 * in a queue that releases one per frame, and no further command runs until the queue, a timed
 * wait or an awaited event is done with. Commands that need no frame of their own, such as the
 * expectations, run back to back within one call. The event log's watcher feeds the player from
 * the side: it settles wait-for and remembers logged settings. The first failure, a quit or the
 * end of the script stops the player and ends the Director's run.
 */
#include "runner/ScriptPlayer.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/services/EventLog.h"
#include "engine/services/SettingsStore.h"
#include "runner/NodePath.h"
#include "runner/ScriptHooks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace runner {

namespace {

using Kind = ScriptCommand::Kind;

// How far each rubbing move goes either side of the target's centre.
constexpr double kRubReach = 6;

// Rounds to the nearest frame, so a time under half a frame becomes 0; both wait and wait-for
// handle that case on its own.
long toFrames(double seconds) {
    return std::lround(seconds / ScriptPlayer::kFrameSeconds);
}

// The event type and its pairs as the script gave them, for the message of a wait-for that ran
// out.
std::string describe(const ScriptCommand& c) {
    std::string text = c.text;
    for (const auto& [key, value] : c.fields) {
        text += " " + key + "=" + value;
    }
    return text;
}

std::string formatSeconds(double s) {
    return engine::EventLog::toText(engine::EventLog::Value(s));
}

} // namespace

ScriptPlayer::ScriptPlayer(Script script, engine::Platform& platform)
    : m_script(std::move(script)), m_platform(platform) {
    // The watcher holds this, so the player must stay at the same address for as long as it is
    // registered.
    engine::EventLog::getInstance().setWatcher([this](const engine::EventLog::Entry& e) { watch(e); });
}

ScriptPlayer::~ScriptPlayer() {
    // Without this the log would go on calling into a destroyed player.
    engine::EventLog::getInstance().setWatcher(nullptr);
}

// 0 before the first command and after a normal end; after a failure it stays at the line that
// failed.
int ScriptPlayer::getCurrentLine() const {
    return m_current ? m_current->line : 0;
}

void ScriptPlayer::frame() {
    if (m_finished) {
        return;
    }
    // Comes before the waits and commands, so a gesture is fully delivered before the script moves
    // on.
    if (sendPendingTouch()) {
        return;
    }
    if (m_waitFrames > 0) {
        --m_waitFrames;
        return;
    }
    if (m_waitingFor) {
        // The match is tested before the limit, so an event logged in the last allowed frame still
        // counts. Once matched, control falls through and the next command runs in this same
        // frame.
        if (m_waitMatched) {
            m_waitingFor = false;
        } else if (m_waitForLeft == 0) {
            fail(*m_current,
                 "no " + describe(*m_current) + " event within " + formatSeconds(m_current->seconds) + " s");
            return;
        } else {
            --m_waitForLeft;
            return;
        }
    }
    while (m_next < m_script.size()) {
        m_current = &m_script.commands()[m_next++];
        switch (run(*m_current)) {
        case Step::Next:
            continue;
        case Step::Yield:
            // Sends the first touch of a gesture in the frame that queued it. After a wait or a
            // key the queue is empty and this does nothing.
            sendPendingTouch();
            return;
        case Step::Stop:
            return;
        }
    }
    // Cleared so that getCurrentLine() no longer points at the last command.
    m_current = nullptr;
    finish(0);
}

bool ScriptPlayer::sendPendingTouch() {
    if (m_touches.empty()) {
        return false;
    }
    auto [phase, at] = m_touches.front();
    m_touches.pop_front();
    m_platform.injectTouch(phase, at);
    return true;
}

ScriptPlayer::Step ScriptPlayer::tap(const ScriptCommand& c) {
    engine::Vec2 at = c.point;
    if (c.kind == Kind::TapNode) {
        std::string why;
        auto found = locate({true, {}, c.text}, why);
        if (!found) {
            return fail(c, why);
        }
        at = *found;
    }
    // A press and a release on successive frames. The position is fixed now, so a node that moves
    // in between isn't followed.
    m_touches.emplace_back(Phase::Began, at);
    m_touches.emplace_back(Phase::Ended, at);
    return Step::Yield;
}

ScriptPlayer::Step ScriptPlayer::gesture(const ScriptCommand& c) {
    std::string why;
    auto a = locate(c.from, why);
    // The end is looked up only if the start was found, so why keeps the first problem.
    auto b = a ? locate(c.to, why) : std::nullopt;
    if (!a || !b) {
        return fail(c, why);
    }
    m_touches.emplace_back(Phase::Began, *a);
    if (c.kind == Kind::Drag) {
        for (int i = 1; i <= c.count; ++i) {
            // The cast keeps the division from being an integer one, which would give 0 until the
            // last step. From (0,0) to (100,0) in 20 steps the moves land on x = 5, 10 and so on,
            // the last exactly on the end.
            m_touches.emplace_back(Phase::Moved, *a + (*b - *a) * (double(i) / c.count));
        }
    } else {
        // A rub goes to the target in one move and then swings about it: around x = 100 the moves
        // alternate between 106 and 94 at the same height, and the release is at 100.
        m_touches.emplace_back(Phase::Moved, *b);
        for (int i = 0; i < c.count; ++i) {
            double dx = i % 2 == 0 ? kRubReach : -kRubReach;
            m_touches.emplace_back(Phase::Moved, *b + engine::Vec2{dx, 0});
        }
    }
    m_touches.emplace_back(Phase::Ended, *b);
    return Step::Yield;
}

ScriptPlayer::Step ScriptPlayer::screenshot(const ScriptCommand& c) {
    if (engine::Status saved = m_platform.saveScreenshot(c.text); !saved) {
        const std::string& why = saved.message();
        return fail(c, "screenshot: could not write " + c.text + (why.empty() ? "" : ": " + why));
    }
    return Step::Next;
}

ScriptPlayer::Step ScriptPlayer::expectScreen(const ScriptCommand& c) {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    std::string running = scene ? scene->getScreenName() : "";
    if (running != c.text) {
        return fail(c, "expected screen " + c.text + ", the running screen is " +
                           (scene ? running : std::string("none")));
    }
    return Step::Next;
}

ScriptPlayer::Step ScriptPlayer::expectSetting(const ScriptCommand& c) {
    auto text = settingText(c.text);
    if (!text) {
        return fail(c, "expected setting " + c.text + " = " + c.value + ", it is not set");
    }
    if (*text != c.value) {
        return fail(c, "expected setting " + c.text + " = " + c.value + ", it is " + *text);
    }
    return Step::Next;
}

ScriptPlayer::Step ScriptPlayer::expectShown(const ScriptCommand& c) {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    engine::Node* node = scene ? NodePath::find(*scene, c.text) : nullptr;
    // A missing node fails expect-hidden as well: hidden means present but not shown.
    if (!node) {
        return fail(c, "no node " + c.text + " on the running screen");
    }
    bool wantShown = c.kind == Kind::ExpectVisible;
    if (node->isShown() != wantShown) {
        return fail(c, "expected " + c.text + (wantShown ? " to be visible" : " to be hidden"));
    }
    return Step::Next;
}

ScriptPlayer::Step ScriptPlayer::run(const ScriptCommand& c) {
    switch (c.kind) {
    case Kind::Wait:
        m_waitFrames = toFrames(c.seconds);
        if (m_waitFrames == 0) {
            return Step::Next;
        }
        // A wait of 3 frames leaves 2 here, the next two calls use those up, and the fourth call
        // runs the next command.
        --m_waitFrames; // this frame is the first of them
        return Step::Yield;
    case Kind::WaitFor:
        // Reset before waiting starts, so only events logged from here on count. One logged
        // earlier, for example during a bridge call just before, doesn't satisfy the wait.
        m_waitMatched = false;
        m_waitForLeft = toFrames(c.seconds);
        if (m_waitForLeft == 0) {
            return fail(c, "no " + describe(c) + " event within 0 s");
        }
        --m_waitForLeft;
        m_waitingFor = true;
        return Step::Yield;
    case Kind::Down:
        m_touches.emplace_back(Phase::Began, c.point);
        return Step::Yield;
    case Kind::Move:
        m_touches.emplace_back(Phase::Moved, c.point);
        return Step::Yield;
    case Kind::Up:
        m_touches.emplace_back(Phase::Ended, c.point);
        return Step::Yield;
    case Kind::Cancel:
        m_touches.emplace_back(Phase::Cancelled, c.point);
        return Step::Yield;
    case Kind::Tap:
    case Kind::TapNode:
        return tap(c);
    case Kind::Drag:
    case Kind::Rub:
        return gesture(c);
    case Kind::KeyBack:
        m_platform.injectKey(engine::KeyCode::Back);
        return Step::Yield;
    case Kind::KeyBackspace:
        m_platform.injectKey(engine::KeyCode::Backspace);
        return Step::Yield;
    case Kind::Tilt:
        m_platform.injectAcceleration({c.x, c.y, c.z, engine::Director::getInstance().getTotalTime()});
        return Step::Yield;
    case Kind::Bridge:
        // Calling an empty std::function would throw, so a missing receiver is turned into an
        // ordinary script failure.
        if (!ScriptHooks::getBridge()) {
            return fail(c, "bridge: no receiver is registered for bridge messages");
        }
        ScriptHooks::getBridge()(c.text);
        return Step::Next;
    case Kind::Screenshot:
        return screenshot(c);
    case Kind::ExpectScreen:
        return expectScreen(c);
    case Kind::ExpectSetting:
        return expectSetting(c);
    case Kind::ExpectVisible:
    case Kind::ExpectHidden:
        return expectShown(c);
    case Kind::Quit:
        m_current = nullptr;
        finish(0);
        return Step::Stop;
    }
    return Step::Next;
}

void ScriptPlayer::watch(const engine::EventLog::Entry& e) {
    using engine::EventLog;
    // Recorded whether or not the script is waiting, so that settingText can fall back on the
    // latest logged value.
    if (e.ev == "setting") {
        const EventLog::Value* key = e.find("key");
        const EventLog::Value* value = e.find("value");
        if (key && value) {
            m_settingsLogged[EventLog::toText(*key)] = EventLog::toText(*value);
        }
    }
    // m_current is read only while m_waitingFor is set, which guarantees that it points at the
    // wait-for command. After a match, later events can't undo it.
    if (!m_waitingFor || m_waitMatched || e.ev != m_current->text) {
        return;
    }
    // Every pair must be present in the event and equal as text; other fields of the event are
    // ignored. With no pairs the event type alone is enough.
    m_waitMatched = std::all_of(m_current->fields.begin(), m_current->fields.end(), [&](const auto& field) {
        const EventLog::Value* v = e.find(field.first);
        return v && EventLog::toText(*v) == field.second;
    });
}

// A plain point is returned as given, without a check against the screen. For a node the result is
// the centre of its visible part, and why is set whenever nothing is returned.
std::optional<engine::Vec2> ScriptPlayer::locate(const ScriptCommand::Target& t, std::string& why) const {
    if (!t.isNode) {
        return t.point;
    }
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    engine::Node* node = scene ? NodePath::find(*scene, t.path) : nullptr;
    if (!node) {
        why = "no node " + t.path + " on the running screen";
        return std::nullopt;
    }
    // A finger can only touch what is shown, and only where it is on screen.
    if (!node->isShown()) {
        why = t.path + " is hidden";
        return std::nullopt;
    }
    engine::Rect box = node->getNodeToWorldTransform().apply(engine::Rect{{0, 0}, node->getContentSize()});
    engine::Size screen = engine::Director::getInstance().getVisibleSize();
    // Clips the node's box to the screen before taking the centre: a box from x = -100 to 60 has
    // its centre at -20, out of reach, but its visible part gives 30.
    double x0 = std::max(box.minX(), 0.0), x1 = std::min(box.maxX(), screen.width);
    double y0 = std::max(box.minY(), 0.0), y1 = std::min(box.maxY(), screen.height);
    // Tested before the overlap, since an empty box would otherwise be reported as off screen.
    if (box.size.width <= 0 || box.size.height <= 0) {
        why = t.path + " has no size on screen";
        return std::nullopt;
    }
    if (x0 >= x1 || y0 >= y1) {
        why = t.path + " is off screen";
        return std::nullopt;
    }
    return engine::Vec2{(x0 + x1) / 2, (y0 + y1) / 2};
}

std::optional<std::string> ScriptPlayer::settingText(const std::string& key) const {
    // The store gives a key of another type as the default, so a read that gives the same
    // with two different defaults has found the key with that type.
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    if (store.isOpen()) {
        // For a key stored as the integer 5 the two string reads differ, so the test moves on, and
        // the integer reads agree on 5. The comparison decides, not the value itself, so a stored
        // 0 or false is found too.
        if (std::string s = store.getStringForKey(key, "\x01"); s == store.getStringForKey(key, "\x02")) {
            return s;
        }
        if (int i = store.getIntegerForKey(key, 0); i == store.getIntegerForKey(key, 1)) {
            return std::to_string(i);
        }
        if (bool b = store.getBoolForKey(key, false); b == store.getBoolForKey(key, true)) {
            return b ? "true" : "false";
        }
    }
    // Without a store (or before the key reaches it), the last write logged in this run.
    if (auto it = m_settingsLogged.find(key); it != m_settingsLogged.end()) {
        return it->second;
    }
    return std::nullopt;
}

// Records and prints the message, ends the run with status 1 and returns Stop, so that a step can
// fail with a single return.
ScriptPlayer::Step ScriptPlayer::fail(const ScriptCommand& c, const std::string& why) {
    m_failure = "script:" + std::to_string(c.line) + ": " + why;
    std::fprintf(stderr, "%s\n", m_failure.c_str());
    finish(1);
    return Step::Stop;
}

void ScriptPlayer::finish(int status) {
    m_finished = true;
    m_status = status;
    m_waitingFor = false;
    // Touches still queued are dropped, so a gesture cut short gets no release.
    m_touches.clear();
    engine::Director::getInstance().end();
}

} // namespace runner
