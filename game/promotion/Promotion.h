#pragma once

#include "engine/core/Status.h"
#include "engine/services/Downloader.h"
#include "engine/services/HttpClient.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

// Fetches the maker's cross-promotion texts and pictures at start-up and records what it
// got in the settings store; the screens that show them read the store.
class Promotion {
public:
    static Promotion* instance();
    // The shared object as the splash and the exit dialog hold it: null until made.
    static std::unique_ptr<Promotion>& shared();

    Promotion();

    // The limits of a request for one of the maker's texts: 4 s to connect, 5 s in all, so
    // that a server that is down, stalled or swamped leaves the plain layouts in charge
    // within seconds.
    static constexpr int kTextConnectSeconds = 4;
    static constexpr int kTextTotalSeconds = 5;
    // A GET for a text on the maker's server, tag "Get Response", within those limits.
    static void requestText(const std::string& path, engine::HttpRequest::Completion completion);

    void callForLinks();
    void onHttpRequestCompleted(engine::HttpClient* client, const engine::HttpResponse* response);
    void onHttpRequestCompleted2(engine::HttpClient* client, const engine::HttpResponse* response);
    void downLoadImageExit();
    void downLoadImagePro();
    void downLoadImageThumb();
    void downloadImageFromUrl(const std::vector<std::string>& addresses,
                              const std::vector<std::string>& fileNames, const std::string& batchId);
    void successCallback(const std::string& sourceAddress, const std::string& storagePath,
                         const std::string& identifier);
    void errorCallback(const engine::DownloadError& error);
    void progressCallback(std::int64_t total, std::int64_t downloaded, const std::string& address,
                          const std::string& identifier);

    std::shared_ptr<engine::Downloader> downloader;
    int reportCount = 0;
    bool exitImageStarted = false;
    bool promoImageStarted = false;
    bool thumbImageStarted = false;
    std::string exitImageUrl;
    std::string thumbImageUrl;
    std::string promoImageUrl;
    std::array<std::string, 9> exitListParts;
    std::array<std::string, 9> rulesParts;

private:
    // Whether a downloaded picture (at path, bound for storagePath) fits its place, by its
    // header and before anything decodes it. One too large fails as a broken download would.
    static engine::Status checkFitsItsPlace(const std::string& path, const std::string& storagePath);
    void startPicture(bool& started, const char* completeKey, const char* pathKey, const std::string& url,
                      const char* fileName, const char* batchId);
};
