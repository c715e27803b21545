/*
 * Finds asset names under a root and search folders, opens and reads them, and picks and checks
 * places to write. Lookup and reading pass through open(), which uses the installed source if
 * there is one and SDL otherwise, with no falling back from one to the other. Set the root before
 * adding relative search folders: they are joined to it when added, and a later change of root
 * leaves them as they were.
 */
#include "engine/services/FileUtils.h"

#include <SDL.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

namespace engine {

namespace {
std::string withSlash(std::string dir) {
    if (dir.empty()) {
        return "./";
    }
    if (dir.back() != '/') {
        dir += '/';
    }
    return dir;
}

// path must not be empty, as its first character may be read; open() sees to that.
SDL_RWops* openWithSdl(const std::string& path) {
#ifdef __ANDROID__
    // A relative path is an asset inside the APK, which SDL reads through the asset manager.
    const bool plainFile = path.front() == '/';
#else
    const bool plainFile = true;
#endif
    // Passing ec keeps a failed lookup from throwing; the answer is then false.
    std::error_code ec;
    // fopen would open a folder too.
    if (plainFile && !std::filesystem::is_regular_file(path, ec)) {
        return nullptr;
    }
    return SDL_RWFromFile(path.c_str(), "rb");
}
} // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils* instance = new FileUtils();
    return *instance;
}

void FileUtils::setDefaultResourceRootPath(std::string dir) {
    // An empty root stays empty rather than becoming "./", so names are tried exactly as given.
    m_root = dir.empty() ? dir : withSlash(std::move(dir));
}

void FileUtils::addSearchPath(const std::string& folder) {
    std::string dir = withSlash(folder);
    if (dir.front() != '/') {
        dir = m_root + dir;
    }
    m_searchPaths.push_back(dir);
}

// The first place that opens wins: the root, then the folders in the order added. A name starting
// with "/" is tried as it stands and nowhere else; an empty result means not found.
std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) {
        return {};
    }
    auto exists = [this](const std::string& path) {
        SDL_RWops* rw = open(path);
        if (rw) {
            SDL_RWclose(rw);
        }
        return rw != nullptr;
    };
    if (name.front() == '/') {
        return exists(name) ? name : std::string{};
    }
    if (exists(m_root + name)) {
        return m_root + name;
    }
    for (const auto& dir : m_searchPaths) {
        if (exists(dir + name)) {
            return dir + name;
        }
    }
    return {};
}

SDL_RWops* FileUtils::open(const std::string& path) const {
    if (path.empty()) {
        return nullptr;
    }
    return m_source ? m_source(path) : openWithSdl(path);
}

// Gives nullopt when the file cannot be opened; an empty file gives an empty string.
std::optional<std::string> FileUtils::read(const std::string& path) const {
    SDL_RWops* rw = open(path);
    if (!rw) {
        return std::nullopt;
    }
    std::string text;
    char chunk[16384];
    std::size_t n = 0;
    // Read to the end rather than trusting the size: not every stream knows it.
    while ((n = SDL_RWread(rw, chunk, 1, sizeof chunk)) > 0) {
        text.append(chunk, n);
    }
    SDL_RWclose(rw);
    return text;
}

void FileUtils::setSource(Source source) {
    m_source = std::move(source);
}

void FileUtils::setWritablePath(std::string dir) {
    m_writable = withSlash(std::move(dir));
}

std::string FileUtils::defaultWritablePath() {
#ifdef __ANDROID__
    if (const char* internal = SDL_AndroidGetInternalStoragePath()) {
        return internal;
    }
    return {};
#else
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::string(xdg) + "/dawnmeadow";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::string(home) + "/.local/share/dawnmeadow";
    }
    return "dawnmeadow-data";
#endif
}

Status FileUtils::checkWritable(const std::string& path) {
    struct stat st {};
    // lstat looks at a link itself, where stat would follow it and describe its target. A missing
    // file passes, since nothing is there to refuse; other errors fail with the system's message.
    if (::lstat(path.c_str(), &st) != 0) {
        return errno == ENOENT ? Status::success() : Status::failure(std::strerror(errno));
    }
    if (S_ISLNK(st.st_mode)) {
        return Status::failure("it is a symbolic link");
    }
    if (S_ISDIR(st.st_mode)) {
        return Status::failure("it is a folder");
    }
    if (S_ISFIFO(st.st_mode)) {
        return Status::failure("it is a named pipe");
    }
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) {
        return Status::failure("it is a device");
    }
    if (!S_ISREG(st.st_mode)) {
        return Status::failure("it is not a regular file");
    }
    return Status::success();
}

} // namespace engine
