#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Where assets are found and where the app may write. A relative name is looked up in
// the default folder first, then in each search folder in the order they were added.
class FileUtils {
public:
    static FileUtils& getInstance();

    void setDefaultResourceRootPath(std::string dir);
    const std::string& getDefaultResourceRootPath() const { return m_root; }
    // Relative folders are taken inside the default folder.
    void addSearchPath(const std::string& folder);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }
    void clearSearchPaths() { m_searchPaths.clear(); }

    // The full path of an existing file, or "" when it is nowhere.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }
    std::optional<std::string> getStringFromFile(const std::string& name) const;

    // Always ends with '/', so a file name can be appended.
    const std::string& getWritablePath() const { return m_writable; }
    void setWritablePath(std::string dir);

    // Why a file must not be written at path, or "" when there is a regular file or
    // nothing there: what the app writes never follows a link or replaces a folder, and
    // never blocks on a device or a pipe.
    static std::string whyNotWritable(const std::string& path);

private:
    std::string m_root = "assets/";
    std::vector<std::string> m_searchPaths;
    std::string m_writable = "./";
};

} // namespace engine
