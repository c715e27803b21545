#pragma once

#include "engine/actions/Action.h"
#include "engine/core/WeakNode.h"
#include "engine/layout/LayoutFile.h"
#include "engine/layout/Loop.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Plays a layout file's keyframe tracks on the node it runs on (the file's root, or a
// nested instance of the file). It never finishes by itself; stopping the node's actions
// ends it. Frames advance at the file's rate from each frame's dt, fractions carried.
class Timeline : public Action {
public:
    // Null, with a log line, when the file is missing or has no timeline.
    static std::unique_ptr<Timeline> create(const std::string& file);
    // Loads the file's timeline and runs it on the node; null (with the loader's log line)
    // when the file has none or the node is null.
    static Timeline* runOn(Node* node, const std::string& file);
    explicit Timeline(std::shared_ptr<const LayoutFile> file);
    ~Timeline() override;

    // Plays the named range from its start; an unknown name is logged and changes nothing.
    void play(const std::string& animation, Loop loop);
    // Stops and puts every tracked node in its state at the frame.
    void gotoFrameAndPause(int frame);
    void gotoFrameAndPlay(int start, int end, Loop loop);
    void pause() { m_playing = false; }
    // Goes on from the current frame, unless a single run has already ended.
    void resume();
    bool isPlaying() const { return m_playing; }
    int getCurrentFrame() const { return m_frame; }
    int getStartFrame() const { return m_start; }
    int getEndFrame() const { return m_end; }
    int getDuration() const { return m_def->duration; }
    bool hasAnimation(const std::string& name) const { return findAnimation(name) != nullptr; }
    const std::string& getFile() const { return m_file->getName(); }
    // Called each time the range reaches its last frame: at the end of a single run and
    // at every wrap of a loop.
    void setLastFrameCallback(std::function<void()> callback) { m_lastFrame = std::move(callback); }

    void startWithTarget(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return false; }

private:
    struct Binding {
        const LayoutFile::Track* track;
        WeakNode<Node> node;
        enum class Kind { Node, Sprite, Button } kind;
    };

    const LayoutFile::Animation* findAnimation(const std::string& name) const;
    void bind();
    void apply();
    static bool keyedWithin(const LayoutFile::Track& track, int start, int end);
    void applyTrack(const Binding& b, Node& node) const;

    std::shared_ptr<const LayoutFile> m_file;
    const LayoutFile::TimelineDef* m_def;
    std::vector<Binding> m_bindings;
    bool m_bound = false;

    int m_frame = 0;
    int m_start = 0, m_end = 0;
    Loop m_loop = Loop::No;
    bool m_playing = false;
    bool m_rangeOnly = false; // a played range moves only its own tracks
    bool m_placed = false;    // a frame was asked for, to be shown once bound
    double m_carry = 0;       // frames not yet whole
    std::uint64_t m_playedOnFrame = UINT64_MAX;
    std::function<void()> m_lastFrame;
};

} // namespace engine
