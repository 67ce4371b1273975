/*
 * Tests the fish schools, whose members take their places from a formation file holding several
 * figures. Figure 0 is the rest formation; startFigureAnim moves the school to one of the others
 * while each fish bobs up and down around its place. Because a fish's position is its place plus
 * its bob offset, the tests subtract the offset before comparing with the file. The last test
 * writes formation files of its own to check which schools are refused.
 */
#include "tests/actors/enemies/EnemyFixture.h"

#include "actors/FishSchoolAsset.h"
#include "app/GameRandom.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace actors::testing {
namespace {

class FishSchoolTest : public EnemyFixture {
protected:
    // Figure f's place of fish i as the file gives it, y negated.
    static engine::Vec2 place(const char* file, std::size_t figure, std::size_t fish) {
        const engine::ValueVector figures = engine::FileUtils::getInstance()->getValueVectorFromFile(file);
        const engine::ValueMap& entry = figures.at(figure).asValueVector().at(fish).asValueMap();
        return engine::Vec2(entry.at("xPos").asFloat(), -entry.at("yPos").asFloat());
    }
};

struct SchoolCase {
    const char* name;
    std::function<FishSchoolAsset*(engine::Node*)> create;
    const char* positions;
    std::size_t fishes;
};

// The lambda keeps only the pointer to the name, so the name must outlive the stored function. The
// string literals in kSchools do.
template <class Kind>
std::function<FishSchoolAsset*(engine::Node*)> school(const char* name) {
    return [name](engine::Node* parent) { return Kind::createWithName(name, std::string(name) + ".lvasset", parent); };
}

// Built during static initialization, which is harmless because the rows only store functions; no
// asset is loaded until create is called.
const SchoolCase kSchools[] = {
    {"PiraniaFish", school<PiraniaFishAsset>("PiraniaFish"), "Files/PiraniaFishesPositions.plist", 14},
    {"ThroneFish", school<ThroneFishAsset>("ThroneFish"), "Files/ThroneFishesPositions.plist", 9},
    {"ZombiAsset", school<ZombiFish>("ZombiAsset"), "Files/ZombiFishesPositions.plist", 14},
};

TEST_F(FishSchoolTest, EachSchoolLoadsItsFishAtTheRestFigureParkedAndSwitchesTheirBodies) {
    for (const SchoolCase& kind : kSchools) {
        FishSchoolAsset* school = kind.create(world);
        ASSERT_NE(school, nullptr) << kind.name;
        ASSERT_EQ(school->getFishes().size(), kind.fishes) << kind.name;
        EXPECT_FLOAT_EQ(school->getMinMagnetizeScale(), 0.8f) << kind.name;
        EXPECT_FALSE(school->wasAnimated()) << kind.name;
        for (std::size_t i = 0; i < kind.fishes; ++i) {
            LevelSprite* fish = school->getFishes().at(i);
            // Parts are numbered from 1 while the list and the formation file count from 0, so
            // fish i is the part named i + 1.
            EXPECT_EQ(fish->getName(), std::to_string(i + 1)) << kind.name;
            EXPECT_EQ(fish->getPosition(), place(kind.positions, 0, i)) << kind.name << " fish " << i + 1;
            EXPECT_FALSE(bodyOn(fish)) << kind.name;
        }
        school->setActive(true);
        for (LevelSprite* fish : school->getFishes()) EXPECT_TRUE(bodyOn(fish) && fish->isVisible()) << kind.name;
        school->setActive(false);
        for (LevelSprite* fish : school->getFishes()) EXPECT_FALSE(bodyOn(fish)) << kind.name;
    }
}

TEST_F(FishSchoolTest, FishBobFivePointsEachWayOddOnesStartingUp) {
    FishSchoolAsset* school = activeAt<PiraniaFishAsset>("PiraniaFish");
    ASSERT_NE(school, nullptr);
    LevelSprite* first = school->getFishes().at(0);
    LevelSprite* second = school->getFishes().at(1);
    const engine::Vec2 firstStart = first->getPosition();
    step(school, 1);
    EXPECT_NEAR(first->getPositionY() - firstStart.y, 0.5f, 1e-4);  // 30 points per second
    EXPECT_NEAR(school->getBobOffset(1).y, -0.5f, 1e-4);
    // Nine steps of 0.5 make 4.5 points, just short of the turning point at 5.
    step(school, 8);  // 4.5 points: still on the way
    EXPECT_GT(school->getBobDirection(0).y, 0.0f);
    EXPECT_LT(school->getBobDirection(1).y, 0.0f);
    // Twelve steps in total would be 6 points one way, so the turn must have happened by now.
    step(school, 3);  // past 5: both have turned
    EXPECT_LT(school->getBobDirection(0).y, 0.0f);
    EXPECT_GT(school->getBobDirection(1).y, 0.0f);
    // A fish turns only once it has reached 5 points, so the bound allows one further step of 0.5,
    // plus rounding.
    step(school, 60);
    for (std::size_t i = 0; i < school->getFishes().size(); ++i)
        EXPECT_LE(std::fabs(school->getBobOffset(i).y), 5.0f + 0.5f + 1e-3) << i;
    // Removing the offset must give back the resting height, which shows that bobbing does not
    // make the fish drift.
    EXPECT_NEAR(second->getPositionY() - school->getBobOffset(1).y, school->getRestPositions()[1].y, 1e-3);
}

TEST_F(FishSchoolTest, AThrownFishStopsBobbingAShotOneCountsOnceAndSuctionStopsThemAll) {
    FishSchoolAsset* school = activeAt<ThroneFishAsset>("ThroneFish");
    ASSERT_NE(school, nullptr);
    LevelSprite* thrown = school->getFishes().at(2);
    // Thrown before the first step, this fish has not bobbed yet, so its offset must stay exactly
    // zero while its neighbour at index 3 goes down four times 0.5, to -2.
    school->throwChildToDirection(thrown, engine::Vec2(0.3f, 1.0f));
    step(school, 4);
    EXPECT_FLOAT_EQ(school->getBobOffset(2).y, 0.0f);
    EXPECT_NEAR(school->getBobOffset(3).y, -2.0f, 1e-3);

    // Shot fish fall one by one, each counted once.
    LevelSprite* shot = school->getFishes().at(5);
    // The return value is the number of fish to count: 1 for the first hit, 0 for a repeat on the
    // same fish.
    EXPECT_EQ(school->explosionChild(shot), 1);
    EXPECT_EQ(school->explosionChild(shot), 0);
    EXPECT_TRUE(school->getFishes().at(6)->isVisible());

    school->setMagnetizePoint(engine::Vec2(100, 600));
    ASSERT_TRUE(school->isMagnetize());
    // The offset is about -2 here, not zero, so its staying the same shows that bobbing has frozen
    // and not been reset.
    const engine::Vec2 held = school->getBobOffset(3);
    step(school, 4);
    EXPECT_EQ(school->getBobOffset(3), held);
}

TEST_F(FishSchoolTest, AFigureIsDrawnOnceForTheWholeSchoolAndReachedInTheGivenTime) {
    for (long seed : {1L, 2L, 3L, 7L, 11L}) {
        GameRandom::seed(seed);
        // Predicts the figure by making the same draw from the same seed. The remainder is 0 to 2,
        // so the result is 1 to 3 and never the rest figure 0. A remainder of 2, for example,
        // gives figure 3, the last of the four.
        const std::size_t expected = 1 + GameRandom::next() % 3;
        FishSchoolAsset* school = activeAt<PiraniaFishAsset>("PiraniaFish");
        ASSERT_NE(school, nullptr);
        ASSERT_EQ(school->getFigureCount(), 4u);
        // Seeded again because the prediction used up a number. startFigureAnim must make this
        // draw first, and one figure must serve all the fish; a draw per fish would send them to
        // different figures.
        GameRandom::seed(seed);
        school->startFigureAnim(0.5f);
        EXPECT_TRUE(school->wasAnimated());
        EXPECT_EQ(school->getFigure(), expected) << seed;
        runFrames(32);  // the scheduled update bobs the fish on top of the move
        for (std::size_t i = 0; i < school->getFishes().size(); ++i) {
            // What remains without the bob offset is the figure move alone, which must have ended
            // on the file's place.
            const engine::Vec2 at = school->getFishes().at(i)->getPosition() - school->getBobOffset(i);
            const engine::Vec2 target = place("Files/PiraniaFishesPositions.plist", expected, i);
            EXPECT_NEAR(at.x, target.x, 1e-2) << seed << " fish " << i + 1;
            EXPECT_NEAR(at.y, target.y, 1e-2) << seed << " fish " << i + 1;
        }
        // Deactivation clears the animated mark and puts the fish back in the rest formation.
        school->setActive(false);
        EXPECT_FALSE(school->wasAnimated());
        EXPECT_EQ(school->getFishes().at(0)->getPosition(), school->getRestPositions()[0]);
    }
}

TEST_F(FishSchoolTest, UnderSuctionTheFigureIsOnlyMarkedAndReactivationKeepsTheBobDirections) {
    FishSchoolAsset* school = activeAt<ZombiFish>("ZombiAsset");
    ASSERT_NE(school, nullptr);
    school->setMagnetizePoint(engine::Vec2(100, 600));
    // With suction on, the call only sets the animated mark: no figure is chosen, so the index
    // stays at 0.
    school->startFigureAnim(0.5f);
    EXPECT_TRUE(school->wasAnimated());
    EXPECT_EQ(school->getFigure(), 0u);
    school->setMagnetizePoint(engine::Vec2());

    // The first fish starts upwards and heads down after these twelve steps. Its direction now
    // differs from the initial one, so the last check can tell a kept direction from a reset one.
    step(school, 12);  // every fish has turned once
    const engine::Vec2 direction = school->getBobDirection(0);
    school->setActive(false);
    // A figure move still running does not carry the parked fish away.
    school->setActive(true);
    // The move would last 2 seconds and is cut off at once by deactivation. If it kept running,
    // the ten frames would pull the fish away from rest.
    school->startFigureAnim(2.0f);
    school->setActive(false);
    runFrames(10);
    EXPECT_EQ(school->getFishes().at(0)->getPosition(), school->getRestPositions()[0]);
    school->setActive(true);
    // Reactivation clears the offset but keeps the direction, so the fish starts from its place
    // and goes on the way it was heading.
    EXPECT_EQ(school->getBobOffset(0), engine::Vec2());
    EXPECT_EQ(school->getBobDirection(0), direction);
}

// A school of 14 reading a formation file of the case's own.
class CaseSchool final : public FishSchoolAsset {
public:
    // The base constructor receives a bare character pointer. The string behind it is a
    // function-local static, so it exists before the first school is built and outlives them all.
    CaseSchool() : FishSchoolAsset(path().c_str(), 14) {}
    static std::string& path() {
        static std::string file = (std::filesystem::current_path() / "positions.plist").string();
        return file;
    }
};

TEST_F(FishSchoolTest, ASchoolWithoutUsableFiguresOrFishIsRefusedWithAnErrorLine) {
    // Builds one figure with the given number of places, all at (1, 2).
    auto figure = [](int places) {
        std::string entries;
        for (int i = 0; i < places; ++i) entries += "<dict><key>xPos</key><real>1</real><key>yPos</key><real>2</real></dict>";
        return "<array>" + entries + "</array>";
    };
    auto document = [](const std::string& figures) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><array>" + figures +
               "</array></plist>";
    };
    struct Case {
        const char* what;
        std::string file;  // empty: no file at all
        const char* error;
    };
    const Case cases[] = {
        {"no file", "", "fewer than two figures"},
        {"one figure", document(figure(14)), "fewer than two figures"},
        {"a figure short of places", document(figure(14) + figure(13)), "a figure 1 with fewer than 14 places"},
    };
    for (const Case& c : cases) {
        // Clears the file left by the previous case or an earlier run, so that the case without a
        // file really has none.
        std::filesystem::remove(CaseSchool::path());
        if (!c.file.empty()) writeFile(CaseSchool::path(), c.file);
        // All cases share one path, so what FileUtils remembers about it must be dropped before
        // the next load.
        engine::FileUtils::getInstance()->purgeCachedEntries();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(ObstacleAsset::createKind<CaseSchool>("PiraniaFish", "PiraniaFish.lvasset", world), nullptr)
            << c.what;
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find(c.error), std::string::npos) << c.what << ": " << errors;
    }
    // Enough figures, too few fish in the asset.
    writeFile(CaseSchool::path(), document(figure(14) + figure(14)));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ObstacleAsset::createKind<CaseSchool>("ThroneFish", "ThroneFish.lvasset", world), nullptr);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    // The throne fish asset holds 9 fish and the school asks for 14, so the first part not found
    // is "10".
    EXPECT_NE(errors.find("ERROR: asset ThroneFish.lvasset has no part \"10\""), std::string::npos) << errors;
    ::testing::internal::CaptureStderr();
    // The same formation file with a 14-fish asset must load, which shows that the refusal above
    // came from the fish count.
    CaseSchool* fine = ObstacleAsset::createKind<CaseSchool>("PiraniaFish", "PiraniaFish.lvasset", world);
    ::testing::internal::GetCapturedStderr();
    ASSERT_NE(fine, nullptr);
    // The file's y is negated on loading, so the place (1, 2) becomes (1, -2).
    EXPECT_EQ(fine->getRestPositions()[0], engine::Vec2(1, -2));
}

} // namespace
} // namespace actors::testing
