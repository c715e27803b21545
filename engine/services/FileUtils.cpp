#include "engine/services/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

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

// The path of a memory file: no folder name has it.
constexpr std::string_view kMemoryPrefix = "memory:";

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
    if (m_memoryFiles.count(name)) {
        return std::string(kMemoryPrefix) + name;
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
    return readFile(path);
}

std::optional<std::string> FileUtils::readFile(const std::string& path) const {
    if (path.starts_with(kMemoryPrefix)) {
        auto it = m_memoryFiles.find(path.substr(kMemoryPrefix.size()));
        return it == m_memoryFiles.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void FileUtils::setMemoryFile(const std::string& name, std::string contents) {
    m_memoryFiles[name] = std::move(contents);
}

void FileUtils::setWritablePath(std::string dir) {
    m_writable = withSlash(std::move(dir));
}

} // namespace engine
