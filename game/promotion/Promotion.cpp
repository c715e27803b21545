#include "game/promotion/Promotion.h"

#include "game/promotion/PromotionText.h"

#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/Texture.h"

#include <cstdio>
#include <filesystem>

using engine::SettingsStore;

namespace {
const char* const kExitListPath = "/quenfy_extra/universal/back_exit.xml";
const char* const kRulesPath = "/quenfy_extra/universal/start_universal_landscape.txt";

// The largest picture each place takes: twice the size it is drawn at. The size a PNG's
// header declares is what decoding it would cost, so it is checked before anything decodes.
struct PicturePlace {
    const char* fileName;
    int maxWidth;
    int maxHeight;
};
constexpr PicturePlace kPicturePlaces[] = {
    {.fileName = "exitImage.png", .maxWidth = 800, .maxHeight = 800},
    {.fileName = "adImage.png", .maxWidth = 1200, .maxHeight = 800},
    {.fileName = "newImage.png", .maxWidth = 600, .maxHeight = 600},
};

// Matches on the last path component alone, so the folder does not matter. A null result means
// that no size limit is set for this file.
const PicturePlace* placeOf(const std::string& storagePath) {
    const std::string name = std::filesystem::path(storagePath).filename().string();
    for (const PicturePlace& place : kPicturePlaces) {
        if (name == place.fileName) {
            return &place;
        }
    }
    return nullptr;
}
} // namespace

std::unique_ptr<Promotion>& Promotion::shared() {
    static std::unique_ptr<Promotion> object;
    return object;
}

// Made on first use, and made again if the holder returned by shared() has been emptied since.
Promotion* Promotion::instance() {
    if (!shared()) {
        shared() = std::make_unique<Promotion>();
    }
    return shared().get();
}

Promotion::Promotion() : downloader(std::make_shared<engine::Downloader>()) {
    // The 4 s the transfers are given, from the first batch on.
    downloader->setConnectionTimeout(4);
    // A body that is not a readable picture (a server's error page, say) fails as a 404
    // would, so no screen shows an empty tile that can still be tapped.
    downloader->checkFile = [](const std::string& path, const std::string& storagePath) {
        if (engine::Status fits = checkFitsItsPlace(path, storagePath); !fits) {
            return fits;
        }
        return engine::Texture::decodes(path) ? engine::Status::success()
                                              : engine::Status::failure("not a readable PNG picture");
    };
    downloader->onTaskError = [this](const engine::DownloadError& e) { errorCallback(e); };
    downloader->onTaskProgress = [this](std::int64_t total, std::int64_t done, const std::string& url,
                                        const std::string& id) { progressCallback(total, done, url, id); };
    downloader->onTaskSuccess = [this](const std::string& src, const std::string& path,
                                       const std::string& id) { successCallback(src, path, id); };
}

void Promotion::requestText(const std::string& path, engine::HttpRequest::Completion completion) {
    // The limits are set on the shared client, not on the request itself.
    engine::HttpClient& http = engine::HttpClient::getInstance();
    // Set before the request is made: a limit set after it only binds the next one.
    http.setTimeoutForConnect(kTextConnectSeconds);
    http.setTimeoutForRead(kTextTotalSeconds);
    http.send({path, "Get Response", std::move(completion)});
}

void Promotion::callForLinks() {
    SettingsStore& store = SettingsStore::getInstance();
    // Once the exit picture is complete its text is not requested again, and the stored copy stays
    // in use.
    if (!store.getBoolForKey("downloadExitImageComplete", false)) {
        requestText(kExitListPath, [this](engine::HttpClient* c, const engine::HttpResponse* r) {
            onHttpRequestCompleted(c, r);
        });
    }
    // The start rules are skipped only when the ad picture is complete and "laodingImages" is
    // still true. A failed text answer clears that second flag, so the next call asks again even
    // with the picture in place. The thumbnail's flag plays no part in the test.
    if (!(store.getBoolForKey("downloadAdImageComplete", false) &&
          store.getBoolForKey("laodingImages", false))) {
        requestText(kRulesPath, [this](engine::HttpClient* c, const engine::HttpResponse* r) {
            onHttpRequestCompleted2(c, r);
        });
    }
}

void Promotion::onHttpRequestCompleted(engine::HttpClient*, const engine::HttpResponse* response) {
    SettingsStore& store = SettingsStore::getInstance();
    if (!response || response->responseCode != 200 || !response->succeeded()) {
        store.setBoolForKey("laodingImages", false);
        return;
    }
    store.setStringForKey("rulesExitMetaResponce", response->body);
    // Read back from the store, so the parsing here sees the same text that the screens will read
    // later.
    std::string text = store.getStringForKey("rulesExitMetaResponce");
    exitListParts = PromotionText::split(text, ',');
    // Has to be set before downLoadImageExit, which takes the address from this member.
    exitImageUrl = PromotionText::exitImageUrl(text);
    if (exitImageUrl.empty()) {
        // Without "<img>" ... "</img>" there is nothing to fetch; the plain dialog stays.
        engine::Log::print("promotion: the exit list names no picture; none downloaded");
        return;
    }
    downLoadImageExit();
}

void Promotion::onHttpRequestCompleted2(engine::HttpClient*, const engine::HttpResponse* response) {
    SettingsStore& store = SettingsStore::getInstance();
    if (!response || response->responseCode != 200 || !response->succeeded()) {
        store.setBoolForKey("laodingImages", false);
        return;
    }
    store.setStringForKey("rulesMetaResponce", response->body);
    std::string text = store.getStringForKey("rulesMetaResponce");
    // Fields count from 0: 2 to 4 are the numbers, 6 is the thumbnail's address and 8 the ad
    // picture's. Missing fields are empty strings, so the fixed indexes are always in range.
    rulesParts = PromotionText::ruleValues(text);
    // A field that is not a whole number leaves its setting as it was.
    const char* keys[3] = {"useCase", "load", "show"};
    for (int i = 0; i < 3; ++i) {
        // "load=5" stores 5 under "load"; "load=5s" is refused and the earlier value remains.
        if (auto v = PromotionText::ruleInteger(rulesParts[2 + i])) {
            store.setIntegerForKey(keys[i], *v);
        } else {
            engine::Log::print("promotion: start rules field %d is not a whole number from %d to %d; %s kept",
                               2 + i, PromotionText::kRuleMin, PromotionText::kRuleMax, keys[i]);
        }
    }
    // The two pictures are independent: an empty address skips its own download and leaves the
    // other alone.
    thumbImageUrl = rulesParts[6];
    if (!thumbImageUrl.empty()) {
        downLoadImageThumb();
    }
    promoImageUrl = rulesParts[8];
    if (!promoImageUrl.empty()) {
        downLoadImagePro();
    }
}

// Starts one picture at most once per Promotion object, because the caller's started flag is set
// here and not reset after a failure.
void Promotion::startPicture(bool& started, const char* completeKey, const char* pathKey,
                             const std::string& url, const char* fileName, const char* batchId) {
    if (started) {
        return;
    }
    started = true;
    SettingsStore& store = SettingsStore::getInstance();
    // Cleared before the transfer begins, so a run that ends halfway leaves the picture marked as
    // incomplete. The path is stored just as early and names a file that may not exist yet.
    store.setBoolForKey(completeKey, false);
    store.setStringForKey(pathKey, engine::FileUtils::getInstance().getWritablePath() + fileName);
    // Goes through the shared object, so its downloader and its callbacks handle the transfer.
    instance()->downloadImageFromUrl({url}, {fileName}, batchId);
}

void Promotion::downLoadImageExit() {
    startPicture(exitImageStarted, "downloadExitImageComplete", "exitImagePath", exitImageUrl,
                 "exitImage.png", "exitLoader");
}

void Promotion::downLoadImagePro() {
    startPicture(promoImageStarted, "downloadAdImageComplete", "adImagePath", promoImageUrl, "adImage.png",
                 "promotionLoader");
}

void Promotion::downLoadImageThumb() {
    startPicture(thumbImageStarted, "downloadThumbImageComplete", "newImagePath", thumbImageUrl,
                 "newImage.png", "thumbLoader");
}

void Promotion::downloadImageFromUrl(const std::vector<std::string>& addresses,
                                     const std::vector<std::string>& fileNames, const std::string& batchId) {
    if (!downloader) {
        return;
    }
    // The picture callbacks leave this flag alone; it goes back to false when a text request
    // fails.
    SettingsStore::getInstance().setBoolForKey("laodingImages", true);
    std::vector<engine::DownloadUnit> units;
    const std::string& folder = engine::FileUtils::getInstance().getWritablePath();
    // Addresses and file names are paired by index, and the shorter list sets the count.
    for (std::size_t i = 0; i < addresses.size() && i < fileNames.size(); ++i) {
        // The address also serves as the unit's identifier, which keeps reports on single files
        // apart from reports on a batch.
        units.push_back({addresses[i], folder + fileNames[i], addresses[i]});
    }
    downloader->createDownloadFileTasks(std::move(units), batchId);
    downloader->setConnectionTimeout(4);
}

engine::Status Promotion::checkFitsItsPlace(const std::string& path, const std::string& storagePath) {
    const PicturePlace* place = placeOf(storagePath);
    // No header (not a PNG, or beyond what the engine ever decodes) is left to the decoding.
    auto header = place ? engine::Texture::fromFile(path, path) : nullptr;
    if (!header ||
        (header->getPixelsWide() <= place->maxWidth && header->getPixelsHigh() <= place->maxHeight)) {
        return engine::Status::success();
    }
    return engine::Status::failure(std::to_string(header->getPixelsWide()) + " x " +
                                   std::to_string(header->getPixelsHigh()) + " is larger than " +
                                   std::to_string(place->maxWidth) + " x " +
                                   std::to_string(place->maxHeight) + ", the most its place takes");
}

// Identifiers other than the three batch names, such as a unit's address, only raise the count.
void Promotion::successCallback(const std::string&, const std::string&, const std::string& identifier) {
    ++reportCount;
    SettingsStore& store = SettingsStore::getInstance();
    if (identifier == "exitLoader") {
        store.setBoolForKey("downloadExitImageComplete", true);
    } else if (identifier == "promotionLoader") {
        store.setBoolForKey("downloadAdImageComplete", true);
    } else if (identifier == "thumbLoader") {
        store.setBoolForKey("downloadThumbImageComplete", true);
    }
}

void Promotion::errorCallback(const engine::DownloadError& error) {
    ++reportCount;
    // A failed picture is reported for its file and again for its batch; only the batch
    // report acts, and only on that picture's own part. The exit list serves the exit
    // picture alone, but the start rules also carry the thumbnail's store ids and the
    // panel's switches, so a failed promotion picture leaves them in place.
    if (error.code != engine::DownloadError::Code::Batch) {
        return;
    }
    SettingsStore& store = SettingsStore::getInstance();
    if (error.identifier == "exitLoader") {
        store.setStringForKey("rulesExitMetaResponce", "NULL");
        store.setBoolForKey("downloadExitImageComplete", false);
    } else if (error.identifier == "promotionLoader") {
        store.setBoolForKey("downloadAdImageComplete", false);
    } else if (error.identifier == "thumbLoader") {
        store.setBoolForKey("downloadThumbImageComplete", false);
    }
}

void Promotion::progressCallback(std::int64_t, std::int64_t, const std::string&, const std::string&) {}
