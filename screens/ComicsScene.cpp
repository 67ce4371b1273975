#include "screens/ComicsScene.h"

#include "app/PlaceholderScene.h"

engine::Scene* ComicsScene::scene(int comicIndex) {
    return PlaceholderScene::createHolding("ComicsScene", engine::Color3B(150, 40, 40), create(comicIndex));
}

ComicsScene* ComicsScene::create(int comicIndex) { return engine::createWith(&ComicsScene::initWithComic, comicIndex); }

bool ComicsScene::initWithComic(int comicIndex) {
    comicIndex_ = comicIndex;
    return Layer::init();
}
