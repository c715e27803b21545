#pragma once

#include "engine/core/Vec2.h"

namespace engine {

// One finger. The view location is in window pixels with the origin at the top left;
// getLocation gives design space, origin bottom left.
class Touch {
public:
    Touch(int id, Vec2 inView, Vec2 location) : m_id(id), m_inView(inView), m_location(location) {}

    int getId() const { return m_id; }
    Vec2 getLocationInView() const { return m_inView; }
    Vec2 getLocation() const { return m_location; }
    Vec2 getStartLocation() const { return m_start; }
    Vec2 getPreviousLocation() const { return m_previous; }

    void moveTo(Vec2 inView, Vec2 location) {
        m_previous = m_location;
        m_inView = inView;
        m_location = location;
    }
    void setStart(Vec2 location) { m_start = m_previous = location; }

private:
    int m_id;
    Vec2 m_inView;
    Vec2 m_location;
    Vec2 m_start;
    Vec2 m_previous;
};

} // namespace engine
