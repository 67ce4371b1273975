#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/time/TaskQueue.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace engine {

namespace {

TextureCache* instance = nullptr;

struct ImageDeleter {
    void operator()(Image* image) const { image->release(); }
};
using ImageHandle = std::unique_ptr<Image, ImageDeleter>;

ImageHandle decode(const std::string& fullPath) {
    ImageHandle image(new Image());
    if (fullPath.empty() || !image->initWithImageFile(fullPath)) return nullptr;
    return image;
}

} // namespace

// Worker threads that take decodes in request order, started on first use.
// Completions are queued on the engine thread when the request is made and
// wait there for their decode. Decodes ahead take room, of which there is
// kMostDecodedAhead, from their start until the engine thread uploads them,
// a load takes them or they are dropped; a decode a load waits for needs none.
struct TextureCache::AsyncLoader {
    struct Job {
        std::string fullPath;
        std::promise<ImageHandle> decoded;
        // Both under the mutex.
        bool ahead = false;
        bool holdsRoom = false;
    };
    using Decoded = std::shared_future<ImageHandle>;
    struct Ahead {
        std::string fullPath;
        std::shared_ptr<Job> job;
        Decoded decoded;
    };

    mutable std::mutex mutex;
    std::condition_variable wake;
    mutable std::condition_variable idle;
    std::deque<std::shared_ptr<Job>> jobs;
    bool stopping = false;
    std::vector<std::thread> workers;
    std::size_t decoding = 0;
    std::size_t aheadRoomTaken = 0;
    std::size_t pending = 0;
    // Decodes started ahead of their load, in request order; engine thread only.
    std::deque<Ahead> prefetched;
    // Completions check it so that none runs against a destroyed cache.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    ~AsyncLoader() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        for (std::thread& worker : workers) worker.join();
        for (auto& job : jobs) job->decoded.set_value(nullptr);
    }

    // A few decodes at once: a level start asks for a score of sheets.
    static std::size_t workerCount() {
        const unsigned cores = std::thread::hardware_concurrency();
        return std::clamp<std::size_t>(cores > 1 ? cores - 1 : 1, 1, 4);
    }

    std::pair<std::shared_ptr<Job>, Decoded> enqueue(const std::string& fullPath, bool ahead) {
        auto job = std::make_shared<Job>();
        job->fullPath = fullPath;
        job->ahead = ahead;
        Decoded decoded = job->decoded.get_future().share();
        {
            std::lock_guard lock(mutex);
            jobs.push_back(job);
            if (workers.empty()) {
                for (std::size_t i = workerCount(); i > 0; --i) workers.emplace_back([this] { run(); });
            }
        }
        wake.notify_one();
        return {std::move(job), std::move(decoded)};
    }

    // Under the mutex.
    bool mayStart(const std::shared_ptr<Job>& job) const { return !job->ahead || aheadRoomTaken < kMostDecodedAhead; }
    std::deque<std::shared_ptr<Job>>::iterator startable() {
        return std::find_if(jobs.begin(), jobs.end(), [this](const auto& job) { return mayStart(job); });
    }

    void freeRoom(Job& job) {
        if (!job.holdsRoom) return;
        job.holdsRoom = false;
        --aheadRoomTaken;
    }

    // A decode ahead leaves the engine thread's list: uploaded or taken by a
    // load (`wanted`: its pixels are still to come, without waiting for
    // room), or dropped, when a decode not yet started is never made.
    void leave(const Ahead& entry, bool wanted) {
        {
            std::lock_guard lock(mutex);
            Job& job = *entry.job;
            job.ahead = false;
            freeRoom(job);
            if (!wanted) {
                if (auto it = std::find(jobs.begin(), jobs.end(), entry.job); it != jobs.end()) {
                    jobs.erase(it);
                    job.decoded.set_value(nullptr);
                }
            }
        }
        wake.notify_all();
        idle.notify_all();
    }

    std::deque<Ahead>::const_iterator findPrefetched(const std::string& fullPath) const {
        return std::find_if(prefetched.begin(), prefetched.end(),
                            [&fullPath](const Ahead& entry) { return entry.fullPath == fullPath; });
    }

    // The decode started ahead for the path, if any, handed over once.
    std::optional<Decoded> takePrefetched(const std::string& fullPath) {
        auto it = findPrefetched(fullPath);
        if (it == prefetched.end()) return std::nullopt;
        leave(*it, true);
        Decoded decoded = it->decoded;
        prefetched.erase(it);
        return decoded;
    }

    void dropPrefetched() {
        for (const Ahead& entry : prefetched) leave(entry, false);
        prefetched.clear();
    }

    void waitForDecodes() const {
        std::unique_lock lock(mutex);
        idle.wait(lock, [this] {
            return decoding == 0 && std::none_of(jobs.begin(), jobs.end(), [this](const auto& job) { return mayStart(job); });
        });
    }

    void run() {
        for (;;) {
            std::shared_ptr<Job> job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stopping || startable() != jobs.end(); });
                if (stopping) return;
                auto it = startable();
                job = std::move(*it);
                jobs.erase(it);
                job->holdsRoom = job->ahead;
                if (job->ahead) ++aheadRoomTaken;
                ++decoding;
            }
            ImageHandle image = decode(job->fullPath);
            const bool failed = !image;
            job->decoded.set_value(std::move(image));
            {
                std::lock_guard lock(mutex);
                // Without pixels a decode ahead holds no memory to bound.
                if (failed) freeRoom(*job);
                --decoding;
            }
            wake.notify_all();
            idle.notify_all();
        }
    }
};

TextureCache* TextureCache::getInstance() {
    if (!instance) instance = new TextureCache();
    return instance;
}

void TextureCache::destroyInstance() {
    delete instance;
    instance = nullptr;
}

TextureCache::TextureCache() : async_(std::make_unique<AsyncLoader>()) {}

TextureCache::~TextureCache() {
    *async_->alive = false;
    async_.reset();
}

std::string TextureCache::fullPathOf(const std::string& path) const {
    return path.empty() ? std::string() : FileUtils::getInstance()->fullPathForFilename(path);
}

Texture2D* TextureCache::addImage(const std::string& path) {
    const std::string key = fullPathOf(path);
    if (key.empty()) {
        log("TextureCache: \"%s\" not found", path.c_str());
        return nullptr;
    }
    if (Texture2D* cached = textureAt(key)) return cached;
    if (auto decoded = async_->takePrefetched(key)) {
        const ImageHandle& image = decoded->get();
        return image ? insert(image.get(), key) : nullptr;
    }
    ImageHandle image = decode(key);
    return image ? insert(image.get(), key) : nullptr;
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    if (Texture2D* cached = getTextureForKey(key)) return cached;
    return insert(image, key);
}

Texture2D* TextureCache::textureAt(const std::string& fullPath) const {
    auto it = textures_.find(fullPath);
    return it == textures_.end() ? nullptr : it->second.get();
}

Texture2D* TextureCache::insert(Image* image, const std::string& key) {
    Texture2D* texture = Texture2D::createWithImage(image);
    if (texture) textures_[key] = texture;
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback) {
    const std::string key = fullPathOf(path);
    AsyncLoader::Decoded decoded;
    // A cached texture needs no decode, but still completes on the next frame.
    if (key.empty() || textureAt(key)) {
        std::promise<ImageHandle> none;
        none.set_value(nullptr);
        decoded = none.get_future().share();
    } else if (auto ahead = async_->takePrefetched(key)) {
        decoded = std::move(*ahead);
    } else {
        decoded = async_->enqueue(key, false).second;
    }
    ++async_->pending;
    std::weak_ptr<bool> alive = async_->alive;
    runOnEngineThread([this, alive, path, key, decoded, callback = std::move(callback)] {
        if (alive.expired()) return;
        --async_->pending;
        // Another load may have cached the path since.
        Texture2D* texture = key.empty() ? nullptr : textureAt(key);
        if (!texture && decoded.get()) texture = insert(decoded.get().get(), key);
        if (!texture) log("TextureCache: asynchronous load of \"%s\" failed", path.c_str());
        RefPtr<Texture2D> keep(texture);
        if (callback) callback(texture);
    });
}

std::size_t TextureCache::getPendingAsyncCount() const { return async_->pending; }

void TextureCache::prefetchImage(const std::string& path) {
    const std::string key = fullPathOf(path);
    if (key.empty() || textureAt(key) || async_->findPrefetched(key) != async_->prefetched.end()) return;
    auto [job, decoded] = async_->enqueue(key, true);
    async_->prefetched.push_back({key, std::move(job), std::move(decoded)});
}

void TextureCache::uploadPrefetched(std::size_t most) { uploadAhead(most, false); }

void TextureCache::uploadAllPrefetched() { uploadAhead(async_->prefetched.size(), true); }

void TextureCache::uploadAhead(std::size_t most, bool waitForPixels) {
    auto& prefetched = async_->prefetched;
    for (auto it = prefetched.begin(); it != prefetched.end() && most > 0;) {
        // In request order, so that the uploads, and the heap they shape,
        // follow the same sequence whatever the workers' timing.
        if (waitForPixels) {
            // Wanted now: it may start without room.
            async_->leave(*it, true);
        } else if (it->decoded.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            break;
        }
        if (!it->decoded.get()) {
            ++it;
            continue;
        }
        // A load may have cached the path since.
        if (!textureAt(it->fullPath)) insert(it->decoded.get().get(), it->fullPath);
        // Waiting for its pixels made it leave already.
        if (!waitForPixels) async_->leave(*it, true);
        it = prefetched.erase(it);
        --most;
    }
}

bool TextureCache::hasPrefetched(const std::string& path) const {
    return async_->findPrefetched(fullPathOf(path)) != async_->prefetched.end();
}

std::size_t TextureCache::getDecodedAheadCount() const {
    return static_cast<std::size_t>(
        std::count_if(async_->prefetched.begin(), async_->prefetched.end(), [](const AsyncLoader::Ahead& entry) {
            return entry.decoded.wait_for(std::chrono::seconds(0)) == std::future_status::ready && entry.decoded.get();
        }));
}

void TextureCache::waitForDecodes() const { async_->waitForDecodes(); }

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    if (key.empty()) return nullptr;
    auto it = textures_.find(key);
    if (it == textures_.end()) it = textures_.find(fullPathOf(key));
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeUnusedTextures() {
    async_->dropPrefetched();
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1) {
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.get() == texture) {
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (textures_.erase(key) == 0) textures_.erase(fullPathOf(key));
}

void TextureCache::removeAllTextures() { textures_.clear(); }

void TextureCache::reloadAllTextures() {
    for (auto& [key, texture] : textures_) {
        ImageHandle image = decode(key);
        if (!image || !texture->initWithImage(image.get())) log("TextureCache: cannot reload \"%s\"", key.c_str());
    }
}

} // namespace engine
