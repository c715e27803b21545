/*
 * Runs many small batches through pools of different sizes and checks that run() calls each index
 * exactly once and returns only when all calls are done.
 */
#include "engine/core/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

TEST(WorkerPoolThreadTest, EachPieceRunsOnceAndRunReturnsWhenAllHave) {
    for (int threads : {0, 1, 3}) {
        engine::WorkerPool pool(threads);
        // The calling thread counts as one, so a pool of 0 still works.
        EXPECT_EQ(pool.getThreadCount(), threads + 1);
        std::set<std::thread::id> seen;
        std::mutex seenMutex;
        // Many short runs in a row: a thread late to one run must not take pieces of the next.
        for (int run = 0; run < 300; ++run) {
            // Counts cycle through 0 to 18, covering empty runs and runs with fewer pieces than
            // threads.
            const int count = run % 19;
            std::vector<std::atomic<int>> calls(static_cast<std::size_t>(count));
            pool.run(count, [&](int i) {
                calls[std::size_t(i)]++;
                std::lock_guard lock(seenMutex);
                seen.insert(std::this_thread::get_id());
            });
            for (int i = 0; i < count; ++i) {
                ASSERT_EQ(calls[std::size_t(i)].load(), 1)
                    << threads << " threads, run " << run << ", piece " << i;
            }
        }
        // Only an upper bound holds, as a quick thread may take every piece.
        EXPECT_LE(int(seen.size()), threads + 1);
    }
}

} // namespace
