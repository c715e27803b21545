/*
 * Plays the keyframe tracks of a layout file on a tree of nodes. Starting on a target binds each
 * track to the node its path names; step then turns elapsed time into whole frames, and apply
 * writes the current frame's values to the bound nodes. The goto calls set the frame, the range
 * and the playing flag that step goes on from. Tracks and animations are pointed to inside the
 * shared parsed file, which the timeline keeps alive through m_file.
 */
#include "engine/layout/Timeline.h"

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/layout/Button.h"
#include "engine/services/EventLog.h"
#include "engine/services/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A track's node: each name a child of the one before, or failing that a descendant.
Node* resolve(Node* root, const std::string& path) {
    // "panel/icon" finds panel under the root, then icon under panel; a direct child wins over a
    // deeper node of the same name. An empty path is the root itself, and a name not found ends
    // the walk with null.
    Node* at = root;
    std::size_t from = 0;
    while (at && from <= path.size() && !path.empty()) {
        std::size_t slash = path.find('/', from);
        std::string_view name(path.data() + from, (slash == std::string::npos ? path.size() : slash) - from);
        Node* next = at->getChildByName(name);
        at = next ? next : at->findDescendant(name);
        if (slash == std::string::npos) {
            break;
        }
        from = slash + 1;
    }
    return at;
}

// Clamps before narrowing, so a value that interpolation carries past the limits sticks there: 260
// gives 255, where a bare cast would give 4.
std::uint8_t toByte(double v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

} // namespace

std::unique_ptr<Timeline> Timeline::create(const std::string& file) {
    auto parsed = LayoutFile::load(file);
    if (!parsed) {
        return nullptr;
    }
    if (!parsed->getTimeline()) {
        Log::print("timeline %s: the file has no timeline", file.c_str());
        return nullptr;
    }
    return std::make_unique<Timeline>(std::move(parsed));
}

// The file must have a timeline, as create makes sure. m_file has to stay declared before m_def,
// which is initialised from it. The range begins as the whole timeline, so resume on a fresh one
// plays from frame 0 to the duration.
Timeline::Timeline(std::shared_ptr<const LayoutFile> file)
    : m_file(std::move(file)), m_def(&*m_file->getTimeline()) {
    m_end = m_def->duration;
}

Timeline::~Timeline() = default;

Timeline* Timeline::runOn(Node* node, const std::string& file) {
    if (!node) {
        return nullptr;
    }
    std::unique_ptr<Timeline> timeline = create(file);
    if (!timeline) {
        return nullptr;
    }
    // Ownership passes to the node; the caller gets a plain pointer for control, not to delete.
    return static_cast<Timeline*>(node->runAction(std::move(timeline)));
}

// The first animation of that name wins. The result points into the parsed file, so it is not the
// caller's to free.
const LayoutFile::Animation* Timeline::findAnimation(const std::string& name) const {
    for (const auto& a : m_def->animations) {
        if (a.name == name) {
            return &a;
        }
    }
    return nullptr;
}

void Timeline::play(const std::string& animation, Loop loop) {
    const LayoutFile::Animation* a = findAnimation(animation);
    if (!a) {
        Log::print("timeline %s: no animation \"%s\"", getFile().c_str(), animation.c_str());
        return;
    }
    EventLog::getInstance().emit("anim",
                                 {{"file", getFile()}, {"name", animation}, {"loop", loop == Loop::Yes}});
    gotoFrameAndPlay(a->start, a->end, loop);
}

// The frame is not held to a range; outside a track's keys applyTrack shows the nearest one.
// Clearing m_rangeOnly places all bound tracks, not just those keyed in the last range. That range
// itself stays, so resume goes on towards its end.
void Timeline::gotoFrameAndPause(int frame) {
    EventLog::getInstance().emit("anim-pause", {{"file", getFile()}, {"frame", frame}});
    m_playing = false;
    m_frame = frame;
    m_carry = 0;
    m_placed = true;
    m_rangeOnly = false;
    apply();
}

// A backwards range is logged and changes nothing. Start equal to end is allowed: such a range
// reaches its end on the first step that moves.
void Timeline::gotoFrameAndPlay(int start, int end, Loop loop) {
    if (start > end) {
        Log::print("timeline %s: range %d to %d runs backwards", getFile().c_str(), start, end);
        return;
    }
    m_start = start;
    m_end = end;
    m_loop = loop;
    m_frame = start;
    m_carry = 0;
    m_playing = true;
    m_placed = true;
    m_rangeOnly = true;
    // Like an action run now, the range first moves on the next frame.
    m_playedOnFrame = Director::getInstance().getFrameCount();
    apply();
}

// Time spent paused is not caught up, since step adds nothing to m_carry while not playing.
void Timeline::resume() {
    if (m_frame < m_end || m_loop == Loop::Yes) {
        m_playing = true;
        m_playedOnFrame = Director::getInstance().getFrameCount();
    }
}

// The base call comes first because bind reads m_target. A frame asked for earlier is shown now,
// since apply does nothing before binding.
void Timeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    bind();
    if (m_placed) {
        apply();
    }
}

// Paths are looked up here and not on each frame, so a node added or renamed later is not picked
// up until the timeline is started again.
void Timeline::bind() {
    m_bindings.clear();
    m_bound = m_target != nullptr;
    if (!m_target) {
        return;
    }
    for (const auto& track : m_def->tracks) {
        Node* n = resolve(m_target, track.node);
        if (!n) {
            Log::print("timeline %s: no node \"%s\" for a track, skipped", getFile().c_str(),
                       track.node.c_str());
            continue;
        }
        Binding b{&track, WeakNode<Node>(n), Binding::Kind::Node};
        // Button is tested first, so a node that is both counts as a button. The kind kept here is
        // what lets applyTrack use a static_cast.
        if (dynamic_cast<Button*>(n)) {
            b.kind = Binding::Kind::Button;
        } else if (dynamic_cast<Sprite*>(n)) {
            b.kind = Binding::Kind::Sprite;
        } else if (track.property == LayoutFile::Property::Picture) {
            Log::print("timeline %s: node \"%s\" shows no picture, its picture track skipped",
                       getFile().c_str(), track.node.c_str());
            continue;
        }
        m_bindings.push_back(std::move(b));
    }
}

double Timeline::step(double dt) {
    if (!m_playing || !m_bound || Director::getInstance().getFrameCount() == m_playedOnFrame) {
        return 0;
    }
    // At 30 fps a dt of 1/60 adds 0.5, so the frame moves on every second call.
    m_carry += dt * m_def->fps;
    // The tolerance keeps 1/30 s at 60 fps two whole frames despite rounding. A file's
    // rate may be absurd; more frames than any range spans (frames are within 1e9 of 0)
    // are capped, so the count stays a number.
    auto whole = static_cast<long long>(std::min(std::floor(m_carry + 1e-6), 4e9));
    if (whole <= 0) {
        return 0;
    }
    // The tolerance can make whole slightly larger than the carry, as when 1.9999999 counts as 2;
    // the max keeps the rest from going negative.
    m_carry = std::max(0.0, m_carry - double(whole));
    long long next = m_frame + whole;
    bool reachedEnd = next >= m_end;
    if (!reachedEnd) {
        m_frame = int(next);
    } else if (m_loop == Loop::No) {
        m_frame = m_end;
        m_playing = false;
    } else {
        // The end of one cycle is the start of the next, so a cycle lasts end - start frames.
        long long span = m_end - m_start;
        // For a range of 10 to 20, frame 18 plus 5 gives 23, which wraps to 10 + 13 % 10 = 13;
        // landing on 20 shows 10. An empty span stays at the start, avoiding a remainder by zero.
        m_frame = span <= 0 ? m_start : int(m_start + (next - m_start) % span);
    }
    apply();
    if (reachedEnd && m_lastFrame) {
        // The callback may play another range or set a new callback.
        std::function<void()> callback = m_lastFrame;
        // Runs after apply, so the nodes already show the new frame. The copy keeps the running
        // function alive if it replaces m_lastFrame.
        callback();
    }
    return 0;
}

void Timeline::apply() {
    if (!m_bound) {
        return;
    }
    for (const Binding& b : m_bindings) {
        // A range animates only the tracks keyed inside it, so panels of one file that
        // come and go by their own animations leave each other alone.
        if (m_rangeOnly && !keyedWithin(*b.track, m_start, m_end)) {
            continue;
        }
        // The node may have gone since bind; its track is then passed over.
        if (Node* n = b.node.get()) {
            applyTrack(b, *n);
        }
    }
}

// Finds the first key at or after start, which needs the keys sorted by frame. Only a key inside
// the range counts, both ends included: keys at 0 and 50 leave a track out of the range 10 to 40.
bool Timeline::keyedWithin(const LayoutFile::Track& track, int start, int end) {
    auto first = std::lower_bound(track.keys.begin(), track.keys.end(), start,
                                  [](const LayoutFile::Key& k, int f) { return k.frame < f; });
    return first != track.keys.end() && first->frame <= end;
}

// Needs at least one key, sorted by frame. The key at or before m_frame gives the value; before
// the first key the first one holds, and after the last the last one does.
void Timeline::applyTrack(const Binding& b, Node& node) const {
    using P = LayoutFile::Property;
    const auto& keys = b.track->keys;
    auto after = std::upper_bound(keys.begin(), keys.end(), m_frame,
                                  [](int f, const LayoutFile::Key& k) { return f < k.frame; });
    const LayoutFile::Key& from = after == keys.begin() ? keys.front() : *(after - 1);
    double v[3] = {from.value[0], from.value[1], from.value[2]};
    if (after != keys.begin() && after != keys.end() && LayoutFile::isInterpolated(b.track->property)) {
        const LayoutFile::Key& to = *after;
        // Never divides by zero, because to lies after m_frame and from does not. With keys at 0
        // and 10, frame 4 gives 0.4; the easing is that of the earlier key.
        double t = double(m_frame - from.frame) / double(to.frame - from.frame);
        double e = LayoutFile::applyEasing(from.ease, t);
        for (int i = 0; i < 3; ++i) {
            v[i] = from.value[i] + (to.value[i] - from.value[i]) * e;
        }
    }
    switch (b.track->property) {
    case P::Position:
        node.setPosition(v[0], v[1]);
        break;
    case P::X:
        node.setPositionX(v[0]);
        break;
    case P::Y:
        node.setPositionY(v[0]);
        break;
    case P::Scale:
        node.setScale(v[0], v[1]);
        break;
    case P::ScaleX:
        node.setScaleX(v[0]);
        break;
    case P::ScaleY:
        node.setScaleY(v[0]);
        break;
    case P::Rotation:
        node.setRotation(v[0]);
        break;
    case P::Opacity:
        node.setOpacity(toByte(v[0]));
        break;
    case P::Color:
        node.setColor({toByte(v[0]), toByte(v[1]), toByte(v[2])});
        break;
    case P::Anchor:
        node.setAnchorPoint({v[0], v[1]});
        break;
    case P::Visible:
        node.setVisible(v[0] != 0);
        break;
    case P::Z:
        node.setLocalZOrder(int(v[0]));
        break;
    case P::Picture:
        if (b.kind == Binding::Kind::Button) {
            auto& button = static_cast<Button&>(node);
            // Set only on a change, since this runs again for each frame shown while the key
            // holds.
            if (button.getNormalPictureName() != from.picture) {
                button.setNormalPicture(from.picture);
            }
        } else if (b.kind == Binding::Kind::Sprite) {
            auto& sprite = static_cast<Sprite&>(node);
            if (sprite.getPictureName() != from.picture) {
                sprite.setTexture(from.picture);
            }
        }
        break;
    }
}

} // namespace engine
