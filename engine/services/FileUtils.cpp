#include "engine/services/FileUtils.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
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

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}
} // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils* instance = new FileUtils();
    return *instance;
}

void FileUtils::setDefaultResourceRootPath(std::string dir) {
    m_root = withSlash(std::move(dir));
}

void FileUtils::addSearchPath(const std::string& folder) {
    std::string dir = withSlash(folder);
    if (dir.front() != '/') {
        dir = m_root + dir;
    }
    m_searchPaths.push_back(dir);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) {
        return {};
    }
    if (name.front() == '/') {
        return isRegularFile(name) ? name : std::string{};
    }
    if (isRegularFile(m_root + name)) {
        return m_root + name;
    }
    for (const auto& dir : m_searchPaths) {
        if (isRegularFile(dir + name)) {
            return dir + name;
        }
    }
    return {};
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void FileUtils::setWritablePath(std::string dir) {
    m_writable = withSlash(std::move(dir));
}

std::string FileUtils::whyNotWritable(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        return errno == ENOENT ? "" : std::strerror(errno);
    }
    if (S_ISLNK(st.st_mode)) {
        return "it is a symbolic link";
    }
    if (S_ISDIR(st.st_mode)) {
        return "it is a folder";
    }
    if (S_ISFIFO(st.st_mode)) {
        return "it is a named pipe";
    }
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) {
        return "it is a device";
    }
    if (!S_ISREG(st.st_mode)) {
        return "it is not a regular file";
    }
    return {};
}

} // namespace engine
