#pragma once

#include "engine/menus/MenuItem.h"

#include <string>

namespace engine {

// A menu item shown by one of up to three images: the normal one, the
// selected one while it is held (the normal one when there is none), and the
// disabled one while it is disabled (likewise). The images become children at
// the item's origin; the item takes the normal image's size.
class MenuItemSprite : public MenuItem {
public:
    // Null when there is no normal image.
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, Node* disabledImage = nullptr,
                                  const Callback& callback = nullptr);
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, const Callback& callback);
    bool initWithNormalSprite(Node* normalImage, Node* selectedImage, Node* disabledImage,
                              const Callback& callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normalImage_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabledImage_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    MenuItemSprite() = default;

private:
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();

    Node* normalImage_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabledImage_ = nullptr;
};

// A sprite item from image files; an empty name means no such image.
class MenuItemImage : public MenuItemSprite {
public:
    // Null, with a log line, when an image cannot be loaded.
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const Callback& callback = nullptr);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, const Callback& callback = nullptr);
    bool initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                       const std::string& disabledFile, const Callback& callback);

    MenuItemImage() = default;
};

} // namespace engine
