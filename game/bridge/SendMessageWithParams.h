#pragma once

#include "engine/core/Value.h"

#include <string>

// Sends one message to the Java side: {"calling_method_name": name} plus
// "calling_method_params" when params is given. An empty name sends nothing.
void SendMessageWithParams(const std::string& methodName, const engine::Value* params);
