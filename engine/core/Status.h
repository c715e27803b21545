#pragma once

#include <cassert>
#include <string>
#include <utility>

namespace engine {

// The outcome of something that can fail: ok, or failed with a message a person can read
// (it goes into log lines as it stands). It holds no value; a call that also gives one
// returns it beside.
class [[nodiscard]] Status {
public:
    static Status success() { return Status(); }
    static Status failure(std::string message) {
        // A failure that says nothing would read as success in every log line.
        assert(!message.empty() && "a failure needs its reason");
        return Status(std::move(message));
    }

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    // Why it failed; empty when it did not.
    const std::string& message() const { return m_message; }

private:
    Status() = default;
    explicit Status(std::string message) : m_message(std::move(message)), m_failed(true) {}

    std::string m_message;
    bool m_failed = false;
};

} // namespace engine
