/*
 * Shares numbered pieces of work between waiting threads and the caller. run publishes the job
 * under the mutex with a new run number, which wakes the threads; all of them draw indices from
 * one atomic counter, and run returns after the last thread reports back.
 */
#include "engine/core/WorkerPool.h"

namespace engine {

WorkerPool::WorkerPool(int threads) {
    for (int i = 0; i < threads; ++i) {
        m_threads.emplace_back([this] { serve(); });
    }
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex, so a thread between its check and its sleep cannot miss the
        // wake-up.
        m_stop = true;
    }
    m_wake.notify_all();
    for (std::thread& t : m_threads) {
        t.join();
    }
}

void WorkerPool::run(int count, const std::function<void(int)>& work) {
    if (m_threads.empty() || count <= 1) {
        for (int i = 0; i < count; ++i) {
            work(i);
        }
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_work = &work;
        m_count = count;
        m_next = 0;
        m_busy = int(m_threads.size());
        ++m_run;
    }
    m_wake.notify_all();
    take(work, count);
    std::unique_lock lock(m_mutex);
    // Waits even for threads that got no piece, since they still read the job and work must
    // outlive that.
    m_done.wait(lock, [this] { return m_busy == 0; });
    m_work = nullptr;
}

void WorkerPool::take(const std::function<void(int)>& work, int count) {
    // Each index goes to one thread; a value at or past count ends the loop.
    for (int i = m_next++; i < count; i = m_next++) {
        work(i);
    }
}

void WorkerPool::serve() {
    std::uint64_t seen = 0;
    for (;;) {
        const std::function<void(int)>* work;
        int count;
        {
            std::unique_lock lock(m_mutex);
            // Comparing run numbers ignores spurious wake-ups and makes a thread join each run
            // once.
            m_wake.wait(lock, [&] { return m_stop || m_run != seen; });
            if (m_stop) {
                return;
            }
            seen = m_run;
            work = m_work;
            count = m_count;
        }
        take(*work, count);
        std::lock_guard lock(m_mutex);
        if (--m_busy == 0) {
            m_done.notify_one();
        }
    }
}

} // namespace engine
