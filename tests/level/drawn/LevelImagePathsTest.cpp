/*
 * Checks the pure string functions that turn the folders stored in level data into image paths.
 * One function cuts a path after its resource root, and the other two build the paths for sprites
 * and for shape textures. No file is opened, so the tables fix the exact text, including odd
 * results such as doubled or leading slashes.
 */
#include "level/LevelImagePaths.h"

#include <gtest/gtest.h>

namespace level::testing {
namespace {

TEST(LevelImagePathsTest, TheRestAfterTheResourceRootIsBoundsChecked) {
    EXPECT_EQ(pathAfterResourceRoot("res-hd/Spritesheets/"), "Spritesheets/");
    EXPECT_EQ(pathAfterResourceRoot("/Users/me/game/res-hd/Textures/rock.png"), "Textures/rock.png");
    // A path that ends at the root gives an empty rest, with or without the final slash. That
    // differs from no value, which means that the root does not occur at all.
    EXPECT_EQ(pathAfterResourceRoot("project/res-hd"), "");
    EXPECT_EQ(pathAfterResourceRoot("project/res-hd/"), "");
    EXPECT_EQ(pathAfterResourceRoot("Images"), std::nullopt);
    EXPECT_EQ(pathAfterResourceRoot(""), std::nullopt);
}

// A folder containing Levels becomes Spritesheets, and one with a resource root keeps what follows
// the root; neither takes the suffix. Other folders get the suffix and then a slash, so "Images"
// with "-hd" gives "Images-hd/car.png". That slash is added even after an existing one, hence
// "Images//car.png".
TEST(LevelImagePathsTest, SpriteFoldersFollowTheEditorsThreeRules) {
    struct Case {
        const char* file;
        const char* folder;
        const char* suffix;
        const char* path;
    };
    const Case cases[] = {
        {"car.png", "Levels/", "-hd", "Spritesheets/car.png"},
        {"car.png", "/work/project/Levels/world1", "", "Spritesheets/car.png"},
        {"car.png", "Images", "", "Images/car.png"},
        {"car.png", "Images", "-hd", "Images-hd/car.png"},
        {"car.png", "Images/", "", "Images//car.png"},
        {"car.png", "res-hd/Spritesheets/", "-hd", "Spritesheets/car.png"},
        {"car.png", "/Users/me/res-hd/Art/", "", "Art/car.png"},
        // A folder that ends at the resource root: the file stands at the root.
        {"car.png", "/Users/me/res-hd", "-hd", "car.png"},
        {"car.png", "", "", "/car.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(spriteImagePath(c.file, c.folder, c.suffix), c.path) << c.folder << " + " << c.suffix;
    }
}

// Only the last folder name and the file name survive, so "res-hd/Art/Textures/rock.png" loses
// Art. The suffix goes on the folder, not on the file. With no folder left after the root, the
// joining slash remains, giving "/rock.png", or just "/" when there is no file name either.
TEST(LevelImagePathsTest, ShapeTexturesLieInTheirInnermostFolderWithTheSuffix) {
    struct Case {
        const char* relativeImagePath;
        const char* suffix;
        const char* path;
    };
    const Case cases[] = {
        {"/Users/me/res-hd/Textures/rock.png", "", "Textures/rock.png"},
        {"/Users/me/res-hd/Textures/rock.png", "-hd", "Textures-hd/rock.png"},
        {"res-hd/Art/Textures/rock.png", "", "Textures/rock.png"},
        {"Textures/rock.png", "", "Textures/rock.png"},
        {"res-hd/rock.png", "", "/rock.png"},
        {"res-hd", "", "/"},
        {"", "", "/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shapeImagePath(c.relativeImagePath, c.suffix), c.path) << c.relativeImagePath << " + " << c.suffix;
    }
}

} // namespace
} // namespace level::testing
