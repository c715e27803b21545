#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work posted from any thread, run on the main thread at the start of the next frame.
class MainThreadQueue {
public:
    void post(std::function<void()> work) {
        std::lock_guard lock(m_mutex);
        m_pending.push_back(std::move(work));
    }

    // Runs what was posted before the call; work posted meanwhile waits a frame.
    void drain() {
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard lock(m_mutex);
            batch.swap(m_pending);
        }
        for (auto& work : batch) {
            work();
        }
    }

    void clear() {
        std::lock_guard lock(m_mutex);
        m_pending.clear();
    }

private:
    std::mutex m_mutex;
    std::vector<std::function<void()>> m_pending;
};

} // namespace engine
