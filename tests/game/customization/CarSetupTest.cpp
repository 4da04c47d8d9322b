/*
 * A car is built from its JSON asset under a stand, then customization choices are applied and the
 * resulting scene objects checked: wheels, exhaust pipes with flames, paint, body height and the
 * text summary. The fixture's members depend on their declaration order: types are registered, the
 * stand is created, the setup builds the car under it, and only then is the car's transform taken.
 * Apply makes one choice and runs the frame that clears the replaced parts away.
 */
#include "game/customization/CarSetup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/serialize/JsonReader.h"
#include "game/customization/ColorChanger.h"
#include "game/customization/ColorCustomizer.h"
#include "game/customization/CustomizationTypes.h"
#include "tests/engine/loop/EngineTest.h"

using namespace Kalvo::Model::Customization;
using Kalvo::Model::DB::CarInfoAsset;
using Kalvo::Utils::SHash;
using Engine::Quaternion;

namespace {

// Loads an asset in three steps: the whole file into a string, the string into the fields, then
// OnAfterLoad once the fields are filled. The argument is the bare file name, so "kestrel" reads
// content/Catalog/cars/kestrel.json below KALVO_SOURCE_DIR.
std::shared_ptr<CarInfoAsset> LoadCar(const char* car) {
    std::ifstream in(std::string(KALVO_SOURCE_DIR "/content/Catalog/cars/") + car + ".json");
    std::stringstream text;
    text << in.rdbuf();
    auto asset = std::make_shared<CarInfoAsset>();
    Engine::FromJson(text.str(), *asset);
    asset->OnAfterLoad();
    return asset;
}

// The generated kestrel, built from its car info asset under a garage stand.
class CarSetupTest : public EngineTesting::EngineTest {
protected:
    // The comma expression runs the registration inside a member initializer. A call in a
    // constructor body would come after setup has already built the car.
    bool registered = (RegisterCustomizationTypes(), true);
    Engine::GameObject& stand = Engine::GameObject::Create("Stand");
    CarSetup setup{LoadCar("kestrel"), &stand.transform()};
    Engine::Transform& car = setup.Car()->transform();

    // Finds a part by its slash-separated path below the car. The path goes into the failure
    // message because many checks share this helper.
    Engine::Transform& Part(const char* path) {
        Engine::Transform* t = car.Find(path);
        EXPECT_TRUE(t) << path;
        return *t;
    }
    // Slot 0 of the body's materials is the paint. The reference leads to the renderer's own
    // material, so each call reads the current colour.
    Engine::Material& Paint() { return Part("Body").gameObject().GetComponent<Engine::MeshRenderer>()->materials.at(0); }
    void Apply(const char* category, const char* item) {
        setup.Setup({SHashSelector(category, item)});
        Frames(1);  // replaced parts are destroyed at the end of the frame
    }
};

// A quaternion and its negative are the same rotation, so the sign of the dot product is dropped.
// The limit of 0.9999 allows a difference of about 1.6 degrees.
void ExpectSameRotation(Quaternion a, Quaternion b) { EXPECT_GT(std::abs(Quaternion::Dot(a, b)), 0.9999f); }

// The tolerance absorbs the rounding of the four-digit constants but is smaller than one 8-bit
// colour step (1/255, about 0.004). Alpha is not compared.
void ExpectColor(Engine::Color got, Engine::Color want) {
    EXPECT_NEAR(got.r, want.r, 1e-3f);
    EXPECT_NEAR(got.g, want.g, 1e-3f);
    EXPECT_NEAR(got.b, want.b, 1e-3f);
}

}  // namespace

TEST_F(CarSetupTest, AWheelGoesIntoEveryContainerAndRightWheelsFaceOutwards) {
    EXPECT_EQ(car.parent(), &stand.transform());
    // A tilted container does not tilt its right wheel: the wheel's world rotation is fixed. (A rear
    // one: the car's steering sets the front containers' yaw every frame.)
    Part("wheel_rr").SetLocalRotation(Quaternion::Euler(0, 30, 0));
    for (const char* wheels : {"wheels_stock", "wheels_star"}) {
        // The second round also proves removal: a container that kept its old wheel would hold two
        // children.
        Apply("wheels", wheels);
        for (const char* c : {"wheel_fl", "wheel_rl", "wheel_fr", "wheel_rr"}) {
            ASSERT_EQ(Part(c).childCount(), 1u) << c << " " << wheels;
            EXPECT_EQ(Part(c).GetChild(0)->gameObject().name(), wheels);
        }
        ExpectSameRotation(Part("wheel_fr").GetChild(0)->rotation(), Quaternion::Euler(0, 180, 0));
        // The container is yawed by 30 degrees, so a wheel turned by 180 in local space would face
        // 210 and fail here.
        ExpectSameRotation(Part("wheel_rr").GetChild(0)->rotation(), Quaternion::Euler(0, 180, 0));
        ExpectSameRotation(Part("wheel_fl").GetChild(0)->rotation(), Quaternion::identity());
    }
}

TEST_F(CarSetupTest, AnExhaustGetsAFlameAtEachFlamePointAndNoExhaustRemovesBoth) {
    Apply("exhaust", "exhaust_twin");
    Engine::Transform& mount = Part("Body/ExhaustMount");
    Engine::Transform& flames = Part("Body/Flames");
    ASSERT_EQ(mount.childCount(), 1u);
    Engine::Transform& pipes = *mount.GetChild(0);
    EXPECT_EQ(pipes.gameObject().name(), "exhaust_twin");
    ASSERT_EQ(flames.childCount(), 2u);
    // A flame hangs under Body/Flames, not under the pipes, but must match the pipe's point of the
    // same index in world space. This is why taking an exhaust off has to clear two places.
    for (std::size_t i = 0; i < 2; ++i) {
        // The template's points are named "Flame_0", "Flame_1": matched in any letter case.
        EXPECT_EQ(flames.GetChild(i)->gameObject().name(), "flame");
        EXPECT_EQ(flames.GetChild(i)->position(), pipes.GetChild(i)->position());
        ExpectSameRotation(flames.GetChild(i)->rotation(), pipes.GetChild(i)->rotation());
    }
    Apply("exhaust", "exhaust_stock");
    EXPECT_EQ(mount.childCount(), 1u);
    EXPECT_EQ(flames.childCount(), 1u);
    Apply("exhaust", "exhaust_none");
    EXPECT_EQ(mount.childCount(), 0u);
    EXPECT_EQ(flames.childCount(), 0u);
}

TEST_F(CarSetupTest, PaintAndLoweringChangeTheBodyAndPerformanceChangesNothing) {
    auto& renderer = *Part("Body").gameObject().GetComponent<Engine::MeshRenderer>();
    // A copy, not a reference: a reference would follow the material and compare it with itself
    // later.
    const Engine::Color glass = renderer.materials.at(1).color;
    Apply("colors", "paint_redline");
    ExpectColor(Paint().color, Engine::Color(0.7843f, 0.1412f, 0.1843f, 1));
    EXPECT_EQ(renderer.materials.at(1).color, glass);  // only the paint slot
    Apply("lowering", "lower_slammed");
    EXPECT_FLOAT_EQ(Part("Body").localPosition().y, -0.07f);

    // Position, wheel count and paint are compared around the performance choice, whose only
    // visible trace is its line in Describe.
    const Engine::Vector3 body = Part("Body").localPosition();
    const std::size_t wheels = Part("wheel_fl").childCount();
    Apply("performance", "perf_race");
    EXPECT_EQ(Part("Body").localPosition(), body);
    ExpectColor(Paint().color, Engine::Color(0.7843f, 0.1412f, 0.1843f, 1));
    EXPECT_EQ(Part("wheel_fl").childCount(), wheels);
    // The car's name comes first, then one "category: item" line for each category applied.
    // Categories this test never applied, such as wheels, have no line.
    EXPECT_EQ(setup.Describe(), "kestrel\ncolors: paint_redline\nlowering: lower_slammed\nperformance: perf_race");
    Apply("colors", "paint_midnight");  // a changed part keeps its line
    EXPECT_EQ(setup.Describe(), "kestrel\ncolors: paint_midnight\nlowering: lower_slammed\nperformance: perf_race");
}

// Missing input, meaning null selectors or a setup without an asset, is logged and survived. A
// selector that matches nothing throws instead, with both its category and its item in the
// message.
TEST_F(CarSetupTest, FaultsAreReportedAsTheirErrors) {
    {
        Engine::ScopedLogCapture log;
        setup.Setup(nullptr);
        EXPECT_TRUE(log.Contains("selectors is null"));
    }
    {
        Engine::ScopedLogCapture log;
        CarSetup empty(nullptr);
        empty.Setup({SHashSelector("wheels", "wheels_star")});
        EXPECT_TRUE(log.Contains("_asset is null"));
    }
    try {
        setup.Setup({SHashSelector("spoilers", "wing")});
        FAIL() << "no error";
    } catch (const Engine::InvalidProgramError& e) {
        EXPECT_STREQ(e.what(), "Group: spoilers Item: wing");
    }
}

TEST_F(CarSetupTest, AColorChangerPaintsASceneryCarInItsSecondaryColour) {
    // Empty: the first secondary colour (the dark trim); set: the named one.
    auto& changer = setup.Car()->AddComponent<ColorChanger>();
    // Adding the component is enough to paint: no colour was set and no frame has run, yet the
    // default is already on the body.
    EXPECT_EQ(changer.Color(), SHash("trim"));
    ExpectColor(Paint().color, Engine::Color(0.1020f, 0.1020f, 0.1020f, 1));
    changer.SetColor(SHash("scenery_teal"));
    ExpectColor(Paint().color, Engine::Color(0.1843f, 0.5608f, 0.5412f, 1));
}
