#pragma once

#include "engine/core/Node.h"

#include <initializer_list>

// The node at the end of a chain of child names below `from`, or null with a line naming
// the owner (the screen whose layout lacks it) and the first missing link.
engine::Node* childOnPath(const char* owner, engine::Node* from, std::initializer_list<const char*> names);
