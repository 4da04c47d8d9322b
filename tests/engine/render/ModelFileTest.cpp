#include "engine/render/Model.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Errors.h"
#include "tests/engine/loop/EngineTest.h"

using namespace Engine;

namespace {

// Content paths resolve in the built-in content folder.
class ModelFileTest : public EngineTesting::EngineTest {};

}  // namespace

TEST_F(ModelFileTest, ReadsAGeneratedCarAsItsAssemblyInTheEnginesAxes) {
    const auto car = ModelFile::Load("Assets/Models/Cars/kestrel.gltf");
    ASSERT_EQ(car->nodes.front().name, "kestrel");
    const ModelNode* body = car->FindNode("Body");
    ASSERT_TRUE(body);
    ASSERT_FALSE(body->meshes.empty());
    EXPECT_TRUE(car->FindNode("ExhaustMount"));
    // The body's first mesh is the paint slot, in the factory colour; the car is 4 m long along z.
    const MeshData& shell = car->meshes[static_cast<std::size_t>(body->meshes[0])];
    EXPECT_EQ(car->materials[static_cast<std::size_t>(shell.material)].name, "paint_kestrel");
    EXPECT_NEAR(car->materials[static_cast<std::size_t>(shell.material)].color.r, 0.847f, 0.01f);
    EXPECT_NEAR(shell.boundsMax.z - shell.boundsMin.z, 4.0f, 0.01f);
    EXPECT_EQ(shell.indices.size() % 3, 0u);
    // The paint is two-sided; the glass is not, so the interior view sees out through it.
    EXPECT_TRUE(car->materials[static_cast<std::size_t>(shell.material)].doubleSided);
    const MeshData& glass = car->meshes[static_cast<std::size_t>(body->meshes[1])];
    EXPECT_EQ(car->materials[static_cast<std::size_t>(glass.material)].name, "glass");
    EXPECT_FALSE(car->materials[static_cast<std::size_t>(glass.material)].doubleSided);
    EXPECT_EQ(shell.normals.size(), shell.positions.size());
    // Left wheels are at negative x in the engine (the file is mirrored, as glTF is right-handed).
    const ModelNode* fl = car->FindNode("wheel_fl");
    const ModelNode* fr = car->FindNode("wheel_fr");
    ASSERT_TRUE(fl && fr);
    EXPECT_LT(fl->position.x, 0);
    EXPECT_GT(fr->position.x, 0);
    EXPECT_GT(fl->position.z, 0);  // front wheels towards +z
    // One load per path.
    EXPECT_EQ(ModelFile::Load("Assets/Models/Cars/kestrel.gltf"), car);
}

TEST_F(ModelFileTest, AMissingOrBrokenFileIsAnIOErrorNamingIt) {
    EXPECT_THROW(ModelFile::Load("Assets/Models/none.gltf"), IOError);
    const auto bad = dir() / "bad.gltf";
    std::ofstream(bad) << "{\"asset\": 7}";
    try {
        ModelFile::Load(bad.string());
        FAIL() << "no error";
    } catch (const IOError& e) {
        EXPECT_NE(std::string(e.what()).find("bad.gltf"), std::string::npos);
    }
}
