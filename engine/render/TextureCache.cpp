#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/time/TaskQueue.h"

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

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

// One worker thread that decodes in request order. Completions are queued on
// the engine thread when the request is made and wait there for their decode.
struct TextureCache::AsyncLoader {
    struct Job {
        std::string fullPath;
        std::promise<ImageHandle> decoded;
    };

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::shared_ptr<Job>> jobs;
    bool stopping = false;
    std::thread worker;
    std::size_t pending = 0;
    // Completions check it so that none runs against a destroyed cache.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    ~AsyncLoader() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        if (worker.joinable()) worker.join();
        for (auto& job : jobs) job->decoded.set_value(nullptr);
    }

    void enqueue(std::shared_ptr<Job> job) {
        {
            std::lock_guard lock(mutex);
            jobs.push_back(std::move(job));
            if (!worker.joinable()) worker = std::thread([this] { run(); });
        }
        wake.notify_one();
    }

    void run() {
        for (;;) {
            std::shared_ptr<Job> job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stopping || !jobs.empty(); });
                if (stopping) return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            job->decoded.set_value(decode(job->fullPath));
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
    auto job = std::make_shared<AsyncLoader::Job>();
    job->fullPath = key;
    std::shared_future<ImageHandle> decoded = job->decoded.get_future().share();
    // A cached texture needs no decode, but still completes on the next frame.
    if (key.empty() || textureAt(key)) {
        job->decoded.set_value(nullptr);
    } else {
        async_->enqueue(job);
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

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    if (key.empty()) return nullptr;
    auto it = textures_.find(key);
    if (it == textures_.end()) it = textures_.find(fullPathOf(key));
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeUnusedTextures() {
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
