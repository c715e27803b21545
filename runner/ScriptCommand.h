#pragma once

#include "engine/core/Vec2.h"

#include <string>
#include <utility>
#include <vector>

namespace runner {

// One line of a script, checked and ready to play.
struct ScriptCommand {
    enum class Kind {
        Wait,
        WaitFor,
        Down,
        Move,
        Up,
        Cancel,
        Tap,
        TapNode,
        Drag,
        Rub,
        KeyBack,
        KeyBackspace,
        Tilt,
        Bridge,
        Screenshot,
        ExpectScreen,
        ExpectSetting,
        ExpectVisible,
        ExpectHidden,
        Quit,
    };

    // Where a gesture starts or ends: a design point, or the centre of a node by path.
    struct Target {
        bool isNode = false;
        engine::Vec2 point;
        std::string path;
    };

    Kind kind = Kind::Quit;
    int line = 0;
    // wait: the time; wait-for: the time limit.
    double seconds = 0;
    // Raw touches and tap.
    engine::Vec2 point;
    // drag and rub.
    Target from;
    Target to;
    int count = 0;
    // tilt, in g.
    double x = 0, y = 0, z = 0;
    // The event type, node path, file, screen name, setting key or bridge text.
    std::string text;
    // expect-setting's value.
    std::string value;
    // wait-for's key=value pairs.
    std::vector<std::pair<std::string, std::string>> fields;
};

} // namespace runner
