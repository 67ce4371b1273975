/*
 * Swaps up to three child images to show whether a menu item is idle, held or disabled. Image
 * setters and state changes all end in updateImagesVisibility(), which picks the image to show
 * from the base class's flags. The slots are plain pointers; the child list is what holds the
 * references. The file-based variant loads its sprites first and then goes through the same
 * initialisation, where only the normal image is mandatory.
 */
#include "engine/menus/MenuItemSprite.h"

#include "engine/base/Log.h"
#include "engine/sprites/Sprite.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                       const Callback& callback) {
    return createWith(&MenuItemSprite::initWithNormalSprite, normalImage, selectedImage, disabledImage, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, const Callback& callback) {
    return create(normalImage, selectedImage, nullptr, callback);
}

bool MenuItemSprite::initWithNormalSprite(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                          const Callback& callback) {
    if (!normalImage) {
        log("ERROR: a menu item needs a normal image");
        return false;
    }
    if (!initWithCallback(callback)) return false;
    // The images go in only after the base initialisation has succeeded; the normal one also sets
    // the item's size.
    setNormalImage(normalImage);
    setSelectedImage(selectedImage);
    setDisabledImage(disabledImage);
    // Tint and fade set on the item must reach the images, which are what is drawn; enabling the
    // cascade also updates children already added.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    // Without this test, setting the same image again would detach it with cleanup and stop its
    // actions.
    if (slot == image) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        addChild(image);
        // A bottom-left anchor at the origin lines the normal image up with the rectangle that
        // containsWorldPoint() tests.
        image->setAnchorPoint(Vec2());
        image->setPosition(Vec2());
    }
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normalImage_, image);
    // Clearing the normal image keeps the previous size.
    if (image) setContentSize(image->getContentSize());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selectedImage_, image);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabledImage_, image);
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    // The base class stores the flag first, because the visibility update reads it.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    // Disabled wins over selected: a held item that is disabled and has no disabled image shows
    // the normal one, not the selected one.
    Node* shown = normalImage_;
    if (!isEnabled() && disabledImage_) shown = disabledImage_;
    else if (isEnabled() && isSelected() && selectedImage_) shown = selectedImage_;
    for (Node* image : {normalImage_, selectedImage_, disabledImage_}) {
        if (image) image->setVisible(image == shown);
    }
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const Callback& callback) {
    return create(normalFile, selectedFile, std::string(), callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, const Callback& callback) {
    return createWith(&MenuItemImage::initWithFiles, normalFile, selectedFile, disabledFile, callback);
}

bool MenuItemImage::initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                                  const std::string& disabledFile, const Callback& callback) {
    Sprite* images[3] = {};
    const std::string* files[3] = {&normalFile, &selectedFile, &disabledFile};
    for (int i = 0; i < 3; ++i) {
        // A skipped name leaves its slot null; for the normal image, initWithNormalSprite() then
        // refuses the item.
        if (files[i]->empty()) continue;
        images[i] = Sprite::create(*files[i]);
        if (!images[i]) {
            log("ERROR: menu item image '%s' could not be loaded", files[i]->c_str());
            return false;
        }
    }
    return initWithNormalSprite(images[0], images[1], images[2], callback);
}

} // namespace engine
