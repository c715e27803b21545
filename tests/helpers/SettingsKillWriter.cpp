// Writes settings in a tight loop until it is killed: a counter, then a long string and a
// bool that alternate with the counter's parity. After the three writes of round i it
// sends i (4 bytes) on standard output, so the parent knows which writes had returned.
#include "engine/services/SettingsStore.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    if (!store.open(argv[1])) {
        return 1;
    }
    // Longer than a page, so that a torn write would show.
    const std::string texts[2] = {std::string(6000, 'a'), std::string(6000, 'b')};
    for (std::int32_t i = 1;; ++i) {
        store.setIntegerForKey("counter", i);
        store.setStringForKey("text", texts[i % 2]);
        store.setBoolForKey("flag", i % 2 == 1);
        if (write(STDOUT_FILENO, &i, sizeof i) != sizeof i) {
            return 1;
        }
    }
}
