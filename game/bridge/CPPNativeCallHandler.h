#pragma once

#include <string>

// The bridge's native entry: the Java side's answer as JSON text. Safe on any thread: the
// text is parsed here and the message is handled on the main thread at the next frame.
void CPPNativeCallHandler(const std::string& json);

// Makes the entry above the receiver of the platform's Java channel.
void installNativeCallHandler();
