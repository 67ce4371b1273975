#pragma once

#include "engine/nodes/Layer.h"

namespace engine {
class Scene;
}

// The intro comics.
class ComicsScene : public engine::Layer {
public:
    // A new scene holding the comics from the given comic on.
    static engine::Scene* scene(int comicIndex);
    static ComicsScene* create(int comicIndex);
    virtual bool initWithComic(int comicIndex);

    int getComicIndex() const { return comicIndex_; }

private:
    int comicIndex_ = 0;
};
