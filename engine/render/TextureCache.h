#pragma once

#include "engine/base/RefPtr.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class Image;
class Texture2D;

// Textures by full path. A process-wide instance (the director and the game
// share it); engine_gl sits below the director, so it is a singleton here
// rather than a director member. Engine thread only, except for the worker
// thread of addImageAsync which only decodes.
class TextureCache {
public:
    static TextureCache* getInstance();
    // Waits for the worker, drops every texture and pending completion.
    static void destroyInstance();

    // Loads (or returns the cached) texture; null with a log line when the
    // file is missing or not an image.
    Texture2D* addImage(const std::string& path);
    // Caches a texture made from an already decoded image under the key.
    Texture2D* addImage(Image* image, const std::string& key);

    // Decodes on the worker thread, uploads on the engine thread, then runs
    // the callback there (through the engine thread's task queue), exactly
    // once: with the texture, or null for a file that is missing or not an
    // image. Every load completes in the frame after the request, in request
    // order, however long the decode takes (the engine thread waits for it
    // then), so that runs are reproducible; an already cached path completes
    // the same way, never inside this call. Callbacks may start new loads.
    void addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback);
    // Number of asynchronous loads whose callback has not run yet.
    std::size_t getPendingAsyncCount() const;
    // Decodes ahead whose pixels may wait at once (decoding or decoded, not
    // yet uploaded nor taken by a load): the rest wait for room, so that the
    // memory they take is bounded however far ahead the workers could get.
    static constexpr std::size_t kMostDecodedAhead = 4;
    // Starts decoding the image on the worker threads ahead of its load, in
    // request order and within kMostDecodedAhead: the next addImage or
    // addImageAsync of the path takes the decoded pixels (waiting for them if
    // need be, never for room) and completes as it would have. Nothing is
    // reported before that load; a path already cached, already being
    // decoded ahead, or not found is left alone.
    void prefetchImage(const std::string& path);
    // Caches up to `most` of the images decoded ahead (uploads them), in
    // request order, as far as their pixels are ready, so that their loads
    // find them cached; an image that could not be decoded waits for its
    // load. Never waits for a decode.
    void uploadPrefetched(std::size_t most);
    // Caches every image decoded ahead, in request order, waiting for the
    // decodes not yet done; one that could not be decoded waits for its load.
    void uploadAllPrefetched();
    // Whether an image decoded ahead for the path waits for its load.
    bool hasPrefetched(const std::string& path) const;
    // Images decoded ahead whose pixels are ready and wait for upload or load.
    std::size_t getDecodedAheadCount() const;
    // Blocks until the workers have no decode running and none they may
    // start (decodes ahead beyond the room wait for uploads).
    void waitForDecodes() const;

    // Null when the key (a path as given or its full path) is not cached.
    Texture2D* getTextureForKey(const std::string& key) const;
    // Drops the textures that nobody but the cache holds, and the images
    // decoded ahead that no load has taken.
    void removeUnusedTextures();
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    // Uploads every cached texture again from its file (after a context loss).
    void reloadAllTextures();
    std::size_t getTextureCount() const { return textures_.size(); }

    ~TextureCache();

private:
    TextureCache();
    std::string fullPathOf(const std::string& path) const;
    // Lookups and inserts by a key that is already a full path, so that a
    // load resolves its path on disk once rather than at every step.
    Texture2D* textureAt(const std::string& fullPath) const;
    Texture2D* insert(Image* image, const std::string& key);
    void uploadAhead(std::size_t most, bool waitForPixels);

    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    struct AsyncLoader;
    std::unique_ptr<AsyncLoader> async_;
};

} // namespace engine
