#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

// A small tmpfs on a fresh folder, for a full disk or a read-only one. Mounting needs
// privileges; without them ok() is false and the test skips.
class ScratchMount {
public:
    explicit ScratchMount(const char* size) {
        char pattern[] = "/tmp/dawn-mount-XXXXXX";
        if (!::mkdtemp(pattern)) {
            return;
        }
        m_dir = pattern;
        m_mounted = ::mount("tmpfs", m_dir.c_str(), "tmpfs", 0, ("size=" + std::string(size)).c_str()) == 0;
    }
    ~ScratchMount() {
        if (m_mounted) {
            ::umount2(m_dir.c_str(), MNT_DETACH);
        }
        if (!m_dir.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(m_dir, ec);
        }
    }
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    bool ok() const { return m_mounted; }
    const std::string& dir() const { return m_dir; }
    bool setReadOnly(bool readOnly) {
        unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return ::mount("tmpfs", m_dir.c_str(), "tmpfs", flags, nullptr) == 0;
    }

private:
    std::string m_dir;
    bool m_mounted = false;
};
