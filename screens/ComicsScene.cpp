#include "screens/ComicsScene.h"

#include "app/PlaceholderScene.h"

engine::Scene* ComicsScene::scene(int comicIndex) {
    PlaceholderScene* scene = PlaceholderScene::create("ComicsScene", engine::Color3B(150, 40, 40));
    ComicsScene* comics = create(comicIndex);
    if (!scene || !comics) return nullptr;
    scene->addChild(comics);
    return scene;
}

ComicsScene* ComicsScene::create(int comicIndex) { return engine::createWith(&ComicsScene::initWithComic, comicIndex); }

bool ComicsScene::initWithComic(int comicIndex) {
    comicIndex_ = comicIndex;
    return Layer::init();
}
