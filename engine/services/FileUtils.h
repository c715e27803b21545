#pragma once

#include "engine/core/Status.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct SDL_RWops;

namespace engine {

// Where assets are found and where the app may write. A relative name is looked up in
// the default folder first, then in each search folder in the order they were added.
// Every file is opened through one source of SDL_RWops: SDL_RWFromFile by default, which
// reads the APK's assets on Android (a relative path) and plain files elsewhere.
class FileUtils {
public:
    // Opens a path for reading; null when there is no such file. Called from the
    // decoding threads too.
    using Source = std::function<SDL_RWops*(const std::string& path)>;

    static FileUtils& getInstance();

    // An empty folder is the root of the APK's assets.
    void setDefaultResourceRootPath(std::string dir);
    const std::string& getDefaultResourceRootPath() const { return m_root; }
    // Relative folders are taken inside the default folder.
    void addSearchPath(const std::string& folder);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }
    void clearSearchPaths() { m_searchPaths.clear(); }

    // The full path of an existing file, or "" when it is nowhere.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

    // The one way a file is read: a path as fullPathForFilename gives it, opened through
    // the source. The caller closes what it gets (or hands it on with freesrc).
    SDL_RWops* open(const std::string& path) const;
    // The whole content of a path; nothing when it cannot be opened or read.
    std::optional<std::string> read(const std::string& path) const;
    // Null puts SDL_RWFromFile back.
    void setSource(Source source);

    // Always ends with '/', so a file name can be appended.
    const std::string& getWritablePath() const { return m_writable; }
    void setWritablePath(std::string dir);
    // Where the app keeps its data when nobody names a folder: the app's internal storage
    // on Android; $XDG_DATA_HOME/dawnmeadow or ~/.local/share/dawnmeadow on the desktop.
    static std::string defaultWritablePath();

    // Ok when there is a regular file or nothing at path, else why no file must be written
    // there: what the app writes never follows a link or replaces a folder, and never
    // blocks on a device or a pipe.
    static Status checkWritable(const std::string& path);

private:
    std::string m_root = "assets/";
    std::vector<std::string> m_searchPaths;
    std::string m_writable = "./";
    Source m_source;
};

} // namespace engine
