#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A few threads kept for work split into numbered pieces that share nothing, such as a
// frame drawn in bands side by side. The caller takes pieces too.
class WorkerPool {
public:
    // threads: the threads besides the caller's.
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The caller's thread included.
    int getThreadCount() const { return int(m_threads.size()) + 1; }

    // Calls work(i) once for each i in 0..count-1, on whichever thread is free first, and
    // returns when every call has returned. One run at a time.
    void run(int count, const std::function<void(int)>& work);

private:
    void serve();
    void take(const std::function<void(int)>& work, int count);

    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    const std::function<void(int)>* m_work = nullptr;
    int m_count = 0;
    int m_busy = 0; // threads still on this run
    std::uint64_t m_run = 0;
    bool m_stop = false;
    std::atomic<int> m_next{0};
};

} // namespace engine
